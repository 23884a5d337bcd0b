#include "Runtime/Camera/Camera.h"

#include <cmath>

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/MessageIdentifier.h"
#include "Runtime/Camera/Culler.h"
#include "Runtime/Camera/Matrices/GLMatrixUtility.h"
#include "Runtime/Camera/IntermediateRenderer.h"
#include "Runtime/Camera/RenderLoop.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Camera/Matrices/ScreenProjection.h"
#include "Runtime/Geometry/ProjectionPlanes.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Graphics/Transform.h"
#include "Runtime/Serialize/TransferFunctions.h"
#include "Runtime/Serialize/TransferNameConversions.h"
#include "Runtime/Settings/PlayerSettings.h"
#include "Runtime/Settings/QualitySettings.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/SettingValueCheck.h"
#include "Runtime/Utilities/Word.h"

ZORVO_IMPLEMENT_OBJECT_CLASS_WITH_INIT(Camera, "Runtime/Camera/Camera")
ZORVO_IMPLEMENT_VIRTUAL_TRANSFERS(Camera)

extern MessageIdentifier kOnTransformChanged;
extern MessageIdentifier kOnPreCull;

namespace
{
constexpr int kVisibleListReserve = 200;
const ColorRGBAf kDefaultBackgroundColor(49.0f / 255.0f, 77.0f / 255.0f, 121.0f / 255.0f, 5.0f / 255.0f);

void OnCameraTransformChanged(Zorvo::Component* receiver, int, MessageData&)
{
    static_cast<Camera*>(receiver)->SetWorldToCameraDirty();
}

// The manager's window rect; its initial one while there is no manager (content tools).
Rectf WindowRect()
{
    const RenderManager* manager = GetRenderManagerPtr();
    return manager != nullptr ? manager->GetWindowRect() : Rectf(0.0f, 0.0f, 128.0f, 128.0f);
}

Transform& TransformOf(const Camera& camera)
{
    return *static_cast<Transform*>(camera.GetGameObject().FindComponent(Transform::kClassID));
}

// Stored clear values of older content, upgraded on load.
int UpgradeClearFlags(int flags)
{
    switch (flags)
    {
    case 256: return kCameraClearDepthOnly;
    case 16384:
    case 16640: return kCameraClearSolidColor;
    case 0: return kCameraClearNothing;
    default: return kCameraClearSkybox;
    }
}
} // namespace

void Camera::InitializeClass()
{
    RegisterFieldRename("Camera", "is ortho graphic", "orthographic");
    Zorvo::GameObject::RegisterMessageHandler(kClassID, kOnTransformChanged, &OnCameraTransformChanged,
                                              kMessageParameterInt);
}

Camera::Camera(MemoryLabel label)
    : Behaviour(label), m_BackGroundColor(kDefaultBackgroundColor), m_RenderLoop(CreateRenderLoopContext(*this))
{
    m_VisibleNodes.reserve(kVisibleListReserve);
}

Camera::~Camera()
{
    if (RenderManager* manager = GetRenderManagerPtr())
        manager->RemoveCamera(this);
    ClearIntermediateRenderers(m_IntermediateRenderers, 0);
    m_Culler.reset();
}

void Camera::Reset()
{
    Super::Reset();
    m_ClearFlags = kCameraClearSkybox;
    m_BackGroundColor = kDefaultBackgroundColor;
    m_NormalizedViewPortRect = Rectf(0.0f, 0.0f, 1.0f, 1.0f);
    m_NearClip = 0.3f;
    m_FarClip = 1000.0f;
    m_FieldOfView = 60.0f;
    m_Orthographic = false;
    m_OrthographicSize = 100.0f;
    m_Depth = 0.0f;
    m_CullingMask.m_Bits = 0xFFFFFFFFu;
    m_RenderingPath = kRenderPathUsePlayerSettings;
    m_TargetTexture = PPtr<RenderTexture>();
    m_HDR = false;
    m_DirtyWorldToCameraMatrix = m_DirtyProjectionMatrix = m_DirtyWorldToClipMatrix = true;
}

void Camera::CheckConsistency()
{
    Super::CheckConsistency();
    if (m_RenderingPath < 0)
        m_RenderingPath = kRenderPathUsePlayerSettings;
    if (m_RenderingPath > kRenderPathPrePass)
        m_RenderingPath = kRenderPathPrePass;
    CheckStoredSettings();
    ClampClipPlanes();
}

namespace
{
// What each number of a camera can mean, for its setter and for stored data alike. Clip planes past ten
// thousand kilometres leave the depth buffer nothing to tell apart.
constexpr float kFarthestClip = 1e7f;
constexpr SettingMember kNearClip{"near clip plane", "nearClipPlane", {-kFarthestClip, kFarthestClip}, 0.3f};
constexpr SettingMember kFarClip{"far clip plane", "farClipPlane", {-kFarthestClip, kFarthestClip}, 1000.0f};
constexpr SettingMember kFieldOfView{"field of view", "fieldOfView", {0.0f, 179.0f, true}, 60.0f};
constexpr SettingMember kOrthographicSize{"orthographic size", "orthographicSize", {0.0f, kFarthestClip, true}, 100.0f};
constexpr SettingMember kDepth{"m_Depth", "depth", {}, 0.0f};
constexpr SettingMember kAspect{"aspect", "aspect", {0.0f, 1e6f, true}, 1.0f};
constexpr SettingMember kViewport[] = {{"m_NormalizedViewPortRect.x", "rect.x", {}, 0.0f},
                                       {"m_NormalizedViewPortRect.y", "rect.y", {}, 0.0f},
                                       {"m_NormalizedViewPortRect.width", "rect.width", {}, 1.0f},
                                       {"m_NormalizedViewPortRect.height", "rect.height", {}, 1.0f}};
} // namespace

void Camera::CheckStoredSettings()
{
    const std::string name = GetName();
    for (auto [value, member] : {std::pair{&m_NearClip, &kNearClip}, std::pair{&m_FarClip, &kFarClip},
                                 std::pair{&m_FieldOfView, &kFieldOfView},
                                 std::pair{&m_OrthographicSize, &kOrthographicSize}, std::pair{&m_Depth, &kDepth},
                                 std::pair{&m_NormalizedViewPortRect.x, &kViewport[0]},
                                 std::pair{&m_NormalizedViewPortRect.y, &kViewport[1]},
                                 std::pair{&m_NormalizedViewPortRect.width, &kViewport[2]},
                                 std::pair{&m_NormalizedViewPortRect.height, &kViewport[3]}})
        CheckStoredSetting(*value, *member, "Camera", name, GetInstanceID());
    CheckStoredColor(m_BackGroundColor, "m_BackGroundColor", kDefaultBackgroundColor, "Camera", name, GetInstanceID());
}

void Camera::ClampClipPlanes()
{
    if (!m_Orthographic && m_NearClip < 0.01f)
        m_NearClip = 0.01f;
    if (m_FarClip < m_NearClip + 0.01f)
        m_FarClip = m_NearClip + 0.01f;
}

void Camera::CheckClipPlanesAfterEdit()
{
    const float nearClip = m_NearClip;
    const float farClip = m_FarClip;
    ClampClipPlanes();
    if (nearClip == m_NearClip && farClip == m_FarClip)
        return;
    MarkProjectionDirty();
    WarningStringObject(FormatString("Camera clip planes near %g and far %g cannot be used; they became near %g and "
                                     "far %g.",
                                     nearClip, farClip, m_NearClip, m_FarClip),
                        GetInstanceID());
}

bool Camera::Accepts(float value, const SettingMember& member) const
{
    return AcceptSetting(value, member, "Camera", GetInstanceID());
}

void Camera::AfterLoad(int mode)
{
    Super::AfterLoad(mode);
    if ((mode & Zorvo::kDidLoadFromDisk) == 0 && IsAddedToManager())
        ReRegister();
    m_DirtyWorldToCameraMatrix = m_DirtyProjectionMatrix = m_DirtyWorldToClipMatrix = true;
    UpdateAspect();
    if (m_ClearFlags < kCameraClearSkybox || m_ClearFlags > kCameraClearNothing)
        m_ClearFlags = UpgradeClearFlags(m_ClearFlags);
    if (!m_HDR)
        return;
    if (GetQualitySettings().GetCurrent().antiAliasing > 0 && GetActualRenderingPath() == kRenderPathForward)
        WarningStringObject("HDR and MultisampleAntiAliasing (in Forward Rendering Path) is not supported. This camera "
                            "will render without HDR buffers. Disable Antialiasing in the Quality settings if you "
                            "want to use HDR.",
                            GetInstanceID());
    const int hdrFormat = IsGfxDevice() ? GetGfxDevice().GetDefaultHDRRTFormat() : kRTFormatARGBHalf;
    if (!gGraphicsCaps.supportsRenderTextureFormat[hdrFormat])
        WarningStringObject("HDR RenderTexture format is not supported on this platform. This camera will render "
                            "without HDR buffers.",
                            GetInstanceID());
}

void Camera::RegisterWithManager()
{
    GetRenderManager().AddCamera(this);
    UpdateAspect();
    m_LastPosition = GetPosition();
    m_Velocity = Vector3f::zero;
}

void Camera::UnregisterFromManager()
{
    if (m_Culler)
        m_Culler->Flush();
    GetRenderManager().RemoveCamera(this);
}

void Camera::ReRegister()
{
    RenderManager& manager = GetRenderManager();
    manager.RemoveCamera(this);
    manager.AddCamera(this);
}

// ---------------------------------------------------------------------------
// Settings

void Camera::MarkProjectionDirty()
{
    m_DirtyProjectionMatrix = true;
    m_DirtyWorldToClipMatrix = true;
}

void Camera::SetNear(float value)
{
    if (!Accepts(value, kNearClip))
        return;
    m_NearClip = value;
    MarkProjectionDirty();
}

void Camera::SetFar(float value)
{
    if (!Accepts(value, kFarClip))
        return;
    m_FarClip = value;
    MarkProjectionDirty();
}

void Camera::SetFov(float value)
{
    if (!Accepts(value, kFieldOfView))
        return;
    m_FieldOfView = value;
    MarkProjectionDirty();
}

void Camera::SetOrthographicSize(float value)
{
    if (!Accepts(value, kOrthographicSize))
        return;
    m_OrthographicSize = value;
    MarkProjectionDirty();
}

void Camera::SetOrthographic(bool value)
{
    m_Orthographic = value;
    MarkProjectionDirty();
}

void Camera::SetAspect(float aspect)
{
    if (!Accepts(aspect, kAspect))
        return;
    m_Aspect = aspect;
    m_ImplicitAspect = false;
    MarkProjectionDirty();
}

void Camera::ResetAspect()
{
    const Rectf rect = GetPixelRect();
    m_Aspect = rect.width / rect.height;
    m_ImplicitAspect = true;
    MarkProjectionDirty();
}

void Camera::SetDepth(float depth)
{
    if (!Accepts(depth, kDepth))
        return;
    m_Depth = depth;
    if (IsAddedToManager())
    {
        UnregisterFromManager();
        RegisterWithManager();
    }
}

void Camera::SetClearFlags(int flags)
{
    if (AcceptSettingChoice(flags, kCameraClearSkybox, kCameraClearNothing, "Camera", "clearFlags", GetInstanceID()))
        m_ClearFlags = flags;
}

void Camera::SetBackgroundColor(const ColorRGBAf& color)
{
    if (AcceptSettingColor(color, "Camera", "backgroundColor", GetInstanceID()))
        m_BackGroundColor = color;
}

void Camera::SetRenderingPath(int path)
{
    if (AcceptSettingChoice(path, kRenderPathUsePlayerSettings, kRenderPathPrePass, "Camera", "renderingPath",
                            GetInstanceID()))
        m_RenderingPath = path;
}

void Camera::SetNormalizedViewportRect(const Rectf& rect)
{
    if (!Accepts(rect.x, kViewport[0]) || !Accepts(rect.y, kViewport[1]) || !Accepts(rect.width, kViewport[2]) ||
        !Accepts(rect.height, kViewport[3]))
        return;
    m_NormalizedViewPortRect = rect;
    UpdateAspect();
    if (!IsViewportOnScreen())
        WarningStringObject(FormatString("Camera rect (%g, %g, %g, %g) covers none of the screen; the camera draws "
                                         "nothing.",
                                         rect.x, rect.y, rect.width, rect.height),
                            GetInstanceID());
}

void Camera::SetPixelRect(const Rectf& rect)
{
    const RenderTexture* target = GetTargetTexture();
    const Rectf window = WindowRect();
    const float width = target != nullptr ? static_cast<float>(target->GetWidth()) : window.width;
    const float height = target != nullptr ? static_cast<float>(target->GetHeight()) : window.height;
    if (width > 0.0f && height > 0.0f)
        SetNormalizedViewportRect(Rectf(rect.x / width, rect.y / height, rect.width / width, rect.height / height));
    else
        SetNormalizedViewportRect(Rectf(0.0f, 0.0f, 0.0f, 0.0f));
}

RenderTexture* Camera::GetTargetTexture() const
{
    return m_TargetTexture;
}

void Camera::SetTargetTexture(RenderTexture* texture)
{
    if (m_TargetTexture.GetInstanceID() == (texture != nullptr ? texture->GetInstanceID() : 0))
        return;
    RenderManager& manager = GetRenderManager();
    const bool wasCurrent = manager.GetCurrentCamera() == this;
    const bool hadTexture = !m_TargetTexture.IsNull();
    m_TargetTexture = texture;
    if (IsAddedToManager())
    {
        manager.RemoveCamera(this);
        manager.AddCamera(this);
    }
    if (wasCurrent && hadTexture && texture != nullptr)
        manager.SetCurrentCamera(this);
}

int Camera::GetActualRenderingPath() const
{
    int path = m_RenderingPath;
    if (path == kRenderPathUsePlayerSettings)
        path = GetPlayerSettings().m_RenderingPath;
    if (path == kRenderPathForward || path == kRenderPathPrePass)
        return gGraphicsCaps.shaderCaps >= 20 && gGraphicsCaps.hasGLSL ? kRenderPathForward : kRenderPathVertexLit;
    return kRenderPathVertexLit;
}

void Camera::SetReplacementShader(Shader* shader, const std::string& tag)
{
    m_ReplacementShader = shader;
    m_ReplacementTag = tag;
}

// ---------------------------------------------------------------------------
// Matrices

const Matrix4x4f& Camera::GetProjectionMatrix() const
{
    if (m_ImplicitProjectionMatrix && m_DirtyProjectionMatrix)
    {
        if (m_Orthographic)
            m_ProjectionMatrix.SetOrtho(-m_OrthographicSize * m_Aspect, m_OrthographicSize * m_Aspect,
                                        -m_OrthographicSize, m_OrthographicSize, m_NearClip, m_FarClip);
        else
            m_ProjectionMatrix.SetPerspective(m_FieldOfView, m_Aspect, m_NearClip, m_FarClip);
        m_DirtyProjectionMatrix = false;
    }
    return m_ProjectionMatrix;
}

const Matrix4x4f& Camera::GetWorldToCameraMatrix() const
{
    if (m_ImplicitWorldToCameraMatrix && m_DirtyWorldToCameraMatrix)
    {
        Matrix4x4f flipZ;
        flipZ.SetScale(Vector3f(1.0f, 1.0f, -1.0f));
        m_WorldToCameraMatrix = flipZ * TransformOf(*this).GetWorldToLocalMatrix();
        m_DirtyWorldToCameraMatrix = false;
    }
    return m_WorldToCameraMatrix;
}

Matrix4x4f Camera::GetCameraToWorldMatrix() const
{
    Matrix4x4f inverse;
    Matrix4x4f::InvertWithPivoting(GetWorldToCameraMatrix(), inverse);
    return inverse;
}

const Matrix4x4f& Camera::GetWorldToClipMatrix() const
{
    if (m_DirtyWorldToClipMatrix)
    {
        m_WorldToClipMatrix = GetProjectionMatrix() * GetWorldToCameraMatrix();
        m_DirtyWorldToClipMatrix = false;
    }
    return m_WorldToClipMatrix;
}

void Camera::SetProjectionMatrix(const Matrix4x4f& matrix)
{
    m_ProjectionMatrix = matrix;
    m_ImplicitProjectionMatrix = false;
    m_DirtyWorldToClipMatrix = true;
}

void Camera::SetWorldToCameraMatrix(const Matrix4x4f& matrix)
{
    m_WorldToCameraMatrix = matrix;
    m_ImplicitWorldToCameraMatrix = false;
    m_DirtyWorldToClipMatrix = true;
}

void Camera::ResetProjectionMatrix()
{
    m_ImplicitProjectionMatrix = true;
    MarkProjectionDirty();
}

void Camera::ResetWorldToCameraMatrix()
{
    m_ImplicitWorldToCameraMatrix = true;
    SetWorldToCameraDirty();
}

void Camera::SetWorldToCameraDirty()
{
    m_DirtyWorldToCameraMatrix = true;
    m_DirtyWorldToClipMatrix = true;
}

void Camera::GetProjectionNearFar(float& zNear, float& zFar) const
{
    const Matrix4x4f& m = GetProjectionMatrix();
    const bool offDiagonal = m.Get(0, 1) != 0.0f || m.Get(0, 2) != 0.0f || m.Get(1, 0) != 0.0f ||
                             m.Get(1, 2) != 0.0f || m.Get(2, 0) != 0.0f || m.Get(2, 1) != 0.0f;
    if (m_ImplicitProjectionMatrix || offDiagonal)
    {
        zNear = m_NearClip;
        zFar = m_FarClip;
        return;
    }
    const Vector3f r2(m.Get(2, 0), m.Get(2, 1), m.Get(2, 2));
    const Vector3f r3(m.Get(3, 0), m.Get(3, 1), m.Get(3, 2));
    zNear = -(m.Get(2, 3) + m.Get(3, 3)) / Magnitude(r2 + r3);
    zFar = (m.Get(3, 3) - m.Get(2, 3)) / Magnitude(r3 - r2);
}

// ---------------------------------------------------------------------------
// Rectangles

Rectf Camera::GetPixelRect() const
{
    float width, height;
    if (const RenderTexture* target = GetTargetTexture())
    {
        width = static_cast<float>(target->GetWidth());
        height = static_cast<float>(target->GetHeight());
    }
    else
    {
        const Rectf window = WindowRect();
        width = window.width;
        height = window.height;
    }
    const Rectf& n = m_NormalizedViewPortRect;
    const float left = n.x * width, bottom = n.y * height;
    const float clampedLeft = std::max(left, 0.0f), clampedBottom = std::max(bottom, 0.0f);
    const float pixelWidth = std::min(left + n.width * width, width) - clampedLeft;
    const float pixelHeight = std::min(bottom + n.height * height, height) - clampedBottom;
    return Rectf(clampedLeft, clampedBottom, std::max(pixelWidth, 0.0f), std::max(pixelHeight, 0.0f));
}

Rectf Camera::GetCameraTargetRect() const
{
    if (m_CurrentTargetTexture != nullptr && m_CurrentTargetTexture != GetTargetTexture())
        return Rectf(0.0f, 0.0f, static_cast<float>(m_CurrentTargetTexture->GetWidth()),
                     static_cast<float>(m_CurrentTargetTexture->GetHeight()));
    return GetPixelRect();
}

Rectf GetCameraOrWindowRect(const Camera* camera)
{
    return camera != nullptr ? camera->GetPixelRect() : WindowRect();
}

void Camera::UpdateAspect()
{
    if (!m_ImplicitAspect)
        return;
    const Rectf rect = GetPixelRect();
    m_Aspect = rect.width / rect.height;
    MarkProjectionDirty();
}

Vector3f Camera::GetPosition() const
{
    return TransformOf(*this).GetPosition();
}

bool Camera::IsViewportOnScreen() const
{
    const Rectf& n = m_NormalizedViewPortRect;
    return n.width > 0.00001f && n.height > 0.00001f && n.x < 1.0f && n.x + n.width > 0.0f && n.y < 1.0f &&
           n.y + n.height > 0.0f;
}

bool Camera::IsValid() const
{
    if (!IsViewportOnScreen() || !(m_NearClip < m_FarClip))
        return false;
    if (m_Orthographic)
        return std::fabs(m_OrthographicSize) >= 0.000001f;
    return m_NearClip > 0.0f && std::fabs(m_FieldOfView) >= 0.000001f;
}

// ---------------------------------------------------------------------------
// Conversions

Vector3f Camera::ViewportToScreenPoint(const Vector3f& viewport) const
{
    const Rectf r = GetPixelRect();
    return Vector3f(viewport.x * r.width + r.x, viewport.y * r.height + r.y, viewport.z);
}

Vector3f Camera::ScreenToViewportPoint(const Vector3f& screen) const
{
    const Rectf r = GetPixelRect();
    return Vector3f((screen.x - r.x) / r.width, (screen.y - r.y) / r.height, screen.z);
}

bool Camera::WorldToScreenPoint(const Vector3f& world, Vector3f& screen) const
{
    return ProjectPoint(world, GetWorldToClipMatrix(), GetCameraToWorldMatrix(), RectfToRectInt(GetPixelRect()),
                        screen);
}

bool Camera::ScreenToWorldPoint(const Vector3f& screen, Vector3f& world) const
{
    Matrix4x4f clipToWorld;
    Matrix4x4f::InvertWithPivoting(GetWorldToClipMatrix(), clipToWorld);
    return UnprojectPoint(screen, GetCameraToWorldMatrix(), clipToWorld, RectfToRectInt(GetPixelRect()), world);
}

bool Camera::WorldToViewportPoint(const Vector3f& world, Vector3f& viewport) const
{
    Vector3f screen;
    const bool ok = WorldToScreenPoint(world, screen);
    viewport = ScreenToViewportPoint(screen);
    return ok;
}

bool Camera::ViewportToWorldPoint(const Vector3f& viewport, Vector3f& world) const
{
    return ScreenToWorldPoint(ViewportToScreenPoint(viewport), world);
}

Ray Camera::ScreenPointToRay(const Vector2f& screen) const
{
    Vector3f nearPoint, farPoint;
    if (ScreenToWorldPoint(Vector3f(screen.x, screen.y, m_NearClip), nearPoint) &&
        ScreenToWorldPoint(Vector3f(screen.x, screen.y, m_NearClip + 1.0f), farPoint))
        return Ray(nearPoint, Normalize(farPoint - nearPoint));
    return Ray(GetPosition(), Vector3f(0.0f, 0.0f, 1.0f));
}

Ray Camera::ViewportPointToRay(const Vector2f& viewport) const
{
    const Vector3f screen = ViewportToScreenPoint(Vector3f(viewport.x, viewport.y, 0.0f));
    return ScreenPointToRay(Vector2f(screen.x, screen.y));
}

float Camera::GetFarPlaneWorldWidth() const
{
    const Rectf r = GetPixelRect();
    Vector3f left, right;
    ScreenToWorldPoint(Vector3f(r.x, r.y, m_FarClip), left);
    ScreenToWorldPoint(Vector3f(r.x + r.width, r.y, m_FarClip), right);
    return Magnitude(right - left);
}

void Camera::CopyFrom(const Camera& other)
{
    Transform& mine = TransformOf(*this);
    const Transform& theirs = TransformOf(other);
    mine.SetLocalScale(theirs.GetLocalScale());
    mine.SetPositionAndRotation(theirs.GetPosition(), theirs.GetRotation());
    GetGameObject().SetLayer(other.GetGameObject().GetLayer());

    m_ClearFlags = other.m_ClearFlags;
    m_BackGroundColor = other.m_BackGroundColor;
    m_NormalizedViewPortRect = other.m_NormalizedViewPortRect;
    m_CullingMask = other.m_CullingMask;
    m_Depth = other.m_Depth;
    m_Velocity = other.m_Velocity;
    m_LastPosition = other.m_LastPosition;
    m_OrthographicSize = other.m_OrthographicSize;
    m_FieldOfView = other.m_FieldOfView;
    m_NearClip = other.m_NearClip;
    m_FarClip = other.m_FarClip;
    m_Aspect = other.m_Aspect;
    m_WorldToCameraMatrix = other.m_WorldToCameraMatrix;
    m_ProjectionMatrix = other.m_ProjectionMatrix;
    m_WorldToClipMatrix = other.m_WorldToClipMatrix;
    m_DirtyWorldToCameraMatrix = other.m_DirtyWorldToCameraMatrix;
    m_DirtyProjectionMatrix = other.m_DirtyProjectionMatrix;
    m_DirtyWorldToClipMatrix = other.m_DirtyWorldToClipMatrix;
    m_ImplicitWorldToCameraMatrix = other.m_ImplicitWorldToCameraMatrix;
    m_ImplicitAspect = other.m_ImplicitAspect;
    m_Orthographic = other.m_Orthographic;
    m_TargetTexture = other.m_TargetTexture;
    m_CurrentTargetTexture = other.m_CurrentTargetTexture;
    m_ReplacementShader = other.m_ReplacementShader;
    m_ReplacementTag = other.m_ReplacementTag;
    m_DepthTextureMode = other.m_DepthTextureMode;
}

// ---------------------------------------------------------------------------
// Culling

void Camera::Cull()
{
    CullImplementation(false);
}

void Camera::CullExplicit()
{
    CullImplementation(true);
}

namespace
{
TerrainCullingFunction s_TerrainCulling = nullptr;
}

void SetTerrainCullingFunction(TerrainCullingFunction function)
{
    s_TerrainCulling = function;
}

void Camera::CullImplementation(bool explicitCull)
{
    m_VisibleNodes.clear();
    if (!IsValid())
        return;
    SetInsideRendering(true);
    SendMessageToComponents(kOnPreCull);
    if (s_TerrainCulling != nullptr && m_CullingMask.m_Bits != 0 && ((IsActive() && GetEnabled()) || explicitCull))
    {
        RenderManager& manager = GetRenderManager();
        Camera* previous = manager.GetCurrentCamera();
        manager.SetCurrentCamera(this);
        s_TerrainCulling(static_cast<int>(m_CullingMask.m_Bits));
        manager.SetCurrentCamera(previous);
    }
    CullingParameters parameters;
    CalculateCullingParameters(parameters, m_UseOcclusionCulling);
    if ((IsActive() && GetEnabled()) || explicitCull)
    {
        if (!m_Culler)
            m_Culler = std::make_unique<Culler>();
        m_Culler->Cull(parameters, &m_IntermediateRenderers, m_VisibleNodes);
    }
    SetInsideRendering(false);
}

void Camera::CalculateCullingParameters(CullingParameters& parameters, bool useOcclusion) const
{
    parameters.worldToClipMatrix = GetWorldToClipMatrix();
    parameters.position = GetPosition();
    ExtractProjectionPlanes(parameters.worldToClipMatrix, parameters.planes);
    float base;
    if (m_ImplicitWorldToCameraMatrix)
    {
        const Matrix4x4f cameraToWorld = GetCameraToWorldMatrix();
        const Vector3f forward = -cameraToWorld.GetAxisZ();
        const Vector3f position = cameraToWorld.GetPosition();
        base = Dot(forward, position);
        parameters.planes[kPlaneFrustumNear] = Plane(forward.x, forward.y, forward.z, -base - m_NearClip);
        parameters.planes[kPlaneFrustumFar] = Plane(-forward.x, -forward.y, -forward.z, base + m_FarClip);
    }
    else
        base = parameters.planes[kPlaneFrustumFar].d - m_FarClip;

    parameters.lodPosition = parameters.position;
    parameters.lodFieldOfView = m_FieldOfView;
    parameters.orthoSize = m_OrthographicSize;
    parameters.cameraPixelHeight = static_cast<int>(GetPixelRect().height);
    parameters.planeCount = kPlaneFrustumCount;
    parameters.cullingMask = m_CullingMask.m_Bits;
    parameters.isOrthographic = m_Orthographic;
    parameters.useOcclusionCulling = useOcclusion;
    parameters.lodMasks = nullptr;
    parameters.occlusionWorkMemory = nullptr;
    if (m_LayerCullSpherical)
    {
        for (int layer = 0; layer < kLayerCount; ++layer)
            parameters.layerCullDistances[layer] = m_LayerCullDistances[layer];
        parameters.layerCull = kLayerCullSpherical;
    }
    else
    {
        for (int layer = 0; layer < kLayerCount; ++layer)
            parameters.layerCullDistances[layer] =
                base + (m_LayerCullDistances[layer] != 0.0f ? m_LayerCullDistances[layer] : m_FarClip);
        parameters.layerCull = kLayerCullPlanar;
    }
}
