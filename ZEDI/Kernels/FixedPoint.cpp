#include "ZEDI/Kernels/FixedPoint.h"

#include <bit>
#include <cmath>

namespace ZEDI::Kit
{

namespace {

// Seeds indexed by the three bits after the leading one of the operand.
constexpr uint16_t kReciprocalSeeds[8] = {32768, 29127, 26214, 23831, 21845, 20164, 18724, 17476};
constexpr uint16_t kInvSqrtSeeds[8] = {46340, 43690, 41448, 39519, 37837, 36352, 35030, 33842};
constexpr uint32_t kReciprocal64Seeds[8] = {0x80000000u, 0x71C71C71u, 0x66666666u, 0x5D1745D1u,
                                            0x55555555u, 0x4EC4EC4Eu, 0x49249249u, 0x44444444u};

constexpr int32_t kTwoPi = 411775;
constexpr int32_t kPi = 205887;
constexpr int32_t kHalfPi = 102943;
constexpr int32_t kSecondQuadrantEnd = 205886;
constexpr int32_t kThirdQuadrantEnd = 308830;
constexpr int64_t kTwoOverPi = 41722;
constexpr int32_t kSineTableSize = 4096;

const uint16_t* SineTable()
{
    // Built once on first use, kept for the life of the process.
    static const uint16_t* const table = [] {
        uint16_t* entries = new uint16_t[kSineTableSize];
        for (int32_t i = 0; i < kSineTableSize; ++i)
            entries[i] = uint16_t(std::sin(double(i) * (M_PI / 2.0) / double(kSineTableSize)) * 65536.0);
        return entries;
    }();
    return table;
}

} // namespace

float FixedToFloat(int32_t fractionBits, int32_t value)
{
    if (value == 0)
        return std::bit_cast<float>(0u);
    const uint32_t sign = value < 0 ? 0x80000000u : 0u;
    const uint32_t magnitude = value < 0 ? 0u - uint32_t(value) : uint32_t(value);
    const int32_t leadingZeros = CountLeadingZeros32(magnitude);
    const uint32_t exponent = uint32_t(158 - fractionBits - leadingZeros);
    const uint32_t mantissa =
        (leadingZeros >= 8 ? magnitude << (leadingZeros - 8) : magnitude >> (8 - leadingZeros)) & 0x7FFFFFu;
    return std::bit_cast<float>(sign | (exponent << 23) | mantissa);
}

int32_t CountLeadingZeros32(uint32_t value)
{
    if (value == 0)
        return 32;
    int32_t count = 0;
    if ((value & 0xFFFF0000u) == 0) { count += 16; value <<= 16; }
    if ((value & 0xFF000000u) == 0) { count += 8; value <<= 8; }
    if ((value & 0xF0000000u) == 0) { count += 4; value <<= 4; }
    if ((value & 0xC0000000u) == 0) { count += 2; value <<= 2; }
    if ((value & 0x80000000u) == 0) { count += 1; }
    return count;
}

int32_t CountLeadingZeros64(uint64_t value)
{
    const uint32_t high = uint32_t(value >> 32);
    return high != 0 ? CountLeadingZeros32(high) : 32 + CountLeadingZeros32(uint32_t(value));
}

int32_t FixedReciprocal(int32_t x)
{
    if (x == 0)
        return 0x7FFFFFFF;
    const uint32_t magnitude = x < 0 ? 0u - uint32_t(x) : uint32_t(x);
    const int32_t leadingZeros = CountLeadingZeros32(magnitude);
    const int32_t indexShift = 28 - leadingZeros;
    const uint32_t index = indexShift >= 0 ? (magnitude >> indexShift) & 7u : 0u;
    const uint32_t seed = uint32_t(kReciprocalSeeds[index]) * 4u;
    int32_t estimate = int32_t(leadingZeros <= 16 ? seed >> (16 - leadingZeros) : seed << (leadingZeros - 16));
    for (int step = 0; step < 2; ++step)
    {
        const int32_t product = int32_t((int64_t(estimate) * int64_t(magnitude)) >> 16);
        estimate = int32_t(((int64_t(0x20000) - product) * estimate) >> 16);
    }
    return x < 0 ? -estimate : estimate;
}

int32_t FixedInvSqrt(int32_t x)
{
    if (x == 0)
        return 0x7FFFFFFF;
    if (x == 65536)
        return 65536;
    const uint32_t magnitude = uint32_t(x);
    const int32_t leadingZeros = CountLeadingZeros32(magnitude);
    const int32_t indexShift = 28 - leadingZeros;
    const uint32_t index = indexShift >= 0 ? (magnitude >> indexShift) & 7u : 0u;
    const uint32_t seed = uint32_t(kInvSqrtSeeds[index]) * 2u;
    const int32_t exponentOffset = leadingZeros - 16;
    int64_t estimate = exponentOffset <= 0 ? seed >> ((-exponentOffset) >> 1)
                                           : seed << ((exponentOffset >> 1) + (exponentOffset & 1));
    if (exponentOffset & 1)
        estimate = (estimate * 46340) >> 16; // 1/sqrt(2) for the odd half of the exponent
    int64_t next = estimate;
    for (int step = 0; step < 4; ++step)
    {
        const int64_t scaled = int32_t((estimate * x) >> 16);
        const int64_t squareTimesX = int32_t((scaled * estimate) >> 16);
        next = int32_t(((int64_t(0x30000) - squareTimesX) * (estimate >> 1)) >> 16);
        if (squareTimesX >= 65470 && squareTimesX <= 65601)
            return int32_t(next);
        estimate = next;
    }
    return int32_t(next);
}

int64_t FixedReciprocal64(int64_t x)
{
    if (x == 0)
        return INT64_MAX;
    const uint64_t magnitude = x < 0 ? 0u - uint64_t(x) : uint64_t(x);
    const int32_t leadingZeros = CountLeadingZeros64(magnitude);
    const int32_t indexShift = 60 - leadingZeros;
    const uint64_t index = indexShift >= 0 ? (magnitude >> indexShift) & 7u : 0u;
    const uint64_t seed = uint64_t(kReciprocal64Seeds[index]) * 4u;
    uint64_t estimate = leadingZeros > 32 ? seed << (leadingZeros - 32) : seed >> (32 - leadingZeros);
    const __int128 two = __int128(2) << 32;
    for (int step = 0; step < 4; ++step)
    {
        const __int128 product = (__int128(magnitude) * __int128(estimate)) >> 32;
        estimate = uint64_t((__int128(estimate) * (two - product)) >> 32);
    }
    const int64_t result = int64_t(estimate);
    return x < 0 ? -result : result;
}

namespace
{

// Bitwise restoring square root: the root is built from its top bit down;
// at bit b the remainder loses (2 * root + 2^b) * 2^b when it can.
template <int32_t RootBits, typename Wide>
uint32_t RestoringSqrt(Wide value)
{
    Wide remainder = value;
    Wide root = 0;
    for (int32_t bit = RootBits - 1; bit >= 0; --bit)
    {
        const Wide trial = (root * 2u + (Wide(1) << bit)) << bit;
        if (remainder >= trial)
        {
            remainder -= trial;
            root |= Wide(1) << bit;
        }
    }
    return uint32_t(root);
}

} // namespace

uint32_t IntegerSqrt(uint32_t value)
{
    return RestoringSqrt<16, uint64_t>(value);
}

uint32_t IntegerSqrt64(uint64_t value)
{
    return RestoringSqrt<32, unsigned __int128>(value);
}

void FixedSinCos(int32_t angle, int32_t* sine, int32_t* cosine, bool interpolate)
{
    const uint16_t* table = SineTable();
    const int32_t reduced = int32_t((angle < 0 ? -int64_t(angle) : int64_t(angle)) % kTwoPi);
    int32_t quadrant;
    int32_t folded;
    if (reduced <= kHalfPi) { quadrant = 0; folded = reduced; }
    else if (reduced <= kSecondQuadrantEnd) { quadrant = 1; folded = kPi - reduced; }
    else if (reduced <= kThirdQuadrantEnd) { quadrant = 2; folded = reduced - kPi; }
    else { quadrant = 3; folded = kTwoPi - reduced; }

    int32_t position = int32_t((int64_t(folded) * kTwoOverPi) >> 16);
    if (position > 65535)
        position = 65535;
    const int32_t index = position >> 4;
    const int32_t fraction = position - 16 * index;
    int32_t s = table[index];
    int32_t c = table[kSineTableSize - 1 - index];
    if (interpolate)
    {
        if (index <= kSineTableSize - 2)
            s += ((int32_t(table[index + 1]) - int32_t(table[index])) * fraction) >> 4;
        if (index <= kSineTableSize - 3)
            c -= ((16 - fraction) * (int32_t(table[kSineTableSize - 2 - index]) -
                                     int32_t(table[kSineTableSize - 1 - index]))) >> 4;
    }
    if (quadrant == 1) c = -c;
    else if (quadrant == 2) { s = -s; c = -c; }
    else if (quadrant == 3) s = -s;
    if (angle < 0)
        s = -s;
    *sine = s;
    *cosine = c;
}

int32_t FixedSin(int32_t angle)
{
    int32_t sine, cosine;
    FixedSinCos(angle, &sine, &cosine, true);
    return sine;
}

int32_t FixedCos(int32_t angle)
{
    int32_t sine, cosine;
    FixedSinCos(angle, &sine, &cosine, true);
    return cosine;
}

} // namespace ZEDI::Kit
