#pragma once

// The game's clocks: the dynamic time that advances once per frame, the
// fixed time that advances in equal physics-rate steps, and the active
// record every reader sees. Also the frame counters, the time scale, the
// capture frame rate and the frame-rate wait at the start of each frame.

#include <cstdint>

#include "Runtime/BaseClasses/GameManager.h"

// One time line.
struct TimeRecord
{
    double time = 0.0;
    double previousTime = 0.0;
    float delta = 0.0f;
    float smoothedDelta = 0.0f;
    float inverseDelta = 0.0f;
};

// 1/x, or 1 for deltas too small to invert.
float InverseDeltaTime(float delta);

class TimeManager : public GlobalGameManager
{
    ZORVO_DECLARE_OBJECT_CLASS(TimeManager, GlobalGameManager, 5, false)
    ZORVO_DECLARE_SERIALIZE(TimeManager)
public:
    using SleepFunction = void (*)(double seconds);

    explicit TimeManager(MemoryLabel label);

    void AfterLoad(int mode) override;
    void CheckConsistency() override;

    // Per-frame advance.
    virtual void Update();
    // One fixed step (true) or the end of the fixed loop (false).
    bool StepFixedTime();
    // Waits until a frame of the given rate has passed since the last wait.
    void Sync(int targetFrameRate);
    void SetTime(double time);
    void ResetTime();
    void MarkLevelLoaded() { m_LevelLoadOffset = -m_DynamicTime.time; }
    // The next update advances by 0.02 × time scale (after pausing or resuming).
    void RequestDefaultDelta() { m_DefaultDeltaFlag = true; }

    void SetTimeScale(float scale);
    void SetFixedTimestep(float timestep);
    void SetMaximumTimestep(float timestep);
    void SetCaptureFrameRate(int rate);
    // The player's frame clock: where the wall clock's real time would be
    // measured (no capture frame rate set, past a reset's first two frames),
    // a frame steps the game time by 1 / framesPerSecond (times the time
    // scale) whatever the wall clock says, so the same frames make the same
    // game; 0 (the default) follows the wall clock. Kept across level loads.
    void SetFrameClock(int framesPerSecond) { m_FrameClockRate = framesPerSecond; }

    double GetRealtimeSinceStartup() const;
    double GetCurTime() const { return m_ActiveTime.time; }
    float GetDeltaTime() const { return m_ActiveTime.delta; }
    float GetSmoothDeltaTime() const { return m_ActiveTime.smoothedDelta; }
    float GetInvDeltaTime() const { return m_ActiveTime.inverseDelta; }
    double GetFixedTime() const { return m_FixedTime.time; }
    float GetFixedDeltaTime() const { return m_FixedTime.delta; }
    float GetMaximumTimestep() const { return m_MaximumTimestep; }
    float GetTimeScale() const { return m_TimeScale; }
    // The real time the last update's step stands for, before the time scale:
    // what a clock that runs whatever the scale (the sound's) advances by.
    double GetUnscaledDeltaTime() const { return m_UnscaledDelta; }
    double GetTimeSinceLevelLoad() const { return m_ActiveTime.time + m_LevelLoadOffset; }
    int GetFrameCount() const { return m_FrameCount; }
    int GetRenderedFrameCount() const { return m_RenderedFrameCount; }
    int GetCaptureFrameRate() const { return m_CaptureFrameRate; }
    bool IsUsingFixedTimeStep() const { return m_InFixedStep; }
    double GetLastSyncTime() const { return m_LastSyncTime; }
    const TimeRecord& GetDynamicTimeRecord() const { return m_DynamicTime; }

    // The frame-rate wait sleeps through this; tests observe it.
    void SetSleepFunction(SleepFunction sleep) { m_Sleep = sleep; }

    static constexpr float kDefaultFixedTimestep = 0.02f;
    static constexpr float kMinimumFixedTimestep = 0.0001f;
    static constexpr float kMaximumFixedTimestep = 10.0f;

private:
    TimeRecord m_FixedTime;
    TimeRecord m_DynamicTime;
    TimeRecord m_ActiveTime;
    bool m_FirstFrameFlag = true;
    bool m_DefaultDeltaFlag = true;
    bool m_FirstFixedStepFlag = true;
    int m_FrameCount = 0;
    int m_RenderedFrameCount = 0;
    int m_CaptureFrameRate = 0;
    int m_FrameClockRate = 0;
    double m_ZeroTime = 0.0;
    double m_RealtimeStartTime = 0.0;
    double m_LevelLoadOffset = 0.0;
    bool m_InFixedStep = false;
    float m_TimeScale = 1.0f;
    double m_UnscaledDelta = 0.0;
    float m_MaximumTimestep = 1.0f / 3.0f;
    double m_LastSyncTime = 0.0;
    SleepFunction m_Sleep;
};

// Manager-context slot 7.
TimeManager& GetTimeManager();
TimeManager* GetTimeManagerPtr();

ZORVO_DECLARE_CLASS_REGISTRATION(TimeManager);
