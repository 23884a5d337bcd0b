#include "ZEDI/Features/ImageRescaler.h"

#include "ZEDI/Kernels/KernelIsa.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <random>
#include <vector>

namespace {

struct Picture
{
    std::vector<uint8_t> pixels;
    KitImage8 image;

    Picture(int32_t width, int32_t height, std::vector<uint8_t> values = {}) : pixels(std::move(values))
    {
        pixels.resize(size_t(width * height), 0);
        image.data = pixels.data();
        image.width = width;
        image.height = height;
    }
};

float TriangleKernel(float x)
{
    const float a = x < 0 ? -x : x;
    return a < 1.0f ? 1.0f - a : 0.0f;
}

float LanczosKernel(float x)
{
    const auto sinc = [](float t) {
        const float pt = std::numbers::pi_v<float> * t;
        return t == 0.0f ? 1.0f : std::sin(pt) / pt;
    };
    return std::fabs(x) < 3.0f ? sinc(x) * sinc(x / 3.0f) : 0.0f;
}

// One destination pixel straight from its tap list: 64-bit sum from one half.
uint8_t ReferencePixel(const RescaleContributions& axis, int32_t i, const auto& read)
{
    int64_t acc = 32768;
    for (int32_t k = 0; k < axis.counts[size_t(i)]; ++k) {
        const RescaleTap& tap = axis.taps[size_t(i * axis.width + k)];
        acc += int64_t(tap.weight) * read(tap.source);
    }
    return axis.counts[size_t(i)] == 0 || acc < 0 ? 0 : (acc > 0xFEFFFF ? 255 : uint8_t(acc >> 16));
}

// The rows resampled first, then the columns, one pixel at a time.
std::vector<uint8_t> ReferenceRescale(const std::vector<uint8_t>& src, int32_t sw, int32_t sh, int32_t dw, int32_t dh,
                                      RescaleKernel kernel, float support)
{
    std::vector<uint8_t> rows = src;
    if (sw != dw) {
        RescaleContributions axis;
        BuildContributions(sw, dw, 0.0f, kernel, support, &axis);
        rows.assign(size_t(dw * sh), 0);
        for (int32_t y = 0; y < sh; ++y) {
            for (int32_t x = 0; x < dw; ++x) {
                rows[size_t(y * dw + x)] = ReferencePixel(axis, x, [&](int32_t j) { return src[size_t(y * sw + j)]; });
            }
        }
    }
    if (sh == dh) {
        return rows;
    }
    RescaleContributions axis;
    BuildContributions(sh, dh, 0.0f, kernel, support, &axis);
    std::vector<uint8_t> out(size_t(dw * dh), 0);
    for (int32_t y = 0; y < dh; ++y) {
        for (int32_t x = 0; x < dw; ++x) {
            out[size_t(y * dw + x)] = ReferencePixel(axis, y, [&](int32_t j) { return rows[size_t(j * dw + x)]; });
        }
    }
    return out;
}

TEST(ImageRescaler, MatchesTheTapListsOnRandomImagesOfOddSizes)
{
    struct Case
    {
        int32_t sw, sh, dw, dh;
    };
    const Case cases[] = {{640, 480, 453, 339}, {37, 23, 11, 7}, {37, 23, 80, 51}, {5, 40, 9, 13},
                          {33, 17, 33, 5},      {33, 17, 12, 17}, {4, 3, 2, 2},    {1, 9, 3, 1}};
    struct Filter
    {
        int32_t type;
        RescaleKernel kernel;
        float support;
    };
    const Filter filters[] = {{kRescaleTriangle, TriangleKernel, 1.0f}, {kRescaleLanczos3, LanczosKernel, 3.0f}};
    std::mt19937 random(7);
    for (const Case& c : cases) {
        std::vector<uint8_t> values(size_t(c.sw * c.sh));
        for (uint8_t& v : values) {
            // Mostly extremes, so the negative lobes push sums below 0 and above 255.
            v = random() % 3 == 0 ? uint8_t(random()) : (random() % 2 ? 255 : 0);
        }
        for (const Filter& f : filters) {
            const std::vector<uint8_t> expected = ReferenceRescale(values, c.sw, c.sh, c.dw, c.dh, f.kernel, f.support);
            for (const ZEDI::Kit::KernelIsa isa : {ZEDI::Kit::KernelIsa::Scalar, ZEDI::Kit::BestSupportedKernelIsa()}) {
                ZEDI::Kit::ForceKernelIsa(isa);
                ImageRescaler rescaler;
                rescaler.Prepare(c.sw, c.sh, c.dw, c.dh, f.type);
                Picture source(c.sw, c.sh, values);
                Picture destination(c.dw, c.dh);
                ASSERT_TRUE(rescaler.Apply(source.image, &destination.image));
                EXPECT_EQ(destination.pixels, expected) << c.sw << "x" << c.sh << " to " << c.dw << "x" << c.dh
                                                        << " filter " << f.type << " form " << int(isa);
            }
        }
    }
    ZEDI::Kit::ForceKernelIsa(ZEDI::Kit::BestSupportedKernelIsa());
}

TEST(ImageRescaler, ResamplesColumnsInPlace)
{
    std::vector<uint8_t> values(size_t(7 * 20));
    for (size_t i = 0; i < values.size(); ++i) {
        values[i] = uint8_t(i * 37);
    }
    ImageRescaler rescaler;
    rescaler.Prepare(7, 20, 7, 9, kRescaleLanczos3);
    Picture shared(7, 20, values);
    KitImage8 destination = shared.image;
    destination.height = 9;
    ASSERT_TRUE(rescaler.Apply(shared.image, &destination));
    const std::vector<uint8_t> expected = ReferenceRescale(values, 7, 20, 7, 9, LanczosKernel, 3.0f);
    EXPECT_EQ(std::vector<uint8_t>(shared.pixels.begin(), shared.pixels.begin() + 7 * 9), expected);
}

TEST(ImageRescaler, EqualSizesCopyTheSource)
{
    Picture source(3, 2, {1, 2, 3, 4, 5, 6});
    Picture destination(3, 2);
    ImageRescaler rescaler;
    rescaler.Prepare(3, 2, 3, 2, kRescaleLanczos3);
    ASSERT_TRUE(rescaler.Apply(source.image, &destination.image));
    EXPECT_EQ(destination.pixels, source.pixels);
}

TEST(ImageRescaler, HalvingWithTheBoxAveragesPairsAndRounds)
{
    Picture source(4, 1, {128, 129, 10, 20});
    Picture destination(2, 1);
    ImageRescaler rescaler;
    rescaler.Prepare(4, 1, 2, 1, kRescaleBox);
    ASSERT_TRUE(rescaler.Apply(source.image, &destination.image));
    EXPECT_EQ(destination.pixels[0], 129);
    EXPECT_EQ(destination.pixels[1], 15);
}

TEST(ImageRescaler, DoublingWithTheTriangleInterpolatesBetweenSources)
{
    Picture source(3, 2, {10, 30, 50, 0, 100, 200});
    Picture destination(6, 4);
    ImageRescaler rescaler;
    rescaler.Prepare(3, 2, 6, 4, kRescaleTriangle);
    ASSERT_TRUE(rescaler.Apply(source.image, &destination.image));
    EXPECT_EQ(destination.pixels[0], 10);
    EXPECT_EQ(destination.pixels[1], 20);
    EXPECT_EQ(destination.pixels[2], 30);
    EXPECT_EQ(destination.pixels[6 * 1 + 0], 5) << "half-way down, between 10 and 0";
    EXPECT_EQ(destination.pixels[6 * 2 + 2], 100);
}

TEST(ImageRescaler, BorderTapsAreMirroredIntoTheImage)
{
    RescaleContributions axis;
    BuildContributions(4, 8, 0.0f, TriangleKernel, 1.0f, &axis);
    ASSERT_EQ(axis.counts[0], 3);
    EXPECT_EQ(axis.taps[0].source, 1) << "index -1 reads source 1";
    EXPECT_EQ(axis.taps[1].source, 0);
    const RescaleTap* last = axis.taps.data() + 7 * axis.width;
    ASSERT_EQ(axis.counts[7], 2);
    EXPECT_EQ(last[0].source, 3);
    EXPECT_EQ(last[1].source, 3) << "index n reads source n - 1";
}

TEST(ImageRescaler, ASupportWiderThanTheImageStaysInside)
{
    // Lanczos-3 at half size reaches six pixels each way from a four-pixel row.
    ImageRescaler rescaler;
    rescaler.Prepare(4, 3, 2, 2, kRescaleLanczos3);
    Picture source(4, 3, std::vector<uint8_t>(12, 200));
    Picture destination(2, 2);
    ASSERT_TRUE(rescaler.Apply(source.image, &destination.image));
    for (uint8_t v : destination.pixels) {
        EXPECT_NEAR(v, 200, 4);
    }
    RescaleContributions axis;
    BuildContributions(4, 2, 0.0f, [](float) { return 1.0f; }, 3.0f, &axis);
    for (int32_t i = 0; i < 2; ++i) {
        for (int32_t k = 0; k < axis.counts[size_t(i)]; ++k) {
            const int32_t s = axis.taps[size_t(i * axis.width + k)].source;
            EXPECT_TRUE(s >= 0 && s < 4) << s;
        }
    }
}

TEST(ImageRescaler, WeightsAboveOneSaturate)
{
    ImageRescaler rescaler;
    rescaler.Prepare(5, 5, 9, 11, kRescaleMitchell);
    Picture source(5, 5, std::vector<uint8_t>(25, 255));
    Picture destination(9, 11);
    ASSERT_TRUE(rescaler.Apply(source.image, &destination.image));
    for (uint8_t v : destination.pixels) {
        EXPECT_GE(v, 250);
    }
    EXPECT_EQ(destination.pixels[0], 255);
}

TEST(ImageRescaler, RefusesOtherSizesAndUnknownFilters)
{
    ImageRescaler rescaler;
    Picture source(8, 8);
    Picture destination(4, 4);
    rescaler.Prepare(8, 8, 4, 4, 6);
    EXPECT_FALSE(rescaler.Apply(source.image, &destination.image)) << "nothing prepared";
    rescaler.Prepare(8, 8, 4, 4, kRescaleCubicBSpline);
    EXPECT_TRUE(rescaler.Apply(source.image, &destination.image));
    Picture other(4, 5);
    EXPECT_FALSE(rescaler.Apply(source.image, &other.image));
    EXPECT_FALSE(rescaler.Apply(destination.image, &destination.image));
}

} // namespace
