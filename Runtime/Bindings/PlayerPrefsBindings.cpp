#include "Runtime/Bindings/PlayerPrefsBindings.h"

#include "Runtime/Scripting/ScriptingUtility.h"
#include "Runtime/Settings/PlayerPrefs.h"

MonoBoolean PlayerPrefs_TrySetInt(MonoString* key, int value)
{
    return PlayerPrefs::SetInt(ScriptingStringToCppReturn(key), value);
}

MonoBoolean PlayerPrefs_TrySetFloat(MonoString* key, float value)
{
    return PlayerPrefs::SetFloat(ScriptingStringToCppReturn(key), value);
}

MonoBoolean PlayerPrefs_TrySetSetString(MonoString* key, MonoString* value)
{
    const std::string converted = ScriptingStringToCppReturn(key);
    return PlayerPrefs::SetString(converted, ScriptingStringToCppReturn(value));
}

int PlayerPrefs_GetInt(MonoString* key, int defaultValue)
{
    return PlayerPrefs::GetInt(ScriptingStringToCppReturn(key), defaultValue);
}

float PlayerPrefs_GetFloat(MonoString* key, float defaultValue)
{
    return PlayerPrefs::GetFloat(ScriptingStringToCppReturn(key), defaultValue);
}

MonoString* PlayerPrefs_GetString(MonoString* key, MonoString* defaultValue)
{
    const std::string converted = ScriptingStringToCppReturn(key);
    return StdStringToScripting(PlayerPrefs::GetString(converted, ScriptingStringToCppReturn(defaultValue)));
}

MonoBoolean PlayerPrefs_HasKey(MonoString* key)
{
    return PlayerPrefs::HasKey(ScriptingStringToCppReturn(key));
}

void PlayerPrefs_DeleteKey(MonoString* key)
{
    PlayerPrefs::DeleteKey(ScriptingStringToCppReturn(key));
}

void PlayerPrefs_DeleteAll()
{
    PlayerPrefs::DeleteAll();
}

void PlayerPrefs_Save()
{
    PlayerPrefs::Save();
}
