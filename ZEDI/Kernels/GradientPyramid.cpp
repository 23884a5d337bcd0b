#include "ZEDI/Kernels/GradientPyramid.h"

#include "ZEDI/Kernels/KernelDispatchTable.h"

namespace ZEDI::Kit
{

namespace
{

template <typename Gradient, typename Sobel>
int32_t BuildGradientPyramid(const PyramidLevel* src, PyramidLevel* gradX, PyramidLevel* gradY, int32_t levelCount,
                             Sobel sobel)
{
    uint32_t w = levelCount > 0 ? src[0].width : 0;
    uint32_t h = levelCount > 0 ? src[0].height : 0;
    for (int32_t k = 0; k < levelCount; ++k)
    {
        gradX[k].width = gradY[k].width = w;
        gradX[k].height = gradY[k].height = h;
        if (gradX[k].pixels == nullptr || gradY[k].pixels == nullptr)
            return -1;
        sobel(static_cast<const uint8_t*>(src[k].pixels), static_cast<int32_t>(w), static_cast<int32_t>(h),
              static_cast<int32_t>(w), static_cast<Gradient*>(gradX[k].pixels), static_cast<Gradient*>(gradY[k].pixels));
        w >>= 1;
        h >>= 1;
    }
    return 0;
}

} // namespace

int32_t BuildGradientPyramidS16(const PyramidLevel* src, PyramidLevel* gradX, PyramidLevel* gradY, int32_t levelCount)
{
    return BuildGradientPyramid<int16_t>(src, gradX, gradY, levelCount, KernelSlot(gKernelDispatchTable.SobelPlanarS16));
}

int32_t BuildGradientPyramidS8(const PyramidLevel* src, PyramidLevel* gradX, PyramidLevel* gradY, int32_t levelCount)
{
    return BuildGradientPyramid<int8_t>(src, gradX, gradY, levelCount, KernelSlot(gKernelDispatchTable.SobelPlanarS8));
}

int32_t BuildGradientPyramidF32(const PyramidLevel* src, PyramidLevel* gradX, PyramidLevel* gradY, int32_t levelCount)
{
    return BuildGradientPyramid<float>(src, gradX, gradY, levelCount, KernelSlot(gKernelDispatchTable.SobelPlanarF32));
}

} // namespace ZEDI::Kit
