#include "Platform/Capture/CapturePixelPacking.h"

#include <emmintrin.h>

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

// Blue, green and red of eight BGRA pixels as 16-bit lanes.
struct Channels
{
    __m128i b, g, r;
};

Channels LoadChannels(const uint8_t* bgra)
{
    const __m128i low = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bgra));
    const __m128i high = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bgra + 16));
    const __m128i byte = _mm_set1_epi32(0xFF);
    const auto channel = [&](int shift) {
        return _mm_packs_epi32(_mm_and_si128(_mm_srli_epi32(low, shift), byte),
                               _mm_and_si128(_mm_srli_epi32(high, shift), byte));
    };
    return {channel(0), channel(8), channel(16)};
}

// The lumas of eight pixels; the sums stay below 2^16 and the results within
// 16 to 235, so 16-bit lanes and no clamping give the plain routine's values.
void StoreLumas(const Channels& c, uint8_t* luma)
{
    __m128i sum = _mm_add_epi16(_mm_mullo_epi16(c.r, _mm_set1_epi16(66)), _mm_mullo_epi16(c.g, _mm_set1_epi16(129)));
    sum = _mm_add_epi16(sum, _mm_mullo_epi16(c.b, _mm_set1_epi16(25)));
    sum = _mm_add_epi16(_mm_srli_epi16(_mm_add_epi16(sum, _mm_set1_epi16(128)), 8), _mm_set1_epi16(16));
    _mm_storel_epi64(reinterpret_cast<__m128i*>(luma), _mm_packus_epi16(sum, sum));
}

// Rounded means of each 2 x 2 block of a channel, as four 32-bit lanes.
__m128i BlockMeans(__m128i top, __m128i bottom)
{
    const __m128i sums = _mm_madd_epi16(_mm_add_epi16(top, bottom), _mm_set1_epi16(1));
    return _mm_srai_epi32(_mm_add_epi32(sums, _mm_set1_epi32(2)), 2);
}

// (kr r + kg g + kb b + 128) >> 8, plus 128: within 16 to 240, no clamping.
__m128i ChromaOf(__m128i r, __m128i g, __m128i b, int kr, int kg, int kb)
{
    // The means are below 2^8 and the weights fit 16 bits: one multiply-add
    // of (r, g) pairs and one of (b, rounding) pairs.
    const __m128i rg = _mm_or_si128(r, _mm_slli_epi32(g, 16));
    const __m128i bOne = _mm_or_si128(b, _mm_slli_epi32(_mm_set1_epi32(1), 16));
    const __m128i sum = _mm_add_epi32(_mm_madd_epi16(rg, _mm_set1_epi32((kg << 16) | (kr & 0xFFFF))),
                                      _mm_madd_epi16(bOne, _mm_set1_epi32((128 << 16) | (kb & 0xFFFF))));
    return _mm_add_epi32(_mm_srai_epi32(sum, 8), _mm_set1_epi32(128));
}

// Four blocks of two rows: eight lumas of each row and four chroma pairs.
void ConvertEightColumns(const uint8_t* top, const uint8_t* bottom, uint8_t* lumaTop, uint8_t* lumaBottom,
                         uint8_t* pairs)
{
    const Channels upper = LoadChannels(top);
    const Channels lower = LoadChannels(bottom);
    StoreLumas(upper, lumaTop);
    StoreLumas(lower, lumaBottom);
    const __m128i r = BlockMeans(upper.r, lower.r);
    const __m128i g = BlockMeans(upper.g, lower.g);
    const __m128i b = BlockMeans(upper.b, lower.b);
    const __m128i cb = ChromaOf(r, g, b, -38, -74, 112);
    const __m128i cr = ChromaOf(r, g, b, 112, -94, -18);
    const __m128i interleaved = _mm_or_si128(cb, _mm_slli_epi32(cr, 16));
    _mm_storel_epi64(reinterpret_cast<__m128i*>(pairs), _mm_packus_epi16(interleaved, interleaved));
}

void ConvertRows(const uint8_t* bgra, FrameSize size, uint8_t* nv12, int32_t firstVectorColumnEnd)
{
    const size_t width = size_t(size.width);
    uint8_t* chroma = nv12 + width * size_t(size.height);
    for (int32_t y = 0; y < size.height; y += 2)
    {
        const uint8_t* top = bgra + size_t(y) * width * 4;
        const uint8_t* bottom = top + width * 4;
        uint8_t* lumaTop = nv12 + size_t(y) * width;
        uint8_t* lumaBottom = lumaTop + width;
        uint8_t* pairs = chroma + size_t(y / 2) * width;
        int32_t x = 0;
        for (; x + 8 <= firstVectorColumnEnd; x += 8)
            ConvertEightColumns(top + size_t(x) * 4, bottom + size_t(x) * 4, lumaTop + x, lumaBottom + x, pairs + x);
        for (; x < size.width; x += 2)
            ConvertBlock(top + size_t(x) * 4, bottom + size_t(x) * 4, lumaTop + x, lumaBottom + x, pairs + x);
    }
}
} // namespace

void BgraToNv12(const uint8_t* bgra, FrameSize size, uint8_t* nv12)
{
    ConvertRows(bgra, size, nv12, size.width);
}

void BgraToNv12Plain(const uint8_t* bgra, FrameSize size, uint8_t* nv12)
{
    ConvertRows(bgra, size, nv12, 0);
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
