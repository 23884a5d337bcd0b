#pragma once

// Plain image records of the tracking code: packed rows (stride = width).
// When ownsData is set the pixels came from KitBufferAlloc and Release (or
// the next reallocating Resize) gives them back; records are copied freely
// as views, so nothing is released implicitly.

#include <cstdint>

template <typename Pixel>
struct KitImageOf
{
    Pixel* data = nullptr;
    int32_t width = 0;
    int32_t height = 0;
    uint8_t ownsData = 0;
    uint32_t alignment = 16;

    // Reallocates only when the pixel count changes or a larger alignment is
    // asked for; a new block is zero-filled, a kept one keeps its pixels. A
    // size without pixels holds no block. The size is stored in every case.
    void Resize(int32_t newWidth, int32_t newHeight, uint32_t newAlignment);
    // Pixels freed when owned, then the size cleared; a wrapping image keeps
    // its pointer to the foreign pixels.
    void Release();
    // An owned copy of the source's pixels; false when the block cannot be had
    // or the source has a size but no pixels.
    bool CopyFrom(const KitImageOf& source, uint32_t newAlignment);

    // Bilinear sample at 16.16 (x, y), truncated to 8 bits. The caller keeps
    // x below (width - 1) * 65536 and y below (height - 1) * 65536.
    uint8_t SampleBilinearFixed(const int32_t& x, const int32_t& y) const
        requires(sizeof(Pixel) == 1);
};

using KitImage8 = KitImageOf<uint8_t>;
using KitImage16 = KitImageOf<int16_t>;

extern template struct KitImageOf<uint8_t>;
extern template struct KitImageOf<int16_t>;
