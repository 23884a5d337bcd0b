#include "ZEDI/Kernels/KitImageBuffer.h"

#include "ZEDI/Base/KitMemory.h"

#include <cstddef>
#include <cstring>

template <typename Pixel>
void KitImageOf<Pixel>::Resize(int32_t newWidth, int32_t newHeight, uint32_t newAlignment)
{
    const int64_t oldPixels = int64_t(width) * int64_t(height);
    const int64_t newPixels = int64_t(newWidth) * int64_t(newHeight);
    // A block that could not be had is asked for again.
    const bool missingBlock = data == nullptr && newPixels > 0;
    if (missingBlock || oldPixels != newPixels || newAlignment > alignment)
    {
        if (ownsData && data)
            KitBufferFree(data);
        data = nullptr;
        if (newPixels > 0)
        {
            const size_t bytes = size_t(newPixels) * sizeof(Pixel);
            data = static_cast<Pixel*>(KitBufferAlloc(bytes, newAlignment));
            if (data)
                std::memset(data, 0, bytes);
        }
        alignment = newAlignment;
        ownsData = data != nullptr ? 1 : 0;
    }
    width = newWidth;
    height = newHeight;
}

template <typename Pixel>
void KitImageOf<Pixel>::Release()
{
    // Foreign pixels are never freed, and a wrapping image keeps its pointer.
    if (ownsData && data)
    {
        KitBufferFree(data);
        data = nullptr;
    }
    width = 0;
    height = 0;
    ownsData = 0;
}

template <typename Pixel>
bool KitImageOf<Pixel>::CopyFrom(const KitImageOf& source, uint32_t newAlignment)
{
    if (&source == this)
        return data != nullptr;
    // A failed Resize leaves a size without pixels.
    if (source.data == nullptr && int64_t(source.width) * int64_t(source.height) != 0)
        return false;
    Resize(source.width, source.height, newAlignment);
    if (data == nullptr)
        return false;
    std::memcpy(data, source.data, size_t(source.width) * size_t(source.height) * sizeof(Pixel));
    return true;
}

template <typename Pixel>
uint8_t KitImageOf<Pixel>::SampleBilinearFixed(const int32_t& x, const int32_t& y) const
    requires(sizeof(Pixel) == 1)
{
    const int32_t xi = x >> 16;
    const int32_t yi = y >> 16;
    const int64_t fx = x - (xi << 16);
    const int64_t fy = y - (yi << 16);
    const Pixel* p = data + ptrdiff_t(yi) * width + xi;
    const auto along = [fx](int64_t left, int64_t right) {
        return (left << 16) + ((((right << 16) - (left << 16)) * fx) >> 16);
    };
    const int64_t top = along(p[0], p[1]);
    const int64_t bottom = along(p[width], p[width + 1]);
    const int64_t value = top + (((bottom - top) * fy) >> 16);
    return uint8_t((value >> 16) & 255);
}

template struct KitImageOf<uint8_t>;
template struct KitImageOf<int16_t>;
