#pragma once

// The library's log and timer context. The crowd brackets the phases of its
// update with timers while timersEnabled is set; what a timer or a log line
// does is the embedding's choice.
class dtContext
{
public:
    virtual ~dtContext() = default;
    virtual void ResetLog() = 0;
    virtual void Log(int category, const char* message, int length) = 0;
    virtual void ResetTimers() = 0;
    virtual void StartTimer(int label) = 0;
    virtual void StopTimer(int label) = 0;
    // Seconds accumulated under label, or -1 when not measured.
    virtual float GetAccumulatedTime(int label) const = 0;

    unsigned char logEnabled = 0;
    unsigned char timersEnabled = 0;
};

// Timer labels of the crowd update's phases.
enum dtCrowdTimerLabel
{
    DT_TIMER_CROWD_NEIGHBOURS_AND_PLANNING = 1,
    DT_TIMER_CROWD_MOVE_REQUESTS = 2,
    DT_TIMER_CROWD_STEERING_AND_MOVES = 3,
    DT_TIMER_CROWD_INTEGRATION = 4,
};
