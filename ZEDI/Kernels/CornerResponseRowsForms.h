#pragma once

// Vector body of the strict-maximum test, giving the scalar result bit for bit.

#include "ZEDI/Kernels/CornerResponseRows.h"

namespace ZEDI::Kit
{

// Eight columns a step from begin, each found column appended to columns at
// count; returns the first column it left to the scalar loop.
int32_t StrictMaximaRowAvx2(const int32_t* const rows[kProductRingRows], int32_t begin, int32_t end,
                            int32_t threshold, int32_t* columns, int32_t& count);

} // namespace ZEDI::Kit
