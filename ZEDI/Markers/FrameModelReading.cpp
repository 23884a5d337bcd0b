#include "ZEDI/Markers/FrameModelReading.h"

#include "ZEDI/Base/KitImage.h"
#include "ZEDI/Markers/GreyConverter.h"
#include "ZEDI/Markers/InteriorSampling.h"
#include "ZEDI/Markers/PatternImage.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace ZEDI::Kit {

namespace {

// The printed layout in 1/46 of the side: frame 0..3 deep, code cells 3..5
// deep and 4 along from 4 + 4k, white interior from 5.
constexpr float kUnits = 46;
constexpr float kFrameDepth = 3;
constexpr float kCellDepth = 5;
constexpr float kCellsStart = 4;
constexpr float kCellLength = 4;
constexpr int32_t kCellsPerSide = 9;
constexpr int32_t kCells = 4 * kCellsPerSide;

// Regions a pixel's footprint can cover: the frame, the 36 cells, and the
// interior nearest each side (a picture may fill it); paper is the rest.
constexpr int32_t kFrameRegion = 0;
constexpr int32_t kFirstInteriorRegion = 1 + kCells;
constexpr int32_t kRegions = kFirstInteriorRegion + 4;
constexpr int32_t kPaperRegion = -1;
// Unknowns: the paper as a plane (level and two slopes), then how much each
// region darkens it when fully covered.
constexpr int32_t kPaperUnknowns = 3;
constexpr int32_t kUnknowns = kPaperUnknowns + kRegions;

constexpr int32_t kSubsamples = 6;
// Pixels whose centre lies this far outside the outline and inside it (in
// units) explain the ring; deeper in, a picture would have to be explained.
constexpr float kOutsideReach = 5;
constexpr float kInsideReach = 10;
// The blurs tried; the one explaining the pixels best is kept.
constexpr float kBlurs[] = {0.45f, 0.7f, 0.95f};
constexpr int32_t kBlurReach = 3;
// The frame must darken the paper by this much for the cells to be judged
// against it.
constexpr double kMinFrameContrast = 15;

int32_t RegionAt(float u, float v)
{
    if (u < 0 || v < 0 || u >= kUnits || v >= kUnits) {
        return kPaperRegion;
    }
    // Depth from and distance along each side, clockwise from the one the
    // ring's sampling starts on.
    const float depth[4] = {v, kUnits - u, kUnits - v, u};
    const float along[4] = {u, v, kUnits - u, kUnits - v};
    const int32_t nearest = int32_t(std::min_element(depth, depth + 4) - depth);
    if (depth[nearest] < kFrameDepth) {
        return kFrameRegion;
    }
    if (depth[nearest] >= kCellDepth) {
        return kFirstInteriorRegion + nearest;
    }
    for (int32_t side = 0; side < 4; ++side) {
        if (depth[side] >= kFrameDepth && depth[side] < kCellDepth && along[side] >= kCellsStart &&
            along[side] < kCellsStart + kCellsPerSide * kCellLength) {
            return 1 + kCellsPerSide * side + int32_t((along[side] - kCellsStart) / kCellLength);
        }
    }
    return kPaperRegion;
}

bool Invert(const float m[9], double inverse[9])
{
    const double a = m[0], b = m[1], c = m[2], d = m[3], e = m[4], f = m[5], g = m[6], h = m[7], i = m[8];
    const double det = a * (e * i - f * h) - b * (d * i - f * g) + c * (d * h - e * g);
    if (!(std::fabs(det) > 0)) {
        return false;
    }
    const double cofactors[9] = {e * i - f * h, c * h - b * i, b * f - c * e, f * g - d * i, a * i - c * g,
                                 c * d - a * f, d * h - e * g, b * g - a * h, a * e - b * d};
    for (int32_t k = 0; k < 9; ++k) {
        inverse[k] = cofactors[k] / det;
    }
    return true;
}

// Solves the symmetric positive system in place (a is n x n, full); false
// when it is not positive definite.
bool SolveSymmetric(std::vector<double>& a, std::vector<double>& b, int32_t n)
{
    for (int32_t j = 0; j < n; ++j) {
        double pivot = a[size_t(j * n + j)];
        for (int32_t k = 0; k < j; ++k) {
            pivot -= a[size_t(j * n + k)] * a[size_t(j * n + k)];
        }
        if (!(pivot > 0)) {
            return false;
        }
        const double root = std::sqrt(pivot);
        a[size_t(j * n + j)] = root;
        for (int32_t i = j + 1; i < n; ++i) {
            double sum = a[size_t(i * n + j)];
            for (int32_t k = 0; k < j; ++k) {
                sum -= a[size_t(i * n + k)] * a[size_t(j * n + k)];
            }
            a[size_t(i * n + j)] = sum / root;
        }
    }
    for (int32_t i = 0; i < n; ++i) {
        double sum = b[size_t(i)];
        for (int32_t k = 0; k < i; ++k) {
            sum -= a[size_t(i * n + k)] * b[size_t(k)];
        }
        b[size_t(i)] = sum / a[size_t(i * n + i)];
    }
    for (int32_t i = n - 1; i >= 0; --i) {
        double sum = b[size_t(i)];
        for (int32_t k = i + 1; k < n; ++k) {
            sum -= a[size_t(k * n + i)] * b[size_t(k)];
        }
        b[size_t(i)] = sum / a[size_t(i * n + i)];
    }
    return true;
}

// The region shares of each pixel of the window, region-major.
struct Footprints {
    int32_t x0 = 0;
    int32_t y0 = 0;
    int32_t width = 0;
    int32_t height = 0;
    std::vector<float> shares;
    std::vector<uint8_t> used;
};

void Blur(const std::vector<float>& in, std::vector<float>& out, const Footprints& window, float sigma)
{
    float weights[2 * kBlurReach + 1];
    float total = 0;
    for (int32_t k = -kBlurReach; k <= kBlurReach; ++k) {
        weights[k + kBlurReach] = std::exp(-float(k * k) / (2 * sigma * sigma));
        total += weights[k + kBlurReach];
    }
    for (float& w : weights) {
        w /= total;
    }
    const int32_t w = window.width;
    const int32_t h = window.height;
    std::vector<float> rows(in.size());
    for (int32_t r = 0; r < kRegions; ++r) {
        const float* plane = in.data() + size_t(r) * size_t(w * h);
        float* across = rows.data() + size_t(r) * size_t(w * h);
        float* blurred = out.data() + size_t(r) * size_t(w * h);
        for (int32_t y = 0; y < h; ++y) {
            for (int32_t x = 0; x < w; ++x) {
                float sum = 0;
                for (int32_t k = -kBlurReach; k <= kBlurReach; ++k) {
                    const int32_t xx = std::clamp(x + k, 0, w - 1);
                    sum += weights[k + kBlurReach] * plane[y * w + xx];
                }
                across[y * w + x] = sum;
            }
        }
        for (int32_t y = 0; y < h; ++y) {
            for (int32_t x = 0; x < w; ++x) {
                float sum = 0;
                for (int32_t k = -kBlurReach; k <= kBlurReach; ++k) {
                    const int32_t yy = std::clamp(y + k, 0, h - 1);
                    sum += weights[k + kBlurReach] * across[yy * w + x];
                }
                blurred[y * w + x] = sum;
            }
        }
    }
}

bool MeasureFootprints(const KitImage& image, const PointF corners[4], const float m[9], Footprints& window)
{
    double inverse[9];
    if (!Invert(m, inverse)) {
        return false;
    }
    float minX = corners[0].x;
    float maxX = corners[0].x;
    float minY = corners[0].y;
    float maxY = corners[0].y;
    for (int32_t k = 1; k < 4; ++k) {
        minX = std::min(minX, corners[k].x);
        maxX = std::max(maxX, corners[k].x);
        minY = std::min(minY, corners[k].y);
        maxY = std::max(maxY, corners[k].y);
    }
    const int32_t margin = kBlurReach + 2;
    window.x0 = int32_t(std::floor(minX)) - margin;
    window.y0 = int32_t(std::floor(minY)) - margin;
    const int32_t x1 = int32_t(std::ceil(maxX)) + margin;
    const int32_t y1 = int32_t(std::ceil(maxY)) + margin;
    if (window.x0 < 0 || window.y0 < 0 || x1 >= image.Width() || y1 >= image.Height()) {
        return false;
    }
    window.width = x1 - window.x0 + 1;
    window.height = y1 - window.y0 + 1;
    const size_t pixels = size_t(window.width) * size_t(window.height);
    window.shares.assign(pixels * kRegions, 0.0f);
    window.used.assign(pixels, 0);
    const auto toUnits = [&](double x, double y, float& u, float& v) {
        const double w = inverse[6] * x + inverse[7] * y + inverse[8];
        const double p = (inverse[0] * x + inverse[1] * y + inverse[2]) / w;
        const double q = (inverse[3] * x + inverse[4] * y + inverse[5]) / w;
        u = float(kUnits * (p + 0.5));
        v = float(kUnits * (q + 0.5));
    };
    constexpr float share = 1.0f / (kSubsamples * kSubsamples);
    for (int32_t y = 0; y < window.height; ++y) {
        for (int32_t x = 0; x < window.width; ++x) {
            const size_t index = size_t(y) * size_t(window.width) + size_t(x);
            const double px = window.x0 + x;
            const double py = window.y0 + y;
            float u = 0;
            float v = 0;
            toUnits(px, py, u, v);
            const float inset = std::min(std::min(u, v), std::min(kUnits - u, kUnits - v));
            window.used[index] = inset > -kOutsideReach && inset < kInsideReach;
            for (int32_t sy = 0; sy < kSubsamples; ++sy) {
                for (int32_t sx = 0; sx < kSubsamples; ++sx) {
                    toUnits(px - 0.5 + (sx + 0.5) / kSubsamples, py - 0.5 + (sy + 0.5) / kSubsamples, u, v);
                    const int32_t region = RegionAt(u, v);
                    if (region != kPaperRegion) {
                        window.shares[size_t(region) * pixels + index] += share;
                    }
                }
            }
        }
    }
    return true;
}

struct Fit {
    double residual = INFINITY;
    std::array<double, kUnknowns> unknowns{};
};

Fit FitDarkness(const std::vector<float>& grey, const std::vector<float>& blurred, const Footprints& window)
{
    const size_t pixels = grey.size();
    std::vector<double> a(size_t(kUnknowns * kUnknowns), 0.0);
    std::vector<double> b(size_t(kUnknowns), 0.0);
    const double cx = window.width / 2.0;
    const double cy = window.height / 2.0;
    double features[kUnknowns];
    const auto featuresAt = [&](size_t index) {
        features[0] = 1;
        features[1] = (double(index % size_t(window.width)) - cx) / window.width;
        features[2] = (double(index / size_t(window.width)) - cy) / window.height;
        for (int32_t r = 0; r < kRegions; ++r) {
            features[kPaperUnknowns + r] = -blurred[size_t(r) * pixels + index];
        }
    };
    for (size_t index = 0; index < pixels; ++index) {
        if (!window.used[index]) {
            continue;
        }
        featuresAt(index);
        for (int32_t i = 0; i < kUnknowns; ++i) {
            if (features[i] == 0) {
                continue;
            }
            for (int32_t j = 0; j < kUnknowns; ++j) {
                a[size_t(i * kUnknowns + j)] += features[i] * features[j];
            }
            b[size_t(i)] += features[i] * grey[index];
        }
    }
    // A light pull towards no darkening keeps cells that hardly any pixel
    // sees from swinging freely.
    for (int32_t i = kPaperUnknowns; i < kUnknowns; ++i) {
        a[size_t(i * kUnknowns + i)] += 1e-3 * a[size_t(i * kUnknowns + i)] + 1e-6;
    }
    Fit fit;
    if (!SolveSymmetric(a, b, kUnknowns)) {
        return fit;
    }
    std::copy(b.begin(), b.end(), fit.unknowns.begin());
    fit.residual = 0;
    for (size_t index = 0; index < pixels; ++index) {
        if (!window.used[index]) {
            continue;
        }
        featuresAt(index);
        double model = 0;
        for (int32_t i = 0; i < kUnknowns; ++i) {
            model += features[i] * fit.unknowns[size_t(i)];
        }
        fit.residual += (model - grey[index]) * (model - grey[index]);
    }
    return fit;
}

}  // namespace

bool ReadFrameRingByModel(const KitImage& image, const PointF corners[4], GreyConverter& converter,
                          DecodedId& decoded)
{
    float m[9];
    Footprints window;
    if (!HomographyFromCorners(corners, m) || !MeasureFootprints(image, corners, m, window)) {
        return false;
    }
    const size_t pixels = size_t(window.width) * size_t(window.height);
    std::vector<float> grey(pixels);
    for (size_t index = 0; index < pixels; ++index) {
        const int64_t x = window.x0 + int64_t(index % size_t(window.width));
        const int64_t y = window.y0 + int64_t(index / size_t(window.width));
        uint8_t value = 0;
        converter.NearestGrey(image.Data(), image.Format(), y * image.Width() + x, &value);
        grey[index] = value;
    }
    std::vector<float> blurred(window.shares.size());
    Fit best;
    for (const float sigma : kBlurs) {
        Blur(window.shares, blurred, window, sigma);
        const Fit fit = FitDarkness(grey, blurred, window);
        if (fit.residual < best.residual) {
            best = fit;
        }
    }
    const double frame = best.unknowns[kPaperUnknowns + kFrameRegion];
    if (!(best.residual < INFINITY) || !(frame > kMinFrameContrast)) {
        return false;
    }
    PatternImage pattern;
    pattern.Init(6, 6);
    for (int32_t cell = 0; cell < kCells; ++cell) {
        const double darkness = best.unknowns[size_t(kPaperUnknowns + 1 + cell)] / frame;
        pattern.Pixels()[cell] = uint8_t(std::clamp(255.0 * (1 - darkness), 0.0, 255.0));
    }
    return DecodeFrameId(pattern, decoded, 127);
}

}  // namespace ZEDI::Kit
