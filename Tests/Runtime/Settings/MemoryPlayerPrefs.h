#pragma once

// A preferences store in memory, installed while alive, recording every
// integer write. Values keep their type, as in the platform's store.

#include <map>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "Runtime/Settings/PlayerPrefs.h"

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
    bool SetFloat(const std::string& key, float value) override
    {
        m_Values[key] = value;
        return true;
    }
    bool SetString(const std::string& key, const std::string& value) override
    {
        m_Values[key] = value;
        return true;
    }
    int GetInt(const std::string& key, int defaultValue) const override { return Get(key, defaultValue); }
    float GetFloat(const std::string& key, float defaultValue) const override { return Get(key, defaultValue); }
    std::string GetString(const std::string& key, const std::string& defaultValue) const override
    {
        return Get(key, defaultValue);
    }
    bool HasKey(const std::string& key) const override { return m_Values.count(key) != 0; }
    void DeleteKey(const std::string& key) override { m_Values.erase(key); }
    void DeleteAll() override { m_Values.clear(); }
    void Save() override {}

    const std::vector<std::pair<std::string, int>>& Writes() const { return m_Writes; }

private:
    template<class T>
    T Get(const std::string& key, const T& defaultValue) const
    {
        const auto found = m_Values.find(key);
        if (found == m_Values.end())
            return defaultValue;
        const T* value = std::get_if<T>(&found->second);
        return value != nullptr ? *value : defaultValue;
    }

    std::map<std::string, std::variant<int, float, std::string>> m_Values;
    std::vector<std::pair<std::string, int>> m_Writes;
};
