#pragma once

// Searches along a row of bytes, as the scans of binarised images do.

#include <cstdint>

namespace ZEDI::Kit
{

// The index of the first of count bytes equal to value whose byte before is
// equal to before, or count when none is: where a run of before gives way to
// value. The first byte, with none before it, is never the one.
int32_t FindByteAfter(const uint8_t* bytes, int32_t count, uint8_t before, uint8_t value);

} // namespace ZEDI::Kit
