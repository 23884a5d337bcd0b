#include "Runtime/Camera/LODGroup.h"

#include <algorithm>
#include <cmath>

#include "Runtime/BaseClasses/MessageIdentifier.h"
#include "Runtime/Camera/LODGroupManager.h"
#include "Runtime/Camera/Scene.h"
#include "Runtime/Camera/BaseRenderer.h"
#include "Runtime/Graphics/Transform.h"
#include "Runtime/Serialize/TransferFunctions.h"
#include "Runtime/Settings/QualitySettings.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/Word.h"

ZORVO_IMPLEMENT_OBJECT_CLASS_WITH_INIT(LODGroup, "Runtime/Camera/LODGroup")
ZORVO_IMPLEMENT_VIRTUAL_TRANSFERS(LODGroup)

extern MessageIdentifier kOnTransformChanged;

namespace
{
void OnLODGroupTransformChanged(Zorvo::Component* receiver, int, MessageData& data)
{
    static_cast<LODGroup*>(receiver)->OnTransformChanged(static_cast<int>(data.data));
}

// The renderer's scene node, null while it is not in the scene.
SceneNode* FindSceneNode(const BaseRenderer& renderer)
{
    Zorvo::Scene* scene = Zorvo::GetScenePtr();
    const int handle = renderer.GetSceneHandle();
    if (scene == nullptr || handle < 0 || handle >= scene->GetNodeCount())
        return nullptr;
    return &scene->GetNode(handle);
}

const float kDefaultLODHeights[] = {0.6f, 0.3f, 0.1f};

// The quality level's values reach the manager while it exists.
void SetManagerLODBias(float bias)
{
    if (LODGroupManager* manager = GetLODGroupManager())
        manager->SetLODBias(bias);
}

void SetManagerMaximumLODLevel(int level)
{
    if (LODGroupManager* manager = GetLODGroupManager())
        manager->SetMaximumLODLevel(level);
}

void InstallQualityReceivers(void (*lodBias)(float), void (*maximumLODLevel)(int))
{
    QualityReceivers receivers = GetQualityReceivers();
    receivers.setLODBias = lodBias;
    receivers.setMaximumLODLevel = maximumLODLevel;
    SetQualityReceivers(receivers);
}
} // namespace

void LODGroup::InitializeClass()
{
    CreateLODGroupManager();
    InstallQualityReceivers(&SetManagerLODBias, &SetManagerMaximumLODLevel);
    Zorvo::GameObject::RegisterMessageHandler(kClassID, kOnTransformChanged, &OnLODGroupTransformChanged,
                                              kMessageParameterInt);
}

void LODGroup::CleanupClass()
{
    InstallQualityReceivers(nullptr, nullptr);
    DestroyLODGroupManager();
}

LODGroup::~LODGroup()
{
    Unregister();
}

void LODGroup::AfterLoad(int mode)
{
    Super::AfterLoad(mode);
    Unregister();
    if (IsActive())
        Register();
}

void LODGroup::CheckConsistency()
{
    Super::CheckConsistency();
    if (m_LODs.size() > kMaximumLODLevels)
        m_LODs.resize(kMaximumLODLevels);
}

void LODGroup::Reset()
{
    Super::Reset();
    m_LocalReferencePoint = Vector3f(0, 0, 0);
    m_Size = 1.0f;
    m_ScreenRelativeTransitionHeight = 0.0f;
    m_LODs.clear();
}

void LODGroup::PostReset()
{
    Super::PostReset();
    for (float height : kDefaultLODHeights)
    {
        LOD lod;
        lod.screenRelativeHeight = height;
        m_LODs.push_back(lod);
    }
}

void LODGroup::Deactivate(int operation)
{
    Super::Deactivate(operation);
    Unregister();
}

void LODGroup::SetLocalReferencePoint(const Vector3f& point)
{
    m_LocalReferencePoint = point;
    ReRegister();
}

void LODGroup::SetSize(float size)
{
    m_Size = size;
    ReRegister();
}

void LODGroup::ReRegister()
{
    if (m_LODGroupIndex == -1)
        return;
    Unregister();
    Register();
}

void LODGroup::SetLODGroupIndex(int index)
{
    m_LODGroupIndex = index;
    for (BaseRenderer* renderer : m_ClaimedRenderers)
        if (SceneNode* node = FindSceneNode(*renderer))
            node->lodGroup = index;
}

Vector3f LODGroup::GetWorldReferencePoint() const
{
    const auto* transform = static_cast<const Transform*>(GetGameObject().FindComponent(Transform::kClassID));
    return transform != nullptr ? transform->TransformPoint(m_LocalReferencePoint) : m_LocalReferencePoint;
}

float LODGroup::GetWorldSize() const
{
    const auto* transform = static_cast<const Transform*>(GetGameObject().FindComponent(Transform::kClassID));
    if (transform == nullptr)
        return m_Size;
    const Vector3f scale = transform->GetWorldScaleLossy();
    return m_Size * std::max({std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)});
}

void LODGroup::Register()
{
    LODGroupManager* manager = GetLODGroupManager();
    if (m_Enabled && manager != nullptr)
        manager->AddLODGroup(*this, GetWorldReferencePoint(), GetWorldSize());
    else
        m_LODGroupIndex = 0;
    RegisterRenderers();
}

void LODGroup::RegisterRenderers()
{
    for (size_t level = 0; level < m_LODs.size(); ++level)
    {
        const uint32_t bit = 1u << level;
        for (const LODRenderer& entry : m_LODs[level].renderers)
        {
            BaseRenderer* renderer = BaseRenderer::Resolve(entry.renderer);
            if (renderer == nullptr)
                continue;
            SceneNode* node = FindSceneNode(*renderer);
            if (renderer->GetLODGroup() == nullptr)
            {
                renderer->SetLODGroup(this);
                if (node != nullptr)
                {
                    node->lodGroup = m_LODGroupIndex;
                    node->lodMask = bit;
                }
                m_ClaimedRenderers.push_back(renderer);
            }
            else if (renderer->GetLODGroup() != this)
            {
                const Zorvo::Component& owner = *renderer->GetOwnerComponent();
                WarningStringObject(FormatString("Renderer '%s' is registered with more than one LODGroup ('%s' and '%s').",
                                                 owner.GetName().c_str(), GetName().c_str(),
                                                 renderer->GetLODGroup()->GetName().c_str()),
                                    owner.GetInstanceID());
            }
            else if (node != nullptr)
                node->lodMask |= bit;
        }
    }
}

void LODGroup::Unregister()
{
    if (m_LODGroupIndex == -1)
        return;
    for (BaseRenderer* renderer : m_ClaimedRenderers)
    {
        renderer->SetLODGroup(nullptr);
        if (SceneNode* node = FindSceneNode(*renderer))
        {
            node->lodGroup = 0;
            node->lodMask = 0;
        }
    }
    m_ClaimedRenderers.clear();
    if (m_LODGroupIndex == 0)
        m_LODGroupIndex = -1;
    else if (LODGroupManager* manager = GetLODGroupManager())
        manager->RemoveLODGroup(*this);
}

void LODGroup::GetRendererLODMask(BaseRenderer& renderer, int& index, uint32_t& mask) const
{
    const int instanceID = renderer.GetOwnerComponent()->GetInstanceID();
    mask = 0;
    for (size_t level = 0; level < m_LODs.size(); ++level)
        for (const LODRenderer& entry : m_LODs[level].renderers)
            if (entry.renderer.GetInstanceID() == instanceID)
                mask |= 1u << level;
    index = m_LODGroupIndex;
}

void LODGroup::RemoveRenderer(BaseRenderer& renderer)
{
    auto found = std::find(m_ClaimedRenderers.begin(), m_ClaimedRenderers.end(), &renderer);
    if (found == m_ClaimedRenderers.end())
        return;
    *found = m_ClaimedRenderers.back();
    m_ClaimedRenderers.pop_back();
}

void LODGroup::OnTransformChanged(int mask)
{
    LODGroupManager* manager = GetLODGroupManager();
    if (m_LODGroupIndex <= 0 || manager == nullptr)
        return;
    if ((mask & kScaleChanged) != 0)
        manager->UpdateLODGroupParameters(m_LODGroupIndex, *this, GetWorldReferencePoint(), GetWorldSize());
    else
        manager->UpdateLODGroupReferencePoint(m_LODGroupIndex, GetWorldReferencePoint());
}
