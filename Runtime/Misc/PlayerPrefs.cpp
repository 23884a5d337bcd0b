#include "Runtime/Misc/PlayerPrefs.h"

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

int GetInt(const std::string& key, int defaultValue)
{
    return gStore != nullptr ? gStore->GetInt(key, defaultValue) : defaultValue;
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
