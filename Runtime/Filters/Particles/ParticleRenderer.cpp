#include "Runtime/Filters/Particles/ParticleRenderer.h"

#include <algorithm>
#include <cmath>

#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/VBO.h"
#include "Runtime/Graphics/Transform.h"
#include "Runtime/Math/Quaternion.h"
#include "Runtime/Serialize/TransferFunctions.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Utilities/SettingValueCheck.h"

ZORVO_IMPLEMENT_OBJECT_CLASS(ParticleRenderer, "Runtime/Filters/Particles/ParticleRenderer")
ZORVO_IMPLEMENT_VIRTUAL_TRANSFERS(ParticleRenderer)

namespace
{
constexpr uint32_t kLegacyParticleChannels = kChannelMaskVertex | kChannelMaskNormal | kChannelMaskColor | kChannelMaskTexCoord0;
constexpr float kHalfSqrt2 = 0.70710677f;
// Larger sheets than this get no frames: stored tile counts must not size the allocation.
constexpr long long kMaxUVFrames = 65536;
constexpr ChoiceMember kRenderModeRow{"m_StretchParticles", "particleRenderMode", kParticleModeBillboard,
                                      kParticleModeVerticalBillboard, kParticleModeBillboard};
}

ParticleRenderer::ParticleRenderer(MemoryLabel label) : Renderer(kRendererParticle, label)
{
    // Not in the scene until its emitter has particles.
    SetVisible(false);
}

ParticleRenderer::~ParticleRenderer() = default;

void ParticleRenderer::Reset()
{
    Super::Reset();
    renderMode = kParticleModeBillboard;
    lengthScale = 2.0f;
    velocityScale = 0.0f;
    maxParticleSize = 0.25f;
    cameraVelocityScale = 0.0f;
    m_UVAnimation = UVAnimation();
}

void ParticleRenderer::AfterLoad(int mode)
{
    Super::AfterLoad(mode);
    BuildUVFrames();
}

void ParticleRenderer::CheckConsistency()
{
    Super::CheckConsistency();
    CheckStoredChoice(renderMode, kRenderModeRow, "ParticleRenderer", GetName(), GetInstanceID());
    // NaN sizes and cycles count as none.
    maxParticleSize = maxParticleSize > 0.0f ? maxParticleSize : 0.0f;
    m_UVAnimation.xTile = m_UVAnimation.xTile < 2 ? 1 : m_UVAnimation.xTile;
    m_UVAnimation.yTile = m_UVAnimation.yTile < 2 ? 1 : m_UVAnimation.yTile;
    m_UVAnimation.cycles = m_UVAnimation.cycles > 0.0f ? m_UVAnimation.cycles : 0.0f;
}

void ParticleRenderer::SetRenderMode(int mode)
{
    if (AcceptChoice(mode, kRenderModeRow, "ParticleRenderer", GetInstanceID()))
        renderMode = mode;
}

ParticleEmitter* ParticleRenderer::GetEmitter() const
{
    Zorvo::GameObject* gameObject = GetGameObjectPtr();
    return gameObject != nullptr ? static_cast<ParticleEmitter*>(gameObject->FindComponent(ParticleEmitter::kClassID)) : nullptr;
}

void ParticleRenderer::BuildUVFrames()
{
    m_UVAnimation.xTile = std::max(m_UVAnimation.xTile, 1);
    m_UVAnimation.yTile = std::max(m_UVAnimation.yTile, 1);
    const long long count = static_cast<long long>(m_UVAnimation.xTile) * m_UVAnimation.yTile;
    if (count > kMaxUVFrames)
    {
        m_UVFrames.clear();
        return;
    }
    BuildLegacyUVFrames(m_UVAnimation.xTile, m_UVAnimation.yTile, m_UVFrames);
}

void ParticleRenderer::SetUVAnimationTiles(int UVAnimation::*axis, int tiles)
{
    tiles = std::max(tiles, 1);
    if (tiles == m_UVAnimation.*axis)
        return;
    m_UVAnimation.*axis = tiles;
    BuildUVFrames();
}

void ParticleRenderer::SetUVAnimationCycles(float cycles)
{
    if (IsFiniteScriptValue(cycles, "particle renderer", "uvAnimationCycles"))
        m_UVAnimation.cycles = cycles < 0.0f ? 0.0f : cycles;
}

void ParticleRenderer::SetUVFrames(const Rectf* frames, int count)
{
    m_UVFrames.assign(frames, frames + std::max(count, 0));
}

void ParticleRenderer::UpdateSceneNode()
{
    if (const ParticleEmitter* emitter = GetEmitter())
    {
        const bool hasParticles = emitter->GetParticleCount() > 0;
        SetVisible(hasParticles);
        if (hasParticles)
            SetTransformDirty();
    }
    Super::UpdateSceneNode();
}

void ParticleRenderer::AddStretchedBounds(const ParticleEmitter& emitter, float lengthScale, float velocityScale, MinMaxBox& box)
{
    for (const Particle& p : const_cast<ParticleEmitter&>(emitter).GetParticleArray())
    {
        const float speedSquared = SqrMagnitude(p.velocity);
        if (speedSquared > 1e-5f)
            box.Encapsulate(p.position - p.velocity * (velocityScale + lengthScale * p.size / std::sqrt(speedSquared)));
    }
}

void ParticleRenderer::RefreshWorldTransform()
{
    const ParticleEmitter* emitter = GetEmitter();
    if (emitter == nullptr || emitter->GetParticleCount() == 0 || !emitter->GetInfo().aabb.IsValid())
    {
        RefreshWithWorldBounds(AABB(Vector3f::zero, Vector3f::zero));
        return;
    }
    const ParticleEmitterInfo& info = emitter->GetInfo();
    MinMaxBox box = info.aabb;
    if (renderMode == kParticleModeStretched)
        AddStretchedBounds(*emitter, lengthScale, velocityScale, box);
    box.Expand(info.maxParticleSize * kHalfSqrt2);
    if (info.useWorldSpace)
    {
        RefreshWithWorldBounds(AABB(box));
        return;
    }
    Vector3f position;
    Quaternionf rotation;
    GetTransformForRendering().GetPositionAndRotation(position, rotation);
    AABB world;
    TransformAABB(AABB(box), position, rotation, world);
    RefreshWithWorldBounds(world);
}

void ParticleRenderer::Render(int, const VertexChannelBindings& channels)
{
    ParticleEmitter* emitter = GetEmitter();
    if (emitter == nullptr || emitter->GetParticleCount() == 0)
        return;
    ParticleArray& particles = emitter->GetParticleArray();
    const int count = emitter->GetParticleCount();
    const bool worldSpace = emitter->GetInfo().useWorldSpace;
    const Transform& emitterTransform = *static_cast<Transform*>(emitter->GetGameObject().FindComponent(Transform::kClassID));
    GfxDevice& device = GetGfxDevice();
    const Matrix4x4f view(device.GetViewMatrix());

    LegacyQuadSettings settings;
    settings.particleToView = worldSpace ? view : view * emitterTransform.GetLocalToWorldMatrixNoScale();
    const Camera* camera = GetRenderManager().GetCurrentCamera();
    if (camera != nullptr)
    {
        const Vector3f velocity = camera->GetVelocity();
        settings.cameraVelocity = worldSpace ? velocity : emitterTransform.InverseTransformDirection(velocity);
        settings.farPlaneWorldWidth = camera->GetFarPlaneWorldWidth();
        settings.farClip = camera->GetFar();
        settings.orthographic = camera->GetOrthographic();
    }
    settings.renderMode = renderMode;
    if (renderMode == kParticleModeVerticalBillboard)
    {
        const Transform* cameraTransform =
            camera != nullptr ? static_cast<Transform*>(camera->GetGameObject().FindComponent(Transform::kClassID)) : nullptr;
        const Vector3f forward = cameraTransform != nullptr ? cameraTransform->TransformDirection(Vector3f::zAxis) : Vector3f::zAxis;
        settings.axis1 = NormalizeWithFallback(Cross(Vector3f::yAxis, forward));
        settings.axis2 = Vector3f::yAxis;
    }
    settings.lengthScale = lengthScale;
    settings.velocityScale = velocityScale;
    settings.cameraVelocityScale = cameraVelocityScale;
    settings.maxParticleSize = maxParticleSize;
    settings.frames = m_UVFrames.data();
    settings.frameCount = static_cast<int>(m_UVFrames.size());
    const float totalFrames = static_cast<float>(settings.frameCount) * m_UVAnimation.cycles;
    settings.totalFrames = totalFrames > 0.0f && totalFrames < 2147483647.0f ? static_cast<int>(totalFrames) : 0;

    if (renderMode == kParticleModeSortedBillboard)
        SortLegacyParticlesBackToFront(settings.particleToView, particles.data(), count, m_SortDepths);

    DynamicVBO& vbo = device.GetDynamicVBO();
    void* vertices = nullptr;
    void* noIndices = nullptr;
    if (!vbo.GetChunk(kLegacyParticleChannels, 4 * count, 0, kDrawQuads, &vertices, &noIndices))
        return;
    BuildLegacyParticleQuads(settings, particles.data(), count, static_cast<LegacyParticleVertex*>(vertices));
    vbo.ReleaseChunk(4 * count, 0);
    // The corners are in view space already.
    device.SetViewMatrix(Matrix4x4f::identity.GetPtr());
    if (const MaterialPropertyBlock* properties = GetCustomProperties())
        device.SetMaterialProperties(*properties);
    vbo.DrawChunk(channels, 2 * count);
    device.SetViewMatrix(view.GetPtr());
}
