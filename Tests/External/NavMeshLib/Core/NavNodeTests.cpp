#include "External/NavMeshLib/Core/Include/NavNode.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

namespace
{
TEST(NavNodePool, RunsOutAfterMaxDistinctReferencesAndClearStartsAfresh)
{
    dtNodePool pool(4, 2);
    ASSERT_TRUE(pool.isValid());
    std::vector<dtNode*> nodes;
    for (dtPolyRef ref = 10; ref < 14; ++ref)
        nodes.push_back(pool.getNode(ref));
    for (dtNode* node : nodes)
        ASSERT_NE(node, nullptr);
    EXPECT_EQ(pool.getNode(99), nullptr);
    // An existing reference still finds its node when full.
    EXPECT_EQ(pool.getNode(12), nodes[2]);
    EXPECT_EQ(pool.findNode(13), nodes[3]);
    EXPECT_EQ(pool.getNodeAtIdx(pool.getNodeIdx(nodes[1])), nodes[1]);
    EXPECT_EQ(pool.getNodeIdx(nullptr), 0u);

    nodes[0]->setFlag(DT_NODE_CLOSED);
    nodes[0]->setParent(3);
    nodes[0]->total = 5;
    pool.clear();
    EXPECT_EQ(pool.findNode(10), nullptr);
    dtNode* fresh = pool.getNode(10);
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->parentAndFlags, 0u);
    EXPECT_EQ(fresh->total, 0.0f);
}

TEST(NavNodePool, RefusesSizesBeyondSixteenBitIndices)
{
    EXPECT_FALSE(dtNodePool(DT_MAX_POOL_NODES + 1, 16).isValid());
    EXPECT_FALSE(dtNodePool(8, 3).isValid());
    EXPECT_TRUE(dtNodePool(DT_MAX_POOL_NODES, 16).isValid());
}

TEST(NavNodeQueue, PopsInOrderOfTotalAndModifyRaisesANode)
{
    std::mt19937 random(7);
    std::uniform_real_distribution<float> totals(0.0f, 100.0f);
    std::vector<dtNode> nodes(200);
    dtNodeQueue queue(static_cast<int>(nodes.size()));
    for (dtNode& node : nodes)
    {
        node.total = totals(random);
        queue.push(&node);
    }
    nodes[17].total = -1.0f;
    queue.modify(&nodes[17]);
    EXPECT_EQ(queue.top(), &nodes[17]);
    std::vector<float> popped;
    while (!queue.empty())
        popped.push_back(queue.pop()->total);
    EXPECT_EQ(popped.size(), nodes.size());
    EXPECT_TRUE(std::is_sorted(popped.begin(), popped.end()));
}

TEST(NavNodeQueue, APushBeyondCapacityIsDropped)
{
    dtNode nodes[3] = {};
    nodes[2].total = -5;
    dtNodeQueue queue(2);
    for (dtNode& node : nodes)
        queue.push(&node);
    EXPECT_NE(queue.pop(), &nodes[2]);
    queue.pop();
    EXPECT_TRUE(queue.empty());
}
} // namespace
