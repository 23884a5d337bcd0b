#include "ZEDI/Graph/GreyHalving.h"

#include "ZEDI/Kernels/KernelDispatchTable.h"

namespace ZEDI::Kit {

namespace {

bool IsAligned16(const void* pointer)
{
    return (reinterpret_cast<uintptr_t>(pointer) & 15u) == 0;
}

}  // namespace

void HalveGreyImage(const uint8_t* src, int32_t width, int32_t height, uint8_t* dst)
{
    if (width % 8 == 0 && IsAligned16(src) && IsAligned16(dst)) {
        ZEDI::Kit::KernelSlot(ZEDI::Kit::GetKernelDispatchTable().DownscaleBy2U8)(src, uint32_t(width), uint32_t(height), dst);
        return;
    }
    const int32_t halfWidth = width / 2;
    for (int32_t y = 0; y < height / 2; ++y) {
        const uint8_t* top = src + size_t(2 * y) * size_t(width);
        const uint8_t* bottom = top + width;
        uint8_t* out = dst + size_t(y) * size_t(halfWidth);
        for (int32_t x = 0; x < halfWidth; ++x) {
            out[x] = uint8_t((top[2 * x] + top[2 * x + 1] + bottom[2 * x] + bottom[2 * x + 1]) >> 2);
        }
    }
}

}  // namespace ZEDI::Kit
