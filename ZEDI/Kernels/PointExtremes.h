#pragma once

// Extremes over runs of points, as the corner search of traced outlines takes
// them: points are (x, y) pairs of 32-bit integers side by side. Values are
// exact in 32 bits while coordinates, origins and weights lie in [0, 32768)
// or, for weights, within (-32768, 32768): the pixel positions of an image of
// sides up to 32768 and the differences between them.

#include <cstdint>

namespace ZEDI::Kit
{

// A value and the index of the point that first reached it.
struct PointBest
{
    int32_t value;
    int32_t at;
};

struct PointExtremes
{
    PointBest largest;
    PointBest smallest;
};

struct PointBounds
{
    int32_t minX, maxX, minY, maxY;
};

// Takes (x - ox) * wx + (y - oy) * wy of points [begin, end) in turn into
// found: only a strictly larger or smaller value replaces a best, so that the
// earliest point reaching it stays.
void TakeLinearExtremes(const int32_t* xy, int32_t begin, int32_t end, int32_t ox, int32_t oy, int32_t wx, int32_t wy,
                        PointExtremes& found);

// Takes (x - ox)^2 + (y - oy)^2 of points [begin, end) in turn into found,
// as above.
void TakeFarthest(const int32_t* xy, int32_t begin, int32_t end, int32_t ox, int32_t oy, PointBest& found);

// The bounds of points [0, count), count > 0.
PointBounds BoundsOfPoints(const int32_t* xy, int32_t count);

} // namespace ZEDI::Kit
