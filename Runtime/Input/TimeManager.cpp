#include "Runtime/Input/TimeManager.h"

#include <algorithm>
#include <cmath>

#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/Input/TimeSinceStartup.h"
#include "Runtime/Serialize/TransferFunctions.h"
#include "Runtime/Threads/Thread.h"
#include "Runtime/Utilities/LogAssert.h"

namespace
{
constexpr const char* kSourcePath = "Runtime/Input/TimeManager";
// Serialized fields carry this meta flag.
constexpr uint32_t kSettingMetaFlag = 0x800;
// Updates never advance by less than this (compared and added in double).
constexpr double kMinimumFrameAdvance = static_cast<double>(0.00001f);
constexpr float kMaximumTimeScale = 100.0f;
// The frame-rate spin checks that the clock moves once per this many readings.
constexpr int kClockStallCheckInterval = 1000;

void AdvanceSmoothedDelta(TimeRecord& record)
{
    record.inverseDelta = InverseDeltaTime(record.delta);
    if (record.smoothedDelta == 0.0f)
        record.smoothedDelta = record.delta;
    else
        record.smoothedDelta = 0.2f * record.delta + 0.8f * record.smoothedDelta;
}
}

ZORVO_IMPLEMENT_OBJECT_CLASS(TimeManager, "Runtime/Input/TimeManager")
ZORVO_IMPLEMENT_VIRTUAL_TRANSFERS(TimeManager)

float InverseDeltaTime(float delta)
{
    return delta > 0.00001f ? 1.0f / delta : 1.0f;
}

TimeManager::TimeManager(MemoryLabel label) : GlobalGameManager(label), m_Sleep(&Thread::Sleep)
{
    m_FixedTime.delta = kDefaultFixedTimestep;
    m_FixedTime.smoothedDelta = kDefaultFixedTimestep;
    ResetTime();
}

template<class TransferFunction>
void TimeManager::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_FixedTime.delta, "Fixed Timestep", kSettingMetaFlag);
    transfer.Transfer(m_MaximumTimestep, "Maximum Allowed Timestep", kSettingMetaFlag);
    transfer.Transfer(m_TimeScale, "m_TimeScale", kSettingMetaFlag);
}

void TimeManager::AfterLoad(int mode)
{
    Super::AfterLoad(mode);
    m_FixedTime.smoothedDelta = m_FixedTime.delta;
    m_FixedTime.inverseDelta = 1.0f / m_FixedTime.delta;
}

void TimeManager::CheckConsistency()
{
    Super::CheckConsistency();
    m_FixedTime.delta = std::clamp(m_FixedTime.delta, kMinimumFixedTimestep, kMaximumFixedTimestep);
    m_MaximumTimestep = std::max(m_MaximumTimestep, m_FixedTime.delta);
}

void TimeManager::ResetTime()
{
    m_DynamicTime.time = m_DynamicTime.previousTime = 0.0;
    m_FixedTime.time = m_FixedTime.previousTime = 0.0;
    m_FrameCount = m_RenderedFrameCount = 0;
    m_UnscaledDelta = 0.0;
    const bool playing = IsWorldPlaying();
    m_DynamicTime.delta = playing ? kDefaultFixedTimestep : 0.0f;
    m_DynamicTime.inverseDelta = playing ? 1.0f / kDefaultFixedTimestep : 0.0f;
    m_DynamicTime.smoothedDelta = 0.0f;
    m_ActiveTime = m_DynamicTime;
    m_FixedTime.inverseDelta = 1.0f / m_FixedTime.delta;
    m_FirstFrameFlag = m_DefaultDeltaFlag = m_FirstFixedStepFlag = true;
    m_LevelLoadOffset = 0.0;
    m_CaptureFrameRate = 0;
    m_ZeroTime = m_RealtimeStartTime = GetTimeSinceStartup();
}

void TimeManager::SetTime(double time)
{
    m_DynamicTime.previousTime = m_DynamicTime.time;
    m_DynamicTime.time = time;
    m_DynamicTime.delta = time == 0.0 ? kDefaultFixedTimestep : static_cast<float>(time - m_DynamicTime.previousTime);
    AdvanceSmoothedDelta(m_DynamicTime);
    m_ActiveTime = m_DynamicTime;
    m_ZeroTime = GetTimeSinceStartup() - time;
}

void TimeManager::Update()
{
    ++m_FrameCount;
    ++m_RenderedFrameCount;
    if (m_CaptureFrameRate > 0)
    {
        m_UnscaledDelta = 1.0 / m_CaptureFrameRate;
        SetTime(m_DynamicTime.time + m_TimeScale * (1.0f / static_cast<float>(m_CaptureFrameRate)));
        return;
    }
    if (m_FirstFrameFlag)
    {
        m_FirstFrameFlag = false;
        m_UnscaledDelta = 0.0;
        return;
    }
    if (m_DefaultDeltaFlag)
    {
        m_DefaultDeltaFlag = false;
        m_UnscaledDelta = kDefaultFixedTimestep;
        SetTime(m_DynamicTime.time + m_TimeScale * kDefaultFixedTimestep);
        return;
    }
    if (m_FrameClockRate > 0)
    {
        m_UnscaledDelta = 1.0 / m_FrameClockRate;
        SetTime(m_DynamicTime.time + m_TimeScale * (1.0f / static_cast<float>(m_FrameClockRate)));
        return;
    }
    // SetTime rebases the zero time, so this is the unscaled time since the last update.
    const double realTime = GetTimeSinceStartup() - m_ZeroTime;
    const double elapsed = realTime - m_DynamicTime.time;
    m_UnscaledDelta = std::clamp(elapsed, double(kMinimumFrameAdvance), double(m_MaximumTimestep));
    if (elapsed > m_MaximumTimestep)
        SetTime(m_DynamicTime.time + m_TimeScale * m_MaximumTimestep);
    else if (elapsed < kMinimumFrameAdvance)
        SetTime(m_DynamicTime.time + kMinimumFrameAdvance);
    else if (std::fabs(m_TimeScale - 1.0f) < 0.000001f)
    {
        m_DynamicTime.previousTime = m_DynamicTime.time;
        m_DynamicTime.time = realTime;
        m_DynamicTime.delta = static_cast<float>(elapsed);
        AdvanceSmoothedDelta(m_DynamicTime);
        m_ActiveTime = m_DynamicTime;
    }
    else
        SetTime(m_DynamicTime.time + m_TimeScale * static_cast<float>(elapsed));
}

bool TimeManager::StepFixedTime()
{
    if (m_FixedTime.time + m_FixedTime.delta > m_DynamicTime.time && !m_FirstFixedStepFlag)
    {
        m_ActiveTime = m_DynamicTime;
        m_InFixedStep = false;
        return false;
    }
    m_FixedTime.previousTime = m_FixedTime.time;
    if (!m_FirstFixedStepFlag)
        m_FixedTime.time += m_FixedTime.delta;
    m_ActiveTime = m_FixedTime;
    m_FirstFixedStepFlag = false;
    m_InFixedStep = true;
    return true;
}

void TimeManager::Sync(int targetFrameRate)
{
    const double now = GetTimeSinceStartup();
    const double frameTime = targetFrameRate > 0 ? 1.0 / targetFrameRate - 0.0001 : 0.0;
    const double elapsed = now - m_LastSyncTime;
    if (targetFrameRate <= 0 ||
        std::fabs(static_cast<float>(now) - static_cast<float>(m_LastSyncTime)) < 0.000001f || elapsed >= frameTime)
    {
        m_LastSyncTime = GetTimeSinceStartup();
        return;
    }
    m_Sleep(frameTime - elapsed);
    // Spin the rest of the way; a clock that stands still ends the wait.
    double reading = GetTimeSinceStartup();
    double earlierReading = reading;
    int readings = 1;
    while (reading - m_LastSyncTime < frameTime)
    {
        reading = GetTimeSinceStartup();
        if (++readings % kClockStallCheckInterval == 0)
        {
            if (reading == earlierReading)
                break;
            earlierReading = reading;
        }
    }
    // Advance on the grid, not to the reading, so frames do not drift.
    m_LastSyncTime += frameTime;
}

void TimeManager::SetTimeScale(float scale)
{
    // Zero and negative scales are taken: a negative one runs game time backwards, which is said.
    if (scale < kMaximumTimeScale)
    {
        m_TimeScale = scale;
        if (scale < 0.0f)
            ReportMessage(FormatString("Time.timeScale of %g is below 0 and runs game time backwards; it is taken.",
                                       scale),
                          0, kSourcePath, __LINE__, kLogFlagWarning);
    }
    else
        ReportMessage("Time.timeScale is out of range. Needs to be between 0.01 and 100.", 0, kSourcePath, __LINE__,
                      kLogFlagError);
}

// The rate is stored as given; one below 0 turns capture off, as 0 does, which is said.
void TimeManager::SetCaptureFrameRate(int rate)
{
    m_CaptureFrameRate = rate;
    if (rate < 0)
        ReportMessage(FormatString("Time.captureFramerate of %d is below 0, which turns the capture frame rate off as 0 "
                                   "does; it is taken.",
                                   rate),
                      0, kSourcePath, __LINE__, kLogFlagWarning);
}

void TimeManager::SetFixedTimestep(float timestep)
{
    if (std::isnan(timestep))
    {
        ReportMessage(FormatString("Time.fixedDeltaTime must be a number; it stays %g.", m_FixedTime.delta), 0,
                      kSourcePath, __LINE__, kLogFlagError);
        return;
    }
    m_FixedTime.delta = std::clamp(timestep, kMinimumFixedTimestep, kMaximumFixedTimestep);
    m_FixedTime.smoothedDelta = m_FixedTime.delta;
    m_FixedTime.inverseDelta = 1.0f / m_FixedTime.delta;
    if (m_MaximumTimestep < m_FixedTime.delta)
        m_MaximumTimestep = m_FixedTime.delta;
}

void TimeManager::SetMaximumTimestep(float timestep)
{
    if (std::isnan(timestep))
    {
        ReportMessage(FormatString("Time.maximumDeltaTime must be a number; it stays %g.", m_MaximumTimestep), 0,
                      kSourcePath, __LINE__, kLogFlagError);
        return;
    }
    m_MaximumTimestep = std::max(timestep, m_FixedTime.delta);
}

double TimeManager::GetRealtimeSinceStartup() const
{
    return GetTimeSinceStartup() - m_RealtimeStartTime;
}

TimeManager* GetTimeManagerPtr()
{
    return static_cast<TimeManager*>(GetManagerFromContext(ManagerContext::kTimeManager));
}

TimeManager& GetTimeManager()
{
    return *GetTimeManagerPtr();
}
