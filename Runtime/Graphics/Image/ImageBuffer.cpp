#include "Runtime/Graphics/Image/ImageBuffer.h"

#include <utility>

#include "Runtime/Allocator/MemoryMacros.h"
#include "Runtime/Graphics/Image/ImageConversion.h"
#include "Runtime/Graphics/Image/TextureFormat.h"

namespace
{
constexpr size_t kAlignment = 16;

// The formats an image view carries pixels for.
bool IsValidImageFormat(int width, int height, int format)
{
    return width > 0 && height > 0 && ((format >= 1 && format <= 8) || format == kTexFormatBGRA32);
}

int64_t NeededBytes(int width, int height, int format)
{
    if (!IsValidImageFormat(width, height, format))
        return 0;
    return static_cast<int64_t>(GetRowBytesFromWidthAndFormat(width, format)) * height;
}
}

ImageBuffer::ImageBuffer(int width, int height, int format)
{
    SetDimensions(width, height, format, true);
}

ImageBuffer::~ImageBuffer()
{
    Free();
}

void ImageBuffer::SetDimensions(int newWidth, int newHeight, int newFormat, bool exact)
{
    width = newWidth;
    height = newHeight;
    format = newFormat;
    rowBytes = GetRowBytesFromWidthAndFormat(newWidth, newFormat);
    const int64_t needed = NeededBytes(newWidth, newHeight, newFormat);
    const bool fits = image != nullptr && needed != 0 && (exact ? m_BlockBytes == needed : m_BlockBytes >= needed);
    if (fits)
        return;
    Free();
    Allocate();
}

void ImageBuffer::ReformatImage(int newWidth, int newHeight, int newFormat, ImageBlitMode mode)
{
    if (newWidth == width && newHeight == height && newFormat == format)
        return;
    ImageBuffer reformatted(newWidth, newHeight, newFormat);
    BlitImage(*this, reformatted, mode);
    std::swap(static_cast<ImageReference&>(*this), static_cast<ImageReference&>(reformatted));
    std::swap(m_BlockBytes, reformatted.m_BlockBytes);
}

void ImageBuffer::Allocate()
{
    m_BlockBytes = NeededBytes(width, height, format);
    if (m_BlockBytes == 0)
        return;
    image = static_cast<uint8_t*>(MallocInternal(static_cast<size_t>(m_BlockBytes) + kAlignment, kAlignment,
                                                 kMemTexture, 0, "Runtime/Graphics/Image/ImageBuffer", __LINE__));
    if (image == nullptr)
        m_BlockBytes = 0;
}

void ImageBuffer::Free()
{
    FreeWithLabel(image, kMemTexture);
    image = nullptr;
    m_BlockBytes = 0;
}
