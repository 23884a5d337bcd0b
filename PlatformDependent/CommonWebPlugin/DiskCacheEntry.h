#pragma once

// A bundle-cache entry being written by a disk-cache storage: its temporary
// folder with the "__lock" file, the files of the directory written into it,
// and the move into place once the data is complete. An entry that is never
// placed is removed with its folder.

#include <cstdint>
#include <string>
#include <vector>

#include "PlatformDependent/CommonWebPlugin/DiskCacheFileWriter.h"
#include "PlatformDependent/CommonWebPlugin/FileStream.h"
#include "Runtime/Utilities/File.h"

class WebStreamBundleCache;

class DiskCacheEntry
{
public:
    // Creates the temporary folder and opens its lock file; on failure
    // error is set and nothing is written later.
    DiskCacheEntry(WebStreamBundleCache* cache, const std::string& url, int version, std::string& error);
    ~DiskCacheEntry();
    DiskCacheEntry(const DiskCacheEntry&) = delete;
    DiskCacheEntry& operator=(const DiskCacheEntry&) = delete;

    // "Not enough space in cache to write file." when the cache cannot make room.
    bool MakeRoom(int64_t totalSize, std::string& error);
    bool WritePiece(const std::vector<FileStreamFileEntry>& entries, int64_t position, const uint8_t* bytes,
                    int32_t length, std::string& error);
    // Writes "__info", replaces an older entry of the same URL and version,
    // and moves the folder into place.
    bool Place(const std::vector<FileStreamFileEntry>& entries, std::string& error);

private:
    void RemoveTempFolder();

    WebStreamBundleCache* m_Cache;
    std::string m_URL;
    int m_Version;
    std::string m_TempFolder;
    File m_LockFile;
    DiskCacheFileWriter m_Writer;
};
