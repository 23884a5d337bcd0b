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

// The union of the trees' boxes, and the prototypes they use.
MinMaxBox TreeBoxes(TreeBatchNode& leaf, const std::vector<TreeDatabase::Prototype>& prototypes,
                    const TreePlacement& placement)
{
    MinMaxBox box;
    std::vector<bool> used(prototypes.size(), false);
    for (const TreeInstance& tree : leaf.instances)
    {
        Grow(box, TreeBox(tree, prototypes[tree.index], placement));
        used[tree.index] = true;
    }
    leaf.usedPrototypes.clear();
    for (size_t i = 0; i < used.size(); ++i)
        if (used[i])
            leaf.usedPrototypes.push_back(static_cast<int>(i));
    return box;
}

// A node's bounds take in its first tree's pivot as well as the trees' boxes.
void SetBounds(TreeBatchNode& node, MinMaxBox box, const Vector3f& firstPosition)
{
    box.Encapsulate(firstPosition);
    node.bounds = AABB(box);
}

void SetBoundsAndPrototypes(TreeBatchNode& node, const std::vector<TreeDatabase::Prototype>& prototypes,
                            const TreePlacement& placement)
{
    if (!node.instances.empty())
        SetBounds(node, TreeBoxes(node, prototypes, placement), placement.WorldPosition(node.instances.front()));
}

// A tree's world position, computed once, and where it is in the input.
struct PlacedTree
{
    Vector3f world;
    // 32 bits keep the record at 16 bytes.
    uint32_t source;
};

// The build partitions one array of placed trees in place, level by level, so
// that a level costs a pass over small records and only the leaves copy trees.
class BatchBuilder
{
public:
    BatchBuilder(const std::vector<TreeInstance>& trees, const std::vector<TreeDatabase::Prototype>& prototypes,
                 const TreePlacement& placement, int limit)
        : m_Trees(trees), m_Prototypes(prototypes), m_Placement(placement), m_Limit(limit)
    {
        for (size_t i = 0; i < trees.size(); ++i)
            if (HasRenderData(trees[i], prototypes))
            {
                m_Placed.push_back({placement.WorldPosition(trees[i]), static_cast<uint32_t>(i)});
                m_RootPositions.Encapsulate(m_Placed.back().world);
            }
        m_Scratch.resize(m_Placed.size());
    }

    void BuildRoot(TreeBatchNode& root) { Build(root, 0, m_Placed.size(), m_RootPositions); }

private:
    // Keeps the order of the trees on each side; returns the size of the positive side.
    size_t Partition(const Plane& plane, size_t begin, size_t end)
    {
        // Both stores every time: the side of a tree is a coin toss the branch predictor would lose.
        size_t kept = begin, moved = 0;
        for (size_t i = begin; i < end; ++i)
        {
            const PlacedTree tree = m_Placed[i];
            const bool positive = plane.GetDistanceToPoint(tree.world) > 0;
            m_Placed[kept] = tree;
            m_Scratch[moved] = tree;
            kept += positive;
            moved += !positive;
        }
        std::copy(m_Scratch.begin(), m_Scratch.begin() + static_cast<std::ptrdiff_t>(moved),
                  m_Placed.begin() + static_cast<std::ptrdiff_t>(kept));
        return kept - begin;
    }

    MinMaxBox Positions(size_t begin, size_t end) const
    {
        MinMaxBox box;
        for (size_t i = begin; i < end; ++i)
            box.Encapsulate(m_Placed[i].world);
        return box;
    }

    // Returns the union of the trees' boxes under the node.
    MinMaxBox Build(TreeBatchNode& node, size_t begin, size_t end, const MinMaxBox& positions)
    {
        const size_t count = end - begin;
        size_t positiveCount = 0;
        if (count > static_cast<size_t>(m_Limit))
        {
            const Vector3f extent = positions.GetExtent(), center = positions.GetCenter();
            if (extent.x >= 1e-6f || extent.z >= 1e-6f)
            {
                node.splitPlane = extent.x > extent.z ? Plane(1, 0, 0, -center.x) : Plane(0, 0, 1, -center.z);
                positiveCount = Partition(node.splitPlane, begin, end);
            }
            // Trees on one vertical line cannot be split by a plane; only more than one mesh holds splits them, by count.
            if ((positiveCount == 0 || positiveCount == count) && count > kMaxBillboardTrees)
            {
                node.splitPlane = Plane(0, 0, 0, 0);
                positiveCount = count / 2;
            }
        }
        if (positiveCount == 0 || positiveCount == count)
            return MakeLeaf(node, begin, end);
        const Vector3f firstPosition = m_Placed[begin].world;
        node.left = std::make_unique<TreeBatchNode>();
        node.right = std::make_unique<TreeBatchNode>();
        const size_t middle = begin + positiveCount;
        MinMaxBox box = Build(*node.left, begin, middle, Positions(begin, middle));
        const MinMaxBox right = Build(*node.right, middle, end, Positions(middle, end));
        Grow(box, right);
        SetBounds(node, box, firstPosition);
        return box;
    }

    MinMaxBox MakeLeaf(TreeBatchNode& leaf, size_t begin, size_t end)
    {
        if (begin == end)
            return MinMaxBox();
        leaf.instances.reserve(end - begin);
        for (size_t i = begin; i < end; ++i)
            leaf.instances.push_back(m_Trees[m_Placed[i].source]);
        const MinMaxBox box = TreeBoxes(leaf, m_Prototypes, m_Placement);
        SetBounds(leaf, box, m_Placed[begin].world);
        return box;
    }

    const std::vector<TreeInstance>& m_Trees;
    const std::vector<TreeDatabase::Prototype>& m_Prototypes;
    const TreePlacement& m_Placement;
    const int m_Limit;
    std::vector<PlacedTree> m_Placed;
    std::vector<PlacedTree> m_Scratch;
    MinMaxBox m_RootPositions;
};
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
    BatchBuilder(instances, prototypes, placement, limit).BuildRoot(*root);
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
