// Compiled with -mavx2; called only when the processor reports AVX2.
#include "ZEDI/Features/ImageRescalerForms.h"

#include <immintrin.h>

#include <cstring>

namespace {

constexpr int32_t kLanes = 8;

// Eight sums (16 fraction bits, from one half) rounded as the scalar loops
// do: below 0 gives 0, above 0xFEFFFF gives 255, otherwise the integer part.
void StoreRounded(__m256i sums, uint8_t* out, int32_t n)
{
    const __m256i whole = _mm256_srai_epi32(sums, 16);
    const __m128i words = _mm_packs_epi32(_mm256_castsi256_si128(whole), _mm256_extracti128_si256(whole, 1));
    const __m128i bytes = _mm_packus_epi16(words, words);
    if (n == kLanes) {
        _mm_storel_epi64(reinterpret_cast<__m128i*>(out), bytes);
        return;
    }
    alignas(16) uint8_t spill[16];
    _mm_store_si128(reinterpret_cast<__m128i*>(spill), bytes);
    std::memcpy(out, spill, size_t(n));
}

} // namespace

void RescaleRowAvx2(const int32_t* starts, const int16_t* weights, int32_t groups, int32_t span, const uint8_t* line,
                    int32_t n, uint8_t* out)
{
    const int32_t quads = span / 4;
    const __m256i lowBytes = _mm256_set1_epi32(0x00FF00FF);
    const __m256i half = _mm256_set1_epi32(32768);
    for (int32_t group = 0; group < groups; ++group) {
        const __m256i first = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(starts + group * kLanes));
        __m256i high = _mm256_setzero_si256();
        __m256i low = _mm256_setzero_si256();
        for (int32_t quad = 0; quad < quads; ++quad, weights += 4 * 2 * kLanes) {
            // Four window pixels per index: taps (0, 2) and (1, 3) as 16-bit pairs.
            const __m256i pixels = _mm256_i32gather_epi32(reinterpret_cast<const int*>(line),
                                                          _mm256_add_epi32(first, _mm256_set1_epi32(4 * quad)), 1);
            const __m256i even = _mm256_and_si256(pixels, lowBytes);
            const __m256i odd = _mm256_and_si256(_mm256_srli_epi32(pixels, 8), lowBytes);
            const auto weight = [&](int v) {
                return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(weights + v * 2 * kLanes));
            };
            high = _mm256_add_epi32(
                high, _mm256_add_epi32(_mm256_madd_epi16(even, weight(0)), _mm256_madd_epi16(odd, weight(1))));
            low = _mm256_add_epi32(
                low, _mm256_add_epi32(_mm256_madd_epi16(even, weight(2)), _mm256_madd_epi16(odd, weight(3))));
        }
        const __m256i sums = _mm256_add_epi32(half, _mm256_add_epi32(_mm256_slli_epi32(high, 8), low));
        const int32_t left = n - group * kLanes;
        StoreRounded(sums, out + group * kLanes, left < kLanes ? left : kLanes);
    }
}

void RescaleColumnsAvx2(const uint8_t* rows, int32_t width, const RescaleTap* taps, int32_t count, uint8_t* out)
{
    const __m256i half = _mm256_set1_epi32(32768);
    // The last step ends at the last pixel, overlapping the one before.
    for (int32_t x = 0;; x += kLanes) {
        x = x < width - kLanes ? x : width - kLanes;
        __m256i sums = half;
        for (int32_t k = 0; k < count; ++k) {
            const __m128i pixels = _mm_loadl_epi64(
                reinterpret_cast<const __m128i*>(rows + size_t(taps[k].source) * size_t(width) + size_t(x)));
            sums = _mm256_add_epi32(
                sums, _mm256_mullo_epi32(_mm256_cvtepu8_epi32(pixels), _mm256_set1_epi32(taps[k].weight)));
        }
        StoreRounded(sums, out + x, kLanes);
        if (x == width - kLanes) {
            return;
        }
    }
}
