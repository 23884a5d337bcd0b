#include "Runtime/Settings/UserDefaultsPlayerPrefs.h"

#include "Platform/Foundation/UserDefaults.h"

bool UserDefaultsPlayerPrefs::SetInt(const std::string& key, int value)
{
    m_Defaults.SetInt(key, value);
    return true;
}

bool UserDefaultsPlayerPrefs::SetFloat(const std::string& key, float value)
{
    m_Defaults.SetFloat(key, value);
    return true;
}

bool UserDefaultsPlayerPrefs::SetString(const std::string& key, const std::string& value)
{
    m_Defaults.SetString(key, value);
    return true;
}

int UserDefaultsPlayerPrefs::GetInt(const std::string& key, int defaultValue) const
{
    return m_Defaults.GetInt(key, defaultValue);
}

float UserDefaultsPlayerPrefs::GetFloat(const std::string& key, float defaultValue) const
{
    return m_Defaults.GetFloat(key, defaultValue);
}

std::string UserDefaultsPlayerPrefs::GetString(const std::string& key, const std::string& defaultValue) const
{
    return m_Defaults.GetString(key, defaultValue);
}

bool UserDefaultsPlayerPrefs::HasKey(const std::string& key) const
{
    return m_Defaults.HasKey(key);
}

void UserDefaultsPlayerPrefs::DeleteKey(const std::string& key)
{
    m_Defaults.DeleteKey(key);
}

void UserDefaultsPlayerPrefs::DeleteAll()
{
    m_Defaults.DeleteAll();
}

void UserDefaultsPlayerPrefs::Save()
{
    m_Defaults.Synchronize();
}

UserDefaultsPlayerPrefs& GetStandardPlayerPrefsStore()
{
    static UserDefaultsPlayerPrefs store(UserDefaults::Standard());
    return store;
}
