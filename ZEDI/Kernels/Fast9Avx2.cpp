// Compiled with -mavx2; called only when the processor reports AVX2.
#include "ZEDI/Kernels/Fast9FormsSimd.h"

#include <immintrin.h>

namespace ZEDI::Kit
{

namespace
{

struct Avx2Ops
{
    using Vec = __m256i;
    static constexpr int32_t kWidth = 32;
    static constexpr uint32_t kLaneBits = 0xFFFFFFFFu;
    static Vec Load(const uint8_t* p) { return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p)); }
    static void Store(uint8_t* p, Vec v) { _mm256_storeu_si256(reinterpret_cast<Vec*>(p), v); }
    static Vec Set1(uint8_t v) { return _mm256_set1_epi8(char(v)); }
    static Vec Xor(Vec a, Vec b) { return _mm256_xor_si256(a, b); }
    static Vec And(Vec a, Vec b) { return _mm256_and_si256(a, b); }
    static Vec Or(Vec a, Vec b) { return _mm256_or_si256(a, b); }
    static Vec AddSat(Vec a, Vec b) { return _mm256_adds_epu8(a, b); }
    static Vec SubSat(Vec a, Vec b) { return _mm256_subs_epu8(a, b); }
    static Vec Min(Vec a, Vec b) { return _mm256_min_epu8(a, b); }
    static Vec Max(Vec a, Vec b) { return _mm256_max_epu8(a, b); }
    static Vec CmpEq(Vec a, Vec b) { return _mm256_cmpeq_epi8(a, b); }
    static Vec CmpGt(Vec a, Vec b) { return _mm256_cmpgt_epi8(a, b); }
    static uint32_t MoveMask(Vec a) { return uint32_t(_mm256_movemask_epi8(a)); }
};

} // namespace

void FastRowTestAvx2(const uint8_t* first, int32_t count, const FastCircleOffsets& circle, int32_t threshold,
                     uint64_t* corners, uint8_t* scores)
{
    FastRowTestSimd<Avx2Ops>(first, count, circle, threshold, corners, scores);
}

} // namespace ZEDI::Kit
