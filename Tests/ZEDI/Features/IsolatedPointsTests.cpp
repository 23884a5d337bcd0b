#include "ZEDI/Features/IsolatedPoints.h"

#include <gtest/gtest.h>

namespace {

std::vector<KitVec2i> Kept(const std::vector<KitVec2i>& in, int32_t maxSquaredDistance)
{
    std::vector<KitVec2i> out = {{99, 99}};
    KeepIsolatedPoints(in, &out, maxSquaredDistance);
    return out;
}

TEST(IsolatedPoints, DropsBothMembersOfEveryClosePair)
{
    EXPECT_TRUE(Kept({}, 6).empty());
    ASSERT_EQ(Kept({{3, 4}}, 6).size(), 1u);
    // Squared distance 5: within 6 and within 5, not within 4.
    EXPECT_TRUE(Kept({{0, 0}, {1, 2}}, 6).empty());
    EXPECT_TRUE(Kept({{0, 0}, {1, 2}}, 5).empty());
    EXPECT_EQ(Kept({{0, 0}, {1, 2}}, 4).size(), 2u);
    const std::vector<KitVec2i> three = Kept({{10, 10}, {11, 10}, {40, 40}}, 6);
    ASSERT_EQ(three.size(), 1u);
    EXPECT_EQ(three[0].x, 40);
    // A later close point drops an earlier one as well.
    const std::vector<KitVec2i> order = Kept({{0, 0}, {50, 50}, {100, 0}, {1, 1}}, 6);
    ASSERT_EQ(order.size(), 2u);
    EXPECT_EQ(order[0].x, 50);
    EXPECT_EQ(order[1].x, 100);
    EXPECT_EQ(Kept({{0, 0}, {65536, 0}}, 6).size(), 2u) << "no wrap-around";
}

} // namespace
