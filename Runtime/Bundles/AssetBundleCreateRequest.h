#pragma once

#include <cstdint>

#include "Runtime/Misc/PreloadManager.h"

class AssetBundle;
class ZorvoWebStream;

// Makes an asset bundle from container bytes in memory: the web stream's
// worker unpacks them while the loading thread waits for it; the bundle is
// extracted on the main thread.
class AssetBundleCreateRequest : public PreloadManagerOperation
{
public:
    // Queued when the header parses; otherwise done at once with no bundle and an error in the log.
    AssetBundleCreateRequest(const uint8_t* bytes, int32_t length);
    ~AssetBundleCreateRequest() override;

    float GetProgress() override;
    void RunOnLoadingThread() override;
    void FinishOnMainThread() override;
    bool NeedsMainThreadIntegration() override { return true; }

    // Null until done, or when the bundle could not be made.
    AssetBundle* GetAssetBundle() const;

private:
    ZorvoWebStream* m_WebStream = nullptr;
    int m_AssetBundleInstanceID = 0;
};
