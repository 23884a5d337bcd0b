#include "Runtime/Graphics/ImagePixels.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <string>

#include "Platform/Blit/DXTDecoder.h"
#include "Runtime/GfxDevice/TextureFormat.h"
#include "Runtime/Graphics/ImageBlit.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/Word.h"

namespace
{
const char* const kUnsupportedRead = "Unsupported texture format - needs to be ARGB32, RGBA32, BGRA32, RGB24, Alpha8 or DXT";
const char* const kUnsupportedWrite = "Unsupported texture format - needs to be ARGB32, RGBA32, RGB24 or Alpha8";

bool IsDXTFormat(int format)
{
    return format == kTexFormatDXT1 || format == kTexFormatDXT3 || format == kTexFormatDXT5;
}

bool IsReadableFormat(int format)
{
    return format == kTexFormatAlpha8 || format == kTexFormatRGB24 || format == kTexFormatRGBA32 ||
           format == kTexFormatARGB32 || format == kTexFormatBGRA32 || IsDXTFormat(format);
}

bool IsWritableFormat(int format)
{
    return format == kTexFormatAlpha8 || format == kTexFormatRGB24 || format == kTexFormatRGBA32 || format == kTexFormatARGB32;
}

int WrapCoordinate(int value, int size, int wrap)
{
    if (size <= 0)
        return 0;
    if (wrap == kImageWrapClamp)
        return std::clamp(value, 0, size - 1);
    const int remainder = value % size;
    return remainder < 0 ? remainder + size : remainder;
}

std::ptrdiff_t PixelOffset(int width, int bytesPerPixel, int x, int y)
{
    return (static_cast<std::ptrdiff_t>(y) * width + x) * bytesPerPixel;
}

// Rows of blocks are ceil(width / 4) blocks long, as the image size counts them.
ColorRGBA32 ReadDXTPixel(const uint8_t* data, int width, int format, int x, int y)
{
    const Blit::DXTKind kind = format == kTexFormatDXT1 ? Blit::DXTKind::kDXT1 : (format == kTexFormatDXT3 ? Blit::DXTKind::kDXT3 : Blit::DXTKind::kDXT5);
    const std::ptrdiff_t blocksPerRow = (width + 3) / 4;
    const uint8_t* block = data + ((y / 4) * blocksPerRow + x / 4) * Blit::DXTBlockBytes(kind);
    uint8_t rgba[16 * 4];
    Blit::DecodeDXTBlock(kind, block, rgba);
    const uint8_t* pixel = rgba + ((y % 4) * 4 + x % 4) * 4;
    return ColorRGBA32(pixel[0], pixel[1], pixel[2], pixel[3]);
}

ColorRGBA32 ReadPixel(const Blit::PixelFormat& layout, const uint8_t* pixel)
{
    uint8_t rgba[4];
    layout.Unpack(pixel, rgba);
    return ColorRGBA32(rgba[0], rgba[1], rgba[2], rgba[3]);
}

void WritePixel(const Blit::PixelFormat& layout, const ColorRGBAf& colour, uint8_t* pixel)
{
    const ColorRGBA32 bytes(colour);
    const uint8_t rgba[4] = {bytes.r, bytes.g, bytes.b, bytes.a};
    layout.Pack(rgba, pixel);
}

// Reports the last failing bound, as callers expect one line per call.
bool RectangleInside(int x, int y, int blockWidth, int blockHeight, int width, int height)
{
    if (blockWidth <= 0 || blockHeight <= 0)
    {
        ErrorString("Width and height must be positive");
        return false;
    }
    bool inside = true;
    std::string message;
    if (x < 0) { message = FormatString("Texture rectangle is out of bounds (%d < 0)", x); inside = false; }
    if (y < 0) { message = FormatString("Texture rectangle is out of bounds (%d < 0)", y); inside = false; }
    if (static_cast<long long>(x) + blockWidth > width) { message = FormatString("Texture rectangle is out of bounds (%d + %d > %d)", x, blockWidth, width); inside = false; }
    if (static_cast<long long>(y) + blockHeight > height) { message = FormatString("Texture rectangle is out of bounds (%d + %d > %d)", y, blockHeight, height); inside = false; }
    if (!inside)
        ErrorString(message);
    return inside;
}
}

void WrapImageCoordinates(int& x, int& y, int width, int height, int wrap)
{
    if (x >= 0 && x < width && y >= 0 && y < height)
        return;
    x = WrapCoordinate(x, width, wrap);
    y = WrapCoordinate(y, height, wrap);
}

ColorRGBA32 ImageGetPixel(const uint8_t* data, int width, int height, int format, int wrap, int x, int y)
{
    if (!IsReadableFormat(format) || data == nullptr || width <= 0 || height <= 0)
    {
        ErrorString(kUnsupportedRead);
        return ColorRGBA32(255, 255, 255, 255);
    }
    WrapImageCoordinates(x, y, width, height, wrap);
    if (IsDXTFormat(format))
        return ReadDXTPixel(data, width, format, x, y);
    const Blit::PixelFormat layout = GetImagePixelFormat(format);
    return ReadPixel(layout, data + PixelOffset(width, layout.BytesPerPixel(), x, y));
}

ColorRGBAf ImageGetPixelBilinear(const uint8_t* data, int width, int height, int format, int wrap, float u, float v)
{
    if (!IsReadableFormat(format))
    {
        ErrorString(kUnsupportedRead);
        return ColorRGBAf(1, 1, 1, 1);
    }
    const float fx = u * width;
    const float fy = v * height;
    const float floorX = std::floor(fx);
    const float floorY = std::floor(fy);
    const int x0 = static_cast<int>(floorX);
    const int y0 = static_cast<int>(floorY);
    const ColorRGBAf c00(ImageGetPixel(data, width, height, format, wrap, x0, y0));
    const ColorRGBAf c10(ImageGetPixel(data, width, height, format, wrap, x0 + 1, y0));
    const ColorRGBAf c01(ImageGetPixel(data, width, height, format, wrap, x0, y0 + 1));
    const ColorRGBAf c11(ImageGetPixel(data, width, height, format, wrap, x0 + 1, y0 + 1));
    const float tx = fx - floorX;
    return Lerp(Lerp(c00, c10, tx), Lerp(c01, c11, tx), fy - floorY);
}

bool ImageGetPixels(const uint8_t* data, int width, int height, int format, int x, int y, int blockWidth, int blockHeight, ColorRGBAf* colours)
{
    if (!RectangleInside(x, y, blockWidth, blockHeight, width, height))
        return false;
    if (!IsReadableFormat(format))
    {
        ErrorString(kUnsupportedRead);
        return false;
    }
    for (int row = 0; row < blockHeight; ++row)
        for (int column = 0; column < blockWidth; ++column)
            *colours++ = ColorRGBAf(ImageGetPixel(data, width, height, format, kImageWrapClamp, x + column, y + row));
    return true;
}

bool ImageSetPixels(uint8_t* data, int width, int height, int format, int x, int y, int blockWidth, int blockHeight,
                    const ColorRGBAf* colours, int colourCount)
{
    if (!IsWritableFormat(format))
    {
        ErrorString(kUnsupportedWrite);
        return false;
    }
    if (blockWidth <= 0 || blockHeight <= 0)
    {
        ErrorString("Width and height must be positive");
        return false;
    }
    if (static_cast<long long>(colourCount) < static_cast<long long>(blockWidth) * blockHeight)
    {
        ErrorString("Array size must be at least width*height");
        return false;
    }
    if (x < 0 || y < 0 || static_cast<long long>(x) + blockWidth > width || static_cast<long long>(y) + blockHeight > height)
    {
        ErrorString("Texture rectangle is out of bounds");
        return false;
    }
    const Blit::PixelFormat layout = GetImagePixelFormat(format);
    for (int row = 0; row < blockHeight; ++row)
        for (int column = 0; column < blockWidth; ++column)
            WritePixel(layout, *colours++, data + PixelOffset(width, layout.BytesPerPixel(), x + column, y + row));
    return true;
}

void ImageSetPixel(ImageReference& image, int x, int y, int wrap, const ColorRGBAf& colour)
{
    if (!IsWritableFormat(image.format))
    {
        ErrorString(kUnsupportedWrite);
        return;
    }
    if (image.image == nullptr || image.width <= 0 || image.height <= 0)
        return;
    WrapImageCoordinates(x, y, image.width, image.height, wrap);
    const Blit::PixelFormat layout = GetImagePixelFormat(image.format);
    WritePixel(layout, colour, image.image + static_cast<std::ptrdiff_t>(y) * image.rowBytes + static_cast<std::ptrdiff_t>(x) * layout.BytesPerPixel());
}

void PadImageEdges(ImageReference& image, int width, int height)
{
    const int bytesPerPixel = GetImagePixelFormat(image.format).BytesPerPixel();
    if (image.image == nullptr || bytesPerPixel == 0 || width <= 0 || height <= 0 || width > image.width || height > image.height)
        return;
    for (int row = 0; row < image.height; ++row)
    {
        uint8_t* line = image.image + static_cast<std::ptrdiff_t>(row) * image.rowBytes;
        if (row >= height)
            std::memcpy(line, image.image + static_cast<std::ptrdiff_t>(height - 1) * image.rowBytes, static_cast<size_t>(width) * bytesPerPixel);
        const uint8_t* last = line + static_cast<std::ptrdiff_t>(width - 1) * bytesPerPixel;
        for (int column = width; column < image.width; ++column)
            std::memcpy(line + static_cast<std::ptrdiff_t>(column) * bytesPerPixel, last, bytesPerPixel);
    }
}
