#include "Runtime/Bindings/AssetBundleBindings.h"

#include <string>
#include <vector>

#include <mono/metadata/class.h>

#include "Runtime/Bindings/AssetBindingUtility.h"
#include "Runtime/Bindings/AsyncOperationBindings.h"
#include "Runtime/Bindings/BindingResolution.h"
#include "Runtime/Bundles/AssetBundle.h"
#include "Runtime/Bundles/AssetBundleCreateRequest.h"
#include "Runtime/Bundles/AssetBundleUtility.h"
#include "Runtime/Mono/ScriptingObjectUtility.h"
#include "Runtime/Player/PreloadLevelOperation.h"
#include "Runtime/Utilities/Word.h"

namespace
{
// The fields an AssetBundleRequest adds to its operation, set when the engine makes it.
void SetRequestFields(MonoObject* request, MonoObject* bundle, MonoString* name, MonoReflectionType* type)
{
    MonoClass* klass = mono_object_get_class(request);
    mono_field_set_value(request, mono_class_get_field_from_name(klass, "bundle"), bundle);
    mono_field_set_value(request, mono_class_get_field_from_name(klass, "path"), name);
    mono_field_set_value(request, mono_class_get_field_from_name(klass, "type"), type);
}
} // namespace

MonoObject* AssetBundle_CreateFromMemory(MonoArray* bytes)
{
    if (bytes == nullptr)
        return nullptr;
    auto* request = new AssetBundleCreateRequest(reinterpret_cast<const uint8_t*>(mono_array_addr_with_size(bytes, 1, 0)),
                                                 static_cast<int32_t>(mono_array_length(bytes)));
    return AsyncOperationToScripting(request, kCommonAssetBundleCreateRequest);
}

MonoObject* AssetBundle_CreateFromFile(MonoString* path)
{
    return ObjectToScriptingObject(CreateAssetBundleFromFile(ScriptingStringToCppReturn(path)));
}

MonoObject* AssetBundle_Get_MainAsset(MonoObject* self)
{
    AssetBundle* bundle = ResolveSelf<AssetBundle>(self);
    return bundle != nullptr ? ObjectToScriptingObject(bundle->GetMainAsset()) : nullptr;
}

MonoBoolean AssetBundle_Contains(MonoObject* self, MonoString* name)
{
    const std::string path = ToLower(ScriptingStringToCppReturn(name));
    AssetBundle* bundle = ResolveSelf<AssetBundle>(self);
    if (bundle == nullptr)
        return false;
    const AssetBundle::Range range = bundle->GetPathRange(path);
    return range.first != range.second;
}

MonoObject* AssetBundle_Load(MonoObject* self, MonoString* name, MonoReflectionType* type)
{
    if (!CheckSearchType(type))
        return nullptr;
    MonoClass* klass = GetScriptingClassFromSystemType(type);
    AssetBundle* bundle = ResolveSelf<AssetBundle>(self);
    if (bundle == nullptr || klass == nullptr)
        return nullptr;
    return ObjectToScriptingObject(bundle->Load(ScriptingStringToCppReturn(name), ScriptingSearchType(klass)));
}

MonoObject* AssetBundle_LoadAsync(MonoObject* self, MonoString* name, MonoReflectionType* type)
{
    AssetBundle* bundle = ResolveSelf<AssetBundle>(self);
    if (bundle == nullptr)
        return nullptr;
    MonoObject* request = AsyncOperationToScripting(LoadAssetBundleAssetAsync(*bundle, ScriptingStringToCppReturn(name)),
                                                    kCommonAssetBundleRequest);
    if (request != nullptr)
        SetRequestFields(request, self, name, type);
    return request;
}

MonoArray* AssetBundle_LoadAll(MonoObject* self, MonoReflectionType* type)
{
    if (!CheckSearchType(type))
        return nullptr;
    MonoClass* klass = GetScriptingClassFromSystemType(type);
    AssetBundle* bundle = ResolveSelf<AssetBundle>(self);
    if (bundle == nullptr)
        return nullptr;
    std::vector<Object*> objects;
    if (klass != nullptr)
        bundle->LoadAll(ScriptingSearchType(klass), objects);
    return ObjectsToScriptingArray(ClassIDToScriptingClass(Object::kClassID), objects, UnwrappedElements::kKeepAsNull);
}

void AssetBundle_Unload(MonoObject* self, MonoBoolean unloadAllLoadedObjects)
{
    if (AssetBundle* bundle = ResolveSelf<AssetBundle>(self))
        UnloadAssetBundleFiles(bundle, unloadAllLoadedObjects != 0);
}

MonoObject* AssetBundleCreateRequest_Get_AssetBundle(MonoObject* self)
{
    auto* request = static_cast<AssetBundleCreateRequest*>(reinterpret_cast<ScriptingNativeRecordHolder*>(self)->nativePointer);
    return request != nullptr ? ObjectToScriptingObject(request->GetAssetBundle()) : nullptr;
}
