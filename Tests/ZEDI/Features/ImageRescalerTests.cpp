#include "ZEDI/Features/ImageRescaler.h"

#include <gtest/gtest.h>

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
