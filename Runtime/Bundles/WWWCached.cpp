#include "Runtime/Bundles/WWWCached.h"

#include "Platform/Foundation/RedactedURL.h"
#include "PlatformDependent/CommonWebPlugin/ZorvoWebStream.h"
#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/Bundles/AssetBundle.h"
#include "Runtime/Bundles/AssetBundleUtility.h"
#include "Runtime/Bundles/AsyncCachedZorvoWebStream.h"
#include "Runtime/Bundles/CachingManager.h"
#include "Runtime/Misc/PreloadManager.h"
#include "Runtime/Threads/Thread.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/Word.h"

namespace
{
constexpr double kBlockingPollSeconds = 0.05;
} // namespace

const char* const WWWCached::kDataAccessError = "WWWCached data can only be accessed using the assetBundle property!";

WWWCached::WWWCached(const char* url, int version) : WWW(false, 0), m_URL(url != nullptr ? url : ""), m_Version(version)
{
    if (GetCachingManager().GetEnabled() && StartCacheLoad())
        return;
    StartDownload(false);
}

WWWCached::~WWWCached()
{
    ReleaseCacheLoad();
    ReleaseDownload();
}

int WWWCached::Release()
{
    const int count = m_RefCounter.Release();
    if (count < 1)
        delete this;
    return count;
}

const uint8_t* WWWCached::GetData()
{
    ErrorString(kDataAccessError);
    return nullptr;
}

const uint8_t* WWWCached::GetPartialData()
{
    ErrorString(kDataAccessError);
    return nullptr;
}

int WWWCached::GetSize()
{
    ErrorString(kDataAccessError);
    return 0;
}

int WWWCached::GetPartialSize()
{
    ErrorString(kDataAccessError);
    return 0;
}

bool WWWCached::CacheLoadMadeBundle()
{
    return m_CacheLoad != nullptr && m_CacheLoad->IsDone() && m_CacheLoad->GetAssetBundleInstanceID() != 0;
}

double WWWCached::GetETA()
{
    if (m_LoadedFromCache || CacheLoadMadeBundle())
        return 0.0;
    return m_Download != nullptr ? m_Download->GetETA() : 0.0;
}

float WWWCached::GetProgress()
{
    if (m_LoadedFromCache || CacheLoadMadeBundle())
        return 1.0f;
    return m_Download != nullptr ? m_Download->GetProgress() : 0.0f;
}

const char* WWWCached::GetError()
{
    if (!m_Error.empty())
        return m_Error.c_str();
    return m_Download != nullptr ? m_Download->GetError() : nullptr;
}

bool WWWCached::HasDownloadFinished()
{
    if (const char* error = GetError())
    {
        ErrorStringMsg("You are trying to load data from a www stream which had the following error when downloading.\n%s",
                       error);
        return false;
    }
    return m_Download != nullptr ? m_Download->HasDownloadFinished() : true;
}

void WWWCached::SetThreadPriority(int priority)
{
    WWW::SetThreadPriority(priority);
    if (m_Download != nullptr)
        m_Download->SetThreadPriority(priority);
}

bool WWWCached::StartCacheLoad()
{
    m_CacheLoad = GetCachingManager().QueueCachedBundleLoad(m_URL, m_Version);
    return m_CacheLoad != nullptr;
}

void WWWCached::ReleaseCacheLoad()
{
    if (m_CacheLoad != nullptr)
        m_CacheLoad->Release();
    m_CacheLoad = nullptr;
}

void WWWCached::ReleaseDownload()
{
    if (m_Download != nullptr)
        m_Download->Release();
    m_Download = nullptr;
}

void WWWCached::StartDownload(bool writeToCache)
{
    ReleaseDownload();
    PrintConsole("starting www download: %s\n", RedactedURL(m_URL).c_str());
    m_Download = WWW::Create(m_URL.c_str(), nullptr, -1, HeaderMap(), writeToCache, m_Version);
    m_Download->Retain();
    m_Download->SetThreadPriority(m_ThreadPriority);
}

bool WWWCached::IsDone()
{
    if (m_Done)
        return true;
    if (m_Download == nullptr)
        return m_CacheLoad != nullptr && m_CacheLoad->IsDone() && FinishCacheLoad();
    return m_Download->IsDone() && FinishDownload();
}

// The cache load is done: check its bundle, or go on with a download.
bool WWWCached::FinishCacheLoad()
{
    if (m_CacheLoad->GetAssetBundleInstanceID() != 0)
    {
        AssetBundle* bundle = CastObject<AssetBundle>(DereferenceInstanceID(m_CacheLoad->GetAssetBundleInstanceID()));
        if (bundle == nullptr)
            return true;
        // The class check only runs when the scripts passed.
        const bool scriptsCompatible = CheckScriptCompatibility(*bundle);
        if (scriptsCompatible && CheckClassCompatibility(*bundle))
            return true;
        m_Error = FormatString(scriptsCompatible ? kIncompatibleClassesMessage : kIncompatibleScriptsMessage,
                               m_URL.c_str());
        m_Done = true;
        return false;
    }
    if (m_CacheLoad->HasNameConflict())
    {
        m_Error = m_CacheLoad->GetError();
        m_Done = true;
    }
    else
    {
        StartDownload(!m_LoadedFromCache && GetCachingManager().IsReady());
    }
    ReleaseCacheLoad();
    return false;
}

// The download is done: a plain one yields the bundle itself; one written
// into the cache is loaded from there.
bool WWWCached::FinishDownload()
{
    if (!m_Download->IsCached())
    {
        if (m_Download->GetError() == nullptr)
            return true;
        m_Error = m_Download->GetError();
        m_Done = true;
        ReleaseDownload();
        return false;
    }
    ZorvoWebStream* stream = m_Download->GetWebStream();
    if (stream != nullptr && stream->HasError())
    {
        // The cache could not take it (no space, say): the bundle can still come from memory.
        StartDownload(false);
        return false;
    }
    if (m_Download->GetError() != nullptr)
    {
        m_Error = m_Download->GetError();
        m_Done = true;
        ReleaseDownload();
        return false;
    }
    m_LoadedFromCache = true;
    PrintConsole("loading from cache: %s\n", RedactedURL(m_URL).c_str());
    ReleaseDownload();
    if (!StartCacheLoad())
        StartDownload(false);
    return false;
}

void WWWCached::BlockUntilDone()
{
    while (!IsDone())
    {
        if (m_Download != nullptr)
            m_Download->BlockUntilDone();
        else if (m_CacheLoad != nullptr)
            GetPreloadManager().FrameUpdate();
        Thread::Sleep(kBlockingPollSeconds);
    }
}

AssetBundle* WWWCached::GetAssetBundle()
{
    BlockUntilDone();
    if (m_Download != nullptr && !m_Download->IsCached())
        return ExtractAssetBundle(*m_Download);
    if (m_CacheLoad != nullptr)
    {
        m_BundleHandedOut = true;
        return CastObject<AssetBundle>(DereferenceInstanceID(m_CacheLoad->GetAssetBundleInstanceID()));
    }
    return nullptr;
}

void WWWCached::Cancel()
{
    if (m_Download != nullptr)
        m_Download->Cancel();
    if (m_CacheLoad != nullptr && !m_BundleHandedOut)
    {
        while (!m_CacheLoad->IsDone())
        {
            GetPreloadManager().FrameUpdate();
            Thread::Sleep(kBlockingPollSeconds);
        }
        if (AssetBundle* bundle = CastObject<AssetBundle>(DereferenceInstanceID(m_CacheLoad->GetAssetBundleInstanceID())))
            UnloadAssetBundleFiles(bundle, true);
    }
    m_Done = true;
}

AssetBundle* ExtractAssetBundle(WWW& download)
{
    if (!download.HasDownloadFinished())
        return nullptr;
    download.BlockUntilDone();
    if (download.GetType() == WWW::kCachedDownload)
        return static_cast<WWWCached&>(download).GetAssetBundle();
    return ExtractAssetBundleFromStream(download.GetWebStream(), download.GetUrl());
}
