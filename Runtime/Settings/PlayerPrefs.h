#pragma once

// Preferences kept across runs: integers, floats and strings by key. The
// platform layer installs the store; without one nothing is remembered and
// reads give their defaults. A value is read back only as the type it was
// stored as: an integer is no float and the reverse.

#include <string>

class PlayerPrefsStore
{
public:
    virtual ~PlayerPrefsStore() = default;
    // False when the value could not be stored.
    virtual bool SetInt(const std::string& key, int value) = 0;
    virtual bool SetFloat(const std::string& key, float value) = 0;
    virtual bool SetString(const std::string& key, const std::string& value) = 0;
    // defaultValue when the key is absent or holds another type.
    virtual int GetInt(const std::string& key, int defaultValue) const = 0;
    virtual float GetFloat(const std::string& key, float defaultValue) const = 0;
    virtual std::string GetString(const std::string& key, const std::string& defaultValue) const = 0;
    virtual bool HasKey(const std::string& key) const = 0;
    virtual void DeleteKey(const std::string& key) = 0;
    virtual void DeleteAll() = 0;
    // Writes pending changes to storage now.
    virtual void Save() = 0;
};

namespace PlayerPrefs
{
bool SetInt(const std::string& key, int value);
bool SetFloat(const std::string& key, float value);
bool SetString(const std::string& key, const std::string& value);
int GetInt(const std::string& key, int defaultValue = 0);
float GetFloat(const std::string& key, float defaultValue = 0.0f);
std::string GetString(const std::string& key, const std::string& defaultValue = std::string());
bool HasKey(const std::string& key);
void DeleteKey(const std::string& key);
// Every key of the store, the engine's own included.
void DeleteAll();
void Save();

// The store is not owned; null removes it.
void SetStore(PlayerPrefsStore* store);
PlayerPrefsStore* GetStore();
}
