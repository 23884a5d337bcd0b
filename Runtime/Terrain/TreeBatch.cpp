#include "Runtime/Terrain/TreeBatch.h"

#include <algorithm>
#include <utility>

#include "Runtime/BaseClasses/BaseObject.h"
#include "Runtime/Filters/Mesh/LodMesh.h"
#include "Runtime/Math/Vector2.h"

namespace
{
// Four vertices a tree, 16-bit indices: a mesh takes at most this many trees.
constexpr size_t kMaxBillboardTrees = Mesh::kMaxVertexCount / 4;

// From the leaf towards the camera, per sector.
constexpr float kSectorDirections[9][2] = {{-1, 1}, {0, 1}, {1, 1}, {-1, 0}, {0, 0}, {1, 0}, {-1, -1}, {0, -1}, {1, -1}};
constexpr int kAboveSector = 4;

bool HasRenderData(const TreeInstance& tree, const std::vector<TreeDatabase::Prototype>& prototypes)
{
    return tree.index >= 0 && tree.index < static_cast<int>(prototypes.size());
}

MinMaxBox TreeBox(const TreeInstance& tree, const TreeDatabase::Prototype& prototype, const TreePlacement& placement)
{
    const Vector3f w = placement.WorldPosition(tree);
    const Vector3f c = prototype.bounds.GetCenter(), e = prototype.bounds.GetExtent();
    const Vector3f scale(tree.widthScale, tree.heightScale, tree.widthScale);
    return MinMaxBox(w + Scale(c - e, scale), w + Scale(c + e, scale));
}

void Grow(MinMaxBox& box, const MinMaxBox& tree)
{
    box.Encapsulate(tree.m_Min);
    box.Encapsulate(tree.m_Max);
}

void SetBoundsAndPrototypes(TreeBatchNode& node, const std::vector<TreeDatabase::Prototype>& prototypes,
                            const TreePlacement& placement)
{
    if (node.instances.empty())
        return;
    const Vector3f first = placement.WorldPosition(node.instances.front());
    MinMaxBox box(first, first);
    std::vector<bool> used(prototypes.size(), false);
    for (const TreeInstance& tree : node.instances)
    {
        Grow(box, TreeBox(tree, prototypes[tree.index], placement));
        used[tree.index] = true;
    }
    node.bounds = AABB(box);
    node.usedPrototypes.clear();
    for (size_t i = 0; i < used.size(); ++i)
        if (used[i])
            node.usedPrototypes.push_back(static_cast<int>(i));
}

void Build(TreeBatchNode& node, const std::vector<TreeDatabase::Prototype>& prototypes, const TreePlacement& placement,
           int limit)
{
    SetBoundsAndPrototypes(node, prototypes, placement);
    if (node.instances.size() <= static_cast<size_t>(limit))
        return;
    const Vector3f first = placement.WorldPosition(node.instances.front());
    MinMaxBox positions(first, first);
    for (const TreeInstance& tree : node.instances)
        positions.Encapsulate(placement.WorldPosition(tree));
    const Vector3f extent = positions.GetExtent(), center = positions.GetCenter();
    std::vector<TreeInstance> positive, negative;
    if (extent.x >= 1e-6f || extent.z >= 1e-6f)
    {
        node.splitPlane = extent.x > extent.z ? Plane(1, 0, 0, -center.x) : Plane(0, 0, 1, -center.z);
        for (const TreeInstance& tree : node.instances)
            (node.splitPlane.GetDistanceToPoint(placement.WorldPosition(tree)) > 0 ? positive : negative).push_back(tree);
    }
    // Trees on one vertical line cannot be split by a plane; only more than one mesh holds splits them, by count.
    if ((positive.empty() || negative.empty()) && node.instances.size() > kMaxBillboardTrees)
    {
        node.splitPlane = Plane(0, 0, 0, 0);
        const auto half = node.instances.begin() + static_cast<std::ptrdiff_t>(node.instances.size() / 2);
        positive.assign(node.instances.begin(), half);
        negative.assign(half, node.instances.end());
    }
    if (positive.empty() || negative.empty())
        return;
    node.instances.clear();
    node.usedPrototypes.clear();
    node.left = std::make_unique<TreeBatchNode>();
    node.left->instances = std::move(positive);
    node.right = std::make_unique<TreeBatchNode>();
    node.right->instances = std::move(negative);
    Build(*node.left, prototypes, placement, limit);
    Build(*node.right, prototypes, placement, limit);
}
} // namespace

TreeBatchNode::~TreeBatchNode()
{
    DestroyBillboardMesh(*this);
}

void DestroyBillboardMesh(TreeBatchNode& node)
{
    if (node.billboardMesh != nullptr)
        DestroySingleObject(node.billboardMesh);
    node.billboardMesh = nullptr;
}

std::unique_ptr<TreeBatchNode> BuildBatchTree(const std::vector<TreeInstance>& instances,
                                              const std::vector<TreeDatabase::Prototype>& prototypes,
                                              const TreePlacement& placement, int limit)
{
    auto root = std::make_unique<TreeBatchNode>();
    for (const TreeInstance& tree : instances)
        if (HasRenderData(tree, prototypes))
            root->instances.push_back(tree);
    Build(*root, prototypes, placement, limit);
    return root;
}

bool InjectTree(TreeBatchNode& root, const TreeInstance& tree, const std::vector<TreeDatabase::Prototype>& prototypes,
                const TreePlacement& placement, int limit)
{
    if (!HasRenderData(tree, prototypes))
        return true;
    const MinMaxBox box = TreeBox(tree, prototypes[tree.index], placement);
    const Vector3f w = placement.WorldPosition(tree);
    TreeBatchNode* node = &root;
    while (true)
    {
        MinMaxBox grown(node->bounds.GetMin(), node->bounds.GetMax());
        if (!node->instances.empty() || !node->IsLeaf())
        {
            Grow(grown, box);
            node->bounds = AABB(grown);
        }
        if (node->IsLeaf())
            break;
        node = node->splitPlane.GetDistanceToPoint(w) > 0 ? node->left.get() : node->right.get();
    }
    node->lastSortSector = -1;
    if (node->visibility != 0)
    {
        node->visibility = 0;
        DestroyBillboardMesh(*node);
    }
    if (node->instances.empty())
    {
        node->instances.push_back(tree);
        node->bounds = AABB(box);
    }
    else if (node->instances.size() >= 2 * static_cast<size_t>(limit))
        return false;
    else
        node->instances.push_back(tree);
    SetBoundsAndPrototypes(*node, prototypes, placement);
    return true;
}

void GenerateBillboardMesh(Mesh& mesh, const std::vector<TreeInstance>& trees,
                           const std::vector<TreeDatabase::Prototype>& prototypes, const std::vector<Rectf>& areas,
                           const TreePlacement& placement, bool withIndices)
{
    const size_t n = std::min(trees.size(), kMaxBillboardTrees);
    std::vector<Vector3f> positions(4 * n);
    std::vector<ColorRGBA32> colors(4 * n);
    std::vector<Vector2f> uv0(4 * n), uv1(4 * n);
    MinMaxBox bounds;
    for (size_t k = 0; k < n; ++k)
    {
        const TreeInstance& tree = trees[k];
        if (!HasRenderData(tree, prototypes))
            continue;
        const TreeDatabase::Prototype& p = prototypes[tree.index];
        const Rectf area = static_cast<size_t>(tree.index) < areas.size() ? areas[tree.index] : Rectf(0, 0, 0, 0);
        const float W = p.treeWidth, H = p.treeHeight, T = p.treeVisibleHeight;
        const float ws = tree.widthScale, hs = tree.heightScale;
        const float halfWidth = W * ws / 2, S = std::max(W, H) * ws / 2;
        const float pad = W > H ? (W - H) / 2 : 0.0f;
        const float bottom = hs * ((H - T) + pad), top = hs * (T + pad);
        const Vector3f w = placement.WorldPosition(tree);
        const ColorRGBA32 color(ColorRGBAf(tree.color) * ColorRGBAf(tree.lightmapColor));
        const Vector2f corners0[4] = {{area.x, -S}, {area.x + area.width, -S}, {area.x, S}, {area.x + area.width, S}};
        const Vector2f corners1[4] = {{-halfWidth, -bottom}, {halfWidth, -bottom}, {-halfWidth, top}, {halfWidth, top}};
        for (int v = 0; v < 4; ++v)
        {
            positions[4 * k + v] = w;
            colors[4 * k + v] = color;
            uv0[4 * k + v] = corners0[v];
            uv1[4 * k + v] = corners1[v];
        }
        const Vector3f center(w.x, w.y + hs * (T - H / 2), w.z), extent(halfWidth, hs * H / 2, halfWidth);
        Grow(bounds, MinMaxBox(center - extent, center + extent));
    }
    const int count = static_cast<int>(4 * n);
    mesh.SetVertices(positions.data(), count);
    mesh.SetColors32(colors.data(), count);
    mesh.SetUv(0, uv0.data(), count);
    mesh.SetUv(1, uv1.data(), count);
    mesh.SetBounds(bounds.IsValid() ? AABB(bounds) : AABB(Vector3f(0, 0, 0), Vector3f(0, 0, 0)));
    if (!withIndices)
        return;
    std::vector<int> order(n);
    for (size_t k = 0; k < n; ++k)
        order[k] = static_cast<int>(k);
    WriteBillboardIndices(mesh, order);
}

void WriteBillboardIndices(Mesh& mesh, const std::vector<int>& order)
{
    std::vector<uint16_t> indices;
    indices.reserve(order.size() * 6);
    for (int m : order)
        for (int corner : {0, 1, 2, 2, 1, 3})
            indices.push_back(static_cast<uint16_t>(4 * m + corner));
    if (mesh.GetSubMeshCount() != 1)
        mesh.SetSubMeshCount(1);
    mesh.SetTriangles(indices.data(), static_cast<int>(indices.size()), 0, kIndices16Bit);
}

int GetSortSector(const AABB& bounds, const Vector3f& camera)
{
    const Vector3f min = bounds.GetMin(), max = bounds.GetMax();
    const int column = camera.x <= min.x ? 0 : (camera.x > max.x ? 2 : 1);
    const int row = camera.z > max.z ? 0 : (camera.z > min.z ? 1 : 2);
    return column + 3 * row;
}

void SortBillboards(TreeBatchNode& leaf, int sector)
{
    if (leaf.billboardMesh == nullptr)
        return;
    const size_t n = std::min(leaf.instances.size(), kMaxBillboardTrees);
    std::vector<std::pair<int, float>> pairs(n);
    for (size_t k = 0; k < n; ++k)
    {
        const Vector3f& p = leaf.instances[k].position;
        pairs[k] = {static_cast<int>(k), p.x * kSectorDirections[sector][0] + p.z * kSectorDirections[sector][1]};
    }
    if (sector != kAboveSector)
        std::sort(pairs.begin(), pairs.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
    std::vector<int> order(n);
    for (size_t k = 0; k < n; ++k)
        order[k] = pairs[k].first;
    WriteBillboardIndices(*leaf.billboardMesh, order);
}
