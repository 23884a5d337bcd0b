#pragma once

#include <cstdint>

namespace NetKit
{
// The kit's millisecond clock: monotonic, shared by every process on the machine.
uint64_t GetTimeMS();
} // namespace NetKit
