// Culling of the Animation component: whether it is advanced while nobody
// sees what it animates, by its renderers or by a box tested by the cameras.

#include <algorithm>

#include "Runtime/Animation/Animation.h"
#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/Graphics/Transform.h"
#include "Runtime/Input/TimeManager.h"
#include "Runtime/Utilities/LogAssert.h"

namespace
{
constexpr int kRendererClassID = 25;

Renderer* FirstRenderer(Zorvo::GameObject& gameObject)
{
    for (int i = 0; i < gameObject.GetComponentCount(); ++i)
        if (Object::IsDerivedFromClassID(gameObject.GetComponentClassIDAtIndex(i), kRendererClassID))
            return static_cast<Renderer*>(&gameObject.GetComponentAtIndex(i));
    return nullptr;
}
} // namespace

int Animation::CullingHooks::GetCullingLayer() const
{
    const Zorvo::GameObject* gameObject = m_Owner.GetGameObjectPtr();
    return gameObject != nullptr ? static_cast<int>(gameObject->GetLayer()) : 0;
}

void Animation::SetCullingType(int type)
{
    const int old = m_CullingType;
    if (type == old)
        return;
    if (old == kCullingBasedOnRenderers)
        ClearCullingRenderers();
    else if (old == kCullingBasedOnClipBounds || old == kCullingBasedOnUserBounds)
        UnlinkCullingRecord();
    m_CullingType = type;
    if (type == kCullingBasedOnClipBounds)
        RecomputeClipBounds();
    if (type == kCullingBasedOnClipBounds || type == kCullingBasedOnUserBounds)
        LinkCullingRecord();
    else if (type == kCullingBasedOnRenderers && !m_States.empty())
        SetupRendererCulling();
}

AABB Animation::GetLocalBounds() const
{
    if (m_CullingType == kCullingBasedOnClipBounds)
        return m_ClipBounds;
    if (m_CullingType == kCullingBasedOnUserBounds)
        return m_UserAABB;
    return AABB(Vector3f::zero, Vector3f::zero);
}

void Animation::SetUserBounds(const AABB& bounds)
{
    m_UserAABB = bounds;
    SetCullingType(kCullingBasedOnUserBounds);
}

void Animation::LinkCullingRecord()
{
    if (Zorvo::Scene* scene = Zorvo::GetScenePtr())
        scene->AddCullingBoundsClient(m_CullingHooks);
}

void Animation::UnlinkCullingRecord()
{
    m_CullingHooks.RemoveFromCullingList();
}

void Animation::SetupRendererCulling()
{
    ClearCullingRenderers();
    if (Zorvo::GameObject* gameObject = GetGameObjectPtr())
        if (Transform* transform = gameObject->FindComponentExact<Transform>())
            CollectCullingRenderers(*transform);
    if (m_CullingType == kCullingBasedOnRenderers)
    {
        UpdateVisibleFromRenderers();
        return;
    }
    ClearCullingRenderers();
    LogStringObject(FormatString("Multiple visibility culling animations in the same hierarchy, animation culling for "
                                 "animation component in %s will be turned off.",
                                 GetName().c_str()),
                    GetInstanceID());
    RegisterWithManager();
}

void Animation::CollectCullingRenderers(Transform& transform)
{
    Zorvo::GameObject* gameObject = transform.GetGameObjectPtr();
    if (Renderer* renderer = gameObject != nullptr ? FirstRenderer(*gameObject) : nullptr)
    {
        if (renderer->GetCullingOwner() != nullptr)
        {
            m_CullingType = kCullingAlwaysAnimate;
            return;
        }
        m_CullingRenderers.push_back(renderer);
        renderer->SetCullingOwner(&m_CullingHooks);
    }
    for (size_t i = 0; i < transform.GetChildrenCount() && m_CullingType == kCullingBasedOnRenderers; ++i)
        CollectCullingRenderers(transform.GetChild(i));
}

void Animation::ClearCullingRenderers()
{
    for (Renderer* renderer : m_CullingRenderers)
        renderer->SetCullingOwner(nullptr);
    m_CullingRenderers.clear();
}

void Animation::RemoveCullingRenderer(Renderer& renderer)
{
    auto found = std::find(m_CullingRenderers.begin(), m_CullingRenderers.end(), &renderer);
    if (found == m_CullingRenderers.end())
        return;
    *found = m_CullingRenderers.back();
    m_CullingRenderers.pop_back();
}

void Animation::UpdateVisibleFromRenderers()
{
    const bool visible = std::any_of(m_CullingRenderers.begin(), m_CullingRenderers.end(),
                                     [](const Renderer* renderer) { return renderer->IsVisibleInScene(); });
    SetVisible(visible);
}

void Animation::SetVisible(bool visible)
{
    m_Visible = visible;
    if (!IsWorldPlaying())
        return;
    const bool wasLinked = m_ManagerNode.IsInList();
    RegisterWithManager();
    if (m_ManagerNode.IsInList() && !wasLinked)
        if (TimeManager* time = GetTimeManagerPtr())
            UpdateAnimation(time->GetCurTime());
}

void Animation::CalculateWorldCullingBounds(AABB& worldBounds) const
{
    const AABB local = GetLocalBounds();
    const Zorvo::GameObject* gameObject = GetGameObjectPtr();
    const Transform* transform = gameObject != nullptr ? gameObject->FindComponentExact<Transform>() : nullptr;
    if (transform == nullptr)
    {
        worldBounds = local;
        return;
    }
    TransformAABB(local, transform->GetLocalToWorldMatrix(), worldBounds);
}

AABB Animation::CalculateClipBounds() const
{
    MinMaxBox box;
    for (const PPtr<AnimationClip>& reference : m_Animations)
    {
        const AnimationClip* clip = reference;
        if (clip == nullptr)
            continue;
        box.Encapsulate(clip->GetBounds().GetMin());
        box.Encapsulate(clip->GetBounds().GetMax());
    }
    if (!box.IsValid())
        return AABB(Vector3f::zero, Vector3f::zero);
    return AABB(box);
}

void Animation::RecomputeClipBounds()
{
    m_ClipBounds = CalculateClipBounds();
}
