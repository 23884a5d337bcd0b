#include "ZEDI/Kernels/ByteSearchForms.h"

#include <emmintrin.h>

namespace ZEDI::Kit
{

namespace
{

struct Sse2Bytes
{
    static constexpr int32_t kBytes = 16;
    static __m128i Broadcast(uint8_t value) { return _mm_set1_epi8(static_cast<char>(value)); }
    static uint32_t EqualMask(const uint8_t* bytes, __m128i wanted)
    {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes));
        return static_cast<uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, wanted)));
    }
};

} // namespace

int32_t FindByteAfterSse2(const uint8_t* bytes, int32_t from, int32_t count, uint8_t before, uint8_t value)
{
    return FindByteAfterWith<Sse2Bytes>(bytes, from, count, before, value);
}

} // namespace ZEDI::Kit
