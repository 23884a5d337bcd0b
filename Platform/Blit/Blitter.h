#pragma once

// Integer blits between surfaces over caller memory.

#include <cstddef>
#include <cstdint>

#include "Platform/Blit/PixelFormat.h"

namespace Blit
{
struct Surface
{
    int width = 0;
    int height = 0;
    int pitch = 0;
    PixelFormat format;
    uint8_t* data = nullptr;

    bool IsBlittable() const { return data != nullptr && width > 0 && height > 0 && format.IsValid(); }
};

enum class BlitMode
{
    // Converts the area both surfaces cover, from the first row and column.
    kCopy = 0,
    // Resamples to the destination size taking the nearest source pixel.
    kPoint = 1,
    // Resamples to the destination size bilinearly between pixel centres,
    // so halving averages each 2 x 2 block.
    kFiltered = 2,
};

// False, nothing written, when either surface is not blittable.
bool BlitSurface(const Surface& source, const Surface& destination, BlitMode mode);
// Copies source with its top-left pixel at (x, y) of destination, clipped to
// the destination; false when either surface is not blittable.
bool BlitSurfaceAt(const Surface& source, const Surface& destination, int x, int y);
// Reverses the row order in place.
void FlipVertical(const Surface& surface);
}
