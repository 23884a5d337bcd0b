#include "Runtime/Math/Rect.h"

#include <algorithm>

void Rectf::Clamp(const Rectf& other)
{
    const float oldXMax = GetXMax();
    const float oldYMax = GetYMax();
    x = std::max(x, other.x);
    y = std::max(y, other.y);
    width = std::max(std::min(oldXMax, other.GetXMax()) - x, 0.0f);
    height = std::max(std::min(oldYMax, other.GetYMax()) - y, 0.0f);
}

void ClipPixelRect(int& x, int& y, int& width, int& height, int maxWidth, int maxHeight)
{
    if (x < 0)
    {
        width += x;
        x = 0;
    }
    if (y < 0)
    {
        height += y;
        y = 0;
    }
    width = std::min(width, maxWidth);
    height = std::min(height, maxHeight);
}
