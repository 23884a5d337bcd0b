#pragma once

// The serialized joint records shared by the joints and the wheel collider,
// and their conversions into the physics kit's descriptors: angles are
// degrees here and radians in the kit.

#include <cfloat>

#include "Platform/PhysicsKit/PhysicsJoints.h"

// The engine's own conversion, in single precision and in this order.
inline float DegreesToKitRadians(float degrees)
{
    return degrees / 360.0f * 2.0f * 3.1415927f;
}

// Infinite limits reach the kit as the largest float.
inline float FiniteForKit(float value)
{
    return value == FLT_MAX || value > FLT_MAX ? FLT_MAX : value;
}

struct JointSpring
{
    float spring = 0.0f;
    float damper = 0.0f;
    // Degrees for a hinge; the suspension's target position for a wheel.
    float targetPosition = 0.0f;

    static const char* GetTypeString() { return "JointSpring"; }
    template<class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(spring, "spring", 2048);
        transfer.Transfer(damper, "damper", 2048);
        transfer.Transfer(targetPosition, "targetPosition", 2048);
    }
};

struct JointMotor
{
    float targetVelocity = 0.0f;
    float force = 0.0f;
    int freeSpin = 0;

    static const char* GetTypeString() { return "JointMotor"; }
    template<class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(targetVelocity, "targetVelocity", 2048);
        transfer.Transfer(force, "force");
        transfer.Transfer(freeSpin, "freeSpin", 256);
    }
};

struct JointLimits
{
    float min = 0.0f;
    float minBounce = 0.0f;
    float minHardness = 0.0f;
    float max = 0.0f;
    float maxBounce = 0.0f;
    float maxHardness = 0.0f;

    static const char* GetTypeString() { return "JointLimits"; }
    template<class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(min, "min", 2048);
        transfer.Transfer(max, "max", 2048);
        transfer.Transfer(minBounce, "minBounce", 2048);
        transfer.Transfer(maxBounce, "maxBounce", 2048);
    }
};

struct SoftJointLimit
{
    float limit = 0.0f;
    float bounciness = 0.0f;
    float spring = 0.0f;
    float damper = 0.0f;

    static const char* GetTypeString() { return "SoftJointLimit"; }
    template<class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.SetVersion(1);
        transfer.Transfer(limit, "limit", 2048);
        transfer.Transfer(bounciness, "bounciness", 2048);
        transfer.Transfer(spring, "spring", 2048);
        transfer.Transfer(damper, "damper", 2048);
    }
};

struct JointDrive
{
    // 0 none, 1 position, 2 velocity, 3 both.
    int mode = 0;
    float positionSpring = 0.0f;
    float positionDamper = 0.0f;
    float maximumForce = FLT_MAX;

    static const char* GetTypeString() { return "JointDrive"; }
    template<class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.SetVersion(2);
        transfer.Transfer(mode, "mode", 2048);
        transfer.Transfer(positionSpring, "positionSpring", 2048);
        transfer.Transfer(positionDamper, "positionDamper", 2048);
        transfer.Transfer(maximumForce, "maximumForce", 2048);
    }
};

class Object;
struct PhysicsRange;

// The one check of a record, for a setter and for stored data alike: each number
// it would refuse takes the fallback record's (the value a setter keeps, or a new
// record's for stored data); the messages name the owner and the record's field.
void CheckJointRecord(const Object& owner, const char* field, JointSpring& spring, const JointSpring& fallback = {});
void CheckJointRecord(const Object& owner, const char* field, JointMotor& motor, const JointMotor& fallback = {});
void CheckJointRecord(const Object& owner, const char* field, JointLimits& limits, const JointLimits& fallback = {});
// Its limit an angle or a distance, as the range says.
void CheckJointRecord(const Object& owner, const char* field, SoftJointLimit& limit, const SoftJointLimit& fallback,
                      const PhysicsRange& limitRange);
void CheckJointRecord(const Object& owner, const char* field, JointDrive& drive, const JointDrive& fallback = {});

PhysicsKit::SpringDesc ToKitSpring(const JointSpring& spring);
PhysicsKit::MotorDesc ToKitMotor(const JointMotor& motor);
// The two ends exchanged whole when the minimum exceeds the maximum.
PhysicsKit::LimitPairDesc ToKitLimits(const JointLimits& limits);
// Angular limits in radians; a linear limit's distance as it is.
PhysicsKit::LimitSoftDesc ToKitSoftLimit(const SoftJointLimit& limit, bool angular);
PhysicsKit::LimitSoftPairDesc ToKitSoftLimits(const SoftJointLimit& low, const SoftJointLimit& high);
PhysicsKit::DriveDesc ToKitDrive(const JointDrive& drive, int driveType);
