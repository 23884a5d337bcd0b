#include "Runtime/GfxDevice/ImageConversion.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "Runtime/GfxDevice/TextureFormat.h"

namespace
{
int BytesPerPixel(int format)
{
    switch (format)
    {
    case kTexFormatAlpha8: return 1;
    case kTexFormatARGB4444:
    case kTexFormatRGB565: return 2;
    case kTexFormatRGB24: return 3;
    case kTexFormatRGBA32:
    case kTexFormatARGB32:
    case kTexFormatBGRA32: return 4;
    default: return 0;
    }
}

uint8_t Expand4(unsigned value)
{
    return static_cast<uint8_t>(value * 17);
}

// One pixel to RGBA bytes.
void ReadPixel(int format, const uint8_t* in, uint8_t out[4])
{
    switch (format)
    {
    case kTexFormatAlpha8: out[0] = out[1] = out[2] = 255; out[3] = in[0]; break;
    case kTexFormatARGB4444:
    {
        uint16_t v;
        std::memcpy(&v, in, 2);
        // Stored as GL's RGBA 4444: red in the top nibble.
        out[0] = Expand4((v >> 12) & 15); out[1] = Expand4((v >> 8) & 15); out[2] = Expand4((v >> 4) & 15); out[3] = Expand4(v & 15);
        break;
    }
    case kTexFormatRGB565:
    {
        uint16_t v;
        std::memcpy(&v, in, 2);
        out[0] = static_cast<uint8_t>(((v >> 11) & 31) * 255 / 31);
        out[1] = static_cast<uint8_t>(((v >> 5) & 63) * 255 / 63);
        out[2] = static_cast<uint8_t>((v & 31) * 255 / 31);
        out[3] = 255;
        break;
    }
    case kTexFormatRGB24: out[0] = in[0]; out[1] = in[1]; out[2] = in[2]; out[3] = 255; break;
    case kTexFormatRGBA32: std::memcpy(out, in, 4); break;
    case kTexFormatARGB32: out[0] = in[1]; out[1] = in[2]; out[2] = in[3]; out[3] = in[0]; break;
    case kTexFormatBGRA32: out[0] = in[2]; out[1] = in[1]; out[2] = in[0]; out[3] = in[3]; break;
    default: break;
    }
}

void WritePixel(int format, const uint8_t in[4], uint8_t* out)
{
    switch (format)
    {
    case kTexFormatAlpha8: out[0] = in[3]; break;
    case kTexFormatARGB4444:
    {
        const uint16_t v = static_cast<uint16_t>(((in[0] >> 4) << 12) | ((in[1] >> 4) << 8) | ((in[2] >> 4) << 4) | (in[3] >> 4));
        std::memcpy(out, &v, 2);
        break;
    }
    case kTexFormatRGB565:
    {
        const uint16_t v = static_cast<uint16_t>(((in[0] >> 3) << 11) | ((in[1] >> 2) << 5) | (in[2] >> 3));
        std::memcpy(out, &v, 2);
        break;
    }
    case kTexFormatRGB24: out[0] = in[0]; out[1] = in[1]; out[2] = in[2]; break;
    case kTexFormatRGBA32: std::memcpy(out, in, 4); break;
    case kTexFormatARGB32: out[0] = in[3]; out[1] = in[0]; out[2] = in[1]; out[3] = in[2]; break;
    case kTexFormatBGRA32: out[0] = in[2]; out[1] = in[1]; out[2] = in[0]; out[3] = in[3]; break;
    default: break;
    }
}
}

bool IsAnyCompressedTextureFormat(int format)
{
    return (format >= 10 && format <= 20) || (format >= 30 && format <= 36) || (format >= 38 && format <= 40);
}

// Codes 13 to 20: block width, block height, bits per pixel.
struct FixedBlockFormat
{
    int blockWidth;
    int blockHeight;
    int bitsPerPixel;
};
constexpr FixedBlockFormat kFixedBlockFormats[] = {{8, 8, 4},  {8, 4, 8},  {8, 4, 8},  {4, 4, 16},
                                                   {4, 4, 16}, {4, 4, 16}, {4, 4, 32}, {8, 8, 4}};

int CalculateImageSize(int width, int height, int format)
{
    const int blocks = ((width + 3) / 4) * ((height + 3) / 4);
    if (format >= 13 && format <= 20)
    {
        const FixedBlockFormat& block = kFixedBlockFormats[format - 13];
        const int roundedWidth = (width + block.blockWidth - 1) / block.blockWidth * block.blockWidth;
        const int roundedHeight = (height + block.blockHeight - 1) / block.blockHeight * block.blockHeight;
        return roundedWidth * roundedHeight * block.bitsPerPixel / 8;
    }
    switch (format)
    {
    // Formats the blitter cannot convert still take their bytes.
    case 6: return width * height * 16;
    case 8: return width * height * 3;
    case 9: return width * height * 2;
    case kTexFormatDXT1:
    case kTexFormatETC_RGB4:
    case kTexFormatATC_RGB4: return blocks * 8;
    case kTexFormatDXT3:
    case kTexFormatDXT5:
    case kTexFormatATC_RGBA8: return blocks * 16;
    case kTexFormatPVRTC_RGB2:
    case kTexFormatPVRTC_RGBA2: return std::max(width, 16) * std::max(height, 8) * 2 / 8;
    case kTexFormatPVRTC_RGB4:
    case kTexFormatPVRTC_RGBA4: return std::max(width, 8) * std::max(height, 8) * 4 / 8;
    default: return GetRowBytesFromWidthAndFormat(width, format) * height;
    }
}

int GetRowBytesFromWidthAndFormat(int width, int format)
{
    return width * BytesPerPixel(format);
}

bool BlitImage(const ImageReference& source, ImageReference& destination)
{
    const int sourceBytes = BytesPerPixel(source.format);
    const int destinationBytes = BytesPerPixel(destination.format);
    if (sourceBytes == 0 || destinationBytes == 0 || source.image == nullptr || destination.image == nullptr)
        return false;
    const int width = std::min(source.width, destination.width);
    const int height = std::min(source.height, destination.height);
    for (int y = 0; y < height; ++y)
    {
        const uint8_t* in = source.image + static_cast<size_t>(y) * source.rowBytes;
        uint8_t* out = destination.image + static_cast<size_t>(y) * destination.rowBytes;
        for (int x = 0; x < width; ++x)
        {
            uint8_t rgba[4];
            ReadPixel(source.format, in + x * sourceBytes, rgba);
            WritePixel(destination.format, rgba, out + x * destinationBytes);
        }
    }
    return true;
}
