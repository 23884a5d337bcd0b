#include "ZEDI/Kernels/PointExtremes.h"

#include "ZEDI/Kernels/KernelIsa.h"
#include "ZEDI/Kernels/PointExtremesForms.h"

#include <algorithm>

namespace ZEDI::Kit
{

namespace
{

bool HasAvx2()
{
    return ActiveKernelIsa() >= KernelIsa::Avx2;
}

} // namespace

void TakeLinearExtremes(const int32_t* xy, int32_t begin, int32_t end, int32_t ox, int32_t oy, int32_t wx, int32_t wy,
                        PointExtremes& found)
{
    int32_t k = HasAvx2() ? TakeLinearExtremesAvx2(xy, begin, end, ox, oy, wx, wy, found) : begin;
    for (; k < end; ++k)
    {
        const int32_t value = (xy[2 * k] - ox) * wx + (xy[2 * k + 1] - oy) * wy;
        if (value > found.largest.value)
            found.largest = {value, k};
        if (value < found.smallest.value)
            found.smallest = {value, k};
    }
}

void TakeFarthest(const int32_t* xy, int32_t begin, int32_t end, int32_t ox, int32_t oy, PointBest& found)
{
    int32_t k = HasAvx2() ? TakeFarthestAvx2(xy, begin, end, ox, oy, found) : begin;
    for (; k < end; ++k)
    {
        const int32_t dx = xy[2 * k] - ox;
        const int32_t dy = xy[2 * k + 1] - oy;
        const int32_t value = dx * dx + dy * dy;
        if (value > found.value)
            found = {value, k};
    }
}

PointBounds BoundsOfPoints(const int32_t* xy, int32_t count)
{
    PointBounds bounds{xy[0], xy[0], xy[1], xy[1]};
    int32_t k = HasAvx2() ? BoundsOfPointsAvx2(xy, count, bounds) : 1;
    for (k = std::max(k, 1); k < count; ++k)
    {
        bounds.minX = std::min(bounds.minX, xy[2 * k]);
        bounds.maxX = std::max(bounds.maxX, xy[2 * k]);
        bounds.minY = std::min(bounds.minY, xy[2 * k + 1]);
        bounds.maxY = std::max(bounds.maxY, xy[2 * k + 1]);
    }
    return bounds;
}

} // namespace ZEDI::Kit
