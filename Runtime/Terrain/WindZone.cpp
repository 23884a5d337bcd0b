#include "Runtime/Terrain/WindZone.h"

#include <cmath>

#include "Runtime/Graphics/Transform.h"
#include "Runtime/Input/TimeManager.h"
#include "Runtime/Serialize/TransferFunctions.h"

ZORVO_IMPLEMENT_OBJECT_CLASS(WindZone, "Runtime/Terrain/WindZone")
ZORVO_IMPLEMENT_VIRTUAL_TRANSFERS(WindZone)

WindZone::WindZone(MemoryLabel label)
    : Behaviour(label), m_Mode(kDirectional), m_Radius(20), m_WindMain(1), m_WindTurbulence(1),
      m_WindPulseMagnitude(0.5f), m_WindPulseFrequency(0.01f), m_Node(this)
{
}

WindZone::~WindZone()
{
    m_Node.Unlink();
}

void WindZone::RegisterWithManager()
{
    m_Node.Unlink();
    WindManager::Get().GetZones().push_back(m_Node);
}

void WindZone::UnregisterFromManager()
{
    m_Node.Unlink();
}

Vector4f WindZone::ComputeWindForce(const AABB& bounds, float time) const
{
    const Vector3f& center = bounds.GetCenter();
    const float phase = center.x * 0.1f + time * kPI * m_WindPulseFrequency + center.z * 0.1f;
    float pulse = (std::cos(phase) + std::cos(0.375f * phase) + std::cos(0.05f * phase)) * 0.333f * m_WindPulseMagnitude + 1;
    const Zorvo::GameObject* gameObject = GetGameObjectPtr();
    const Transform* transform = gameObject != nullptr ? gameObject->FindComponentExact<Transform>() : nullptr;
    if (transform == nullptr)
        return Vector4f(0, 0, 0, 0);
    Vector3f direction;
    if (m_Mode == kDirectional)
        direction = NormalizeWithFallback(transform->TransformDirection(Vector3f(0, 0, 1)));
    else
    {
        const Vector3f zone = transform->GetPosition();
        const float falloff = 1 - SqrDistancePointToAABB(zone, bounds) / (m_Radius * m_Radius);
        // Written so that a zero radius (NaN or minus infinity) blows nothing too.
        if (!(falloff > 0))
            return Vector4f(0, 0, 0, 0);
        // Aimed a quarter of the box height above its centre; a zone right there gives no direction.
        const Vector3f aim(center.x, center.y + 0.25f * 2 * bounds.GetExtent().y, center.z);
        direction = NormalizeWithFallback(aim - zone);
        pulse *= falloff;
    }
    const float strength = m_WindMain * pulse;
    return Vector4f(direction.x * strength, direction.y * strength, direction.z * strength, m_WindTurbulence * pulse);
}

WindManager& WindManager::Get()
{
    static WindManager manager;
    return manager;
}

Vector4f WindManager::ComputeWind(const AABB& bounds)
{
    const TimeManager* time = GetTimeManagerPtr();
    const float t = time != nullptr ? static_cast<float>(time->GetTimeSinceLevelLoad()) : 0.0f;
    Vector4f wind(0, 0, 0, 0);
    for (ListNode<WindZone>& node : m_Zones)
        wind += (*node).ComputeWindForce(bounds, t);
    return wind;
}
