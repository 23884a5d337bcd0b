#pragma once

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

} // namespace ZEDI::Kit
