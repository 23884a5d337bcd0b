#include "ZEDI/Kernels/ByteSearch.h"

#include "ZEDI/Kernels/ByteSearchForms.h"
#include "ZEDI/Kernels/KernelIsa.h"

namespace ZEDI::Kit
{

namespace
{

int32_t SearchBytes(const uint8_t* bytes, int32_t count, uint8_t value, bool equal)
{
    // Each form starts where the one before stopped, at the first byte it
    // left; a form that stopped at the byte sought ends the search, as the
    // runs of binarised rows are mostly short.
    const KernelIsa isa = ActiveKernelIsa();
    const auto stops = [&](int32_t i) { return i == count || (bytes[i] == value) == equal; };
    int32_t i = 0;
    if (isa >= KernelIsa::Avx2)
    {
        i = SearchBytesAvx2(bytes, count, value, equal);
        if (stops(i))
            return i;
    }
    if (isa >= KernelIsa::Sse2)
        i += SearchBytesSse2(bytes + i, count - i, value, equal);
    while (!stops(i))
        ++i;
    return i;
}

} // namespace

int32_t FindByteAfter(const uint8_t* bytes, int32_t count, uint8_t before, uint8_t value)
{
    if (count <= 1)
        return count;
    // As above, each form starts where the wider one stopped.
    const KernelIsa isa = ActiveKernelIsa();
    const auto stops = [&](int32_t i) { return i == count || (bytes[i] == value && bytes[i - 1] == before); };
    int32_t i = 1;
    if (isa >= KernelIsa::Avx512)
    {
        i = FindByteAfterAvx512(bytes, i, count, before, value);
        if (stops(i))
            return i;
    }
    if (isa >= KernelIsa::Avx2)
    {
        i = FindByteAfterAvx2(bytes, i, count, before, value);
        if (stops(i))
            return i;
    }
    if (isa >= KernelIsa::Sse2)
        i = FindByteAfterSse2(bytes, i, count, before, value);
    while (!stops(i))
        ++i;
    return i;
}

int32_t FindByte(const uint8_t* bytes, int32_t count, uint8_t value)
{
    return SearchBytes(bytes, count, value, true);
}

int32_t SkipByte(const uint8_t* bytes, int32_t count, uint8_t value)
{
    return SearchBytes(bytes, count, value, false);
}

} // namespace ZEDI::Kit
