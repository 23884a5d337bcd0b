#include "ZEDI/Features/SmallImageAlign.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

SmallImageAlignWorkspace::~SmallImageAlignWorkspace()
{
    warped.Release();
    gradientX.Release();
    gradientY.Release();
}

int32_t SmallImageAlignAccumulate(const SmallImageAlignWorkspace& workspace, const KitImage8& templ, float* normal,
                                  float* rhs, float* errorSum)
{
    const int32_t width = templ.width, height = templ.height;
    const float halfWidth = 0.5f * float(width), halfHeight = 0.5f * float(height);
    const uint8_t* s = workspace.warped.data;
    const uint8_t* t = templ.data;
    const int16_t* tx = workspace.gradientX.data;
    const int16_t* ty = workspace.gradientY.data;
    const std::vector<ColumnRange>& rows = workspace.rows;
    int32_t used = 0;
    for (int32_t y = 1; y < height - 1; ++y)
    {
        const int32_t first = std::max({rows[y - 1].first, rows[y + 1].first, rows[y].first + 1});
        const int32_t end = std::min({rows[y - 1].end, rows[y + 1].end, rows[y].end - 1});
        for (int32_t x = first; x < end; ++x)
        {
            const ptrdiff_t at = ptrdiff_t(y) * width + x;
            const float gx = float(s[at + 1] - s[at - 1] + tx[at]) / 255.0f;
            const float gy = float(s[at + width] - s[at - width] + ty[at]) / 255.0f;
            const float e = float(s[at] - t[at]) / 255.0f;
            const float gTheta = gy * (float(x) - halfWidth) - gx * (float(y) - halfHeight);
            const float j[3] = {gx, gy, gTheta};
            for (int a = 0; a < 3; ++a)
            {
                rhs[a] += j[a] * e;
                for (int b = a; b < 3; ++b)
                    normal[3 * a + b] += j[a] * j[b];
            }
            *errorSum += std::fabs(e);
            ++used;
        }
    }
    return used;
}
