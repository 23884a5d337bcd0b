#pragma once

// A download whose only product is an asset bundle, kept in the bundle
// cache by URL and version. With caching on it first tries the cache; on a
// miss it downloads into the cache and then loads from there. With caching
// off, or a cache that is not ready, the bundle comes from a plain download.

#include <string>

#include "Runtime/Export/WWW.h"
#include "Runtime/Misc/RefCounter.h"

class AssetBundle;
class AsyncCachedZorvoWebStream;

class WWWCached : public WWW
{
public:
    static const char* const kDataAccessError;

    WWWCached(const char* url, int version);
    ~WWWCached() override;

    int Retain() override { return m_RefCounter.Retain(); }
    int Release() override;

    // The bytes are never handed out: each of these reports kDataAccessError.
    const uint8_t* GetData() override;
    const uint8_t* GetPartialData() override;
    int GetSize() override;
    int GetPartialSize() override;

    double GetETA() override;
    void LockPartialData() override {}
    void UnlockPartialData() override {}
    // Unloads a bundle that was made but never handed out.
    void Cancel() override;
    // Polling moves the download on: cache load, download, cache load again.
    bool IsDone() override;
    float GetProgress() override;
    float GetUploadProgress() override { return 0.0f; }
    const char* GetError() override;
    const char* GetUrl() override { return m_URL.c_str(); }
    // False, with the error reported, once the download has failed.
    bool HasDownloadFinished() override;
    void BlockUntilDone() override;
    int GetType() override { return kCachedDownload; }
    void SetThreadPriority(int priority) override;

    // Waits for the download; null when it made no bundle.
    AssetBundle* GetAssetBundle();

private:
    void StartDownload(bool writeToCache);
    bool CacheLoadMadeBundle();
    // False when no cache load could be queued.
    bool StartCacheLoad();
    void ReleaseCacheLoad();
    void ReleaseDownload();
    bool FinishCacheLoad();
    bool FinishDownload();

    std::string m_URL;
    int m_Version;
    WWW* m_Download = nullptr;
    AsyncCachedZorvoWebStream* m_CacheLoad = nullptr;
    bool m_Done = false;
    bool m_LoadedFromCache = false;
    bool m_BundleHandedOut = false;
    std::string m_Error;
    RefCounter m_RefCounter{0};
};

// The bundle of a finished download, for the scripting API: a cached
// download's own, else the one made from the download's web stream.
AssetBundle* ExtractAssetBundle(WWW& download);
