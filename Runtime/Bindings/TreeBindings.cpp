#include "Runtime/Bindings/TreeBindings.h"

#include "Runtime/Bindings/BindingResolution.h"
#include "Runtime/Terrain/Tree.h"

MonoObject* Tree_Get_Data(MonoObject* self)
{
    ResolveSelf<Tree>(self);
    return nullptr;
}

void Tree_Set_Data(MonoObject* self, MonoObject*)
{
    ResolveSelf<Tree>(self);
}
