#include "Platform/Capture/CapturePixelPacking.h"

#include <algorithm>
#include <cstring>

namespace Capture
{
namespace
{
uint8_t ClampByte(int value)
{
    return uint8_t(std::clamp(value, 0, 255));
}

// BT.601 video range in 8-bit fixed point, rounded.
uint8_t LumaOf(int r, int g, int b)
{
    return ClampByte(((66 * r + 129 * g + 25 * b + 128) >> 8) + 16);
}
uint8_t CbOf(int r, int g, int b)
{
    return ClampByte(((-38 * r - 74 * g + 112 * b + 128) >> 8) + 128);
}
uint8_t CrOf(int r, int g, int b)
{
    return ClampByte(((112 * r - 94 * g - 18 * b + 128) >> 8) + 128);
}

void WriteBgraFromYuv(uint8_t* out, int y, int cb, int cr)
{
    const int c = (y - 16) * 298;
    const int d = cb - 128;
    const int e = cr - 128;
    out[0] = ClampByte((c + 516 * d + 128) >> 8);
    out[1] = ClampByte((c - 100 * d - 208 * e + 128) >> 8);
    out[2] = ClampByte((c + 409 * e + 128) >> 8);
    out[3] = 255;
}
} // namespace

size_t PackedFrameBytes(uint32_t pixelFormat, int32_t width, int32_t height)
{
    const size_t pixels = size_t(std::max(width, 0)) * size_t(std::max(height, 0));
    if (pixelFormat == kPixelFormatNV12)
        return pixels + pixels / 2;
    if (pixelFormat == kPixelFormatBGRA)
        return pixels * 4;
    return 0;
}

void ResampleBgra(const uint8_t* source, FrameSize sourceSize, FrameSize size, std::vector<uint8_t>& destination)
{
    destination.resize(size_t(size.width) * size_t(size.height) * 4);
    for (int32_t y = 0; y < size.height; ++y)
    {
        const int64_t sourceY = int64_t(y) * sourceSize.height / size.height;
        const uint8_t* row = source + size_t(sourceY) * size_t(sourceSize.width) * 4;
        uint8_t* out = destination.data() + size_t(y) * size_t(size.width) * 4;
        for (int32_t x = 0; x < size.width; ++x)
        {
            const int64_t sourceX = int64_t(x) * sourceSize.width / size.width;
            std::memcpy(out + size_t(x) * 4, row + size_t(sourceX) * 4, 4);
        }
    }
}

void BgraToNv12(const uint8_t* bgra, FrameSize size, uint8_t* nv12)
{
    const size_t width = size_t(size.width);
    uint8_t* chroma = nv12 + width * size_t(size.height);
    for (int32_t y = 0; y < size.height; y += 2)
    {
        for (int32_t x = 0; x < size.width; x += 2)
        {
            int sumR = 0, sumG = 0, sumB = 0;
            for (int dy = 0; dy < 2; ++dy)
            {
                for (int dx = 0; dx < 2; ++dx)
                {
                    const size_t at = (size_t(y + dy) * width + size_t(x + dx));
                    const uint8_t* pixel = bgra + at * 4;
                    nv12[at] = LumaOf(pixel[2], pixel[1], pixel[0]);
                    sumB += pixel[0];
                    sumG += pixel[1];
                    sumR += pixel[2];
                }
            }
            uint8_t* pair = chroma + size_t(y / 2) * width + size_t(x);
            pair[0] = CbOf((sumR + 2) / 4, (sumG + 2) / 4, (sumB + 2) / 4);
            pair[1] = CrOf((sumR + 2) / 4, (sumG + 2) / 4, (sumB + 2) / 4);
        }
    }
}

void YuyvToNv12(const uint8_t* yuyv, FrameSize size, uint8_t* nv12)
{
    const size_t width = size_t(size.width);
    uint8_t* chroma = nv12 + width * size_t(size.height);
    for (int32_t y = 0; y < size.height; y += 2)
    {
        const uint8_t* top = yuyv + size_t(y) * width * 2;
        const uint8_t* bottom = top + width * 2;
        uint8_t* pairs = chroma + size_t(y / 2) * width;
        for (size_t x = 0; x < width; x += 2)
        {
            nv12[size_t(y) * width + x] = top[x * 2];
            nv12[size_t(y) * width + x + 1] = top[x * 2 + 2];
            nv12[size_t(y + 1) * width + x] = bottom[x * 2];
            nv12[size_t(y + 1) * width + x + 1] = bottom[x * 2 + 2];
            pairs[x] = uint8_t((top[x * 2 + 1] + bottom[x * 2 + 1] + 1) / 2);
            pairs[x + 1] = uint8_t((top[x * 2 + 3] + bottom[x * 2 + 3] + 1) / 2);
        }
    }
}

void YuyvToBgra(const uint8_t* yuyv, FrameSize size, uint8_t* bgra)
{
    const size_t pairs = size_t(size.width) * size_t(size.height) / 2;
    for (size_t i = 0; i < pairs; ++i)
    {
        const uint8_t* in = yuyv + i * 4;
        WriteBgraFromYuv(bgra + i * 8, in[0], in[1], in[3]);
        WriteBgraFromYuv(bgra + i * 8 + 4, in[2], in[1], in[3]);
    }
}

bool PackBgra(const std::vector<uint8_t>& bgra, FrameSize size, uint32_t pixelFormat, std::vector<uint8_t>& frame)
{
    if (pixelFormat == kPixelFormatBGRA)
    {
        frame = bgra;
        return true;
    }
    if (pixelFormat != kPixelFormatNV12)
        return false;
    frame.resize(PackedFrameBytes(pixelFormat, size.width, size.height));
    BgraToNv12(bgra.data(), size, frame.data());
    return true;
}
} // namespace Capture
