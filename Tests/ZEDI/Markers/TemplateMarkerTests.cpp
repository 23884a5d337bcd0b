#include "ZEDI/Markers/PatternImage.h"

#include "ZEDI/Markers/InteriorSampling.h"
#include "ZEDI/Markers/PgmFile.h"
#include "Tests/ZEDI/Markers/TestPipeline.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace ZEDI;

using namespace ZEDI::Kit;

namespace {

constexpr int32_t kSide = 16;

// An asymmetric picture: a dark block at the top left and a diagonal ramp.
std::vector<uint8_t> Picture(int32_t variant)
{
    std::vector<uint8_t> picture(kSide * kSide);
    for (int32_t y = 0; y < kSide; ++y) {
        for (int32_t x = 0; x < kSide; ++x) {
            const bool block = variant == 0 ? (x < 6 && y < 6) : (x > 9 && y > 4 && y < 11);
            picture[size_t(y * kSide + x)] = block ? 40 : uint8_t(60 + 9 * x + (variant == 0 ? 2 * y : 0));
        }
    }
    return picture;
}

// The stored pattern as the template sampler reads an upright marker: its row
// i runs up column i of the picture from the bottom. Patterns stored this way
// give the true pose. The reported turn counts from the fiducial's first
// corner, which depends on where the outline walk began, so only the pose is
// compared with the ground truth.
std::vector<uint8_t> StoredPattern(const std::vector<uint8_t>& picture)
{
    std::vector<uint8_t> pattern(kSide * kSide);
    for (int32_t i = 0; i < kSide; ++i) {
        for (int32_t j = 0; j < kSide; ++j) {
            pattern[size_t(i * kSide + j)] = picture[size_t((kSide - 1 - j) * kSide + i)];
        }
    }
    return pattern;
}

void FillPattern(PatternImage& image, uint32_t w, uint32_t h, uint8_t (*value)(uint32_t, uint32_t))
{
    image.Resize(w, h);
    for (uint32_t y = 0; y < h; ++y) {
        for (uint32_t x = 0; x < w; ++x) {
            image.Pixels()[y * w + x] = value(x, y);
        }
    }
    image.Touch();
}

TEST(PatternImage, CorrelationUnderTurns)
{
    PatternImage a;
    FillPattern(a, 16, 16, [](uint32_t x, uint32_t y) { return uint8_t(x * 3 + y * y); });
    PatternImage b;
    b.Init(16, 16);
    b.CopyPixels(a.Pixels());
    // The norms are rounded up to whole numbers, so a perfect match comes out
    // a little below 1.
    EXPECT_NEAR(a.Correlate(b, 0), 1.0f, 5e-3f);
    // b turned so that rotation 1 maps it back onto a.
    PatternImage turned;
    turned.Init(16, 16);
    for (uint32_t i = 0; i < 16; ++i) {
        for (uint32_t j = 0; j < 16; ++j) {
            turned.Pixels()[j * 16 + (15 - i)] = a.Pixels()[i * 16 + j];
        }
    }
    turned.Touch();
    EXPECT_NEAR(a.Correlate(turned, 1), 1.0f, 5e-3f);
    EXPECT_LT(a.Correlate(turned, 0), 0.9f);
    PatternImage negative;
    FillPattern(negative, 16, 16, [](uint32_t x, uint32_t y) { return uint8_t(255 - (x * 3 + y * y)); });
    EXPECT_NEAR(a.Correlate(negative, 0), -1.0f, 1e-2f);
    PatternImage uniform;
    FillPattern(uniform, 16, 16, [](uint32_t, uint32_t) { return uint8_t(90); });
    EXPECT_EQ(uniform.Norm(), 1u);
    EXPECT_FLOAT_EQ(a.Correlate(uniform, 0), 0.0f);
    PatternImage tall;
    FillPattern(tall, 16, 17, [](uint32_t x, uint32_t) { return uint8_t(x); });
    EXPECT_FLOAT_EQ(a.Correlate(tall, 0), 0.0f);
    EXPECT_FLOAT_EQ(a.Correlate(b, 4), 0.0f);
    PatternImage wide;
    FillPattern(wide, 8, 4, [](uint32_t x, uint32_t y) { return uint8_t(x * 9 + y); });
    PatternImage wideCopy;
    FillPattern(wideCopy, 8, 4, [](uint32_t x, uint32_t y) { return uint8_t(x * 9 + y); });
    EXPECT_FLOAT_EQ(wide.Correlate(wideCopy, 1), 0.0f);  // quarter turns need square pictures
    EXPECT_NEAR(wide.Correlate(wideCopy, 0), 1.0f, 5e-3f);
}

// Half black, half white: every product of deviations is near 16 000, so
// the sums of large patterns pass 32 bits (the correlation at 370 and up,
// the norm at 515 and up).
TEST(PatternImage, LargePatternsCorrelateWithoutOverflow)
{
    for (const uint32_t side : {370u, 400u, 520u}) {
        PatternImage a;
        PatternImage b;
        a.Resize(side, side);
        for (uint32_t y = 0; y < side; ++y) {
            for (uint32_t x = 0; x < side; ++x) {
                a.Pixels()[y * side + x] = uint8_t(x < side / 2 ? 0 : 255);
            }
        }
        a.Touch();
        b.Init(side, side);
        b.CopyPixels(a.Pixels());
        double squares = 0.0;
        for (uint32_t i = 0; i < side * side; ++i) {
            const double d = double(a.Pixels()[i]) - double(a.Mean());
            squares += d * d;
        }
        EXPECT_NEAR(double(a.Norm()), std::sqrt(squares), 1.0) << side;
        EXPECT_NEAR(a.Correlate(b, 0), 1.0f, 5e-3f) << side;
        EXPECT_NEAR(a.Correlate(b, 2), -1.0f, 5e-3f) << side << " turned half over";
    }
}

TEST(PatternImage, DownsamplingAndCachedStatistics)
{
    PatternImage image;
    FillPattern(image, 32, 32, [](uint32_t x, uint32_t y) { return uint8_t((x % 2 == 1 && y % 2 == 1) ? 2 : 1); });
    EXPECT_EQ(image.Mean(), 1);
    EXPECT_EQ(image.Flags(), PatternImage::kMeanValid);
    image.Downsample(16, 16);
    EXPECT_EQ(image.Width(), 16u);
    EXPECT_EQ(image.Pixels()[0], 1);  // (1 + 1 + 1 + 2) >> 2
    EXPECT_EQ(image.Flags(), 0);
    PatternImage three;
    FillPattern(three, 48, 48, [](uint32_t x, uint32_t) { return uint8_t(x); });
    three.Downsample(16, 16);
    EXPECT_EQ(three.Width(), 48u);
    three.Mean();
    three.Resize(48, 48);
    EXPECT_EQ(three.Flags(), PatternImage::kMeanValid);  // same size keeps them
    three.Resize(8, 8);
    EXPECT_EQ(three.Flags(), 0);
}

TEST(InteriorSampling, MappingsOfAnAxisAlignedSquare)
{
    const PointF corners[4] = {{0, 0}, {100, 0}, {100, 100}, {0, 100}};
    float m[9];
    ASSERT_TRUE(HomographyFromCorners(corners, m));
    const auto map = [&](float p, float q) {
        const float w = m[6] * p + m[7] * q + m[8];
        return std::make_pair((m[0] * p + m[1] * q + m[2]) / w, (m[3] * p + m[4] * q + m[5]) / w);
    };
    EXPECT_EQ(map(-0.5f, 0.5f), std::make_pair(0.0f, 0.0f));
    EXPECT_EQ(map(-0.5f, -0.5f), std::make_pair(100.0f, 0.0f));
    EXPECT_EQ(map(0.5f, -0.5f), std::make_pair(100.0f, 100.0f));
    EXPECT_EQ(map(0.5f, 0.5f), std::make_pair(0.0f, 100.0f));
    const PointQ16 fixed[4] = {{0, 0}, {100 << 16, 0}, {100 << 16, 100 << 16}, {0, 100 << 16}};
    int32_t f[9];
    ASSERT_TRUE(HomographyFromCornersFixed(fixed, f));
    EXPECT_EQ(f[8], 0x10000);
    const auto mapFixed = [&](int64_t p, int64_t q) {
        return std::make_pair(((f[0] * p + f[1] * q) >> 16) + f[2], ((f[3] * p + f[4] * q) >> 16) + f[5]);
    };
    EXPECT_EQ(mapFixed(-0x8000, -0x8000), std::make_pair(int64_t(0), int64_t(0)));
    EXPECT_EQ(mapFixed(0x8000, -0x8000), std::make_pair(int64_t(100) << 16, int64_t(0)));
    // A perspective quadrilateral maps its corners in both conventions.
    const PointF quad[4] = {{10, 12}, {90, 5}, {110, 95}, {0, 80}};
    ASSERT_TRUE(HomographyFromCorners(quad, m));
    EXPECT_NEAR(map(0.5f, -0.5f).first, 110, 1e-3);
    EXPECT_NEAR(map(0.5f, -0.5f).second, 95, 1e-3);
    const PointQ16 quadFixed[4] = {{10 << 16, 12 << 16}, {90 << 16, 5 << 16}, {110 << 16, 95 << 16}, {0, 80 << 16}};
    ASSERT_TRUE(HomographyFromCornersFixed(quadFixed, f));
    const int64_t w = ((f[6] * 0x8000LL + f[7] * 0x8000LL) >> 16) + f[8];
    EXPECT_NEAR(double((((f[0] * 0x8000LL + f[1] * 0x8000LL) >> 16) + f[2])) / double(w), 110, 0.05);
}

TEST(InteriorSampling, RingOfTheOuterCellsAndCornersOutside)
{
    TestImage image(100, 100, 0);
    for (int y = 0; y < 100; ++y) {
        for (int x = 0; x < 100; ++x) {
            image.At(x, y) = uint8_t(10 * (y / 10) + x / 10);  // cell (row, column) as a number
        }
    }
    MemoryManager memory;
    GreyConverter converter;
    converter.Init(&memory);
    const PointF corners[4] = {{0, 0}, {99.99f, 0}, {99.99f, 99.99f}, {0, 99.99f}};
    PatternImage ring;
    ring.Init(6, 6);
    float m[9];
    ASSERT_TRUE(SampleFrameRing(image.Get(), corners, ring, RingGrid{10, 10, 1}, 0, m, converter));
    // Down the right column from the top, then along the bottom from the right,
    // up the left column, along the top.
    const uint8_t expected[36] = {9,  19, 29, 39, 49, 59, 69, 79, 89, 99, 98, 97, 96, 95, 94, 93, 92, 91,
                                  90, 80, 70, 60, 50, 40, 30, 20, 10, 0,  1,  2,  3,  4,  5,  6,  7,  8};
    for (int i = 0; i < 36; ++i) {
        EXPECT_EQ(ring.Pixels()[i], expected[i]) << i;
    }
    const PointF outside[4] = {{0, 0}, {100, 0}, {100, 99}, {0, 99}};
    EXPECT_FALSE(SampleFrameRing(image.Get(), outside, ring, RingGrid{10, 10, 1}, 0, m, converter));
}

TEST(TemplateMarkers, CreatedFromPgmFiles)
{
    const std::vector<uint8_t> pattern = StoredPattern(Picture(0));
    ASSERT_TRUE(WritePgm("template0.pgm", pattern.data(), kSide, kSide));
    const float size[2] = {60, 60};
    std::unique_ptr<MarkerTemplate> marker(MarkerTemplate::CreateFromFile("template0.pgm", size));
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(marker->name, "template0.pgm");
    EXPECT_EQ(marker->pattern.Width(), 16u);
    EXPECT_EQ(std::vector<uint8_t>(marker->pattern.Pixels(), marker->pattern.Pixels() + 256), pattern);
    EXPECT_EQ(marker->data->modelCornersFixed[0], -(30 << 16));
    EXPECT_TRUE(marker->IsKindOf(MarkerRectangle::GetClassType()));
    EXPECT_FALSE(marker->IsKindOf(MarkerSimpleId::GetClassType()));
    EXPECT_EQ(MarkerTemplate::CreateFromFile("missing.pgm", size), nullptr);
}

struct TemplateCase {
    float roll;
    float tilt;
};

class TemplateRoundTrip : public ::testing::TestWithParam<TemplateCase> {};

TEST_P(TemplateRoundTrip, RenderedTemplateIsMatchedAndPosed)
{
    const TemplateCase& c = GetParam();
    TestPipeline pipeline;
    const float size[2] = {80, 80};
    for (int32_t variant : {0, 1}) {
        const std::vector<uint8_t> pattern = StoredPattern(Picture(variant));
        const std::string path = "template" + std::to_string(variant) + ".pgm";
        ASSERT_TRUE(WritePgm(path.c_str(), pattern.data(), kSide, kSide));
        pipeline.directory.Add(MarkerTemplate::CreateFromFile(path.c_str(), size));
    }
    RenderedMarker rendered;
    rendered.kind = RenderedKind::Template;
    rendered.size = 80;
    rendered.picture = Picture(1);
    rendered.pictureSide = kSide;
    rendered.pose = MarkerPose(5, -5, 300, c.tilt, c.roll);
    ASSERT_TRUE(pipeline.Track(RenderMarkers(pipeline.cameraModel, {rendered}), 0));
    Marker* shown = pipeline.directory.templates[1];
    ASSERT_TRUE(pipeline.directory.TargetFound(shown));
    EXPECT_FALSE(pipeline.directory.TargetFound(pipeline.directory.templates[0]));
    EXPECT_GT(shown->confidence, 0.85f);
    const Matrix34F& pose = static_cast<TestTarget*>(shown->target)->pose;
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            EXPECT_NEAR(pose.m[i][j], rendered.pose.m[i][j], 0.03f) << i << j;
        }
        EXPECT_NEAR(pose.m[i][3], rendered.pose.m[i][3], 3.0f) << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Turns, TemplateRoundTrip,
                         ::testing::Values(TemplateCase{0, 0}, TemplateCase{90, 0}, TemplateCase{180, 20},
                                           TemplateCase{-90, 10}, TemplateCase{15, 25}));

}  // namespace
