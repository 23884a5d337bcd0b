#include "Runtime/Terrain/TreeBatch.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "Runtime/Filters/Mesh/LodMesh.h"
#include "Tests/Runtime/Terrain/TerrainTestFixture.h"

namespace
{
TreeInstance Tree(float x, float z, int index = 0)
{
    TreeInstance tree = {};
    tree.position = Vector3f(x, 0, z);
    tree.widthScale = tree.heightScale = 1.0f;
    tree.color = tree.lightmapColor = ColorRGBA32(255, 255, 255, 255);
    tree.index = index;
    return tree;
}

// One prototype 2 wide and 4 high standing on its pivot.
std::vector<TreeDatabase::Prototype> OnePrototype(float width = 2.0f, float height = 4.0f, float top = 4.0f)
{
    std::vector<TreeDatabase::Prototype> prototypes(1);
    prototypes[0].bounds = AABB(Vector3f(0, height / 2, 0), Vector3f(width / 2, height / 2, width / 2));
    prototypes[0].treeWidth = width;
    prototypes[0].treeHeight = height;
    prototypes[0].treeVisibleHeight = top;
    prototypes[0].treeAspectRatio = width / height;
    return prototypes;
}

// A terrain 100 units square at the origin.
const TreePlacement kPlacement{Vector3f(0, 0, 0), Vector3f(100, 10, 100)};

int CountLeaves(const TreeBatchNode& node)
{
    return node.IsLeaf() ? 1 : CountLeaves(*node.left) + CountLeaves(*node.right);
}

class TreeBatchTest : public TerrainClassesTest
{
protected:
    void SetUp() override
    {
        RegisterClass_Mesh();
        TerrainClassesTest::SetUp();
    }
    Mesh& NewMesh()
    {
        auto* mesh = static_cast<Mesh*>(CreateObjectFromClassID(Mesh::kClassID, 0, kMemTerrain, CreateLocked));
        mesh->Reset();
        mesh->AfterLoad(4);
        Keep(mesh);
        return *mesh;
    }
};

TEST_F(TreeBatchTest, LeavesSplitAlongTheLongerAxisThroughTheMiddleOfTheirTrees)
{
    std::vector<TreeInstance> trees;
    for (int i = 0; i < 500; ++i)
        trees.push_back(Tree(i / 1000.0f, 0.5f));
    EXPECT_EQ(CountLeaves(*BuildBatchTree(trees, OnePrototype(), kPlacement, kTreeBatchLimit)), 1);

    trees.push_back(Tree(0.5f, 0.5f));
    const auto root = BuildBatchTree(trees, OnePrototype(), kPlacement, kTreeBatchLimit);
    ASSERT_FALSE(root->IsLeaf());
    EXPECT_EQ(root->splitPlane.a, 1.0f);
    EXPECT_EQ(root->splitPlane.c, 0.0f);
    EXPECT_FLOAT_EQ(root->splitPlane.d, -25.0f);
    EXPECT_TRUE(root->left->IsLeaf() && root->right->IsLeaf());
    EXPECT_EQ(root->left->instances.size() + root->right->instances.size(), 501u);
    // The bounds hold the trees' shapes, 1 to either side of the outermost and 4 high.
    EXPECT_FLOAT_EQ(root->bounds.GetMin().x, -1.0f);
    EXPECT_FLOAT_EQ(root->bounds.GetMax().x, 51.0f);
    EXPECT_FLOAT_EQ(root->bounds.GetMax().y, 4.0f);
    EXPECT_EQ(root->left->usedPrototypes, std::vector<int>{0});
}

// Checks a node against the rules of the build and returns its trees, left side first.
std::vector<TreeInstance> CheckNode(const TreeBatchNode& node, const std::vector<TreeDatabase::Prototype>& prototypes)
{
    std::vector<TreeInstance> trees = node.instances;
    if (node.IsLeaf())
    {
        // Trees keep the order they were given in (their input index is in temporaryDistance).
        for (size_t i = 1; i < trees.size(); ++i)
            EXPECT_LT(trees[i - 1].temporaryDistance, trees[i].temporaryDistance);
    }
    else
    {
        EXPECT_TRUE(node.instances.empty());
        EXPECT_TRUE(node.usedPrototypes.empty());
        const std::vector<TreeInstance> left = CheckNode(*node.left, prototypes);
        const std::vector<TreeInstance> right = CheckNode(*node.right, prototypes);
        MinMaxBox positions;
        for (const std::vector<TreeInstance>* side : {&left, &right})
            for (const TreeInstance& tree : *side)
                positions.Encapsulate(kPlacement.WorldPosition(tree));
        const bool alongX = positions.GetExtent().x > positions.GetExtent().z;
        EXPECT_EQ(node.splitPlane.a, alongX ? 1.0f : 0.0f);
        EXPECT_EQ(node.splitPlane.c, alongX ? 0.0f : 1.0f);
        EXPECT_EQ(node.splitPlane.d, alongX ? -positions.GetCenter().x : -positions.GetCenter().z);
        for (const TreeInstance& tree : left)
            EXPECT_GT(node.splitPlane.GetDistanceToPoint(kPlacement.WorldPosition(tree)), 0.0f);
        for (const TreeInstance& tree : right)
            EXPECT_LE(node.splitPlane.GetDistanceToPoint(kPlacement.WorldPosition(tree)), 0.0f);
        trees = left;
        trees.insert(trees.end(), right.begin(), right.end());
    }
    // The bounds: the trees' shapes, and the pivot of the node's first tree in input order.
    const TreeInstance* first = &trees.front();
    for (const TreeInstance& tree : trees)
        if (tree.temporaryDistance < first->temporaryDistance)
            first = &tree;
    MinMaxBox box(kPlacement.WorldPosition(*first), kPlacement.WorldPosition(*first));
    for (const TreeInstance& tree : trees)
    {
        const AABB& shape = prototypes[tree.index].bounds;
        const Vector3f w = kPlacement.WorldPosition(tree);
        const Vector3f scale(tree.widthScale, tree.heightScale, tree.widthScale);
        box.Encapsulate(w + Scale(shape.GetCenter() - shape.GetExtent(), scale));
        box.Encapsulate(w + Scale(shape.GetCenter() + shape.GetExtent(), scale));
    }
    const AABB expected(box);
    EXPECT_EQ(node.bounds.GetCenter(), expected.GetCenter());
    EXPECT_EQ(node.bounds.GetExtent(), expected.GetExtent());
    return trees;
}

TEST_F(TreeBatchTest, EveryNodeBoundsItsTreesAndSplitsThemThroughTheirMiddle)
{
    // The second prototype floats above its pivot, so the first pivot widens the bounds.
    std::vector<TreeDatabase::Prototype> prototypes(2);
    prototypes[0].bounds = AABB(Vector3f(0, 2, 0), Vector3f(1, 2, 1));
    prototypes[1].bounds = AABB(Vector3f(0, 6, 0), Vector3f(1.5f, 1, 1.5f));
    struct Layout
    {
        const char* name;
        int spots;
    };
    // Zero spots: trees spread evenly; otherwise that many spots with trees stacked on them.
    for (const Layout layout : {Layout{"spread", 0}, Layout{"on spots", 5}})
    {
        SCOPED_TRACE(layout.name);
        std::mt19937 random(11);
        std::uniform_real_distribution<float> unit(0.0f, 1.0f);
        std::vector<TreeInstance> trees;
        for (int i = 0; i < 6000; ++i)
        {
            const int spot = layout.spots == 0 ? 0 : i % layout.spots;
            TreeInstance tree = layout.spots == 0 ? Tree(unit(random), unit(random), i % 3 == 0)
                                                  : Tree(0.1f + 0.15f * spot, 0.7f - 0.1f * spot, spot % 2);
            tree.position.y = unit(random) * 0.3f;
            tree.widthScale = 0.5f + unit(random);
            tree.heightScale = 0.5f + unit(random);
            tree.temporaryDistance = static_cast<float>(i);
            trees.push_back(tree);
        }
        const auto root = BuildBatchTree(trees, prototypes, kPlacement, kTreeBatchLimit);
        EXPECT_EQ(CheckNode(*root, prototypes).size(), trees.size());
        EXPECT_GT(CountLeaves(*root), layout.spots == 0 ? 12 : layout.spots - 1);
    }
}

TEST_F(TreeBatchTest, TreesOnOneSpotStayInOneLeafWhichTakesTwiceTheLimitByInsertion)
{
    std::vector<TreeInstance> trees(999, Tree(0.3f, 0.3f));
    const auto root = BuildBatchTree(trees, OnePrototype(), kPlacement, kTreeBatchLimit);
    ASSERT_TRUE(root->IsLeaf());
    EXPECT_TRUE(InjectTree(*root, Tree(0.3f, 0.3f), OnePrototype(), kPlacement, kTreeBatchLimit));
    EXPECT_EQ(root->instances.size(), 1000u);
    EXPECT_FALSE(InjectTree(*root, Tree(0.3f, 0.3f), OnePrototype(), kPlacement, kTreeBatchLimit));
    EXPECT_EQ(root->instances.size(), 1000u);
}

TEST_F(TreeBatchTest, OneSpotBeyondWhatAMeshHoldsIsSplitByCount)
{
    // 16,383 quads fill 16-bit indices; more on one spot would overflow them.
    std::vector<TreeInstance> trees(20000, Tree(0.3f, 0.3f));
    const auto root = BuildBatchTree(trees, OnePrototype(), kPlacement, kTreeBatchLimit);
    ASSERT_FALSE(root->IsLeaf());
    EXPECT_EQ(root->left->instances.size(), 10000u);
    EXPECT_EQ(root->right->instances.size(), 10000u);
}

TEST_F(TreeBatchTest, TreesWithoutRenderDataTakeNoPartInBatches)
{
    const auto root =
        BuildBatchTree({Tree(0.1f, 0.1f), Tree(0.2f, 0.2f, -1), Tree(0.3f, 0.3f, 4)}, OnePrototype(), kPlacement, 500);
    EXPECT_EQ(root->instances.size(), 1u);
}

TEST_F(TreeBatchTest, BillboardQuadsSpanTheTreeAndSquareUpWideOnes)
{
    Mesh& mesh = NewMesh();
    // W 6, H 4, T 4: pad 1 below and above.
    GenerateBillboardMesh(mesh, {Tree(0.5f, 0.5f)}, OnePrototype(6.0f, 4.0f, 4.0f), {Rectf(0.25f, 0, 0.5f, 1)},
                          kPlacement, true);
    ASSERT_EQ(mesh.GetVertexCount(), 4);
    std::vector<Vector2f> uv0, uv1;
    mesh.GetUv(0, uv0);
    mesh.GetUv(1, uv1);
    const float expected1[4][2] = {{-3, -1}, {3, -1}, {-3, 5}, {3, 5}};
    const float expected0[4][2] = {{0.25f, -3}, {0.75f, -3}, {0.25f, 3}, {0.75f, 3}};
    for (int v = 0; v < 4; ++v)
    {
        EXPECT_FLOAT_EQ(uv1[v].x, expected1[v][0]);
        EXPECT_FLOAT_EQ(uv1[v].y, expected1[v][1]);
        EXPECT_FLOAT_EQ(uv0[v].x, expected0[v][0]);
        EXPECT_FLOAT_EQ(uv0[v].y, expected0[v][1]);
    }
    std::vector<uint32_t> indices;
    mesh.GetSubMeshTriangles(indices, 0);
    EXPECT_EQ(indices, (std::vector<uint32_t>{0, 1, 2, 2, 1, 3}));
    EXPECT_FLOAT_EQ(mesh.GetBounds().GetCenter().y, 2.0f);
    EXPECT_FLOAT_EQ(mesh.GetBounds().GetExtent().x, 3.0f);
}

TEST_F(TreeBatchTest, SectorsTellWhereTheCameraStandsAndOrderTheQuadsBackToFront)
{
    const AABB box(Vector3f(50, 0, 50), Vector3f(10, 5, 10));
    struct Case
    {
        Vector3f camera;
        int sector;
    };
    const Case cases[] = {{Vector3f(40, 0, 70), 0}, {Vector3f(50, 0, 70), 1}, {Vector3f(61, 0, 70), 2},
                          {Vector3f(30, 0, 50), 3}, {Vector3f(50, 0, 50), 4}, {Vector3f(70, 0, 50), 5},
                          {Vector3f(30, 0, 40), 6}, {Vector3f(50, 0, 0), 7},  {Vector3f(70, 0, 40), 8}};
    for (const Case& c : cases)
        EXPECT_EQ(GetSortSector(box, c.camera), c.sector) << c.camera.x << " " << c.camera.z;

    TreeBatchNode leaf;
    leaf.instances = {Tree(0.5f, 0.6f), Tree(0.2f, 0.1f), Tree(0.4f, 0.9f)};
    leaf.billboardMesh = &NewMesh();
    GenerateBillboardMesh(*leaf.billboardMesh, leaf.instances, OnePrototype(), {Rectf(0, 0, 1, 1)}, kPlacement, false);
    std::vector<uint32_t> indices;
    // Sector 0 (camera at low x, high z): ascending z - x, so tree 1 (-0.1), tree 0 (0.1), tree 2 (0.5).
    SortBillboards(leaf, 0);
    leaf.billboardMesh->GetSubMeshTriangles(indices, 0);
    EXPECT_EQ(indices[0], 4u);
    EXPECT_EQ(indices[6], 0u);
    EXPECT_EQ(indices[12], 8u);
    // Above the leaf: instance order.
    SortBillboards(leaf, 4);
    leaf.billboardMesh->GetSubMeshTriangles(indices, 0);
    EXPECT_EQ(indices[0], 0u);
    EXPECT_EQ(indices[6], 4u);
    EXPECT_EQ(indices[12], 8u);
    // The mesh belongs to the fixture.
    leaf.billboardMesh = nullptr;
}
}
