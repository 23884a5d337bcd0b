#include "Runtime/Input/TimeSinceStartup.h"

#include <ctime>

namespace
{
StartupClockSource s_Source = nullptr;
bool s_HasOrigin = false;
double s_Origin = 0.0;

double MonotonicSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}
}

double GetTimeSinceStartup()
{
    if (s_Source != nullptr)
        return s_Source();
    const double now = MonotonicSeconds();
    if (!s_HasOrigin)
    {
        s_Origin = now;
        s_HasOrigin = true;
    }
    return now - s_Origin;
}

void SetStartupClockSource(StartupClockSource source)
{
    s_Source = source;
    s_HasOrigin = false;
}
