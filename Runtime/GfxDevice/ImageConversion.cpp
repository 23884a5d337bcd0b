#include "Runtime/GfxDevice/ImageConversion.h"

#include <algorithm>
#include <cstdint>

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
    // Products are formed in 64 bits: sides from stored files can make them wrap in an int.
    const int64_t w = width;
    const int64_t h = height;
    const int64_t blocks = ((w + 3) / 4) * ((h + 3) / 4);
    int64_t size = 0;
    if (format >= 13 && format <= 20)
    {
        const FixedBlockFormat& block = kFixedBlockFormats[format - 13];
        const int64_t roundedWidth = (w + block.blockWidth - 1) / block.blockWidth * block.blockWidth;
        const int64_t roundedHeight = (h + block.blockHeight - 1) / block.blockHeight * block.blockHeight;
        size = roundedWidth * roundedHeight * block.bitsPerPixel / 8;
    }
    else
    {
        switch (format)
        {
        // Formats the blitter cannot convert still take their bytes.
        case 6: size = w * h * 16; break;
        case 8: size = w * h * 3; break;
        case 9: size = w * h * 2; break;
        case kTexFormatDXT1:
        case kTexFormatETC_RGB4:
        case kTexFormatATC_RGB4: size = blocks * 8; break;
        case kTexFormatDXT3:
        case kTexFormatDXT5:
        case kTexFormatATC_RGBA8: size = blocks * 16; break;
        case kTexFormatPVRTC_RGB2:
        case kTexFormatPVRTC_RGBA2: size = std::max<int64_t>(w, 16) * std::max<int64_t>(h, 8) * 2 / 8; break;
        case kTexFormatPVRTC_RGB4:
        case kTexFormatPVRTC_RGBA4: size = std::max<int64_t>(w, 8) * std::max<int64_t>(h, 8) * 4 / 8; break;
        default: size = w * BytesPerPixel(format) * h; break;
        }
    }
    return size <= INT32_MAX ? static_cast<int>(size) : -1;
}

int GetRowBytesFromWidthAndFormat(int width, int format)
{
    return width * BytesPerPixel(format);
}
