#pragma once

// One cache folder of the bundle cache: its bytes used and its entries in
// order of last use, counted by a scan thread after each Init, evicted least
// recently used first. The recursive mutex guards bytes used and entries.

#include <atomic>
#include <cstdint>
#include <set>
#include <string>

#include "Runtime/Threads/Mutex.h"
#include "Runtime/Threads/Thread.h"

struct CacheEntryRecord
{
    std::string path;
    int64_t size = 0;
    int64_t lastUsed = 0;
};

struct CacheEntryByLastUse
{
    bool operator()(const CacheEntryRecord& a, const CacheEntryRecord& b) const { return a.lastUsed < b.lastUsed; }
};

class CacheRecord
{
public:
    static constexpr int64_t kUnlimitedBytes = INT64_MAX;
    static constexpr int64_t kMaximumExpirationDelay = 12960000; // 150 days

    CacheRecord() = default;
    // Ends and joins the scan.
    ~CacheRecord();
    CacheRecord(const CacheRecord&) = delete;
    CacheRecord& operator=(const CacheRecord&) = delete;

    // Always true; with startScan the record is not ready until the scan ends.
    bool Init(const std::string& name, bool startScan);
    // Asks a running scan to stop and waits for it.
    void StopScan();

    // The cache folder joined with entryName (empty: the cache folder itself).
    std::string GetEntryPath(const std::string& entryName, bool create) const;

    // Counts an entry folder, or deletes it when it has expired.
    void AddEntry(const std::string& folder, int64_t size);
    // Evicts least recently used entries not in use; true when room was made.
    bool FreeSpace(int64_t needed);
    void MarkEntryUsed(const std::string& folder, int64_t time);
    // Forgets every entry (after the folder was deleted).
    void ClearEntries();

    const std::string& GetName() const { return m_Name; }
    bool IsReady() const { return m_Ready.load(); }
    Mutex& GetMutex() { return m_Mutex; }
    int64_t GetBytesUsed();
    int64_t GetMaximumBytes() const { return m_MaximumBytes.load(); }
    void SetMaximumBytes(int64_t bytes) { m_MaximumBytes.store(bytes); }
    int64_t GetExpirationDelay() const { return m_ExpirationDelay.load(); }
    void SetExpirationDelay(int64_t seconds) { m_ExpirationDelay.store(seconds); }
    int64_t GetExpirationTime() const { return m_ExpirationTime.load(); }
    void SetExpirationTime(int64_t time) { m_ExpirationTime.store(time); }
    // The least recently used entry's last use; 0 without entries.
    int64_t GetOldestEntryTime();
    size_t GetEntryCount();

private:
    static void* ScanEntries(void* record);

    std::string m_Name;
    std::atomic<int64_t> m_ExpirationTime{INT32_MAX};
    std::atomic<int64_t> m_MaximumBytes{kUnlimitedBytes};
    std::atomic<int64_t> m_ExpirationDelay{kMaximumExpirationDelay};
    std::atomic<bool> m_Ready{false};
    Thread m_ScanThread;
    Mutex m_Mutex;
    int64_t m_BytesUsed = 0;
    std::multiset<CacheEntryRecord, CacheEntryByLastUse> m_Entries;
};
