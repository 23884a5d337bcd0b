#include "Platform/PhysicsKit/PhysicsJoints.h"

#include <algorithm>
#include <cmath>

#include <BulletDynamics/ConstraintSolver/btGeneric6DofSpring2Constraint.h>

#include "Platform/PhysicsKit/BulletConversions.h"

namespace PhysicsKit
{
namespace
{
constexpr btScalar kFree[2] = {1.0f, -1.0f};
constexpr int kJointSolverIterations = 60;

btRigidBody& BodyOf(Actor* actor, btRigidBody* body)
{
    return actor != nullptr ? *body : btTypedConstraint::getFixedBody();
}

// The joint frame of one side: X the axis, Y the normal, anchored at the anchor.
btTransform Frame(const JointDesc& desc, int side)
{
    btVector3 axis = ToBullet(desc.localAxis[side]);
    btVector3 normal = ToBullet(desc.localNormal[side]);
    axis = axis.fuzzyZero() ? btVector3(1, 0, 0) : axis.normalized();
    normal -= axis * axis.dot(normal);
    if (normal.fuzzyZero())
    {
        btVector3 other;
        btPlaneSpace1(axis, normal, other);
    }
    normal.normalize();
    const btVector3 third = axis.cross(normal);
    const btMatrix3x3 basis(axis.x(), normal.x(), third.x(), axis.y(), normal.y(), third.y(), axis.z(), normal.z(),
                            third.z());
    return btTransform(basis, ToBullet(desc.localAnchor[side]));
}



// Limits of one axis as Bullet wants them: equal ends lock it, reversed ends free it.
void SetMotion(btGeneric6DofSpring2Constraint& constraint, int axis, int motion, btScalar low, btScalar high)
{
    if (motion == kMotionLocked)
        constraint.setLimit(axis, 0.0f, 0.0f);
    else if (motion == kMotionLimited)
        constraint.setLimit(axis, std::min(low, high), std::max(low, high));
    else
        constraint.setLimit(axis, kFree[0], kFree[1]);
}

bool IsSoft(const LimitSoftDesc& limit)
{
    return limit.spring > 0.0f;
}

// A movable side of a joint: a dynamic body that is not kinematic.
bool IsMovable(const Actor* actor)
{
    return actor != nullptr && actor->isDynamic() && (actor->getBodyFlags() & kBodyKinematic) == 0;
}

// The limited components of an offset held within the limit's distance; locked ones at 0.
btVector3 AllowedOffset(const btVector3& offset, const int motion[3], float limit)
{
    btVector3 allowed = offset;
    btVector3 limited(0, 0, 0);
    for (int axis = 0; axis < 3; ++axis)
        if (motion[axis] == kMotionLocked)
            allowed[axis] = 0.0f;
        else if (motion[axis] == kMotionLimited)
            limited[axis] = offset[axis];
    const btScalar length = limited.length();
    if (length > limit)
        allowed -= limited * (1.0f - std::max(limit, 0.0f) / length);
    return allowed;
}

// A drive's pull: a spring towards the target for position drives, damping towards the target velocity.
btScalar DriveValue(const DriveDesc& drive, btScalar error, btScalar velocity, btScalar targetVelocity)
{
    if (drive.driveType == 0)
        return 0.0f;
    const btScalar spring = (drive.driveType & kDrivePosition) != 0 ? drive.spring * error : 0.0f;
    const btScalar target = (drive.driveType & kDriveVelocity) != 0 ? targetVelocity : 0.0f;
    return spring + drive.damping * (target - velocity);
}

btVector3 ClampLength(const btVector3& v, float limit)
{
    const btScalar length = v.length();
    return length > limit && length > 0.0f ? v * (limit / length) : v;
}

// The rotation vector (axis times angle) of q, the short way round.
btVector3 RotationVector(btQuaternion q)
{
    if (q.w() < 0.0f)
        q = -q;
    const btScalar angle = q.getAngle();
    const btVector3 axis(q.x(), q.y(), q.z());
    return axis.fuzzyZero() ? btVector3(0, 0, 0) : axis.normalized() * angle;
}
} // namespace

bool IsValid(const JointDesc& desc)
{
    const auto finite = [](const Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); };
    for (int side = 0; side < 2; ++side)
        if (!finite(desc.localAnchor[side]) || !finite(desc.localAxis[side]) || !finite(desc.localNormal[side]))
            return false;
    return desc.actor[0] != desc.actor[1] && (desc.actor[0] == nullptr || desc.actor[0]->isDynamic() ||
                                              (desc.actor[1] != nullptr && desc.actor[1]->isDynamic()));
}

Joint::Joint(Scene& scene, const JointDesc& desc) : m_Scene(scene), m_Desc(desc)
{
    Build();
}

Joint::~Joint()
{
    Unbuild();
}

void Joint::Unbuild()
{
    if (m_Constraint)
        m_Scene.m_World->removeConstraint(m_Constraint.get());
    m_Constraint.reset();
    m_Feedback.reset();
}

btTransform Joint::WorldPose(const Actor* actor)
{
    return actor != nullptr ? actor->ActorPose() : btTransform::getIdentity();
}

btTransform Joint::BodyFrame(const Actor* actor, const btTransform& frame)
{
    return actor != nullptr ? actor->m_Body->getWorldTransform().inverse() * actor->ActorPose() * frame : frame;
}

// Bullet's body A is actor 0: its motors and angles read actor 0 relative to actor 1 (or the world).
void Joint::Build()
{
    Unbuild();
    m_State = kJointSimulating;
    if (m_Desc.type == kJointDistance)
        return;
    btRigidBody& bodyA = BodyOf(m_Desc.actor[0], m_Desc.actor[0] != nullptr ? m_Desc.actor[0]->m_Body.get() : nullptr);
    btRigidBody& bodyB = BodyOf(m_Desc.actor[1], m_Desc.actor[1] != nullptr ? m_Desc.actor[1]->m_Body.get() : nullptr);
    auto constraint = std::make_unique<btGeneric6DofSpring2Constraint>(bodyA, bodyB, BodyFrame(m_Desc.actor[0], Frame(m_Desc, 0)),
                                                                       BodyFrame(m_Desc.actor[1], Frame(m_Desc, 1)));
    // Stiffer than Bullet's default, and solved longer than contacts: a heavy body
    // swinging off its centre otherwise runs well past its limits.
    for (int axis = 0; axis < 6; ++axis)
        constraint->setParam(BT_CONSTRAINT_STOP_ERP, 0.8f, axis);
    constraint->setOverrideNumSolverIterations(kJointSolverIterations);
    if (m_Desc.type == kJointRevolute)
    {
        constraint->setLinearLowerLimit(btVector3(0, 0, 0));
        constraint->setLinearUpperLimit(btVector3(0, 0, 0));
        const bool limited = (m_Desc.flags & kRevoluteLimitEnabled) != 0;
        SetMotion(*constraint, 3, limited ? kMotionLimited : kMotionFree, m_Desc.limit.low.value, m_Desc.limit.high.value);
        constraint->setLimit(4, 0.0f, 0.0f);
        constraint->setLimit(5, 0.0f, 0.0f);
        constraint->setBounce(3, std::max(m_Desc.limit.low.restitution, m_Desc.limit.high.restitution));
        const bool motor = (m_Desc.flags & kRevoluteMotorEnabled) != 0;
        constraint->enableMotor(3, motor && !m_Desc.motor.freeSpin);
        constraint->setTargetVelocity(3, m_Desc.motor.velTarget);
        constraint->setMaxMotorForce(3, m_Desc.motor.maxForce);
        const bool spring = (m_Desc.flags & kRevoluteSpringEnabled) != 0;
        constraint->enableSpring(3, spring);
        constraint->setStiffness(3, m_Desc.spring.spring);
        constraint->setDamping(3, m_Desc.spring.damper);
        constraint->setEquilibriumPoint(3, m_Desc.spring.targetValue);
    }
    else
    {
        // A soft limit is our spring past its end, so Bullet leaves that axis free.
        const auto hard = [](int motion, bool soft) { return motion == kMotionLimited && soft ? kMotionFree : motion; };
        const int linear[3] = {m_Desc.xMotion, m_Desc.yMotion, m_Desc.zMotion};
        for (int axis = 0; axis < 3; ++axis)
            SetMotion(*constraint, axis, hard(linear[axis], IsSoft(m_Desc.linearLimit)), -m_Desc.linearLimit.value,
                      m_Desc.linearLimit.value);
        SetMotion(*constraint, 3, hard(m_Desc.twistMotion, IsSoft(m_Desc.twistLimit.low) || IsSoft(m_Desc.twistLimit.high)),
                  m_Desc.twistLimit.low.value, m_Desc.twistLimit.high.value);
        SetMotion(*constraint, 4, hard(m_Desc.swing1Motion, IsSoft(m_Desc.swing1Limit)), -m_Desc.swing1Limit.value,
                  m_Desc.swing1Limit.value);
        SetMotion(*constraint, 5, hard(m_Desc.swing2Motion, IsSoft(m_Desc.swing2Limit)), -m_Desc.swing2Limit.value,
                  m_Desc.swing2Limit.value);
        for (int axis = 0; axis < 3; ++axis)
            constraint->setBounce(axis, m_Desc.linearLimit.restitution);
        constraint->setBounce(3, std::max(m_Desc.twistLimit.low.restitution, m_Desc.twistLimit.high.restitution));
        constraint->setBounce(4, m_Desc.swing1Limit.restitution);
        constraint->setBounce(5, m_Desc.swing2Limit.restitution);
    }
    m_Feedback = std::make_unique<btJointFeedback>();
    constraint->setJointFeedback(m_Feedback.get());
    constraint->enableFeedback(true);
    m_Constraint = std::move(constraint);
    m_Scene.m_World->addConstraint(m_Constraint.get(), true);
    for (Actor* actor : m_Desc.actor)
        if (actor != nullptr)
            actor->wakeUp();
}

bool Joint::loadFromDesc(const JointDesc& desc)
{
    if (m_State == kJointBroken || desc.type != m_Desc.type || !IsValid(desc))
        return false;
    m_Desc = desc;
    Build();
    return true;
}

void Joint::setBreakable(float maxForce, float maxTorque)
{
    m_Desc.maxForce = maxForce;
    m_Desc.maxTorque = maxTorque;
}

void Joint::setDrivePosition(const Vec3& position)
{
    m_Desc.drivePosition = position;
}

void Joint::setDriveOrientation(const Quat& orientation)
{
    m_Desc.driveOrientation = orientation;
}

void Joint::setDriveLinearVelocity(const Vec3& velocity)
{
    m_Desc.driveLinearVelocity = velocity;
}

void Joint::setDriveAngularVelocity(const Vec3& velocity)
{
    m_Desc.driveAngularVelocity = velocity;
}

float Joint::getAngle() const
{
    if (m_Desc.type != kJointRevolute || !m_Constraint)
        return 0.0f;
    auto& constraint = static_cast<btGeneric6DofSpring2Constraint&>(*m_Constraint);
    constraint.calculateTransforms();
    return static_cast<float>(constraint.getAngle(0));
}

float Joint::getVelocity() const
{
    if (m_Desc.type != kJointRevolute || !m_Constraint)
        return 0.0f;
    auto& constraint = static_cast<btGeneric6DofSpring2Constraint&>(*m_Constraint);
    constraint.calculateTransforms();
    const btVector3 relative =
        constraint.getRigidBodyA().getAngularVelocity() - constraint.getRigidBodyB().getAngularVelocity();
    return static_cast<float>(relative.dot(constraint.getAxis(0)));
}

void Joint::ApplyForces(float dt)
{
    if (m_State != kJointSimulating)
        return;
    btRigidBody* bodies[2] = {m_Desc.actor[0] != nullptr ? m_Desc.actor[0]->m_Body.get() : nullptr,
                              m_Desc.actor[1] != nullptr ? m_Desc.actor[1]->m_Body.get() : nullptr};
    const btTransform poses[2] = {WorldPose(m_Desc.actor[0]), WorldPose(m_Desc.actor[1])};
    const btTransform frames[2] = {poses[0] * Frame(m_Desc, 0), poses[1] * Frame(m_Desc, 1)};
    const auto velocityAt = [&](int side, const btVector3& point) {
        return bodies[side] != nullptr ? bodies[side]->getVelocityInLocalPoint(point - bodies[side]->getCenterOfMassPosition())
                                       : btVector3(0, 0, 0);
    };
    // Equal and opposite: the force pulls actor 0 by +force and actor 1 by -force at their anchors.
    const auto push = [&](const btVector3& force, const btVector3& torque) {
        for (int side = 0; side < 2; ++side)
        {
            if (bodies[side] == nullptr)
                continue;
            const btScalar sign = side == 0 ? 1.0f : -1.0f;
            bodies[side]->applyForce(force * sign, frames[side].getOrigin() - bodies[side]->getCenterOfMassPosition());
            bodies[side]->applyTorque(torque * sign);
            bodies[side]->activate(true);
        }
    };

    if (m_Desc.type == kJointDistance)
    {
        const btVector3 offset = frames[1].getOrigin() - frames[0].getOrigin();
        const btScalar distance = offset.length();
        const btVector3 direction = distance > 1e-6f ? offset / distance : btVector3(0, 1, 0);
        const btScalar low = (m_Desc.flags & kDistanceMinEnabled) != 0 ? m_Desc.minDistance : 0.0f;
        const btScalar high = (m_Desc.flags & kDistanceMaxEnabled) != 0 ? m_Desc.maxDistance : BT_LARGE_FLOAT;
        const btScalar stretch = distance > high ? distance - high : distance < low ? distance - low : 0.0f;
        const btScalar closing = (velocityAt(0, frames[0].getOrigin()) - velocityAt(1, frames[1].getOrigin())).dot(direction);
        btScalar pull = 0.0f;
        if ((m_Desc.flags & kDistanceSpringEnabled) != 0)
            pull = stretch != 0.0f ? m_Desc.spring.spring * stretch - m_Desc.spring.damper * closing : 0.0f;
        else if (stretch != 0.0f)
        {
            // A hard end: take out the velocity that stretches it and close the gap within the step.
            btScalar inverseMass = 0.0f;
            for (btRigidBody* body : bodies)
                inverseMass += body != nullptr ? body->getInvMass() : 0.0f;
            if (inverseMass > 0.0f)
                pull = (stretch / dt - closing) / (inverseMass * dt);
            if ((stretch > 0.0f) != (pull > 0.0f))
                pull = 0.0f;
        }
        m_DistanceForce = std::fabs(pull);
        push(direction * pull, btVector3(0, 0, 0));
        return;
    }
    if (m_Desc.type == kJointRevolute)
    {
        // A free-spinning motor only drives while the hinge lags its target velocity.
        if ((m_Desc.flags & kRevoluteMotorEnabled) != 0 && m_Desc.motor.freeSpin)
            static_cast<btGeneric6DofSpring2Constraint&>(*m_Constraint)
                .enableMotor(3, getVelocity() * std::copysign(1.0f, m_Desc.motor.velTarget) < std::fabs(m_Desc.motor.velTarget));
        return;
    }

    ApplySoftLimits(velocityAt, push);

    // Drives, in actor 1's joint frame: linear towards the drive position, angular towards the drive orientation.
    const btMatrix3x3& basis = frames[1].getBasis();
    const btVector3 position = basis.transpose() * (frames[0].getOrigin() - frames[1].getOrigin());
    const btVector3 linearVelocity =
        basis.transpose() * (velocityAt(0, frames[0].getOrigin()) - velocityAt(1, frames[0].getOrigin()));
    const DriveDesc* linearDrives[3] = {&m_Desc.xDrive, &m_Desc.yDrive, &m_Desc.zDrive};
    btVector3 force(0, 0, 0);
    for (int axis = 0; axis < 3; ++axis)
        force[axis] = std::clamp(DriveValue(*linearDrives[axis], ToBullet(m_Desc.drivePosition)[axis] - position[axis],
                                            linearVelocity[axis], ToBullet(m_Desc.driveLinearVelocity)[axis]),
                                 -linearDrives[axis]->forceLimit, linearDrives[axis]->forceLimit);

    btQuaternion relative;
    (frames[1].getBasis().transpose() * frames[0].getBasis()).getRotation(relative);
    const btVector3 error = RotationVector(ToBullet(m_Desc.driveOrientation) * relative.inverse());
    const btVector3 spin = (bodies[0] != nullptr ? bodies[0]->getAngularVelocity() : btVector3(0, 0, 0)) -
                           (bodies[1] != nullptr ? bodies[1]->getAngularVelocity() : btVector3(0, 0, 0));
    const btVector3 angularVelocity = basis.transpose() * spin;
    const btVector3 targetSpin = ToBullet(m_Desc.driveAngularVelocity);
    btVector3 torque(0, 0, 0);
    if ((m_Desc.flags & kD6SlerpDrive) != 0)
    {
        for (int axis = 0; axis < 3; ++axis)
            torque[axis] = DriveValue(m_Desc.slerpDrive, error[axis], angularVelocity[axis], targetSpin[axis]);
        torque = ClampLength(torque, m_Desc.slerpDrive.forceLimit);
    }
    else
    {
        torque.setX(std::clamp(DriveValue(m_Desc.twistDrive, error.x(), angularVelocity.x(), targetSpin.x()),
                               -m_Desc.twistDrive.forceLimit, m_Desc.twistDrive.forceLimit));
        btVector3 swing(0, DriveValue(m_Desc.swingDrive, error.y(), angularVelocity.y(), targetSpin.y()),
                        DriveValue(m_Desc.swingDrive, error.z(), angularVelocity.z(), targetSpin.z()));
        swing = ClampLength(swing, m_Desc.swingDrive.forceLimit);
        torque.setY(swing.y());
        torque.setZ(swing.z());
    }
    if (!force.fuzzyZero() || !torque.fuzzyZero())
        push(basis * force, basis * torque);
}

// Past the end of a soft limit a spring pulls the joint back, damped by the
// speed at which it moves on; within the limit it is free.
template<class VelocityAt, class Push>
void Joint::ApplySoftLimits(const VelocityAt& velocityAt, const Push& push)
{
    auto& constraint = static_cast<btGeneric6DofSpring2Constraint&>(*m_Constraint);
    constraint.calculateTransforms();
    const btTransform& frameA = constraint.getCalculatedTransformA();
    const btTransform& frameB = constraint.getCalculatedTransformB();
    const LimitSoftDesc& linearLimit = m_Desc.linearLimit;
    const int linear[3] = {m_Desc.xMotion, m_Desc.yMotion, m_Desc.zMotion};
    if (IsSoft(linearLimit))
    {
        btVector3 offset(0, 0, 0);
        const btVector3 separation = frameB.getOrigin() - frameA.getOrigin();
        for (int axis = 0; axis < 3; ++axis)
            if (linear[axis] == kMotionLimited)
            {
                const btVector3 direction = frameA.getBasis().getColumn(axis);
                offset += direction * separation.dot(direction);
            }
        const btScalar distance = offset.length();
        if (distance > linearLimit.value && distance > 0.0f)
        {
            const btVector3 direction = offset / distance;
            const btScalar opening =
                (velocityAt(1, frameB.getOrigin()) - velocityAt(0, frameA.getOrigin())).dot(direction);
            push(direction * (linearLimit.spring * (distance - linearLimit.value) + linearLimit.damping * opening),
                 btVector3(0, 0, 0));
        }
    }
    struct AngularLimit
    {
        int motion;
        const LimitSoftDesc* low;
        const LimitSoftDesc* high;
        bool symmetric;
    };
    const AngularLimit angular[3] = {{m_Desc.twistMotion, &m_Desc.twistLimit.low, &m_Desc.twistLimit.high, false},
                                     {m_Desc.swing1Motion, &m_Desc.swing1Limit, &m_Desc.swing1Limit, true},
                                     {m_Desc.swing2Motion, &m_Desc.swing2Limit, &m_Desc.swing2Limit, true}};
    const btRigidBody& bodyA = constraint.getRigidBodyA();
    const btRigidBody& bodyB = constraint.getRigidBodyB();
    for (int axis = 0; axis < 3; ++axis)
    {
        const AngularLimit& limit = angular[axis];
        if (limit.motion != kMotionLimited)
            continue;
        const btScalar angle = constraint.getAngle(axis);
        const btScalar low = limit.symmetric ? -limit.low->value : limit.low->value;
        const btScalar high = limit.high->value;
        const LimitSoftDesc* end = angle > high ? limit.high : angle < low ? limit.low : nullptr;
        if (end == nullptr || !IsSoft(*end))
            continue;
        const btScalar excess = angle > high ? angle - high : angle - low;
        // Bullet's angles turn body A against body B, so the spring turns A back.
        const btVector3 direction = constraint.getAxis(axis);
        const btScalar opening = (bodyA.getAngularVelocity() - bodyB.getAngularVelocity()).dot(direction);
        push(btVector3(0, 0, 0), -direction * (end->spring * excess + end->damping * opening));
    }
}

// A joint that has come apart by more than its projection distance (or, with
// rotations too, angle) is put back together by moving one of its bodies: the
// own body when it can move, else the connected one.
void Joint::Project()
{
    if (m_State != kJointSimulating || m_Desc.type != kJointD6 || m_Desc.projectionMode == 0)
        return;
    const int side = IsMovable(m_Desc.actor[0]) ? 0 : IsMovable(m_Desc.actor[1]) ? 1 : -1;
    if (side < 0)
        return;
    const btTransform frames[2] = {WorldPose(m_Desc.actor[0]) * Frame(m_Desc, 0),
                                   WorldPose(m_Desc.actor[1]) * Frame(m_Desc, 1)};
    const btTransform& fixed = frames[1 - side];
    btTransform target = frames[side];
    bool moved = false;

    const int linear[3] = {m_Desc.xMotion, m_Desc.yMotion, m_Desc.zMotion};
    const btVector3 offset = fixed.getBasis().transpose() * (target.getOrigin() - fixed.getOrigin());
    const btVector3 allowedOffset = AllowedOffset(offset, linear, m_Desc.linearLimit.value);
    if ((offset - allowedOffset).length() > m_Desc.projectionDistance)
    {
        target.setOrigin(fixed.getOrigin() + fixed.getBasis() * allowedOffset);
        moved = true;
    }
    if (m_Desc.projectionMode == kProjectionPointMinimumDistance)
    {
        btQuaternion relative;
        (fixed.getBasis().transpose() * target.getBasis()).getRotation(relative);
        const btVector3 rotation = RotationVector(relative);
        // The limits hold for actor 0 against actor 1; seen from actor 1 they turn round.
        const btScalar sign = side == 0 ? 1.0f : -1.0f;
        const int motion[3] = {m_Desc.twistMotion, m_Desc.swing1Motion, m_Desc.swing2Motion};
        const btScalar lows[3] = {m_Desc.twistLimit.low.value, -m_Desc.swing1Limit.value, -m_Desc.swing2Limit.value};
        const btScalar highs[3] = {m_Desc.twistLimit.high.value, m_Desc.swing1Limit.value, m_Desc.swing2Limit.value};
        btVector3 allowed = rotation;
        for (int axis = 0; axis < 3; ++axis)
            if (motion[axis] == kMotionLocked)
                allowed[axis] = 0.0f;
            else if (motion[axis] == kMotionLimited)
                allowed[axis] = sign * std::clamp(sign * rotation[axis], std::min(lows[axis], highs[axis]),
                                                  std::max(lows[axis], highs[axis]));
        if ((rotation - allowed).length() > m_Desc.projectionAngle)
        {
            const btScalar angle = allowed.length();
            const btQuaternion turn = angle > 0.0f ? btQuaternion(allowed / angle, angle) : btQuaternion::getIdentity();
            target.setBasis(fixed.getBasis() * btMatrix3x3(turn));
            moved = true;
        }
    }
    if (!moved)
        return;
    Actor& actor = *m_Desc.actor[side];
    const btTransform pose = target * Frame(m_Desc, side).inverse();
    actor.setGlobalPose(FromBullet(pose.getOrigin()), FromBullet(pose.getRotation()));
}

bool Joint::CheckBreak()
{
    if (m_State != kJointSimulating)
        return false;
    btScalar force = m_DistanceForce;
    btScalar torque = 0.0f;
    if (m_Constraint)
    {
        // The side of a body (the world feels nothing); torque about the anchor, not the body's centre.
        const bool onA = m_Desc.actor[0] != nullptr;
        const btRigidBody& body = onA ? m_Constraint->getRigidBodyA() : m_Constraint->getRigidBodyB();
        const btVector3& appliedForce = onA ? m_Feedback->m_appliedForceBodyA : m_Feedback->m_appliedForceBodyB;
        const btVector3& appliedTorque = onA ? m_Feedback->m_appliedTorqueBodyA : m_Feedback->m_appliedTorqueBodyB;
        const btVector3 lever = WorldPose(m_Desc.actor[onA ? 0 : 1]) * ToBullet(m_Desc.localAnchor[onA ? 0 : 1]) -
                                body.getWorldTransform().getOrigin();
        force = appliedForce.length();
        torque = (appliedTorque - lever.cross(appliedForce)).length();
    }
    if (force <= m_Desc.maxForce && torque <= m_Desc.maxTorque)
        return false;
    m_BreakingForce = static_cast<float>(force > m_Desc.maxForce ? force : torque);
    m_State = kJointBroken;
    Unbuild();
    return true;
}

void Joint::Detach(const Actor& actor)
{
    bool attached = false;
    for (Actor*& side : m_Desc.actor)
        if (side == &actor)
        {
            side = nullptr;
            attached = true;
        }
    if (!attached)
        return;
    m_State = kJointBroken;
    Unbuild();
}

Joint* Scene::createJoint(const JointDesc& desc)
{
    if (!IsValid(desc))
        return nullptr;
    Joint* joint = new Joint(*this, desc);
    m_Joints.push_back(joint);
    return joint;
}

void Scene::releaseJoint(Joint& joint)
{
    const bool owned = std::erase(m_Joints, &joint) + std::erase(m_BrokenJoints, &joint) > 0;
    if (owned)
        delete &joint;
}

void Scene::StepJoints(float dt)
{
    for (Joint* joint : m_BrokenJoints)
        delete joint;
    m_BrokenJoints.clear();
    for (Joint* joint : m_Joints)
        joint->ApplyForces(dt);
}

void Scene::ProjectJoints()
{
    for (Joint* joint : m_Joints)
        joint->Project();
}

void Scene::BreakJoints()
{
    std::erase_if(m_Joints, [this](Joint* joint) {
        if (!joint->CheckBreak())
            return false;
        m_BrokenJoints.push_back(joint);
        return true;
    });
}

void Scene::DetachJoints(const Actor& actor)
{
    for (Joint* joint : m_Joints)
        joint->Detach(actor);
}
} // namespace PhysicsKit
