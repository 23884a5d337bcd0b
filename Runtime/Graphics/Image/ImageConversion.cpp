#include "Runtime/Graphics/Image/ImageConversion.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "Runtime/Graphics/Image/TextureFormat.h"

namespace
{
int BytesPerPixel(int format)
{
    switch (format)
    {
    case kTexFormatAlpha8: return 1;
    case kTexFormatARGB4444:
    case kTexFormatRGB565:
    case 9: return 2;
    case kTexFormatRGB24:
    case 8: return 3;
    case kTexFormatRGBA32:
    case kTexFormatARGB32:
    case kTexFormatBGRA32: return 4;
    case 6: return 16;
    default: return 0;
    }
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

int64_t BlockCount(int64_t side, int blockSide)
{
    return (side + blockSide - 1) / blockSide;
}
}

bool IsAnyCompressedTextureFormat(int format)
{
    return (format >= 10 && format <= 20) || (format >= 30 && format <= 36) || (format >= 38 && format <= 40);
}

bool GetCompressedBlockLayout(int format, CompressedBlockLayout& layout)
{
    if (format >= 13 && format <= 20)
    {
        const FixedBlockFormat& block = kFixedBlockFormats[format - 13];
        layout = {block.blockWidth, block.blockHeight, block.blockWidth * block.blockHeight * block.bitsPerPixel / 8};
        return true;
    }
    switch (format)
    {
    case kTexFormatDXT1:
    case kTexFormatETC_RGB4:
    case kTexFormatATC_RGB4: layout = {4, 4, 8}; return true;
    case kTexFormatDXT3:
    case kTexFormatDXT5:
    case kTexFormatATC_RGBA8: layout = {4, 4, 16}; return true;
    default: return false;
    }
}

int CalculateImageSize(int width, int height, int format)
{
    // Products are formed in 64 bits: sides from stored files can make them wrap in an int.
    const int64_t w = width;
    const int64_t h = height;
    int64_t size = 0;
    CompressedBlockLayout block;
    if (GetCompressedBlockLayout(format, block))
        // Partial blocks at the right and bottom edges are stored whole.
        size = BlockCount(w, block.width) * BlockCount(h, block.height) * block.bytes;
    else
    {
        switch (format)
        {
        case kTexFormatPVRTC_RGB2:
        case kTexFormatPVRTC_RGBA2: size = std::max<int64_t>(w, 16) * std::max<int64_t>(h, 8) * 2 / 8; break;
        case kTexFormatPVRTC_RGB4:
        case kTexFormatPVRTC_RGBA4: size = std::max<int64_t>(w, 8) * std::max<int64_t>(h, 8) * 4 / 8; break;
        default: size = w * BytesPerPixel(format) * h; break;
        }
    }
    return size <= INT32_MAX ? static_cast<int>(size) : -1;
}

bool CopyCompressedImagePadded(int format, const uint8_t* source, int width, int height, uint8_t* destination,
                               int destinationWidth, int destinationHeight, bool zeroFill)
{
    CompressedBlockLayout block;
    if (!GetCompressedBlockLayout(format, block))
        return false;
    const size_t sourceRowBytes = static_cast<size_t>(BlockCount(width, block.width)) * block.bytes;
    const size_t destinationRowBytes = static_cast<size_t>(BlockCount(destinationWidth, block.width)) * block.bytes;
    const int64_t sourceRows = BlockCount(height, block.height);
    const int64_t destinationRows = BlockCount(destinationHeight, block.height);
    const size_t copiedBytes = std::min(sourceRowBytes, destinationRowBytes);
    for (int64_t row = 0; row < destinationRows; ++row)
    {
        uint8_t* to = destination + row * destinationRowBytes;
        const bool inside = row < sourceRows;
        if (inside)
            std::memcpy(to, source + row * sourceRowBytes, copiedBytes);
        if (zeroFill)
            std::memset(to + (inside ? copiedBytes : 0), 0, destinationRowBytes - (inside ? copiedBytes : 0));
    }
    return true;
}

void ExpandDXT1Blocks(const uint8_t* source, int width, int height, uint8_t* destination, int destinationWidth)
{
    constexpr size_t kSourceBlockBytes = 8;
    constexpr size_t kExpandedBlockBytes = 16;
    const int64_t columns = BlockCount(width, 4);
    const int64_t rows = BlockCount(height, 4);
    const size_t destinationRowBytes = static_cast<size_t>(BlockCount(destinationWidth, 4)) * kExpandedBlockBytes;
    for (int64_t row = 0; row < rows; ++row)
    {
        uint8_t* to = destination + row * destinationRowBytes;
        for (int64_t column = 0; column < columns; ++column, source += kSourceBlockBytes, to += kExpandedBlockBytes)
        {
            // An explicit alpha block of all ones: every pixel stays opaque.
            std::memset(to, 0xFF, kExpandedBlockBytes - kSourceBlockBytes);
            std::memcpy(to + kExpandedBlockBytes - kSourceBlockBytes, source, kSourceBlockBytes);
        }
    }
}

int GetRowBytesFromWidthAndFormat(int width, int format)
{
    return width * BytesPerPixel(format);
}
