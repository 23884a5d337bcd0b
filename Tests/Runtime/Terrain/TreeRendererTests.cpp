#include "Runtime/Terrain/TreeRenderer.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
TEST(TreeRenderer, DistancesFollowTheImpostersAndClampTheCrossFade)
{
    struct Case
    {
        bool imposters;
        float billboard, tree, crossFade;
        TreeRenderer::TreeDistances expected;
    };
    const Case cases[] = {
        {true, 50, 5000, 5, {50, 5000, 5}},
        {true, 150, 200, 100, {150, 200, 50}},
        {true, 50, 30, 5, {30, 30, 0}},
        {true, 50, 5000, -2, {50, 5000, 0}},
        // Without imposters no billboards: trees end at the billboard distance.
        {false, 50, 5000, 5, {50, 50, 0}},
    };
    for (const Case& c : cases)
    {
        const TreeRenderer::TreeDistances d = TreeRenderer::CalculateDistances(c.imposters, c.billboard, c.tree, c.crossFade);
        EXPECT_EQ(d.meshDistance, c.expected.meshDistance) << c.billboard << " " << c.tree;
        EXPECT_EQ(d.treeDistance, c.expected.treeDistance) << c.billboard << " " << c.tree;
        EXPECT_EQ(d.crossFadeLength, c.expected.crossFadeLength) << c.billboard << " " << c.tree;
    }
}

TEST(TreeRenderer, TreesFadeAcrossTheCrossFadeIntoFlatCards)
{
    struct Case
    {
        float distance;
        float fade;
        float squash;
    };
    // Mesh distance 50, cross-fade 5: at 52 the argument is 0.6.
    const Case cases[] = {{40, 1, 1}, {50, 1, 1}, {52, 0.648f, 0.66208f}, {55, 0, 0.04f}, {60, 0, 0.04f}};
    for (const Case& c : cases)
    {
        const float fade = TreeRenderer::CalculateFade(5.0f, 50.0f, c.distance);
        EXPECT_NEAR(fade, c.fade, 1e-5f) << c.distance;
        EXPECT_NEAR(TreeRenderer::SquashAmount(fade), c.squash, 1e-5f) << c.distance;
    }
    EXPECT_EQ(TreeRenderer::CalculateFade(0.0f, 50.0f, 80.0f), 1.0f);
}

TEST(TreeRenderer, TheFarthestMeshTreesBeyondTheMaximumBecomeBillboards)
{
    std::vector<TreeInstance> meshTrees(60), billboards(2);
    for (int i = 0; i < 60; ++i)
        meshTrees[i].temporaryDistance = static_cast<float>((i * 37) % 60);
    billboards[0].temporaryDistance = 3000.0f;
    billboards[1].temporaryDistance = 4000.0f;
    TreeRenderer::LimitMeshTrees(meshTrees, billboards, 50);
    ASSERT_EQ(meshTrees.size(), 50u);
    ASSERT_EQ(billboards.size(), 12u);
    // Both far to near; the ten farthest meshes (59 down to 50) joined the billboards.
    EXPECT_EQ(meshTrees.front().temporaryDistance, 49.0f);
    EXPECT_EQ(meshTrees.back().temporaryDistance, 0.0f);
    EXPECT_EQ(billboards[0].temporaryDistance, 4000.0f);
    EXPECT_EQ(billboards[2].temporaryDistance, 59.0f);
    EXPECT_EQ(billboards.back().temporaryDistance, 50.0f);
}
}
