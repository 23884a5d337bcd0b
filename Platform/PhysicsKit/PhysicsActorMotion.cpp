#include <algorithm>
#include <cmath>

#include "Platform/PhysicsKit/BulletConversions.h"
#include "Platform/PhysicsKit/PhysicsScene.h"

namespace PhysicsKit
{

void Actor::addTorque(const Vec3& torque, ForceMode mode)
{
    if (!m_Dynamic || (m_BodyFlags & kBodyKinematic) != 0)
        return;
    const btVector3 value = ToBullet(torque);
    switch (mode)
    {
    case kForce:
        m_Body->applyTorque(value);
        break;
    case kImpulse:
    case kSmoothImpulse:
        m_Body->applyTorqueImpulse(value);
        break;
    case kVelocityChange:
    case kSmoothVelocityChange:
        m_Body->setAngularVelocity(m_Body->getAngularVelocity() + value * m_Body->getAngularFactor());
        break;
    case kAcceleration:
        // An angular acceleration: the torque that gives it through the body's inertia.
        m_Body->applyTorque(m_Body->getInvInertiaTensorWorld().inverse() * value);
        break;
    }
    m_Body->activate(true);
}

void Actor::addForceAtPos(const Vec3& force, const Vec3& position, ForceMode mode)
{
    if (!m_Dynamic || (m_BodyFlags & kBodyKinematic) != 0)
        return;
    addForce(force, mode);
    const btVector3 arm = ToBullet(position) - m_Body->getCenterOfMassPosition();
    const btVector3 value = ToBullet(force);
    const btVector3 torque = arm.cross(value);
    addTorque(FromBullet(torque), mode);
}

void Actor::moveGlobalPose(const Vec3& position, const Quat& rotation)
{
    if ((m_BodyFlags & kBodyKinematic) == 0)
    {
        setGlobalPose(position, rotation);
        return;
    }
    // Bullet gives a kinematic body the velocity from its last pose to this one at the next step.
    PlaceBody(btTransform(ToBullet(rotation), ToBullet(position)));
}

void Actor::setContinuousCollision(bool continuous)
{
    m_Continuous = continuous;
    ApplyContinuousCollision();
}

void Actor::ApplyContinuousCollision()
{
    btScalar radius = 0.0f;
    if (m_Continuous && m_Compound->getNumChildShapes() > 0)
    {
        btVector3 low, high;
        m_Body->getCollisionShape()->getAabb(btTransform::getIdentity(), low, high);
        const btVector3 size = high - low;
        radius = 0.4f * std::min({size.x(), size.y(), size.z()});
    }
    // A threshold of 0 turns the sweep off.
    m_Body->setCcdMotionThreshold(radius);
    m_Body->setCcdSweptSphereRadius(radius);
}

void Actor::LimitPush(float dt)
{
    m_Pushed = false;
    if (!m_Body->isActive() || m_Body->getInvMass() == 0.0f)
        return;
    const btVector3 predicted = m_Body->getLinearVelocity() + m_Body->getTotalForce() * (m_Body->getInvMass() * dt);
    if (predicted.length2() <= kFastestSpeed * kFastestSpeed && IsFinite(predicted))
        return;
    m_Body->clearForces();
    m_Body->setLinearVelocity(LimitedVelocity(predicted));
}

void Actor::ClampMotion()
{
    if (!m_Body->isActive())
        return;
    const btVector3 linear = m_Body->getLinearVelocity(), angular = m_Body->getAngularVelocity();
    if (!IsFinite(m_Body->getWorldTransform().getOrigin()))
    {
        // The pose went bad: back to where it last was sound, at rest.
        btTransform before;
        before.setFromOpenGLMatrix(m_LastGoodBodyPose.data());
        m_Body->setWorldTransform(before);
        const btTransform actorPose = ActorPose();
        setGlobalPose(FromBullet(actorPose.getOrigin()), FromBullet(actorPose.getRotation()));
        m_Body->setLinearVelocity(btVector3(0, 0, 0));
        m_Body->setAngularVelocity(btVector3(0, 0, 0));
        return;
    }
    KeepGoodPose();
    if (linear.length2() > kFastestSpeed * kFastestSpeed || !IsFinite(linear))
        m_Body->setLinearVelocity(LimitedVelocity(linear));
    if (!IsFinite(angular))
        m_Body->setAngularVelocity(btVector3(0, 0, 0));
    else if (angular.length() > m_MaxAngularVelocity)
        m_Body->setAngularVelocity(angular * (std::max(m_MaxAngularVelocity, 0.0f) / angular.length()));
}
} // namespace PhysicsKit
