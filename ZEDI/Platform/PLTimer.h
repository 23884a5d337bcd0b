#pragma once
// The platform layer's timer: calls a plain callback with a user pointer once
// or periodically on the thread that schedules it; another thread may ask it
// to stop with terminate.

#include <atomic>
#include <cstdint>

class PLTimer {
public:
    using Callback = void (*)(void* userData);

    // Runs on the thread that executes the callbacks; returns when the timer
    // has ended (after the single firing of a one-shot timer, or after the
    // firing that found cancel set).
    void scheduleTimer();
    // One firing: the callback, then the end of a periodic timer when cancel is set.
    void timerCallback();
    // Sets cancel and waits at most one second for the timer to end; true when
    // it is no longer executing.
    bool terminate();

    bool isExecuting() const { return isExecuting_.load(); }
    void setIsExecuting(bool executing) { isExecuting_.store(executing); }
    bool cancel() const { return cancel_.load(); }
    void setCancel(bool cancel) { cancel_.store(cancel); }
    double interval() const { return interval_; }
    void setInterval(double seconds) { interval_ = seconds; }
    uint32_t periodic() const { return periodic_; }
    void setPeriodic(uint32_t periodic) { periodic_ = periodic; }
    Callback cb() const { return cb_; }
    void setCb(Callback callback) { cb_ = callback; }
    void* userData() const { return userData_; }
    void setUserData(void* userData) { userData_ = userData; }

private:
    // Written by terminate on another thread while the timer runs.
    std::atomic<bool> isExecuting_{false};
    std::atomic<bool> cancel_{false};
    double interval_ = 0.0;
    uint32_t periodic_ = 0;
    Callback cb_ = nullptr;
    void* userData_ = nullptr;
    bool invalidated_ = false;
};
