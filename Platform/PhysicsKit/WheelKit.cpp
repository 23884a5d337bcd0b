#include "Platform/PhysicsKit/WheelKit.h"

#include <algorithm>
#include <cmath>

#include "Platform/PhysicsKit/BulletConversions.h"

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

namespace PhysicsKit
{
namespace
{
// The ground the suspension ray meets: actors of colliding groups other than the wheel's own.
struct SuspensionRayCallback : btCollisionWorld::ClosestRayResultCallback
{
    SuspensionRayCallback(const btVector3& from, const btVector3& to, const Actor* own, const Scene& scene, int group)
        : ClosestRayResultCallback(from, to), m_Own(own), m_Scene(scene), m_Group(group)
    {
    }

    bool needsCollision(btBroadphaseProxy* proxy) const override
    {
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        return object->getUserIndex() == kActorObject && ActorOf(object) != m_Own &&
               m_Scene.getGroupCollisionFlag(m_Group, object->getUserIndex2());
    }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override
    {
        // Each closer candidate replaces the last: the shape is found once, for the closest.
        m_Part = PartOf(result.m_localShapeInfo);
        return ClosestRayResultCallback::addSingleResult(result, normalInWorldSpace);
    }

    const Actor* m_Own;
    const Scene& m_Scene;
    int m_Group;
    ResultPart m_Part;
};

// Of the force that would stop a sideways slip within one step, the part a step takes: the
// wheels of a body push on each other through its rolling, and taking all of it each step makes them rock.
constexpr btScalar kLateralSlipRelaxation = 0.5f;

// The tyre force for a slip velocity, clamped to the part given of what would stop the slip within the step.
btScalar TireForce(const TireFunctionDesc& function, btScalar slip, btScalar denominator, btScalar dt, btScalar part = 1.0f)
{
    const btScalar force = EvaluateTireFunction(function, static_cast<float>(slip));
    const btScalar stopping = part * std::fabs(slip) / std::max(denominator * dt, btScalar(1e-9f));
    return std::copysign(std::min(std::fabs(force), stopping), force);
}
} // namespace

float EvaluateTireFunction(const TireFunctionDesc& function, float slip)
{
    const float magnitude = std::fabs(slip);
    float value = function.asymptoteValue;
    if (magnitude < function.extremumSlip && function.extremumSlip > 0.0f)
    {
        // A cubic that rises from zero and meets the extremum flat.
        const float t = magnitude / function.extremumSlip;
        value = function.extremumValue * (t * (3.0f - t * t) / 2.0f);
    }
    else if (magnitude < function.asymptoteSlip && function.asymptoteSlip > function.extremumSlip)
    {
        const float t = (magnitude - function.extremumSlip) / (function.asymptoteSlip - function.extremumSlip);
        const float eased = t * t * (3.0f - 2.0f * t);
        value = function.extremumValue + (function.asymptoteValue - function.extremumValue) * eased;
    }
    return std::copysign(value * function.stiffnessFactor, slip);
}

Wheel* Wheel::create(Scene& scene, Actor& actor, const WheelDesc& desc)
{
    if (!actor.isDynamic() || !(desc.radius > 0.0f) || !(desc.suspensionTravel >= 0.0f) || desc.group < 0 || desc.group > 31)
        return nullptr;
    return new Wheel(scene, actor, desc);
}

Wheel::Wheel(Scene& scene, Actor& actor, const WheelDesc& desc) : m_Scene(scene), m_Actor(&actor), m_Desc(desc)
{
    scene.m_Wheels.push_back(this);
}

Wheel::~Wheel()
{
    std::erase(m_Scene.m_Wheels, this);
}

void Wheel::setLocalPose(const Vec3& position, const Quat& rotation)
{
    m_Desc.localPosition = position;
    m_Desc.localRotation = rotation;
}

void Wheel::setRadius(float radius)
{
    if (radius > 0.0f)
        m_Desc.radius = radius;
}

void Wheel::setSuspensionTravel(float travel)
{
    if (travel >= 0.0f)
        m_Desc.suspensionTravel = travel;
}

Shape* Wheel::getContact(WheelContactData& contact) const
{
    if (m_ContactShape != nullptr)
        contact = m_Contact;
    return m_ContactShape;
}

void Wheel::Step(float dt)
{
    m_ContactShape = nullptr;
    if (m_Actor == nullptr || dt <= 0.0f)
        return;
    btRigidBody& body = *m_Actor->m_Body;
    const btTransform frame = m_Actor->ActorPose() * btTransform(ToBullet(m_Desc.localRotation), ToBullet(m_Desc.localPosition));
    const btVector3 top = frame.getOrigin();
    const btVector3 up = frame.getBasis().getColumn(1).normalized();
    const btScalar reach = m_Desc.suspensionTravel + m_Desc.radius;
    const btScalar radius = m_Desc.radius;
    const btScalar inverseInertia = 2.0f * m_Desc.inverseWheelMass / (radius * radius);
    // Motor and brake first, so the tyre answers the slip they make within this step.
    m_AxleSpeed += static_cast<float>(m_MotorTorque * inverseInertia * dt);
    const float braking = std::fabs(m_BrakeTorque) * static_cast<float>(inverseInertia) * dt;
    m_AxleSpeed = std::fabs(m_AxleSpeed) <= braking ? 0.0f : m_AxleSpeed - std::copysign(braking, m_AxleSpeed);

    SuspensionRayCallback ray(top, top - up * reach, m_Actor, m_Scene, m_Desc.group);
    // The finer cast: the default one's hit points wander by millimetres on boxes, which the damper feels.
    ray.m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
    m_Scene.m_World->rayTest(top, top - up * reach, ray);
    if (!ray.hasHit())
        return;
    const btVector3 point = ray.m_hitPointWorld;
    const btVector3 normal = ray.m_hitNormalWorld.normalized();
    const btScalar compression = std::clamp(reach * (1.0f - ray.m_closestHitFraction), btScalar(0), btScalar(m_Desc.suspensionTravel));
    // How fast the body closes on the ground at the wheel, from their velocities there.
    btVector3 groundVelocity(0, 0, 0);
    if (const btRigidBody* ground = btRigidBody::upcast(ray.m_collisionObject))
        groundVelocity = ground->getVelocityInLocalPoint(point - ground->getCenterOfMassPosition());
    const btScalar compressionRate =
        compression < m_Desc.suspensionTravel ? (groundVelocity - body.getVelocityInLocalPoint(point - body.getCenterOfMassPosition())).dot(up)
                                              : btScalar(0);
    const btScalar rest = m_Desc.suspension.targetValue * m_Desc.suspensionTravel;
    const btScalar load = std::max(btScalar(0), m_Desc.suspension.spring * (compression - rest) +
                                                    m_Desc.suspension.damper * compressionRate);

    // The rolling direction, turned by the steering about the suspension, laid onto the ground.
    const btVector3 heading = frame.getBasis().getColumn(2).rotate(up, m_SteerAngle);
    btVector3 forward = heading - normal * heading.dot(normal);
    if (forward.fuzzyZero())
    {
        btVector3 other;
        btPlaneSpace1(normal, forward, other);
    }
    forward.normalize();
    const btVector3 side = normal.cross(forward);
    const btVector3 lever = point - body.getCenterOfMassPosition();
    const btVector3 velocity = body.getVelocityInLocalPoint(lever);
    const btScalar longitudalSlip = m_AxleSpeed * radius - velocity.dot(forward);
    const btScalar lateralSlip = velocity.dot(side);
    // The body is shared by its wheels: each takes its part of stopping the slip.
    const btScalar sharing = static_cast<btScalar>(
        std::count_if(m_Scene.m_Wheels.begin(), m_Scene.m_Wheels.end(), [this](const Wheel* wheel) { return wheel->m_Actor == m_Actor; }));
    const btScalar alongDenominator = body.computeImpulseDenominator(point, forward) * sharing;
    const btScalar acrossDenominator = body.computeImpulseDenominator(point, side) * sharing;
    // A wheel the brake holds still takes the whole force on the body, as long as the brake can hold it.
    btScalar drive = TireForce(m_Desc.longitudalTireForceFunction, longitudalSlip, alongDenominator, dt);
    if (m_AxleSpeed != 0.0f || std::fabs(drive * radius) > std::fabs(m_BrakeTorque))
    {
        // A brake that stopped the axle but cannot hold it still passes its torque on to the ground.
        const btScalar held = m_AxleSpeed == 0.0f ? std::min(std::fabs(drive), std::fabs(m_BrakeTorque) / radius) : btScalar(0);
        const btScalar spinning = TireForce(m_Desc.longitudalTireForceFunction, longitudalSlip,
                                            alongDenominator + radius * radius * inverseInertia, dt);
        drive = std::copysign(std::max(std::fabs(spinning), held), drive);
        m_AxleSpeed -= static_cast<float>(drive * radius * inverseInertia * dt);
    }
    const btScalar grip = -TireForce(m_Desc.lateralTireForceFunction, lateralSlip, acrossDenominator, dt, kLateralSlipRelaxation);

    body.applyForce(up * load + forward * drive + side * grip, lever);
    body.activate(true);
    m_ContactShape = ChildShape(ray.m_collisionObject, ray.m_Part.part, ray.m_Part.index, ray.m_hitPointWorld);
    m_Contact = WheelContactData{FromBullet(point),
                                 FromBullet(normal),
                                 FromBullet(forward),
                                 FromBullet(side),
                                 static_cast<float>(load),
                                 static_cast<float>(longitudalSlip),
                                 static_cast<float>(lateralSlip)};
}

void Scene::StepWheels(float dt)
{
    for (Wheel* wheel : m_Wheels)
        wheel->Step(dt);
}

void Scene::DetachWheels(const Actor& actor)
{
    for (Wheel* wheel : m_Wheels)
        if (wheel->m_Actor == &actor)
            wheel->m_Actor = nullptr;
}
} // namespace PhysicsKit
