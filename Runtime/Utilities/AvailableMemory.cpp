#include "Runtime/Utilities/AvailableMemory.h"

#include <fstream>
#include <string>

uint64_t AvailableMemoryMB()
{
    std::ifstream meminfo("/proc/meminfo");
    std::string key;
    uint64_t kilobytes = 0;
    std::string unit;
    while (meminfo >> key >> kilobytes >> unit)
        if (key == "MemAvailable:")
            return kilobytes >> 10;
    return 0;
}
