#include "ZEDI/Base/KitStopwatch.h"

#include "ZEDI/Platform/KitPlatform.h"

KitStopwatch::KitStopwatch() : timer_(KitPlatformTimerCreate()) {}

KitStopwatch::~KitStopwatch()
{
    KitPlatformTimerDestroy(timer_);
}

void KitStopwatch::Start(uint8_t clear)
{
    if (clear != 0) {
        elapsed_ = 0;
    }
    KitPlatformTimerStart(timer_);
}

int KitStopwatch::Stop()
{
    uint64_t measured = 0;
    const int result = KitPlatformTimerStop(timer_, &measured);
    if (result == 0) {
        elapsed_ = measured;
    }
    return result;
}

uint64_t KitStopwatch::ElapsedMicroseconds(uint8_t running) const
{
    if (running == 0) {
        return elapsed_;
    }
    uint64_t sinceStart = 0;
    return KitPlatformTimerElapsed(timer_, &sinceStart) == 0 ? sinceStart : 0;
}

float KitStopwatch::ElapsedSeconds(uint8_t running) const
{
    return static_cast<float>(ElapsedMicroseconds(running)) / 1000000.0f;
}

void KitStopwatch::Reset()
{
    elapsed_ = 0;
}
