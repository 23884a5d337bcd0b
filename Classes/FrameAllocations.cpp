#include "Classes/FrameAllocations.h"

#include <dlfcn.h>

namespace
{
// Fills all, their bytes, the program's own, their bytes.
using CounterFunction = void (*)(uint64_t counts[4]);

CounterFunction Counter()
{
    static const CounterFunction counter =
        reinterpret_cast<CounterFunction>(dlsym(RTLD_DEFAULT, "ZorvoMainThreadAllocations"));
    return counter;
}
} // namespace

bool FrameAllocations::CounterPresent()
{
    return Counter() != nullptr;
}

FrameAllocations::Counts FrameAllocations::TakeSinceLast()
{
    const CounterFunction counter = Counter();
    if (counter == nullptr)
        return {};
    uint64_t counts[4] = {};
    counter(counts);
    const Counts since{counts[0] - m_Total.all, counts[1] - m_Total.allBytes, counts[2] - m_Total.own,
                       counts[3] - m_Total.ownBytes};
    m_Total = {counts[0], counts[1], counts[2], counts[3]};
    return since;
}
