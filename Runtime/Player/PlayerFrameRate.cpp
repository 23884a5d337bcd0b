#include "Runtime/Player/Player.h"

#include "Runtime/Graphics/ScreenManager.h"
#include "Runtime/Settings/QualitySettings.h"

#include <atomic>

namespace
{
// Written by scripts on the main thread, read by the pacing thread; a stale
// read only delays the new rate by a frame.
std::atomic<int> s_TargetFrameRate{-1};

constexpr int kUnsetRenderThreadFrameRate = 30;
constexpr int kMaximumRenderThreadFrameRate = 60;
constexpr int kNoWaitFrameRate = kHighestTargetFrameRate;
constexpr int kAssumedRefreshRate = 60;
}

void SetTargetFrameRateSetting(int frameRate)
{
    s_TargetFrameRate.store(frameRate, std::memory_order_relaxed);
}

int GetTargetFrameRateSetting()
{
    return s_TargetFrameRate.load(std::memory_order_relaxed);
}

int RenderThreadFrameRateFor(int targetFrameRate)
{
    if (targetFrameRate <= 0)
        return kUnsetRenderThreadFrameRate;
    return targetFrameRate < kMaximumRenderThreadFrameRate ? targetFrameRate : kMaximumRenderThreadFrameRate;
}

int GetRenderThreadFrameRate()
{
    return RenderThreadFrameRateFor(GetTargetFrameRateSetting());
}

int TargetFrameRateFor(int targetFrameRate, int vSyncCount, int refreshRate)
{
    int rate = targetFrameRate;
    if (vSyncCount > 0)
        rate = (refreshRate < 1 ? kAssumedRefreshRate : refreshRate) / vSyncCount;
    if (rate <= 0 || rate > kNoWaitFrameRate)
        return kNoWaitFrameRate;
    return rate;
}

int GetTargetFrameRate()
{
    const QualitySettings* quality = GetQualitySettingsPtr();
    const int vSyncCount = quality != nullptr && !quality->GetLevels().empty() ? quality->GetCurrent().vSyncCount : 0;
    const ScreenManager* screen = GetScreenManagerPtr();
    const int refreshRate = screen != nullptr ? screen->GetCurrentResolution().refreshRate : 0;
    return TargetFrameRateFor(GetTargetFrameRateSetting(), vSyncCount, refreshRate);
}
