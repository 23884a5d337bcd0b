#include "Platform/Blit/DXTDecoder.h"

#include <cstring>

namespace Blit
{
namespace
{
uint16_t ReadShort(const uint8_t* data)
{
    return static_cast<uint16_t>(data[0] | data[1] << 8);
}

void Expand565(uint16_t value, int rgb[3])
{
    const int red = (value >> 11) & 31;
    const int green = (value >> 5) & 63;
    const int blue = value & 31;
    rgb[0] = (red << 3) | (red >> 2);
    rgb[1] = (green << 2) | (green >> 4);
    rgb[2] = (blue << 3) | (blue >> 2);
}

// The colour half of every kind; DXT1 alone has the three-colour mode with
// a transparent fourth entry.
void DecodeColours(const uint8_t* block, bool allowThreeColour, uint8_t* rgba)
{
    const uint16_t first = ReadShort(block);
    const uint16_t second = ReadShort(block + 2);
    int palette[4][4];
    Expand565(first, palette[0]);
    Expand565(second, palette[1]);
    palette[0][3] = palette[1][3] = palette[2][3] = palette[3][3] = 255;
    const bool fourColours = !allowThreeColour || first > second;
    for (int channel = 0; channel < 3; ++channel)
    {
        const int a = palette[0][channel];
        const int b = palette[1][channel];
        if (fourColours)
        {
            palette[2][channel] = (2 * a + b) / 3;
            palette[3][channel] = (a + 2 * b) / 3;
        }
        else
        {
            palette[2][channel] = (a + b) / 2;
            palette[3][channel] = 0;
        }
    }
    if (!fourColours)
        palette[3][3] = 0;
    const uint32_t indices = static_cast<uint32_t>(block[4]) | block[5] << 8 | block[6] << 16 | static_cast<uint32_t>(block[7]) << 24;
    for (int pixel = 0; pixel < 16; ++pixel)
    {
        const int* colour = palette[(indices >> (2 * pixel)) & 3];
        for (int channel = 0; channel < 4; ++channel)
            rgba[pixel * 4 + channel] = static_cast<uint8_t>(colour[channel]);
    }
}

void DecodeExplicitAlpha(const uint8_t* block, uint8_t* rgba)
{
    for (int pixel = 0; pixel < 16; ++pixel)
    {
        const int nibble = (block[pixel / 2] >> (4 * (pixel & 1))) & 15;
        rgba[pixel * 4 + 3] = static_cast<uint8_t>(nibble * 17);
    }
}

void DecodeInterpolatedAlpha(const uint8_t* block, uint8_t* rgba)
{
    const int first = block[0];
    const int second = block[1];
    int palette[8] = {first, second};
    if (first > second)
        for (int i = 1; i < 7; ++i)
            palette[i + 1] = ((7 - i) * first + i * second) / 7;
    else
    {
        for (int i = 1; i < 5; ++i)
            palette[i + 1] = ((5 - i) * first + i * second) / 5;
        palette[6] = 0;
        palette[7] = 255;
    }
    uint64_t indices = 0;
    for (int i = 0; i < 6; ++i)
        indices |= static_cast<uint64_t>(block[2 + i]) << (8 * i);
    for (int pixel = 0; pixel < 16; ++pixel)
        rgba[pixel * 4 + 3] = static_cast<uint8_t>(palette[(indices >> (3 * pixel)) & 7]);
}
}

int DXTBlockBytes(DXTKind kind)
{
    return kind == DXTKind::kDXT1 ? 8 : 16;
}

void DecodeDXTBlock(DXTKind kind, const uint8_t* block, uint8_t* rgba)
{
    switch (kind)
    {
    case DXTKind::kDXT1:
        DecodeColours(block, true, rgba);
        break;
    case DXTKind::kDXT3:
        DecodeColours(block + 8, false, rgba);
        DecodeExplicitAlpha(block, rgba);
        break;
    case DXTKind::kDXT5:
        DecodeColours(block + 8, false, rgba);
        DecodeInterpolatedAlpha(block, rgba);
        break;
    }
}

void DecodeDXTBlockRow(DXTKind kind, const uint8_t* blocks, int blockCount, uint8_t* rgba, size_t rowBytes)
{
    uint8_t block[16 * 4];
    for (int column = 0; column < blockCount; ++column, blocks += DXTBlockBytes(kind))
    {
        DecodeDXTBlock(kind, blocks, block);
        for (int row = 0; row < 4; ++row)
            std::memcpy(rgba + row * rowBytes + static_cast<size_t>(column) * 16, block + row * 16, 16);
    }
}
}
