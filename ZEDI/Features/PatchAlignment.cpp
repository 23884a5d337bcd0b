#include "ZEDI/Features/PatchAlignment.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace
{

constexpr float kInverse255 = 0.003921569f;

} // namespace

int32_t AccumulatePatchNormalEquations(const KitImage8& warped, const KitArray<PatchRowSpan>& spans,
                                       const KitImage8& reference, const KitImage16& dx, const KitImage16& dy,
                                       float* normal, float* rhs, float* errorSum)
{
    const int32_t width = warped.width;
    const int32_t height = reference.height;
    const float cx = float(width) * 0.5f;
    const float cy = float(height) * 0.5f;
    int32_t used = 0;
    for (int32_t i = 1; i < height - 1; ++i)
    {
        const int32_t start = std::max({spans[i + 1].first, spans[i - 1].first, spans[i].first + 1});
        const int32_t end = std::min({spans[i + 1].last, spans[i - 1].last, spans[i].last - 1});
        if (start >= end)
            continue;
        used += end - start;
        const ptrdiff_t row = ptrdiff_t(i) * width;
        const uint8_t* w = warped.data + row;
        const uint8_t* t = reference.data + row;
        const int16_t* gradientX = dx.data + row;
        const int16_t* gradientY = dy.data + row;
        for (int32_t j = start; j < end; ++j)
        {
            const float gx = float(gradientX[j] + w[j + 1] - w[j - 1]) * kInverse255;
            const float gy = float(gradientY[j] + w[j + width] - w[j - width]) * kInverse255;
            const float e = float(w[j] - t[j]) * kInverse255;
            const float gTheta = gy * (float(j) - cx) - (float(i) - cy) * gx;
            rhs[0] += gx * e;
            rhs[1] += gy * e;
            rhs[2] += gTheta * e;
            normal[0] += gx * gx;
            normal[1] += gx * gy;
            normal[2] += gx * gTheta;
            normal[4] += gy * gy;
            normal[5] += gy * gTheta;
            normal[8] += gTheta * gTheta;
            *errorSum += std::fabs(e);
        }
    }
    return used;
}
