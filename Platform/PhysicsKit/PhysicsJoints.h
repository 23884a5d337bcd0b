#pragma once

// The physics kit's joints on Bullet: a six-degree-of-freedom joint (each
// linear and angular axis locked, limited or free, with soft limits, drives
// and a slerp drive), a revolute joint (limits, motor, spring) on the same
// Bullet constraint, and a distance joint of our own (minimum and maximum
// distance, optionally soft through a damped spring). A joint breaks when the
// force or torque it needs exceeds its limits; the scene then reports it.

#include <cfloat>
#include <cstdint>
#include <memory>

#include "Platform/PhysicsKit/PhysicsScene.h"

class btTypedConstraint;
struct btJointFeedback;

namespace PhysicsKit
{
enum JointType
{
    kJointD6,
    kJointRevolute,
    kJointDistance
};

enum JointState
{
    kJointUnbound = 0,
    kJointSimulating = 1,
    kJointBroken = 2
};

enum D6Motion
{
    kMotionLocked = 0,
    kMotionLimited = 1,
    kMotionFree = 2
};

enum RevoluteFlags : uint32_t
{
    kRevoluteLimitEnabled = 1,
    kRevoluteMotorEnabled = 2,
    kRevoluteSpringEnabled = 4
};

enum DistanceFlags : uint32_t
{
    kDistanceMaxEnabled = 1,
    kDistanceMinEnabled = 2,
    kDistanceSpringEnabled = 4
};

enum D6Flags : uint32_t
{
    kD6SlerpDrive = 1
};

enum ProjectionMode
{
    kProjectionNone = 0,
    // Positions and rotations.
    kProjectionPointMinimumDistance = 1,
    // Positions only.
    kProjectionLinearMinimumDistance = 2
};

enum DriveType
{
    kDrivePosition = 1,
    kDriveVelocity = 2
};

struct SpringDesc
{
    float spring = 0.0f;
    float damper = 0.0f;
    float targetValue = 0.0f;
};

struct MotorDesc
{
    float velTarget = 0.0f;
    float maxForce = 0.0f;
    bool freeSpin = false;
};

struct LimitDesc
{
    float value = 0.0f;
    float restitution = 0.0f;
    float hardness = 1.0f;
};

struct LimitPairDesc
{
    LimitDesc low;
    LimitDesc high;
};

struct LimitSoftDesc
{
    float value = 0.0f;
    float restitution = 0.0f;
    float spring = 0.0f;
    float damping = 0.0f;
};

struct LimitSoftPairDesc
{
    LimitSoftDesc low;
    LimitSoftDesc high;
};

struct DriveDesc
{
    int driveType = 0;
    float spring = 0.0f;
    float damping = 0.0f;
    float forceLimit = FLT_MAX;
};

// One descriptor for every joint type; each type reads its own fields. Entry
// 0 of each pair belongs to actor 0, entry 1 to actor 1; a null actor is the
// world, and its frame is then given in world space.
struct JointDesc
{
    JointType type = kJointD6;
    Actor* actor[2] = {};
    Vec3 localNormal[2] = {{0.0f, 1.0f, 0.0f}, {0.0f, 1.0f, 0.0f}};
    Vec3 localAxis[2] = {{1.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}};
    Vec3 localAnchor[2];
    float maxForce = FLT_MAX;
    float maxTorque = FLT_MAX;
    void* userData = nullptr;
    uint32_t flags = 0;

    // Revolute.
    LimitPairDesc limit;
    MotorDesc motor;
    SpringDesc spring;

    // Distance.
    float minDistance = 0.0f;
    float maxDistance = 0.0f;

    // Six degrees of freedom: the axis is X (twist), the normal Y (swing 1), their cross product Z (swing 2).
    int xMotion = kMotionFree, yMotion = kMotionFree, zMotion = kMotionFree;
    int twistMotion = kMotionFree, swing1Motion = kMotionFree, swing2Motion = kMotionFree;
    LimitSoftDesc linearLimit;
    LimitSoftPairDesc twistLimit;
    LimitSoftDesc swing1Limit;
    LimitSoftDesc swing2Limit;
    DriveDesc xDrive, yDrive, zDrive;
    DriveDesc swingDrive, twistDrive, slerpDrive;
    Vec3 drivePosition;
    Quat driveOrientation;
    Vec3 driveLinearVelocity;
    Vec3 driveAngularVelocity;
    int projectionMode = 0;
    float projectionDistance = 1.0f;
    float projectionAngle = 0.0872f;
};

class Joint
{
public:
    JointType getType() const { return m_Desc.type; }
    JointState getState() const { return m_State; }
    void* userData() const { return m_Desc.userData; }
    Actor* getActor(int index) const { return m_Desc.actor[index]; }

    void saveToDesc(JointDesc& desc) const { desc = m_Desc; }
    // Refused by a broken joint and for a descriptor of another type.
    bool loadFromDesc(const JointDesc& desc);

    void setBreakable(float maxForce, float maxTorque);
    void setDrivePosition(const Vec3& position);
    void setDriveOrientation(const Quat& orientation);
    void setDriveLinearVelocity(const Vec3& velocity);
    void setDriveAngularVelocity(const Vec3& velocity);
    const JointDesc& getDesc() const { return m_Desc; }

    // Revolute: the angle about the axis of actor 1's frame to actor 0's, in
    // radians, and its rate.
    float getAngle() const;
    float getVelocity() const;

    // The force or torque that broke the joint; 0 while it holds.
    float getBreakingForce() const { return m_BreakingForce; }

private:
    friend class Scene;
    Joint(Scene& scene, const JointDesc& desc);
    ~Joint();
    // An actor's pose (the world when null), and a frame in the actor's frame
    // moved into its Bullet body's, which sits at the centre of mass.
    static btTransform WorldPose(const Actor* actor);
    static btTransform BodyFrame(const Actor* actor, const btTransform& frame);
    void Build();
    void Unbuild();
    // Springs, drives and our own constraints work as forces before each step.
    void ApplyForces(float dt);
    template<class VelocityAt, class Push>
    void ApplySoftLimits(const VelocityAt& velocityAt, const Push& push);
    // After a step: a six-degree-of-freedom joint that came apart too far is put back together.
    void Project();
    // After a step: true when the force or torque the joint needed went past its limits.
    bool CheckBreak();
    void Detach(const Actor& actor);

    Scene& m_Scene;
    JointDesc m_Desc;
    JointState m_State = kJointUnbound;
    float m_BreakingForce = 0.0f;
    float m_DistanceForce = 0.0f;
    std::unique_ptr<btTypedConstraint> m_Constraint;
    std::unique_ptr<btJointFeedback> m_Feedback;
};

bool IsValid(const JointDesc& desc);
} // namespace PhysicsKit
