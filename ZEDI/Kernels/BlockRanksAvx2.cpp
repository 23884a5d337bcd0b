// Compiled with -mavx2; called only when the processor reports AVX2.
#include "ZEDI/Kernels/BlockRankForms.h"

#include <immintrin.h>

namespace ZEDI::Kit
{

int32_t BlockRankValueAvx2(const uint8_t* block, int32_t stride, int32_t height, int32_t index)
{
    // Rows past the block are zero, below every candidate.
    const __m256i zero = _mm256_setzero_si256();
    const auto row = [&](int32_t y) {
        return y < height ? _mm_loadu_si128(reinterpret_cast<const __m128i*>(block + size_t(y) * size_t(stride)))
                          : _mm_setzero_si128();
    };
    __m256i rows[8];
    for (int32_t k = 0; k < 8; ++k)
        rows[k] = _mm256_inserti128_si256(_mm256_castsi128_si256(row(2 * k)), row(2 * k + 1), 1);
    const int32_t pixels = 16 * height;
    // The largest value with at most index pixels below it; each byte lane
    // counts up to 8.
    int32_t value = 0;
    for (int32_t bit = 128; bit > 0; bit >>= 1)
    {
        const int32_t candidate = value | bit;
        const __m256i bound = _mm256_set1_epi8(static_cast<char>(candidate));
        __m256i counts = zero;
        for (const __m256i& r : rows)
            counts = _mm256_sub_epi8(counts, _mm256_cmpeq_epi8(_mm256_subs_epu8(bound, r), zero));
        const __m256i sums = _mm256_sad_epu8(counts, zero);
        const __m128i halves = _mm_add_epi64(_mm256_castsi256_si128(sums), _mm256_extracti128_si256(sums, 1));
        const int32_t atLeast = _mm_cvtsi128_si32(halves) + _mm_cvtsi128_si32(_mm_srli_si128(halves, 8));
        if (pixels - atLeast <= index)
            value = candidate;
    }
    return value;
}

} // namespace ZEDI::Kit
