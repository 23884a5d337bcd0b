#include "ZEDI/Platform/PLTimer.h"

#include <chrono>
#include <thread>

void PLTimer::scheduleTimer()
{
    isExecuting_.store(true);
    if (interval_ == 0.0) {
        interval_ = 0.001;
    }
    using Clock = std::chrono::steady_clock;
    const auto period = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(interval_));
    invalidated_ = false;
    auto next = Clock::now() + period;
    while (true) {
        std::this_thread::sleep_until(next);
        timerCallback();
        if (periodic_ == 0 || invalidated_) {
            break;
        }
        // Like a run-loop timer, firings missed during a long callback are skipped.
        next += period;
        const auto now = Clock::now();
        if (next < now) {
            next = now + period;
        }
    }
    cancel_.store(false);
    isExecuting_.store(false);
}

void PLTimer::timerCallback()
{
    if (cb_ != nullptr) {
        cb_(userData_);
    }
    if (cancel_.load()) {
        invalidated_ = true;
    }
}

bool PLTimer::terminate()
{
    if (!isExecuting_.load()) {
        return true;
    }
    cancel_.store(true);
    constexpr int kMaxSleeps = 100;
    for (int i = 0; i < kMaxSleeps && isExecuting_.load(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return !isExecuting_.load();
}
