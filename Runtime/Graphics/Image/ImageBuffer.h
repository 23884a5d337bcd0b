#pragma once

// An image that owns its pixels: a 16-byte aligned block of row bytes x
// height (+ 16) under the texture memory label, freed with the buffer.

#include "Runtime/Graphics/Image/ImageReference.h"
#include "Runtime/Graphics/Image/ImageBlit.h"

class ImageBuffer : public ImageReference
{
public:
    ImageBuffer() = default;
    ImageBuffer(int width, int height, int format);
    ~ImageBuffer();
    ImageBuffer(const ImageBuffer&) = delete;
    ImageBuffer& operator=(const ImageBuffer&) = delete;

    // New size and format without carrying pixels over. The block is kept when
    // it has exactly (exact) or at least (not exact) the bytes needed; an
    // image that cannot be blitted gets no block.
    void SetDimensions(int width, int height, int format, bool exact);
    // New size and format with the old pixels blitted into the new block.
    void ReformatImage(int width, int height, int format, ImageBlitMode mode);

private:
    // Points image at a new block for the current fields, or at none.
    void Allocate();
    void Free();

    int64_t m_BlockBytes = 0;
};
