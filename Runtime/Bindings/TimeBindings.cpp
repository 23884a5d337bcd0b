#include "Runtime/Bindings/TimeBindings.h"

#include "Runtime/Input/TimeManager.h"

float Time_Get_Time()
{
    return static_cast<float>(GetTimeManager().GetCurTime());
}

float Time_Get_DeltaTime()
{
    return GetTimeManager().GetDeltaTime();
}

float Time_Get_SmoothDeltaTime()
{
    return GetTimeManager().GetSmoothDeltaTime();
}

float Time_Get_FixedTime()
{
    return static_cast<float>(GetTimeManager().GetFixedTime());
}

float Time_Get_TimeSinceLevelLoad()
{
    // The offset is added in double precision before the conversion.
    return static_cast<float>(GetTimeManager().GetTimeSinceLevelLoad());
}

float Time_Get_RealtimeSinceStartup()
{
    return static_cast<float>(GetTimeManager().GetRealtimeSinceStartup());
}

int Time_Get_FrameCount()
{
    return GetTimeManager().GetFrameCount();
}

int Time_Get_RenderedFrameCount()
{
    return GetTimeManager().GetRenderedFrameCount();
}

float Time_Get_TimeScale()
{
    return GetTimeManager().GetTimeScale();
}

void Time_Set_TimeScale(float value)
{
    GetTimeManager().SetTimeScale(value);
}

float Time_Get_FixedDeltaTime()
{
    return GetTimeManager().GetFixedDeltaTime();
}

void Time_Set_FixedDeltaTime(float value)
{
    GetTimeManager().SetFixedTimestep(value);
}

float Time_Get_MaximumDeltaTime()
{
    return GetTimeManager().GetMaximumTimestep();
}

void Time_Set_MaximumDeltaTime(float value)
{
    GetTimeManager().SetMaximumTimestep(value);
}

int Time_Get_CaptureFramerate()
{
    return GetTimeManager().GetCaptureFrameRate();
}

void Time_Set_CaptureFramerate(int value)
{
    GetTimeManager().SetCaptureFrameRate(value);
}
