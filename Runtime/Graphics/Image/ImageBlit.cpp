#include "Runtime/Graphics/Image/ImageBlit.h"

#include <algorithm>
#include <cstddef>

#include "Platform/Blit/Blitter.h"
#include "Runtime/Graphics/Image/ImageConversion.h"
#include "Runtime/Graphics/Image/TextureFormat.h"
#include "Runtime/Utilities/LogAssert.h"

namespace
{
constexpr int kTexFormatARGBFloat = 6;
constexpr int kTexFormatRGB24Alternate = 8;

Blit::Surface MakeSurface(const ImageReference& image)
{
    return {image.width, image.height, image.rowBytes, GetImagePixelFormat(image.format), image.image};
}

bool RefusesFloat(const ImageReference& source, const ImageReference& destination)
{
    if (source.format != kTexFormatARGBFloat && destination.format != kTexFormatARGBFloat)
        return false;
    ErrorString("Float blitting is not supported in the standalone player");
    return true;
}
}

Blit::PixelFormat GetImagePixelFormat(int format)
{
    switch (format)
    {
    case kTexFormatAlpha8: return Blit::PixelFormat(8, 0, 0, 0, 0xFF);
    case kTexFormatARGB4444: return Blit::PixelFormat(16, 0xF00, 0xF0, 0xF, 0xF000);
    case kTexFormatRGB24:
    case kTexFormatRGB24Alternate: return Blit::PixelFormat(24, 0xFF, 0xFF00, 0xFF0000, 0);
    case kTexFormatRGBA32: return Blit::PixelFormat(32, 0xFF, 0xFF00, 0xFF0000, 0xFF000000);
    case kTexFormatARGB32: return Blit::PixelFormat(32, 0xFF00, 0xFF0000, 0xFF000000, 0xFF);
    case kTexFormatRGB565: return Blit::PixelFormat(16, 0xF800, 0x07E0, 0x001F, 0);
    case kTexFormatBGRA32: return Blit::PixelFormat(32, 0xFF0000, 0xFF00, 0xFF, 0xFF000000);
    default: return Blit::PixelFormat();
    }
}

void BlitImage(const ImageReference& source, ImageReference& destination, ImageBlitMode mode)
{
    if (source.image == nullptr || destination.image == nullptr || RefusesFloat(source, destination))
        return;
    Blit::BlitSurface(MakeSurface(source), MakeSurface(destination), static_cast<Blit::BlitMode>(mode));
}

void BlitImageAt(ImageReference& destination, int x, int y, const ImageReference& source)
{
    if (source.image == nullptr || destination.image == nullptr || RefusesFloat(source, destination))
        return;
    Blit::BlitSurfaceAt(MakeSurface(source), MakeSurface(destination), x, y);
}

void FlipImageY(ImageReference& image)
{
    Blit::FlipVertical(MakeSurface(image));
}

ImageReference GetSubImage(const ImageReference& image, int x, int y, int width, int height)
{
    if (image.image == nullptr)
        return {};
    const int left = std::clamp(x, 0, image.width);
    const int top = std::clamp(y, 0, image.height);
    const int subWidth = std::clamp(width, 0, image.width - left);
    const int subHeight = std::clamp(height, 0, image.height - top);
    const int bytesPerPixel = GetImagePixelFormat(image.format).BytesPerPixel();
    uint8_t* corner = image.image + static_cast<std::ptrdiff_t>(top) * image.rowBytes + static_cast<std::ptrdiff_t>(left) * bytesPerPixel;
    return ImageReference(subWidth, subHeight, image.rowBytes, image.format, corner);
}

void CreateMipMap(uint8_t* data, int width, int height, int format)
{
    while (width > 1 || height > 1)
    {
        const ImageReference level(width, height, GetRowBytesFromWidthAndFormat(width, format), format, data);
        data += CalculateImageSize(width, height, format);
        width = std::max(1, width / 2);
        height = std::max(1, height / 2);
        ImageReference next(width, height, GetRowBytesFromWidthAndFormat(width, format), format, data);
        BlitImage(level, next, ImageBlitMode::kFiltered);
    }
}
