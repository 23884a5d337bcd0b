#include "Runtime/Camera/Projector.h"

#include <algorithm>

#include "Runtime/Camera/BuiltinShaderValues.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/CullingParameters.h"
#include "Runtime/Camera/Matrices/RenderQueueHelpers.h"
#include "Runtime/Camera/Scene.h"
#include "Runtime/Camera/SceneNode.h"
#include "Runtime/Geometry/ProjectionPlanes.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Graphics/Transform.h"
#include "Runtime/Serialize/TransferFunctions.h"
#include "Runtime/Serialize/TransferNameConversions.h"
#include "Runtime/Shaders/IntShader.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Utilities/SettingValueCheck.h"

ZORVO_IMPLEMENT_OBJECT_CLASS_WITH_INIT(Projector, "Runtime/Camera/Projector")
ZORVO_IMPLEMENT_VIRTUAL_TRANSFERS(Projector)

namespace
{
constexpr int kGeometryQueue = 2000;
constexpr int kAfterGeometryQueue = 2501;
constexpr float kMinimalNear = 0.01f;
constexpr float kMinimalDepth = 0.01f;

// What the per-renderer step draws with, in world space.
struct ProjectionContext
{
    Zorvo::Material* material = nullptr;
    Shader* shader = nullptr;
    int passCount = 0;
    Matrix4x4f projector;
    Matrix4x4f distance;
    Matrix4x4f clip;
};

const FastPropertyName& ProjectorName()
{
    static const FastPropertyName name("_Projector");
    return name;
}

const FastPropertyName& ProjectorDistanceName()
{
    static const FastPropertyName name("_ProjectorDistance");
    return name;
}

const FastPropertyName& ProjectorClipName()
{
    static const FastPropertyName name("_ProjectorClip");
    return name;
}

Matrix4x4f Scale(float x, float y, float z)
{
    Matrix4x4f matrix;
    matrix.SetScale(Vector3f(x, y, z));
    return matrix;
}

Matrix4x4f Translate(float x, float y, float z)
{
    Matrix4x4f matrix;
    matrix.SetTranslate(Vector3f(x, y, z));
    return matrix;
}

// Copies z into x, keeping y, z and w.
Matrix4x4f DepthIntoX()
{
    Matrix4x4f matrix = Matrix4x4f::identity;
    matrix.Get(0, 0) = 0.0f;
    matrix.Get(0, 2) = 1.0f;
    return matrix;
}

bool IgnoresProjectors(const Zorvo::Material* material)
{
    if (material == nullptr)
        return false;
    const Vantrel::IntShader* runtime = material->GetShader()->GetRuntimeShader();
    return runtime != nullptr && runtime->GetIgnoreProjectors();
}

// Draws the projection over one renderer the projector's cull found.
bool ProjectOnto(void* userData, const SceneNode& node, const AABB&)
{
    const ProjectionContext& context = *static_cast<const ProjectionContext*>(userData);
    BaseRenderer& renderer = *node.renderer;
    renderer.RefreshTransformInfoIfDirty();
    const TransformInfo& info = renderer.GetTransformInfo();
    SetBuiltinMatrix(ProjectorName(), context.projector * info.worldMatrix);
    SetBuiltinMatrix(ProjectorDistanceName(), context.distance * info.worldMatrix);
    SetBuiltinMatrix(ProjectorClipName(), context.clip * info.worldMatrix);
    SetObjectMatrix(info.worldMatrix, info.transformType);
    for (int pass = 0; pass < context.passCount; ++pass)
    {
        const VertexChannelBindings* channels = context.material->SetPassWithShader(pass, context.shader);
        if (channels == nullptr)
            continue;
        for (int slot = 0; slot < renderer.GetMaterialCount(); ++slot)
        {
            const Zorvo::Material* slotMaterial = renderer.GetMaterial(slot);
            if (!IgnoresProjectors(slotMaterial))
                renderer.Render(renderer.GetSubsetIndex(slot), *channels);
        }
    }
    return true;
}
} // namespace

void Projector::InitializeClass()
{
    RegisterFieldRename("Projector", "m_IsOrthoGraphic", "m_Orthographic");
    RegisterFieldRename("Projector", "m_OrthoGraphicSize", "m_OrthographicSize");
}

Projector::Projector(MemoryLabel label) : Behaviour(label) {}

Projector::~Projector() = default;

void Projector::Reset()
{
    Super::Reset();
    m_NearClipPlane = 0.1f;
    m_FarClipPlane = 100.0f;
    m_FieldOfView = 60.0f;
    m_AspectRatio = 1.0f;
    m_Orthographic = false;
    m_OrthographicSize = 10.0f;
    m_IgnoreLayers.m_Bits = 0;
}

int Projector::GetProjectionQueue() const
{
    Zorvo::Material* material = m_Material;
    if (material == nullptr)
        return kAfterGeometryQueue;
    const int queue = material->GetRenderQueue();
    return queue == kGeometryQueue ? kAfterGeometryQueue : queue;
}

void Projector::RegisterWithManager()
{
    RenderManager& manager = GetRenderManager();
    manager.RemoveRenderQueueCallbacks(this);
    manager.AddRenderQueueCallback(this, GetProjectionQueue());
}

void Projector::UnregisterFromManager()
{
    if (RenderManager* manager = GetRenderManagerPtr())
        manager->RemoveRenderQueueCallbacks(this);
}

void Projector::RenderRenderable(int)
{
    RenderProjector();
}

void Projector::GetNearAndFar(float& nearPlane, float& farPlane) const
{
    nearPlane = m_NearClipPlane;
    farPlane = m_FarClipPlane;
    if (m_Orthographic)
        return;
    nearPlane = std::max(nearPlane, kMinimalNear);
    farPlane = std::max(farPlane, nearPlane + kMinimalDepth);
}

Matrix4x4f Projector::GetProjectionMatrix() const
{
    float nearPlane = 0.0f, farPlane = 0.0f;
    GetNearAndFar(nearPlane, farPlane);
    Matrix4x4f projection;
    if (m_Orthographic)
    {
        const float height = m_OrthographicSize, width = m_OrthographicSize * m_AspectRatio;
        projection.SetOrtho(-width, width, -height, height, nearPlane, farPlane);
    }
    else
        projection.SetPerspective(m_FieldOfView, m_AspectRatio, nearPlane, farPlane);
    return projection;
}

void Projector::RenderProjector()
{
    Zorvo::Material* material = m_Material;
    Camera* camera = GetRenderManager().GetCurrentCamera();
    if (material == nullptr || camera == nullptr ||
        (camera->GetCullingMask() & (1u << GetGameObject().GetLayer())) == 0)
        return;
    const Transform& transform = *static_cast<Transform*>(GetGameObject().FindComponent(Transform::kClassID));
    const Matrix4x4f view = transform.GetWorldToLocalMatrixNoScale();
    const Matrix4x4f projectionFlipped = GetProjectionMatrix() * Scale(1.0f, 1.0f, -1.0f);
    float nearPlane = 0.0f, farPlane = 0.0f;
    GetNearAndFar(nearPlane, farPlane);
    const float depth = farPlane - nearPlane;

    ProjectionContext context;
    context.projector = Translate(0.5f, 0.5f, 0.0f) * projectionFlipped * Scale(0.5f, 0.5f, 1.0f) * view;
    context.distance = DepthIntoX() * Scale(1.0f / farPlane, 1.0f / farPlane, 1.0f / farPlane) * view;
    context.clip = DepthIntoX() * Scale(1.0f / depth, 1.0f / depth, 1.0f / depth) *
                   Translate(-nearPlane, -nearPlane, -nearPlane) * view;
    context.material = material;
    context.shader = material->GetShader();
    context.passCount = material->GetPassCount();

    GfxDevice& device = GetGfxDevice();
    const Matrix4x4f savedView(device.GetViewMatrix());
    const Matrix4x4f savedWorld(device.GetWorldMatrix());

    CullingParameters parameters;
    camera->CalculateCullingParameters(parameters, false);
    ExtractProjectionPlanes(projectionFlipped * view, parameters.planes);
    parameters.planeCount = kPlaneFrustumCount;
    parameters.cullingMask = ~m_IgnoreLayers.m_Bits;
    std::fill(std::begin(parameters.layerCullDistances), std::end(parameters.layerCullDistances), 0.0f);
    if (Zorvo::Scene* scene = Zorvo::GetScenePtr())
        scene->CullScene(parameters, &ProjectOnto, &context,
                         &camera->GetIntermediateRenderers());

    device.SetViewMatrix(savedView.GetPtr());
    device.SetWorldMatrix(savedWorld.GetPtr());
}

namespace
{
// What each number of a projector can mean, for its setters and for stored data alike; the clip planes as far
// as a camera's.
constexpr float kFarthestProjection = 1e7f;
constexpr SettingMember kProjectorNear{"m_NearClipPlane", "nearClipPlane",
                                       {-kFarthestProjection, kFarthestProjection}, 0.1f};
constexpr SettingMember kProjectorFar{"m_FarClipPlane", "farClipPlane", {-kFarthestProjection, kFarthestProjection},
                                      100.0f};
constexpr SettingMember kProjectorFieldOfView{"m_FieldOfView", "fieldOfView", {0.0f, 179.0f, true}, 60.0f};
constexpr SettingMember kProjectorAspect{"m_AspectRatio", "aspectRatio", {0.0f, 1e6f, true}, 1.0f};
constexpr SettingMember kProjectorOrthographicSize{"m_OrthographicSize", "orthographicSize",
                                                   {0.0f, kFarthestProjection, true}, 10.0f};
} // namespace

void Projector::CheckConsistency()
{
    Super::CheckConsistency();
    const std::string name = GetName();
    for (auto [value, row] : {std::pair{&m_NearClipPlane, &kProjectorNear}, std::pair{&m_FarClipPlane, &kProjectorFar},
                              std::pair{&m_FieldOfView, &kProjectorFieldOfView},
                              std::pair{&m_AspectRatio, &kProjectorAspect},
                              std::pair{&m_OrthographicSize, &kProjectorOrthographicSize}})
        CheckStoredSetting(*value, *row, "Projector", name, GetInstanceID());
}

void Projector::SetNearClipPlane(float value)
{
    if (AcceptSetting(value, kProjectorNear, "Projector", GetInstanceID()))
        m_NearClipPlane = value;
}

void Projector::SetFarClipPlane(float value)
{
    if (AcceptSetting(value, kProjectorFar, "Projector", GetInstanceID()))
        m_FarClipPlane = value;
}

void Projector::SetFieldOfView(float value)
{
    if (AcceptSetting(value, kProjectorFieldOfView, "Projector", GetInstanceID()))
        m_FieldOfView = value;
}

void Projector::SetAspectRatio(float value)
{
    if (AcceptSetting(value, kProjectorAspect, "Projector", GetInstanceID()))
        m_AspectRatio = value;
}

void Projector::SetOrthographicSize(float value)
{
    if (AcceptSetting(value, kProjectorOrthographicSize, "Projector", GetInstanceID()))
        m_OrthographicSize = value;
}
