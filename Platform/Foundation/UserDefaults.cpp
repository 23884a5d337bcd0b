#include "Platform/Foundation/UserDefaults.h"

#include "Platform/Foundation/DataFolders.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <system_error>
#include <unistd.h>

namespace
{
bool WriteAll(int descriptor, const std::string& bytes)
{
    size_t written = 0;
    while (written < bytes.size())
    {
        const ssize_t result = ::write(descriptor, bytes.data() + written, bytes.size() - written);
        if (result < 0 && errno == EINTR)
            continue;
        if (result <= 0)
            return false;
        written += static_cast<size_t>(result);
    }
    return true;
}

// The temporary file sits beside the target so the rename stays on one file system.
bool ReplaceFileAtomically(const std::string& path, const std::string& bytes)
{
    std::error_code error;
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    if (!folder.empty())
        std::filesystem::create_directories(folder, error);

    const std::string temporaryPath = path + ".tmp";
    const int descriptor = ::open(temporaryPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (descriptor < 0)
    {
        std::fprintf(stderr, "User defaults: cannot create %s: %s\n", temporaryPath.c_str(), std::strerror(errno));
        return false;
    }
    const bool written = WriteAll(descriptor, bytes) && ::fsync(descriptor) == 0;
    const int writeError = errno;
    const bool closed = ::close(descriptor) == 0;
    if (!written || !closed || ::rename(temporaryPath.c_str(), path.c_str()) != 0)
    {
        std::fprintf(stderr, "User defaults: cannot write %s: %s\n", path.c_str(),
                     std::strerror(written && closed ? errno : writeError));
        ::unlink(temporaryPath.c_str());
        return false;
    }
    return true;
}
} // namespace

UserDefaults::UserDefaults(std::string filePath)
    : m_FilePath(std::move(filePath))
{
    Load();
}

UserDefaults& UserDefaults::Standard()
{
    const std::string root = GetDataRoot();
    static UserDefaults standard(root.empty() ? root : (std::filesystem::path(root) / "Library" / "Preferences" / "defaults.plist").string());
    return standard;
}

void UserDefaults::Load()
{
    std::error_code error;
    if (m_FilePath.empty() || !std::filesystem::exists(m_FilePath, error))
        return;
    PropertyListValue stored;
    if (!ReadPropertyListFile(m_FilePath, stored) || !stored.IsDictionary())
    {
        std::fprintf(stderr, "User defaults: %s is damaged, starting with empty defaults\n", m_FilePath.c_str());
        return;
    }
    m_Values = stored.AsDictionary();
}

void UserDefaults::Set(const std::string& key, PropertyListValue value)
{
    const std::lock_guard lock(m_Mutex);
    m_Values[key] = std::move(value);
    m_Changed = true;
}

void UserDefaults::SetString(const std::string& key, const std::string& value)
{
    Set(key, PropertyListValue(value));
}

void UserDefaults::SetInt(const std::string& key, int value)
{
    Set(key, PropertyListValue(static_cast<int64_t>(value)));
}

void UserDefaults::SetFloat(const std::string& key, float value)
{
    Set(key, PropertyListValue(static_cast<double>(value)));
}

std::string UserDefaults::GetString(const std::string& key, const std::string& fallback) const
{
    const std::lock_guard lock(m_Mutex);
    const auto found = m_Values.find(key);
    return found != m_Values.end() && found->second.IsString() ? found->second.AsString() : fallback;
}

int UserDefaults::GetInt(const std::string& key, int fallback) const
{
    const std::lock_guard lock(m_Mutex);
    const auto found = m_Values.find(key);
    if (found == m_Values.end())
        return fallback;
    // Booleans written by other tools read as 0 or 1; 64-bit numbers are cut to 32 bits.
    if (found->second.IsBool())
        return found->second.AsBool() ? 1 : 0;
    return found->second.IsInteger() ? static_cast<int>(found->second.AsInteger()) : fallback;
}

float UserDefaults::GetFloat(const std::string& key, float fallback) const
{
    const std::lock_guard lock(m_Mutex);
    const auto found = m_Values.find(key);
    return found != m_Values.end() && found->second.IsReal() ? static_cast<float>(found->second.AsReal()) : fallback;
}

bool UserDefaults::HasKey(const std::string& key) const
{
    const std::lock_guard lock(m_Mutex);
    return m_Values.count(key) != 0;
}

void UserDefaults::DeleteKey(const std::string& key)
{
    const std::lock_guard lock(m_Mutex);
    m_Changed = m_Values.erase(key) != 0 || m_Changed;
}

void UserDefaults::DeleteAll()
{
    const std::lock_guard lock(m_Mutex);
    m_Changed = !m_Values.empty() || m_Changed;
    m_Values.clear();
}

bool UserDefaults::Synchronize()
{
    const std::lock_guard lock(m_Mutex);
    if (!m_Changed)
        return true;
    if (m_FilePath.empty())
    {
        std::fprintf(stderr, "User defaults: no data folder to write them to\n");
        return false;
    }
    if (!ReplaceFileAtomically(m_FilePath, FormatPropertyList(PropertyListValue(m_Values))))
        return false;
    m_Changed = false;
    return true;
}
