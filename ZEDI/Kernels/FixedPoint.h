#pragma once

#include <bit>
#include <cstdint>

namespace ZEDI::Kit
{

// Integer-only fixed-point helpers. Q16.16 is an int32_t scaled by 65536,
// Q32.32 an int64_t scaled by 2^32. Floats are converted from and to their
// IEEE-754 bit patterns alone; conversions truncate and never saturate.

// The conversions to fixed point are defined inline below: the corner fits
// call them for every sample they take.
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

namespace FixedPointDetail
{

// The magnitude of a float shifted to `fractionBits` fraction bits, as the
// low bits of an unsigned integer.
template <typename Unsigned>
Unsigned FloatMagnitudeToFixed(int32_t fractionBits, uint32_t bits)
{
    constexpr int32_t resultBits = sizeof(Unsigned) * 8;
    const int32_t exponent = int32_t((bits >> 23) & 0xFF);
    if (exponent == 0xFF || (bits & 0x7FFFFFFFu) == 0)
        return 0;
    const Unsigned mantissa = Unsigned((bits & 0x7FFFFFu) | 0x800000u);
    const int32_t shift = 150 - exponent - fractionBits;
    if (shift > 31)
        return 0;
    if (shift > 0)
        return mantissa >> shift;
    if (-shift >= resultBits)
        return 0;
    return Unsigned(mantissa << -shift);
}

} // namespace FixedPointDetail

inline int32_t FloatToFixed(int32_t fractionBits, float value)
{
    // Scaling by a power of two is exact, so within the 32-bit range the
    // processor's truncation gives what the bit pattern does.
    if (fractionBits >= 0 && fractionBits <= 30)
    {
        const float scaled = value * float(1u << fractionBits);
        if (scaled > -2147483648.0f && scaled < 2147483648.0f)
            return int32_t(scaled);
    }
    const uint32_t bits = std::bit_cast<uint32_t>(value);
    const uint32_t magnitude = FixedPointDetail::FloatMagnitudeToFixed<uint32_t>(fractionBits, bits);
    return int32_t((bits & 0x80000000u) ? 0u - magnitude : magnitude);
}

inline int64_t FloatToFixed64(int32_t fractionBits, float value)
{
    const uint32_t bits = std::bit_cast<uint32_t>(value);
    const uint64_t magnitude = FixedPointDetail::FloatMagnitudeToFixed<uint64_t>(fractionBits, bits);
    return int64_t((bits & 0x80000000u) ? 0u - magnitude : magnitude);
}

} // namespace ZEDI::Kit
