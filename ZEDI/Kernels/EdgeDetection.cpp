#include "ZEDI/Kernels/EdgeDetection.h"

#include "ZEDI/Kernels/SmoothingFilters.h"

#include <cstddef>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace ZEDI::Kit
{

namespace
{

// Flag bits per pixel: the quantised gradient direction in bits 0-2.
constexpr uint8_t kDirectionBits = 0x07;
constexpr uint8_t kLocalMaximum = 0x10;
constexpr uint8_t kAboveLow = 0x20;
constexpr uint8_t kAboveHigh = 0x40;
constexpr uint8_t kEdge = 255;

enum GradientDirection : uint8_t
{
    kNoDirection = 0,
    kMostlyHorizontal = 1,
    kMostlyVertical = 2,
    kDiagonalSameSigns = 3,
    kDiagonalOppositeSigns = 4,
};

uint8_t QuantiseDirection(int32_t gx, int32_t gy)
{
    if (gx == 0 && gy == 0)
        return kNoDirection;
    const int32_t ax = std::abs(gx), ay = std::abs(gy);
    if (2 * ay < ax)
        return kMostlyHorizontal;
    if (ay <= 2 * ax)
        return ((gx > 0 && gy > 0) || (gx <= 0 && gy <= 0)) ? kDiagonalSameSigns : kDiagonalOppositeSigns;
    return kMostlyVertical;
}

// Neighbour step across the edge (along the gradient) for suppression.
ptrdiff_t AcrossStep(uint8_t direction, int32_t width)
{
    switch (direction)
    {
    case kMostlyHorizontal: return 1;
    case kMostlyVertical: return width;
    case kDiagonalSameSigns: return width + 1;
    default: return width - 1;
    }
}

// Step along the edge line, perpendicular to the gradient, for the trace.
ptrdiff_t AlongStep(uint8_t direction, int32_t width)
{
    switch (direction)
    {
    case kMostlyHorizontal: return width;
    case kMostlyVertical: return 1;
    case kDiagonalSameSigns: return width - 1;
    default: return width + 1;
    }
}

// Follows the edge from `seed` with a fixed stack of five positions.
void TraceFrom(ptrdiff_t seed, ptrdiff_t step, const uint8_t* flags, uint8_t* destination)
{
    const auto qualifies = [&](ptrdiff_t n) {
        return n != seed && destination[n] != kEdge && (flags[n] & kLocalMaximum) && (flags[n] & kAboveLow);
    };
    constexpr int32_t kStackSlots = 5;
    ptrdiff_t stack[kStackSlots] = {seed};
    int32_t count = 1;
    ptrdiff_t current = seed;
    while (count > 0)
    {
        bool movedOn = false;
        const ptrdiff_t neighbours[2] = {current + step, current - step};
        for (int32_t i = 0; i < 2 && !movedOn; ++i)
        {
            const ptrdiff_t n = neighbours[i];
            if (!qualifies(n))
                continue;
            destination[n] = kEdge;
            stack[count] = n;
            if (i == 0 && count == kStackSlots - 1)
            {
                current = n; // the stack is full: continue from here at once
                movedOn = true;
            }
            else
                ++count;
        }
        if (movedOn)
            continue;
        --count;
        current = stack[count];
    }
}

} // namespace

void CannyEdgesU8(const uint8_t* source, int32_t width, int32_t height, uint8_t* destination, int32_t low,
                  int32_t high)
{
    const size_t pixels = size_t(width) * size_t(height);
    std::memset(destination, 0, pixels);
    if (width <= 4 || height <= 4)
        return;
    low = std::max(low, 0);
    high = std::max(high, 0);

    std::unique_ptr<uint8_t[]> ring(new uint8_t[2 * size_t(width)]());
    std::unique_ptr<uint8_t[]> flags(new uint8_t[pixels]());
    std::unique_ptr<int32_t[]> magnitude(new int32_t[pixels]());

    // Ring slot (y - 1) & 1 holds the blurred row y.
    Gaussian3x3RowU8(source, ring.get(), width, 1, 0);
    int32_t largest = 0;
    for (int32_t y = 2; y <= height - 3; ++y)
    {
        Gaussian3x3RowU8(source, ring.get(), width, y, (y - 1) & 1);
        const uint8_t* blurred = ring.get() + size_t((y - 1) & 1) * size_t(width);
        const uint8_t* blurredAbove = ring.get() + size_t(y & 1) * size_t(width);
        for (int32_t x = 2; x <= width - 3; ++x)
        {
            const int32_t gx = blurred[x] - blurred[x - 1];
            const int32_t gy = blurred[x] - blurredAbove[x];
            const size_t at = size_t(y) * size_t(width) + size_t(x);
            magnitude[at] = gx * gx + gy * gy;
            largest = std::max(largest, magnitude[at]);
            flags[at] = QuantiseDirection(gx, gy);
        }
    }

    const float scaledLargest = float(largest) / 256.0f;
    const int32_t lowThreshold = int32_t(std::floor((float(low * low) / 256.0f) * scaledLargest));
    const int32_t highThreshold = int32_t(std::floor(scaledLargest * (float(high * high) / 256.0f)));

    for (int32_t y = 2; y <= height - 3; ++y)
        for (int32_t x = 2; x <= width - 3; ++x)
        {
            const ptrdiff_t at = ptrdiff_t(y) * width + x;
            const uint8_t direction = flags[at] & kDirectionBits;
            if (direction == kNoDirection)
                continue;
            const ptrdiff_t step = AcrossStep(direction, width);
            const int32_t m = magnitude[at];
            if (magnitude[at + step] <= m && magnitude[at - step] < m)
                flags[at] |= kLocalMaximum;
            if (m >= lowThreshold)
                flags[at] |= kAboveLow;
            if (m >= highThreshold)
                flags[at] |= kAboveHigh;
        }

    for (int32_t y = 2; y <= height - 3; ++y)
        for (int32_t x = 2; x <= width - 3; ++x)
        {
            const ptrdiff_t at = ptrdiff_t(y) * width + x;
            if ((flags[at] & kLocalMaximum) && (flags[at] & kAboveHigh))
            {
                destination[at] = kEdge;
                TraceFrom(at, AlongStep(flags[at] & kDirectionBits, width), flags.get(), destination);
            }
        }
}

} // namespace ZEDI::Kit
