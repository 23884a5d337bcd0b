#include "ZEDI/Features/TimingStats.h"

TimingStats::TimingStats(uint32_t ringSize)
{
    entries_.SetCount(ringSize);
    watch.Reset();
}

void TimingStats::Record(float value)
{
    const uint32_t size = entries_.Count();
    if (size == 0) {
        return;
    }
    pending_ += value;
    const float old = entries_[next_];
    entries_[next_] = pending_;
    next_ = (next_ + 1) % size;
    if (filled_ < size) {
        ++filled_;
    }
    sum_ = sum_ - old + pending_;
    pending_ = 0.0f;
}
