#include "ZEDI/Kernels/Fast9FormsSimd.h"

#include <emmintrin.h>

#include <algorithm>

namespace ZEDI::Kit
{

namespace
{

struct Sse2Ops
{
    using Vec = __m128i;
    static constexpr int32_t kWidth = 16;
    static constexpr uint32_t kLaneBits = 0xFFFFu;
    static Vec Load(const uint8_t* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); }
    static void Store(uint8_t* p, Vec v) { _mm_storeu_si128(reinterpret_cast<Vec*>(p), v); }
    static Vec Set1(uint8_t v) { return _mm_set1_epi8(char(v)); }
    static Vec Xor(Vec a, Vec b) { return _mm_xor_si128(a, b); }
    static Vec And(Vec a, Vec b) { return _mm_and_si128(a, b); }
    static Vec Or(Vec a, Vec b) { return _mm_or_si128(a, b); }
    static Vec AddSat(Vec a, Vec b) { return _mm_adds_epu8(a, b); }
    static Vec SubSat(Vec a, Vec b) { return _mm_subs_epu8(a, b); }
    static Vec Min(Vec a, Vec b) { return _mm_min_epu8(a, b); }
    static Vec Max(Vec a, Vec b) { return _mm_max_epu8(a, b); }
    static Vec CmpEq(Vec a, Vec b) { return _mm_cmpeq_epi8(a, b); }
    static Vec CmpGt(Vec a, Vec b) { return _mm_cmpgt_epi8(a, b); }
    static uint32_t MoveMask(Vec a) { return uint32_t(_mm_movemask_epi8(a)); }
};

// Lane k takes lane (k + n) mod 16.
template <int N>
__m128i RotateBytes(__m128i v)
{
    return _mm_or_si128(_mm_srli_si128(v, N), _mm_slli_si128(v, 16 - N));
}

// Lane k: the minimum of lanes k..k+8 (mod 16).
__m128i ArcMinima(__m128i d)
{
    const __m128i run2 = _mm_min_epu8(d, RotateBytes<1>(d));
    const __m128i run4 = _mm_min_epu8(run2, RotateBytes<2>(run2));
    const __m128i run8 = _mm_min_epu8(run4, RotateBytes<4>(run4));
    return _mm_min_epu8(run8, RotateBytes<8>(d));
}

} // namespace

void FastRowTestSse2(const uint8_t* first, int32_t count, const FastCircleOffsets& circle, int32_t threshold,
                     uint64_t* corners, uint8_t* scores)
{
    FastRowTestSimd<Sse2Ops>(first, count, circle, threshold, corners, scores);
}

// The scalar score's arc minima on the sixteen differences in one register:
// saturated differences keep every arc minimum that can pass (above 0), and
// byte rotations stand for the circle's wrap from index 15 to 0.
int32_t FastCornerScoreSse2(const uint8_t* centre, const FastCircleOffsets& circle, int32_t threshold)
{
    // Pairs of circle pixels go in as 16-bit words: a byte-wise store and a
    // vector load of the same bytes would stall on store forwarding.
    const int32_t* off = circle.offsets;
    const auto pair = [&](int k) { return int(centre[off[k]]) | int(centre[off[k + 1]]) << 8; };
    __m128i pixels = _mm_cvtsi32_si128(pair(0));
    pixels = _mm_insert_epi16(pixels, pair(2), 1);
    pixels = _mm_insert_epi16(pixels, pair(4), 2);
    pixels = _mm_insert_epi16(pixels, pair(6), 3);
    pixels = _mm_insert_epi16(pixels, pair(8), 4);
    pixels = _mm_insert_epi16(pixels, pair(10), 5);
    pixels = _mm_insert_epi16(pixels, pair(12), 6);
    pixels = _mm_insert_epi16(pixels, pair(14), 7);
    const __m128i c = _mm_set1_epi8(char(*centre));
    __m128i best = _mm_max_epu8(ArcMinima(_mm_subs_epu8(pixels, c)), ArcMinima(_mm_subs_epu8(c, pixels)));
    best = _mm_max_epu8(best, _mm_srli_si128(best, 8));
    best = _mm_max_epu8(best, _mm_srli_si128(best, 4));
    best = _mm_max_epu8(best, _mm_srli_si128(best, 2));
    best = _mm_max_epu8(best, _mm_srli_si128(best, 1));
    const int32_t arcMinimum = _mm_cvtsi128_si32(best) & 0xFF;
    return std::max(threshold, std::min(254, arcMinimum - 1));
}

} // namespace ZEDI::Kit
