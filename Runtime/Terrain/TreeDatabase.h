#pragma once

// A terrain's trees: the prototypes (a prefab each) and the placed
// instances, in terrain-normalised coordinates.

#include <cstdint>
#include <vector>

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/Geometry/AABB.h"
#include "Runtime/Math/Vector2.h"
#include "Runtime/Math/Color.h"
#include "Runtime/Math/Vector3.h"

class Mesh;
class TerrainData;
namespace Zorvo
{
class Material;
}

// 36 bytes, copied byte for byte to and from the scripts; the last float is
// the renderer's scratch value and is not stored in files.
struct TreeInstance
{
    Vector3f position;
    float widthScale;
    float heightScale;
    ColorRGBA32 color;
    ColorRGBA32 lightmapColor;
    int32_t index;
    float temporaryDistance;

    static const char* GetTypeString() { return "TreeInstance"; }
    template<class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(position, "position");
        transfer.Transfer(widthScale, "widthScale");
        transfer.Transfer(heightScale, "heightScale");
        transfer.Transfer(color, "color");
        transfer.Transfer(lightmapColor, "lightmapColor");
        transfer.Transfer(index, "index");
    }
};
static_assert(sizeof(TreeInstance) == 36);

struct TreePrototype
{
    PPtr<Zorvo::GameObject> prefab;
    float bendFactor = 1.0f;

    static const char* GetTypeString() { return "TreePrototype"; }
    template<class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(prefab, "prefab");
        transfer.Transfer(bendFactor, "bendFactor");
    }
};

class TreeDatabase
{
public:
    // What the renderers and the imposters draw a prototype with; owns its material copies.
    struct Prototype
    {
        Prototype() = default;
        ~Prototype();
        Prototype(const Prototype&) = delete;
        Prototype& operator=(const Prototype&) = delete;
        Prototype(Prototype&& other) noexcept;
        Prototype& operator=(Prototype&& other) noexcept;

        // From the prefab's mesh filter and renderer; false when the prefab cannot be drawn.
        bool Set(const TreePrototype& source);
        bool SetMaterial(int index, Zorvo::Material& source);
        void DestroyMaterials();

        PPtr<Zorvo::GameObject> prefab;
        PPtr<Mesh> mesh;
        std::vector<float> inverseAlphaCutoff;
        // Held by reference: the object system may destroy them first when the player quits.
        std::vector<PPtr<Zorvo::Material>> materials;
        std::vector<ColorRGBAf> sourceMaterialColors;
        std::vector<PPtr<Zorvo::Material>> imposterMaterials;
        float treeHeight = 0.0f;
        float treeVisibleHeight = 0.0f;
        float treeWidth = 0.0f;
        float treeAspectRatio = 0.0f;
        AABB bounds = AABB(Vector3f(0, 0, 0), Vector3f(0, 0, 0));
        float bendFactor = 0.0f;
    };

    explicit TreeDatabase(TerrainData* owner) : m_Owner(owner) {}

    std::vector<TreeInstance>& GetInstances() { return m_Instances; }
    const std::vector<TreeInstance>& GetInstances() const { return m_Instances; }
    std::vector<TreePrototype>& GetTreePrototypes() { return m_TreePrototypes; }
    const std::vector<TreePrototype>& GetTreePrototypes() const { return m_TreePrototypes; }
    const std::vector<Prototype>& GetPrototypes() const { return m_Prototypes; }
    TerrainData* GetOwner() const { return m_Owner; }
    bool HasTreeInstances() const { return !m_Instances.empty(); }
    // Whether the tree's prototype index names render data (files and scripts may hold any index).
    bool IsValidIndex(int index) const { return index >= 0 && index < static_cast<int>(m_Prototypes.size()); }

    void SetTreePrototypes(const std::vector<TreePrototype>& prototypes);
    // Clamps every position into [0, 1] and every index to the prototypes; returns the prototype count.
    int ValidateTrees();
    // Drops the trees whose index names no prototype; returns how many went.
    int RemoveTreesWithoutPrototype();
    void UpdateTreeInstances();
    void RecalculateTreePositions();
    // False, with an error naming the terrain data, for a tree of no prototype or of a place or scale that is not finite.
    bool AddTree(const TreeInstance& tree);
    // The instances replaced by the given ones, each held to AddTree's check of its numbers (a prototype index
    // outside is brought in when the instances are updated): a refused tree is said and left out.
    void SetInstances(const TreeInstance* trees, size_t count);
    // Position and radius in terrain-normalised units; prototype -1 takes any. Returns how many went.
    int RemoveTrees(const Vector2f& position, float radius, int prototypeIndex);
    void RefreshPrototypes();

private:
    // At a place and scale of finite numbers, and of one of the prototypes unless any will do; else said as
    // member's refusal.
    bool AcceptsTree(const TreeInstance& tree, const char* member, bool anyPrototype) const;
    float HeightAt(const TreeInstance& tree) const;

    TerrainData* m_Owner;
    std::vector<TreeInstance> m_Instances;
    std::vector<TreePrototype> m_TreePrototypes;
    std::vector<Prototype> m_Prototypes;
};
