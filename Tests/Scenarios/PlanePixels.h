#pragma once

// Where points of the plane z = 0 land in a 640 x 960 frame of a camera ten
// units in front of it with the default 60 degrees of view: about 83 pixels a unit.

#include <cstddef>

#include "Tests/Platform/GLES/TestPNG.h"

inline RGB PixelOfPoint(const DecodedPNG& image, double x, double y)
{
    const double pixelsPerUnit = 480.0 / (10.0 * 0.57735026919);
    const int column = static_cast<int>(320.0 + x * pixelsPerUnit);
    const int row = static_cast<int>(480.0 - y * pixelsPerUnit);
    return PixelAt(image, column, row);
}
