#include "PlatformDependent/CommonWebPlugin/DiskCacheEntry.h"

#include <algorithm>
#include <cstdio>
#include <ctime>

#include "Platform/Foundation/RedactedURL.h"
#include "PlatformDependent/CommonWebPlugin/WebStreamBundleCache.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/PathNameUtility.h"

DiskCacheEntry::DiskCacheEntry(WebStreamBundleCache* cache, const std::string& url, int version, std::string& error)
    : m_Cache(cache),
      m_URL(url),
      m_Version(version),
      m_TempFolder(cache != nullptr ? cache->CreateTempFolder() : std::string()),
      m_Writer(m_TempFolder)
{
    if (m_TempFolder.empty())
    {
        error = "Couldn't create a cache folder.";
        return;
    }
    // Held while the entry is written, so cleaning the temporary folders leaves it alone.
    if (!m_LockFile.Open(JoinPath(m_TempFolder, "__lock"), File::kWritePermission) ||
        !m_LockFile.Lock(File::kExclusiveLock))
        error = "Couldn't create a cache folder.";
}

DiskCacheEntry::~DiskCacheEntry()
{
    RemoveTempFolder();
}

void DiskCacheEntry::RemoveTempFolder()
{
    if (m_LockFile.IsOpen())
        m_LockFile.Close();
    if (!m_TempFolder.empty() && DirectoryExists(m_TempFolder))
        DeletePathRecursively(m_TempFolder);
    m_TempFolder.clear();
}

bool DiskCacheEntry::MakeRoom(int64_t totalSize, std::string& error)
{
    if (m_Cache->MakeRoom(totalSize))
        return true;
    error = "Not enough space in cache to write file.";
    return false;
}

bool DiskCacheEntry::WritePiece(const std::vector<FileStreamFileEntry>& entries, int64_t position,
                                const uint8_t* bytes, int32_t length, std::string& error)
{
    return m_Writer.WritePiece(entries, position, bytes, length, error);
}

bool DiskCacheEntry::Place(const std::vector<FileStreamFileEntry>& entries, std::string& error)
{
    std::vector<std::string> names;
    for (const FileStreamFileEntry& entry : entries)
    {
        // An entry the data never reached would be listed without its file.
        if (!FileExists(JoinPath(m_TempFolder, entry.name)))
        {
            error = "Couldn't write to cache file!";
            return false;
        }
        names.push_back(entry.name);
    }
    m_Cache->GetEntryPath(std::string(), true);

    const int infoSize = m_Cache->WriteEntryInfo(m_TempFolder, names, static_cast<int64_t>(std::time(nullptr)));
    if (infoSize == 0)
    {
        error = "Couldn't write cache header file.";
        return false;
    }
    const int64_t bytesWritten = m_Writer.GetBytesWritten() + infoSize;

    const std::string destination = m_Cache->GetEntryPath(m_Cache->EntryFolderName(m_URL, m_Version), false);
    if ((DirectoryExists(destination) || FileExists(destination)) && !DeletePathRecursively(destination))
    {
        error = "Couldn't remove existing cached file.";
        return false;
    }

    m_LockFile.Close();
    std::remove(JoinPath(m_TempFolder, "__lock").c_str());
    if (destination.empty() || std::rename(m_TempFolder.c_str(), destination.c_str()) != 0)
    {
        error = "Couldn't move cache data into place.";
        return false;
    }
    m_TempFolder.clear();

    for (const std::string& name : names)
        m_Cache->SetNoBackupFlag(JoinPath(destination, name));
    PrintConsole("%s cached to %s\n", RedactedURL(m_URL).c_str(), destination.c_str());
    m_Cache->AddEntry(destination, bytesWritten);
    return true;
}
