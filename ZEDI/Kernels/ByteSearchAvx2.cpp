// Compiled with -mavx2; called only when the processor reports AVX2.
#include "ZEDI/Kernels/ByteSearchForms.h"

#include <immintrin.h>

namespace ZEDI::Kit
{

namespace
{

struct Avx2Bytes
{
    static constexpr int32_t kBytes = 32;
    static __m256i Broadcast(uint8_t value) { return _mm256_set1_epi8(static_cast<char>(value)); }
    static uint32_t EqualMask(const uint8_t* bytes, __m256i wanted)
    {
        const __m256i v = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(bytes));
        return static_cast<uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(v, wanted)));
    }
};

} // namespace

int32_t FindByteAfterAvx2(const uint8_t* bytes, int32_t from, int32_t count, uint8_t before, uint8_t value)
{
    return FindByteAfterWith<Avx2Bytes>(bytes, from, count, before, value);
}

} // namespace ZEDI::Kit
