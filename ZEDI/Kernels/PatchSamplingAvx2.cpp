// Compiled with -mavx2; called only when the processor reports AVX2.
#include "ZEDI/Kernels/PatchSamplingForms.h"

#include <cstring>
#include <initializer_list>
#include <immintrin.h>

namespace ZEDI::Kit
{

void RotatedPatch17x17Avx2(const uint8_t* patch25, uint8_t* patch17, int32_t cosine, int32_t sine)
{
    constexpr int32_t kSize = 17, kHalf = 8, kSourceSize = 25, kSourceCentre = 12;
    const __m256i lanes = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
    const __m256i stepX = _mm256_mullo_epi32(lanes, _mm256_set1_epi32(cosine));
    const __m256i stepY = _mm256_mullo_epi32(lanes, _mm256_set1_epi32(sine));
    const __m256i fraction = _mm256_set1_epi32(0xFFFF), byte = _mm256_set1_epi32(0xFF);
    const __m256i centre = _mm256_set1_epi32(kSourceCentre), sourceRow = _mm256_set1_epi32(kSourceSize);
    const auto blend = [](__m256i from, __m256i to, __m256i weight) {
        return _mm256_add_epi32(from, _mm256_srai_epi32(_mm256_mullo_epi32(_mm256_sub_epi32(to, from), weight), 16));
    };
    for (int32_t v = 0; v < kSize; ++v)
    {
        const int32_t rowX = -cosine * kHalf + sine * kHalf - v * sine;
        const int32_t rowY = -sine * kHalf - cosine * kHalf + v * cosine;
        // Columns 0-7, 8-15 and 9-16: the last group rewrites eight values with the same ones.
        for (const int32_t first : {0, 8, 9})
        {
            const __m256i qx = _mm256_slli_epi32(_mm256_add_epi32(_mm256_set1_epi32(rowX + first * cosine), stepX), 2);
            const __m256i qy = _mm256_slli_epi32(_mm256_add_epi32(_mm256_set1_epi32(rowY + first * sine), stepY), 2);
            const __m256i at = _mm256_add_epi32(
                _mm256_mullo_epi32(_mm256_add_epi32(_mm256_srai_epi32(qy, 16), centre), sourceRow),
                _mm256_add_epi32(_mm256_srai_epi32(qx, 16), centre));
            // Four bytes from the top-left pixel, and four ending at the
            // bottom-right one: both stay inside the 25 x 25 patch.
            const __m256i upper = _mm256_i32gather_epi32(reinterpret_cast<const int*>(patch25), at, 1);
            const __m256i lower =
                _mm256_i32gather_epi32(reinterpret_cast<const int*>(patch25 + kSourceSize - 2), at, 1);
            const __m256i fx = _mm256_and_si256(qx, fraction), fy = _mm256_and_si256(qy, fraction);
            const __m256i top = blend(_mm256_and_si256(upper, byte),
                                      _mm256_and_si256(_mm256_srli_epi32(upper, 8), byte), fx);
            const __m256i bottom = blend(_mm256_and_si256(_mm256_srli_epi32(lower, 16), byte),
                                         _mm256_srli_epi32(lower, 24), fx);
            const __m256i value = blend(top, bottom, fy);
            const __m256i words = _mm256_packus_epi32(value, value);
            const __m256i bytes = _mm256_packus_epi16(words, words);
            const int32_t low = _mm_cvtsi128_si32(_mm256_castsi256_si128(bytes));
            const int32_t high = _mm_cvtsi128_si32(_mm256_extracti128_si256(bytes, 1));
            uint8_t* out = patch17 + v * kSize + first;
            std::memcpy(out, &low, sizeof(low));
            std::memcpy(out + 4, &high, sizeof(high));
        }
    }
}

} // namespace ZEDI::Kit
