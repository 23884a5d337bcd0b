#include "Runtime/Filters/Misc/TrailRenderer.h"

#include <algorithm>

#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/BaseClasses/MessageIdentifier.h"
#include "Runtime/Filters/Misc/StripDrawing.h"
#include "Runtime/GameCode/GameObjectExport.h"
#include "Runtime/Graphics/Transform.h"
#include "Runtime/Input/TimeManager.h"
#include "Runtime/Serialize/TransferFunctions.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Utilities/SettingValueCheck.h"

ZORVO_IMPLEMENT_OBJECT_CLASS_WITH_INIT(TrailRenderer, "Runtime/Filters/Misc/TrailRenderer")
ZORVO_IMPLEMENT_VIRTUAL_TRANSFERS(TrailRenderer)

extern MessageIdentifier kOnTransformChanged;

namespace
{
// Due at once: the delayed-destruction service runs it at its next pass.
constexpr float kDestroyNow = -100.0f;
} // namespace

// Moving only marks the trail; its next update records the point.
void TrailRenderer::InitializeClass()
{
    Zorvo::GameObject::RegisterMessageHandler(
        kClassID, kOnTransformChanged,
        [](Zorvo::Component* receiver, int, MessageData&) { static_cast<TrailRenderer*>(receiver)->SetMoved(); },
        kMessageParameterInt);
}

TrailRenderer::TrailRenderer(MemoryLabel label) : Renderer(kRendererTrail, label)
{
    SetVisible(false);
}

TrailRenderer::~TrailRenderer() = default;

void TrailRenderer::Reset()
{
    Super::Reset();
    const ColorRGBA32 white(255, 255, 255, 255);
    m_Colors = TrailGradient{{white, white, white, white, ColorRGBA32(255, 255, 255, 0)}};
    m_Time = 5.0f;
    m_MinVertexDistance = 0.1f;
    m_Moved = true;
    m_Points.clear();
    m_Times.clear();
}

Transform& TrailRenderer::GetOwnTransform() const
{
    return *static_cast<Transform*>(GetGameObject().FindComponent(Transform::kClassID));
}

void TrailRenderer::UpdateSceneNode()
{
    Super::UpdateSceneNode();
    const float now = static_cast<float>(GetTimeManager().GetCurTime());
    while (!m_Times.empty() && m_Times.back() + m_Time < now)
    {
        m_Times.pop_back();
        m_Points.pop_back();
    }
    if (m_Moved)
    {
        const Vector3f position = GetOwnTransform().GetPosition();
        if (m_Points.empty() || SqrMagnitude(position - m_Points.front()) > m_MinVertexDistance * m_MinVertexDistance)
        {
            m_Points.push_front(position);
            m_Times.push_front(now);
        }
        MinMaxBox grown(m_TrailBounds.GetMin(), m_TrailBounds.GetMax());
        grown.Encapsulate(m_Points.front());
        m_TrailBounds = AABB(grown);
    }
    SetBoundsDirty();
    if (m_Points.size() > 2)
    {
        SetVisible(true);
        if (m_AutodestructState != kAutodestructOff)
            m_AutodestructState = kAutodestructSeen;
    }
    else
    {
        if (m_AutodestructState == kAutodestructSeen && IsWorldPlaying())
            DestroyObjectDelayed(GetGameObjectPtr(), kDestroyNow);
        SetVisible(false);
    }
    SetQueuedForUpdate(true);
    m_Moved = false;
}

void TrailRenderer::Render(int, const VertexChannelBindings& channels)
{
    const int count = static_cast<int>(m_Points.size());
    if (count < 2)
        return;
    TemporaryPoints points(count);
    std::copy(m_Points.begin(), m_Points.end(), points.Get());
    points.Get()[0] = GetOwnTransform().GetPosition();
    MinMaxBox drawn;
    m_Parameters.bounds = &drawn;
    m_Parameters.gradient = m_Colors.keys;
    const bool drew = DrawLineStrip(m_Parameters, points.Get(), count, m_CustomProperties, channels);
    m_Parameters.bounds = nullptr;
    m_Parameters.gradient = nullptr;
    if (!drew)
        return;
    drawn.Expand(std::max(m_Parameters.startWidth, m_Parameters.endWidth));
    m_TrailBounds = AABB(drawn);
}

void TrailRenderer::RefreshWorldTransform()
{
    RefreshWithWorldBounds(m_TrailBounds);
}

namespace
{
// What each number of a trail can mean, for its setter and for stored data alike.
constexpr float kLongestTrail = 1e7f;
constexpr SettingMember kTrailTime{"m_Time", "time", {0.0f, kLongestTrail}, 5.0f};
constexpr SettingMember kTrailStartWidth{"m_StartWidth", "startWidth", {-kLongestTrail, kLongestTrail}, 1.0f};
constexpr SettingMember kTrailEndWidth{"m_EndWidth", "endWidth", {-kLongestTrail, kLongestTrail}, 1.0f};
constexpr SettingMember kTrailMinVertexDistance{"m_MinVertexDistance", "minVertexDistance", {0.0f, kLongestTrail},
                                                0.1f};
} // namespace

void TrailRenderer::CheckConsistency()
{
    Super::CheckConsistency();
    const std::string name = GetName();
    for (auto [value, row] : {std::pair{&m_Time, &kTrailTime}, std::pair{&m_Parameters.startWidth, &kTrailStartWidth},
                              std::pair{&m_Parameters.endWidth, &kTrailEndWidth},
                              std::pair{&m_MinVertexDistance, &kTrailMinVertexDistance}})
        CheckStoredSetting(*value, *row, "TrailRenderer", name, GetInstanceID());
}

void TrailRenderer::SetTime(float time)
{
    if (AcceptSetting(time, kTrailTime, "TrailRenderer", GetInstanceID()))
        m_Time = time;
}

void TrailRenderer::SetStartWidth(float width)
{
    if (AcceptSetting(width, kTrailStartWidth, "TrailRenderer", GetInstanceID()))
        m_Parameters.startWidth = width;
}

void TrailRenderer::SetEndWidth(float width)
{
    if (AcceptSetting(width, kTrailEndWidth, "TrailRenderer", GetInstanceID()))
        m_Parameters.endWidth = width;
}

void TrailRenderer::SetMinVertexDistance(float distance)
{
    if (AcceptSetting(distance, kTrailMinVertexDistance, "TrailRenderer", GetInstanceID()))
        m_MinVertexDistance = distance;
}
