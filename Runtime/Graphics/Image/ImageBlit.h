#pragma once

// Conversion and scaling blits between images in the engine's texture
// formats, on the integer blitter of Platform/Blit.

#include "Platform/Blit/PixelFormat.h"
#include "Runtime/Graphics/Image/ImageReference.h"

enum class ImageBlitMode
{
    // Converts without resampling; when sizes differ the common area from
    // the first row and column.
    kCopy = 0,
    // Resamples to the destination size by point sampling.
    kPoint = 1,
    // Resamples with filtering; a 2 x 2 block halves to its average.
    kFiltered = 2,
};

// The blit layout of a texture format; invalid for float, 16-bit single
// channel and compressed formats.
Blit::PixelFormat GetImagePixelFormat(int format);
// Converts source into destination; nothing when either has no data or is
// not blittable (float formats are reported).
void BlitImage(const ImageReference& source, ImageReference& destination, ImageBlitMode mode);
// Converts the whole source into destination with its top-left corner at (x, y).
void BlitImageAt(ImageReference& destination, int x, int y, const ImageReference& source);
// Reverses the row order in place.
void FlipImageY(ImageReference& image);
// A view into the same pixels at (x, y), clamped to the image; empty when the
// image has no data.
ImageReference GetSubImage(const ImageReference& image, int x, int y, int width, int height);
// Fills levels 1.. of a chain whose level 0 is at data, each the filtered
// half of the previous; levels follow each other in memory.
void CreateMipMap(uint8_t* data, int width, int height, int format);
