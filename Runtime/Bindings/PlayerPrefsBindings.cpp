#include "Runtime/Bindings/PlayerPrefsBindings.h"

#include <cmath>

#include "Runtime/Scripting/ScriptingUtility.h"
#include "Runtime/Settings/PlayerPrefs.h"
#include "Runtime/Utilities/LogAssert.h"

namespace
{
// A null key is the empty one, which any other null key then overwrites.
std::string KeyToWrite(MonoString* key, const char* member)
{
    if (key == nullptr)
        WarningStringMsg("PlayerPrefs.%s was given no key; the value is kept under the empty key.", member);
    return ScriptingStringToCppReturn(key);
}
} // namespace

MonoBoolean PlayerPrefs_TrySetInt(MonoString* key, int value)
{
    return PlayerPrefs::SetInt(KeyToWrite(key, "SetInt"), value);
}

MonoBoolean PlayerPrefs_TrySetFloat(MonoString* key, float value)
{
    const std::string converted = KeyToWrite(key, "SetFloat");
    // Stored as given, as every float is; a reader later gets NaN back.
    if (std::isnan(value))
        WarningStringMsg("PlayerPrefs.SetFloat of '%s' stores NaN, which is not a number.", converted.c_str());
    return PlayerPrefs::SetFloat(converted, value);
}

MonoBoolean PlayerPrefs_TrySetSetString(MonoString* key, MonoString* value)
{
    const std::string converted = KeyToWrite(key, "SetString");
    // Such a text would be stored as the empty one; the key keeps what it held instead and the write is refused.
    if (const int at = FindLoneSurrogate(value); at >= 0)
    {
        ErrorStringMsg("PlayerPrefs.SetString of '%s': the text has a UTF-16 surrogate without its pair at %d, which "
                       "no stored text can hold; the key keeps its value.",
                       converted.c_str(), at);
        return false;
    }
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
