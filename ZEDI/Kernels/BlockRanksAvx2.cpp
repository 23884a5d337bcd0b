// Compiled with -mavx2; called only when the processor reports AVX2.
#include "ZEDI/Kernels/BlockRankForms.h"

#include <immintrin.h>

namespace ZEDI::Kit
{

namespace
{

// Two blocks a register, side by side in each row, and `registers` registers
// a row: the halving steps of all of them interleave, and every value and
// count stays in the vector lanes. The pixels are kept with their top bit
// flipped, so that one signed comparison tells those above a bound.
template <int32_t registers>
void BlockRanksAcross(const uint8_t* band, int32_t stride, int32_t height, int32_t index, int32_t* values)
{
    const __m256i zero = _mm256_setzero_si256();
    const __m256i topBit = _mm256_set1_epi8(static_cast<char>(0x80));
    const __m256i one = _mm256_set1_epi8(1);
    __m256i flipped[16][registers];
    for (int32_t y = 0; y < height; ++y)
        for (int32_t j = 0; j < registers; ++j)
            flipped[y][j] = _mm256_xor_si256(
                _mm256_loadu_si256(reinterpret_cast<const __m256i*>(band + size_t(y) * size_t(stride)) + j), topBit);
    // A block's value rises by the step's bit where more than pixels - index
    // - 1 of its pixels reach the candidate.
    const __m256i rises = _mm256_set1_epi64x(16 * height - index - 1);
    __m256i value[registers];
    for (__m256i& v : value)
        v = zero;
    for (int32_t bit = 128; bit > 0; bit >>= 1)
    {
        const __m256i step = _mm256_set1_epi8(static_cast<char>(bit));
        for (int32_t j = 0; j < registers; ++j)
        {
            // Pixels at least value | bit lie above value | (bit - 1).
            const __m256i below = _mm256_xor_si256(_mm256_sub_epi8(_mm256_or_si256(value[j], step), one), topBit);
            // Two counters, each byte lane counting up to 8 rows.
            __m256i counts[2] = {zero, zero};
            for (int32_t y = 0; y < height; ++y)
                counts[y & 1] = _mm256_sub_epi8(counts[y & 1], _mm256_cmpgt_epi8(flipped[y][j], below));
            const __m256i sums = _mm256_sad_epu8(_mm256_add_epi8(counts[0], counts[1]), zero);
            const __m256i atLeast = _mm256_add_epi64(sums, _mm256_shuffle_epi32(sums, 0x4E));
            value[j] = _mm256_or_si256(value[j], _mm256_and_si256(step, _mm256_cmpgt_epi64(atLeast, rises)));
        }
    }
    for (int32_t j = 0; j < registers; ++j)
    {
        values[2 * j] = _mm256_extract_epi8(value[j], 0);
        values[2 * j + 1] = _mm256_extract_epi8(value[j], 16);
    }
}

} // namespace

int32_t BlockRankValuesAvx2(const uint8_t* band, int32_t stride, int32_t height, int32_t count, int32_t index,
                            int32_t* values)
{
    int32_t k = 0;
    for (; k + 8 <= count; k += 8)
        BlockRanksAcross<4>(band + size_t(k) * 16, stride, height, index, values + k);
    for (; k + 2 <= count; k += 2)
        BlockRanksAcross<1>(band + size_t(k) * 16, stride, height, index, values + k);
    return k;
}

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
