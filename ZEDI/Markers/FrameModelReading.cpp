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
// The corners move at most this far (pixels) while the fit improves, in at
// most this many steps, with derivatives over this shift.
constexpr int32_t kMaxCornerShift = 2;
constexpr int32_t kModelIterations = 8;
constexpr float kDerivativeStep = 0.15f;
constexpr int32_t kJacobianSteps = 2;
// A step this short (pixels) no longer changes what the cells read.
constexpr double kSettledStep = 0.02;
// How far outside the outline (units) the paper lighting a pixel is read, and
// the grey the lit picture gives that paper.
constexpr float kLightDepth = 6;
constexpr float kLitPaper = 200;
// One cell at most may disagree with its copies.
constexpr float kMinConfidence = 17.0f / 18 - 1e-4f;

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

struct Box {
    int32_t x0, y0, x1, y1;  // inclusive; empty when x1 < x0

    bool Contains(int32_t x, int32_t y) const { return x >= x0 && x <= x1 && y >= y0 && y <= y1; }
};

// The picture around a ring and the pixels that explain it, both fixed by
// the corners first given, so that fits at moved corners compare.
struct Window {
    int32_t x0 = 0;
    int32_t y0 = 0;
    int32_t width = 0;
    int32_t height = 0;
    std::vector<float> grey;
    std::vector<uint8_t> used;
    // Region shares of each pixel, region-major, before and after the blur.
    std::vector<float> shares;
    std::vector<float> blurred;
    std::vector<float> across;
    // Whether each pixel is divided by the paper's grey just outside the ring
    // beside it, where a shadow's edge across the marker falls on the paper too.
    bool lit = false;
    std::vector<float> observed;
    // Per region the pixels its shares can reach, before and after the blur.
    std::array<Box, kRegions> covered;
    std::array<Box, kRegions> reached;
};

struct Fit {
    double residual = INFINITY;
    std::array<double, kUnknowns> unknowns{};
};

// Each region's shares blurred within the pixels they can reach; nothing
// outside its reached box is read.
void Blur(Window& window, float sigma)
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
    for (int32_t r = 0; r < kRegions; ++r) {
        const Box& covered = window.covered[size_t(r)];
        Box& reached = window.reached[size_t(r)];
        if (covered.x1 < covered.x0) {
            reached = covered;
            continue;
        }
        reached = Box{std::max(0, covered.x0 - kBlurReach), std::max(0, covered.y0 - kBlurReach),
                      std::min(w - 1, covered.x1 + kBlurReach), std::min(h - 1, covered.y1 + kBlurReach)};
        const float* plane = window.shares.data() + size_t(r) * size_t(w * h);
        float* across = window.across.data();
        float* blurred = window.blurred.data() + size_t(r) * size_t(w * h);
        for (int32_t y = covered.y0; y <= covered.y1; ++y) {
            for (int32_t x = reached.x0; x <= reached.x1; ++x) {
                float sum = 0;
                for (int32_t k = std::max(-kBlurReach, covered.x0 - x); k <= std::min(kBlurReach, covered.x1 - x);
                     ++k) {
                    sum += weights[k + kBlurReach] * plane[y * w + x + k];
                }
                across[y * w + x] = sum;
            }
        }
        for (int32_t y = reached.y0; y <= reached.y1; ++y) {
            for (int32_t x = reached.x0; x <= reached.x1; ++x) {
                float sum = 0;
                for (int32_t k = std::max(-kBlurReach, covered.y0 - y); k <= std::min(kBlurReach, covered.y1 - y);
                     ++k) {
                    sum += weights[k + kBlurReach] * across[(y + k) * w + x];
                }
                blurred[y * w + x] = sum;
            }
        }
    }
}

// Marker units of an image point through the inverse mapping.
struct UnitMapping {
    double inverse[9];

    void Map(double x, double y, float& u, float& v) const
    {
        const double w = inverse[6] * x + inverse[7] * y + inverse[8];
        u = float(kUnits * ((inverse[0] * x + inverse[1] * y + inverse[2]) / w + 0.5));
        v = float(kUnits * ((inverse[3] * x + inverse[4] * y + inverse[5]) / w + 0.5));
    }
};

bool MappingOf(const PointF corners[4], UnitMapping& mapping, float m[9])
{
    return HomographyFromCorners(corners, m) && Invert(m, mapping.inverse);
}

float GreyInWindow(const Window& window, float x, float y)
{
    const float fx = std::clamp(x - float(window.x0), 0.0f, float(window.width - 1) - 1e-3f);
    const float fy = std::clamp(y - float(window.y0), 0.0f, float(window.height - 1) - 1e-3f);
    const int32_t ix = int32_t(fx);
    const int32_t iy = int32_t(fy);
    const float ax = fx - float(ix);
    const float ay = fy - float(iy);
    const float* row = window.grey.data() + size_t(iy) * size_t(window.width) + size_t(ix);
    const float top = row[0] + ax * (row[1] - row[0]);
    const float bottom = row[window.width] + ax * (row[window.width + 1] - row[window.width]);
    return top + ay * (bottom - top);
}

// The grey of the paper outside the ring at the pixel's place along the
// nearest side, kLightDepth units out.
float PaperBeside(const Window& window, const float m[9], float u, float v)
{
    const float depth[4] = {v, kUnits - u, kUnits - v, u};
    const int32_t side = int32_t(std::min_element(depth, depth + 4) - depth);
    const float uc = std::clamp(u, 0.0f, kUnits);
    const float vc = std::clamp(v, 0.0f, kUnits);
    const float out[4][2] = {{uc, -kLightDepth}, {kUnits + kLightDepth, vc}, {uc, kUnits + kLightDepth},
                             {-kLightDepth, vc}};
    const float p = out[side][0] / kUnits - 0.5f;
    const float q = out[side][1] / kUnits - 0.5f;
    const float w = m[6] * p + m[7] * q + m[8];
    return GreyInWindow(window, (m[0] * p + m[1] * q + m[2]) / w, (m[3] * p + m[4] * q + m[5]) / w);
}

bool OpenWindow(const KitImage& image, const PointF corners[4], GreyConverter& converter, Window& window)
{
    UnitMapping mapping;
    float m[9];
    if (!MappingOf(corners, mapping, m)) {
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
    const int32_t margin = kBlurReach + kMaxCornerShift + 2;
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
    window.grey.resize(pixels);
    window.used.resize(pixels);
    window.shares.resize(pixels * kRegions);
    window.blurred.resize(pixels * kRegions);
    window.across.resize(pixels);
    for (size_t index = 0; index < pixels; ++index) {
        const int32_t x = window.x0 + int32_t(index % size_t(window.width));
        const int32_t y = window.y0 + int32_t(index / size_t(window.width));
        uint8_t value = 0;
        converter.NearestGrey(image.Data(), image.Format(), int64_t(y) * image.Width() + x, &value);
        window.grey[index] = value;
        float u = 0;
        float v = 0;
        mapping.Map(x, y, u, v);
        const float inset = std::min(std::min(u, v), std::min(kUnits - u, kUnits - v));
        window.used[index] = inset > -kOutsideReach && inset < kInsideReach;
    }
    return true;
}

// The best explanation of the window's used pixels by the layout at these
// corners and this blur; residuals, when given, receives each pixel's.
Fit FitAt(Window& window, const PointF corners[4], float sigma, std::vector<double>* residuals)
{
    Fit fit;
    UnitMapping mapping;
    float m[9];
    if (!MappingOf(corners, mapping, m)) {
        return fit;
    }
    const size_t pixels = window.grey.size();
    window.observed = window.grey;
    for (size_t index = 0; index < pixels && window.lit; ++index) {
        if (window.used[index]) {
            float u = 0;
            float v = 0;
            mapping.Map(window.x0 + double(index % size_t(window.width)),
                        window.y0 + double(index / size_t(window.width)), u, v);
            window.observed[index] = kLitPaper * window.grey[index] / std::max(1.0f, PaperBeside(window, m, u, v));
        }
    }
    std::fill(window.shares.begin(), window.shares.end(), 0.0f);
    window.covered.fill(Box{window.width, window.height, -1, -1});
    constexpr float share = 1.0f / (kSubsamples * kSubsamples);
    // Subsample rows across the window, the mapping's terms stepped along each.
    const double* h = mapping.inverse;
    constexpr double step = 1.0 / kSubsamples;
    for (int32_t row = 0; row < window.height * kSubsamples; ++row) {
        const int32_t y = row / kSubsamples;
        const double sampleY = window.y0 - 0.5 + (row + 0.5) * step;
        const double firstX = window.x0 - 0.5 + 0.5 * step;
        double nu = h[0] * firstX + h[1] * sampleY + h[2];
        double nv = h[3] * firstX + h[4] * sampleY + h[5];
        double d = h[6] * firstX + h[7] * sampleY + h[8];
        for (int32_t column = 0; column < window.width * kSubsamples; ++column) {
            const double inverseD = kUnits / d;
            const int32_t region = RegionAt(float(nu * inverseD + kUnits / 2), float(nv * inverseD + kUnits / 2));
            nu += h[0] * step;
            nv += h[3] * step;
            d += h[6] * step;
            if (region == kPaperRegion) {
                continue;
            }
            const int32_t x = column / kSubsamples;
            window.shares[size_t(region) * pixels + size_t(y) * size_t(window.width) + size_t(x)] += share;
            Box& box = window.covered[size_t(region)];
            box = Box{std::min(box.x0, x), std::min(box.y0, y), std::max(box.x1, x), std::max(box.y1, y)};
        }
    }
    Blur(window, sigma);
    std::vector<double> a(size_t(kUnknowns * kUnknowns), 0.0);
    std::vector<double> b(size_t(kUnknowns), 0.0);
    const double cx = window.width / 2.0;
    const double cy = window.height / 2.0;
    // The unknowns a pixel depends on, and how.
    int32_t which[kUnknowns];
    double features[kUnknowns];
    int32_t count = 0;
    const auto featuresAt = [&](size_t index) {
        const int32_t x = int32_t(index % size_t(window.width));
        const int32_t y = int32_t(index / size_t(window.width));
        which[0] = 0;
        which[1] = 1;
        which[2] = 2;
        features[0] = 1;
        features[1] = (x - cx) / window.width;
        features[2] = (y - cy) / window.height;
        count = kPaperUnknowns;
        for (int32_t r = 0; r < kRegions; ++r) {
            if (window.reached[size_t(r)].Contains(x, y)) {
                const float value = window.blurred[size_t(r) * pixels + index];
                if (value != 0) {
                    which[count] = kPaperUnknowns + r;
                    features[count++] = -value;
                }
            }
        }
    };
    for (size_t index = 0; index < pixels; ++index) {
        if (!window.used[index]) {
            continue;
        }
        featuresAt(index);
        for (int32_t i = 0; i < count; ++i) {
            for (int32_t j = i; j < count; ++j) {
                a[size_t(which[i] * kUnknowns + which[j])] += features[i] * features[j];
            }
            b[size_t(which[i])] += features[i] * window.observed[index];
        }
    }
    for (int32_t i = 0; i < kUnknowns; ++i) {
        for (int32_t j = 0; j < i; ++j) {
            a[size_t(i * kUnknowns + j)] = a[size_t(j * kUnknowns + i)];
        }
    }
    // A light pull towards no darkening keeps cells that hardly any pixel
    // sees from swinging freely.
    for (int32_t i = kPaperUnknowns; i < kUnknowns; ++i) {
        a[size_t(i * kUnknowns + i)] += 1e-3 * a[size_t(i * kUnknowns + i)] + 1e-6;
    }
    if (!SolveSymmetric(a, b, kUnknowns)) {
        return fit;
    }
    std::copy(b.begin(), b.end(), fit.unknowns.begin());
    fit.residual = 0;
    if (residuals != nullptr) {
        residuals->clear();
    }
    for (size_t index = 0; index < pixels; ++index) {
        if (!window.used[index]) {
            continue;
        }
        featuresAt(index);
        double model = 0;
        for (int32_t i = 0; i < count; ++i) {
            model += features[i] * fit.unknowns[size_t(which[i])];
        }
        const double error = window.observed[index] - model;
        fit.residual += error * error;
        if (residuals != nullptr) {
            residuals->push_back(error);
        }
    }
    return fit;
}

// Levenberg-Marquardt steps on the eight corner coordinates, each fit's
// darkness values solved anew; the corners move only while the pixels are
// explained better.
void RefineCornersToModel(Window& window, PointF corners[4], float sigma)
{
    std::vector<double> residuals;
    std::vector<double> moved;
    Fit current = FitAt(window, corners, sigma, &residuals);
    if (!(current.residual < INFINITY)) {
        return;
    }
    const size_t n = residuals.size();
    std::vector<double> jacobian(8 * n);
    double damping = 1e-3;
    const PointF start[4] = {corners[0], corners[1], corners[2], corners[3]};
    std::vector<double> normal(64, 0.0);
    for (int32_t iteration = 0; iteration < kModelIterations; ++iteration) {
        // The derivatives change little over a few steps that move the
        // corners by fractions of a pixel; each costs eight fits.
        for (int32_t c = 0; c < 8 && iteration % kJacobianSteps == 0; ++c) {
            PointF shifted[4] = {corners[0], corners[1], corners[2], corners[3]};
            float& coordinate = c % 2 == 0 ? shifted[c / 2].x : shifted[c / 2].y;
            coordinate += kDerivativeStep;
            if (!(FitAt(window, shifted, sigma, &moved).residual < INFINITY) || moved.size() != n) {
                return;
            }
            for (size_t i = 0; i < n; ++i) {
                jacobian[size_t(c) * n + i] = (moved[i] - residuals[i]) / kDerivativeStep;
            }
        }
        std::vector<double> gradient(8, 0.0);
        for (int32_t r = 0; r < 8; ++r) {
            for (int32_t c = 0; c < 8 && iteration % kJacobianSteps == 0; ++c) {
                double sum = 0;
                for (size_t i = 0; i < n; ++i) {
                    sum += jacobian[size_t(r) * n + i] * jacobian[size_t(c) * n + i];
                }
                normal[size_t(r * 8 + c)] = sum;
            }
            double sum = 0;
            for (size_t i = 0; i < n; ++i) {
                sum -= jacobian[size_t(r) * n + i] * residuals[i];
            }
            gradient[size_t(r)] = sum;
        }
        bool improved = false;
        for (int32_t attempt = 0; attempt < 3 && !improved; ++attempt) {
            std::vector<double> system = normal;
            std::vector<double> step = gradient;
            for (int32_t d = 0; d < 8; ++d) {
                system[size_t(d * 8 + d)] *= 1 + damping;
            }
            if (!SolveSymmetric(system, step, 8)) {
                return;
            }
            double longest = 0;
            for (const double d : step) {
                longest = std::max(longest, std::fabs(d));
            }
            if (longest < kSettledStep) {
                return;
            }
            PointF next[4];
            bool near = true;
            for (int32_t k = 0; k < 4; ++k) {
                next[k] = PointF{corners[k].x + float(step[size_t(2 * k)]), corners[k].y + float(step[size_t(2 * k + 1)])};
                near = near && std::fabs(next[k].x - start[k].x) <= kMaxCornerShift &&
                       std::fabs(next[k].y - start[k].y) <= kMaxCornerShift;
            }
            const Fit fit = near ? FitAt(window, next, sigma, &moved) : Fit{};
            if (fit.residual < current.residual && moved.size() == n) {
                std::copy(next, next + 4, corners);
                current = fit;
                residuals.swap(moved);
                damping /= 3;
                improved = true;
            } else {
                damping *= 5;
            }
        }
        if (!improved) {
            return;
        }
    }
}

}  // namespace

namespace {

bool ReadInWindow(Window& window, PointF corners[4], DecodedId& decoded)
{
    const auto bestBlur = [&](const PointF at[4], Fit& best) {
        float chosen = kBlurs[0];
        for (const float sigma : kBlurs) {
            const Fit fit = FitAt(window, at, sigma, nullptr);
            if (fit.residual < best.residual) {
                best = fit;
                chosen = sigma;
            }
        }
        return chosen;
    };
    Fit first;
    const float sigma = bestBlur(corners, first);
    if (!(first.unknowns[kPaperUnknowns + kFrameRegion] > kMinFrameContrast)) {
        return false;
    }
    PointF refined[4] = {corners[0], corners[1], corners[2], corners[3]};
    RefineCornersToModel(window, refined, sigma);
    Fit best;
    bestBlur(refined, best);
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
    if (!DecodeFrameId(pattern, decoded, 127)) {
        return false;
    }
    std::copy(refined, refined + 4, corners);
    return true;
}

}  // namespace

bool ReadFrameRingByModel(const KitImage& image, PointF corners[4], GreyConverter& converter, DecodedId& decoded)
{
    Window window;
    if (!OpenWindow(image, corners, converter, window)) {
        return false;
    }
    PointF plain[4] = {corners[0], corners[1], corners[2], corners[3]};
    DecodedId plainRead{0, 0, -1, 0};
    const bool plainOk = ReadInWindow(window, plain, plainRead);
    if (plainOk && plainRead.confidence >= kMinConfidence) {
        decoded = plainRead;
        std::copy(plain, plain + 4, corners);
        return true;
    }
    // Under a shadow's edge one paper level does not explain the ring.
    window.lit = true;
    PointF lit[4] = {corners[0], corners[1], corners[2], corners[3]};
    DecodedId litRead{0, 0, -1, 0};
    const bool litOk = ReadInWindow(window, lit, litRead);
    if (litOk && (!plainOk || litRead.confidence > plainRead.confidence)) {
        decoded = litRead;
        std::copy(lit, lit + 4, corners);
        return true;
    }
    if (plainOk) {
        decoded = plainRead;
        std::copy(plain, plain + 4, corners);
    }
    return plainOk;
}

namespace {

// Identifies a picture by a sparse sample of its bytes; two camera frames
// differ in it by their noise alone.
uint64_t PictureFingerprint(const KitImage& image)
{
    constexpr int64_t kStride = 97;
    const int64_t bytes = int64_t(image.Stride()) * image.Height();
    uint64_t hash = 14695981039346656037ull;
    for (int64_t i = 0; i < bytes; i += kStride) {
        hash = (hash ^ image.Data()[i]) * 1099511628211ull;
    }
    return hash;
}

constexpr float kSameRingDistance = 1.5f;

bool SameCorners(const PointF a[4], const PointF b[4])
{
    for (int32_t k = 0; k < 4; ++k) {
        if (std::fabs(a[k].x - b[k].x) > kSameRingDistance || std::fabs(a[k].y - b[k].y) > kSameRingDistance) {
            return false;
        }
    }
    return true;
}

}  // namespace

bool SmallRingReader::Read(const KitImage& image, PointF corners[4], GreyConverter& converter, float minConfidence,
                           DecodedId& decoded)
{
    const uint64_t picture = PictureFingerprint(image);
    for (int32_t i = 0; i < unreadCount_; ++i) {
        if (unread_[i].picture == picture && SameCorners(unread_[i].corners, corners)) {
            return false;
        }
    }
    PointF moved[4] = {corners[0], corners[1], corners[2], corners[3]};
    if (ReadFrameRingByModel(image, moved, converter, decoded) &&
        decoded.confidence >= std::max(minConfidence, kMinConfidence)) {
        std::copy(moved, moved + 4, corners);
        return true;
    }
    Unread& slot = unread_[nextUnread_];
    slot.picture = picture;
    std::copy(corners, corners + 4, slot.corners);
    nextUnread_ = (nextUnread_ + 1) % kRemembered;
    unreadCount_ = std::min(unreadCount_ + 1, kRemembered);
    return false;
}

}  // namespace ZEDI::Kit
