#include "Runtime/Mono/MouseEventDispatch.h"

#include <mono/metadata/class.h>

#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Scripting/ScriptingInvocation.h"

namespace
{
// Looked up once per load of the engine assembly, not every frame.
MonoMethod* DispatcherMethod()
{
    static MonoImage* s_Image = nullptr;
    static MonoMethod* s_Method = nullptr;
    MonoManager* manager = GetMonoManagerPtr();
    MonoImage* image = manager != nullptr ? manager->GetEngineImage() : nullptr;
    if (image != s_Image)
    {
        s_Image = image;
        MonoClass* klass =
            image != nullptr ? manager->FindScriptingClass("MouseEventDispatcher", "ZorvoEngineInternal") : nullptr;
        s_Method = klass != nullptr ? mono_class_get_method_from_name(klass, "DispatchMouseEvents", 0) : nullptr;
    }
    return s_Method;
}
} // namespace

void DispatchScriptMouseEvents()
{
    if (MonoMethod* method = DispatcherMethod())
        InvokeStaticScriptingMethodWrapper(method, nullptr);
}
