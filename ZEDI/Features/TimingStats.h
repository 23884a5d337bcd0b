#pragma once
// A moving average of the last few measurements of one step's duration, so
// a budgeted detection can estimate how much work fits into the rest of a frame.

#include "ZEDI/Base/KitArray.h"
#include "ZEDI/Base/KitStopwatch.h"

#include <cstdint>

class TimingStats
{
public:
    explicit TimingStats(uint32_t ringSize);
    TimingStats(const TimingStats&) = delete;
    TimingStats& operator=(const TimingStats&) = delete;

    // Adds value to the pending measurement, which then replaces the oldest one.
    void Record(float value);
    // 0 before the first measurement.
    float Mean() const { return filled_ > 0 ? sum_ / float(filled_) : 0.0f; }
    uint32_t Filled() const { return filled_; }

    // Times the measurement in progress.
    KitStopwatch watch;

private:
    float sum_ = 0.0f;
    float pending_ = 0.0f;
    KitArray<float> entries_;
    uint32_t filled_ = 0;
    uint32_t next_ = 0;
};
