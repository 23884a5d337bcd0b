#pragma once

// The tree renderer's batches: a binary space partition of a terrain's trees
// whose leaves hold a bounded number of trees, each leaf drawn at a distance
// as one mesh of camera-facing quads (its billboard mesh), ordered back to
// front for the side of the leaf the camera is on.

#include <memory>
#include <vector>

#include "Runtime/Geometry/AABB.h"
#include "Runtime/Geometry/Plane.h"
#include "Runtime/Math/Rect.h"
#include "Runtime/Terrain/TreeDatabase.h"

class Mesh;

struct TreeBatchNode
{
    TreeBatchNode() = default;
    ~TreeBatchNode();
    TreeBatchNode(const TreeBatchNode&) = delete;
    TreeBatchNode& operator=(const TreeBatchNode&) = delete;

    bool IsLeaf() const { return left == nullptr; }

    std::vector<TreeInstance> instances;
    AABB bounds = AABB(Vector3f(0, 0, 0), Vector3f(0, 0, 0));
    Mesh* billboardMesh = nullptr;
    int lastSortSector = 0;
    int sortSector = 0;
    // 0 not drawn as billboards, 1 drawn this frame, -1 drawn last frame and not seen yet this frame.
    int visibility = 0;
    // Left holds the positive side.
    Plane splitPlane = Plane(0, 0, 0, 0);
    std::vector<int> usedPrototypes;
    std::unique_ptr<TreeBatchNode> left;
    std::unique_ptr<TreeBatchNode> right;
};

// Where trees stand in the world: position + normalised position x size.
struct TreePlacement
{
    Vector3f position;
    Vector3f size;

    Vector3f WorldPosition(const TreeInstance& tree) const
    {
        return Vector3f(tree.position.x * size.x + position.x, tree.position.y * size.y + position.y,
                        tree.position.z * size.z + position.z);
    }
};

// Batches hold at most this many trees after a build, twice as many after insertions.
inline constexpr int kTreeBatchLimit = 500;

// Trees whose prototype has no render data take no part in batches.
std::unique_ptr<TreeBatchNode> BuildBatchTree(const std::vector<TreeInstance>& instances,
                                              const std::vector<TreeDatabase::Prototype>& prototypes,
                                              const TreePlacement& placement, int limit);
// False when the fitting leaf is full: the caller rebuilds.
bool InjectTree(TreeBatchNode& root, const TreeInstance& tree, const std::vector<TreeDatabase::Prototype>& prototypes,
                const TreePlacement& placement, int limit);
void DestroyBillboardMesh(TreeBatchNode& node);

// One quad per tree; areas[i] is prototype i's strip of the imposter texture.
void GenerateBillboardMesh(Mesh& mesh, const std::vector<TreeInstance>& trees,
                           const std::vector<TreeDatabase::Prototype>& prototypes, const std::vector<Rectf>& areas,
                           const TreePlacement& placement, bool withIndices);
// Where the camera stands against the leaf's footprint: column + 3 x row, 4 above it.
int GetSortSector(const AABB& bounds, const Vector3f& cameraPosition);
// The index list in back-to-front order for the sector.
void SortBillboards(TreeBatchNode& leaf, int sector);
// The quads' indices in the given order of trees.
void WriteBillboardIndices(Mesh& mesh, const std::vector<int>& order);
