#include "Runtime/Terrain/TreeDatabase.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "Runtime/Filters/Mesh/LodMesh.h"
#include "Tests/Runtime/Terrain/TerrainTestFixture.h"
#include "Tests/Support/LogRecorder.h"

namespace
{
TreeInstance Tree(float x, float y, float z, int index)
{
    TreeInstance tree = {};
    tree.position = Vector3f(x, y, z);
    tree.widthScale = tree.heightScale = 1.0f;
    tree.index = index;
    return tree;
}

class TreeDatabaseTest : public TerrainClassesTest
{
protected:
    // A 33 x 33 terrain 32 units square and 10 high, rising along x, with the given prototype count.
    TreeDatabase& Trees(int prototypes)
    {
        TerrainData* terrain = MakeTerrain();
        Heightmap& map = terrain->GetHeightmap();
        map.SetSize(Vector3f(32, 10, 32));
        std::vector<float> heights(33 * 33);
        for (int z = 0; z < 33; ++z)
            for (int x = 0; x < 33; ++x)
                heights[z * 33 + x] = x / 32.0f;
        map.SetHeights(0, 0, 33, 33, heights.data(), false);
        terrain->GetTreeDatabase().GetTreePrototypes().resize(prototypes);
        return terrain->GetTreeDatabase();
    }
};

TEST_F(TreeDatabaseTest, ValidationClampsPositionsAndPrototypeIndices)
{
    struct Case
    {
        TreeInstance tree;
        int prototypes;
        Vector3f position;
        int index;
    };
    const Case cases[] = {
        {Tree(0.5f, 0.5f, 0.5f, 5), 2, Vector3f(0.5f, 0.5f, 0.5f), 1},
        {Tree(0.5f, 0.5f, 0.5f, -3), 2, Vector3f(0.5f, 0.5f, 0.5f), 0},
        {Tree(-1.0f, 7.0f, 1.5f, 1), 2, Vector3f(0.0f, 1.0f, 1.0f), 1},
        // No prototypes: every index becomes -1, which the renderers skip.
        {Tree(0.5f, 0.5f, 0.5f, 3), 0, Vector3f(0.5f, 0.5f, 0.5f), -1},
    };
    for (const Case& c : cases)
    {
        TreeDatabase& trees = Trees(c.prototypes);
        trees.GetInstances() = {c.tree};
        EXPECT_EQ(trees.ValidateTrees(), c.prototypes);
        const TreeInstance& tree = trees.GetInstances()[0];
        EXPECT_EQ(tree.position.x, c.position.x);
        EXPECT_EQ(tree.position.y, c.position.y);
        EXPECT_EQ(tree.position.z, c.position.z);
        EXPECT_EQ(tree.index, c.index);
        EXPECT_FALSE(trees.IsValidIndex(-1));
    }
}

TEST_F(TreeDatabaseTest, AddedTreesStandOnTheSurfaceAndMoveWithIt)
{
    TreeDatabase& trees = Trees(1);
    trees.AddTree(Tree(0.5f, 7.0f, 0.5f, 0));
    ASSERT_EQ(trees.GetInstances().size(), 1u);
    const Heightmap& map = trees.GetOwner()->GetHeightmap();
    EXPECT_FLOAT_EQ(trees.GetInstances()[0].position.y, map.GetInterpolatedHeight(0.5f, 0.5f) / 10.0f);
    EXPECT_NEAR(trees.GetInstances()[0].position.y, 0.5f, 1e-3f);

    std::vector<float> flat(33 * 33, 0.25f);
    trees.GetOwner()->GetHeightmap().SetHeights(0, 0, 33, 33, flat.data(), false);
    trees.RecalculateTreePositions();
    EXPECT_NEAR(trees.GetInstances()[0].position.y, 0.25f, 1e-3f);
}

// A tree of no prototype, or of a place or scale that is not a number, is
// refused with a message naming the data; the trees there are stay.
TEST_F(TreeDatabaseTest, AddedTreesOfNoPrototypeOrNoPlaceAreRefusedByName)
{
    TreeDatabase& trees = Trees(1);
    trees.AddTree(Tree(0.5f, 7.0f, 0.5f, 0));
    LogRecorder logs;
    EXPECT_FALSE(trees.AddTree(Tree(0.5f, 7.0f, 0.5f, 999)));
    EXPECT_FALSE(trees.AddTree(Tree(std::nanf(""), 7.0f, 0.5f, 0)));
    EXPECT_EQ(trees.GetInstances().size(), 1u);
    ASSERT_EQ(logs.Messages().size(), 2u);
    EXPECT_EQ(logs.Messages()[0].rfind("TerrainData.AddTree of '': a tree of prototype 999 of 1, at (0.5, 7, 0.5)", 0), 0u)
        << logs.Messages()[0];
}

// The array a script sets goes through AddTree's check of the numbers: a tree at a place that is not a number is
// said and left out; one of an unknown prototype is kept, its index brought in as the instances are updated.
TEST_F(TreeDatabaseTest, SetInstancesHoldsEachTreeToAddTreesCheck)
{
    TreeDatabase& trees = Trees(1);
    LogRecorder logs;
    const TreeInstance given[] = {Tree(0.5f, 0.0f, 0.5f, 0), Tree(std::nanf(""), 0.0f, 0.0f, 999),
                                  Tree(0.25f, 0.0f, 0.25f, 999)};
    trees.SetInstances(given, 3);
    ASSERT_EQ(trees.GetInstances().size(), 2u);
    EXPECT_EQ(trees.GetInstances()[0].position.x, 0.5f);
    EXPECT_EQ(trees.GetInstances()[1].position.x, 0.25f);
    ASSERT_EQ(logs.Messages().size(), 1u);
    EXPECT_EQ(logs.Messages()[0].rfind("TerrainData.treeInstances of '': a tree of prototype 999 of 1, at (nan", 0), 0u)
        << logs.Messages()[0];
}

TEST_F(TreeDatabaseTest, RemovesTreesWithinTheRadiusOfTheirPrototype)
{
    struct Case
    {
        int prototype;
        float radius;
        int removed;
    };
    // Trees at distance 0.1 (prototype 0), 0.2 exactly (prototype 2) and 0.3 (prototype 2).
    const Case cases[] = {{-1, 0.25f, 2}, {2, 0.25f, 1}, {2, 0.2f, 1}, {1, 0.5f, 0}, {-1, 0.05f, 0}};
    for (const Case& c : cases)
    {
        TreeDatabase& trees = Trees(3);
        trees.GetInstances() = {Tree(0.6f, 0, 0.5f, 0), Tree(0.5f, 0, 0.7f, 2), Tree(0.5f, 0, 0.2f, 2)};
        EXPECT_EQ(trees.RemoveTrees(Vector2f(0.5f, 0.5f), c.radius, c.prototype), c.removed)
            << c.prototype << " " << c.radius;
        EXPECT_EQ(trees.GetInstances().size(), 3u - c.removed);
    }
}

TEST_F(TreeDatabaseTest, NewPrototypesRevalidateTheTreesAndPrefablessOnesHaveNoRenderData)
{
    TreeDatabase& trees = Trees(3);
    trees.GetInstances() = {Tree(0.5f, 0, 0.5f, 2)};
    trees.SetTreePrototypes(std::vector<TreePrototype>(2));
    EXPECT_EQ(trees.GetInstances()[0].index, 1);
    ASSERT_EQ(trees.GetPrototypes().size(), 2u);
    for (const TreeDatabase::Prototype& prototype : trees.GetPrototypes())
    {
        EXPECT_EQ(static_cast<Mesh*>(prototype.mesh), nullptr);
        EXPECT_TRUE(prototype.materials.empty());
    }
}
}
