#pragma once

// Native bodies of the ZorvoEngine.Resources internal calls: assets of the
// resource container by lower-cased path and managed type, built-in
// resources, every loaded object of a type, and unloading of assets, one
// by one or every unused one on the preload thread.

#include <mono/metadata/object.h>

MonoObject* Resources_Load(MonoString* path, MonoReflectionType* type);
MonoArray* Resources_LoadAll(MonoString* path, MonoReflectionType* type);
MonoObject* Resources_LoadAssetAtPath(MonoString* path, MonoReflectionType* type);
void Resources_UnloadAsset(MonoObject* asset);
MonoObject* Resources_GetBuiltinResource(MonoReflectionType* type, MonoString* path);
MonoArray* Resources_FindObjectsOfTypeAll(MonoReflectionType* type);
MonoObject* Resources_UnloadUnusedAssets();

// The internal calls this file binds: X(managed name, native body).
#define ZORVO_RESOURCES_CALLS(X) \
    X("ZorvoEngine.Resources::Load", Resources_Load) \
    X("ZorvoEngine.Resources::LoadAll", Resources_LoadAll) \
    X("ZorvoEngine.Resources::LoadAssetAtPath", Resources_LoadAssetAtPath) \
    X("ZorvoEngine.Resources::UnloadAsset", Resources_UnloadAsset) \
    X("ZorvoEngine.Resources::GetBuiltinResource", Resources_GetBuiltinResource) \
    X("ZorvoEngine.Resources::FindObjectsOfTypeAll", Resources_FindObjectsOfTypeAll) \
    X("ZorvoEngine.Resources::UnloadUnusedAssets", Resources_UnloadUnusedAssets)
