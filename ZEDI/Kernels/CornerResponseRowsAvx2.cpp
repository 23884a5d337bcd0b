// Compiled with -mavx2; called only when the processor reports AVX2.
#include "ZEDI/Kernels/CornerResponseRowsForms.h"

#include <immintrin.h>
#include <initializer_list>

namespace ZEDI::Kit
{

namespace
{

__m256i Load(const int32_t* p)
{
    return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
}

} // namespace

int32_t StrictMaximaRowAvx2(const int32_t* const rows[kProductRingRows], int32_t begin, int32_t end,
                            int32_t threshold, int32_t* columns, int32_t& count)
{
    const __m256i bound = _mm256_set1_epi32(threshold);
    const int32_t* centre = rows[2];
    int32_t i = begin;
    for (; i + 8 <= end; i += 8)
    {
        const __m256i value = Load(centre + i);
        // Most steps hold no value that reaches the threshold.
        const __m256i reaches = _mm256_andnot_si256(_mm256_cmpgt_epi32(bound, value), _mm256_set1_epi32(-1));
        if (_mm256_testz_si256(reaches, reaches))
            continue;
        __m256i largest = _mm256_max_epi32(_mm256_max_epi32(Load(centre + i - 2), Load(centre + i - 1)),
                                           _mm256_max_epi32(Load(centre + i + 1), Load(centre + i + 2)));
        for (const int32_t dy : {0, 1, 3, 4})
        {
            const int32_t* line = rows[dy] + i;
            largest = _mm256_max_epi32(largest, _mm256_max_epi32(_mm256_max_epi32(Load(line - 2), Load(line - 1)),
                                                                 _mm256_max_epi32(Load(line), Load(line + 1))));
            largest = _mm256_max_epi32(largest, Load(line + 2));
        }
        const __m256i strict = _mm256_and_si256(reaches, _mm256_cmpgt_epi32(value, largest));
        uint32_t mask = static_cast<uint32_t>(_mm256_movemask_ps(_mm256_castsi256_ps(strict)));
        while (mask != 0)
        {
            columns[count++] = i + __builtin_ctz(mask);
            mask &= mask - 1;
        }
    }
    return i;
}

} // namespace ZEDI::Kit
