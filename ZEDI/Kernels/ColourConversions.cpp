#include "ZEDI/Kernels/ColourConversions.h"

#include <algorithm>
#include <cstring>

namespace ZEDI::Kit
{

namespace
{

inline uint8_t ClampToByte(int32_t v)
{
    return uint8_t(std::clamp(v, 0, 255));
}

// Walks the 2x2 blocks of a semi-planar 4:2:0 frame; `pixel(x, y, luma, u, v)`
// receives the chroma pair in stored order. An odd last row or column is
// left out rather than read past.
template <typename Pixel>
void ForEachSemiPlanarPixel(const uint8_t* source, int32_t width, int32_t height, Pixel&& pixel)
{
    const uint8_t* chromaPlane = source + size_t(width) * size_t(height);
    for (int32_t y = 0; y + 1 < height; y += 2)
    {
        const uint8_t* chroma = chromaPlane + size_t(y / 2) * size_t(width);
        for (int32_t x = 0; x + 1 < width; x += 2)
        {
            const int32_t first = chroma[x], second = chroma[x + 1];
            for (int32_t dy = 0; dy < 2; ++dy)
            {
                const uint8_t* luma = source + size_t(y + dy) * size_t(width) + x;
                pixel(x, y + dy, luma[0], first, second);
                pixel(x + 1, y + dy, luma[1], first, second);
            }
        }
    }
}

struct Rgb
{
    uint8_t r, g, b;
};

// Baseline JPEG colour transform, 15 fraction bits centred on 127.5.
inline Rgb JpegYCbCrToRgb(int32_t y, int32_t cb, int32_t cr)
{
    return {ClampToByte(y + ((45940 * cr - 5840966) >> 15)),
            ClampToByte(y + ((4437574 - 11276 * cb - 23400 * cr) >> 15)),
            ClampToByte(y + ((58064 * cb - 7386776) >> 15))};
}

// MCUs of H x V luma blocks followed by one Cb and one Cr block; chroma
// sample (row, column) covers H x V pixels.
template <int32_t H, int32_t V>
void McuToRgb888(const uint8_t* mcu, int32_t width, int32_t height, uint8_t* destination)
{
    constexpr int32_t kBlock = 64;
    constexpr int32_t kMcuWidth = 8 * H, kMcuHeight = 8 * V;
    constexpr int32_t kMcuBytes = (H * V + 2) * kBlock;
    const int32_t mcusPerStrip = (width + kMcuWidth - 1) / kMcuWidth;
    const int32_t strips = (height + kMcuHeight - 1) / kMcuHeight;
    for (int32_t strip = 0; strip < strips; ++strip)
        for (int32_t column = 0; column < mcusPerStrip; ++column)
        {
            const uint8_t* luma = mcu + size_t(strip * mcusPerStrip + column) * kMcuBytes;
            const uint8_t* cb = luma + H * V * kBlock;
            const uint8_t* cr = cb + kBlock;
            for (int32_t py = 0; py < kMcuHeight; ++py)
            {
                const int32_t y = strip * kMcuHeight + py;
                if (y >= height)
                    break;
                for (int32_t px = 0; px < kMcuWidth; ++px)
                {
                    const int32_t x = column * kMcuWidth + px;
                    if (x >= width)
                        break;
                    const int32_t block = (py / 8) * H + px / 8;
                    const int32_t sample = (py / V) * 8 + px / H;
                    const Rgb rgb = JpegYCbCrToRgb(luma[block * kBlock + (py % 8) * 8 + px % 8], cb[sample], cr[sample]);
                    uint8_t* out = destination + 3 * (size_t(y) * size_t(width) + size_t(x));
                    out[0] = rgb.r;
                    out[1] = rgb.g;
                    out[2] = rgb.b;
                }
            }
        }
}

} // namespace

void Nv21ToRgba8888(const uint8_t* source, int32_t width, int32_t height, uint32_t* destination)
{
    ForEachSemiPlanarPixel(source, width, height, [&](int32_t x, int32_t y, int32_t luma, int32_t cr, int32_t cb) {
        const int32_t scaled = 1192 * std::max(luma - 16, 0);
        const auto channel = [](int32_t v) { return uint32_t(std::clamp(v, 0, 262143) >> 10); };
        const uint32_t r = channel(scaled + 1634 * (cr - 128));
        const uint32_t g = channel(scaled - 833 * (cr - 128) - 400 * (cb - 128));
        const uint32_t b = channel(scaled + 2066 * (cb - 128));
        destination[size_t(y) * size_t(width) + size_t(x)] = 0xFF000000u | b << 16 | g << 8 | r;
    });
}

void Nv12ToRgb565(const uint8_t* source, int32_t width, int32_t height, uint32_t* destination)
{
    uint8_t* bytes = reinterpret_cast<uint8_t*>(destination);
    ForEachSemiPlanarPixel(source, width, height, [&](int32_t x, int32_t y, int32_t luma, int32_t cb, int32_t cr) {
        const int32_t scaled = 298 * luma - 4768;
        const uint32_t r = ClampToByte((scaled + 409 * (cr - 128)) >> 8);
        const uint32_t g = ClampToByte((scaled - 100 * (cb - 128) - 208 * (cr - 128)) >> 8);
        const uint32_t b = ClampToByte((scaled + 517 * (cb - 128)) >> 8);
        // Little-endian words: the left pixel of each pair lands in the low half.
        const uint16_t packed = uint16_t((r >> 3) | (g >> 2) << 5 | (b >> 3) << 11);
        std::memcpy(bytes + 2 * (size_t(y) * size_t(width) + size_t(x)), &packed, sizeof(packed));
    });
}

void McuH1V1ToRgb888(const uint8_t* mcu, int32_t width, int32_t height, uint8_t* destination)
{
    McuToRgb888<1, 1>(mcu, width, height, destination);
}

void McuH2V2ToRgb888(const uint8_t* mcu, int32_t width, int32_t height, uint8_t* destination)
{
    McuToRgb888<2, 2>(mcu, width, height, destination);
}

void McuH2V1ToRgb888(const uint8_t* mcu, int32_t width, int32_t height, uint8_t* destination)
{
    McuToRgb888<2, 1>(mcu, width, height, destination);
}

void McuH1V2ToRgb888(const uint8_t* mcu, int32_t width, int32_t height, uint8_t* destination)
{
    McuToRgb888<1, 2>(mcu, width, height, destination);
}

void Rgb888ToYCrCb(const uint8_t* source, int32_t width, int32_t height, uint8_t* destination)
{
    const size_t pixels = size_t(width) * size_t(height);
    for (size_t i = 0; i < pixels; ++i)
    {
        const int32_t r = source[3 * i], g = source[3 * i + 1], b = source[3 * i + 2];
        const int32_t cr = ((16384 * r - 13720 * g - 2664 * b + 16384) >> 15) + 128;
        const int32_t cb = ((16384 * b - 10855 * g - 5529 * r + 16384) >> 15) + 128;
        destination[3 * i] = uint8_t((9798 * r + 19235 * g + 3736 * b + 16384) >> 15);
        destination[3 * i + 1] = uint8_t(std::min(cr, 255));
        destination[3 * i + 2] = uint8_t(std::min(cb, 255));
    }
}

int32_t CopyBytes(void* destination, const void* source, uint32_t count)
{
    std::memcpy(destination, source, count);
    return 0;
}

} // namespace ZEDI::Kit
