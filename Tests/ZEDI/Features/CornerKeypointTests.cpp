#include "ZEDI/Features/HarrisCornerDetector.h"
#include "ZEDI/Features/KeypointSelector.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <random>
#include <set>
#include <tuple>
#include <vector>

// Found by argument-dependent lookup, so beside the record's own namespace.
static bool operator<(const CornerKeypoint& a, const CornerKeypoint& b)
{
    return std::tie(a.x, a.y, a.score) < std::tie(b.x, b.y, b.score);
}
static bool operator==(const CornerKeypoint& a, const CornerKeypoint& b)
{
    return std::tie(a.x, a.y, a.score) == std::tie(b.x, b.y, b.score);
}

namespace {

struct GreyImage
{
    std::vector<uint8_t> pixels;
    KitImage8 image;

    GreyImage(int32_t width, int32_t height, uint8_t value) : pixels(size_t(width) * size_t(height), value)
    {
        image.data = pixels.data();
        image.width = width;
        image.height = height;
    }
    uint8_t& At(int32_t x, int32_t y) { return pixels[size_t(y) * size_t(image.width) + size_t(x)]; }
};

// Blocks of random grey levels: corners everywhere, the strip seams included.
GreyImage Blocks(int32_t width, int32_t height, uint32_t seed)
{
    GreyImage grey(width, height, 0);
    std::mt19937 random(seed);
    std::vector<uint8_t> levels(size_t((width / 6 + 1) * (height / 6 + 1)));
    for (uint8_t& level : levels)
        level = uint8_t(random() & 0xff);
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x)
            grey.At(x, y) = levels[size_t((y / 6) * (width / 6 + 1) + x / 6)];
    return grey;
}

using Point = std::tuple<int32_t, int32_t, int32_t>;

// The response and the 5 x 5 strict-maximum test computed over the whole
// image at once, with no strips.
std::set<Point> ReferenceKeypoints(GreyImage& grey, int32_t threshold)
{
    const int32_t w = grey.image.width;
    const int32_t h = grey.image.height;
    auto pixel = [&](int32_t x, int32_t y) { return int32_t(grey.At(x, y)); };
    std::vector<int32_t> response(size_t(w) * size_t(h), 0);
    const int32_t weights[5] = {1, 4, 6, 4, 1};
    for (int32_t y = 3; y <= h - 4; ++y)
    {
        for (int32_t x = 3; x <= w - 4; ++x)
        {
            int32_t s[3] = {0, 0, 0};
            for (int32_t dx = -2; dx <= 2; ++dx)
            {
                int32_t column[3] = {0, 0, 0};
                for (int32_t dy = -2; dy <= 2; ++dy)
                {
                    const int32_t gx = (pixel(x + dx - 1, y + dy) - pixel(x + dx + 1, y + dy)) >> 1;
                    const int32_t gy = (pixel(x + dx, y + dy - 1) - pixel(x + dx, y + dy + 1)) >> 1;
                    column[0] += weights[dy + 2] * gx * gx;
                    column[1] += weights[dy + 2] * gx * gy;
                    column[2] += weights[dy + 2] * gy * gy;
                }
                for (int k = 0; k < 3; ++k)
                    s[k] += weights[dx + 2] * column[k];
            }
            for (int32_t& v : s)
                v >>= 8;
            const int32_t trace = s[0] + s[2];
            response[size_t(y) * size_t(w) + size_t(x)] = s[0] * s[2] - s[1] * s[1] - ((trace * trace) >> 4);
        }
    }
    std::set<Point> found;
    for (int32_t y = 5; y <= h - 6; ++y)
    {
        for (int32_t x = 5; x <= w - 6; ++x)
        {
            const int32_t v = response[size_t(y) * size_t(w) + size_t(x)];
            bool maximum = v >= threshold;
            for (int32_t dy = -2; dy <= 2 && maximum; ++dy)
                for (int32_t dx = -2; dx <= 2 && maximum; ++dx)
                    if ((dx || dy) && response[size_t(y + dy) * size_t(w) + size_t(x + dx)] >= v)
                        maximum = false;
            if (maximum)
                found.insert({x, y, v});
        }
    }
    return found;
}

std::set<Point> Detected(const GreyImage& grey, int32_t threshold)
{
    HarrisCornerDetector detector;
    detector.threshold = threshold;
    detector.Detect(grey.image);
    std::set<Point> found;
    for (const CornerKeypoint& k : detector.keypoints)
        EXPECT_TRUE(found.insert({k.x, k.y, k.score}).second) << "reported twice: " << k.x << "," << k.y;
    return found;
}

TEST(HarrisCornerDetector, FindsWhatTheWholeImageResponseHasAcrossEveryStripSeam)
{
    for (const int32_t width : {11, 40, 129, 130, 256, 300, 521})
    {
        GreyImage grey = Blocks(width, 37, uint32_t(width));
        const std::set<Point> expected = ReferenceKeypoints(grey, 200);
        const std::set<Point> found = Detected(grey, 200);
        EXPECT_EQ(found, expected) << "width " << width;
        if (width == 300)
        {
            const auto inSeam = [](const Point& p) {
                const int32_t x = std::get<0>(p);
                return (x >= 125 && x <= 132) || (x >= 253 && x <= 260);
            };
            EXPECT_TRUE(std::any_of(found.begin(), found.end(), inSeam)) << "the columns at strip seams are searched";
        }
    }
}

TEST(HarrisCornerDetector, SmallFlatAndSinglePointImages)
{
    // Too narrow or too low: nothing, and no row or column past the image is read.
    EXPECT_TRUE(Detected(Blocks(10, 40, 1), -1000000).empty());
    EXPECT_TRUE(Detected(Blocks(40, 10, 2), -1000000).empty());
    EXPECT_TRUE(Detected(Blocks(8, 8, 3), -1000000).empty());
    // A flat image is one plateau of zero responses: no strict maximum.
    EXPECT_TRUE(Detected(GreyImage(64, 32, 90), 0).empty());
    GreyImage spot(64, 32, 20);
    spot.At(30, 16) = 250;
    const std::set<Point> found = Detected(spot, 1);
    EXPECT_EQ(found, ReferenceKeypoints(spot, 1));
    for (const Point& p : found)
    {
        EXPECT_LE(std::abs(std::get<0>(p) - 30), 2);
        EXPECT_LE(std::abs(std::get<1>(p) - 16), 2);
    }
}

TEST(HarrisCornerDetector, ADetectionReplacesTheLastOne)
{
    HarrisCornerDetector detector;
    detector.threshold = 200;
    GreyImage grey = Blocks(100, 40, 9);
    detector.Detect(grey.image);
    const uint32_t first = detector.keypoints.Count();
    ASSERT_GT(first, 0u);
    detector.Detect(grey.image);
    EXPECT_EQ(detector.keypoints.Count(), first);
    detector.Detect(GreyImage(100, 40, 0).image);
    EXPECT_EQ(detector.keypoints.Count(), 0u);
}

KitArray<CornerKeypoint> Candidates(const std::vector<CornerKeypoint>& list)
{
    KitArray<CornerKeypoint> out;
    out.Reserve(uint32_t(list.size()));
    for (const CornerKeypoint& k : list)
        out.Append(k);
    return out;
}

std::vector<CornerKeypoint> Listed(const KitArray<CornerKeypoint>& list)
{
    return std::vector<CornerKeypoint>(list.begin(), list.end());
}

// Two candidates in each of the 20 x 15 cells (positions 5 + 10 * cell).
std::vector<CornerKeypoint> TwoPerCell()
{
    std::vector<CornerKeypoint> list;
    for (int32_t cy = 0; cy < 15; ++cy)
        for (int32_t cx = 0; cx < 20; ++cx)
            for (int32_t k = 0; k < 2; ++k)
                list.push_back({5 + 10 * cx, 5 + 10 * cy, k});
    return list;
}

TEST(KeypointSelector, CopiesFewCandidatesInOrderAndFailsWithoutAGridOrOnTooMany)
{
    KeypointSelector selector;
    const std::vector<CornerKeypoint> list = {{3, 4, 1}, {9, 2, 5}, {1, 1, 7}};
    ASSERT_TRUE(selector.Select(Candidates(list), 3));
    EXPECT_EQ(Listed(selector.keypoints), list);
    ASSERT_TRUE(selector.Select(Candidates({}), 0));
    EXPECT_EQ(selector.keypoints.Count(), 0u);
    EXPECT_FALSE(selector.Select(Candidates(list), 2)) << "no grid";
    EXPECT_EQ(selector.keypoints.Count(), 0u);
    ASSERT_TRUE(selector.SetGrid(20, 15));
    EXPECT_FALSE(selector.Select(Candidates(std::vector<CornerKeypoint>(KeypointSelector::kMaxCandidates + 1,
                                                                        CornerKeypoint{1, 1, 1})),
                                 10));
    EXPECT_EQ(selector.keypoints.Count(), 0u);
    selector.Release();
    selector.Release();
    EXPECT_EQ(selector.GridWidth(), 0);
}

TEST(KeypointSelector, SpreadsOverTheGridBeforeACellGetsASecondKeypoint)
{
    KeypointSelector selector;
    ASSERT_TRUE(selector.SetGrid(20, 15));
    const std::vector<CornerKeypoint> list = TwoPerCell();
    ASSERT_TRUE(selector.Select(Candidates(list), 300));
    ASSERT_EQ(selector.keypoints.Count(), 300u);
    std::set<std::pair<int32_t, int32_t>> cells;
    for (const CornerKeypoint& k : selector.keypoints)
        cells.insert({k.x, k.y});
    EXPECT_EQ(cells.size(), 300u) << "one per cell";

    // 600 candidates in one cell: ten passes give ten of them.
    std::vector<CornerKeypoint> crowded;
    for (int32_t i = 0; i < 600; ++i)
        crowded.push_back({i % 3, i % 2, i});
    crowded.push_back({195, 145, -1});
    ASSERT_TRUE(selector.Select(Candidates(crowded), 10));
    ASSERT_EQ(selector.keypoints.Count(), 10u);

    // A count of 0 never ends the walk: every candidate outside the
    // exclusions comes back.
    selector.exclusions.Append({0, 0, 14, 14});
    ASSERT_TRUE(selector.Select(Candidates(list), 0));
    EXPECT_EQ(selector.keypoints.Count(), 600u - 2u) << "the two at (5, 5)";
    for (const CornerKeypoint& k : selector.keypoints)
        EXPECT_FALSE(k.x <= 14 && k.y <= 14);
}

TEST(KeypointSelector, AllAtTheOriginFallIntoTheFirstCell)
{
    KeypointSelector selector;
    ASSERT_TRUE(selector.SetGrid(20, 15));
    ASSERT_TRUE(selector.Select(Candidates({{0, 0, 1}, {0, 0, 2}, {0, 0, 3}}), 2));
    EXPECT_EQ(selector.keypoints.Count(), 2u);
}

TEST(KeypointSelector, MaskKeepsOnlyMarkedPositionsInsideIt)
{
    KeypointSelector selector;
    ASSERT_TRUE(selector.SetGrid(20, 15));
    std::vector<uint8_t> pixels(10 * 10, 0);
    for (int32_t y = 0; y < 10; ++y)
        for (int32_t x = 0; x < 5; ++x)
            pixels[size_t(y * 10 + x)] = 1;
    KitImage8 mask;
    mask.data = pixels.data();
    mask.width = 10;
    mask.height = 10;
    selector.mask = &mask;
    selector.maskScaleX = 1;
    selector.maskScaleY = 1;
    std::vector<CornerKeypoint> list;
    for (int32_t i = 0; i < 12; ++i)
        list.push_back({i, i % 10, i});
    ASSERT_TRUE(selector.Select(Candidates(list), 100));
    std::vector<CornerKeypoint> kept = Listed(selector.keypoints);
    std::sort(kept.begin(), kept.end());
    const std::vector<CornerKeypoint> expected = {{0, 0, 0}, {1, 1, 1}, {2, 2, 2}, {3, 3, 3}, {4, 4, 4}};
    EXPECT_EQ(kept, expected) << "columns 10 and 11 lie outside the mask";
}

TEST(KeypointSelector, ShuffleKeepsEveryKeypointAndReachesEveryOrder)
{
    KeypointSelector selector;
    std::set<std::vector<int32_t>> orders;
    for (int run = 0; run < 200; ++run)
    {
        ASSERT_TRUE(selector.Select(Candidates({{0, 0, 0}, {1, 0, 1}, {2, 0, 2}}), 3));
        selector.Shuffle();
        std::vector<int32_t> order;
        for (const CornerKeypoint& k : selector.keypoints)
            order.push_back(k.score);
        std::vector<int32_t> sorted = order;
        std::sort(sorted.begin(), sorted.end());
        ASSERT_EQ(sorted, (std::vector<int32_t>{0, 1, 2}));
        orders.insert(order);
    }
    EXPECT_EQ(orders.size(), 6u) << "the identity too: each of the 3! orders";
}

} // namespace
