#include "Runtime/Export/WWW.h"

#include "PlatformDependent/CommonWebPlugin/WebStreamHeader.h"
#include "PlatformDependent/CommonWebPlugin/ZorvoWebStream.h"
#include "Runtime/Threads/Thread.h"

WWW::WWW(bool cached, int cacheVersion)
    : m_Cached(cached), m_CacheVersion(cacheVersion), m_ThreadPriority(Thread::kNormalPriority)
{
}

WWW::~WWW()
{
    if (m_WebStream != nullptr)
        m_WebStream->Release();
}

void WWW::SetThreadPriority(int priority)
{
    m_ThreadPriority = priority;
    if (m_WebStream != nullptr)
        m_WebStream->SetWorkerPriority(priority);
}

void WWW::FeedWebStream(bool done)
{
    if (!m_HeaderChecked)
    {
        WebStreamHeader header;
        LockPartialData();
        const uint8_t* begin = GetPartialData();
        const WebStreamHeaderResult result = ParseWebStreamHeader(header, begin, begin + GetPartialSize());
        UnlockPartialData();
        if (result == kWebStreamHeaderComplete)
        {
            m_WebStream = m_Cached ? new ZorvoWebStream(GetUrl(), m_CacheVersion) : new ZorvoWebStream();
            m_WebStream->SetWorkerPriority(m_ThreadPriority);
            m_WebStream->Retain();
            m_HeaderChecked = true;
        }
        else if (result == kWebStreamHeaderInvalid)
        {
            m_HeaderChecked = true;
        }
    }
    if (m_WebStream == nullptr)
        return;
    LockPartialData();
    const int size = GetPartialSize();
    // An aborted stream refuses the bytes and reports its own error.
    m_WebStream->FeedDownloadedData(GetPartialData() + m_FedBytes, size - m_FedBytes, done);
    m_FedBytes = size;
    UnlockPartialData();
}

int WWW::GetWebStreamFileSize()
{
    if (m_WebStream == nullptr || m_WebStream->GetStorage() == nullptr)
        return 0;
    return m_WebStream->GetHeader().fileSize;
}

namespace
{
struct WaitForDownload
{
    WWW* download;
    DelayedCallFunction callback;
    Object* object;
    void* userData;
    DelayedCallCleanupFunction cleanup;
};

void TestDownloadDone(Object* object, void* userData)
{
    auto* wait = static_cast<WaitForDownload*>(userData);
    if (wait->download != nullptr && !wait->download->IsDone())
        return;
    wait->callback(object, wait->userData);
    // Runs CleanupWaitForDownload on this record.
    GetDelayedCallManager().CancelCallDelayed(PPtr<Object>(object), &TestDownloadDone,
                                              [](void* callUserData, void* matchData) { return callUserData == matchData; },
                                              wait);
}

void CleanupWaitForDownload(void* userData)
{
    auto* wait = static_cast<WaitForDownload*>(userData);
    if (wait->download != nullptr)
        wait->download->Release();
    if (wait->cleanup != nullptr)
        wait->cleanup(wait->userData);
    delete wait;
}
} // namespace

void WWW::CallWhenDone(WWW* download, DelayedCallFunction callback, Object* object, void* userData,
                       DelayedCallCleanupFunction cleanup)
{
    auto* wait = new WaitForDownload{download, callback, object, userData, cleanup};
    if (download != nullptr)
        download->Retain();
    CallDelayed(&TestDownloadDone, PPtr<Object>(object), 0.0f, wait, -1.0f, &CleanupWaitForDownload,
                kRunDynamicFrameRate | kWaitForNextFrame);
}
