#include "PlatformDependent/CommonWebPlugin/ZorvoWebStream.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <vector>

#include "PlatformDependent/CommonWebPlugin/CompressedFileStreamDiskCache.h"
#include "PlatformDependent/CommonWebPlugin/CompressedFileStreamMemory.h"
#include "PlatformDependent/CommonWebPlugin/UncompressedFileStream.h"
#include "PlatformDependent/CommonWebPlugin/UncompressedFileStreamDiskCache.h"
#include "Runtime/Allocator/MemoryMacros.h"
#include "Runtime/Utilities/LogAssert.h"

// Contents:
//   shared state (web-stream mutex, live streams, block pool)
//   life cycle and reference counting
//   producer side (feeding, block allocation)
//   worker thread
//   main-thread polling and progress

namespace
{
struct LiveWebStreams
{
    Mutex mutex;
    std::vector<ZorvoWebStream*> streams;
};

LiveWebStreams& GetLiveWebStreams()
{
    static LiveWebStreams live;
    return live;
}

class WebStreamBlockPool
{
public:
    ~WebStreamBlockPool()
    {
        for (uint8_t* block : m_Blocks)
            FreeWithLabel(block, kMemFile);
    }

    // Null when the pool is empty.
    uint8_t* Take()
    {
        Mutex::AutoLock lock(m_Mutex);
        if (m_Blocks.empty())
            return nullptr;
        uint8_t* block = m_Blocks.back();
        m_Blocks.pop_back();
        return block;
    }

    void Give(uint8_t* block)
    {
        Mutex::AutoLock lock(m_Mutex);
        if (static_cast<int>(m_Blocks.size()) < ZorvoWebStream::kMaxPooledBlocks)
            m_Blocks.push_back(block);
        else
            FreeWithLabel(block, kMemFile);
    }

private:
    Mutex m_Mutex;
    std::vector<uint8_t*> m_Blocks;
};

WebStreamBlockPool& GetBlockPool()
{
    static WebStreamBlockPool pool;
    return pool;
}
} // namespace

// ---------------------------------------------------------------------------
// Life cycle

ZorvoWebStream::ZorvoWebStream(const std::string& cacheURL, int cacheVersion)
    : m_CacheURL(cacheURL), m_CacheVersion(cacheVersion)
{
    m_Worker.SetName("WebStreamWorker");
    if (!m_Worker.Run(WebStreamWorkerThread, this))
    {
        SetError("Couldn't start the web stream's worker thread.");
        m_Abort.store(true);
    }
    LiveWebStreams& live = GetLiveWebStreams();
    Mutex::AutoLock lock(live.mutex);
    live.streams.push_back(this);
}

ZorvoWebStream::~ZorvoWebStream()
{
    m_Abort.store(true);
    WakeWorker();
    m_Worker.WaitForExit(false);
    delete m_Storage.load();
    m_Storage.store(nullptr);
    {
        Mutex::AutoLock lock(m_QueueMutex);
        for (const Block& block : m_Queue)
            ReleaseBlock(block.data);
        m_Queue.clear();
    }
    UnlinkFromLiveStreams();
}

void ZorvoWebStream::Retain()
{
    Mutex::AutoLock lock(GetLiveWebStreams().mutex);
    ++m_ReferenceCount;
}

void ZorvoWebStream::Release()
{
    {
        Mutex::AutoLock lock(GetLiveWebStreams().mutex);
        if (--m_ReferenceCount > 0)
            return;
        UnlinkFromLiveStreams();
    }
    // Destroyed outside the web-stream mutex: the destructor joins the
    // worker, which may be waiting for that mutex to create its storage.
    delete this;
}

void ZorvoWebStream::UnlinkFromLiveStreams()
{
    LiveWebStreams& live = GetLiveWebStreams();
    Mutex::AutoLock lock(live.mutex);
    live.streams.erase(std::remove(live.streams.begin(), live.streams.end(), this), live.streams.end());
}

void ZorvoWebStream::SetError(const std::string& error)
{
    std::lock_guard<std::mutex> lock(m_ErrorMutex);
    if (m_Error.empty())
        m_Error = error;
    m_ErrorFlag.store(true);
}

std::string ZorvoWebStream::GetError() const
{
    std::lock_guard<std::mutex> lock(m_ErrorMutex);
    return m_Error;
}

// ---------------------------------------------------------------------------
// Producer side

bool ZorvoWebStream::FeedDownloadedData(const uint8_t* bytes, int32_t length, bool downloadComplete)
{
    while (length > 0)
    {
        Block block = {0, nullptr};
        {
            Mutex::AutoLock lock(m_QueueMutex);
            if (!m_Queue.empty() && m_Queue.back().size < kBlockSize)
            {
                block = m_Queue.back();
                m_Queue.pop_back();
            }
        }
        if (block.data == nullptr)
        {
            block.data = AllocateBlock();
            if (block.data == nullptr)
                return false;
        }
        const int32_t count = std::min(kBlockSize - block.size, length);
        std::memcpy(block.data + block.size, bytes, static_cast<size_t>(count));
        block.size += count;
        bytes += count;
        length -= count;
        Mutex::AutoLock lock(m_QueueMutex);
        m_Queue.push_back(block);
    }
    if (downloadComplete)
        m_DownloadComplete.store(true);
    WakeWorker();
    return true;
}

uint8_t* ZorvoWebStream::AllocateBlock()
{
    // Holds the producer back while the worker lags.
    while (m_BlocksInFlight.fetch_add(1) + 1 > kMaxBlocksInFlight)
    {
        m_BlocksInFlight.fetch_sub(1);
        if (m_Abort.load())
            return nullptr;
        Thread::Sleep(kPollInterval);
    }
    uint8_t* block = GetBlockPool().Take();
    if (block == nullptr)
        block = static_cast<uint8_t*>(
            MallocInternal(kBlockSize, 16, kMemFile, kAllowAllocationFailure, __FILE__, __LINE__));
    if (block == nullptr)
    {
        m_BlocksInFlight.fetch_sub(1);
        SetError("Couldn't allocate a web stream block.");
        m_Abort.store(true);
    }
    return block;
}

void ZorvoWebStream::ReleaseBlock(uint8_t* block)
{
    m_BlocksInFlight.fetch_sub(1);
    GetBlockPool().Give(block);
}

// ---------------------------------------------------------------------------
// Worker thread

void ZorvoWebStream::WaitForNews()
{
    std::unique_lock<std::mutex> lock(m_NewsMutex);
    m_News.wait_for(lock, std::chrono::duration<double>(kPollInterval), [this] { return m_HasNews; });
    m_HasNews = false;
}

void ZorvoWebStream::WakeWorker()
{
    {
        std::lock_guard<std::mutex> lock(m_NewsMutex);
        m_HasNews = true;
    }
    m_News.notify_one();
}

void* ZorvoWebStream::WebStreamWorkerThread(void* stream)
{
    static_cast<ZorvoWebStream*>(stream)->RunWorker();
    return nullptr;
}

void ZorvoWebStream::RunWorker()
{
    for (;;)
    {
        if (m_Abort.load())
        {
            if (FileStream* storage = m_Storage.load())
                storage->Finish();
            return;
        }
        const bool downloadComplete = m_DownloadComplete.load();
        Block block = {0, nullptr};
        {
            Mutex::AutoLock lock(m_QueueMutex);
            // Blocks are processed only when full, except at the end.
            if (!m_Queue.empty() && (downloadComplete || m_Queue.front().size == kBlockSize))
            {
                block = m_Queue.front();
                m_Queue.pop_front();
            }
        }
        if (block.data == nullptr)
        {
            if (!downloadComplete)
            {
                WaitForNews();
                continue;
            }
            if (!CheckFileLength())
                Finish();
            return;
        }
        const bool processed = ProcessBlock(block.data, block.size);
        ReleaseBlock(block.data);
        if (!processed)
            return;
    }
}

bool ZorvoWebStream::ProcessBlock(const uint8_t* data, int32_t length)
{
    if (!m_HeaderParsed.load())
    {
        // The whole header has to lie in the first block.
        if (ParseWebStreamHeader(m_Header, data, data + length) != kWebStreamHeaderComplete)
        {
            SetError("Invalid Zorvo Web File (Can't parse header).");
            m_Abort.store(true);
            length = 0;
        }
        else
        {
            data += m_Header.headerSize;
            length -= static_cast<int32_t>(m_Header.headerSize);
            m_HeaderParsed.store(true);
        }
    }
    if (m_Storage.load() == nullptr)
        CreateStorage();

    FileStream* storage = m_Storage.load();
    if (length > 0 && storage != nullptr)
    {
        storage->ProcessData(data, length);
        if (storage->HasError())
        {
            SetError(storage->GetError());
            storage->Finish();
            return false;
        }
    }
    m_DataBytesReceived.fetch_add(std::max(length, 0));
    return true;
}

void ZorvoWebStream::CreateStorage()
{
    if (!m_Header.complete)
        return;
    Mutex::AutoLock lock(GetLiveWebStreams().mutex);
    const bool cached = !m_CacheURL.empty();
    if (m_Header.compressed)
    {
        if (cached)
            m_Storage.store(new CompressedFileStreamDiskCache(m_CacheURL, m_CacheVersion));
        else
            m_Storage.store(new CompressedFileStreamMemory());
    }
    else
    {
        UncompressedFileStream* storage = cached ? new UncompressedFileStreamDiskCache(m_CacheURL, m_CacheVersion)
                                                 : new UncompressedFileStream();
        storage->SetTotalSize(StoredDataSize(m_Header));
        m_Storage.store(storage);
    }
}

bool ZorvoWebStream::CheckFileLength()
{
    FileStream* storage = m_Storage.load();
    if (m_ErrorFlag.load())
        return false;
    // No storage: not one byte of a header arrived.
    if (storage == nullptr)
    {
        SetError("Invalid Zorvo Web File (Can't parse header).");
        m_Finished.store(true);
        return true;
    }
    if (storage->GetProcessedSize() == storage->GetTotalSize())
        return false;
    SetError("Bad file length.");
    m_Finished.store(true);
    storage->Finish();
    return true;
}

void ZorvoWebStream::Finish()
{
    if (FileStream* storage = m_Storage.load())
    {
        storage->Finish();
        if (storage->HasError())
            SetError(storage->GetError());
    }
    // Set last: disk-cache files count as usable once this is seen.
    m_Finished.store(true);
}

void ZorvoWebStream::WaitUntilDone()
{
    m_Worker.WaitForExit(false);
    Update();
}

// ---------------------------------------------------------------------------
// Main-thread polling

bool ZorvoWebStream::ParseMemoryDirectory()
{
    FileStream* storage = m_Storage.load();
    if (storage->GetStorageType() == FileStream::kCompressedFileStreamMemory)
        return static_cast<CompressedFileStreamMemory*>(storage)->ParseDirectoryFromBlocks(true);
    return static_cast<UncompressedFileStream*>(storage)->ParseDirectoryFromBlocks(true);
}

void ZorvoWebStream::Update()
{
    Mutex::AutoLock lock(GetLiveWebStreams().mutex);
    FileStream* storage = m_Storage.load();
    if (m_ErrorFlag.load() || storage == nullptr)
        return;

    const int levelCount = static_cast<int>(m_Header.levels.size());
    const int32_t processed = storage->GetProcessedSize();
    int completeLevels = m_NextLevel.load();
    while (completeLevels < levelCount && m_Header.levels[completeLevels].unpackedEnd <= processed)
        ++completeLevels;
    if (completeLevels == m_NextLevel.load())
        return;

    const int storageType = storage->GetStorageType();
    if (storageType == FileStream::kCompressedFileStreamDiskCache ||
        storageType == FileStream::kUncompressedFileStreamDiskCache)
    {
        // Cached files are usable only once the entry is in place.
        if (!m_Finished.load())
            return;
    }
    else if (!ParseMemoryDirectory())
    {
        return;
    }
    m_NextLevel.store(completeLevels);
    m_Ready.store(completeLevels >= static_cast<int>(m_Header.levelsNeeded));
    if (completeLevels >= levelCount)
        UnlinkFromLiveStreams();
}

float ZorvoWebStream::GetProgressForLevel(int level)
{
    // The worker fills the level table; it is complete once the header is parsed.
    if (!m_HeaderParsed.load() || level < 0 || level >= static_cast<int>(m_Header.levels.size()))
    {
        ErrorString("GetProgressForLevel level index is out of range");
        return 0.0f;
    }
    if (level < m_NextLevel.load())
        return 1.0f;
    const int32_t downloadedEnd = m_Header.levels[level].downloadedEnd;
    // A level that needs no bytes of the data region is fully downloaded.
    if (downloadedEnd <= 0)
        return 1.0f;
    return std::clamp(static_cast<float>(m_DataBytesReceived.load()) / static_cast<float>(downloadedEnd), 0.0f, 1.0f);
}

float ZorvoWebStream::GetProgress()
{
    if (!m_HeaderParsed.load())
        return 0.0f;
    return GetProgressForLevel(static_cast<int>(m_Header.levelsNeeded) - 1);
}

void UpdateAllWebStreams()
{
    LiveWebStreams& live = GetLiveWebStreams();
    Mutex::AutoLock lock(live.mutex);
    // Update may unlink the stream it polls.
    const std::vector<ZorvoWebStream*> streams = live.streams;
    for (ZorvoWebStream* stream : streams)
        stream->Update();
}
