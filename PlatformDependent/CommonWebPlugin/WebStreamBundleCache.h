#pragma once

// What the disk-cache storages ask of the bundle cache: its temporary
// folders, its current cache's space and entry paths, the entry's "__info"
// file and the bookkeeping of a new entry. The caching manager registers its
// implementation when it is set up; with none registered, cached streams fail.

#include <cstdint>
#include <string>
#include <vector>

class WebStreamBundleCache
{
public:
    virtual ~WebStreamBundleCache() = default;

    // A new, created temporary folder; empty on failure.
    virtual std::string CreateTempFolder() = 0;
    // True when the current cache has (or, after eviction, makes) room for bytes.
    virtual bool MakeRoom(int64_t bytes) = 0;
    // The path of an entry of the current cache (empty name: the cache folder), created on request.
    virtual std::string GetEntryPath(const std::string& entryName, bool create) = 0;
    // The entry folder's name for a URL and version.
    virtual std::string EntryFolderName(const std::string& url, int version) = 0;
    // Writes the entry's "__info"; the bytes written, 0 on failure.
    virtual int WriteEntryInfo(const std::string& folder, const std::vector<std::string>& fileNames, int64_t time) = 0;
    // Counts a placed entry in the current cache.
    virtual void AddEntry(const std::string& folder, int64_t size) = 0;
    // Keeps a cached file out of device backups.
    virtual void SetNoBackupFlag(const std::string& path) = 0;
};

void SetWebStreamBundleCache(WebStreamBundleCache* cache);
// Null when none is registered.
WebStreamBundleCache* GetWebStreamBundleCache();
