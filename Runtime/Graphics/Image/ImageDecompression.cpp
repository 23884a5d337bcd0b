#include "Runtime/Graphics/Image/ImageDecompression.h"

#include <algorithm>
#include <cstring>

#include "Platform/Blit/DXTDecoder.h"
#include "Runtime/Graphics/Image/ImageConversion.h"
#include "Runtime/Graphics/Image/TextureFormat.h"
#include "Runtime/Graphics/Image/PVRTCDecoder.h"

namespace
{
constexpr int kDXTBlockEdge = 4;

bool IsDXTFormat(int format)
{
    return format == kTexFormatDXT1 || format == kTexFormatDXT3 || format == kTexFormatDXT5;
}

bool IsPVRTCFormat(int format)
{
    return format >= kTexFormatPVRTC_RGB2 && format <= kTexFormatPVRTC_RGBA4;
}

void DecompressDXT(int format, int width, int height, const uint8_t* source, uint8_t* destination)
{
    const Blit::DXTKind kind = GetDXTKind(format);
    const int blocksX = (width + kDXTBlockEdge - 1) / kDXTBlockEdge;
    const int blocksY = (height + kDXTBlockEdge - 1) / kDXTBlockEdge;
    const size_t rowBytes = static_cast<size_t>(blocksX) * kDXTBlockEdge * 4;
    const size_t blockRowBytes = static_cast<size_t>(blocksX) * Blit::DXTBlockBytes(kind);
    for (int by = 0; by < blocksY; ++by)
        Blit::DecodeDXTBlockRow(kind, source + by * blockRowBytes, blocksX,
                                destination + static_cast<size_t>(by) * kDXTBlockEdge * rowBytes, rowBytes);
}
}

Blit::DXTKind GetDXTKind(int format)
{
    return format == kTexFormatDXT1 ? Blit::DXTKind::kDXT1
                                    : (format == kTexFormatDXT3 ? Blit::DXTKind::kDXT3 : Blit::DXTKind::kDXT5);
}

int CalculateMipMapCount(int width, int height)
{
    int side = std::max(width, height);
    int count = 1;
    while (side > 1)
    {
        side >>= 1;
        ++count;
    }
    return count;
}

bool CalculateMipMapOffset(int width, int height, int format, int level, int64_t& outOffset)
{
    outOffset = 0;
    if (width <= 0 || height <= 0)
        return true;
    for (int k = 0; k < level; ++k)
    {
        const int shift = std::min(k, 31);
        const int levelSize = CalculateImageSize(std::max(1, width >> shift), std::max(1, height >> shift), format);
        if (levelSize < 0 || outOffset > INT64_MAX - levelSize)
            return false;
        outOffset += levelSize;
    }
    return true;
}

bool CalculateMipMapsSize(int width, int height, int format, int64_t& outSize)
{
    return CalculateMipMapOffset(width, height, format, CalculateMipMapCount(width, height), outSize);
}

int GetTextureFormatBlockSize(int format)
{
    if ((format >= kTexFormatDXT1 && format <= kTexFormatDXT5) || format == 20 ||
        (format >= kTexFormatETC_RGB4 && format <= kTexFormatATC_RGBA8))
        return 4;
    if (format == kTexFormatPVRTC_RGB2 || format == kTexFormatPVRTC_RGBA2)
        return 16;
    if (format == kTexFormatPVRTC_RGB4 || format == kTexFormatPVRTC_RGBA4)
        return 8;
    return 1;
}

bool IsValidTextureFormat(int format)
{
    return (format >= 1 && format <= 20) || (format >= 30 && format <= 40);
}

bool CanDecompressTextureFormat(int format)
{
    return IsDXTFormat(format) || IsPVRTCFormat(format);
}

bool DecompressNativeTextureFormat(int format, int width, int height, const uint8_t* source, uint8_t* destination)
{
    if (width <= 0 || height <= 0 || source == nullptr || destination == nullptr)
        return false;
    if (IsDXTFormat(format))
    {
        DecompressDXT(format, width, height, source, destination);
        return true;
    }
    if (IsPVRTCFormat(format))
        return DecompressPVRTC(format, width, height, source, destination);
    return false;
}
