#pragma once

// A preferences store in memory, installed while alive, recording every write.

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "Runtime/Misc/PlayerPrefs.h"

class MemoryPlayerPrefs : public PlayerPrefsStore
{
public:
    MemoryPlayerPrefs() { PlayerPrefs::SetStore(this); }
    ~MemoryPlayerPrefs() override { PlayerPrefs::SetStore(nullptr); }
    MemoryPlayerPrefs(const MemoryPlayerPrefs&) = delete;
    MemoryPlayerPrefs& operator=(const MemoryPlayerPrefs&) = delete;

    bool SetInt(const std::string& key, int value) override
    {
        m_Values[key] = value;
        m_Writes.emplace_back(key, value);
        return true;
    }
    int GetInt(const std::string& key, int defaultValue) const override
    {
        const auto found = m_Values.find(key);
        return found != m_Values.end() ? found->second : defaultValue;
    }

    const std::vector<std::pair<std::string, int>>& Writes() const { return m_Writes; }

private:
    std::map<std::string, int> m_Values;
    std::vector<std::pair<std::string, int>> m_Writes;
};
