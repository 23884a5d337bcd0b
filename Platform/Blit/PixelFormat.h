#pragma once

// A pixel layout described by the channel masks of its little-endian pixel
// word; a channel with a zero mask is absent.

#include <cstdint>

namespace Blit
{
struct Channel
{
    uint32_t mask = 0;
    int shift = 0;
    int bits = 0;
};

class PixelFormat
{
public:
    // An invalid layout: nothing is blitted to or from it.
    PixelFormat() = default;
    // bitsPerPixel is 8, 16, 24 or 32, and each mask a contiguous bit run
    // inside it; anything else gives an invalid layout.
    PixelFormat(int bitsPerPixel, uint32_t red, uint32_t green, uint32_t blue, uint32_t alpha);

    bool IsValid() const { return m_BytesPerPixel != 0; }
    int BytesPerPixel() const { return m_BytesPerPixel; }

    // One pixel to red, green, blue, alpha bytes; absent channels read 255.
    void Unpack(const uint8_t* pixel, uint8_t rgba[4]) const;
    void Pack(const uint8_t rgba[4], uint8_t* pixel) const;

private:
    int m_BytesPerPixel = 0;
    Channel m_Channels[4];
};
}
