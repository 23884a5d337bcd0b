#pragma once

// Native bodies of the ZorvoEngine.AssetBundle and AssetBundleCreateRequest
// internal calls: bundles from files and from bytes, their assets by
// lower-cased name and managed type, loads on the preload thread, unloading.

#include <mono/metadata/object.h>

MonoObject* AssetBundle_CreateFromMemory(MonoArray* bytes);
MonoObject* AssetBundle_CreateFromFile(MonoString* path);
MonoObject* AssetBundle_Get_MainAsset(MonoObject* self);
MonoBoolean AssetBundle_Contains(MonoObject* self, MonoString* name);
MonoObject* AssetBundle_Load(MonoObject* self, MonoString* name, MonoReflectionType* type);
MonoObject* AssetBundle_LoadAsync(MonoObject* self, MonoString* name, MonoReflectionType* type);
MonoArray* AssetBundle_LoadAll(MonoObject* self, MonoReflectionType* type);
void AssetBundle_Unload(MonoObject* self, MonoBoolean unloadAllLoadedObjects);
MonoObject* AssetBundleCreateRequest_Get_AssetBundle(MonoObject* self);

// The internal calls this file binds: X(managed name, native body).
#define ZORVO_ASSETBUNDLE_CALLS(X) \
    X("ZorvoEngine.AssetBundle::CreateFromMemory", AssetBundle_CreateFromMemory) \
    X("ZorvoEngine.AssetBundle::CreateFromFile", AssetBundle_CreateFromFile) \
    X("ZorvoEngine.AssetBundle::get_mainAsset", AssetBundle_Get_MainAsset) \
    X("ZorvoEngine.AssetBundle::Contains", AssetBundle_Contains) \
    X("ZorvoEngine.AssetBundle::Load", AssetBundle_Load) \
    X("ZorvoEngine.AssetBundle::LoadAsync", AssetBundle_LoadAsync) \
    X("ZorvoEngine.AssetBundle::LoadAll", AssetBundle_LoadAll) \
    X("ZorvoEngine.AssetBundle::Unload", AssetBundle_Unload) \
    X("ZorvoEngine.AssetBundleCreateRequest::get_assetBundle", AssetBundleCreateRequest_Get_AssetBundle)
