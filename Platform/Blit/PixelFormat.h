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
    // The channel's values widened to 8 bits, and 8-bit values narrowed to it.
    const uint8_t* expand = nullptr;
    const uint8_t* reduce = nullptr;

    bool operator==(const Channel&) const = default;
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
    // The same layout: pixels copy byte for byte.
    bool operator==(const PixelFormat&) const = default;
    // Every channel is a whole byte of the pixel, so bytes filter independently.
    bool HasByteChannels() const;
    // Every present channel lies inside one byte of the pixel, so each byte
    // converts on its own.
    bool HasChannelsWithinBytes() const;
    int BytesPerPixel() const { return m_BytesPerPixel; }
    // Red, green, blue, alpha.
    const Channel& GetChannel(int index) const { return m_Channels[index]; }

    // One pixel to red, green, blue, alpha bytes; absent channels read 255.
    void Unpack(const uint8_t* pixel, uint8_t rgba[4]) const;
    void Pack(const uint8_t rgba[4], uint8_t* pixel) const;

private:
    int m_BytesPerPixel = 0;
    Channel m_Channels[4];
};
}
