#include "ZEDI/Features/ImageRescaler.h"

#include "ZEDI/Kernels/FixedPoint.h"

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

uint8_t FilteredPixel(const RescaleContributions& axis, int32_t index, const uint8_t* line)
{
    const RescaleTap* taps = axis.taps.data() + size_t(index) * size_t(axis.width);
    int64_t acc = 32768;
    for (int32_t k = 0; k < axis.counts[size_t(index)]; ++k) {
        acc += int64_t(taps[k].weight) * line[taps[k].source];
    }
    if (axis.counts[size_t(index)] == 0 || acc < 0) {
        return 0;
    }
    return acc > 0xFEFFFF ? 255 : uint8_t(acc >> 16);
}

} // namespace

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
    line_.clear();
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
    line_.assign(size_t(std::max(srcWidth, srcHeight)), 0);
    if (srcWidth != dstWidth && srcHeight != dstHeight) {
        intermediate_.Resize(dstWidth, srcHeight, 16);
    } else {
        intermediate_.Release();
        intermediate_ = KitImage8{};
    }
    if (srcWidth != dstWidth) {
        BuildContributions(srcWidth, dstWidth, 0.0f, entry.kernel, entry.support, &horizontal_);
    }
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
    if (widths) {
        uint8_t* target = heights ? intermediate_.data : destination->data;
        if (target == nullptr) {
            return false;
        }
        for (int32_t y = 0; y < srcHeight_; ++y) {
            std::memcpy(line_.data(), source.data + size_t(y) * size_t(srcWidth_), size_t(srcWidth_));
            for (int32_t x = 0; x < dstWidth_; ++x) {
                target[size_t(y) * size_t(dstWidth_) + size_t(x)] = FilteredPixel(horizontal_, x, line_.data());
            }
        }
        if (!heights) {
            return true;
        }
        rows = intermediate_.data;
    }
    for (int32_t x = 0; x < dstWidth_; ++x) {
        for (int32_t y = 0; y < srcHeight_; ++y) {
            line_[size_t(y)] = rows[size_t(y) * size_t(dstWidth_) + size_t(x)];
        }
        for (int32_t y = 0; y < dstHeight_; ++y) {
            destination->data[size_t(y) * size_t(dstWidth_) + size_t(x)] = FilteredPixel(vertical_, y, line_.data());
        }
    }
    return true;
}
