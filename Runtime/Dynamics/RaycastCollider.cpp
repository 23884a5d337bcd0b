#include "Runtime/Dynamics/RaycastCollider.h"

#include <algorithm>
#include <cmath>

#include "Platform/PhysicsKit/PhysicsScene.h"
#include "Runtime/Dynamics/PhysicMaterial.h"
#include "Runtime/Dynamics/PhysicsPose.h"
#include "Runtime/Dynamics/PhysicsValueCheck.h"
#include "Runtime/Serialize/TransferFunctions.h"

ZORVO_IMPLEMENT_OBJECT_CLASS(RaycastCollider, "Runtime/Dynamics/RaycastCollider")
ZORVO_IMPLEMENT_VIRTUAL_TRANSFERS(RaycastCollider)

namespace
{
constexpr float kMinimumLength = 1e-5f;
constexpr float kSolidRadius = 1e-5f;
constexpr float kTriggerRadius = 0.05f;
} // namespace

RaycastCollider::~RaycastCollider() = default;

void RaycastCollider::PostReset()
{
    Super::PostReset();
    AABB bounds;
    if (GetMeshBounds(bounds))
    {
        m_Length = bounds.GetExtent().y;
        m_Center = bounds.GetCenter();
    }
    else
    {
        m_Length = 1.0f;
        m_Center = Vector3f::zero;
    }
    ShapeChanged();
}

// The capsule spans the ray: from the centre down one length, turned half a turn about X to point down.
bool RaycastCollider::FillShapeDesc(PhysicsKit::ShapeDesc& desc, const Vector3f& scale) const
{
    desc.type = PhysicsKit::kShapeCapsule;
    desc.radius = GetIsTrigger() ? kTriggerRadius : kSolidRadius;
    desc.height = std::max(kMinimumLength, std::fabs(scale.y * m_Length));
    desc.localPosition = ToKit(Scale(m_Center - Vector3f(0.0f, m_Length * 0.5f, 0.0f), scale));
    desc.localRotation = PhysicsKit::Quat{1.0f, 0.0f, 0.0f, 0.0f};
    return true;
}

void RaycastCollider::CheckStoredValues()
{
    CheckStoredNumbers(*this, {{m_Length, "m_Length", kAnyFinite, 1.0f}}, {{m_Center, "m_Center", Vector3f::zero}});
}

void RaycastCollider::SetCenter(const Vector3f& center)
{
    if (center == m_Center)
        return;
    m_Center = center;
    ShapeChanged();
}

void RaycastCollider::SetLength(float length)
{
    if (length == m_Length)
        return;
    m_Length = length;
    ShapeChanged();
}
