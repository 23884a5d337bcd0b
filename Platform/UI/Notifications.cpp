#include "Platform/UI/Notifications.h"

#include <chrono>

double CurrentTimeSinceReferenceDate()
{
    // 2001-01-01 00:00:00 UTC in Unix time.
    constexpr double kReferenceDateUnixSeconds = 978307200.0;
    const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    return std::chrono::duration<double>(sinceEpoch).count() - kReferenceDateUnixSeconds;
}
