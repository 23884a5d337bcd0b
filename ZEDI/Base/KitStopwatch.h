#pragma once
// Measures durations in microseconds on a platform timer.

#include <cstdint>

struct KitPlatformTimer;

class KitStopwatch {
public:
    KitStopwatch();
    ~KitStopwatch();
    KitStopwatch(const KitStopwatch&) = delete;
    KitStopwatch& operator=(const KitStopwatch&) = delete;

    // A non-zero clear flag forgets the last measurement first.
    void Start(uint8_t clear);
    // Stores the microseconds since the start; on a stopwatch that is not
    // running answers -1 (platform error 5) and keeps the last measurement.
    int Stop();
    // Flag 0: the last measurement; non-zero: the time since the start
    // (0 when it cannot be read).
    uint64_t ElapsedMicroseconds(uint8_t running) const;
    float ElapsedSeconds(uint8_t running) const;
    void Reset();

private:
    KitPlatformTimer* timer_;
    uint64_t elapsed_ = 0;
};
