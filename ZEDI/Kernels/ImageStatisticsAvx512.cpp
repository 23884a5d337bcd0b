// Compiled with -mavx512f -mavx512bw -mavx512vl; called only when the processor reports all three.
#include "ZEDI/Kernels/ImageStatisticsForms.h"

#include "ZEDI/Kernels/IntegralRowAvx512Body.h"

#include <immintrin.h>

namespace ZEDI::Kit
{

namespace
{

// Broadcasts and permutes take the zero-masking form with every lane kept:
// g++ 12 warns about the undefined source of the plain forms.
constexpr __mmask16 kAllLanes = 0xFFFF;

struct Avx512Ops
{
    using Vector = __m512i;
    static Vector Load(const void* p) { return _mm512_load_si512(p); }
    static Vector LoadUnaligned(const void* p) { return _mm512_loadu_si512(p); }
    static void Store(void* p, Vector v) { _mm512_storeu_si512(p, v); }
    static Vector Splat32(int32_t v) { return _mm512_set1_epi32(v); }
    static Vector Splat16(int16_t v) { return _mm512_set1_epi16(v); }
    // Straight from memory, not through a general register.
    static Vector BroadcastFour(const uint8_t* p) { return _mm512_maskz_broadcastd_epi32(kAllLanes, _mm_loadu_si32(p)); }
    static Vector UnsignedBySignedPairs(Vector a, Vector b) { return _mm512_maddubs_epi16(a, b); }
    static Vector WordPairs(Vector a, Vector b) { return _mm512_madd_epi16(a, b); }
    static Vector Add16(Vector a, Vector b) { return _mm512_add_epi16(a, b); }
    static Vector Add32(Vector a, Vector b) { return _mm512_add_epi32(a, b); }
    static Vector LastLaneToAll(Vector v) { return _mm512_maskz_permutexvar_epi32(kAllLanes, _mm512_set1_epi32(15), v); }
    static int32_t FirstLane(Vector v) { return _mm512_cvtsi512_si32(v); }
};

} // namespace

int32_t IntegralRowAvx512(const uint8_t* row, int32_t width, const int32_t* above, int32_t* out, int32_t& rowSum)
{
    return IntegralRowAvx512With<Avx512Ops>(row, width, above, out, rowSum);
}

} // namespace ZEDI::Kit
