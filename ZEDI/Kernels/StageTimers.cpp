#include "ZEDI/Kernels/StageTimers.h"

#include "ZEDI/Platform/KitPlatform.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <utility>

namespace ZEDI::Kit
{

namespace {

struct StageTimer
{
    KitPlatformTimer* timer = nullptr;
    // Written on the stage's own thread, read for diagnostics from any.
    std::atomic<float> lastSeconds{-1.0f};
};

StageTimer g_stageTimers[kStageTimerCount];

// Added to by each tracker's thread, taken by the reader's.
std::mutex g_trackingWorkLock;
TrackingWorkTotals g_trackingWork[kTrackingWorkKindCount];

} // namespace

int32_t StageTimersCreate()
{
    for (StageTimer& stage : g_stageTimers)
    {
        if (stage.timer)
            KitPlatformTimerDestroy(stage.timer); // a second start-up replaces the timers
        stage.timer = KitPlatformTimerCreate();
        stage.lastSeconds.store(-1.0f, std::memory_order_relaxed);
    }
    return 0;
}

int32_t StageTimerStart(uint32_t index)
{
    if (index >= kStageTimerCount)
        return 0;
    return KitPlatformTimerStart(g_stageTimers[index].timer) == 0 ? 1 : 0;
}

int32_t StageTimerStop(uint32_t index)
{
    if (index >= kStageTimerCount)
        return 0;
    StageTimer& stage = g_stageTimers[index];
    uint64_t elapsedMicroseconds = 0;
    if (KitPlatformTimerStop(stage.timer, &elapsedMicroseconds) != 0)
    {
        stage.lastSeconds.store(-1.0f, std::memory_order_relaxed);
        return 0;
    }
    // Only the low 32 bits are kept: intervals beyond about 71.6 minutes wrap.
    stage.lastSeconds.store(float(uint32_t(elapsedMicroseconds)) / 1000000.0f, std::memory_order_relaxed);
    return 1;
}

float StageTimerLastDuration(uint32_t index)
{
    if (index >= kStageTimerCount)
        return -1.0f;
    return g_stageTimers[index].lastSeconds.load(std::memory_order_relaxed);
}

void TrackingWorkAdd(TrackingWorkKind kind, double seconds)
{
    std::lock_guard<std::mutex> lock(g_trackingWorkLock);
    TrackingWorkTotals& totals = g_trackingWork[kind];
    ++totals.steps;
    totals.totalSeconds += seconds;
    totals.worstSeconds = std::max(totals.worstSeconds, seconds);
}

TrackingWorkTotals TrackingWorkTake(TrackingWorkKind kind)
{
    std::lock_guard<std::mutex> lock(g_trackingWorkLock);
    return std::exchange(g_trackingWork[kind], TrackingWorkTotals{});
}

} // namespace ZEDI::Kit
