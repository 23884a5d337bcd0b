#pragma once

// A web stream arriving in pieces. The producer (a download, or a byte array
// handed over at once) feeds bytes, gathered into blocks of kBlockSize; a
// worker thread parses the header from the first block, creates the storage
// that fits the container and feeds it the data region; the main thread
// polls Update once per frame to learn which levels are complete.
//
// Locks: the web-stream mutex (recursive, process-wide) guards reference
// counts, the list of live streams, storage creation and Update; each
// stream's queue mutex guards its blocks; the block pool has its own mutex.

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <list>
#include <mutex>
#include <string>

#include "PlatformDependent/CommonWebPlugin/FileStream.h"
#include "PlatformDependent/CommonWebPlugin/WebStreamHeader.h"
#include "Runtime/Threads/Mutex.h"
#include "Runtime/Threads/Thread.h"

class ZorvoWebStream
{
public:
    static constexpr int kBlockSize = 131072;
    static constexpr int kMaxBlocksInFlight = 9;
    static constexpr int kMaxPooledBlocks = 4;
    static constexpr double kPollInterval = 0.05;

    // Starts the worker and links the stream into the list of live streams.
    // The creator sets the worker's priority and retains the stream once.
    // With a cache URL the files go into the bundle cache as the entry of
    // (URL, version) instead of staying in memory.
    explicit ZorvoWebStream(const std::string& cacheURL = std::string(), int cacheVersion = 0);

    void Retain();
    // The last release unlinks the stream, stops its worker and frees it.
    void Release();

    // Appends bytes to the block queue, waiting while kMaxBlocksInFlight
    // blocks are out. False when the stream was aborted and took no more.
    bool FeedDownloadedData(const uint8_t* bytes, int32_t length, bool downloadComplete);

    // The per-frame poll of the main thread.
    void Update();
    // Waits for the worker to end, then polls once.
    void WaitUntilDone();

    float GetProgressForLevel(int level);
    float GetProgress();

    void SetWorkerPriority(int priority) { m_Worker.SetPriority(priority); }
    int GetWorkerPriority() const { return m_Worker.GetPriority(); }

    bool IsReady() const { return m_Ready.load(); }
    bool HasError() const { return m_ErrorFlag.load(); }
    bool IsFinished() const { return m_Finished.load(); }
    std::string GetError() const;
    // Null until the header is parsed.
    FileStream* GetStorage() const { return m_Storage.load(); }
    // Valid once a storage exists.
    const WebStreamHeader& GetHeader() const { return m_Header; }
    int32_t GetDataBytesReceived() const { return m_DataBytesReceived.load(); }

    // The asset bundle made from this stream (instance ID, 0 none).
    int GetExtractedBundle() const { return m_ExtractedBundle.load(); }
    void SetExtractedBundle(int instanceID) { m_ExtractedBundle.store(instanceID); }

private:
    struct Block
    {
        int32_t size;
        uint8_t* data;
    };

    ~ZorvoWebStream();
    ZorvoWebStream(const ZorvoWebStream&) = delete;
    ZorvoWebStream& operator=(const ZorvoWebStream&) = delete;

    static void* WebStreamWorkerThread(void* stream);
    void RunWorker();
    // The worker waits kPollInterval between looks at its queue, and is woken
    // early when blocks, the end of the download or an abort arrive, so that
    // data handed over at once is not held back by a poll.
    void WaitForNews();
    void WakeWorker();
    bool ProcessBlock(const uint8_t* data, int32_t length);
    void CreateStorage();
    // True when it reported an error.
    bool CheckFileLength();
    void Finish();
    // Null once the stream is aborted.
    uint8_t* AllocateBlock();
    void ReleaseBlock(uint8_t* block);
    void SetError(const std::string& error);
    bool ParseMemoryDirectory();
    void UnlinkFromLiveStreams();

    const std::string m_CacheURL;
    const int m_CacheVersion;
    std::atomic<int> m_BlocksInFlight{0};
    std::atomic<int> m_NextLevel{0};
    int m_ReferenceCount = 0;
    std::atomic<int32_t> m_DataBytesReceived{0};
    std::atomic<int> m_ExtractedBundle{0};

    std::atomic<bool> m_Ready{false};
    std::atomic<bool> m_HeaderParsed{false};
    std::atomic<bool> m_Abort{false};
    std::atomic<bool> m_DownloadComplete{false};
    std::atomic<bool> m_Finished{false};
    std::atomic<bool> m_ErrorFlag{false};

    mutable std::mutex m_ErrorMutex;
    std::string m_Error;

    WebStreamHeader m_Header;
    Thread m_Worker;
    std::atomic<FileStream*> m_Storage{nullptr};

    Mutex m_QueueMutex;
    std::list<Block> m_Queue;

    std::mutex m_NewsMutex;
    std::condition_variable m_News;
    bool m_HasNews = false;
};

// Polls every live stream; called once per frame by the player loop, before
// the preload manager's integration step.
void UpdateAllWebStreams();
