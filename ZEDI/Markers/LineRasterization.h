#pragma once
// Pixel rasters of line segments and the search for bright-to-dark steps
// along them, used to find a marker's edges to sub-pixel precision.

#include "ZEDI/Base/KitArray.h"

#include <cstdint>

struct KitPointInt {
    int32_t x;
    int32_t y;
};

struct KitPointFloat {
    float x;
    float y;
};

// Empties points and fills it with the pixels of the segment by Bresenham's
// rule, both ends included, always running from (x0, y0) to (x1, y1).
// False when the list cannot hold the points.
bool RasterizeLine(int32_t x0, int32_t y0, int32_t x1, int32_t y1, KitArray<KitPointInt>& points);

// Slides a window of 2 * halfWindow path points, placed at origin, along path
// and appends to crossings every place where the first half is bright (above
// 200) and the second dark (4 or below), at position inside the window.
// A half window below 1 or a position outside [0, 2 * halfWindow - 1) would
// read past the path and is refused (nothing appended).
void FindEdgeCrossings(KitPointInt origin, const KitArray<KitPointInt>& path, int32_t halfWindow, float position,
                       const uint8_t* pixels, int32_t width, int32_t height, KitArray<KitPointFloat>& crossings);
