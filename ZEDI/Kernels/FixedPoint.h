#pragma once

#include <cstdint>

namespace ZEDI::Kit
{

// Integer-only fixed-point helpers. Q16.16 is an int32_t scaled by 65536,
// Q32.32 an int64_t scaled by 2^32. Floats are converted from and to their
// IEEE-754 bit patterns alone; conversions truncate and never saturate.

int32_t FloatToFixed(int32_t fractionBits, float value);
int64_t FloatToFixed64(int32_t fractionBits, float value);
float FixedToFloat(int32_t fractionBits, int32_t value);

// Number of leading zero bits, 32 for 0.
int32_t CountLeadingZeros32(uint32_t value);
int32_t CountLeadingZeros64(uint64_t value);

// 1/x in Q16.16; 0x7FFFFFFF for 0.
int32_t FixedReciprocal(int32_t x);
// 1/sqrt(x) in Q16.16 for x >= 0; 0x7FFFFFFF for 0.
int32_t FixedInvSqrt(int32_t x);
// 1/x in Q32.32; 0x7FFFFFFFFFFFFFFF for 0.
int64_t FixedReciprocal64(int64_t x);

// floor(sqrt(value)), exact for every 32-bit value.
uint32_t IntegerSqrt(uint32_t value);
// The same for 64-bit values.
uint32_t IntegerSqrt64(uint64_t value);

// Q16.16 radians in, sine and cosine scaled by 65536 out (-65535..65535).
void FixedSinCos(int32_t angle, int32_t* sine, int32_t* cosine, bool interpolate);
int32_t FixedSin(int32_t angle);
int32_t FixedCos(int32_t angle);

} // namespace ZEDI::Kit
