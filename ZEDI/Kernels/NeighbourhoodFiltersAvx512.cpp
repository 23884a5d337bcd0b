// Compiled with -mavx512f -mavx512bw -mavx512vl; called only when the processor reports all three.
#include "ZEDI/Kernels/NeighbourhoodFilterForms.h"

#include "ZEDI/Kernels/NeighbourhoodFilterSimd.h"

#include <immintrin.h>

namespace ZEDI::Kit
{

namespace
{

// The members the line pick uses.
struct Avx512Ops
{
    using Vec = __m512i;
    static constexpr int32_t kWidth = 32;
    static Vec LoadBytes(const uint8_t* p) { return _mm512_loadu_si512(p); }
    static void StoreBytes(uint8_t* p, Vec v) { _mm512_storeu_si512(p, v); }
    static Vec MaxU8(Vec a, Vec b) { return _mm512_max_epu8(a, b); }
    static Vec MinU8(Vec a, Vec b) { return _mm512_min_epu8(a, b); }
};

} // namespace

int32_t PickLinesAvx512(const uint8_t* first, size_t spacing, int32_t count, int32_t width, bool maximum,
                        uint8_t* out)
{
    return PickLinesEither<Avx512Ops>(first, spacing, count, width, maximum, out);
}

} // namespace ZEDI::Kit
