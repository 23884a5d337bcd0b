// Compiled with -mavx512f -mavx512bw -mavx512vl; called only when the processor reports all three.
#include "ZEDI/Kernels/ImageStatisticsForms.h"

#include <immintrin.h>

namespace ZEDI::Kit
{

namespace
{

// The sixteen prefix sums of a block are a triangular matrix times its
// pixels. Pixels 4g..4g+3 are spread to every 32-bit lane; lane k weighs
// pixel p by 1 when p <= k. One multiply-add per group of four, and no
// shuffle on the way, where a shift-and-add scan needs one per step.
struct GroupWeights
{
    alignas(64) int8_t weights[4][64];
};

constexpr GroupWeights MakeGroupWeights()
{
    GroupWeights table{};
    for (int32_t group = 0; group < 4; ++group)
        for (int32_t lane = 0; lane < 16; ++lane)
            for (int32_t byte = 0; byte < 4; ++byte)
                table.weights[group][4 * lane + byte] = 4 * group + byte <= lane ? 1 : 0;
    return table;
}

constexpr GroupWeights kGroupWeights = MakeGroupWeights();

// Broadcasts and permutes take the zero-masking form with every lane kept:
// g++ 12 warns about the undefined source of the plain forms.
constexpr __mmask16 kAllLanes = 0xFFFF;

} // namespace

int32_t IntegralRowAvx512(const uint8_t* row, int32_t width, const int32_t* above, int32_t* out, int32_t& rowSum)
{
    __m512i weights[4];
    for (int32_t group = 0; group < 4; ++group)
        weights[group] = _mm512_load_si512(kGroupWeights.weights[group]);
    const __m512i ones = _mm512_set1_epi16(1);
    const __m512i lastLane = _mm512_set1_epi32(15);
    __m512i carry = _mm512_set1_epi32(rowSum);
    int32_t i = 0;
    for (; i + 16 <= width; i += 16)
    {
        // Byte pairs summed to 16 bits (at most 8 x 255 after the adds), then word pairs to 32.
        // Each group is broadcast straight from memory, not through a general register.
        __m512i words[4];
        for (int32_t group = 0; group < 4; ++group)
            words[group] = _mm512_maddubs_epi16(
                _mm512_maskz_broadcastd_epi32(kAllLanes, _mm_loadu_si32(row + i + 4 * group)), weights[group]);
        const __m512i prefix = _mm512_madd_epi16(
            _mm512_add_epi16(_mm512_add_epi16(words[0], words[1]), _mm512_add_epi16(words[2], words[3])), ones);
        _mm512_storeu_si512(out + i, _mm512_add_epi32(_mm512_add_epi32(prefix, carry), _mm512_loadu_si512(above + i)));
        carry = _mm512_add_epi32(carry, _mm512_maskz_permutexvar_epi32(kAllLanes, lastLane, prefix));
    }
    rowSum = _mm512_cvtsi512_si32(carry);
    return i;
}

} // namespace ZEDI::Kit
