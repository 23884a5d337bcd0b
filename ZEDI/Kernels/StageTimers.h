#pragma once

#include <chrono>
#include <cstdint>

namespace ZEDI::Kit
{

// Process-wide timers of the camera-to-screen path: one per stage, each
// keeping its last measured duration for diagnostics.
enum StageTimerIndex : uint32_t
{
    kStageTimerCameraInterval = 0,
    kStageTimerPixelConversion = 1,
    kStageTimerBackgroundDrawing = 2,
    kStageTimerCount = 3,
};

// Creates the three platform timers; durations start at -1. Returns 0.
int32_t StageTimersCreate();

// 1 on success; 0 when the platform timer fails or the index is above 2.
int32_t StageTimerStart(uint32_t index);
int32_t StageTimerStop(uint32_t index);

// Last measured duration in seconds; -1 before a measurement, after a failed
// one, and for an index above 2.
float StageTimerLastDuration(uint32_t index);

// The trackers' own work per camera frame, off the main thread: every step is
// kept (count, sum and worst) until a reader takes them, so that a reader
// slower than the camera misses none.
enum TrackingWorkKind : uint32_t
{
    kTrackingWorkMarkers = 0,
    kTrackingWorkImageTargets = 1,
    kTrackingWorkKindCount = 2,
};

struct TrackingWorkTotals
{
    uint32_t steps = 0;
    double totalSeconds = 0.0;
    double worstSeconds = 0.0;
};

void TrackingWorkAdd(TrackingWorkKind kind, double seconds);
// What was added since the last take; starts the kind over.
TrackingWorkTotals TrackingWorkTake(TrackingWorkKind kind);

// Adds the time from its construction to its destruction.
class ScopedTrackingWork
{
public:
    explicit ScopedTrackingWork(TrackingWorkKind kind) : kind_(kind), start_(std::chrono::steady_clock::now()) {}
    ~ScopedTrackingWork()
    {
        TrackingWorkAdd(kind_, std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count());
    }
    ScopedTrackingWork(const ScopedTrackingWork&) = delete;
    ScopedTrackingWork& operator=(const ScopedTrackingWork&) = delete;

private:
    TrackingWorkKind kind_;
    std::chrono::steady_clock::time_point start_;
};

} // namespace ZEDI::Kit
