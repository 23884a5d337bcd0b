#include "Platform/NetKit/KitClock.h"

#include <ctime>

namespace NetKit
{
uint64_t GetTimeMS()
{
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return uint64_t(now.tv_sec) * 1000 + uint64_t(now.tv_nsec) / 1000000;
}
} // namespace NetKit
