#include "Runtime/Bindings/TextAssetBindings.h"

#include "Runtime/Bindings/BindingResolution.h"
#include "Runtime/Bindings/ScriptingByteArray.h"
#include "Runtime/TextAsset/TextAsset.h"

MonoString* TextAsset_Get_Text(MonoObject* self)
{
    TextAsset* asset = ResolveSelf<TextAsset>(self);
    return asset != nullptr ? CppStringToScriptingWrapper(asset->GetScript().c_str()) : nullptr;
}

MonoArray* TextAsset_Get_Bytes(MonoObject* self)
{
    TextAsset* asset = ResolveSelf<TextAsset>(self);
    return asset != nullptr ? BytesToScriptingArray(asset->GetScript().data(), asset->GetScript().size()) : nullptr;
}
