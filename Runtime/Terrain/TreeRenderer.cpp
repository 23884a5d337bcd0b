#include "Runtime/Terrain/TreeRenderer.h"

#include <algorithm>
#include <cmath>

#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/IntermediateRenderer.h"
#include "Runtime/Camera/Light.h"
#include "Runtime/Camera/RenderSettings.h"
#include "Runtime/Filters/Mesh/LodMesh.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Geometry/Intersection.h"
#include "Runtime/Geometry/ProjectionPlanes.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Graphics/Transform.h"
#include "Runtime/Input/TimeManager.h"
#include "Runtime/Math/FloatConversion.h"
#include "Runtime/Math/Quaternion.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Shaders/ScriptMapper.h"
#include "Runtime/Terrain/ImposterRenderTexture.h"
#include "Runtime/Terrain/PerlinNoise.h"
#include "Runtime/Terrain/TerrainData.h"
#include "Runtime/Terrain/WindZone.h"
#include "Runtime/Utilities/LogAssert.h"

namespace
{
constexpr float kDegreesToRadians = 3.14159265359f / 180.0f;
constexpr int kLightSlots = 4;

// Shader property names, looked up once.
struct TreeProperties
{
    FastPropertyName mainTex{"_MainTex"};
    FastPropertyName bendTree{"_TerrainEngineBendTree"};
    FastPropertyName color{"_Color"};
    FastPropertyName cutoff{"_Cutoff"};
    FastPropertyName scale{"_Scale"};
    FastPropertyName squashPlaneNormal{"_SquashPlaneNormal"};
    FastPropertyName squashAmount{"_SquashAmount"};
    FastPropertyName wind{"_Wind"};
    FastPropertyName cameraRight{"_TreeBillboardCameraRight"};
    FastPropertyName cameraUp{"_TreeBillboardCameraUp"};
    FastPropertyName cameraFront{"_TreeBillboardCameraFront"};
    FastPropertyName cameraPos{"_TreeBillboardCameraPos"};
    FastPropertyName distances{"_TreeBillboardDistances"};
    FastPropertyName lightDirections[kLightSlots] = {
        FastPropertyName("_TerrainTreeLightDirections0"), FastPropertyName("_TerrainTreeLightDirections1"),
        FastPropertyName("_TerrainTreeLightDirections2"), FastPropertyName("_TerrainTreeLightDirections3")};
    FastPropertyName lightColors[kLightSlots] = {
        FastPropertyName("_TerrainTreeLightColors0"), FastPropertyName("_TerrainTreeLightColors1"),
        FastPropertyName("_TerrainTreeLightColors2"), FastPropertyName("_TerrainTreeLightColors3")};
};

const TreeProperties& Properties()
{
    static const TreeProperties properties;
    return properties;
}

void AddVector(MaterialPropertyBlock& block, FastPropertyName name, float x, float y, float z, float w)
{
    const float values[4] = {x, y, z, w};
    block.AddVector(name, values);
}

float HorizontalSquareDistance(const AABB& bounds, const Vector3f& point)
{
    float sum = 0.0f;
    for (int axis : {0, 2})
    {
        const float excess = std::fabs(point[axis] - bounds.GetCenter()[axis]) - bounds.GetExtent()[axis];
        if (excess > 0.0f)
            sum += excess * excess;
    }
    return sum;
}

void DestroyMesh(Mesh*& mesh)
{
    if (mesh != nullptr)
        DestroySingleObject(mesh);
    mesh = nullptr;
}

Mesh* NewBillboardMesh()
{
    Mesh* mesh = static_cast<Mesh*>(CreateObjectFromClassID(Mesh::kClassID, 0, kMemTerrain, CreateLocked));
    mesh->Reset();
    mesh->AfterLoad(4);
    mesh->SetName("tree billboard");
    mesh->SetHideFlags(DontSave);
    return mesh;
}

bool ByDescendingDistance(const TreeInstance& a, const TreeInstance& b)
{
    return a.temporaryDistance > b.temporaryDistance;
}
} // namespace

TreeRenderer::TreeRenderer(TerrainData& terrain, const Vector3f& position, int lightmapIndex)
    : m_TerrainData(&terrain), m_LightmapIndex(lightmapIndex)
{
    m_Placement.position = position;
    m_Placement.size = terrain.GetHeightmap().GetSize();
    const TreeDatabase& database = terrain.GetTreeDatabase();
    const auto& prototypes = database.GetPrototypes();
    if (std::none_of(prototypes.begin(), prototypes.end(),
                     [](const TreeDatabase::Prototype& p) { return !p.materials.empty(); }))
        return;
    m_Database = &database;
    CreateImposter();
    ScriptMapper* mapper = GetScriptMapperPtr();
    Shader* shader = mapper != nullptr ? mapper->FindShader("Hidden/TerrainEngine/BillboardTree") : nullptr;
    if (shader == nullptr)
        ErrorString("Unable to find Hidden/TerrainEngine/BillboardTree shader");
    else
        m_BillboardMaterial = Zorvo::Material::CreateMaterial(*shader, HideAndDontSave);
    if (m_BillboardMaterial != nullptr && m_BillboardMaterial->HasProperty(Properties().mainTex))
        m_BillboardMaterial->SetTexture(Properties().mainTex, m_Imposter->GetTexture());
    if (database.HasTreeInstances() && !database.GetTreePrototypes().empty())
        m_Root = BuildBatchTree(database.GetInstances(), prototypes, m_Placement, kTreeBatchLimit);
}

TreeRenderer::~TreeRenderer()
{
    Cleanup();
}

void TreeRenderer::CreateImposter()
{
    m_Imposter = std::make_unique<ImposterRenderTexture>(*m_Database);
    if (m_BillboardMaterial != nullptr && m_BillboardMaterial->HasProperty(Properties().mainTex))
        m_BillboardMaterial->SetTexture(Properties().mainTex, m_Imposter->GetTexture());
}

void TreeRenderer::Cleanup()
{
    for (TreeBatchNode* leaf : m_VisibleBatches)
    {
        DestroyBillboardMesh(*leaf);
        leaf->visibility = 0;
    }
    m_VisibleBatches.clear();
    DestroyMesh(m_FarBillboardMesh);
    if (m_BillboardMaterial != nullptr)
        DestroySingleObject(m_BillboardMaterial);
    m_BillboardMaterial = nullptr;
    m_Imposter.reset();
    m_MeshTrees.clear();
    m_SingleBillboards.clear();
    m_Root.reset();
    m_PropertyBlock.Clear();
    m_Database = nullptr;
}

void TreeRenderer::ReloadTrees()
{
    m_VisibleBatches.clear();
    m_Root.reset();
    // The data may be gone by now; the terrain then releases this renderer before drawing.
    const TerrainData* terrain = m_TerrainData;
    if (m_Database == nullptr || terrain == nullptr || !m_Database->HasTreeInstances())
        return;
    m_Root = BuildBatchTree(m_Database->GetInstances(), m_Database->GetPrototypes(), m_Placement, kTreeBatchLimit);
}

void TreeRenderer::InjectTree(const TreeInstance& tree)
{
    const TerrainData* terrain = m_TerrainData;
    if (m_Database == nullptr || terrain == nullptr)
        return;
    if (m_Root != nullptr && ::InjectTree(*m_Root, tree, m_Database->GetPrototypes(), m_Placement, kTreeBatchLimit))
        return;
    ReloadTrees();
}

void TreeRenderer::InvalidateImposters()
{
    if (m_Imposter != nullptr)
        m_Imposter->Invalidate();
}

void TreeRenderer::Render(Camera& camera, const std::vector<Light*>& lights, float billboardDistance, float treeDistance,
                          float crossFadeLength, int maximumMeshTrees, int layer)
{
    const TerrainData* terrain = m_TerrainData;
    if (m_Root == nullptr || m_Database == nullptr || terrain == nullptr)
        return;
    if (ImposterRenderTexture::IsSupported() != m_Imposter->IsEnabled())
        CreateImposter();
    const TreeDistances distances =
        CalculateDistances(m_Imposter->IsEnabled(), billboardDistance, treeDistance, crossFadeLength);
    m_MeshDistance = distances.meshDistance;
    m_CrossFadeLength = distances.crossFadeLength;
    m_SquareTreeDistance = distances.treeDistance * distances.treeDistance;
    m_SquareFadeEnd = (m_MeshDistance + m_CrossFadeLength) * (m_MeshDistance + m_CrossFadeLength);

    m_Camera = &camera;
    m_Layer = layer;
    const Transform* cameraTransform = camera.GetGameObject().FindComponentExact<Transform>();
    m_CameraPosition = camera.GetPosition();
    m_CameraForward = cameraTransform != nullptr ? cameraTransform->TransformDirection(Vector3f(0, 0, 1)) : Vector3f(0, 0, 1);
    ExtractProjectionPlanes(camera.GetWorldToClipMatrix(), m_Frustum);

    std::vector<TreeBatchNode*> previous = m_VisibleBatches;
    for (TreeBatchNode* leaf : previous)
        if (leaf->visibility == 1)
            leaf->visibility = -1;
    m_VisibleBatches.clear();
    m_MeshTrees.clear();
    m_SingleBillboards.clear();
    CullNode(*m_Root);
    for (TreeBatchNode* leaf : previous)
        if (leaf->visibility == -1)
        {
            DestroyBillboardMesh(*leaf);
            leaf->visibility = 0;
        }

    LimitMeshTrees(m_MeshTrees, m_SingleBillboards, maximumMeshTrees);

    SetLights(lights);
    GetRenderSettings().SetupAmbient();
    if (m_Imposter->IsEnabled())
        m_Imposter->UpdateImposters(camera);
    SetBillboardShaderValues();
    for (TreeBatchNode* leaf : m_VisibleBatches)
        if (leaf->billboardMesh != nullptr)
            DrawBillboardMesh(*leaf->billboardMesh);
    if (m_Imposter->IsEnabled() && !m_SingleBillboards.empty())
    {
        if (m_FarBillboardMesh == nullptr)
            m_FarBillboardMesh = NewBillboardMesh();
        GenerateBillboardMesh(*m_FarBillboardMesh, m_SingleBillboards, m_Database->GetPrototypes(),
                              m_Imposter->GetAreas(), m_Placement, true);
        DrawBillboardMesh(*m_FarBillboardMesh);
    }
    const float time = static_cast<float>(GetTimeManager().GetTimeSinceLevelLoad());
    for (const TreeInstance& tree : m_MeshTrees)
        DrawMeshTree(tree, time);
}

TreeRenderer::TreeDistances TreeRenderer::CalculateDistances(bool imposters, float billboardDistance, float treeDistance,
                                                             float crossFadeLength)
{
    // Without imposters there are no billboards: trees end where they would become them.
    if (!imposters)
    {
        treeDistance = billboardDistance;
        crossFadeLength = 0.0f;
    }
    const float meshDistance = std::min(billboardDistance, treeDistance);
    crossFadeLength = crossFadeLength < 0.0f ? 0.0f : std::min(crossFadeLength, treeDistance - meshDistance);
    return {meshDistance, treeDistance, crossFadeLength};
}

float TreeRenderer::CalculateFade(float crossFadeLength, float meshDistance, float distance)
{
    if (std::fabs(crossFadeLength) < 1e-6f)
        return 1.0f;
    return SmoothStep(0.0f, 1.0f, (crossFadeLength + meshDistance - distance) / crossFadeLength);
}

void TreeRenderer::LimitMeshTrees(std::vector<TreeInstance>& meshTrees, std::vector<TreeInstance>& singleBillboards,
                                  int maximumMeshTrees)
{
    std::sort(meshTrees.begin(), meshTrees.end(), ByDescendingDistance);
    const size_t maximum = static_cast<size_t>(std::max(maximumMeshTrees, 0));
    if (meshTrees.size() > maximum)
    {
        const auto farthest = meshTrees.begin() + static_cast<std::ptrdiff_t>(meshTrees.size() - maximum);
        singleBillboards.insert(singleBillboards.end(), meshTrees.begin(), farthest);
        meshTrees.erase(meshTrees.begin(), farthest);
    }
    std::sort(singleBillboards.begin(), singleBillboards.end(), ByDescendingDistance);
}

void TreeRenderer::CullNode(TreeBatchNode& node)
{
    const float squareDistance = HorizontalSquareDistance(node.bounds, m_CameraPosition);
    if (squareDistance > m_SquareTreeDistance || !TestAABBAgainstFrustum(node.bounds, m_Frustum))
        return;
    if (!node.IsLeaf())
    {
        const bool positive = node.splitPlane.GetDistanceToPoint(m_CameraPosition) > 0;
        CullNode(positive ? *node.right : *node.left);
        CullNode(positive ? *node.left : *node.right);
        return;
    }
    const auto& prototypes = m_Database->GetPrototypes();
    if (squareDistance > m_SquareFadeEnd)
    {
        node.sortSector = GetSortSector(node.bounds, m_CameraPosition);
        if (node.visibility == 0)
        {
            DestroyBillboardMesh(node);
            node.billboardMesh = NewBillboardMesh();
            GenerateBillboardMesh(*node.billboardMesh, node.instances, prototypes, m_Imposter->GetAreas(), m_Placement,
                                  false);
            node.lastSortSector = -1;
        }
        node.visibility = 1;
        m_VisibleBatches.push_back(&node);
        if (node.sortSector != node.lastSortSector)
        {
            node.lastSortSector = node.sortSector;
            SortBillboards(node, node.sortSector);
        }
        return;
    }
    for (const TreeInstance& tree : node.instances)
    {
        if (!m_Database->IsValidIndex(tree.index))
            continue;
        const TreeDatabase::Prototype& p = prototypes[tree.index];
        const Vector3f w = m_Placement.WorldPosition(tree);
        const Vector3f scale(tree.widthScale, tree.heightScale, tree.widthScale);
        const AABB box(w + Scale(p.bounds.GetCenter(), scale), Scale(p.bounds.GetExtent(), scale));
        if (!TestAABBAgainstFrustum(box, m_Frustum))
            continue;
        TreeInstance copy = tree;
        const float dx = w.x - m_CameraPosition.x, dz = w.z - m_CameraPosition.z;
        copy.temporaryDistance = dx * dx + dz * dz;
        if (copy.temporaryDistance < m_SquareFadeEnd)
            m_MeshTrees.push_back(copy);
        else if (copy.temporaryDistance < m_SquareTreeDistance)
            m_SingleBillboards.push_back(copy);
    }
}

void TreeRenderer::SetLights(const std::vector<Light*>& lights)
{
    Vantrel::PropertySheet& globals = Vantrel::GetGlobalProperties();
    const int n = std::min(static_cast<int>(lights.size()), kLightSlots);
    for (int j = 0; j < kLightSlots; ++j)
    {
        if (j >= n || lights[j] == nullptr)
        {
            globals.SetVector(Properties().lightColors[j], Vector4f(0, 0, 0, 0));
            continue;
        }
        const Light& light = *lights[j];
        const Transform* transform = light.GetGameObject().FindComponentExact<Transform>();
        const Vector3f f = transform != nullptr ? transform->TransformDirection(Vector3f(0, 0, 1)) : Vector3f(0, 0, 1);
        globals.SetVector(Properties().lightDirections[j], Vector4f(-f.x, -f.y, -f.z, 0));
        const ColorRGBAf color = light.GetColor() * light.GetIntensity();
        globals.SetVector(Properties().lightColors[j], Vector4f(color.r, color.g, color.b, color.a));
    }
}

void TreeRenderer::SetBillboardShaderValues()
{
    if (!m_Imposter->IsEnabled())
        return;
    const Matrix4x4f& matrix = m_Imposter->GetCameraMatrix();
    const Vector3f right = matrix.GetAxisX(), up = matrix.GetAxisY(), front = matrix.GetAxisZ();
    float a1 = 0.0f, a2 = 0.0f;
    m_Imposter->GetAngleFactors(a1, a2);
    const TreeProperties& names = Properties();
    m_PropertyBlock.Clear();
    AddVector(m_PropertyBlock, names.cameraRight, right.x, right.y, right.z, 0);
    AddVector(m_PropertyBlock, names.cameraUp, up.x, up.y, up.z, a2);
    AddVector(m_PropertyBlock, names.cameraFront, front.x, front.y, front.z, 0);
    AddVector(m_PropertyBlock, names.cameraPos, m_CameraPosition.x, m_CameraPosition.y, m_CameraPosition.z, a1);
    AddVector(m_PropertyBlock, names.distances, m_SquareTreeDistance, 0, 0, 0);
}

void TreeRenderer::DrawBillboardMesh(Mesh& mesh)
{
    auto* renderer = new IntermediateRenderer(Matrix4x4f::identity, &mesh, PPtr<Zorvo::Material>(m_BillboardMaterial),
                                              m_Layer, true, true, 0);
    renderer->SetPropertyBlock(m_PropertyBlock);
    AddIntermediateRenderer(renderer, m_Camera);
}

void TreeRenderer::DrawMeshTree(const TreeInstance& tree, float time)
{
    const TreeDatabase::Prototype& p = m_Database->GetPrototypes()[tree.index];
    Mesh* mesh = p.mesh;
    if (mesh == nullptr)
        return;
    const float ws = tree.widthScale, hs = tree.heightScale;
    const Vector3f w = m_Placement.WorldPosition(tree);
    const float fade = CalculateFade(m_CrossFadeLength, m_MeshDistance, std::sqrt(tree.temporaryDistance));
    const float squash = SquashAmount(fade);
    const bool full = fade >= 1.0f;
    const Vector3f extent = Scale(p.bounds.GetExtent(), Vector3f(ws, hs, ws));
    const Vector4f wind = WindManager::Get().ComputeWind(AABB(w, extent));

    const float bend = fade * p.bendFactor;
    float length = std::sqrt(wind.z * wind.z + wind.x * wind.x);
    Vector3f axis(0, 0, 0);
    if (length > 1e-5f)
        axis = Vector3f(wind.z, 0, -wind.x) / length;
    else
        length = 0.0f;
    const float noiseX = PerlinNoise::Noise2(w.x * 0.22f + time * -4.7f, w.x * 9.005f);
    const float noiseZ = PerlinNoise::Noise2(w.z * 0.22f + time * -4.3f, w.z * 9.005f);
    const float k = bend * kDegreesToRadians * wind.w;
    const Quaternionf noise = EulerToQuaternion(Vector3f(noiseX * 0.7f * k, 0, noiseZ * 0.5f * k));
    const Quaternionf windRotation =
        length > 0.0f ? AxisAngleToQuaternion(axis, bend * 7.0f * kDegreesToRadians * length) : Quaternionf(0, 0, 0, 1);
    Matrix4x4f bendMatrix;
    QuaternionToMatrix(windRotation * noise, bendMatrix);

    const ColorRGBAf treeColor(tree.color * tree.lightmapColor);
    Matrix4x4f matrix;
    matrix.SetTranslate(w);
    const Vector3f center = p.bounds.GetCenter() + Vector3f(0, (hs - 1.0f) * p.bounds.GetExtent().y, 0);
    AABB localBounds(center, extent);
    // Without vertex programs nothing applies "_Scale": the matrix scales the tree instead.
    if (!gGraphicsCaps.hasVertexPrograms)
    {
        matrix.SetTRS(w, Quaternionf(0, 0, 0, 1), Vector3f(ws, hs, ws));
        localBounds = p.bounds;
    }
    float a1 = 0.0f, a2 = 1.0f;
    if (m_Imposter->IsEnabled())
        m_Imposter->GetAngleFactors(a1, a2);
    const TreeProperties& names = Properties();
    const int count = std::min(mesh->GetSubMeshCount(), static_cast<int>(p.materials.size()));
    for (int j = 0; j < count; ++j)
    {
        m_PropertyBlock.Clear();
        m_PropertyBlock.AddMatrix(names.bendTree, bendMatrix.GetPtr());
        const ColorRGBAf color = p.sourceMaterialColors[j] * treeColor;
        m_PropertyBlock.AddVector(names.color, color.GetPtr());
        m_PropertyBlock.AddFloat(names.cutoff, 0.5f / p.inverseAlphaCutoff[j]);
        AddVector(m_PropertyBlock, names.scale, ws, hs, ws, 1);
        AddVector(m_PropertyBlock, names.squashPlaneNormal, m_CameraForward.x, m_CameraForward.y, m_CameraForward.z,
                  p.treeWidth * ws * 0.5f * a2);
        m_PropertyBlock.AddFloat(names.squashAmount, squash);
        AddVector(m_PropertyBlock, names.wind, wind.x, wind.y, wind.z, wind.w);
        auto* renderer = new IntermediateRenderer(matrix, mesh, localBounds, p.materials[j],
                                                  m_Layer, full, full, j);
        renderer->SetPropertyBlock(m_PropertyBlock);
        renderer->SetLightmapIndex(m_LightmapIndex == -1 ? -1 : 254);
        AddIntermediateRenderer(renderer, m_Camera);
    }
}
