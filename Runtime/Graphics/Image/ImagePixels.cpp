#include "Runtime/Graphics/Image/ImagePixels.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <string>
#include <vector>

#include "Platform/Blit/DXTDecoder.h"
#include "Runtime/Graphics/Image/TextureFormat.h"
#include "Runtime/Graphics/Image/ImageBlit.h"
#include "Runtime/Graphics/Image/ImageDecompression.h"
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
    const Blit::DXTKind kind = GetDXTKind(format);
    const std::ptrdiff_t blocksPerRow = (width + 3) / 4;
    const uint8_t* block = data + ((y / 4) * blocksPerRow + x / 4) * Blit::DXTBlockBytes(kind);
    uint8_t rgba[16 * 4];
    Blit::DecodeDXTBlock(kind, block, rgba);
    const uint8_t* pixel = rgba + ((y % 4) * 4 + x % 4) * 4;
    return ColorRGBA32(pixel[0], pixel[1], pixel[2], pixel[3]);
}

// Decodes each block under the rectangle once, a block row at a time.
void ReadDXTRectangle(const uint8_t* data, int width, int format, int x, int y, int blockWidth, int blockHeight,
                      ColorRGBAf* colours)
{
    constexpr size_t kStackBytes = 2000;
    const Blit::DXTKind kind = GetDXTKind(format);
    const int firstColumn = x / 4;
    const int columns = (x + blockWidth - 1) / 4 - firstColumn + 1;
    const size_t rowBytes = static_cast<size_t>(columns) * 16;
    const size_t blocksPerRow = static_cast<size_t>(width + 3) / 4;
    uint8_t stackBuffer[kStackBytes];
    std::vector<uint8_t> heapBuffer;
    uint8_t* decoded = stackBuffer;
    if (rowBytes * 4 > kStackBytes)
    {
        heapBuffer.resize(rowBytes * 4);
        decoded = heapBuffer.data();
    }
    for (int blockRow = y / 4; blockRow <= (y + blockHeight - 1) / 4; ++blockRow)
    {
        Blit::DecodeDXTBlockRow(kind, data + (blockRow * blocksPerRow + firstColumn) * Blit::DXTBlockBytes(kind), columns,
                                decoded, rowBytes);
        const int top = std::max(y, blockRow * 4);
        const int bottom = std::min(y + blockHeight, blockRow * 4 + 4);
        for (int row = top; row < bottom; ++row)
        {
            const uint8_t* pixel = decoded + static_cast<size_t>(row - blockRow * 4) * rowBytes + (x - firstColumn * 4) * 4;
            ColorRGBAf* out = colours + static_cast<std::ptrdiff_t>(row - y) * blockWidth;
            for (int column = 0; column < blockWidth; ++column, pixel += 4)
                out[column] = ColorRGBAf(ColorRGBA32(pixel[0], pixel[1], pixel[2], pixel[3]));
        }
    }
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
    // Inside the image the four texels are one rectangle read (one block decode for DXT).
    ColorRGBAf texels[4];
    if (x0 >= 0 && y0 >= 0 && x0 + 1 < width && y0 + 1 < height && data != nullptr)
        ImageGetPixels(data, width, height, format, x0, y0, 2, 2, texels);
    else
        for (int i = 0; i < 4; ++i)
            texels[i] = ColorRGBAf(ImageGetPixel(data, width, height, format, wrap, x0 + i % 2, y0 + i / 2));
    const float tx = fx - floorX;
    return Lerp(Lerp(texels[0], texels[1], tx), Lerp(texels[2], texels[3], tx), fy - floorY);
}

bool ImageGetPixels(const uint8_t* data, int width, int height, int format, int x, int y, int blockWidth, int blockHeight, ColorRGBAf* colours)
{
    if (!RectangleInside(x, y, blockWidth, blockHeight, width, height))
        return false;
    if (!IsReadableFormat(format) || data == nullptr)
    {
        ErrorString(kUnsupportedRead);
        return false;
    }
    if (IsDXTFormat(format))
    {
        ReadDXTRectangle(data, width, format, x, y, blockWidth, blockHeight, colours);
        return true;
    }
    const Blit::PixelFormat layout = GetImagePixelFormat(format);
    for (int row = 0; row < blockHeight; ++row)
        for (int column = 0; column < blockWidth; ++column)
            *colours++ = ColorRGBAf(ReadPixel(layout, data + PixelOffset(width, layout.BytesPerPixel(), x + column, y + row)));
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
