#pragma once

// Native bodies of the ZorvoEngine.PlayerPrefs internal calls: typed values
// by key in the installed preferences store. A null key is the empty key.

#include <mono/metadata/object.h>

MonoBoolean PlayerPrefs_TrySetInt(MonoString* key, int value);
MonoBoolean PlayerPrefs_TrySetFloat(MonoString* key, float value);
MonoBoolean PlayerPrefs_TrySetSetString(MonoString* key, MonoString* value);
int PlayerPrefs_GetInt(MonoString* key, int defaultValue);
float PlayerPrefs_GetFloat(MonoString* key, float defaultValue);
MonoString* PlayerPrefs_GetString(MonoString* key, MonoString* defaultValue);
MonoBoolean PlayerPrefs_HasKey(MonoString* key);
void PlayerPrefs_DeleteKey(MonoString* key);
void PlayerPrefs_DeleteAll();
void PlayerPrefs_Save();

// The internal calls this file binds: X(managed name, native body).
#define ZORVO_PLAYERPREFS_CALLS(X) \
    X("ZorvoEngine.PlayerPrefs::TrySetInt", PlayerPrefs_TrySetInt) \
    X("ZorvoEngine.PlayerPrefs::TrySetFloat", PlayerPrefs_TrySetFloat) \
    X("ZorvoEngine.PlayerPrefs::TrySetSetString", PlayerPrefs_TrySetSetString) \
    X("ZorvoEngine.PlayerPrefs::GetInt", PlayerPrefs_GetInt) \
    X("ZorvoEngine.PlayerPrefs::GetFloat", PlayerPrefs_GetFloat) \
    X("ZorvoEngine.PlayerPrefs::GetString", PlayerPrefs_GetString) \
    X("ZorvoEngine.PlayerPrefs::HasKey", PlayerPrefs_HasKey) \
    X("ZorvoEngine.PlayerPrefs::DeleteKey", PlayerPrefs_DeleteKey) \
    X("ZorvoEngine.PlayerPrefs::DeleteAll", PlayerPrefs_DeleteAll) \
    X("ZorvoEngine.PlayerPrefs::Save", PlayerPrefs_Save)
