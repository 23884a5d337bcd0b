#pragma once

// Camera: the component that looks into the scene. It holds the projection,
// the part of the target it draws into, how that area is cleared, the layers
// it sees and how far, its depth among cameras, an optional target texture
// and the rendering path. While enabled on an active game object it is in the
// render manager's lists. Sections: data and setters, matrices and rects,
// conversions, culling, rendering (CameraRender.cpp).

#include <functional>
#include <memory>
#include <string>

#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/Camera/CullingParameters.h"
#include "Runtime/Camera/ImageFilters.h"
#include "Runtime/GameCode/Behaviour.h"
#include "Runtime/Geometry/Ray.h"
#include "Runtime/Math/Color.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Math/Rect.h"
#include "Runtime/Math/Vector2.h"
#include "Runtime/Math/Vector3.h"
#include "Runtime/Utilities/BitField.h"
#include "Runtime/Utilities/SettingValueCheck.h"

class Cubemap;
class Culler;
class RenderTexture;
class Shader;
struct RenderLoopContext;
struct SkyboxCamera;
namespace Zorvo
{
class Material;
}

enum CameraClearFlags
{
    kCameraClearSkybox = 1,
    kCameraClearSolidColor = 2,
    kCameraClearDepthOnly = 3,
    kCameraClearNothing = 4
};

enum RenderingPath
{
    kRenderPathUsePlayerSettings = -1,
    kRenderPathVertexLit = 0,
    kRenderPathForward = 1,
    kRenderPathPrePass = 2
};

enum CameraRenderFlags
{
    kRenderFlagExplicit = 1,
    kRenderFlagSetRenderTarget = 2,
    kRenderFlagPrepareImageFilters = 4,
    kRenderFlagDontRestoreRenderState = 8
};

enum TransparencySortMode
{
    kTransparencySortDefault = 0,
    kTransparencySortPerspective = 1,
    kTransparencySortOrthographic = 2
};

// Draws the terrains a camera sees: handed the camera's culling mask while the
// camera is the current one, before its own culling, so that the terrains'
// one-frame renderers join this frame's list. Installed by the scripting
// runtime, whose terrain behaviour does the drawing.
using TerrainCullingFunction = void (*)(int cullingMask);
void SetTerrainCullingFunction(TerrainCullingFunction function);

class Camera : public Behaviour
{
    ZORVO_DECLARE_OBJECT_CLASS(Camera, Behaviour, 20, false)
    ZORVO_DECLARE_SERIALIZE(Camera)
public:
    explicit Camera(MemoryLabel label);
    ~Camera() override;

    static void InitializeClass();
    static void CleanupClass() {}

    void AfterLoad(int mode) override;
    void CheckConsistency() override;
    void Reset() override;
    void RegisterWithManager() override;
    void UnregisterFromManager() override;

    // Settings.
    float GetNear() const { return m_NearClip; }
    float GetFar() const { return m_FarClip; }
    float GetFov() const { return m_FieldOfView; }
    float GetOrthographicSize() const { return m_OrthographicSize; }
    bool GetOrthographic() const { return m_Orthographic; }
    float GetAspect() const { return m_Aspect; }
    void SetNear(float value);
    void SetFar(float value);
    void SetFov(float value);
    void SetOrthographicSize(float value);
    void SetOrthographic(bool value);
    void SetAspect(float aspect);
    void ResetAspect();
    int GetClearFlags() const { return m_ClearFlags; }
    void SetClearFlags(int flags);
    const ColorRGBAf& GetBackgroundColor() const { return m_BackGroundColor; }
    void SetBackgroundColor(const ColorRGBAf& color);
    uint32_t GetCullingMask() const { return m_CullingMask.m_Bits; }
    void SetCullingMask(uint32_t mask) { m_CullingMask.m_Bits = mask; }
    float GetDepth() const { return m_Depth; }
    void SetDepth(float depth);
    const Rectf& GetNormalizedViewportRect() const { return m_NormalizedViewPortRect; }
    void SetNormalizedViewportRect(const Rectf& rect);
    void SetPixelRect(const Rectf& rect);
    RenderTexture* GetTargetTexture() const;
    void SetTargetTexture(RenderTexture* texture);
    int GetRenderingPath() const { return m_RenderingPath; }
    void SetRenderingPath(int path);
    // 0 vertex lit or 1 forward.
    int GetActualRenderingPath() const;
    bool GetHDR() const { return m_HDR; }
    // HDR was requested and the last render set-up found it usable.
    bool IsHDRActive() const { return m_HDR && m_HDRActive; }
    void SetHDR(bool value) { m_HDR = value; }
    float* GetLayerCullDistances() { return m_LayerCullDistances; }
    bool GetLayerCullSpherical() const { return m_LayerCullSpherical; }
    void SetLayerCullSpherical(bool value) { m_LayerCullSpherical = value; }
    bool GetUseOcclusionCulling() const { return m_UseOcclusionCulling; }
    void SetUseOcclusionCulling(bool value) { m_UseOcclusionCulling = value; }
    int GetTransparencySortMode() const { return m_TransparencySortMode; }
    void SetTransparencySortMode(int mode) { m_TransparencySortMode = mode; }
    int GetDepthTextureMode() const { return m_DepthTextureMode; }
    void SetDepthTextureMode(int mode) { m_DepthTextureMode = mode; }
    void SetReplacementShader(Shader* shader, const std::string& tag);
    const Vector3f& GetVelocity() const { return m_Velocity; }

    // Matrices.
    const Matrix4x4f& GetProjectionMatrix() const;
    const Matrix4x4f& GetWorldToCameraMatrix() const;
    Matrix4x4f GetCameraToWorldMatrix() const;
    const Matrix4x4f& GetWorldToClipMatrix() const;
    void SetProjectionMatrix(const Matrix4x4f& matrix);
    void SetWorldToCameraMatrix(const Matrix4x4f& matrix);
    void ResetProjectionMatrix();
    void ResetWorldToCameraMatrix();
    bool IsImplicitWorldToCameraMatrix() const { return m_ImplicitWorldToCameraMatrix; }
    // Near and far as the projection matrix holds them.
    void GetProjectionNearFar(float& zNear, float& zFar) const;
    void SetWorldToCameraDirty();

    // Rectangles.
    Rectf GetPixelRect() const;
    Rectf GetCameraTargetRect() const;
    void UpdateAspect();
    Vector3f GetPosition() const;
    bool IsValid() const;
    // The normalized viewport rect overlaps the target.
    bool IsViewportOnScreen() const;
    // Script edits of the clip planes: the consistency rule of loaded cameras, with a warning when it changes them.
    void CheckClipPlanesAfterEdit();

    // Conversions; false (and a zero point) on failure.
    Vector3f ViewportToScreenPoint(const Vector3f& viewport) const;
    Vector3f ScreenToViewportPoint(const Vector3f& screen) const;
    bool WorldToScreenPoint(const Vector3f& world, Vector3f& screen) const;
    bool ScreenToWorldPoint(const Vector3f& screen, Vector3f& world) const;
    bool WorldToViewportPoint(const Vector3f& world, Vector3f& viewport) const;
    bool ViewportToWorldPoint(const Vector3f& viewport, Vector3f& world) const;
    Ray ScreenPointToRay(const Vector2f& screen) const;
    Ray ViewportPointToRay(const Vector2f& viewport) const;
    float GetFarPlaneWorldWidth() const;

    void CopyFrom(const Camera& other);

    // Culling.
    void Cull();
    void CullExplicit();
    void CalculateCullingParameters(CullingParameters& parameters, bool useOcclusion) const;
    VisibleNodes& GetVisibleNodes() { return m_VisibleNodes; }
    IntermediateRenderers& GetIntermediateRenderers() { return m_IntermediateRenderers; }

    // Rendering (CameraRender.cpp).
    void Render(int flags, Shader* replacementShader, const std::string& replacementTag);
    void StandaloneRender(int flags, Shader* replacementShader, const std::string& replacementTag);
    void SetupRender(int flags);
    void SetupCurrent();
    void SetCameraShaderProps();
    void ClearTarget(int clearFlags, const Rectf& rect, const ColorRGBAf& color, bool hasSkybox);
    void Clear();
    Zorvo::Material* GetSkyboxMaterial() const;
    void RenderSkyboxIfNeeded();
    // Draws the camera's skybox through its matrices at once, first clearing
    // depth and stencil when asked; nothing without a skybox material.
    void ClearWithSkybox(bool clearDepth);
    RenderTexture* GetCurrentRenderTarget() const { return m_CurrentTargetTexture; }
    RenderLoopContext& GetRenderLoopContext() { return *m_RenderLoop; }
    bool IsDirectToScreen(bool needsIntermediate) const;
    bool NeedsIntermediateTarget() const;

    // Depth textures shaders can sample, rendered at the start of each
    // render as depthTextureMode asks (bit 0 depth, bit 1 depth and normals)
    // and given back to the pool at its end.
    void UpdateDepthTextures();
    void ReleaseDepthTextures();
    // Renders the faces of the mask into a cube render texture, 90 degrees each.
    bool RenderToCubemap(RenderTexture& cube, int faceMask);
    // The same into the faces of an ARGB32 or RGB24 cubemap, read back from a temporary.
    bool RenderToCubemap(Cubemap* cubemap, int faceMask);
    // One image-effect stage into destination (RenderLoop.cpp's dispatch runs the opaque one).
    void RunImageEffects(RenderTexture* destination, bool opaqueStage);

    // Image effects of script components on this camera's game object.
    void AddImageFilter(const ImageFilterEntry& entry);
    void RemoveImageFilter(const Zorvo::Component& effect, ImageFilterCallback callback);

private:
    void CullImplementation(bool explicitCull);
    SkyboxCamera GetSkyboxView() const;
    // False when nothing was rendered (no shader or no texture).
    // Face by face as a 90-degree camera at its position, into target
    // (activated once first when asked); eachFace runs before (true) and
    // after (false) each face's render.
    void RenderCubeFaces(RenderTexture& target, int faceMask, bool activateOnce,
                         const std::function<void(int, bool)>& eachFace);
    bool RenderDepthTexture(RenderTexture*& slot, int colorFormat, Shader* shader, const ColorRGBAf& clearColor,
                            const char* property);
    void DoRender(bool explicitReplacement, Shader* replacementShader, const std::string& replacementTag);
    void ReRegister();
    void MarkProjectionDirty();
    void ClampClipPlanes();
    // False, with an error naming the property, for infinities and NaN.
    bool Accepts(float value, const SettingMember& member) const;
    // Before the loaded clip planes are clamped: what no clamp can mend takes its row's fallback.
    void CheckStoredSettings();

    // Serialized.
    int m_ClearFlags = kCameraClearSkybox;
    ColorRGBAf m_BackGroundColor;
    Rectf m_NormalizedViewPortRect{0.0f, 0.0f, 1.0f, 1.0f};
    float m_NearClip = 0.3f;
    float m_FarClip = 1000.0f;
    float m_FieldOfView = 60.0f;
    bool m_Orthographic = false;
    float m_OrthographicSize = 100.0f;
    float m_Depth = 0.0f;
    BitField m_CullingMask;
    int m_RenderingPath = kRenderPathUsePlayerSettings;
    PPtr<RenderTexture> m_TargetTexture;
    bool m_HDR = false;

    // Run time.
    VisibleNodes m_VisibleNodes;
    IntermediateRenderers m_IntermediateRenderers;
    Vector3f m_Velocity = Vector3f::zero;
    Vector3f m_LastPosition = Vector3f::zero;
    float m_LayerCullDistances[kLayerCount] = {};
    bool m_LayerCullSpherical = false;
    float m_Aspect = 1.0f;
    int m_TransparencySortMode = kTransparencySortDefault;
    std::unique_ptr<Culler> m_Culler;
    std::unique_ptr<RenderLoopContext> m_RenderLoop;
    mutable Matrix4x4f m_WorldToCameraMatrix = Matrix4x4f::identity;
    mutable Matrix4x4f m_ProjectionMatrix = Matrix4x4f::identity;
    mutable Matrix4x4f m_WorldToClipMatrix = Matrix4x4f::identity;
    mutable bool m_DirtyWorldToCameraMatrix = true;
    mutable bool m_DirtyProjectionMatrix = true;
    mutable bool m_DirtyWorldToClipMatrix = true;
    bool m_ImplicitWorldToCameraMatrix = true;
    bool m_ImplicitProjectionMatrix = true;
    bool m_ImplicitAspect = true;
    bool m_UseOcclusionCulling = true;
    bool m_HDRActive = false;
    RenderTexture* m_CurrentTargetTexture = nullptr;
    PPtr<Shader> m_ReplacementShader;
    std::string m_ReplacementTag;
    int m_DepthTextureMode = 0;
    RenderTexture* m_DepthTexture = nullptr;
    RenderTexture* m_DepthNormalsTexture = nullptr;
    int m_CubeFace = 0;
};

template<class TransferFunction>
void Camera::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(2);
    transfer.Transfer(m_ClearFlags, "m_ClearFlags", 2048);
    transfer.Transfer(m_BackGroundColor, "m_BackGroundColor", 2048);
    transfer.Transfer(m_NormalizedViewPortRect, "m_NormalizedViewPortRect");
    transfer.Transfer(m_NearClip, "near clip plane");
    transfer.Transfer(m_FarClip, "far clip plane");
    transfer.Transfer(m_FieldOfView, "field of view", 2048);
    transfer.Transfer(m_Orthographic, "orthographic");
    transfer.Align();
    transfer.Transfer(m_OrthographicSize, "orthographic size");
    transfer.Transfer(m_Depth, "m_Depth");
    transfer.Transfer(m_CullingMask, "m_CullingMask");
    transfer.Transfer(m_RenderingPath, "m_RenderingPath");
    transfer.Transfer(m_TargetTexture, "m_TargetTexture");
    transfer.Transfer(m_HDR, "m_HDR");
    transfer.Align();
}

// The camera's pixel rect, or the render manager's window rect without one.
Rectf GetCameraOrWindowRect(const Camera* camera);

ZORVO_DECLARE_CLASS_REGISTRATION(Camera);

// The camera object's layer of that class (flares, GUI) when it has one and
// the layer is enabled.
template<class Layer>
Layer* FindEnabledCameraLayer(const Camera& camera)
{
    const Zorvo::GameObject* gameObject = camera.GetGameObjectPtr();
    auto* layer = gameObject != nullptr ? static_cast<Layer*>(gameObject->FindComponent(Layer::kClassID)) : nullptr;
    return layer != nullptr && layer->GetEnabled() ? layer : nullptr;
}
