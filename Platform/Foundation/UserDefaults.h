#pragma once

// User defaults kept in a property-list file: string, integer and float
// values by key. Changes stay in memory until Synchronize writes the whole
// store through a temporary file renamed over the old one, so a crash
// leaves either the old or the new file. A missing or damaged file reads as
// empty defaults. Safe to use from several threads.

#include <cstdint>
#include <mutex>
#include <string>

#include "Platform/Foundation/PropertyList.h"

class UserDefaults
{
public:
    explicit UserDefaults(std::string filePath);

    // The store of the application: "Library/Preferences/defaults.plist" under
    // the data root as it is at first use (UIApplicationMain sets it first).
    static UserDefaults& Standard();

    void SetString(const std::string& key, const std::string& value);
    void SetInt(const std::string& key, int value);
    void SetFloat(const std::string& key, float value);

    // The stored value, or the fallback when the key is absent or holds another
    // type; GetInt also reads a boolean as 0 or 1.
    std::string GetString(const std::string& key, const std::string& fallback = std::string()) const;
    int GetInt(const std::string& key, int fallback = 0) const;
    float GetFloat(const std::string& key, float fallback = 0.0f) const;

    bool HasKey(const std::string& key) const;
    void DeleteKey(const std::string& key);
    void DeleteAll();

    // Writes the store when it changed since the last read or write. False,
    // with the reason on stderr, when the file cannot be written; the
    // changes then stay pending.
    bool Synchronize();

    const std::string& GetFilePath() const { return m_FilePath; }

private:
    void Load();
    void Set(const std::string& key, PropertyListValue value);

    const std::string m_FilePath;
    mutable std::mutex m_Mutex;
    PropertyListValue::Dictionary m_Values;
    bool m_Changed = false;
};
