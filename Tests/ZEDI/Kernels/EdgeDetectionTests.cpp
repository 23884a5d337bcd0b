#include "ZEDI/Kernels/EdgeDetection.h"

#include "Tests/ZEDI/Kernels/KernelTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace ZEDI::Kit
{
namespace
{

std::vector<uint8_t> VerticalStep(int width, int height, int column)
{
    std::vector<uint8_t> image(size_t(width) * height, 20);
    for (int y = 0; y < height; ++y)
        std::fill(image.begin() + y * width + column, image.begin() + (y + 1) * width, uint8_t(220));
    return image;
}

TEST(EdgeDetection, UniformImageHasNoEdges)
{
    const std::vector<uint8_t> image(30 * 20, 90);
    std::vector<uint8_t> out(image.size(), 1);
    CannyEdgesU8(image.data(), 30, 20, out.data(), 20, 60);
    EXPECT_TRUE(std::all_of(out.begin(), out.end(), [](uint8_t v) { return v == 0; }));
}

TEST(EdgeDetection, VerticalStepGivesOneColumnForAnyThresholds)
{
    const int width = 40, height = 30;
    const std::vector<uint8_t> image = VerticalStep(width, height, 20);
    for (const auto& [low, high] : {std::pair{10, 50}, std::pair{0, 0}, std::pair{100, 200}, std::pair{255, 255}})
    {
        std::vector<uint8_t> out(image.size(), 1);
        CannyEdgesU8(image.data(), width, height, out.data(), low, high);
        int edgeColumn = -1;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
            {
                const uint8_t v = out[y * width + x];
                ASSERT_TRUE(v == 0 || v == 255);
                if (x < 2 || y < 2 || x >= width - 2 || y >= height - 2)
                {
                    ASSERT_EQ(0, v) << "outer frame at " << x << "," << y;
                    continue;
                }
                if (v == 255)
                {
                    if (edgeColumn < 0)
                        edgeColumn = x;
                    EXPECT_EQ(edgeColumn, x) << "low " << low << " high " << high;
                }
                else if (x == edgeColumn)
                    ADD_FAILURE() << "gap in the edge at row " << y;
            }
        EXPECT_NEAR(20, edgeColumn, 1);
    }
}

TEST(EdgeDetection, WeakEdgesSurviveOnlyWhenConnectedToStrongOnes)
{
    // A step whose contrast fades along the rows: the strong top part seeds
    // a trace that follows the weak part down.
    const int width = 40, height = 40;
    std::vector<uint8_t> image(size_t(width) * height, 100);
    for (int y = 0; y < height; ++y)
        for (int x = 20; x < width; ++x)
            image[y * width + x] = uint8_t(100 + (y < 20 ? 120 : 40));
    std::vector<uint8_t> traced(image.size()), strongOnly(image.size());
    CannyEdgesU8(image.data(), width, height, traced.data(), 40, 200);
    CannyEdgesU8(image.data(), width, height, strongOnly.data(), 250, 200);
    const int tracedCount = int(std::count(traced.begin(), traced.end(), 255));
    const int strongCount = int(std::count(strongOnly.begin(), strongOnly.end(), 255));
    EXPECT_GT(tracedCount, strongCount);
    EXPECT_GT(strongCount, 0);
}

TEST(EdgeDetection, SmallImagesGiveAZeroMapWithoutReadingOutside)
{
    for (int size : {1, 3, 4})
    {
        const std::vector<uint8_t> image = Testing::RandomBytes(size_t(size) * 9, uint32_t(size));
        std::vector<uint8_t> out(image.size() + 1, 7);
        CannyEdgesU8(image.data(), size, 9, out.data(), 0, 0);
        EXPECT_TRUE(std::all_of(out.begin(), out.end() - 1, [](uint8_t v) { return v == 0; }));
        EXPECT_EQ(7, out.back());
    }
}

} // namespace
} // namespace ZEDI::Kit
