#pragma once

// Points, sizes, rectangles and 2D affine transforms of the view layer, in points.

#include <cmath>

struct Point
{
    float x = 0.0f;
    float y = 0.0f;
    bool operator==(const Point&) const = default;
};

struct Size
{
    float width = 0.0f;
    float height = 0.0f;
    bool operator==(const Size&) const = default;
};

struct Rect
{
    Point origin;
    Size size;
    bool operator==(const Rect&) const = default;
};

// A view's colour, channels 0 to 1; transparent black by default (clear).
struct ViewColor
{
    float r = 0.0f, g = 0.0f, b = 0.0f, a = 0.0f;
    bool operator==(const ViewColor&) const = default;
};

// x' = a x + c y + tx, y' = b x + d y + ty
struct AffineTransform
{
    float a = 1.0f, b = 0.0f, c = 0.0f, d = 1.0f, tx = 0.0f, ty = 0.0f;

    static AffineTransform Identity() { return AffineTransform(); }
    static AffineTransform Rotation(float radians)
    {
        const float cosine = std::cos(radians);
        const float sine = std::sin(radians);
        return AffineTransform{cosine, sine, -sine, cosine, 0.0f, 0.0f};
    }
    Point Apply(Point point) const { return Point{a * point.x + c * point.y + tx, b * point.x + d * point.y + ty}; }
    bool operator==(const AffineTransform&) const = default;
};
