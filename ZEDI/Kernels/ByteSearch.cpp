#include "ZEDI/Kernels/ByteSearch.h"

#include "ZEDI/Kernels/ByteSearchForms.h"
#include "ZEDI/Kernels/KernelIsa.h"

namespace ZEDI::Kit
{

namespace
{

int32_t SearchBytes(const uint8_t* bytes, int32_t count, uint8_t value, bool equal)
{
    // Each form starts where the one before stopped: at the byte it found,
    // which the next form finds at once, or at the first it left.
    const KernelIsa isa = ActiveKernelIsa();
    int32_t i = 0;
    if (isa >= KernelIsa::Avx2)
        i = SearchBytesAvx2(bytes, count, value, equal);
    if (isa >= KernelIsa::Sse2)
        i += SearchBytesSse2(bytes + i, count - i, value, equal);
    while (i < count && (bytes[i] == value) != equal)
        ++i;
    return i;
}

} // namespace

int32_t FindByte(const uint8_t* bytes, int32_t count, uint8_t value)
{
    return SearchBytes(bytes, count, value, true);
}

int32_t SkipByte(const uint8_t* bytes, int32_t count, uint8_t value)
{
    return SearchBytes(bytes, count, value, false);
}

} // namespace ZEDI::Kit
