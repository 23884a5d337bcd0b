#include "ZEDI/Markers/InteriorSampling.h"

#include "ZEDI/Base/KitImage.h"
#include "ZEDI/Kernels/FixedPoint.h"
#include "ZEDI/Markers/CornerRefinement.h"
#include "ZEDI/Markers/GreyConverter.h"
#include "ZEDI/Markers/PatternImage.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace ZEDI::Kit {

namespace {

constexpr int32_t kOne = 0x10000;
constexpr int32_t kStackRingPoints = 48;

using Wide = __int128;

int64_t Mul32(int64_t a, int64_t b)
{
    return int64_t((Wide(a) * b) >> 32);
}

// Writes the grey of the pixel nearest to (x, y) and advances, or skips a
// point outside the image without advancing.
void SampleNearest(const KitImage& image, int32_t x, int32_t y, PatternImage& pattern, uint32_t& position,
                   GreyConverter& converter)
{
    if (x < 0 || y < 0 || x >= image.Width() || y >= image.Height()) {
        return;
    }
    converter.NearestGrey(image.Data(), image.Format(), int64_t(y) * image.Width() + x, &pattern.Pixels()[position]);
    ++position;
}

void MapAndSample(const KitImage& image, const float m[9], float p, float q, PatternImage& pattern,
                  uint32_t& position, GreyConverter& converter)
{
    const float w = m[6] * p + m[7] * q + m[8];
    const float x = (m[0] * p + m[1] * q + m[2]) / w;
    const float y = (m[3] * p + m[4] * q + m[5]) / w;
    SampleNearest(image, int32_t(std::floor(x + 0.5f)), int32_t(std::floor(y + 0.5f)), pattern, position, converter);
}

// Code cells of a ring this small (its shorter side in pixels) are about two
// pixels long and one deep: the nearest pixel may lie in the next cell, so
// the grey is interpolated at the cell's centre.
constexpr float kNearestSamplingMinSide = 48;

void MapAndSampleBilinear(const KitImage& image, const float m[9], float p, float q, PatternImage& pattern,
                          uint32_t& position, GreyConverter& converter)
{
    const float w = m[6] * p + m[7] * q + m[8];
    const float x = (m[0] * p + m[1] * q + m[2]) / w;
    const float y = (m[3] * p + m[4] * q + m[5]) / w;
    if (!(x >= 0 && y >= 0 && x < float(image.Width() - 1) && y < float(image.Height() - 1))) {
        return;
    }
    const int32_t grey = SampleGreyBilinear(image, PointQ16{FloatToFixed(16, x), FloatToFixed(16, y)}, converter);
    pattern.Pixels()[position++] = uint8_t(std::clamp(grey, 0, 255));
}

// The side from corner k to the next.
float SideLength(const PointF corners[4], int32_t k)
{
    const PointF& a = corners[k];
    const PointF& b = corners[(k + 1) % 4];
    return std::hypot(b.x - a.x, b.y - a.y);
}

}  // namespace

float ShorterSide(const PointF corners[4])
{
    float shortest = SideLength(corners, 0);
    for (int32_t k = 1; k < 4; ++k) {
        shortest = std::min(shortest, SideLength(corners, k));
    }
    return shortest;
}

float LongerSide(const PointF corners[4])
{
    float longest = 0;
    for (int32_t k = 0; k < 4; ++k) {
        longest = std::max(longest, SideLength(corners, k));
    }
    return longest;
}

PointF Centre(const PointF corners[4])
{
    return PointF{(corners[0].x + corners[1].x + corners[2].x + corners[3].x) / 4,
                  (corners[0].y + corners[1].y + corners[2].y + corners[3].y) / 4};
}

void ScaleAboutCentre(const PointF corners[4], float scale, PointF scaled[4])
{
    const PointF centre = Centre(corners);
    for (int32_t k = 0; k < 4; ++k) {
        scaled[k] = PointF{centre.x + (corners[k].x - centre.x) * scale, centre.y + (corners[k].y - centre.y) * scale};
    }
}

bool HomographyFromCorners(const PointF corners[4], float m[9])
{
    const float x0 = corners[0].x, y0 = corners[0].y, x1 = corners[1].x, y1 = corners[1].y;
    const float x2 = corners[2].x, y2 = corners[2].y, x3 = corners[3].x, y3 = corners[3].y;
    const float sx = x0 - x1 + x2 - x3;
    const float sy = y0 - y1 + y2 - y3;
    float h[9];
    if (std::fabs(sx) < 1e-13f && std::fabs(sy) < 1e-13f) {
        const float parallelogram[9] = {x1 - x0, x2 - x1, x0, y1 - y0, y2 - y1, y0, 0, 0, 1};
        std::copy(parallelogram, parallelogram + 9, h);
    } else {
        const float d = (x1 - x2) * (y3 - y2) - (x3 - x2) * (y1 - y2);
        if (d == 0) {
            return false;
        }
        const float g = (sx * (y3 - y2) - sy * (x3 - x2)) / d;
        const float k = (sy * (x1 - x2) - sx * (y1 - y2)) / d;
        const float general[9] = {x1 - x0 + g * x1, x3 - x0 + k * x3, x0, y1 - y0 + g * y1, y3 - y0 + k * y3, y0,
                                  g,                k,                1};
        std::copy(general, general + 9, h);
    }
    // M(p, q) = H(0.5 - q, 0.5 + p).
    for (int32_t r = 0; r < 3; ++r) {
        const float a = h[3 * r], b = h[3 * r + 1], c = h[3 * r + 2];
        m[3 * r] = b;
        m[3 * r + 1] = -a;
        m[3 * r + 2] = 0.5f * a + 0.5f * b + c;
    }
    return m[8] != 0;
}

bool HomographyFromCornersFixed(const PointQ16 corners[4], int32_t m[9])
{
    int64_t x[4];
    int64_t y[4];
    for (int32_t k = 0; k < 4; ++k) {
        x[k] = int64_t(corners[k].x) << 16;
        y[k] = int64_t(corners[k].y) << 16;
    }
    const int64_t sx = x[0] - x[1] + x[2] - x[3];
    const int64_t sy = y[0] - y[1] + y[2] - y[3];
    int64_t h[9];
    const int64_t one = int64_t(1) << 32;
    if (sx == 0 && sy == 0) {
        const int64_t parallelogram[9] = {x[1] - x[0], x[2] - x[1], x[0], y[1] - y[0], y[2] - y[1], y[0], 0, 0, one};
        std::copy(parallelogram, parallelogram + 9, h);
    } else {
        const int64_t d = Mul32(x[1] - x[2], y[3] - y[2]) - Mul32(x[3] - x[2], y[1] - y[2]);
        if (d == 0) {
            return false;
        }
        const int64_t inverse = FixedReciprocal64(d);
        const int64_t g = Mul32(Mul32(sx, y[3] - y[2]) - Mul32(sy, x[3] - x[2]), inverse);
        const int64_t k = Mul32(Mul32(sy, x[1] - x[2]) - Mul32(sx, y[1] - y[2]), inverse);
        const int64_t general[9] = {x[1] - x[0] + Mul32(g, x[1]), x[3] - x[0] + Mul32(k, x[3]), x[0],
                                    y[1] - y[0] + Mul32(g, y[1]), y[3] - y[0] + Mul32(k, y[3]), y[0],
                                    g,                            k,                            one};
        std::copy(general, general + 9, h);
    }
    // Shift the square's origin to its centre: add half of the first two columns to the last.
    for (int32_t r = 0; r < 3; ++r) {
        h[3 * r + 2] += (h[3 * r] + h[3 * r + 1]) / 2;
    }
    if (h[8] == 0) {
        return false;
    }
    for (int32_t i = 0; i < 9; ++i) {
        m[i] = int32_t(int64_t((Wide(h[i]) << 32) / h[8]) >> 16);
    }
    return true;
}

bool SampleFrameRing(const KitImage& image, const PointF corners[4], PatternImage& pattern, RingGrid grid,
                     float border, float m[9], GreyConverter& converter)
{
    for (int32_t k = 0; k < 4; ++k) {
        if (!(corners[k].x >= 0 && corners[k].x < float(image.Width()) && corners[k].y >= 0 &&
              corners[k].y < float(image.Height()))) {
            return false;
        }
    }
    HomographyFromCorners(corners, m);
    const int32_t n = grid.columns;
    const int32_t s = grid.step;
    const int32_t count = (n - s) / s;
    const float o = -0.5f + border;
    const float c = (1 - 2 * border) / float(n);
    std::vector<PointF> heapPoints;
    PointF stackPoints[kStackRingPoints];
    PointF* points = stackPoints;
    if (4 * count > kStackRingPoints) {
        heapPoints.resize(size_t(4 * count));
        points = heapPoints.data();
    }
    for (int32_t k = 0; k < count; ++k) {
        const float along = float(s) - 0.5f + float(s * k);
        const float back = float(n) + 0.5f - float(s) - float(s * k);
        points[k] = PointF{o + c * along, o + 0.5f * c};
        points[count + k] = PointF{o + c * (float(n) - 0.5f), o + c * along};
        points[2 * count + k] = PointF{o + c * back, o + c * (float(n) - 0.5f)};
        points[3 * count + k] = PointF{o + 0.5f * c, o + c * back};
    }
    uint32_t position = 0;
    const uint32_t capacity = pattern.Width() * pattern.Height();
    const auto sample = ShorterSide(corners) < kNearestSamplingMinSide ? MapAndSampleBilinear : MapAndSample;
    for (int32_t k = 0; k < 4 * count && position < capacity; ++k) {
        sample(image, m, points[k].x, points[k].y, pattern, position, converter);
    }
    pattern.Touch();
    return true;
}

bool SampleGrid(const KitImage& image, const PointF corners[4], PatternImage& pattern, float border, float m[9],
                GreyConverter& converter)
{
    HomographyFromCorners(corners, m);
    const uint32_t w = pattern.Width();
    const uint32_t h = pattern.Height();
    const float inner = 1 - 2 * border;
    uint32_t position = 0;
    for (uint32_t i = 0; i < w; ++i) {
        const float p = -0.5f + border + (float(i) + 0.5f) * inner / float(w);
        for (uint32_t j = 0; j < h; ++j) {
            const float q = 0.5f - border - (float(j) + 0.5f) * inner / float(h);
            MapAndSample(image, m, p, q, pattern, position, converter);
        }
    }
    pattern.Touch();
    return true;
}

bool SampleGridFixed(const KitImage& image, const PointQ16 corners[4], PatternImage& pattern, int32_t border,
                     int32_t m[9], GreyConverter& converter)
{
    HomographyFromCornersFixed(corners, m);
    const uint32_t w = pattern.Width();
    const uint32_t h = pattern.Height();
    const int64_t inner = kOne - 2 * int64_t(border);
    const int64_t stepP = (inner * FixedReciprocal(int32_t(w) * kOne)) >> 16;
    const int64_t stepQ = (inner * FixedReciprocal(int32_t(h) * kOne)) >> 16;
    uint32_t position = 0;
    int64_t p = -kOne / 2 + border + stepP / 2;
    for (uint32_t i = 0; i < w; ++i, p += stepP) {
        int64_t q = kOne / 2 - border - stepQ / 2;
        for (uint32_t j = 0; j < h; ++j, q -= stepQ) {
            const int64_t X = ((m[0] * p + m[1] * q) >> 16) + m[2];
            const int64_t Y = ((m[3] * p + m[4] * q) >> 16) + m[5];
            const int64_t W = ((m[6] * p + m[7] * q) >> 16) + m[8];
            const int64_t r = W != 0 ? FixedReciprocal(int32_t(W)) : 0;
            const int64_t x = (X * r) >> 16;
            const int64_t y = (Y * r) >> 16;
            SampleNearest(image, int32_t((x + 0x8000) >> 16), int32_t((y + 0x8000) >> 16), pattern, position,
                          converter);
        }
    }
    pattern.Touch();
    return true;
}

}  // namespace ZEDI::Kit
