#include "Runtime/Threads/ProcessorCount.h"

#include <unistd.h>

#include <atomic>

namespace
{
std::atomic<int> s_ProcessorCountOverride{0};
}

int GetProcessorCount()
{
    const int overridden = s_ProcessorCountOverride.load();
    if (overridden > 0)
        return overridden;
    const long online = sysconf(_SC_NPROCESSORS_ONLN);
    return online > 0 ? static_cast<int>(online) : 1;
}

void SetProcessorCountOverride(int processorCount)
{
    s_ProcessorCountOverride.store(processorCount > 0 ? processorCount : 0);
}
