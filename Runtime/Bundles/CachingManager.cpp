#include "Runtime/Bundles/CachingManager.h"

#include <sys/xattr.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <ctime>
#include <mutex>
#include <set>

#include <curl/curl.h>
#include <openssl/sha.h>

#include "Platform/Foundation/DataFolders.h"
#include "PlatformDependent/CommonWebPlugin/DiskCacheFileWriter.h"
#include "Runtime/Bundles/CacheInfoFiles.h"
#include "Runtime/Utilities/File.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/PathNameUtility.h"
#include "Runtime/Utilities/UUID.h"

const char* const CachingManager::kSharedCacheName = "Shared";
const char* const CachingManager::kTempFolderName = "Temp";

namespace
{
const char* const kNoBackupAttribute = "user.com.apple.MobileBackup";

std::mutex g_ManagerCreation;
std::unique_ptr<CachingManager> g_CachingManager;

std::string GetLibraryDirectory()
{
    const std::string root = GetDataRoot();
    return root.empty() ? root : JoinPath(root, "Library");
}

int64_t Now()
{
    return static_cast<int64_t>(std::time(nullptr));
}
} // namespace

CachingManager::CachingManager() : m_CurrentCache(std::make_unique<CacheRecord>())
{
    m_CurrentCache->SetMaximumBytes(CacheRecord::kUnlimitedBytes);
    m_CurrentCache->Init(kSharedCacheName, true);
    CleanTempFolder();
    m_Enabled = true;
}

CachingManager::~CachingManager()
{
    ReleaseCacheIndex();
}

std::string CachingManager::GetCacheRootPath()
{
    const std::string library = GetLibraryDirectory();
    return library.empty() ? library : JoinPath(library, "ZorvoCache");
}

std::string CachingManager::GetCachePath(const std::string& relative, bool create)
{
    const std::string root = GetCacheRootPath();
    if (root.empty())
        return root;
    const std::string path = relative.empty() ? root : JoinPath(root, relative);
    if (create && !CreateDirectoryRecursive(path))
        return std::string();
    return path;
}

void CachingManager::SetExpirationDelay(int64_t seconds)
{
    if (seconds > CacheRecord::kMaximumExpirationDelay)
    {
        ErrorStringMsg("Cache expiration may not be higher then %d", static_cast<int>(CacheRecord::kMaximumExpirationDelay));
        seconds = CacheRecord::kMaximumExpirationDelay;
    }
    m_CurrentCache->SetExpirationDelay(seconds);
    WriteCacheInfo(*m_CurrentCache, true);
}

bool CachingManager::IsVersionCached(const std::string& url, int version)
{
    return ReadEntryInfo(GetEntryPath(EntryFolderName(url, version), false), nullptr, nullptr);
}

bool CachingManager::MarkAsUsed(const std::string& url, int version)
{
    const std::string folder = GetEntryPath(EntryFolderName(url, version), false);
    std::vector<std::string> names;
    if (!ReadEntryInfo(folder, nullptr, &names))
        return false;
    const int64_t now = Now();
    ::WriteEntryInfo(folder, names, now);
    m_CurrentCache->MarkEntryUsed(folder, now);
    return true;
}

bool CachingManager::SetNoBackupFlag(const std::string& url, int version)
{
    return ApplyNoBackupFlag(url, version, true);
}

bool CachingManager::ResetNoBackupFlag(const std::string& url, int version)
{
    return ApplyNoBackupFlag(url, version, false);
}

bool CachingManager::ApplyNoBackupFlag(const std::string& url, int version, bool set)
{
    const std::string folder = GetEntryPath(EntryFolderName(url, version), false);
    std::vector<std::string> names;
    if (!ReadEntryInfo(folder, nullptr, &names))
        return false;
    bool applied = true;
    for (const std::string& name : names)
    {
        const std::string path = JoinPath(folder, name);
        applied = (set ? SetFileNoBackupFlag(path) : ResetFileNoBackupFlag(path)) && applied;
    }
    return applied;
}

bool CachingManager::CleanCache()
{
    if (!m_CurrentCache->IsReady())
        m_CurrentCache->StopScan();
    Mutex::AutoLock lock(m_CurrentCache->GetMutex());
    const bool deleted = CleanNamedCache(m_CurrentCache->GetName());
    if (deleted)
        m_CurrentCache->ClearEntries();
    return deleted;
}

bool CachingManager::CleanNamedCache(const std::string& name)
{
    // Script-provided: never the root itself nor anything outside it.
    if (!DiskCacheFileWriter::IsPlainCacheFileName(name))
        return false;
    const std::string path = GetCachePath(name, false);
    if (path.empty() || !DirectoryExists(path) || IsFileOrFolderInUse(path))
        return false;
    ReleaseCacheIndex();
    return DeletePathRecursively(path);
}

const std::vector<std::unique_ptr<CacheRecord>>& CachingManager::GetCacheIndex()
{
    if (m_CacheIndexBuilt)
        return m_CacheIndex;
    m_CacheIndexBuilt = true;
    std::set<std::string> paths;
    ListFolderEntries(GetCacheRootPath(), &paths);
    for (const std::string& path : paths)
    {
        const std::string name = LastPathComponent(path);
        if (name == kTempFolderName || !DirectoryExists(path))
            continue;
        auto record = std::make_unique<CacheRecord>();
        record->Init(name, true);
        if (record->GetExpirationTime() < Now())
        {
            record.reset();
            DeletePathRecursively(path);
            continue;
        }
        m_CacheIndex.push_back(std::move(record));
    }
    return m_CacheIndex;
}

void CachingManager::ReleaseCacheIndex()
{
    m_CacheIndex.clear();
    m_CacheIndexBuilt = false;
}

void CachingManager::CleanTempFolder()
{
    std::set<std::string> paths;
    ListFolderEntries(GetCachePath(kTempFolderName, false), &paths);
    for (const std::string& path : paths)
    {
        if (FileExists(JoinPath(path, "__lock")) && IsFileOrFolderInUse(path))
            continue;
        DeletePathRecursively(path);
    }
}

std::string CachingManager::CreateTempFolder()
{
    uint8_t uuid[kUUIDByteCount];
    GenerateUUID(uuid);
    return GetCachePath(JoinPath(kTempFolderName, UUIDToHexString(uuid)), true);
}

std::string CachingManager::EntryFolderName(const std::string& url, int version)
{
    return CacheEntryFolderName(url, version);
}

int CachingManager::WriteEntryInfo(const std::string& folder, const std::vector<std::string>& fileNames, int64_t time)
{
    return ::WriteEntryInfo(folder, fileNames, time);
}

void CachingManager::SetNoBackupFlag(const std::string& path)
{
    SetFileNoBackupFlag(path);
}

CachingManager& GetCachingManager()
{
    std::lock_guard<std::mutex> lock(g_ManagerCreation);
    if (!g_CachingManager)
    {
        g_CachingManager = std::make_unique<CachingManager>();
        SetWebStreamBundleCache(g_CachingManager.get());
    }
    return *g_CachingManager;
}

void ResetCachingManager()
{
    std::lock_guard<std::mutex> lock(g_ManagerCreation);
    if (GetWebStreamBundleCache() == g_CachingManager.get())
        SetWebStreamBundleCache(nullptr);
    g_CachingManager.reset();
}

namespace
{
std::string TakeURLPart(CURLU* parsed, CURLUPart part, unsigned flags = 0)
{
    char* text = nullptr;
    if (curl_url_get(parsed, part, &text, flags) != CURLUE_OK || text == nullptr)
        return std::string();
    std::string result = text;
    curl_free(text);
    return result;
}

// Scheme, host, port and path as the download reaches them: case of scheme
// and host, a default port, dot segments, credentials and the fragment do
// not make another address. The query does not either: signed and
// time-stamped URLs carry a new one on every request for the same bundle.
// Text that is no URL is taken as it is.
std::string NormalizedURL(const std::string& url)
{
    CURLU* parsed = curl_url();
    if (parsed == nullptr || curl_url_set(parsed, CURLUPART_URL, url.c_str(), CURLU_GUESS_SCHEME) != CURLUE_OK)
    {
        curl_url_cleanup(parsed);
        return url;
    }
    std::string host = TakeURLPart(parsed, CURLUPART_HOST);
    std::transform(host.begin(), host.end(), host.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    std::string normalized = TakeURLPart(parsed, CURLUPART_SCHEME) + "://" + host + ":" +
                             TakeURLPart(parsed, CURLUPART_PORT, CURLU_DEFAULT_PORT) +
                             TakeURLPart(parsed, CURLUPART_PATH);
    curl_url_cleanup(parsed);
    return normalized;
}
} // namespace

std::string CacheEntryFolderName(const std::string& url, int version)
{
    // The version always follows, so no text of the former file-name key recurs.
    const std::string text = NormalizedURL(url) + FormatString("@%d", version);
    return ComputeSHA1Hex(text.data(), text.size());
}

std::string ComputeSHA1Hex(const void* bytes, size_t length)
{
    unsigned char digest[SHA_DIGEST_LENGTH];
    SHA1(static_cast<const unsigned char*>(bytes), length, digest);
    static const char kHexDigits[] = "0123456789abcdef";
    std::string hex;
    for (unsigned char byte : digest)
    {
        hex += kHexDigits[byte >> 4];
        hex += kHexDigits[byte & 0xF];
    }
    return hex;
}

bool SetFileNoBackupFlag(const std::string& path)
{
    const char value = 1;
    return setxattr(path.c_str(), kNoBackupAttribute, &value, 1, 0) == 0;
}

bool ResetFileNoBackupFlag(const std::string& path)
{
    return removexattr(path.c_str(), kNoBackupAttribute) == 0 || errno == ENODATA;
}
