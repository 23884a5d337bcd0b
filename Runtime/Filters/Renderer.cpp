#include "Runtime/Filters/Renderer.h"

#include <algorithm>
#include <cmath>

#include "Runtime/BaseClasses/MessageIdentifier.h"
#include "Runtime/Camera/LODGroup.h"
#include "Runtime/Camera/Matrices/RenderQueueHelpers.h"
#include "Runtime/Camera/Scene.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/MaterialPropertyBlock.h"
#include "Runtime/Graphics/Transform.h"
#include "Runtime/Serialize/TransferFunctions.h"
#include "Runtime/Shaders/ImmediatePass.h"
#include "Runtime/Shaders/Material.h"

ZORVO_IMPLEMENT_OBJECT_CLASS_WITH_INIT(Renderer, "Runtime/Filters/Renderer")
ZORVO_IMPLEMENT_VIRTUAL_TRANSFERS(Renderer)

extern MessageIdentifier kOnTransformChanged;
extern MessageIdentifier kOnLayersChanged;
extern MessageIdentifier kOnBecameVisible;
extern MessageIdentifier kOnBecameInvisible;

namespace
{
// Held by reference: unloading every object deletes it too.
PPtr<Transform> s_HiddenIdentityTransform;

void OnRendererTransformChanged(Zorvo::Component* receiver, int, MessageData&)
{
    static_cast<Renderer*>(receiver)->SetTransformDirty();
}

void OnRendererLayersChanged(Zorvo::Component* receiver, int, MessageData&)
{
    auto* renderer = static_cast<Renderer*>(receiver);
    if (renderer->GetSceneHandle() != -1)
        Zorvo::GetScene().GetNode(renderer->GetSceneHandle()).layer = renderer->GetLayer();
}
} // namespace

void Renderer::InitializeClass()
{
    Zorvo::GameObject::RegisterMessageHandler(kClassID, kOnTransformChanged, &OnRendererTransformChanged,
                                              kMessageParameterInt);
    Zorvo::GameObject::RegisterMessageHandler(kClassID, kOnLayersChanged, &OnRendererLayersChanged,
                                              kMessageParameterNone);
}

Renderer::Renderer(RendererType type, MemoryLabel label) : Zorvo::Component(label), BaseRenderer(type) {}

// A renderer deleted without being deactivated first must not leave its
// node behind for culling to read.
Renderer::~Renderer()
{
    if (m_SceneHandle != -1)
    {
        if (Zorvo::Scene* scene = Zorvo::GetScenePtr())
            scene->RemoveRenderer(m_SceneHandle);
    }
    if (LODGroup* group = GetLODGroup())
        group->RemoveRenderer(*this);
    delete m_CustomProperties;
    SetQueuedForUpdate(false);
    if (m_CullingOwner != nullptr)
        m_CullingOwner->RendererDestroyed(*this);
}

void Renderer::PostReset()
{
    Super::PostReset();
    SetMaterialCount(1);
}

void Renderer::CheckConsistency()
{
    Super::CheckConsistency();
    FixSubsetIndices();
}

void Renderer::AfterLoad(int mode)
{
    Super::AfterLoad(mode);
    if ((mode & Zorvo::kDidLoadFromDisk) == 0)
        SetVisible(m_Visible);
    SetQueuedForUpdate(IsActive());
}

void Renderer::Deactivate(int operation)
{
    Super::Deactivate(operation);
    RemoveFromScene();
    SetQueuedForUpdate(false);
}

// ---------------------------------------------------------------------------
// Scene membership

bool Renderer::ShouldBeInScene() const
{
    return m_Enabled && m_Visible && IsActive();
}

void Renderer::SetEnabled(bool enabled)
{
    m_Enabled = enabled;
    SetVisible(m_Visible);
}

void Renderer::SetVisible(bool visible)
{
    m_Visible = visible;
    if (m_CullingOwner != nullptr)
        m_CullingOwner->RendererVisibilityChanged();
    const bool shouldBeInScene = ShouldBeInScene();
    if (shouldBeInScene == (m_SceneHandle != -1))
        return;
    if (shouldBeInScene)
        SetQueuedForUpdate(true);
    else
    {
        RemoveFromScene();
        SetQueuedForUpdate(false);
    }
}

void Renderer::RemoveFromScene()
{
    if (m_SceneHandle == -1)
        return;
    const bool wasVisible = IsVisibleInScene();
    Zorvo::GetScene().RemoveRenderer(m_SceneHandle);
    m_SceneHandle = -1;
    if (wasVisible)
        BecameInvisible();
}

void Renderer::UpdateSceneNode()
{
    if (!ShouldBeInScene())
    {
        RemoveFromScene();
        return;
    }
    Zorvo::Scene* scene = Zorvo::GetScenePtr();
    if (scene == nullptr)
        return;
    if (m_SceneHandle == -1)
        m_SceneHandle = scene->AddRenderer(*this);
    if (m_SceneHandle == -1)
        return;
    scene->SetNodeBounds(m_SceneHandle, GetWorldAABB());
    RefreshNodeWillRender();
    SceneNode& node = scene->GetNode(m_SceneHandle);
    node.layer = GetLayer();
    node.lodGroup = 0;
    node.lodMask = 0;
    if (LODGroup* group = GetLODGroup())
        group->GetRendererLODMask(*this, node.lodGroup, node.lodMask);
}

void Renderer::RefreshNodeWillRender()
{
    Zorvo::Scene& scene = Zorvo::GetScene();
    scene.GetNode(m_SceneHandle).needsWillRender =
        (GetGameObject().GetSupportedMessages() & Zorvo::kOnWillRenderObject) != 0;
}

void Renderer::MessageMaskChanged(int mask)
{
    Super::MessageMaskChanged(mask);
    if (m_SceneHandle != -1)
        RefreshNodeWillRender();
}

void Renderer::SetTransformDirty()
{
    m_TransformDirty = true;
    SetBoundsDirty();
}

void Renderer::SetBoundsDirty()
{
    m_BoundsDirty = true;
    if (m_SceneHandle != -1)
        Zorvo::GetScene().SetNodeDirty(m_SceneHandle);
}

// ---------------------------------------------------------------------------
// Visibility

void Renderer::BecameVisible()
{
    BaseRenderer::BecameVisible();
    if (m_CullingOwner != nullptr)
        m_CullingOwner->RendererBecameVisible();
    SendMessageToComponents(kOnBecameVisible);
}

void Renderer::BecameInvisible()
{
    BaseRenderer::BecameInvisible();
    if (m_CullingOwner != nullptr)
        m_CullingOwner->RendererVisibilityChanged();
    SendMessageToComponents(kOnBecameInvisible);
}

int Renderer::GetLayer() const
{
    const Zorvo::GameObject* gameObject = GetGameObjectPtr();
    return gameObject != nullptr ? static_cast<int>(gameObject->GetLayer()) : 0;
}

// ---------------------------------------------------------------------------
// Placement and bounds

Transform& Renderer::GetTransformForRendering() const
{
    if (m_SubsetIndices.empty())
        return *static_cast<Transform*>(GetGameObject().FindComponent(Transform::kClassID));
    if (Transform* root = m_StaticBatchRoot)
        return *root;
    CreateHiddenIdentityTransform();
    return *static_cast<Transform*>(s_HiddenIdentityTransform);
}

Transform* Renderer::GetStaticBatchRoot() const
{
    return m_StaticBatchRoot;
}

Matrix4x4f Renderer::GetLocalToWorldMatrix() const
{
    return GetTransformForRendering().GetLocalToWorldMatrix();
}

Matrix4x4f Renderer::GetWorldToLocalMatrix() const
{
    return GetTransformForRendering().GetWorldToLocalMatrix();
}

void Renderer::RefreshWithWorldBounds(const AABB& worldBounds)
{
    const Transform& transform = GetTransformForRendering();
    TransformInfo& info = m_TransformInfo;
    info.transformType = transform.CalculateTransformMatrix(info.worldMatrix);
    info.invScale = 1.0f;
    info.worldAABB = worldBounds;
    Vector3f position;
    Quaternionf rotation;
    transform.GetPositionAndRotation(position, rotation);
    InverseTransformAABB(worldBounds, position, rotation, info.localAABB);
}

void Renderer::RefreshWorldTransform()
{
    const Transform& transform = GetTransformForRendering();
    TransformInfo& info = m_TransformInfo;
    if (m_TransformDirty)
    {
        info.invScale = 1.0f;
        info.transformType = transform.CalculateTransformMatrix(info.worldMatrix);
    }
    if (m_BoundsDirty)
        RecomputeLocalBounds();
    TransformAABB(info.localAABB, info.worldMatrix, info.worldAABB);
    if ((info.transformType & (kTransformUniformScale | kTransformNonUniformScale)) == 0)
        return;
    Matrix4x4f scaleMatrix;
    float uniformScale = 1.0f;
    info.transformType = transform.CalculateTransformMatrixAndScale(info.worldMatrix, scaleMatrix, uniformScale);
    info.invScale = 1.0f / uniformScale;
    if ((info.transformType & kTransformNonUniformScale) != 0)
    {
        RecomputeLocalBounds();
        TransformAABB(info.localAABB, scaleMatrix, info.localAABB);
    }
}

// ---------------------------------------------------------------------------
// Materials

int Renderer::GetSubsetIndex(int index) const
{
    return m_SubsetIndices.empty() ? index : static_cast<int>(m_SubsetIndices[static_cast<size_t>(index)]);
}

void Renderer::SetMaterialCount(int count)
{
    if (count == GetMaterialCount())
        return;
    m_Materials.resize(static_cast<size_t>(count));
    FixSubsetIndices();
    SetBoundsDirty();
}

void Renderer::SetMaterial(PPtr<Zorvo::Material> material, int index)
{
    if (index >= 0 && index < GetMaterialCount())
        m_Materials[static_cast<size_t>(index)] = material;
}

void Renderer::GrowAndSetMaterial(PPtr<Zorvo::Material> material, int index)
{
    SetMaterialCount(std::max(GetMaterialCount(), index + 1));
    SetMaterial(material, index);
}

Zorvo::Material* Renderer::GetSharedMaterial(int index) const
{
    return index >= 0 && index < GetMaterialCount() ? static_cast<Zorvo::Material*>(GetMaterial(index)) : nullptr;
}

void Renderer::GrowAndSetSubsetIndex(int index, int subMesh)
{
    SetMaterialCount(std::max(GetMaterialCount(), index + 1));
    SetSubsetIndex(index, subMesh);
}

void Renderer::SetSubsetIndex(int index, int subMesh)
{
    if (index < 0 || index >= GetMaterialCount())
        return;
    if (m_SubsetIndices.empty())
    {
        m_SubsetIndices.resize(m_Materials.size());
        for (size_t i = 0; i < m_SubsetIndices.size(); ++i)
            m_SubsetIndices[i] = static_cast<uint32_t>(i);
    }
    m_SubsetIndices[static_cast<size_t>(index)] = static_cast<uint32_t>(subMesh);
    SetBoundsDirty();
}

void Renderer::SetStaticBatchRoot(PPtr<Transform> root)
{
    m_StaticBatchRoot = root;
    SetTransformDirty();
}

void Renderer::FixSubsetIndices()
{
    if (m_SubsetIndices.empty() || m_SubsetIndices.size() == m_Materials.size())
        return;
    const size_t oldSize = m_SubsetIndices.size();
    m_SubsetIndices.resize(m_Materials.size());
    for (size_t i = oldSize; i < m_SubsetIndices.size(); ++i)
        m_SubsetIndices[i] = static_cast<uint32_t>(i);
    SetBoundsDirty();
}

// ---------------------------------------------------------------------------
// Property block and the hidden identity transform

MaterialPropertyBlock& Renderer::GetOrCreatePropertyBlock()
{
    if (m_CustomProperties == nullptr)
        m_CustomProperties = new MaterialPropertyBlock();
    return *m_CustomProperties;
}

void Renderer::SetPropertyBlock(const MaterialPropertyBlock& block)
{
    delete m_CustomProperties;
    m_CustomProperties = new MaterialPropertyBlock(block);
}

void Renderer::ClearPropertyBlock()
{
    delete m_CustomProperties;
    m_CustomProperties = nullptr;
}

void Renderer::CreateHiddenIdentityTransform()
{
    if (static_cast<Transform*>(s_HiddenIdentityTransform) != nullptr)
        return;
    auto* transform =
        static_cast<Transform*>(CreateObjectFromClassID(Transform::kClassID, 0, kMemTransform, CreateLocked));
    transform->SetHideFlags(HideAndDontSave);
    transform->Reset();
    s_HiddenIdentityTransform = transform;
}

void Renderer::DestroyHiddenIdentityTransform()
{
    if (auto* transform = static_cast<Transform*>(s_HiddenIdentityTransform))
        DestroySingleObject(transform);
    s_HiddenIdentityTransform = PPtr<Transform>();
}

Vector3f Renderer::GetLightProbeInterpolationPosition(const TransformInfo* info)
{
    if (Transform* anchor = m_LightProbeAnchor)
        return anchor->GetPosition();
    return BaseRenderer::GetLightProbeInterpolationPosition(info);
}

// Copy on read: a shared material becomes this renderer's own instance the first time it is asked for.
Zorvo::Material* Renderer::GetInstantiatedMaterial(int index)
{
    Zorvo::Material* shared = GetSharedMaterial(index);
    Zorvo::Material* own = Zorvo::Material::GetInstantiatedMaterial(shared, GetInstanceID(), false);
    if (own == nullptr || own == shared)
        return own;
    GrowAndSetMaterial(PPtr<Zorvo::Material>(own), index);
    return own;
}

void Renderer::RenderNow(int materialIndex)
{
    GfxDevice& device = GetGfxDevice();
    const Matrix4x4f savedView(device.GetViewMatrix());
    const Matrix4x4f savedWorld(device.GetWorldMatrix());
    if (materialIndex >= 0 && materialIndex < GetMaterialCount())
    {
        SetObjectMatrixFromTransform(GetTransformForRendering());
        Render(GetSubsetIndex(materialIndex), GetLastSetPassChannels());
    }
    device.SetViewMatrix(savedView.GetPtr());
    device.SetWorldMatrix(savedWorld.GetPtr());
}
