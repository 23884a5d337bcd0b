#include "ZEDI/Features/TimeBudget.h"

void TimeBudget::Restart(float limitSeconds)
{
    grace = 1;
    limit = limitSeconds;
    watch.Start(1);
}

bool TimeBudget::TimeIsUp()
{
    const float elapsed = watch.ElapsedSeconds(1);
    const uint8_t hadGrace = grace;
    grace = 0;
    return hadGrace == 0 && elapsed > limit;
}
