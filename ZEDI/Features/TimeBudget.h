#pragma once
// The share of a frame that a budgeted detection may spend. The grace flag
// lets the first check after a restart pass, so every frame makes progress.

#include "ZEDI/Base/KitStopwatch.h"

#include <cstdint>

struct TimeBudget
{
    static constexpr float kUnlimitedSeconds = 10000000000.0f;

    KitStopwatch watch;
    float limit = kUnlimitedSeconds;
    uint8_t grace = 1;

    void Restart(float limitSeconds);
    // Consumes the grace flag: true when it was clear and the time since the
    // restart exceeds the limit.
    bool TimeIsUp();
};
