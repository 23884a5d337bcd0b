#pragma once

// The lowest or highest of 16 byte lanes for the vector forms. Each form
// takes its own copy, compiled for its own instruction set, so that no form
// runs one compiled for another.

#include <cstdint>
#include <emmintrin.h>

namespace ZEDI::Kit
{

namespace
{

// Halving the lanes each step.
template <bool Highest>
int32_t ExtremeOfByteLanes(__m128i lanes)
{
    const auto pick = [](__m128i a, __m128i b) { return Highest ? _mm_max_epu8(a, b) : _mm_min_epu8(a, b); };
    lanes = pick(lanes, _mm_srli_si128(lanes, 8));
    lanes = pick(lanes, _mm_srli_si128(lanes, 4));
    lanes = pick(lanes, _mm_srli_si128(lanes, 2));
    lanes = pick(lanes, _mm_srli_si128(lanes, 1));
    return _mm_cvtsi128_si32(lanes) & 0xFF;
}

} // namespace

} // namespace ZEDI::Kit
