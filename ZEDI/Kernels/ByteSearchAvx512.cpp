// Compiled with -mavx512f -mavx512bw -mavx512vl; called only when the processor reports all three.
#include "ZEDI/Kernels/ByteSearchForms.h"

#include <immintrin.h>

namespace ZEDI::Kit
{

namespace
{

struct Avx512Bytes
{
    static constexpr int32_t kBytes = 64;
    static __m512i Broadcast(uint8_t value) { return _mm512_set1_epi8(static_cast<char>(value)); }
    static uint64_t EqualMask(const uint8_t* bytes, __m512i wanted)
    {
        return _mm512_cmpeq_epi8_mask(_mm512_loadu_si512(bytes), wanted);
    }
};

} // namespace

int32_t FindByteAfterAvx512(const uint8_t* bytes, int32_t from, int32_t count, uint8_t before, uint8_t value)
{
    return FindByteAfterWith<Avx512Bytes>(bytes, from, count, before, value);
}

} // namespace ZEDI::Kit
