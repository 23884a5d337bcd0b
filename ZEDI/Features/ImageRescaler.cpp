#include "ZEDI/Features/ImageRescaler.h"

#include "ZEDI/Features/ImageRescalerForms.h"
#include "ZEDI/Kernels/FixedPoint.h"
#include "ZEDI/Kernels/KernelIsa.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

namespace {

float Box(float x)
{
    return x > -0.5f && x <= 0.5f ? 1.0f : 0.0f;
}

float Triangle(float x)
{
    const float a = std::fabs(x);
    return a < 1.0f ? 1.0f - a : 0.0f;
}

float QuadraticBSpline(float x)
{
    const float a = std::fabs(x);
    if (a < 0.5f) {
        return 0.75f - x * x;
    }
    return a < 1.5f ? 0.5f * (a - 1.5f) * (a - 1.5f) : 0.0f;
}

float CubicBSpline(float x)
{
    const float a = std::fabs(x);
    if (a < 1.0f) {
        return 0.5f * a * a * a - x * x + 2.0f / 3.0f;
    }
    return a < 2.0f ? (2.0f - a) * (2.0f - a) * (2.0f - a) / 6.0f : 0.0f;
}

float Sinc(float t)
{
    if (t == 0.0f) {
        return 1.0f;
    }
    const float pt = std::numbers::pi_v<float> * t;
    return std::sin(pt) / pt;
}

float Lanczos3(float x)
{
    return std::fabs(x) < 3.0f ? Sinc(x) * Sinc(x / 3.0f) : 0.0f;
}

float Mitchell(float x)
{
    const float a = std::fabs(x);
    if (a < 1.0f) {
        return (7.0f * a * a * a - 12.0f * x * x + 16.0f / 3.0f) / 6.0f;
    }
    if (a < 2.0f) {
        return (-(7.0f / 3.0f) * a * a * a + 12.0f * x * x - 20.0f * a + 32.0f / 3.0f) / 6.0f;
    }
    return 0.0f;
}

struct FilterEntry
{
    RescaleKernel kernel;
    float support;
};

constexpr FilterEntry kFilters[] = {
    {Box, 0.5f}, {Triangle, 1.0f}, {QuadraticBSpline, 1.5f}, {CubicBSpline, 2.0f}, {Lanczos3, 3.0f}, {Mitchell, 2.0f},
};

RescalePlanes BuildPlanes(const RescaleContributions& axis)
{
    RescalePlanes planes;
    const size_t n = axis.counts.size();
    for (int32_t count : axis.counts) {
        planes.slots = std::max(planes.slots, count);
    }
    planes.sources.assign(size_t(planes.slots) * n, 0);
    planes.weights.assign(size_t(planes.slots) * n, 0);
    for (size_t i = 0; i < n; ++i) {
        for (int32_t k = 0; k < axis.counts[i]; ++k) {
            const RescaleTap& tap = axis.taps[i * size_t(axis.width) + size_t(k)];
            planes.sources[size_t(k) * n + i] = tap.source;
            planes.weights[size_t(k) * n + i] = tap.weight;
        }
    }
    return planes;
}

// Sums start at one half (16 fraction bits) for rounding. Every filter stays
// within 1 in magnitude and a shrinking axis scales its weights by the
// factor, so the taps' weights add up to at most 7 in magnitude: a sum stays
// below 7 * 65536 * 255 and 32 bits hold it exactly. An index with no taps
// keeps the bare half, which gives 0.
constexpr int32_t kRoundingHalf = 32768;

void AddWeightedRow(int32_t* __restrict sums, const uint8_t* __restrict row, int32_t weight, int32_t n)
{
    for (int32_t i = 0; i < n; ++i) {
        sums[i] += weight * row[i];
    }
}

void AddWeightedTaps(int32_t* __restrict sums, const uint8_t* __restrict line, const int32_t* __restrict sources,
                     const int32_t* __restrict weights, int32_t n)
{
    for (int32_t i = 0; i < n; ++i) {
        sums[i] += weights[i] * line[sources[i]];
    }
}

void StoreRounded(const int32_t* __restrict sums, int32_t n, uint8_t* __restrict out)
{
    for (int32_t i = 0; i < n; ++i) {
        const int32_t v = sums[i];
        out[i] = v < 0 ? 0 : (v > 0xFEFFFF ? 255 : uint8_t(v >> 16));
    }
}

} // namespace

RescaleWindows BuildRescaleWindows(const RescaleContributions& axis, int32_t sourceSize)
{
    constexpr int32_t kGroup = 8;
    const int32_t n = int32_t(axis.counts.size());
    RescaleWindows windows;
    std::vector<int32_t> firsts(size_t(n), 0);
    for (int32_t i = 0; i < n; ++i) {
        const RescaleTap* taps = axis.taps.data() + size_t(i) * size_t(axis.width);
        const int32_t count = axis.counts[size_t(i)];
        int32_t first = count > 0 ? taps[0].source : 0, last = first;
        for (int32_t k = 1; k < count; ++k) {
            first = std::min(first, taps[k].source);
            last = std::max(last, taps[k].source);
        }
        firsts[size_t(i)] = first;
        windows.span = std::max(windows.span, last - first + 1);
    }
    windows.span = (windows.span + 3) / 4 * 4;
    windows.groups = (n + kGroup - 1) / kGroup;
    const size_t quads = size_t(windows.span / 4);
    // Per group and quad: four vectors of kGroup 16-bit pairs.
    const size_t vector = 2 * kGroup;
    windows.starts.assign(size_t(windows.groups) * kGroup, 0);
    windows.weights.assign(size_t(windows.groups) * quads * 4 * vector, 0);
    std::vector<int32_t> merged(size_t(windows.span));
    for (int32_t i = 0; i < n; ++i) {
        // Windows keep inside the line where it is long enough.
        const int32_t start = std::max(0, std::min(firsts[size_t(i)], sourceSize - windows.span));
        windows.starts[size_t(i)] = start;
        std::fill(merged.begin(), merged.end(), 0);
        const RescaleTap* taps = axis.taps.data() + size_t(i) * size_t(axis.width);
        for (int32_t k = 0; k < axis.counts[size_t(i)]; ++k) {
            merged[size_t(taps[k].source - start)] += taps[k].weight;
        }
        const size_t group = size_t(i / kGroup), lane = size_t(i % kGroup);
        for (size_t j = 0; j < merged.size(); ++j) {
            const size_t base = (group * quads + j / 4) * 4 * vector + 2 * lane + (j % 4) / 2;
            const size_t odd = j % 2;
            windows.weights[base + odd * vector] = int16_t(merged[j] >> 8);
            windows.weights[base + (odd + 2) * vector] = int16_t(merged[j] & 0xFF);
        }
    }
    return windows;
}

void BuildContributions(int32_t n, int32_t m, float offset, RescaleKernel kernel, float support,
                        RescaleContributions* out)
{
    const float scale = float(m) / float(n);
    const bool shrinking = scale < 1.0f;
    const float reach = shrinking ? support / scale : support;
    out->width = int32_t(2.0f * reach + 1.0f);
    out->counts.assign(size_t(m), 0);
    out->taps.assign(size_t(m) * size_t(out->width), RescaleTap{0, 0});
    for (int32_t i = 0; i < m; ++i) {
        const float centre = shrinking ? offset + (float(i) + 0.5f) / scale : offset + float(i) / scale;
        RescaleTap* taps = out->taps.data() + size_t(i) * size_t(out->width);
        int32_t& count = out->counts[size_t(i)];
        const int32_t last = int32_t(std::floor(centre + reach));
        for (int32_t j = int32_t(std::ceil(centre - reach)); j <= last && count < out->width; ++j) {
            const float weight = shrinking ? kernel((centre - float(j)) / (1.0f / scale)) / (1.0f / scale)
                                           : kernel(centre - float(j));
            int32_t source = j < 0 ? -j : (j >= n ? 2 * n - 1 - j : j);
            source = std::clamp(source, 0, n - 1);
            taps[count++] = {source, ZEDI::Kit::FloatToFixed(16, weight)};
        }
    }
}

ImageRescaler::~ImageRescaler()
{
    intermediate_.Release();
}

void ImageRescaler::Clear()
{
    horizontal_ = RescaleContributions{};
    vertical_ = RescaleContributions{};
    horizontalPlanes_ = RescalePlanes{};
    horizontalWindows_ = RescaleWindows{};
    line_.clear();
    sums_.clear();
    prepared_ = false;
}

void ImageRescaler::Prepare(int32_t srcWidth, int32_t srcHeight, int32_t dstWidth, int32_t dstHeight, int32_t filter)
{
    Clear();
    srcWidth_ = srcWidth;
    srcHeight_ = srcHeight;
    dstWidth_ = dstWidth;
    dstHeight_ = dstHeight;
    if (filter < 0 || filter > kRescaleMitchell || srcWidth <= 0 || srcHeight <= 0 || dstWidth <= 0 || dstHeight <= 0) {
        return;
    }
    const FilterEntry entry = kFilters[filter];
    line_.clear();
    sums_.assign(size_t(dstWidth), 0);
    if (srcWidth != dstWidth && srcHeight != dstHeight) {
        intermediate_.Resize(dstWidth, srcHeight, 16);
    } else {
        intermediate_.Release();
        intermediate_ = KitImage8{};
    }
    if (srcWidth != dstWidth) {
        BuildContributions(srcWidth, dstWidth, 0.0f, entry.kernel, entry.support, &horizontal_);
        horizontalPlanes_ = BuildPlanes(horizontal_);
        horizontalWindows_ = BuildRescaleWindows(horizontal_, srcWidth);
    }
    // The vector row body reads whole windows, which may reach past a short line.
    line_.assign(size_t(std::max(srcWidth, horizontalWindows_.span)), 0);
    if (srcHeight != dstHeight) {
        BuildContributions(srcHeight, dstHeight, 0.0f, entry.kernel, entry.support, &vertical_);
    }
    prepared_ = true;
}

bool ImageRescaler::Apply(const KitImage8& source, KitImage8* destination)
{
    if (!prepared_ || source.width != srcWidth_ || source.height != srcHeight_ || destination->width != dstWidth_ ||
        destination->height != dstHeight_ || source.data == nullptr || destination->data == nullptr) {
        return false;
    }
    const bool widths = srcWidth_ != dstWidth_;
    const bool heights = srcHeight_ != dstHeight_;
    if (!widths && !heights) {
        if (destination->data != source.data) {
            std::memcpy(destination->data, source.data, size_t(srcWidth_) * size_t(srcHeight_));
        }
        return true;
    }
    const uint8_t* rows = source.data;
    int32_t* sums = sums_.data();
    const bool avx2 = ZEDI::Kit::ActiveKernelIsa() >= ZEDI::Kit::KernelIsa::Avx2;
    if (widths) {
        uint8_t* target = heights ? intermediate_.data : destination->data;
        if (target == nullptr) {
            return false;
        }
        const int32_t slots = horizontalPlanes_.slots;
        for (int32_t y = 0; y < srcHeight_; ++y) {
            std::memcpy(line_.data(), source.data + size_t(y) * size_t(srcWidth_), size_t(srcWidth_));
            if (avx2) {
                RescaleRowAvx2(horizontalWindows_.starts.data(), horizontalWindows_.weights.data(),
                               horizontalWindows_.groups, horizontalWindows_.span, line_.data(), dstWidth_,
                               target + size_t(y) * size_t(dstWidth_));
                continue;
            }
            std::fill(sums_.begin(), sums_.end(), kRoundingHalf);
            for (int32_t k = 0; k < slots; ++k) {
                const size_t plane = size_t(k) * size_t(dstWidth_);
                AddWeightedTaps(sums, line_.data(), horizontalPlanes_.sources.data() + plane,
                                horizontalPlanes_.weights.data() + plane, dstWidth_);
            }
            StoreRounded(sums, dstWidth_, target + size_t(y) * size_t(dstWidth_));
        }
        if (!heights) {
            return true;
        }
        rows = intermediate_.data;
    }
    // Whole rows at a time, so the output must not overwrite rows still to be read.
    std::vector<uint8_t> unaliased;
    if (rows == destination->data) {
        unaliased.assign(rows, rows + size_t(dstWidth_) * size_t(srcHeight_));
        rows = unaliased.data();
    }
    for (int32_t y = 0; y < dstHeight_; ++y) {
        const RescaleTap* taps = vertical_.taps.data() + size_t(y) * size_t(vertical_.width);
        if (avx2 && dstWidth_ >= 8) {
            RescaleColumnsAvx2(rows, dstWidth_, taps, vertical_.counts[size_t(y)],
                               destination->data + size_t(y) * size_t(dstWidth_));
            continue;
        }
        std::fill(sums_.begin(), sums_.end(), kRoundingHalf);
        for (int32_t k = 0; k < vertical_.counts[size_t(y)]; ++k) {
            AddWeightedRow(sums, rows + size_t(taps[k].source) * size_t(dstWidth_), taps[k].weight, dstWidth_);
        }
        StoreRounded(sums, dstWidth_, destination->data + size_t(y) * size_t(dstWidth_));
    }
    return true;
}
