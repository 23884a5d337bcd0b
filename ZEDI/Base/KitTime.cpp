#include "ZEDI/Base/KitTime.h"

#include "ZEDI/Platform/KitPlatform.h"

#include <cstdlib>

namespace {

// Recorded once, before any other use of the library.
const double g_libraryStartTime = KitClockSeconds();

}  // namespace

double KitTimeNow()
{
    return KitClockSeconds();
}

uint64_t KitTimeSeconds()
{
    return static_cast<uint64_t>(KitClockNanoseconds() / 1000000);
}

int64_t KitTimeZoneOffset()
{
    return KitUtcOffset();
}

double KitStartTime()
{
    return g_libraryStartTime;
}

int32_t KitRandomIntFrom(int32_t low, int32_t high, int32_t randomValue)
{
    constexpr double kRandomRange = 2147483648.0;
    const double span = double(high) - double(low);
    return static_cast<int32_t>(double(low) + span * double(randomValue) / kRandomRange);
}

int32_t KitRandomInt(int32_t low, int32_t high)
{
    return KitRandomIntFrom(low, high, std::rand());
}
