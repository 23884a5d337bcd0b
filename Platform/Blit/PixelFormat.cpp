#include "Platform/Blit/PixelFormat.h"

#include <array>
#include <bit>

namespace Blit
{
namespace
{
// Rounded scalings between a channel of 1 to 8 bits and a byte, by bit
// count, so that a pixel converts without dividing.
using ChannelTables = std::array<std::array<uint8_t, 256>, 9>;

constexpr ChannelTables MakeExpandTables()
{
    ChannelTables tables{};
    for (int bits = 1; bits <= 8; ++bits)
    {
        const uint32_t maximum = (1u << bits) - 1;
        for (uint32_t value = 0; value <= maximum; ++value)
            tables[bits][value] = static_cast<uint8_t>((value * 255 + maximum / 2) / maximum);
    }
    return tables;
}

constexpr ChannelTables MakeReduceTables()
{
    ChannelTables tables{};
    for (int bits = 1; bits <= 8; ++bits)
    {
        const uint32_t maximum = (1u << bits) - 1;
        for (uint32_t value = 0; value < 256; ++value)
            tables[bits][value] = static_cast<uint8_t>((value * maximum + 127) / 255);
    }
    return tables;
}

constexpr ChannelTables kExpandTables = MakeExpandTables();
constexpr ChannelTables kReduceTables = MakeReduceTables();

// The little-endian pixel word of 1 to 4 bytes.
uint32_t ReadWord(const uint8_t* pixel, int bytes)
{
    switch (bytes)
    {
    case 1: return pixel[0];
    case 2: return pixel[0] | static_cast<uint32_t>(pixel[1]) << 8;
    case 3: return pixel[0] | static_cast<uint32_t>(pixel[1]) << 8 | static_cast<uint32_t>(pixel[2]) << 16;
    default:
        return pixel[0] | static_cast<uint32_t>(pixel[1]) << 8 | static_cast<uint32_t>(pixel[2]) << 16 |
               static_cast<uint32_t>(pixel[3]) << 24;
    }
}

void WriteWord(uint32_t word, uint8_t* pixel, int bytes)
{
    pixel[0] = static_cast<uint8_t>(word);
    if (bytes > 1)
        pixel[1] = static_cast<uint8_t>(word >> 8);
    if (bytes > 2)
        pixel[2] = static_cast<uint8_t>(word >> 16);
    if (bytes > 3)
        pixel[3] = static_cast<uint8_t>(word >> 24);
}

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
    channel = {mask, shift, bits, kExpandTables[bits].data(), kReduceTables[bits].data()};
    return true;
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

bool PixelFormat::HasByteChannels() const
{
    for (const Channel& channel : m_Channels)
        if (channel.bits != 0 && (channel.bits != 8 || channel.shift % 8 != 0))
            return false;
    return true;
}

bool PixelFormat::HasChannelsWithinBytes() const
{
    for (const Channel& channel : m_Channels)
        if (channel.bits != 0 && channel.shift % 8 + channel.bits > 8)
            return false;
    return true;
}

void PixelFormat::Unpack(const uint8_t* pixel, uint8_t rgba[4]) const
{
    const uint32_t word = ReadWord(pixel, m_BytesPerPixel);
    for (int i = 0; i < 4; ++i)
    {
        const Channel& channel = m_Channels[i];
        rgba[i] = channel.bits == 0 ? 255 : channel.expand[(word & channel.mask) >> channel.shift];
    }
}

void PixelFormat::Pack(const uint8_t rgba[4], uint8_t* pixel) const
{
    uint32_t word = 0;
    for (int i = 0; i < 4; ++i)
    {
        const Channel& channel = m_Channels[i];
        if (channel.bits != 0)
            word |= static_cast<uint32_t>(channel.reduce[rgba[i]]) << channel.shift;
    }
    WriteWord(word, pixel, m_BytesPerPixel);
}
}
