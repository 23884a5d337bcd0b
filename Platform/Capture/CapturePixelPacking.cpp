#include "Platform/Capture/CapturePixelPacking.h"

#include "Platform/Capture/CapturePixelPackingForms.h"

#include <algorithm>
#include <array>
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

void ResamplePixels(const uint8_t* source, FrameSize sourceSize, FrameSize size, size_t bytesPerPixel,
                    std::vector<uint8_t>& destination)
{
    destination.resize(size_t(size.width) * size_t(size.height) * bytesPerPixel);
    for (int32_t y = 0; y < size.height; ++y)
    {
        const int64_t sourceY = int64_t(y) * sourceSize.height / size.height;
        const uint8_t* row = source + size_t(sourceY) * size_t(sourceSize.width) * bytesPerPixel;
        uint8_t* out = destination.data() + size_t(y) * size_t(size.width) * bytesPerPixel;
        for (int32_t x = 0; x < size.width; ++x)
        {
            const int64_t sourceX = int64_t(x) * sourceSize.width / size.width;
            std::memcpy(out + size_t(x) * bytesPerPixel, row + size_t(sourceX) * bytesPerPixel, bytesPerPixel);
        }
    }
}

namespace
{
// One 2 x 2 block: its four lumas and its chroma pair.
void ConvertBlock(const uint8_t* top, const uint8_t* bottom, uint8_t* lumaTop, uint8_t* lumaBottom, uint8_t* pair)
{
    int sumR = 0, sumG = 0, sumB = 0;
    const uint8_t* pixels[4] = {top, top + 4, bottom, bottom + 4};
    uint8_t* lumas[4] = {lumaTop, lumaTop + 1, lumaBottom, lumaBottom + 1};
    for (int i = 0; i < 4; ++i)
    {
        *lumas[i] = LumaOf(pixels[i][2], pixels[i][1], pixels[i][0]);
        sumB += pixels[i][0];
        sumG += pixels[i][1];
        sumR += pixels[i][2];
    }
    pair[0] = CbOf((sumR + 2) / 4, (sumG + 2) / 4, (sumB + 2) / 4);
    pair[1] = CrOf((sumR + 2) / 4, (sumG + 2) / 4, (sumB + 2) / 4);
}
} // namespace

PackingForm BestPackingForm()
{
    static const PackingForm best = [] {
        __builtin_cpu_init();
        return __builtin_cpu_supports("avx2") ? PackingForm::Avx2 : PackingForm::Sse2;
    }();
    return best;
}

void BgraToNv12(const uint8_t* bgra, FrameSize size, uint8_t* nv12, PackingForm form)
{
    form = std::min(form, BestPackingForm());
    const size_t width = size_t(size.width);
    uint8_t* chroma = nv12 + width * size_t(size.height);
    for (int32_t y = 0; y < size.height; y += 2)
    {
        const uint8_t* top = bgra + size_t(y) * width * 4;
        const RowPairPacking rows = {top, top + width * 4, nv12 + size_t(y) * width, nv12 + size_t(y + 1) * width,
                                     chroma + size_t(y / 2) * width};
        int32_t x = form >= PackingForm::Avx2 ? PackRowPairAvx2(rows, 0, size.width) : 0;
        if (form >= PackingForm::Sse2)
            x = PackRowPairSse2(rows, x, size.width);
        for (; x < size.width; x += 2)
            ConvertBlock(rows.top + size_t(x) * 4, rows.bottom + size_t(x) * 4, rows.lumaTop + x,
                         rows.lumaBottom + x, rows.pairs + x);
    }
}

void GreyToNv12(const uint8_t* grey, FrameSize size, uint8_t* nv12)
{
    // Grey has equal channels, so every block's chroma is exactly 128.
    static const std::array<uint8_t, 256> kLumas = [] {
        std::array<uint8_t, 256> lumas{};
        for (int level = 0; level < 256; ++level)
            lumas[level] = LumaOf(level, level, level);
        return lumas;
    }();
    const size_t pixels = size_t(size.width) * size_t(size.height);
    for (size_t i = 0; i < pixels; ++i)
        nv12[i] = kLumas[grey[i]];
    std::memset(nv12 + pixels, 128, pixels / 2);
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
