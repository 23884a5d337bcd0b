#include "Tools/MarkerRender/Library/ClutterScene.h"

#include "Tools/MarkerRender/Library/MarkerRenderer.h"

#include <algorithm>
#include <cmath>
#include <random>

namespace {

constexpr int32_t kShapeCount = 3000;
constexpr float kSmallestSize = 4;
constexpr float kLargestSize = 200;

struct Shape {
    bool disc;
    float cx, cy;
    float halfWidth, halfHeight;
    float cosine, sine;
    float grey;
    // Stripes across the shape: contrast 0 for a plain shape.
    float stripeContrast;
    float stripePeriod;
};

// The shape's grey at (x, y), or a negative value outside it.
float ShapeGrey(const Shape& shape, float x, float y)
{
    const float dx = x - shape.cx;
    const float dy = y - shape.cy;
    const float u = shape.cosine * dx + shape.sine * dy;
    const float v = -shape.sine * dx + shape.cosine * dy;
    const float a = u / shape.halfWidth;
    const float b = v / shape.halfHeight;
    const bool inside = shape.disc ? a * a + b * b <= 1 : std::fabs(a) <= 1 && std::fabs(b) <= 1;
    if (!inside) {
        return -1;
    }
    if (shape.stripeContrast == 0) {
        return shape.grey;
    }
    const bool stripe = std::fmod(std::fabs(u), 2 * shape.stripePeriod) < shape.stripePeriod;
    return std::clamp(shape.grey + (stripe ? shape.stripeContrast : 0.0f), 0.0f, 255.0f);
}

}  // namespace

std::vector<uint8_t> RenderClutterScene(int32_t width, int32_t height, uint32_t seed)
{
    std::mt19937 random(seed);
    std::uniform_real_distribution<float> unit(0, 1);
    // Sizes with density 1/size^3 between the two bounds, as in the dead
    // leaves model of natural pictures: many small shapes, a few large ones.
    const auto size = [&] {
        const float a = 1 / (kSmallestSize * kSmallestSize);
        const float b = 1 / (kLargestSize * kLargestSize);
        return 1 / std::sqrt(a + (b - a) * unit(random));
    };
    std::vector<Shape> shapes(kShapeCount);
    for (Shape& shape : shapes) {
        const float angle = 3.14159265f * unit(random);
        const float halfWidth = size();
        shape = Shape{unit(random) < 0.4f,
                      unit(random) * float(width),
                      unit(random) * float(height),
                      halfWidth,
                      halfWidth * (0.3f + 1.2f * unit(random)),
                      std::cos(angle),
                      std::sin(angle),
                      255 * unit(random),
                      unit(random) < 0.2f ? 120 * (unit(random) - 0.5f) : 0.0f,
                      1.5f + 6 * unit(random)};
    }
    // Later shapes lie on top of earlier ones; each is drawn over its bounding
    // box only, at pixel centres: the blur of FinishCameraPicture smooths the
    // edges as a lens would.
    std::vector<float> image(size_t(width) * size_t(height), 128);
    for (const Shape& shape : shapes) {
        // Half extents of the turned rectangle, which holds the disc too.
        const float reachX = std::fabs(shape.cosine) * shape.halfWidth + std::fabs(shape.sine) * shape.halfHeight + 1;
        const float reachY = std::fabs(shape.sine) * shape.halfWidth + std::fabs(shape.cosine) * shape.halfHeight + 1;
        const int32_t x0 = std::max(0, int32_t(shape.cx - reachX));
        const int32_t x1 = std::min(width, int32_t(shape.cx + reachX) + 1);
        const int32_t y0 = std::max(0, int32_t(shape.cy - reachY));
        const int32_t y1 = std::min(height, int32_t(shape.cy + reachY) + 1);
        for (int32_t y = y0; y < y1; ++y) {
            for (int32_t x = x0; x < x1; ++x) {
                const float grey = ShapeGrey(shape, float(x), float(y));
                if (grey >= 0) {
                    image[size_t(y) * size_t(width) + size_t(x)] = grey;
                }
            }
        }
    }
    return FinishCameraPicture(image, width, height, 2.0f, 0.7f, 0.0f, seed);
}
