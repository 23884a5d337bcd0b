#include "Runtime/Terrain/TreeDatabase.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "Runtime/Filters/Mesh/LodMesh.h"
#include "Runtime/Filters/Mesh/MeshFilter.h"
#include "Runtime/Filters/Renderer.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/ScriptMapper.h"
#include "Runtime/Terrain/TerrainChangedFlags.h"
#include "Runtime/Terrain/TerrainData.h"
#include "Runtime/Utilities/LogAssert.h"

namespace
{
const FastPropertyName& ColorProperty()
{
    static const FastPropertyName name("_Color");
    return name;
}

const FastPropertyName& CutoffProperty()
{
    static const FastPropertyName name("_Cutoff");
    return name;
}

void DestroyMaterial(PPtr<Zorvo::Material>& material)
{
    if (Zorvo::Material* existing = material)
        DestroySingleObject(existing);
    material = PPtr<Zorvo::Material>();
}
} // namespace

TreeDatabase::Prototype::~Prototype()
{
    DestroyMaterials();
}

TreeDatabase::Prototype::Prototype(Prototype&& other) noexcept
{
    *this = std::move(other);
}

TreeDatabase::Prototype& TreeDatabase::Prototype::operator=(Prototype&& other) noexcept
{
    if (this == &other)
        return *this;
    DestroyMaterials();
    prefab = other.prefab;
    mesh = other.mesh;
    inverseAlphaCutoff = std::move(other.inverseAlphaCutoff);
    materials = std::move(other.materials);
    sourceMaterialColors = std::move(other.sourceMaterialColors);
    imposterMaterials = std::move(other.imposterMaterials);
    other.materials.clear();
    other.imposterMaterials.clear();
    treeHeight = other.treeHeight;
    treeVisibleHeight = other.treeVisibleHeight;
    treeWidth = other.treeWidth;
    treeAspectRatio = other.treeAspectRatio;
    bounds = other.bounds;
    bendFactor = other.bendFactor;
    return *this;
}

void TreeDatabase::Prototype::DestroyMaterials()
{
    for (PPtr<Zorvo::Material>& material : materials)
        DestroyMaterial(material);
    for (PPtr<Zorvo::Material>& material : imposterMaterials)
        DestroyMaterial(material);
}

bool TreeDatabase::Prototype::SetMaterial(int index, Zorvo::Material& source)
{
    if (index < 0 || index >= static_cast<int>(materials.size()))
        return true;
    sourceMaterialColors[index] =
        source.HasProperty(ColorProperty()) ? source.GetColor(ColorProperty()) : ColorRGBAf(1, 1, 1, 1);
    inverseAlphaCutoff[index] = 1.0f;
    if (source.HasProperty(CutoffProperty()))
    {
        // A cut-off of 0 would make the inverse infinite; the shaders then cut nothing.
        const float cutoff = source.GetFloat(CutoffProperty());
        inverseAlphaCutoff[index] = cutoff > 0.0f ? 0.5f / cutoff : 1.0f;
    }
    DestroyMaterial(materials[index]);
    materials[index] = Zorvo::Material::CreateMaterial(source, HideAndDontSave);
    DestroyMaterial(imposterMaterials[index]);
    imposterMaterials[index] = Zorvo::Material::CreateMaterial(source, HideAndDontSave);
    Zorvo::Material* imposter = imposterMaterials[index];
    const std::string billboardShader = imposter->GetTag("BillboardShader", false, "");
    if (billboardShader.empty())
        return false;
    ScriptMapper* mapper = GetScriptMapperPtr();
    imposter->SetShader(mapper != nullptr ? mapper->FindShader(billboardShader) : nullptr);
    return true;
}

bool TreeDatabase::Prototype::Set(const TreePrototype& source)
{
    prefab = source.prefab;
    Zorvo::GameObject* gameObject = source.prefab;
    if (gameObject == nullptr)
    {
        ErrorStringObject("A tree couldn't be loaded because the prefab is missing", 0);
        return false;
    }
    const std::string name = gameObject->GetName();
    const int context = gameObject->GetInstanceID();
    const auto* filter = static_cast<MeshFilter*>(gameObject->FindComponent(MeshFilter::kClassID));
    const auto* renderer = static_cast<Renderer*>(gameObject->FindComponent(Renderer::kClassID));
    Mesh* sharedMesh = filter != nullptr ? static_cast<Mesh*>(filter->GetSharedMesh()) : nullptr;
    if (sharedMesh == nullptr || renderer == nullptr)
    {
        ErrorStringObject("The tree " + name + " couldn't be instanced because the prefab contains no valid mesh renderer",
                          context);
        return false;
    }
    const int count = renderer->GetMaterialCount();
    for (int j = 0; j < count; ++j)
        if (static_cast<Zorvo::Material*>(renderer->GetMaterial(j)) == nullptr)
        {
            ErrorStringObject("The tree " + name + " couldn't be instanced because one of the materials is missing",
                              context);
            return false;
        }
    mesh = sharedMesh;
    materials.assign(count, PPtr<Zorvo::Material>());
    imposterMaterials.assign(count, PPtr<Zorvo::Material>());
    sourceMaterialColors.assign(count, ColorRGBAf(0, 0, 0, 0));
    inverseAlphaCutoff.assign(count, 0.0f);
    for (int j = 0; j < count; ++j)
        if (!SetMaterial(j, *static_cast<Zorvo::Material*>(renderer->GetMaterial(j))))
            ErrorStringObject("The tree " + name +
                                  " must use the Nature/Soft Occlusion shader. Otherwise billboarding/lighting will not "
                                  "work correctly.",
                              context);
    const Vector3f c = sharedMesh->GetBounds().GetCenter();
    const Vector3f e = sharedMesh->GetBounds().GetExtent();
    bounds = AABB(c, e);
    treeHeight = 2.0f * e.y;
    treeVisibleHeight = c.y + e.y;
    treeWidth = 1.9f * std::max({std::fabs(c.x - e.x), std::fabs(c.x + e.x), std::fabs(c.z - e.z), std::fabs(c.z + e.z)});
    // A flat mesh would give an infinite aspect, which sizes the imposter strips.
    treeAspectRatio = treeHeight > 0.0f ? treeWidth / treeHeight : 0.0f;
    bendFactor = source.bendFactor;
    return true;
}

void TreeDatabase::SetTreePrototypes(const std::vector<TreePrototype>& prototypes)
{
    m_TreePrototypes = prototypes;
    ValidateTrees();
    RefreshPrototypes();
}

int TreeDatabase::RemoveTreesWithoutPrototype()
{
    const int prototypes = static_cast<int>(m_TreePrototypes.size());
    const size_t before = m_Instances.size();
    std::erase_if(m_Instances, [prototypes](const TreeInstance& tree) { return tree.index < 0 || tree.index >= prototypes; });
    return static_cast<int>(before - m_Instances.size());
}

int TreeDatabase::ValidateTrees()
{
    const int prototypes = static_cast<int>(m_TreePrototypes.size());
    for (TreeInstance& tree : m_Instances)
    {
        tree.position.x = std::clamp(tree.position.x, 0.0f, 1.0f);
        tree.position.y = std::clamp(tree.position.y, 0.0f, 1.0f);
        tree.position.z = std::clamp(tree.position.z, 0.0f, 1.0f);
        tree.index = tree.index < 0 ? 0 : std::min(tree.index, prototypes - 1);
    }
    return prototypes;
}

void TreeDatabase::UpdateTreeInstances()
{
    ValidateTrees();
    m_Owner->UpdateUsers(kTreeInstancesChanged);
}

float TreeDatabase::HeightAt(const TreeInstance& tree) const
{
    const Heightmap& map = m_Owner->GetHeightmap();
    const float scale = map.GetScale().y;
    return scale != 0.0f ? map.GetInterpolatedHeight(tree.position.x, tree.position.z) / scale : 0.0f;
}

void TreeDatabase::RecalculateTreePositions()
{
    for (TreeInstance& tree : m_Instances)
        tree.position.y = HeightAt(tree);
    UpdateTreeInstances();
}

bool TreeDatabase::AcceptsTree(const TreeInstance& tree, const char* member, bool anyPrototype) const
{
    const float numbers[] = {tree.position.x, tree.position.y, tree.position.z, tree.widthScale, tree.heightScale};
    const bool finite = std::all_of(std::begin(numbers), std::end(numbers), [](float v) { return std::isfinite(v); });
    const bool known = anyPrototype || (tree.index >= 0 && tree.index < static_cast<int>(m_TreePrototypes.size()));
    if (known && finite)
        return true;
    ErrorStringObject(FormatString("%s: a tree of prototype %d of %zu, at (%g, %g, %g) scaled (%g, %g), is not added: "
                                   "it needs one of the prototypes and finite numbers.",
                                   TerrainMemberName(m_Owner, member).c_str(), tree.index, m_TreePrototypes.size(),
                                   tree.position.x, tree.position.y, tree.position.z, tree.widthScale, tree.heightScale),
                      m_Owner != nullptr ? m_Owner->GetInstanceID() : 0);
    return false;
}

void TreeDatabase::SetInstances(const TreeInstance* trees, size_t count)
{
    m_Instances.clear();
    for (size_t i = 0; i < count; ++i)
        if (AcceptsTree(trees[i], "treeInstances", true))
            m_Instances.push_back(trees[i]);
    UpdateTreeInstances();
}

bool TreeDatabase::AddTree(const TreeInstance& tree)
{
    if (!AcceptsTree(tree, "AddTree", false))
        return false;
    m_Instances.push_back(tree);
    m_Instances.back().position.y = HeightAt(m_Instances.back());
    UpdateTreeInstances();
    return true;
}

int TreeDatabase::RemoveTrees(const Vector2f& position, float radius, int prototypeIndex)
{
    std::vector<TreeInstance> kept;
    kept.reserve(m_Instances.size());
    for (const TreeInstance& tree : m_Instances)
    {
        const float dx = tree.position.x - position.x, dz = tree.position.z - position.y;
        if ((prototypeIndex != -1 && prototypeIndex != tree.index) || radius * radius < dx * dx + dz * dz)
            kept.push_back(tree);
    }
    const int removed = static_cast<int>(m_Instances.size() - kept.size());
    if (removed == 0)
        return 0;
    m_Instances.swap(kept);
    UpdateTreeInstances();
    return removed;
}

void TreeDatabase::RefreshPrototypes()
{
    m_Prototypes.clear();
    m_Prototypes.resize(m_TreePrototypes.size());
    for (size_t i = 0; i < m_TreePrototypes.size(); ++i)
        m_Prototypes[i].Set(m_TreePrototypes[i]);
    m_Owner->UpdateUsers(kPrototypesChanged);
}
