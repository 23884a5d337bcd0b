#include "Tools/MarkerRender/Library/ClutterScene.h"

#include "Tools/MarkerRender/Library/MarkerRenderer.h"

#include <algorithm>
#include <cmath>
#include <random>

namespace {

constexpr int32_t kShapeCount = 3000;
constexpr float kSmallestSize = 4;
constexpr float kLargestSize = 200;
constexpr int32_t kSupersampling = 2;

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
    const bool stripe = std::fmod(std::fabs(u) + 1000 * shape.stripePeriod, 2 * shape.stripePeriod) < shape.stripePeriod;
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
    std::vector<float> image(size_t(width) * size_t(height), 128);
    std::vector<float> samples(image.size() * kSupersampling * kSupersampling, 128);
    const int32_t sampleWidth = width * kSupersampling;
    // Later shapes lie on top of earlier ones; each is drawn over its bounding box only.
    for (const Shape& shape : shapes) {
        const float reach = std::max(shape.halfWidth, shape.halfHeight) * 1.5f;
        const int32_t x0 = std::max(0, int32_t((shape.cx - reach) * kSupersampling));
        const int32_t x1 = std::min(sampleWidth, int32_t((shape.cx + reach) * kSupersampling) + 1);
        const int32_t y0 = std::max(0, int32_t((shape.cy - reach) * kSupersampling));
        const int32_t y1 = std::min(height * kSupersampling, int32_t((shape.cy + reach) * kSupersampling) + 1);
        for (int32_t sy = y0; sy < y1; ++sy) {
            for (int32_t sx = x0; sx < x1; ++sx) {
                const float grey = ShapeGrey(shape, (float(sx) + 0.5f) / kSupersampling - 0.5f,
                                             (float(sy) + 0.5f) / kSupersampling - 0.5f);
                if (grey >= 0) {
                    samples[size_t(sy) * size_t(sampleWidth) + size_t(sx)] = grey;
                }
            }
        }
    }
    for (int32_t y = 0; y < height; ++y) {
        for (int32_t x = 0; x < width; ++x) {
            float sum = 0;
            for (int32_t sy = 0; sy < kSupersampling; ++sy) {
                for (int32_t sx = 0; sx < kSupersampling; ++sx) {
                    sum += samples[size_t(y * kSupersampling + sy) * size_t(sampleWidth) +
                                   size_t(x * kSupersampling + sx)];
                }
            }
            image[size_t(y) * size_t(width) + size_t(x)] = sum / (kSupersampling * kSupersampling);
        }
    }
    return FinishCameraPicture(image, width, height, 2.0f, 0.7f, 0.0f, seed);
}
