#include "ZEDI/Analytics/KitAnalyticsClock.h"

#include "ZEDI/Platform/KitPlatform.h"

#include <atomic>

namespace {

// Events come from several threads.
std::atomic<double> gClockStart{0.0};

}  // namespace

int KitAnalyticsResetClock()
{
    gClockStart = 0.0;
    return 1;
}

double KitAnalyticsClockStart()
{
    return gClockStart;
}

void KitAnalyticsSetClockStart(double seconds)
{
    gClockStart = seconds;
}

double KitAnalyticsElapsedTenthsExact()
{
    return (KitClockSeconds() - gClockStart) * 10.0;
}

uint16_t KitAnalyticsElapsedTenths()
{
    const double tenths = KitAnalyticsElapsedTenthsExact();
    if (tenths < 0.0 || tenths > 65535.0) {
        return 0xFFFF;
    }
    return static_cast<uint16_t>(tenths);
}
