#pragma once

#include "External/NavMeshLib/Core/Include/NavContext.h"

// The context the navigation manager hands the crowd each frame: logging and
// timers are switched on, and both go nowhere.
class ZorvoContext : public dtContext
{
public:
    ZorvoContext()
    {
        logEnabled = 1;
        timersEnabled = 1;
    }
    void ResetLog() override {}
    void Log(int, const char*, int) override {}
    void ResetTimers() override {}
    void StartTimer(int) override {}
    void StopTimer(int) override {}
    float GetAccumulatedTime(int) const override { return -1; }
};
