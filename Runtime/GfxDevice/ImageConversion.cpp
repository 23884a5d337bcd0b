#include "Runtime/GfxDevice/ImageConversion.h"

#include <algorithm>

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
