#include "ZEDI/Kernels/ImageWarps.h"

#include <cmath>
#include <cstring>

namespace ZEDI::Kit
{

namespace
{

// Bilinear sample of channel c at integer (px, py) with fractions (fx, fy).
// A zero fraction never reads the neighbour beyond it, so samples on the last
// column or row stay inside the image.
float Bilinear(const uint8_t* src, int32_t rowBytes, int32_t channels, int32_t c, int32_t px, int32_t py, float fx,
               float fy)
{
    const uint8_t* p = src + static_cast<size_t>(py) * rowBytes + static_cast<size_t>(px) * channels + c;
    const float p00 = p[0];
    const float p01 = fx != 0.0f ? p[channels] : p00;
    float top = p00 + fx * (p01 - p00);
    float bottom = top;
    if (fy != 0.0f)
    {
        const float p10 = p[rowBytes];
        const float p11 = fx != 0.0f ? p[rowBytes + channels] : p10;
        bottom = p10 + fx * (p11 - p10);
    }
    return top + fy * (bottom - top);
}

void WarpPerspective(const uint8_t* src, int32_t srcWidth, int32_t srcHeight, uint8_t* dst, int32_t dstWidth,
                     int32_t dstHeight, const float* h, int32_t channels)
{
    std::memset(dst, 0, static_cast<size_t>(dstWidth) * dstHeight * channels);
    const int32_t rowBytes = srcWidth * channels;
    for (int32_t v = 0; v < dstHeight; ++v)
    {
        float w = h[7] * static_cast<float>(v) + h[8];
        float xnum = h[1] * static_cast<float>(v) + h[2];
        float ynum = h[4] * static_cast<float>(v) + h[5];
        uint8_t* out = dst + static_cast<size_t>(v) * dstWidth * channels;
        for (int32_t u = 0; u < dstWidth; ++u)
        {
            const float r = 1.0f / w;
            const float x = xnum * r;
            const float y = ynum * r;
            w += h[6];
            xnum += h[0];
            ynum += h[3];
            if (!(x >= 0.0f && y >= 0.0f))
                continue;
            const float fpx = std::floor(x), fpy = std::floor(y);
            if (!(fpx < static_cast<float>(srcWidth - 1) && fpy < static_cast<float>(srcHeight - 1)))
                continue;
            const int32_t px = static_cast<int32_t>(fpx), py = static_cast<int32_t>(fpy);
            for (int32_t c = 0; c < channels; ++c)
                out[u * channels + c] =
                    static_cast<uint8_t>(Bilinear(src, rowBytes, channels, c, px, py, x - fpx, y - fpy));
        }
    }
}

} // namespace

void WarpPerspectiveGrey(const uint8_t* src, int32_t srcWidth, int32_t srcHeight, uint8_t* dst, int32_t dstWidth,
                         int32_t dstHeight, const float* homography)
{
    WarpPerspective(src, srcWidth, srcHeight, dst, dstWidth, dstHeight, homography, 1);
}

void WarpPerspectiveRgb(const uint8_t* src, int32_t srcWidth, int32_t srcHeight, uint8_t* dst, int32_t dstWidth,
                        int32_t dstHeight, const float* homography)
{
    WarpPerspective(src, srcWidth, srcHeight, dst, dstWidth, dstHeight, homography, 3);
}

int32_t SampleAffinePatchF32(const uint8_t* src, int32_t width, int32_t height, const float* centre, const float* map,
                             uint8_t* dst, int32_t size)
{
    const float half = static_cast<float>(size) / 2.0f;
    auto position = [&](int32_t j, int32_t i, float& x, float& y) {
        x = centre[0] + map[0] * (static_cast<float>(j) - half) + map[1] * (static_cast<float>(i) - half);
        y = centre[1] + map[2] * (static_cast<float>(j) - half) + map[3] * (static_cast<float>(i) - half);
    };
    const int32_t last = size - 1;
    const int32_t cornerJ[4] = {0, last, 0, last};
    const int32_t cornerI[4] = {0, 0, last, last};
    for (int32_t k = 0; k < 4; ++k)
    {
        float x, y;
        position(cornerJ[k], cornerI[k], x, y);
        if (!(x >= 0.0f && x <= static_cast<float>(width - 1) && y >= 0.0f && y <= static_cast<float>(height - 1)))
            return 1;
    }
    for (int32_t i = 0; i < size; ++i)
    {
        float x, y;
        position(0, i, x, y);
        for (int32_t j = 0; j < size; ++j)
        {
            // The corners bound the patch, but accumulated steps may drift a hair past them.
            const float cx = std::fmin(std::fmax(x, 0.0f), static_cast<float>(width - 1));
            const float cy = std::fmin(std::fmax(y, 0.0f), static_cast<float>(height - 1));
            const int32_t px = static_cast<int32_t>(cx), py = static_cast<int32_t>(cy);
            dst[i * size + j] = static_cast<uint8_t>(
                Bilinear(src, width, 1, 0, px, py, cx - static_cast<float>(px), cy - static_cast<float>(py)));
            x += map[0];
            y += map[2];
        }
    }
    return 0;
}

int32_t SampleAffinePatch8x8Fixed(const uint8_t* src, int32_t width, int32_t height, const int32_t* centre,
                                  const int32_t* map, uint8_t* dst)
{
    const int64_t dx = map[0], dy = map[1], ex = map[2], ey = map[3];
    auto x = [&](int32_t j, int32_t i) { return centre[0] + (j - 4) * dx + (i - 4) * ex; };
    auto y = [&](int32_t j, int32_t i) { return centre[1] + (j - 4) * dy + (i - 4) * ey; };
    const int64_t maxX = static_cast<int64_t>(width - 1) * 65536;
    const int64_t maxY = static_cast<int64_t>(height - 1) * 65536;
    const int32_t corners[4][2] = {{0, 0}, {7, 0}, {0, 7}, {7, 7}};
    for (const auto& c : corners)
    {
        const int64_t cx = x(c[0], c[1]), cy = y(c[0], c[1]);
        if (cx < 0 || cx > maxX || cy < 0 || cy > maxY)
            return 1;
    }
    for (int32_t i = 0; i < 8; ++i)
    {
        for (int32_t j = 0; j < 8; ++j)
        {
            // Positions are affine in (j, i): every sample lies inside the corners' hull.
            const int64_t sx = x(j, i), sy = y(j, i);
            const int32_t px = static_cast<int32_t>(sx >> 16), py = static_cast<int32_t>(sy >> 16);
            const int32_t fx = static_cast<int32_t>((sx >> 8) & 255), fy = static_cast<int32_t>((sy >> 8) & 255);
            const uint8_t* p = src + static_cast<size_t>(py) * width + px;
            const int32_t p00 = p[0];
            const int32_t p01 = fx != 0 ? p[1] : p00;
            const int32_t top = p00 + ((fx * (p01 - p00)) >> 8);
            int32_t bottom = top;
            if (fy != 0)
            {
                const int32_t p10 = p[width];
                const int32_t p11 = fx != 0 ? p[width + 1] : p10;
                bottom = p10 + ((fx * (p11 - p10)) >> 8);
            }
            dst[8 * i + j] = static_cast<uint8_t>(top + ((fy * (bottom - top)) >> 8));
        }
    }
    return 0;
}

} // namespace ZEDI::Kit
