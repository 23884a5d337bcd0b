#pragma once

// Integer preferences kept across runs. The platform layer installs the
// store; without one nothing is remembered and reads give their defaults.

#include <string>

class PlayerPrefsStore
{
public:
    virtual ~PlayerPrefsStore() = default;
    // False when the value could not be stored.
    virtual bool SetInt(const std::string& key, int value) = 0;
    virtual int GetInt(const std::string& key, int defaultValue) const = 0;
};

namespace PlayerPrefs
{
bool SetInt(const std::string& key, int value);
// defaultValue when the key is absent.
int GetInt(const std::string& key, int defaultValue = 0);

// The store is not owned; null removes it.
void SetStore(PlayerPrefsStore* store);
PlayerPrefsStore* GetStore();
}
