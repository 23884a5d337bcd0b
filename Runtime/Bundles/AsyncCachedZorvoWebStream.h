#pragma once

// A preload operation that loads one cached bundle: on the loading thread it
// registers the files of the cache entry of (URL, version) with the
// persistent manager and loads or makes their AssetBundle; on the main
// thread it integrates what was loaded and hands the bundle out by ID.
// It makes no compatibility checks: the cached download does.

#include <string>

#include "Runtime/Misc/PreloadManager.h"

class AssetBundle;

class AsyncCachedZorvoWebStream : public PreloadManagerOperation
{
public:
    static const char* const kNameConflictError;

    AsyncCachedZorvoWebStream(const std::string& url, int version);

    void RunOnLoadingThread() override;
    void FinishOnMainThread() override;
    bool NeedsMainThreadIntegration() override { return true; }

    // Valid once done: the bundle's instance ID, 0 when none was made.
    int GetAssetBundleInstanceID() const { return m_AssetBundle; }
    const std::string& GetError() const { return m_Error; }
    // Another loaded bundle holds a file of the same name.
    bool HasNameConflict() const { return m_NameConflict; }

private:
    // False with the error text set.
    bool LoadEntryFiles(const std::string& folder, const std::vector<std::string>& fileNames);

    int m_AssetBundle = 0;
    AssetBundle* m_LoadingBundle = nullptr;
    std::string m_URL;
    std::string m_Error;
    int m_CacheVersion;
    bool m_NameConflict = false;
};
