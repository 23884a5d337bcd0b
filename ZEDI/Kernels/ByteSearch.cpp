#include "ZEDI/Kernels/ByteSearch.h"

#include "ZEDI/Kernels/ByteSearchForms.h"
#include "ZEDI/Kernels/KernelIsa.h"

namespace ZEDI::Kit
{

int32_t FindByteAfter(const uint8_t* bytes, int32_t count, uint8_t before, uint8_t value)
{
    if (count <= 1)
        return count;
    // Each form starts where the wider one stopped; a form that stopped at
    // the step sought ends the search, as the runs of binarised rows are
    // mostly short.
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

} // namespace ZEDI::Kit
