#include "Runtime/Terrain/ImposterRenderTexture.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Filters/Mesh/LodMesh.h"
#include "Runtime/GameCode/GameObjectUtility.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Camera/DrawUtil.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Graphics/Transform.h"
#include "Runtime/Math/FloatConversion.h"
#include "Runtime/Math/Quaternion.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/QualityPassOptions.h"
#include "Runtime/Terrain/TreeDatabase.h"

namespace
{
constexpr float kNeverRendered = std::numeric_limits<float>::infinity();
constexpr float kTwoPi = 6.28318530718f;
constexpr float kPi = 3.14159265359f;
// A tenth of a degree.
constexpr float kViewTolerance = 0.00174533f;
constexpr int kRenderOutsideLoop = kRenderFlagSetRenderTarget | kRenderFlagDontRestoreRenderState;
constexpr int kClearColorAndDepth = 2;
constexpr int kClearDepthOnly = 4;

float StripShare(float aspectRatio)
{
    // Flat or broken meshes get no strip rather than an infinite one.
    return std::isfinite(aspectRatio) && aspectRatio > 0.0f ? 256.0f * std::min(aspectRatio, 1.0f) : 0.0f;
}

float WrappedDifference(float to, float from)
{
    float d = std::fmod(to - from, kTwoPi);
    if (d < 0)
        d += kTwoPi;
    return d > kPi ? d - kTwoPi : d;
}

std::vector<float> AspectRatios(const TreeDatabase& database)
{
    std::vector<float> ratios;
    for (const TreeDatabase::Prototype& prototype : database.GetPrototypes())
        ratios.push_back(prototype.treeAspectRatio);
    return ratios;
}

const FastPropertyName& ColorProperty()
{
    static const FastPropertyName name("_Color");
    return name;
}

const FastPropertyName& HalfOverCutoffProperty()
{
    static const FastPropertyName name("_HalfOverCutoff");
    return name;
}

const FastPropertyName& BendTreeProperty()
{
    static const FastPropertyName name("_TerrainEngineBendTree");
    return name;
}
} // namespace

bool ImposterRenderTexture::IsSupported()
{
    return RenderTexture::IsEnabled() && gGraphicsCaps.hasVertexPrograms;
}

int ImposterRenderTexture::CalculateWidth(const std::vector<float>& aspectRatios)
{
    float sum = 0.0f;
    for (float ratio : aspectRatios)
        sum += StripShare(ratio) + 1.0f;
    const uint32_t c = static_cast<uint32_t>(std::min(sum + 0.5f, static_cast<float>(kMaximumWidth)));
    uint32_t p = 1;
    while (p < c)
        p <<= 1;
    const uint32_t width = (c - p / 2 < p - c) ? p / 2 : p;
    return static_cast<int>(std::clamp<uint32_t>(width, 1, kMaximumWidth));
}

std::vector<Rectf> ImposterRenderTexture::CalculateAreas(const std::vector<float>& aspectRatios, int width)
{
    float sum = 0.0f;
    for (float ratio : aspectRatios)
        sum += StripShare(ratio) + 1.0f;
    const float texel = 1.0f / static_cast<float>(width);
    std::vector<Rectf> areas;
    float s = 0.0f;
    for (float ratio : aspectRatios)
    {
        const float share = StripShare(ratio) / sum;
        areas.emplace_back(s + texel, 0.0f, share - 2.0f * texel, 1.0f);
        s += share;
    }
    return areas;
}

void ImposterRenderTexture::CalculateAngleFactors(float degrees, float& a1, float& a2)
{
    float d = degrees;
    if (d > 90.0f)
        d -= 360.0f;
    a1 = 1.0f - std::cos(d * kPi / 180.0f);
    const float e = std::fabs(d);
    a2 = e < 40.0f ? 0.1f : std::max(SmoothStep(0.0f, 1.0f, (e - 40.0f) / 50.0f), 0.1f);
}

bool ImposterRenderTexture::IsSameView(float x, float y, float rememberedX, float rememberedY)
{
    return std::isfinite(rememberedX) && std::isfinite(rememberedY) &&
           std::fabs(WrappedDifference(x, rememberedX)) < kViewTolerance &&
           std::fabs(WrappedDifference(y, rememberedY)) < kViewTolerance;
}

ImposterRenderTexture::ImposterRenderTexture(const TreeDatabase& database)
    : m_Database(database), m_AngleX(kNeverRendered), m_AngleY(kNeverRendered), m_CameraMatrix(Matrix4x4f::identity)
{
    if (!IsSupported())
        return;
    m_Enabled = true;
    const std::vector<float> ratios = AspectRatios(database);
    const int width = CalculateWidth(ratios);
    m_Areas = CalculateAreas(ratios, width);

    m_Texture = static_cast<RenderTexture*>(CreateObjectFromClassID(RenderTexture::kClassID, 0, kMemTerrain, CreateLocked));
    m_Texture->Reset();
    m_Texture->SetHideFlags(DontSave);
    m_Texture->SetWidth(width);
    m_Texture->SetHeight(kImageHeight);
    m_Texture->SetColorFormat(0);
    m_Texture->SetDepthFormat(1);
    m_Texture->SetCubemap(false);
    m_Texture->SetName("Tree Imposter Texture");
    m_Texture->SetMipMap(true);
    m_Texture->SetMipMapBias(-1.0f);
    m_Texture->AfterLoad(4);

    Zorvo::GameObject* cameraObject = CreateGameObjectWithHideFlags("Imposter Camera", true, HideAndDontSave,
                                                                    {"Transform", "Camera"});
    m_Camera = cameraObject != nullptr ? cameraObject->FindComponentExact<Camera>() : nullptr;
    if (m_Camera == nullptr)
        return;
    m_Camera->SetTargetTexture(m_Texture);
    m_Camera->SetClearFlags(kClearColorAndDepth);
    m_Camera->SetBackgroundColor(ColorRGBAf(0.2f, 0.2f, 0.2f, 0.0f));
    m_Camera->SetOrthographic(true);
    m_Camera->SetCullingMask(0);
    m_Camera->SetEnabled(false);
}

ImposterRenderTexture::~ImposterRenderTexture()
{
    if (m_Camera != nullptr)
        DestroyObjectImmediate(m_Camera->GetGameObjectPtr(), true);
    if (m_Texture != nullptr)
        DestroyObjectImmediate(m_Texture, true);
}

void ImposterRenderTexture::Invalidate()
{
    m_AngleX = m_AngleY = kNeverRendered;
}

void ImposterRenderTexture::GetAngleFactors(float& a1, float& a2) const
{
    CalculateAngleFactors(m_AngleX * 180.0f / kPi, a1, a2);
}

void ImposterRenderTexture::UpdateImposters(const Camera& renderingCamera)
{
    if (m_Camera == nullptr || m_Texture == nullptr)
        return;
    const Transform* transform = renderingCamera.GetGameObject().FindComponentExact<Transform>();
    if (transform == nullptr)
        return;
    const Vector3f euler = QuaternionToEuler(transform->GetRotation());
    if (m_Texture->IsCreated() && IsSameView(euler.x, euler.y, m_AngleX, m_AngleY))
        return;
    m_AngleX = euler.x;
    m_AngleY = euler.y;
    Render();
}

void ImposterRenderTexture::Render()
{
    Transform* transform = m_Camera->GetGameObject().FindComponentExact<Transform>();
    if (transform == nullptr)
        return;
    transform->SetLocalEulerAngles(Vector3f(m_AngleX * 180.0f / kPi, m_AngleY * 180.0f / kPi, 0.0f));
    m_CameraMatrix = m_Camera->GetCameraToWorldMatrix();
    RenderManager& manager = GetRenderManager();
    Camera* current = manager.GetCurrentCamera();
    m_Camera->SetNormalizedViewportRect(Rectf(0, 0, 1, 1));
    m_Camera->SetClearFlags(kClearColorAndDepth);
    m_Camera->StandaloneRender(kRenderOutsideLoop, nullptr, std::string());
    for (int i = 0; i < static_cast<int>(m_Database.GetPrototypes().size()); ++i)
        RenderPrototype(i);
    ++m_RenderCount;
    RenderTexture::SetActive(nullptr);
    manager.SetCurrentCamera(current);
}

void ImposterRenderTexture::RenderPrototype(int index)
{
    const TreeDatabase::Prototype& p = m_Database.GetPrototypes()[index];
    Mesh* mesh = p.mesh;
    if (p.imposterMaterials.empty() || mesh == nullptr || index >= static_cast<int>(m_Areas.size()))
        return;
    Transform& transform = *m_Camera->GetGameObject().FindComponentExact<Transform>();
    transform.SetPosition(Vector3f(0, p.treeVisibleHeight - 0.5f * p.treeHeight, 0));
    const Vector3f forward = transform.TransformDirection(Vector3f(0, 0, 1));
    transform.SetPosition(transform.GetPosition() - forward * (2.0f * (p.treeWidth + p.treeHeight)));
    m_Camera->SetClearFlags(kClearDepthOnly);
    m_Camera->SetNormalizedViewportRect(m_Areas[index]);
    m_Camera->SetAspect(std::min(p.treeAspectRatio, 1.0f));
    m_Camera->SetOrthographicSize(0.5f * std::max(p.treeHeight, p.treeWidth));
    m_Camera->StandaloneRender(kRenderOutsideLoop, nullptr, std::string());
    const int subMeshes = mesh->GetSubMeshCount();
    for (size_t j = 0; j < p.imposterMaterials.size(); ++j)
    {
        Zorvo::Material* material = p.imposterMaterials[j];
        if (material == nullptr || static_cast<int>(j) >= subMeshes)
            continue;
        material->SetColor(ColorProperty(), p.sourceMaterialColors[j]);
        material->SetFloat(HalfOverCutoffProperty(), p.inverseAlphaCutoff[j]);
        material->SetMatrix(BendTreeProperty(), Matrix4x4f::identity);
        for (int pass = 0; pass < material->GetPassCount(); ++pass)
        {
            if (!ShouldRenderPass(pass, *material))
                continue;
            if (const VertexChannelBindings* channels = material->SetPass(pass))
                DrawMeshNow(*channels, *mesh, Matrix4x4f::identity, static_cast<int>(j));
        }
    }
}
