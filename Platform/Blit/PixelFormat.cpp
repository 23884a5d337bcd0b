#include "Platform/Blit/PixelFormat.h"

#include <bit>

namespace Blit
{
namespace
{
bool MakeChannel(uint32_t mask, int bitsPerPixel, Channel& channel)
{
    channel = {};
    if (mask == 0)
        return true;
    const int shift = std::countr_zero(mask);
    const uint32_t run = mask >> shift;
    const int bits = std::countr_one(run);
    if ((run >> bits) != 0 || bits > 8 || shift + bits > bitsPerPixel)
        return false;
    channel = {mask, shift, bits};
    return true;
}

uint8_t Expand(uint32_t value, int bits)
{
    const uint32_t maximum = (1u << bits) - 1;
    return static_cast<uint8_t>((value * 255 + maximum / 2) / maximum);
}

uint32_t Reduce(uint8_t value, int bits)
{
    const uint32_t maximum = (1u << bits) - 1;
    return (value * maximum + 127) / 255;
}
}

PixelFormat::PixelFormat(int bitsPerPixel, uint32_t red, uint32_t green, uint32_t blue, uint32_t alpha)
{
    if (bitsPerPixel != 8 && bitsPerPixel != 16 && bitsPerPixel != 24 && bitsPerPixel != 32)
        return;
    const uint32_t masks[4] = {red, green, blue, alpha};
    for (int i = 0; i < 4; ++i)
        if (!MakeChannel(masks[i], bitsPerPixel, m_Channels[i]))
            return;
    m_BytesPerPixel = bitsPerPixel / 8;
}

void PixelFormat::Unpack(const uint8_t* pixel, uint8_t rgba[4]) const
{
    uint32_t word = 0;
    for (int i = 0; i < m_BytesPerPixel; ++i)
        word |= static_cast<uint32_t>(pixel[i]) << (8 * i);
    for (int i = 0; i < 4; ++i)
    {
        const Channel& channel = m_Channels[i];
        rgba[i] = channel.bits == 0 ? 255 : Expand((word & channel.mask) >> channel.shift, channel.bits);
    }
}

void PixelFormat::Pack(const uint8_t rgba[4], uint8_t* pixel) const
{
    uint32_t word = 0;
    for (int i = 0; i < 4; ++i)
    {
        const Channel& channel = m_Channels[i];
        if (channel.bits != 0)
            word |= Reduce(rgba[i], channel.bits) << channel.shift;
    }
    for (int i = 0; i < m_BytesPerPixel; ++i)
        pixel[i] = static_cast<uint8_t>(word >> (8 * i));
}
}
