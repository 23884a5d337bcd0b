#include "ZEDI/Markers/ThresholderNonUniform.h"

#include "Tests/ZEDI/Markers/TestImages.h"
#include "ZEDI/Markers/FiducialDetectorRect.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <random>
#include <vector>

using namespace ZEDI;

using namespace ZEDI::Kit;

namespace {

class ThresholderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        stage = ThresholderNonUniform::Create();
        stage->SetOwner(&owner);
    }
    void TearDown() override { delete stage; }

    // The outline walk finds one outline in binary, each of whose corners
    // lies within 1.5 pixels of one of its own.
    void ExpectOneOutlineAt(KitImage& binary, const std::array<KitPointInt, 4>& corners)
    {
        std::unique_ptr<FiducialDetectorRect> fiducials(FiducialDetectorRect::Create());
        fiducials->SetOwner(&owner);
        ASSERT_TRUE(fiducials->Init());
        ASSERT_TRUE(fiducials->Detect(&binary, false, nullptr));
        ASSERT_EQ(fiducials->GetFiducials().Count(), 1u);
        KitPointInt found[4];
        fiducials->GetFiducials()[0]->CornerPoints(found);
        for (const KitPointInt& corner : corners) {
            float nearest = 1e9f;
            for (const KitPointInt& point : found) {
                nearest = std::min(nearest, std::hypot(float(point.x - corner.x), float(point.y - corner.y)));
            }
            EXPECT_LE(nearest, 1.5f) << corner.x << ", " << corner.y;
        }
    }

    // The thin-line binarisation of a frame from (140, 100) to (170, 130)
    // whose sides are a pixel wide and dark but the top one, which falls
    // between rows 100 and 101 at the grey top, on paper that lies at the
    // grey paper from row 100 down.
    KitImage* ThinLinesOfFrameSplitAtTop(TestImage& image, uint8_t paper, uint8_t top)
    {
        image.FillRect(0, 100, 320, 240, paper);
        image.FillRect(140, 100, 141, 131, 40);
        image.FillRect(170, 100, 171, 131, 40);
        image.FillRect(140, 130, 171, 131, 40);
        image.FillRect(141, 100, 170, 102, top);
        return stage->Init() ? stage->ThresholdLocally(&image.Get(), Thresholder::LocalPass::kThinLines) : nullptr;
    }

    TestOwner owner;
    ThresholderNonUniform* stage = nullptr;
};

TEST_F(ThresholderTest, InitNeedsAnOwnerWithMemoryManager)
{
    ThresholderNonUniform* lone = ThresholderNonUniform::Create();
    EXPECT_FALSE(lone->Init());
    owner.hasMemoryManager = false;
    lone->SetOwner(&owner);
    EXPECT_FALSE(lone->Init());
    owner.hasMemoryManager = true;
    EXPECT_TRUE(lone->Init());
    owner.hasMemoryManager = false;
    EXPECT_TRUE(lone->Init());  // once ready it stays initialised
    delete lone;
}

TEST_F(ThresholderTest, UniformImageThresholdsEveryPixelToDark)
{
    TestImage image(640, 480, 120);
    ASSERT_TRUE(stage->Threshold(&image.Get(), false));
    EXPECT_EQ(stage->GetThresholdValue(), 120);
    KitImage* binary = stage->GetThresholdedImage();
    KitImage* thresholds = stage->GetThresholdImage();
    ASSERT_NE(binary, nullptr);
    ASSERT_NE(thresholds, nullptr);
    for (int64_t i = 0; i < 640 * 480; ++i) {
        ASSERT_EQ(binary->Data()[i], 0) << i;
        ASSERT_EQ(thresholds->Data()[i], 120) << i;
    }
}

TEST_F(ThresholderTest, MeanIs127WhenNoTileIsInTheCountedRange)
{
    TestImage dark(320, 240, 20);
    ASSERT_TRUE(stage->Threshold(&dark.Get(), false));
    EXPECT_EQ(stage->GetThresholdValue(), 127);
    TestImage bright(320, 240, 230);
    ASSERT_TRUE(stage->Threshold(&bright.Get(), false));
    EXPECT_EQ(stage->GetThresholdValue(), 127);
}

TEST_F(ThresholderTest, DarkSquareOnBrightGroundSeparates)
{
    TestImage image(640, 480, 200);
    image.FillRect(200, 150, 400, 330, 30);
    ASSERT_TRUE(stage->Threshold(&image.Get(), false));
    KitImage* binary = stage->GetThresholdedImage();
    const auto at = [&](int x, int y) { return binary->Data()[y * 640 + x]; };
    EXPECT_EQ(at(300, 240), 0);
    EXPECT_EQ(at(205, 155), 0);
    EXPECT_EQ(at(195, 240), 255);
    EXPECT_EQ(at(405, 240), 255);
    // A tile holding both levels gets a threshold between them.
    const uint8_t edgeThreshold = stage->GetThresholdImage()->Data()[150 * 640 + 200];
    EXPECT_GT(edgeThreshold, 30);
    EXPECT_LT(edgeThreshold, 200);
}

// Tiles without an edge take their threshold from the tiles with one, so
// noise on plain paper and inside a large dark area keeps its side instead
// of being cut into black and white specks at the tile's own mean.
TEST_F(ThresholderTest, TilesWithoutAnEdgeFollowTheirNeighboursThresholds)
{
    TestImage image(640, 480, 0);
    uint32_t state = 1;
    for (int32_t y = 0; y < 480; ++y) {
        for (int32_t x = 0; x < 640; ++x) {
            state = state * 1664525u + 1013904223u;
            const int32_t noise = int32_t(state >> 29) - 4;  // -4 .. 3
            const bool dark = x >= 120 && x < 400 && y >= 100 && y < 380;
            image.Get().Data()[y * 640 + x] = uint8_t((dark ? 40 : 210) + noise);
        }
    }
    ASSERT_TRUE(stage->Threshold(&image.Get(), false));
    const KitImage* binary = stage->GetThresholdedImage();
    int32_t wrong = 0;
    for (int32_t y = 0; y < 480; ++y) {
        for (int32_t x = 0; x < 640; ++x) {
            const bool dark = x >= 120 && x < 400 && y >= 100 && y < 380;
            wrong += binary->Data()[y * 640 + x] != (dark ? 0 : 255);
        }
    }
    EXPECT_EQ(wrong, 0);
}

// Paper of 200 with the half right of x = 160 in a shadow of 100 (over a
// ramp two pixels wide), and a dark line two pixels wide at x = 140 and 180.
TEST_F(ThresholderTest, ShadowedPaperBesideTheShadowsEdgeStaysBrightBesideShadows)
{
    TestImage image(320, 240, 200);
    for (int32_t y = 0; y < 240; ++y) {
        for (int32_t x = 0; x < 320; ++x) {
            const float inside = std::clamp(float(x - 160) / 2 + 0.5f, 0.0f, 1.0f);
            const bool line = (x >= 140 && x < 142) || (x >= 180 && x < 182);
            image.Get().Data()[y * 320 + x] = uint8_t((line ? 40 : 200) * (1 - 0.5f * inside));
        }
    }
    ASSERT_TRUE(stage->Init());
    const auto darkAt = [](const KitImage* binary, int32_t x) { return binary->Data()[120 * 320 + x] == 0; };
    const KitImage* mean = stage->ThresholdLocally(&image.Get(), Thresholder::LocalPass::kWindowMean);
    ASSERT_NE(mean, nullptr);
    EXPECT_TRUE(darkAt(mean, 162)) << "the window across the edge is brighter than the shadowed paper";
    const KitImage* beside = stage->ThresholdLocally(&image.Get(), Thresholder::LocalPass::kBesideShadows);
    ASSERT_NE(beside, nullptr);
    for (int32_t x = 160; x < 176; ++x) {
        EXPECT_FALSE(darkAt(beside, x)) << x;
    }
    for (const int32_t x : {140, 141, 180, 181}) {
        EXPECT_TRUE(darkAt(beside, x)) << x;
    }
}

// A small marker's frame a pixel wide and faint (a side blurred thinner than
// a pixel), on a sheet whose margin around it is a band two pixels wide: on
// a dark surround the band, blurred into it, lies only a little above the
// frame, which the closing across the band then barely darkens against; the
// thin-line binarisation still closes the outline. Where the band is paper
// in a shadow that goes on beyond, as at a shadow's edge along the frame,
// the side is no line beside a band and stays light.
TEST_F(ThresholderTest, ThinLinesCloseAFaintFrameBesideANarrowMarginOnADarkSurround)
{
    struct Case {
        const char* name;
        uint8_t beyondMargin;
        bool outline;
    };
    const Case cases[] = {
        {"dark surround beyond the margin", 45, true},
        {"shadowed paper beyond the margin", 160, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestImage image(320, 240, c.beyondMargin);
        image.FillRect(138, 98, 173, 133, 160);
        image.FillRect(140, 100, 171, 131, 140);
        image.FillRect(141, 101, 170, 130, 200);
        ASSERT_TRUE(stage->Init());
        KitImage* thin = stage->ThresholdLocally(&image.Get(), Thresholder::LocalPass::kThinLines);
        ASSERT_NE(thin, nullptr);
        for (const int32_t y : {105, 115, 125}) {
            EXPECT_EQ(thin->Data()[y * 320 + 140] == 0, c.outline) << y;
            EXPECT_EQ(thin->Data()[y * 320 + 170] == 0, c.outline) << y;
        }
        EXPECT_EQ(thin->Data()[115 * 320 + 155], 255) << "the paper inside stays white";
        EXPECT_EQ(thin->Data()[115 * 320 + 172], 255) << "the margin stays white";
        if (c.outline) {
            ExpectOneOutlineAt(*thin, {{{140, 100}, {170, 100}, {170, 130}, {140, 130}}});
        }
    }
}

// A small marker's frame at a slant, drawn a pixel wide as a line of pixels
// that step from one to the next across their corners: the thin-line
// binarisation keeps it one outline, which the outline walk finds with its
// corners where the frame's are.
TEST_F(ThresholderTest, ThinLinesKeepAFramePixelWideAtASlantOneOutline)
{
    TestImage image(320, 240, 200);
    const std::array<KitPointInt, 4> corners = {{{150, 100}, {174, 89}, {185, 113}, {161, 124}}};
    for (int32_t k = 0; k < 4; ++k) {
        const KitPointInt from = corners[k];
        const KitPointInt to = corners[(k + 1) % 4];
        const int32_t steps = std::max(std::abs(to.x - from.x), std::abs(to.y - from.y));
        for (int32_t t = 0; t <= steps; ++t) {
            const int32_t x = from.x + int32_t(std::lround(float(t * (to.x - from.x)) / float(steps)));
            const int32_t y = from.y + int32_t(std::lround(float(t * (to.y - from.y)) / float(steps)));
            image.Get().Data()[y * 320 + x] = 40;
        }
    }
    ASSERT_TRUE(stage->Init());
    KitImage* thin = stage->ThresholdLocally(&image.Get(), Thresholder::LocalPass::kThinLines);
    ASSERT_NE(thin, nullptr);
    ExpectOneOutlineAt(*thin, corners);
}

// A small marker's frame whose top side, thinner than a pixel, falls between
// two rows: each row holds some of its darkness, less than a pixel must lie
// below the paper alone, and the thin-line binarisation still closes the
// outline.
TEST_F(ThresholderTest, ThinLinesKeepASideSplitBetweenTwoRowsOneOutline)
{
    TestImage image(320, 240, 200);
    KitImage* thin = ThinLinesOfFrameSplitAtTop(image, 200, 175);
    ASSERT_NE(thin, nullptr);
    for (const int32_t y : {100, 101}) {
        EXPECT_EQ(thin->Data()[y * 320 + 155], 0) << y;
    }
    EXPECT_EQ(thin->Data()[103 * 320 + 155], 255) << "the paper below the side stays white";
    ExpectOneOutlineAt(*thin, {{{140, 100}, {170, 100}, {170, 130}, {140, 130}}});
}

// The same frame with a shadow's edge along its top side: the paper above
// is lit, all below in shadow. The side's two rows together lie a sixth
// below the shadow's closing, but the upper one lies at the foot of the
// step to the lit paper's, so the pair is not kept there; the sides dark
// alone still are.
TEST_F(ThresholderTest, ThinLinesKeepNoPairAtTheFootOfAShadowsEdge)
{
    TestImage image(320, 240, 200);
    KitImage* thin = ThinLinesOfFrameSplitAtTop(image, 110, 96);
    ASSERT_NE(thin, nullptr);
    for (const int32_t y : {100, 101}) {
        EXPECT_EQ(thin->Data()[y * 320 + 155], 255) << y;
    }
    EXPECT_EQ(thin->Data()[115 * 320 + 140], 0) << "the left side is dark alone";
    EXPECT_EQ(thin->Data()[130 * 320 + 155], 0) << "the bottom side is dark alone";
}

TEST_F(ThresholderTest, RefusesNullHalfSizeAndTinyImages)
{
    EXPECT_FALSE(stage->Threshold(nullptr, false));
    TestImage image(640, 480, 120);
    EXPECT_FALSE(stage->Threshold(&image.Get(), true));
    TestImage narrow(15, 100, 120);
    EXPECT_FALSE(stage->Threshold(&narrow.Get(), false));
    TestImage low(100, 11, 120);
    EXPECT_FALSE(stage->Threshold(&low.Get(), false));
}

TEST_F(ThresholderTest, ImagesFollowTheInputSize)
{
    TestImage first(640, 480, 120);
    ASSERT_TRUE(stage->Threshold(&first.Get(), false));
    TestImage second(650, 485, 120);
    ASSERT_TRUE(stage->Threshold(&second.Get(), false));
    EXPECT_EQ(stage->GetThresholdedImage()->Width(), 650);
    EXPECT_EQ(stage->GetThresholdImage()->Height(), 485);
}

TEST(ThresholderTiles, TileThresholdOfTwoLevels)
{
    TestImage image(40, 40, 10);
    image.FillRect(0, 20, 40, 40, 250);
    EXPECT_EQ(ComputeTileThreshold(image.Get(), 0.075f, {0, 0}, {40, 40}), (10 + 250) / 2);
    EXPECT_EQ(ComputeTileThreshold(image.Get(), 0.075f, {0, 0}, {40, 20}), 10);
    EXPECT_EQ(ComputeTileThreshold(image.Get(), 0.075f, {0, 0}, {0, 20}), -1);
}

TEST(ThresholderTiles, TinyTileTakesItsMean)
{
    TestImage image(4, 3, 100);
    image.At(0, 0) = 40;
    // 12 pixels: the bands are empty, the mean (1140 / 12) is used instead.
    EXPECT_EQ(ComputeTileThreshold(image.Get(), 0.075f, {0, 0}, {4, 3}), 95);
}

// The two bands walked bin by bin, as the rule reads: from the first bin
// whose pixels reach rank lo, whose pixels then count once more, while the
// ranks stay below hi, the last bin cut back to hi.
struct PlainBand {
    int64_t mean;
    int32_t endBin;
    int64_t endRun;
};

PlainBand PlainBandMean(const uint32_t* h, int64_t lo, int64_t hi, int32_t k, int64_t cum)
{
    cum += h[k];
    while (cum <= lo && k < 255) {
        cum += h[++k];
    }
    int64_t sum = k * (cum - lo) + int64_t(k) * h[k];
    int64_t count = (cum - lo) + h[k];
    int64_t run = cum + h[k];
    while (run <= hi && k < 255) {
        ++k;
        sum += int64_t(k) * h[k];
        count += h[k];
        run += h[k];
    }
    sum -= k * (run - hi);
    count -= run - hi;
    return {count > 0 ? sum / count : -1, k, run};
}

int32_t PlainTileThreshold(const std::vector<uint8_t>& pixels, int32_t* contrast)
{
    uint32_t h[256] = {};
    for (const uint8_t p : pixels) {
        ++h[p];
    }
    const int64_t n = int64_t(pixels.size());
    const int64_t p = int64_t(float(n) * 0.075f);
    const int64_t band = int64_t(double(n) * 0.07);
    const int64_t darkLo = std::max<int64_t>(p - band, 0);
    const int64_t brightHi = std::min(n + band - p, n - 1);
    const PlainBand dark = PlainBandMean(h, darkLo, darkLo + 2 * band, 0, 0);
    const bool resume = dark.endRun < brightHi - 2 * band && dark.endBin < 255;
    const PlainBand bright =
        PlainBandMean(h, brightHi - 2 * band, brightHi, resume ? dark.endBin + 1 : 0, resume ? dark.endRun : 0);
    if (dark.mean < 0 || bright.mean < 0) {
        int64_t total = 0;
        for (const uint8_t v : pixels) {
            total += v;
        }
        return int32_t(total / n);
    }
    *contrast = int32_t(bright.mean - dark.mean);
    return int32_t((dark.mean + bright.mean) / 2);
}

// Tiles of every kind of histogram and of sizes from the smallest with
// bands up, against the walk bin by bin: two levels, noise over the whole
// range or a narrow part of it near either end, sparse spikes, one level.
TEST(ThresholderTiles, TileThresholdsAreThoseOfTheBinByBinWalk)
{
    std::mt19937 random(5);
    const int32_t sides[][2] = {{4, 4}, {5, 3}, {7, 9}, {40, 40}, {41, 43}, {13, 80}, {64, 64}};
    for (const auto& side : sides) {
        for (int32_t kind = 0; kind < 6; ++kind) {
            for (int32_t trial = 0; trial < 20; ++trial) {
                const int32_t low = int32_t(random() % 256);
                const int32_t high = std::min(255, low + 1 + int32_t(random() % (kind == 2 ? 12 : 256)));
                TestImage image(side[0] + 3, side[1] + 2, 0);
                std::vector<uint8_t> tile;
                for (int32_t y = 0; y < side[1]; ++y) {
                    for (int32_t x = 0; x < side[0]; ++x) {
                        const uint32_t r = random();
                        const int32_t value = kind == 0   ? (r % 3 == 0 ? low : high)
                                              : kind == 1 ? int32_t(r % 256)
                                              : kind == 2 ? low + int32_t(r % uint32_t(high - low + 1))
                                              : kind == 3 ? (r % 50 == 0 ? int32_t(r / 50 % 256) : high)
                                              : kind == 4 ? 255 - int32_t(r % 9)
                                                          : low;
                        image.At(x + 2, y + 1) = uint8_t(value);
                        tile.push_back(uint8_t(value));
                    }
                }
                int32_t contrast = -7;
                int32_t expectedContrast = -7;
                const int32_t expected = PlainTileThreshold(tile, &expectedContrast);
                ASSERT_EQ(ComputeTileThreshold(image.Get(), 0.075f, {2, 1}, {2 + side[0], 1 + side[1]}, &contrast),
                          expected)
                    << side[0] << " x " << side[1] << " kind " << kind << " trial " << trial;
                ASSERT_EQ(contrast, expectedContrast) << side[0] << " x " << side[1] << " kind " << kind;
            }
        }
    }
}

// A frame of tiles that each hold two levels of their own: the threshold at
// each inner cell's first pixel is the mean of its four tiles, each as
// ComputeTileThreshold takes it alone, halved across the columns and then
// across the rows. The tiles of one frame share their counting, and tiles of
// a few levels, counted apart from the others, lie between wide ones.
TEST_F(ThresholderTest, EachTileOfAFrameTakesTheThresholdItTakesAlone)
{
    constexpr int32_t kSide = 40;
    TestImage image(640, 480, 0);
    std::mt19937 random(11);
    for (int32_t j = 0; j < ThresholderNonUniform::kRows; ++j) {
        for (int32_t i = 0; i < ThresholderNonUniform::kColumns; ++i) {
            const bool fewLevels = (i + j) % 2 == 0;
            const int32_t low = fewLevels ? 60 + int32_t(random() % 100) : 20 + int32_t(random() % 60);
            const int32_t high = fewLevels ? low + 26 : 150 + int32_t(random() % 100);
            const uint32_t noise = fewLevels ? 4 : 5;
            for (int32_t y = j * kSide; y < (j + 1) * kSide; ++y) {
                for (int32_t x = i * kSide; x < (i + 1) * kSide; ++x) {
                    image.At(x, y) = uint8_t((random() % 3 == 0 ? low : high) + int32_t(random() % noise));
                }
            }
        }
    }
    int32_t tiles[ThresholderNonUniform::kRows][ThresholderNonUniform::kColumns];
    for (int32_t j = 0; j < ThresholderNonUniform::kRows; ++j) {
        for (int32_t i = 0; i < ThresholderNonUniform::kColumns; ++i) {
            tiles[j][i] = ComputeTileThreshold(image.Get(), 0.075f, {i * kSide, j * kSide},
                                               {(i + 1) * kSide, (j + 1) * kSide});
        }
    }
    ASSERT_TRUE(stage->Threshold(&image.Get(), false));
    const uint8_t* thresholds = stage->GetThresholdImage()->Data();
    for (int32_t j = 1; j < ThresholderNonUniform::kRows; ++j) {
        for (int32_t i = 1; i < ThresholderNonUniform::kColumns; ++i) {
            const int32_t above = (tiles[j - 1][i - 1] + tiles[j - 1][i]) >> 1;
            const int32_t below = (tiles[j][i - 1] + tiles[j][i]) >> 1;
            ASSERT_EQ(thresholds[j * kSide * 640 + i * kSide], (above + below) >> 1) << "cell " << i << ", " << j;
        }
    }
}

TEST(ThresholderTiles, BinariseCellInterpolatesCornerThresholds)
{
    TestImage image(10, 10, 100);
    TestImage thresholds(10, 10, 0);
    const uint8_t corners[4] = {0, 200, 0, 200};  // left 0, right 200
    ASSERT_EQ(BinariseCell(image.Get(), image.Get(), {0, 0}, {10, 10}, corners, thresholds.Get()), 1);
    // The 16.16 reciprocal of 10 is 6553, so each step is a little under 20.
    for (int x = 0; x < 10; ++x) {
        const int expected = x == 0 ? 0 : 20 * x - 1;
        EXPECT_EQ(thresholds.At(x, 5), expected) << x;
        EXPECT_EQ(image.At(x, 5), expected < 100 ? 255 : 0) << x;
    }
    EXPECT_EQ(BinariseCell(image.Get(), image.Get(), {0, 0}, {0, 10}, corners, thresholds.Get()), -1);
}

struct ConversionCase {
    uint32_t format;
    std::vector<uint8_t> pixel;
    uint8_t nearest;
    int32_t edge;
};

TEST(GreyConversion, FormatsOfTheTable)
{
    const ConversionCase cases[] = {
        {kKitPixelGrey8, {77}, 77, 77},
        {kKitPixelRgb565, {0xFF, 0xFF}, 250, 250},
        {kKitPixelRgb888, {10, 20, 30}, (10 + 40 + 30) >> 2, (20 + 100 + 30) >> 3},
        {kPixelFormatBgr888, {10, 20, 30}, (10 + 40 + 30) >> 2, (10 + 100 + 60) >> 3},
        {kKitPixelRgba8888, {10, 20, 30, 40}, (10 + 40 + 30) >> 2, (20 + 100 + 30) >> 3},
        {kKitPixelMarker32A, {10, 20, 30, 40}, (10 + 40 + 30) >> 2, (10 + 100 + 60) >> 3},
        {kKitPixelMarker32B, {10, 20, 30, 40}, (20 + 60 + 40) >> 2, (40 + 150 + 40) >> 3},
        {kKitPixelMarker32C, {10, 20, 30, 40}, (20 + 60 + 40) >> 2, (20 + 150 + 80) >> 3},
    };
    MemoryManager memory;
    GreyConverter converter;
    converter.Init(&memory);
    for (const ConversionCase& c : cases) {
        uint8_t grey = 0;
        ASSERT_TRUE(converter.NearestGrey(c.pixel.data(), c.format, 0, &grey)) << std::hex << c.format;
        EXPECT_EQ(grey, c.nearest) << std::hex << c.format;
        EXPECT_EQ(converter.EdgeGrey(c.pixel.data(), c.format, 0), c.edge) << std::hex << c.format;
    }
    uint8_t grey = 0;
    EXPECT_FALSE(converter.NearestGrey(cases[0].pixel.data(), kKitPixelRgba4444, 0, &grey));
}

TEST(GreyConversion, ConvertsOddPixelCountsWithoutWritingPastThem)
{
    MemoryManager memory;
    GreyConverter converter;
    converter.Init(&memory);
    TestImage image(7, 3, 0, kKitPixelRgb888);
    for (int32_t i = 0; i < 21 * 3; ++i) {
        image.Get().Data()[i] = uint8_t(i);
    }
    std::vector<uint8_t> out(22, 0xAB);
    ASSERT_TRUE(converter.ConvertToGrey(image.Get(), out.data()));
    for (int32_t i = 0; i < 21; ++i) {
        EXPECT_EQ(out[i], (3 * i + 2 * (3 * i + 1) + 3 * i + 2) >> 2) << i;
    }
    EXPECT_EQ(out[21], 0xAB);
    TestImage other(4, 4, 0, kKitPixelRgba4444);
    EXPECT_FALSE(converter.ConvertToGrey(other.Get(), out.data()));
}

}  // namespace
