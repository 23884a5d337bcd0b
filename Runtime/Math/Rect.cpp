#include "Runtime/Math/Rect.h"

#include <algorithm>
#include <climits>
#include <cstdint>

void Rectf::Clamp(const Rectf& other)
{
    const float oldXMax = GetXMax();
    const float oldYMax = GetYMax();
    x = std::max(x, other.x);
    y = std::max(y, other.y);
    width = std::max(std::min(oldXMax, other.GetXMax()) - x, 0.0f);
    height = std::max(std::min(oldYMax, other.GetYMax()) - y, 0.0f);
}

namespace
{
// size + corner, held at the int range instead of wrapping past it.
int SizeLessCorner(int size, int corner)
{
    return int(std::clamp<int64_t>(int64_t(size) + corner, INT_MIN, INT_MAX));
}
}

void ClipPixelRect(int& x, int& y, int& width, int& height, int maxWidth, int maxHeight)
{
    if (x < 0)
    {
        width = SizeLessCorner(width, x);
        x = 0;
    }
    if (y < 0)
    {
        height = SizeLessCorner(height, y);
        y = 0;
    }
    width = std::min(width, maxWidth);
    height = std::min(height, maxHeight);
}
