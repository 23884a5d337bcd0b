#include "ZEDI/Platform/KitPlatform.h"

#include <ctime>

namespace {

bool LocalTimeNow(std::tm& out)
{
    const std::time_t now = std::time(nullptr);
    if (now == static_cast<std::time_t>(-1) || localtime_r(&now, &out) == nullptr) {
        KitSetError(kKitErrorFailed);
        return false;
    }
    return true;
}

void WriteIfWanted(int32_t* output, int32_t value)
{
    if (output != nullptr) {
        *output = value;
    }
}

}  // namespace

KitTimeValue KitCurrentTimeValue()
{
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return KitTimeValue{static_cast<int64_t>(now.tv_sec), static_cast<int32_t>(now.tv_nsec / 1000)};
}

int64_t KitClockNanoseconds()
{
    const KitTimeValue now = KitCurrentTimeValue();
    return now.seconds * 1000000000LL + int64_t(now.microseconds) * 1000;
}

double KitClockSeconds()
{
    const KitTimeValue now = KitCurrentTimeValue();
    return double(now.seconds) + double(now.microseconds) / 1000000.0;
}

int KitLocalDateTime(int32_t* year, int32_t* month, int32_t* day, int32_t* hour, int32_t* minute,
                     int32_t* second)
{
    std::tm local{};
    if (!LocalTimeNow(local)) {
        return -1;
    }
    WriteIfWanted(year, local.tm_year + 1900);
    WriteIfWanted(month, local.tm_mon + 1);
    WriteIfWanted(day, local.tm_mday);
    WriteIfWanted(hour, local.tm_hour);
    WriteIfWanted(minute, local.tm_min);
    WriteIfWanted(second, local.tm_sec);
    return 0;
}

int64_t KitUtcOffset()
{
    std::tm local{};
    if (!LocalTimeNow(local)) {
        return 0;
    }
    return static_cast<int64_t>(local.tm_gmtoff);
}

KitTimeValue KitTimeDifference(const KitTimeValue& later, const KitTimeValue& earlier)
{
    int64_t seconds = later.seconds - earlier.seconds;
    int32_t microseconds = later.microseconds - earlier.microseconds;
    if (microseconds < 0) {
        microseconds += 1000000;
        seconds -= 1;
    } else if (microseconds >= 1000000) {
        microseconds -= 1000000;
        seconds += 1;
    }
    return KitTimeValue{seconds, microseconds};
}

uint64_t KitTimeValueMicroseconds(const KitTimeValue& difference)
{
    const int64_t total = difference.seconds * 1000000 + difference.microseconds;
    return total < 0 ? 0 : static_cast<uint64_t>(total);
}
