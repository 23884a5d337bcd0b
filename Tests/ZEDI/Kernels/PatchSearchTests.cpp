#include "ZEDI/Kernels/PatchSearch.h"

#include "ZEDI/Kernels/KernelDispatchTable.h"
#include "ZEDI/Kernels/PatchCorrelation.h"

#include "Tests/ZEDI/Kernels/KernelTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <thread>

namespace ZEDI::Kit
{
namespace
{

constexpr int32_t kW = 64;
constexpr int32_t kH = 48;

// A smooth picture with structure in both directions, sampled at any point.
float Smooth(float x, float y)
{
    return 128.0f + 60.0f * std::sin(x * 0.45f + 0.3f * y) + 50.0f * std::cos(y * 0.5f - 0.2f * x);
}

std::vector<uint8_t> SmoothImage()
{
    std::vector<uint8_t> image(kW * kH);
    for (int32_t y = 0; y < kH; ++y)
        for (int32_t x = 0; x < kW; ++x)
            image[size_t(y * kW + x)] = uint8_t(std::lround(Smooth(float(x), float(y))));
    return image;
}

// The patch whose pixel (4, 4) lies at (x, y) of the smooth picture.
PatchTemplate PatchAt(float x, float y)
{
    PatchTemplate t;
    for (int32_t j = 0; j < 8; ++j)
        for (int32_t i = 0; i < 8; ++i)
            t.pixels[j * 8 + i] = uint8_t(std::lround(Smooth(x - 4 + i, y - 4 + j)));
    return t;
}

class PatchSearchTest : public ::testing::Test
{
protected:
    void SetUp() override { workspace_.Init(); }
    PatchSearchWorkspace workspace_;
};

// The best offset straight from the definition: the largest E^2 / G of the
// positively correlating candidates of the disc, the first on equal ratios.
void ReferenceSearch(const PatchTemplate& t, const uint8_t* image, int32_t x, int32_t y, int32_t r, int32_t* bestDx,
                     int32_t* bestDy, bool* found)
{
    int64_t T = 0;
    for (uint8_t p : t.pixels)
        T += p;
    float bestE2 = 1.0f, bestG = 1.0f;
    *found = false;
    for (int32_t dy = -r; dy <= r; ++dy)
        for (int32_t dx = -r; dx <= r; ++dx)
        {
            if (dx * dx + dy * dy > r * r)
                continue;
            int64_t C = 0, P = 0, P2 = 0;
            for (int32_t j = 0; j < 8; ++j)
                for (int32_t i = 0; i < 8; ++i)
                {
                    const int64_t p = image[size_t((y + dy - 4 + j) * kW + x + dx - 4 + i)];
                    C += t.pixels[j * 8 + i] * p;
                    P += p;
                    P2 += p * p;
                }
            const int64_t E = C - ((P * T) >> 6);
            const int64_t G = P2 - ((P * P) >> 6);
            if (E > 0 && float(E) * float(E) * bestG > bestE2 * float(G))
            {
                bestE2 = float(E) * float(E);
                bestG = float(G);
                *bestDx = dx;
                *bestDy = dy;
                *found = true;
            }
        }
}

TEST_F(PatchSearchTest, FindsTheBestOffsetOfTheReference)
{
    const auto image = Testing::RandomBytes(kW * kH, 3);
    std::mt19937 random(4);
    for (int32_t trial = 0; trial < 200; ++trial)
    {
        PatchTemplate t;
        for (uint8_t& p : t.pixels)
            p = uint8_t(random());
        const int32_t r = trial % 6;
        const int32_t x = 10 + int32_t(random() % 40);
        const int32_t y = 10 + int32_t(random() % 28);
        int32_t dx = 9, dy = 9, rdx = 0, rdy = 0;
        bool found = false;
        ReferenceSearch(t, image.data(), x, y, r, &rdx, &rdy, &found);
        ASSERT_EQ(SearchPatch(&workspace_, &t, image.data(), kW, kH, x, y, r, &dx, &dy), found ? 1 : 2);
        if (found)
        {
            EXPECT_EQ(dx, rdx);
            EXPECT_EQ(dy, rdy);
        }
    }
}

TEST_F(PatchSearchTest, SearchesADiscOfTheRadius)
{
    const auto image = SmoothImage();
    PatchTemplate t = PatchAt(30, 24);
    int32_t dx = 0, dy = 0;
    ASSERT_EQ(SearchPatch(&workspace_, &t, image.data(), kW, kH, 30, 24, 5, &dx, &dy), 1);
    const auto score = [&](int32_t ox, int32_t oy) { return workspace_.scores[(oy + 5) * kPatchSearchSide + ox + 5]; };
    EXPECT_EQ(score(-5, 3), -128);
    EXPECT_NE(score(-4, 3), -128);
    EXPECT_NE(score(4, -3), -128);
    EXPECT_EQ(score(5, -3), -128);
    EXPECT_EQ(score(-1, 5), -128);
    EXPECT_NE(score(0, 5), -128);
    EXPECT_EQ(score(1, -5), -128);
    EXPECT_EQ(dx, 0);
    EXPECT_EQ(dy, 0);

    // Radius 0 examines the centre only.
    ASSERT_EQ(SearchPatch(&workspace_, &t, image.data(), kW, kH, 31, 24, 0, &dx, &dy), 1);
    EXPECT_EQ(dx, 0);
    EXPECT_GT(workspace_.scores[0], 0);
}

TEST_F(PatchSearchTest, TrackingRefusesAndReportsWhatCannotBeSearched)
{
    const auto image = SmoothImage();
    PatchTemplate t = PatchAt(30, 24);
    float x = 0, y = 0;
    EXPECT_EQ(TrackPatch(&workspace_, &t, image.data(), kW, kH, 30, 24, 6, &x, &y, false), kTrackPatchRefused);
    EXPECT_EQ(TrackPatch(&workspace_, &t, image.data(), kW, kH, 3 + 3, 24, 3, &x, &y, false), kTrackPatchRefused);
    EXPECT_EQ(TrackPatch(&workspace_, &t, image.data(), kW, kH, 30, kH - 3 - 4, 3, &x, &y, false),
              kTrackPatchRefused);
    PatchTemplate flat;
    std::fill(std::begin(flat.pixels), std::end(flat.pixels), 90);
    EXPECT_EQ(TrackPatch(&workspace_, &flat, image.data(), kW, kH, 30, 24, 3, &x, &y, false), kTrackPatchNoMatch);
    // Plain on plain, of another grey: found where the window is plain.
    std::vector<uint8_t> plain = image;
    for (int row = 20; row < 28; ++row) {
        std::fill_n(plain.begin() + row * kW + 29, 8, uint8_t(140));
    }
    EXPECT_EQ(TrackPatch(&workspace_, &flat, plain.data(), kW, kH, 30, 24, 3, &x, &y, false), kTrackPatchNoMatch)
        << "a plain template correlates with nothing";
    EXPECT_TRUE(IsPlainTemplate(&flat));
    EXPECT_FALSE(IsPlainTemplate(&t));
    EXPECT_EQ(MatchPlainPatch(&workspace_, plain.data(), kW, kH, 30, 24, 3, &x, &y), 128);
    EXPECT_EQ(x, 33.0f);
    EXPECT_EQ(y, 24.0f);
    EXPECT_EQ(MatchPlainPatch(&workspace_, image.data(), kW, kH, 30, 24, 3, &x, &y), kTrackPatchNoMatch)
        << "no plain window in the textured picture";
    EXPECT_EQ(MatchPlainPatch(&workspace_, plain.data(), kW, kH, 30, 24, 6, &x, &y), kTrackPatchRefused);
}

// The smooth picture in a block on 16 bytes, or one byte past it.
struct PlacedImage
{
    std::vector<uint8_t> storage = std::vector<uint8_t>(size_t(kW * kH) + 32);
    uint8_t* pixels;

    explicit PlacedImage(bool aligned)
    {
        const uintptr_t start = reinterpret_cast<uintptr_t>(storage.data());
        pixels = storage.data() + (16 - start % 16) % 16 + (aligned ? 0 : 1);
        const auto image = SmoothImage();
        std::copy(image.begin(), image.end(), pixels);
    }
};

TEST_F(PatchSearchTest, AlignedImagesTakeTheDiscSearchAndFindWhatTheGenericSearchFinds)
{
    const PlacedImage aligned(true), unaligned(false);
    struct Case
    {
        float patchX, patchY;
        uint16_t x, y;
        int32_t radius;
        bool refine;
    };
    const Case cases[] = {
        {32, 22, 30, 24, 3, false}, {32.4f, 22.3f, 31, 23, 4, true}, {29.6f, 25.5f, 30, 24, 5, true},
        {30, 24, 30, 24, 0, true},  {30, 24, 6, 24, 3, false},       {30, 24, 30, 24, 6, true},
    };
    for (const Case& c : cases)
    {
        PatchTemplate fast = PatchAt(c.patchX, c.patchY), generic = fast;
        float fastX = -1, fastY = -1, genericX = -1, genericY = -1;
        const int32_t fastScore =
            TrackPatch(&workspace_, &fast, aligned.pixels, kW, kH, c.x, c.y, c.radius, &fastX, &fastY, c.refine);
        const int32_t genericScore = TrackPatch(&workspace_, &generic, unaligned.pixels, kW, kH, c.x, c.y, c.radius,
                                                &genericX, &genericY, c.refine);
        // The disc search rounds the score where the generic search truncates it.
        EXPECT_LE(std::abs(fastScore - genericScore), 1) << c.patchX << ", " << c.patchY << " r " << c.radius;
        if (fastScore < 0)
        {
            EXPECT_EQ(fastScore, genericScore);
            continue;
        }
        // The same whole-pixel best; refined, the disc search's parabolas along
        // each axis stay within a third of a pixel of the generic surface fit.
        const float tolerance = c.refine ? 0.33f : 0.0f;
        EXPECT_NEAR(fastX, genericX, tolerance) << c.patchX << ", " << c.patchY << " r " << c.radius;
        EXPECT_NEAR(fastY, genericY, tolerance) << c.patchX << ", " << c.patchY << " r " << c.radius;

        uint16_t bestX = 0, bestY = 0;
        int32_t score = 0;
        float offsetX = 0, offsetY = 0;
        ASSERT_EQ(NccSearchDisc8x8(fast.pixels, aligned.pixels, kW, kH, c.x, c.y, uint16_t(c.radius), &bestX, &bestY,
                                   &score, c.refine ? 1 : 0, &offsetX, &offsetY),
                  0);
        EXPECT_EQ(fastScore, score);
        EXPECT_EQ(fastX, float(bestX) + offsetX);
        EXPECT_EQ(fastY, float(bestY) + offsetY);
    }
}

// What the stand-in entry answers, and how often it was asked.
int32_t gEntryCode = 0;
int32_t gEntryCalls = 0;

int32_t RecordingEntry(const uint8_t*, const uint8_t*, uint16_t, uint16_t, uint16_t, uint16_t, uint16_t,
                       uint16_t* positionX, uint16_t* positionY, int32_t* score, int32_t, float* fractionX,
                       float* fractionY)
{
    ++gEntryCalls;
    *positionX = 10;
    *positionY = 11;
    *fractionX = 0.25f;
    *fractionY = 0.5f;
    *score = 77;
    return gEntryCode;
}

TEST_F(PatchSearchTest, AlignedRowsOfWholeGroupsOfEightGoToTheKernelTablesDiscSearch)
{
    const PlacedImage aligned(true), unaligned(false);
    GetKernelDispatchTable().NccSearchDisc8x8.store(&RecordingEntry);
    PatchTemplate t = PatchAt(30, 24);
    struct Case
    {
        int32_t code;
        int32_t expected;
    };
    const Case cases[] = {{0, 77}, {1, kTrackPatchRefused}, {2, kTrackPatchRefused}, {3, kTrackPatchNoMatch},
                          {9, kTrackPatchRefused}};
    for (const Case& c : cases)
    {
        gEntryCode = c.code;
        gEntryCalls = 0;
        float x = 0, y = 0;
        EXPECT_EQ(TrackPatch(&workspace_, &t, aligned.pixels, kW, kH, 30, 24, 3, &x, &y, true), c.expected) << c.code;
        EXPECT_EQ(gEntryCalls, 1);
        if (c.code == 0)
        {
            EXPECT_EQ(x, 10.25f);
            EXPECT_EQ(y, 11.5f);
        }
    }
    gEntryCalls = 0;
    float x = 0, y = 0;
    EXPECT_GE(TrackPatch(&workspace_, &t, unaligned.pixels, kW, kH, 30, 24, 3, &x, &y, true), 0);
    EXPECT_GE(TrackPatch(&workspace_, &t, aligned.pixels, kW - 4, kH, 30, 24, 3, &x, &y, true), 0);
    EXPECT_EQ(gEntryCalls, 0) << "unaligned pixels and a width off the groups of eight take the generic path";
    FillKernelTable();
}

TEST_F(PatchSearchTest, TracksAnIntegerShiftWithFullScore)
{
    const auto image = SmoothImage();
    PatchTemplate t = PatchAt(32, 22);
    float x = 0, y = 0;
    EXPECT_EQ(TrackPatch(&workspace_, &t, image.data(), kW, kH, 30, 24, 4, &x, &y, false), 128);
    EXPECT_EQ(x, 32.0f);
    EXPECT_EQ(y, 22.0f);
    // Statistics are kept until a reset.
    const int32_t sum = t.sum;
    t.sum = 1;
    TrackPatch(&workspace_, &t, image.data(), kW, kH, 30, 24, 4, &x, &y, false);
    EXPECT_EQ(t.sum, 1);
    t.Reset();
    EXPECT_EQ(TrackPatch(&workspace_, &t, image.data(), kW, kH, 30, 24, 4, &x, &y, false), 128);
    EXPECT_EQ(t.sum, sum);
}

TEST_F(PatchSearchTest, RefinementMovesTowardsASubPixelShiftWhereTheBoundsAllow)
{
    const auto image = SmoothImage();
    const int32_t r = 4;
    struct Case
    {
        float shiftX;
        float shiftY;
        bool refinedX;
    };
    // Best offsets 0 and r - 2 are refined along x; r - 1 is not.
    for (const Case& c : {Case{0.3f, -0.2f, true}, Case{2.3f, 0.25f, true}, Case{3.3f, 0.25f, false}})
    {
        PatchTemplate t = PatchAt(30 + c.shiftX, 24 + c.shiftY);
        float x = 0, y = 0;
        const int32_t score = TrackPatch(&workspace_, &t, image.data(), kW, kH, 30, 24, r, &x, &y, true);
        ASSERT_GT(score, 100) << c.shiftX;
        const float integerX = std::round(30 + c.shiftX);
        if (c.refinedX)
        {
            EXPECT_LT(std::fabs(x - (30 + c.shiftX)), std::fabs(integerX - (30 + c.shiftX))) << c.shiftX;
        }
        else
        {
            EXPECT_EQ(x, integerX) << c.shiftX;
        }
        EXPECT_LT(std::fabs(y - (24 + c.shiftY)), 0.2f) << c.shiftX;
    }
}

TEST(CornerSuppression, KeepsOnlyCornersNoNeighbourEqualsOrOutscores)
{
    std::vector<CornerPoint> out;
    std::vector<int32_t> outScores;
    const std::vector<CornerPoint> block = {{4, 2}, {5, 2}, {4, 3}, {5, 3}};
    SuppressNonMaxCorners(block, std::vector<int32_t>{5, 5, 5, 5}, &out, &outScores);
    EXPECT_TRUE(out.empty());
    SuppressNonMaxCorners(block, std::vector<int32_t>{5, 4, 4, 4}, &out, &outScores);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].x, 4);
    EXPECT_EQ(outScores[0], 5);
    SuppressNonMaxCorners({}, {}, &out, &outScores);
    EXPECT_TRUE(out.empty());
}

TEST(CornerSuppression, AgreesWithAComparisonOfEveryPair)
{
    std::mt19937 random(8);
    std::vector<CornerPoint> corners;
    std::vector<int32_t> scores;
    for (int32_t y = 0; y < 40; ++y)
        for (int32_t x = 0; x < 40; ++x)
            if (random() % 3 == 0)
            {
                corners.push_back({x, y});
                scores.push_back(int32_t(random() % 6));
            }
    std::vector<CornerPoint> expected;
    for (size_t i = 0; i < corners.size(); ++i)
    {
        bool kept = true;
        for (size_t k = 0; k < corners.size() && kept; ++k)
            kept = k == i || std::abs(corners[k].x - corners[i].x) > 1 || std::abs(corners[k].y - corners[i].y) > 1 ||
                   scores[k] < scores[i];
        if (kept)
            expected.push_back(corners[i]);
    }
    std::vector<CornerPoint> out;
    std::vector<int32_t> outScores;
    SuppressNonMaxCorners(corners, scores, &out, &outScores);
    ASSERT_EQ(out.size(), expected.size());
    for (size_t i = 0; i < out.size(); ++i)
    {
        EXPECT_EQ(out[i].x, expected[i].x);
        EXPECT_EQ(out[i].y, expected[i].y);
    }
}

// Two trackers may suppress corners of their own pictures at once. Each set
// is columns of corner pairs, the lower one outscored, on rows the other
// set leaves empty.
TEST(CornerSuppression, ThreadsSuppressTheirOwnCornersAtOnce)
{
    struct Work
    {
        std::vector<CornerPoint> corners;
        std::vector<int32_t> scores;
        size_t kept = 0;
        int mismatches = 0;
    };
    Work works[2];
    for (int32_t y = 0; y < 800; ++y)
        for (int32_t x = 0; x < 64 && y % 4 < 2; x += 2)
        {
            Work& work = works[(y / 4) % 2];
            work.corners.push_back({x, y});
            work.scores.push_back(y % 4 == 0 ? 5 : 2);
        }
    std::vector<CornerPoint> out;
    std::vector<int32_t> outScores;
    for (Work& work : works)
    {
        SuppressNonMaxCorners(work.corners, work.scores, &out, &outScores);
        work.kept = out.size();
        EXPECT_EQ(work.kept * 2, work.corners.size());
    }
    std::vector<std::thread> threads;
    for (Work& work : works)
        threads.emplace_back([&work] {
            std::vector<CornerPoint> ownOut;
            std::vector<int32_t> ownScores;
            for (int round = 0; round < 500; ++round)
            {
                SuppressNonMaxCorners(work.corners, work.scores, &ownOut, &ownScores);
                work.mismatches += ownOut.size() == work.kept ? 0 : 1;
            }
        });
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(works[0].mismatches, 0);
    EXPECT_EQ(works[1].mismatches, 0);
}

struct ScaleStepCase
{
    int32_t widthA, heightA, widthB, heightB, expected;
};

TEST(ScaleStep, CountsPowerOfTwoStepsBetweenSizes)
{
    const ScaleStepCase cases[] = {
        {640, 480, 640, 480, 0},
        {0, 0, 0, 0, 0},
        {640, 480, 320, 240, -1},
        {320, 240, 640, 480, 1},
        {2560, 1920, 640, 480, -2},
        {160, 120, 640, 480, 2},
        {640, 480, 80, 60, -3},
        {80, 60, 640, 480, 3},
        {25, 20, 24, 20, kScaleStepNone},          // width off by one
        {640, 480, 600, 480, kScaleStepNone},
        {640, 480, 320, 480, kScaleStepNone},      // only one side halved
        {40, 30, 640, 480, kScaleStepNone},        // sixteen times is past the last step
        {1 << 29, 1, 0, 8, kScaleStepNone},        // 2^29 * 8 wraps to 0 in 32 bits
        {0, 8, 1 << 29, 1, kScaleStepNone},
    };
    for (const ScaleStepCase& c : cases)
        EXPECT_EQ(ScaleStepBetween(c.widthA, c.heightA, c.widthB, c.heightB), c.expected)
            << c.widthA << "x" << c.heightA << " to " << c.widthB << "x" << c.heightB;
}

} // namespace
} // namespace ZEDI::Kit
