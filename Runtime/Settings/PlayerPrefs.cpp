#include "Runtime/Settings/PlayerPrefs.h"

namespace
{
PlayerPrefsStore* gStore = nullptr;
}

namespace PlayerPrefs
{
bool SetInt(const std::string& key, int value)
{
    return gStore != nullptr && gStore->SetInt(key, value);
}

bool SetFloat(const std::string& key, float value)
{
    return gStore != nullptr && gStore->SetFloat(key, value);
}

bool SetString(const std::string& key, const std::string& value)
{
    return gStore != nullptr && gStore->SetString(key, value);
}

int GetInt(const std::string& key, int defaultValue)
{
    return gStore != nullptr ? gStore->GetInt(key, defaultValue) : defaultValue;
}

float GetFloat(const std::string& key, float defaultValue)
{
    return gStore != nullptr ? gStore->GetFloat(key, defaultValue) : defaultValue;
}

std::string GetString(const std::string& key, const std::string& defaultValue)
{
    return gStore != nullptr ? gStore->GetString(key, defaultValue) : defaultValue;
}

bool HasKey(const std::string& key)
{
    return gStore != nullptr && gStore->HasKey(key);
}

void DeleteKey(const std::string& key)
{
    if (gStore != nullptr)
        gStore->DeleteKey(key);
}

void DeleteAll()
{
    if (gStore != nullptr)
        gStore->DeleteAll();
}

void Save()
{
    if (gStore != nullptr)
        gStore->Save();
}

void SetStore(PlayerPrefsStore* store)
{
    gStore = store;
}

PlayerPrefsStore* GetStore()
{
    return gStore;
}
}
