#include "Runtime/Bundles/CacheRecord.h"

#include <ctime>

#include "Runtime/Bundles/CacheInfoFiles.h"
#include "Runtime/Bundles/CachingManager.h"
#include "Runtime/Utilities/File.h"
#include "Runtime/Utilities/PathNameUtility.h"

namespace
{
int64_t Now()
{
    return static_cast<int64_t>(std::time(nullptr));
}

// Every file below the folder, "__info" included.
int64_t FolderSize(const std::string& folder)
{
    std::set<std::string> paths;
    if (!ListFolderEntries(folder, &paths))
        return 0;
    int64_t size = 0;
    for (const std::string& path : paths)
        size += DirectoryExists(path) ? FolderSize(path) : FileSizeAtPath(path);
    return size;
}
} // namespace

CacheRecord::~CacheRecord()
{
    m_Ready.store(true);
    m_ScanThread.WaitForExit(true);
}

bool CacheRecord::Init(const std::string& name, bool startScan)
{
    m_Name = name;
    m_ExpirationTime.store(Now() + m_ExpirationDelay.load());
    int64_t expiration = 0;
    if (ReadCacheInfo(GetEntryPath(std::string(), false), &expiration))
        m_ExpirationTime.store(expiration);

    if (!startScan)
    {
        m_Ready.store(true);
        return true;
    }
    m_Ready.store(false);
    ClearEntries();
    m_ScanThread.SetName("Cache scan");
    if (!m_ScanThread.Run(&CacheRecord::ScanEntries, this))
        m_Ready.store(true);
    return true;
}

void CacheRecord::StopScan()
{
    m_ScanThread.WaitForExit(true);
}

void* CacheRecord::ScanEntries(void* userData)
{
    CacheRecord& cache = *static_cast<CacheRecord*>(userData);
    std::set<std::string> paths;
    ListFolderEntries(cache.GetEntryPath(std::string(), false), &paths);
    for (const std::string& path : paths)
    {
        if (cache.m_Ready.load() || cache.m_ScanThread.IsQuitSignaled())
            break;
        if (DirectoryExists(path))
            cache.AddEntry(path, FolderSize(path));
    }
    Mutex::AutoLock lock(cache.m_Mutex);
    WriteCacheInfo(cache, false);
    cache.m_Ready.store(true);
    return nullptr;
}

std::string CacheRecord::GetEntryPath(const std::string& entryName, bool create) const
{
    const std::string relative = entryName.empty() ? m_Name : JoinPath(m_Name, entryName);
    return CachingManager::GetCachePath(relative, create);
}

void CacheRecord::AddEntry(const std::string& folder, int64_t size)
{
    int64_t lastUsed = 0;
    if (!ReadEntryInfo(folder, &lastUsed, nullptr))
        lastUsed = 0;
    if (lastUsed > 0 && lastUsed < Now() - m_ExpirationDelay.load())
    {
        DeletePathRecursively(folder);
        return;
    }
    Mutex::AutoLock lock(m_Mutex);
    m_BytesUsed += size;
    m_Entries.insert(CacheEntryRecord{folder, size, lastUsed});
}

bool CacheRecord::FreeSpace(int64_t needed)
{
    Mutex::AutoLock lock(m_Mutex);
    const int64_t maximum = m_MaximumBytes.load();
    auto entry = m_Entries.begin();
    while (entry != m_Entries.end() && maximum - m_BytesUsed < needed)
    {
        const bool gone = !DirectoryExists(entry->path) && !FileExists(entry->path);
        if (gone || (!IsFileOrFolderInUse(entry->path) && DeletePathRecursively(entry->path)))
        {
            m_BytesUsed -= entry->size;
            entry = m_Entries.erase(entry);
        }
        else
        {
            ++entry;
        }
    }
    return maximum - m_BytesUsed >= needed;
}

void CacheRecord::MarkEntryUsed(const std::string& folder, int64_t time)
{
    Mutex::AutoLock lock(m_Mutex);
    for (auto entry = m_Entries.begin(); entry != m_Entries.end(); ++entry)
    {
        if (entry->path != folder)
            continue;
        CacheEntryRecord moved = *entry;
        moved.lastUsed = time;
        m_Entries.erase(entry);
        m_Entries.insert(moved);
        return;
    }
}

void CacheRecord::ClearEntries()
{
    Mutex::AutoLock lock(m_Mutex);
    m_BytesUsed = 0;
    m_Entries.clear();
}

int64_t CacheRecord::GetBytesUsed()
{
    Mutex::AutoLock lock(m_Mutex);
    return m_BytesUsed;
}

int64_t CacheRecord::GetOldestEntryTime()
{
    Mutex::AutoLock lock(m_Mutex);
    return m_Entries.empty() ? 0 : m_Entries.begin()->lastUsed;
}

size_t CacheRecord::GetEntryCount()
{
    Mutex::AutoLock lock(m_Mutex);
    return m_Entries.size();
}
