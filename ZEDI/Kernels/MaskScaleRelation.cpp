#include "ZEDI/Kernels/MaskScaleRelation.h"

int32_t MaskScaleRelation(int32_t maskWidth, int32_t maskHeight, int32_t imageWidth, int32_t imageHeight)
{
    if (maskWidth == imageWidth && maskHeight == imageHeight)
        return 0;
    // Tested from the smallest factor up, mask-larger before image-larger.
    for (int32_t step = 1; step <= 3; ++step)
    {
        const int64_t factor = int64_t(1) << step;
        if (maskWidth == factor * imageWidth && maskHeight == factor * imageHeight)
            return -step;
        if (imageWidth == factor * maskWidth && imageHeight == factor * maskHeight)
            return step;
    }
    return kMaskScaleNone;
}
