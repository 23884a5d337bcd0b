#pragma once

// The bundle cache: a folder tree "ZorvoCache" in the application's Library
// folder, with the shared cache "Shared", temporary folders in "Temp" for
// entries being written, and the index of all cache folders. It is the
// bundle cache the disk-cache storages write through.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "PlatformDependent/CommonWebPlugin/WebStreamBundleCache.h"
#include "Runtime/Bundles/CacheRecord.h"

class AsyncCachedZorvoWebStream;

class CachingManager : public WebStreamBundleCache
{
public:
    static const char* const kSharedCacheName;
    static const char* const kTempFolderName;

    CachingManager();
    ~CachingManager() override;

    // Empty when the Library folder is not available.
    static std::string GetCacheRootPath();
    // The root joined with relative (the root for an empty one); with create
    // the folders are made, and empty is returned when that fails.
    static std::string GetCachePath(const std::string& relative, bool create);

    CacheRecord& GetCurrentCache() { return *m_CurrentCache; }
    bool GetEnabled() const { return m_Enabled; }
    void SetEnabled(bool enabled) { m_Enabled = enabled; }
    bool IsReady() const { return m_CurrentCache->IsReady(); }

    int64_t GetExpirationDelay() const { return m_CurrentCache->GetExpirationDelay(); }
    // Values above 150 days are reported and stored as 150 days.
    void SetExpirationDelay(int64_t seconds);
    int64_t GetSpaceUsed() { return m_CurrentCache->GetBytesUsed(); }
    int64_t GetSpaceFree() { return m_CurrentCache->GetMaximumBytes() - m_CurrentCache->GetBytesUsed(); }
    int64_t GetMaximumDiskSpace() const { return m_CurrentCache->GetMaximumBytes(); }
    // Enforced by eviction at the next write.
    void SetMaximumDiskSpace(int64_t bytes) { m_CurrentCache->SetMaximumBytes(bytes); }

    bool IsVersionCached(const std::string& url, int version);
    bool MarkAsUsed(const std::string& url, int version);
    bool SetNoBackupFlag(const std::string& url, int version);
    bool ResetNoBackupFlag(const std::string& url, int version);

    bool CleanCache();
    // Only the name of a folder directly inside the root is accepted.
    bool CleanNamedCache(const std::string& name);
    // Every cache folder but "Temp", built on first use; expired ones are deleted.
    const std::vector<std::unique_ptr<CacheRecord>>& GetCacheIndex();

    void CleanTempFolder();

    // Loads the cached entry of (URL, version) on the preload manager's
    // loading thread. The caller owns the one reference of the operation.
    AsyncCachedZorvoWebStream* QueueCachedBundleLoad(const std::string& url, int version);

    // WebStreamBundleCache
    std::string CreateTempFolder() override;
    bool MakeRoom(int64_t bytes) override { return m_CurrentCache->FreeSpace(bytes); }
    std::string GetEntryPath(const std::string& entryName, bool create) override
    {
        return m_CurrentCache->GetEntryPath(entryName, create);
    }
    std::string EntryFolderName(const std::string& url, int version) override;
    int WriteEntryInfo(const std::string& folder, const std::vector<std::string>& fileNames, int64_t time) override;
    void AddEntry(const std::string& folder, int64_t size) override { m_CurrentCache->AddEntry(folder, size); }
    void SetNoBackupFlag(const std::string& path) override;

private:
    bool ApplyNoBackupFlag(const std::string& url, int version, bool set);
    void ReleaseCacheIndex();

    std::unique_ptr<CacheRecord> m_CurrentCache;
    std::vector<std::unique_ptr<CacheRecord>> m_CacheIndex;
    bool m_CacheIndexBuilt = false;
    bool m_Enabled = false;
};

// Created and registered as the web streams' bundle cache on first use.
CachingManager& GetCachingManager();
// Joins the scans, unregisters and destroys the manager; the next use sets it up again.
void ResetCachingManager();

// Lowercase hex SHA-1 of the normalised URL (scheme, host, port, path, query) plus "@version".
std::string CacheEntryFolderName(const std::string& url, int version);
std::string ComputeSHA1Hex(const void* bytes, size_t length);
// The platform's no-backup mark on a file.
bool SetFileNoBackupFlag(const std::string& path);
bool ResetFileNoBackupFlag(const std::string& path);
