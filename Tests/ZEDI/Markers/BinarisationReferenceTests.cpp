// The thresholder's binarisations against plain per-pixel forms of their
// rules, under every kernel level of the machine: whole-window sums instead
// of running ones, sorted blocks instead of ranks, closed-form cell ramps
// instead of stepped ones.

#include "ZEDI/Markers/ThresholderNonUniform.h"

#include "Tests/ZEDI/Kernels/KernelTestSupport.h"
#include "Tests/ZEDI/Markers/TestImages.h"
#include "ZEDI/Kernels/FixedPoint.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <random>
#include <vector>

using namespace ZEDI::Kit;
using ZEDI::Kit::Testing::ForEachKernelIsa;

namespace {

constexpr int32_t kRadius = 7;
constexpr int32_t kOffset = 7;
constexpr int32_t kBlock = 16;

struct Picture {
    int32_t width;
    int32_t height;
    std::vector<uint8_t> grey;
};

// Noise, dark rectangles on paper with a shadow over its right part, the
// two extremes of grey, which bound the window sums, a slanted gradient, and
// thin dark lines and steps of grey over noisy paper.
enum class Content { kNoise, kShadowedMarkers, kWhite, kBlack, kGradient, kLinesAndSteps };

Picture MakePicture(int32_t width, int32_t height, Content content, uint32_t seed)
{
    Picture p{width, height, std::vector<uint8_t>(size_t(width) * size_t(height))};
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> byte(0, 255);
    for (int32_t y = 0; y < height; ++y) {
        for (int32_t x = 0; x < width; ++x) {
            uint8_t& g = p.grey[size_t(y) * size_t(width) + size_t(x)];
            switch (content) {
            case Content::kNoise:
                g = uint8_t(byte(rng));
                break;
            case Content::kWhite:
                g = 255;
                break;
            case Content::kBlack:
                g = 0;
                break;
            case Content::kGradient:
                g = uint8_t((x * 3 + y * 2) % 256);
                break;
            case Content::kLinesAndSteps: {
                const bool line = x % 11 < 2 || y % 13 == 5 || (x + y) % 29 < 3;
                const int32_t paper = (x / 23 + y / 19) % 2 == 0 ? 200 : 120;
                g = uint8_t(line ? paper / 3 : paper - byte(rng) % 12);
                break;
            }
            case Content::kShadowedMarkers: {
                const bool frame = ((x / 5) + (y / 7)) % 3 == 0;
                const int32_t paper = x * 3 > width * 2 ? 110 : 210;
                g = uint8_t(frame ? paper / 5 : paper - (x + y) % 9);
                break;
            }
            }
        }
    }
    return p;
}

uint8_t At(const Picture& p, int32_t x, int32_t y)
{
    return p.grey[size_t(y) * size_t(p.width) + size_t(x)];
}

// Dark below the mean of the whole 15 x 15 window, cut by the edges; beside
// shadows also below the 60% rank, less 10, of the darkest block around.
std::vector<uint8_t> ReferenceLocalPass(const Picture& p, bool besideShadows)
{
    const int32_t columns = (p.width + kBlock - 1) / kBlock;
    const int32_t rows = (p.height + kBlock - 1) / kBlock;
    std::vector<int32_t> ranks(size_t(columns) * size_t(rows));
    for (int32_t by = 0; by < rows; ++by) {
        for (int32_t bx = 0; bx < columns; ++bx) {
            std::vector<uint8_t> values;
            for (int32_t y = by * kBlock; y < std::min(p.height, (by + 1) * kBlock); ++y) {
                for (int32_t x = bx * kBlock; x < std::min(p.width, (bx + 1) * kBlock); ++x) {
                    values.push_back(At(p, x, y));
                }
            }
            std::sort(values.begin(), values.end());
            ranks[size_t(by * columns + bx)] = values[values.size() * 60 / 100];
        }
    }
    std::vector<uint8_t> out(p.grey.size());
    for (int32_t y = 0; y < p.height; ++y) {
        for (int32_t x = 0; x < p.width; ++x) {
            int32_t sum = 0;
            int32_t count = 0;
            for (int32_t v = std::max(0, y - kRadius); v <= std::min(p.height - 1, y + kRadius); ++v) {
                for (int32_t u = std::max(0, x - kRadius); u <= std::min(p.width - 1, x + kRadius); ++u) {
                    sum += At(p, u, v);
                    ++count;
                }
            }
            int32_t paper = 255;
            for (int32_t by = std::max(0, y / kBlock - 1); by <= std::min(rows - 1, y / kBlock + 1); ++by) {
                for (int32_t bx = std::max(0, x / kBlock - 1); bx <= std::min(columns - 1, x / kBlock + 1); ++bx) {
                    paper = std::min(paper, ranks[size_t(by * columns + bx)]);
                }
            }
            const int32_t g = At(p, x, y);
            const bool dark = (g + kOffset) * count < sum && (!besideShadows || g < paper - 10);
            out[size_t(y) * size_t(p.width) + size_t(x)] = dark ? 0 : 255;
        }
    }
    return out;
}

std::vector<uint8_t> Pixels(const KitImage* image)
{
    return std::vector<uint8_t>(image->Data(), image->Data() + int64_t(image->Width()) * image->Height());
}

void Load(TestImage& image, const Picture& p)
{
    std::copy(p.grey.begin(), p.grey.end(), image.Get().Data());
}

struct Size {
    int32_t width;
    int32_t height;
};

// Below, at and around one window and one block, odd sides, and a frame
// wide enough for the vector bodies and their tails.
constexpr Size kSizes[] = {{1, 1},   {2, 3},   {7, 1},   {14, 9},  {15, 15}, {16, 16},
                           {17, 31}, {31, 17}, {33, 20}, {47, 29}, {97, 50}, {160, 120}};
constexpr Content kContents[] = {Content::kNoise, Content::kShadowedMarkers, Content::kWhite, Content::kBlack};

class BinarisationReference : public ::testing::Test {
protected:
    void SetUp() override
    {
        stage.reset(ThresholderNonUniform::Create());
        stage->SetOwner(&owner);
        ASSERT_TRUE(stage->Init());
    }

    TestOwner owner;
    std::unique_ptr<ThresholderNonUniform> stage;
};

// Both local passes of a frame in the tracker's order; the detector marks
// the outlines it walks in the first binarisation before the second is asked for.
TEST_F(BinarisationReference, LocalPassesOfOneFrameMatchTheWholeWindowForms)
{
    ForEachKernelIsa([&](KernelIsa isa) {
        uint32_t seed = 1;
        for (const Size size : kSizes) {
            for (const Content content : kContents) {
                const Picture picture = MakePicture(size.width, size.height, content, seed++);
                TestImage image(size.width, size.height, 0);
                Load(image, picture);
                stage->Threshold(&image.Get(), false);
                KitImage* mean = stage->ThresholdLocally(&image.Get(), Thresholder::LocalPass::kWindowMean);
                ASSERT_NE(mean, nullptr);
                ASSERT_EQ(Pixels(mean), ReferenceLocalPass(picture, false))
                    << size.width << "x" << size.height << " content " << int(content) << " level " << int(isa);
                std::fill(mean->Data(), mean->Data() + size.width * size.height, uint8_t(128));
                const KitImage* beside = stage->ThresholdLocally(&image.Get(), Thresholder::LocalPass::kBesideShadows);
                ASSERT_NE(beside, nullptr);
                ASSERT_EQ(Pixels(beside), ReferenceLocalPass(picture, true))
                    << size.width << "x" << size.height << " content " << int(content) << " level " << int(isa);
            }
        }
    });
}

// The shadow pass on its own, after the window pass of another image, and
// in a new frame whose pixels changed in the same image.
TEST_F(BinarisationReference, ShadowPassFollowsTheImageOfItsOwnFrame)
{
    const Picture first = MakePicture(47, 29, Content::kShadowedMarkers, 3);
    const Picture second = MakePicture(47, 29, Content::kNoise, 4);
    TestImage image(47, 29, 0);
    TestImage other(47, 29, 0);
    Load(image, first);
    Load(other, second);
    using Pass = Thresholder::LocalPass;

    EXPECT_EQ(Pixels(stage->ThresholdLocally(&image.Get(), Pass::kBesideShadows)), ReferenceLocalPass(first, true))
        << "alone";
    stage->ThresholdLocally(&other.Get(), Pass::kWindowMean);
    EXPECT_EQ(Pixels(stage->ThresholdLocally(&image.Get(), Pass::kBesideShadows)), ReferenceLocalPass(first, true))
        << "after another image's window pass";

    stage->ThresholdLocally(&image.Get(), Pass::kWindowMean);
    Load(image, second);
    stage->Threshold(&image.Get(), false);
    EXPECT_EQ(Pixels(stage->ThresholdLocally(&image.Get(), Pass::kBesideShadows)), ReferenceLocalPass(second, true))
        << "a new frame in the same image";
}

// The three local passes of a frame in the tracker's order under every
// kernel level, against the plain level, on frames whose sides are no
// multiple of any vector's width as well as on ones that are.
TEST_F(BinarisationReference, LocalPassesAreTheSameUnderEveryKernelLevel)
{
    constexpr Size frames[] = {{5, 3}, {33, 17}, {64, 48}, {161, 97}, {650, 483}};
    constexpr Content contents[] = {Content::kNoise, Content::kGradient, Content::kLinesAndSteps,
                                    Content::kShadowedMarkers};
    uint32_t seed = 41;
    for (const Size size : frames) {
        for (const Content content : contents) {
            const Picture picture = MakePicture(size.width, size.height, content, seed++);
            TestImage image(size.width, size.height, 0);
            Load(image, picture);
            std::vector<std::vector<uint8_t>> passes;
            ForEachKernelIsa([&](KernelIsa) {
                stage->Threshold(&image.Get(), false);
                for (const Thresholder::LocalPass pass : Thresholder::kLocalPasses) {
                    KitImage* local = stage->ThresholdLocally(&image.Get(), pass);
                    ASSERT_NE(local, nullptr);
                    passes.push_back(Pixels(local));
                    // The detector marks the outlines it walks before the next pass.
                    std::fill(local->Data(), local->Data() + size.width * size.height, uint8_t(1));
                }
            });
            constexpr size_t kPasses = std::size(Thresholder::kLocalPasses);
            for (size_t i = kPasses; i < passes.size(); ++i) {
                EXPECT_EQ(passes[i], passes[i % kPasses])
                    << size.width << "x" << size.height << " content " << int(content) << " pass " << i % kPasses
                    << " level " << i / kPasses;
            }
        }
    }
}

// The 16.16 ramps of a cell in closed form: row y starts at TL + y dL and
// pixel x adds x steps of that row, all in 64 bits.
TEST(BinarisationCells, CellsMatchTheirClosedFormRamps)
{
    struct Cell {
        int32_t width;
        int32_t height;
        uint8_t corners[4];
    };
    const Cell cells[] = {{1, 1, {90, 90, 90, 90}},       {3, 2, {0, 255, 255, 0}},   {7, 5, {255, 0, 0, 255}},
                          {8, 8, {10, 20, 30, 40}},       {15, 9, {200, 3, 7, 180}},  {16, 16, {0, 0, 255, 255}},
                          {17, 40, {128, 129, 127, 128}}, {40, 40, {35, 220, 240, 12}}, {41, 3, {255, 255, 0, 0}},
                          {53, 47, {1, 254, 99, 100}}};
    std::mt19937 rng(11);
    std::uniform_int_distribution<int> byte(0, 255);
    ForEachKernelIsa([&](KernelIsa isa) {
        for (const Cell& cell : cells) {
            // The cell lies inside a larger image, off its first row and column.
            const int32_t width = cell.width + 5;
            const int32_t height = cell.height + 3;
            TestImage image(width, height, 0);
            TestImage thresholds(width, height, 77);
            std::vector<uint8_t> grey(size_t(width) * size_t(height));
            for (uint8_t& g : grey) {
                g = uint8_t(byte(rng));
            }
            std::copy(grey.begin(), grey.end(), image.Get().Data());
            ASSERT_EQ(BinariseCell(image.Get(), image.Get(), {2, 1}, {2 + cell.width, 1 + cell.height},
                                   cell.corners, thresholds.Get()),
                      1);
            const int64_t rw = FixedReciprocal(cell.width << 16);
            const int64_t rh = FixedReciprocal(cell.height << 16);
            const int64_t tl = cell.corners[0], tr = cell.corners[1], bl = cell.corners[2], br = cell.corners[3];
            const int64_t dLeft = (((bl - tl) * 65536) * rh) >> 16;
            const int64_t dRight = (((br - tr) * 65536) * rh) >> 16;
            for (int32_t y = 0; y < height; ++y) {
                for (int32_t x = 0; x < width; ++x) {
                    const size_t at = size_t(y) * size_t(width) + size_t(x);
                    const bool inside = x >= 2 && x < 2 + cell.width && y >= 1 && y < 1 + cell.height;
                    if (!inside) {
                        ASSERT_EQ(image.Get().Data()[at], grey[at]);
                        ASSERT_EQ(thresholds.Get().Data()[at], 77);
                        continue;
                    }
                    const int64_t left = (tl << 16) + (y - 1) * dLeft;
                    const int64_t right = (tr << 16) + (y - 1) * dRight;
                    const int64_t step = int32_t(uint32_t(((right - left) * rw) >> 16));
                    const int64_t threshold = (left + (x - 2) * step) >> 16;
                    ASSERT_EQ(thresholds.Get().Data()[at], uint8_t(threshold))
                        << cell.width << "x" << cell.height << " at " << x << "," << y << " level " << int(isa);
                    ASSERT_EQ(image.Get().Data()[at], threshold >= 0 && threshold < grey[at] ? 255 : 0)
                        << cell.width << "x" << cell.height << " at " << x << "," << y << " level " << int(isa);
                }
            }
        }
    });
}

// A whole frame, thresholded under every kernel level: the same binarisation
// and threshold map, and every pixel bright exactly above its threshold.
TEST_F(BinarisationReference, ThresholdingIsTheSameUnderEveryKernelLevel)
{
    constexpr Size frames[] = {{16, 12}, {57, 35}, {320, 240}, {647, 483}};
    uint32_t seed = 21;
    for (const Size size : frames) {
        for (const Content content : {Content::kNoise, Content::kShadowedMarkers}) {
            const Picture picture = MakePicture(size.width, size.height, content, seed++);
            TestImage image(size.width, size.height, 0);
            Load(image, picture);
            std::vector<std::vector<uint8_t>> binaries;
            std::vector<std::vector<uint8_t>> maps;
            ForEachKernelIsa([&](KernelIsa) {
                ASSERT_TRUE(stage->Threshold(&image.Get(), false));
                binaries.push_back(Pixels(stage->GetThresholdedImage()));
                maps.push_back(Pixels(stage->GetThresholdImage()));
            });
            for (size_t level = 1; level < binaries.size(); ++level) {
                EXPECT_EQ(binaries[level], binaries[0]) << size.width << "x" << size.height << " level " << level;
                EXPECT_EQ(maps[level], maps[0]) << size.width << "x" << size.height << " level " << level;
            }
            for (size_t i = 0; i < picture.grey.size(); ++i) {
                ASSERT_EQ(binaries[0][i], maps[0][i] < picture.grey[i] ? 255 : 0) << i;
            }
            // Half size is refused and leaves the frame's results as they were.
            EXPECT_FALSE(stage->Threshold(&image.Get(), true));
            EXPECT_EQ(Pixels(stage->GetThresholdedImage()), binaries[0]);
        }
    }
}

}  // namespace
