#include "ZEDI/Markers/LineRasterization.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

std::vector<std::pair<int, int>> Raster(int x0, int y0, int x1, int y1)
{
    KitArray<KitPointInt> points;
    EXPECT_TRUE(RasterizeLine(x0, y0, x1, y1, points));
    std::vector<std::pair<int, int>> out;
    for (const KitPointInt& p : points) {
        out.emplace_back(p.x, p.y);
    }
    return out;
}

using Points = std::vector<std::pair<int, int>>;

TEST(RasterizeLine, SegmentsRunFromTheirFirstEnd)
{
    EXPECT_EQ(Raster(0, 0, 3, 1), (Points{{0, 0}, {1, 0}, {2, 1}, {3, 1}}));
    EXPECT_EQ(Raster(3, 1, 0, 0), (Points{{3, 1}, {2, 1}, {1, 0}, {0, 0}}));
    EXPECT_EQ(Raster(2, 5, 2, 2), (Points{{2, 5}, {2, 4}, {2, 3}, {2, 2}}));
    EXPECT_EQ(Raster(4, 4, 4, 4), (Points{{4, 4}}));
    EXPECT_EQ(Raster(0, 0, 1, 3), (Points{{0, 0}, {0, 1}, {1, 2}, {1, 3}}));
    EXPECT_EQ(Raster(0, 0, 3, -3), (Points{{0, 0}, {1, -1}, {2, -2}, {3, -3}}));
    EXPECT_EQ(Raster(5, 2, 0, 2), (Points{{5, 2}, {4, 2}, {3, 2}, {2, 2}, {1, 2}, {0, 2}}));
}

TEST(RasterizeLine, LongSegmentsHaveOnePointPerMajorStep)
{
    const Points points = Raster(-40, 7, 60, -13);
    ASSERT_EQ(points.size(), 101u);
    EXPECT_EQ(points.front(), std::make_pair(-40, 7));
    EXPECT_EQ(points.back(), std::make_pair(60, -13));
    for (size_t i = 1; i < points.size(); ++i) {
        EXPECT_EQ(points[i].first - points[i - 1].first, 1);
        EXPECT_LE(std::abs(points[i].second - points[i - 1].second), 1);
    }
}

struct CrossingCase {
    std::vector<uint8_t> pixels;  // one image row
    int32_t originX;
    int32_t halfWindow;
    float position;
    std::vector<float> crossingsX;
};

TEST(FindEdgeCrossings, WindowsOfBrightThenDark)
{
    const CrossingCase cases[] = {
        {{255, 255, 0, 0, 0, 0}, 0, 2, 1.25f, {1.25f}},
        // Mid grey on either side of the step stops it.
        {{255, 128, 0, 0, 0, 0}, 0, 2, 1.25f, {}},
        {{255, 255, 0, 100, 0, 0}, 0, 2, 1.25f, {}},
        // 5 is not dark enough, 4 is; 200 is not bright enough.
        {{255, 255, 5, 5, 0, 0}, 0, 2, 1.25f, {}},
        {{255, 255, 4, 4, 0, 0}, 0, 2, 1.25f, {1.25f}},
        {{200, 200, 0, 0, 0, 0}, 0, 2, 1.25f, {}},
        // Two steps give two crossings.
        {{255, 255, 0, 0, 255, 255, 0, 0}, 0, 2, 1.25f, {1.25f, 5.25f}},
        // The path placed at an offset; windows reaching out of the image are skipped.
        {{0, 0, 255, 255, 0, 0}, 1, 2, 1.25f, {3.25f}},
        {{255, 255, 255, 0}, -1, 1, 0.25f, {2.25f}},
        // Refused window settings.
        {{255, 255, 0, 0, 0, 0}, 0, 0, 0.0f, {}},
        {{255, 255, 0, 0, 0, 0}, 0, 2, 3.0f, {}},
    };
    for (const CrossingCase& c : cases) {
        KitArray<KitPointInt> path;
        for (int32_t x = 0; x < 8; ++x) {
            path.Append(KitPointInt{x, 0});
        }
        KitArray<KitPointFloat> crossings;
        FindEdgeCrossings(KitPointInt{c.originX, 0}, path, c.halfWindow, c.position, c.pixels.data(),
                          int32_t(c.pixels.size()), 1, crossings);
        ASSERT_EQ(crossings.Count(), c.crossingsX.size()) << c.originX << " " << c.halfWindow;
        for (uint32_t i = 0; i < crossings.Count(); ++i) {
            EXPECT_FLOAT_EQ(crossings[i].x, c.crossingsX[i]);
            EXPECT_FLOAT_EQ(crossings[i].y, 0.0f);
        }
    }
}

TEST(FindEdgeCrossings, AppendsWithoutClearing)
{
    const uint8_t pixels[] = {255, 255, 0, 0};
    KitArray<KitPointInt> path;
    RasterizeLine(0, 0, 3, 0, path);
    KitArray<KitPointFloat> crossings;
    crossings.Append(KitPointFloat{-1, -1});
    FindEdgeCrossings(KitPointInt{0, 0}, path, 2, 1.25f, pixels, 4, 1, crossings);
    ASSERT_EQ(crossings.Count(), 2u);
    EXPECT_FLOAT_EQ(crossings[0].x, -1.0f);
    EXPECT_FLOAT_EQ(crossings[1].x, 1.25f);
}

}  // namespace
