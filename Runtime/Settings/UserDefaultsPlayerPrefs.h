#pragma once

// The preferences store of the player: the platform's user defaults, which
// keep integers, reals and strings apart, so a value is read back only as
// the type it was stored as.

#include "Runtime/Settings/PlayerPrefs.h"

class UserDefaults;

class UserDefaultsPlayerPrefs : public PlayerPrefsStore
{
public:
    explicit UserDefaultsPlayerPrefs(UserDefaults& defaults) : m_Defaults(defaults) {}

    bool SetInt(const std::string& key, int value) override;
    bool SetFloat(const std::string& key, float value) override;
    bool SetString(const std::string& key, const std::string& value) override;
    int GetInt(const std::string& key, int defaultValue) const override;
    float GetFloat(const std::string& key, float defaultValue) const override;
    std::string GetString(const std::string& key, const std::string& defaultValue) const override;
    bool HasKey(const std::string& key) const override;
    void DeleteKey(const std::string& key) override;
    void DeleteAll() override;
    void Save() override;

private:
    UserDefaults& m_Defaults;
};

// Over the application's standard user defaults.
UserDefaultsPlayerPrefs& GetStandardPlayerPrefsStore();
