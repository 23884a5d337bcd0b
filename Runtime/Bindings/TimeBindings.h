#pragma once

// Native bodies of the ZorvoEngine.Time internal calls: the time manager's
// clocks, counters and settings. Times kept as doubles reach scripts as floats.

#include <mono/metadata/object.h>

float Time_Get_Time();
float Time_Get_DeltaTime();
float Time_Get_SmoothDeltaTime();
float Time_Get_FixedTime();
float Time_Get_TimeSinceLevelLoad();
float Time_Get_RealtimeSinceStartup();
int Time_Get_FrameCount();
int Time_Get_RenderedFrameCount();
float Time_Get_TimeScale();
// Values of 100 or more, and NaN, are refused with an error in the log.
void Time_Set_TimeScale(float value);
float Time_Get_FixedDeltaTime();
// Clamped to [0.0001, 10]; raises the maximum delta time to at least it.
void Time_Set_FixedDeltaTime(float value);
float Time_Get_MaximumDeltaTime();
// Never below the fixed delta time.
void Time_Set_MaximumDeltaTime(float value);
int Time_Get_CaptureFramerate();
void Time_Set_CaptureFramerate(int value);

// The internal calls this file binds: X(managed name, native body).
#define ZORVO_TIME_CALLS(X) \
    X("ZorvoEngine.Time::get_time", Time_Get_Time) \
    X("ZorvoEngine.Time::get_deltaTime", Time_Get_DeltaTime) \
    X("ZorvoEngine.Time::get_smoothDeltaTime", Time_Get_SmoothDeltaTime) \
    X("ZorvoEngine.Time::get_fixedTime", Time_Get_FixedTime) \
    X("ZorvoEngine.Time::get_timeSinceLevelLoad", Time_Get_TimeSinceLevelLoad) \
    X("ZorvoEngine.Time::get_realtimeSinceStartup", Time_Get_RealtimeSinceStartup) \
    X("ZorvoEngine.Time::get_frameCount", Time_Get_FrameCount) \
    X("ZorvoEngine.Time::get_renderedFrameCount", Time_Get_RenderedFrameCount) \
    X("ZorvoEngine.Time::get_timeScale", Time_Get_TimeScale) \
    X("ZorvoEngine.Time::set_timeScale", Time_Set_TimeScale) \
    X("ZorvoEngine.Time::get_fixedDeltaTime", Time_Get_FixedDeltaTime) \
    X("ZorvoEngine.Time::set_fixedDeltaTime", Time_Set_FixedDeltaTime) \
    X("ZorvoEngine.Time::get_maximumDeltaTime", Time_Get_MaximumDeltaTime) \
    X("ZorvoEngine.Time::set_maximumDeltaTime", Time_Set_MaximumDeltaTime) \
    X("ZorvoEngine.Time::get_captureFramerate", Time_Get_CaptureFramerate) \
    X("ZorvoEngine.Time::set_captureFramerate", Time_Set_CaptureFramerate)
