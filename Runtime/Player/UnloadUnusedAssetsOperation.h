#pragma once

#include "Runtime/Misc/PreloadManager.h"

// Unloads unused assets in one main-thread step once the loading thread
// picks the operation up, so no loading runs meanwhile.
class UnloadUnusedAssetsOperation : public PreloadManagerOperation
{
public:
    void RunOnLoadingThread() override {}
    void FinishOnMainThread() override;
    bool NeedsMainThreadIntegration() override { return true; }
};

// Queued; the caller keeps the creator's reference.
UnloadUnusedAssetsOperation* UnloadUnusedAssetsAsync();
