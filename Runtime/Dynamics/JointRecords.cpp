#include "Runtime/Dynamics/JointRecords.h"

#include "Runtime/Dynamics/PhysicsValueCheck.h"

#include <utility>

PhysicsKit::SpringDesc ToKitSpring(const JointSpring& spring)
{
    return PhysicsKit::SpringDesc{spring.spring, spring.damper, DegreesToKitRadians(spring.targetPosition)};
}

PhysicsKit::MotorDesc ToKitMotor(const JointMotor& motor)
{
    return PhysicsKit::MotorDesc{DegreesToKitRadians(motor.targetVelocity), motor.force, motor.freeSpin != 0};
}

PhysicsKit::LimitPairDesc ToKitLimits(const JointLimits& limits)
{
    PhysicsKit::LimitPairDesc pair;
    pair.low = PhysicsKit::LimitDesc{DegreesToKitRadians(limits.min), limits.minBounce, limits.minHardness};
    pair.high = PhysicsKit::LimitDesc{DegreesToKitRadians(limits.max), limits.maxBounce, limits.maxHardness};
    if (pair.low.value > pair.high.value)
        std::swap(pair.low, pair.high);
    return pair;
}

PhysicsKit::LimitSoftDesc ToKitSoftLimit(const SoftJointLimit& limit, bool angular)
{
    return PhysicsKit::LimitSoftDesc{angular ? DegreesToKitRadians(limit.limit) : limit.limit, limit.bounciness,
                                     limit.spring, limit.damper};
}

PhysicsKit::LimitSoftPairDesc ToKitSoftLimits(const SoftJointLimit& low, const SoftJointLimit& high)
{
    PhysicsKit::LimitSoftPairDesc pair{ToKitSoftLimit(low, true), ToKitSoftLimit(high, true)};
    if (pair.low.value > pair.high.value)
        std::swap(pair.low, pair.high);
    return pair;
}

PhysicsKit::DriveDesc ToKitDrive(const JointDrive& drive, int driveType)
{
    return PhysicsKit::DriveDesc{driveType, drive.positionSpring, drive.positionDamper, drive.maximumForce};
}

void CheckStoredRecord(const Object& owner, const char* field, JointSpring& spring, const JointSpring& fallback)
{
    CheckStoredNumbers(owner,
                       {{spring.spring, "spring", kAnyFinite, fallback.spring},
                        {spring.damper, "damper", kAnyFinite, fallback.damper},
                        {spring.targetPosition, "targetPosition", kAnyFinite, fallback.targetPosition}},
                       {}, field);
}

void CheckStoredRecord(const Object& owner, const char* field, JointMotor& motor)
{
    CheckStoredNumbers(owner,
                       {{motor.targetVelocity, "targetVelocity", kAnyFinite, 0.0f},
                        {motor.force, "force", kAnyOrEndless, 0.0f}},
                       {}, field);
}

void CheckStoredRecord(const Object& owner, const char* field, JointLimits& limits)
{
    CheckStoredNumbers(owner,
                       {{limits.min, "min", kAnyFinite, 0.0f},
                        {limits.max, "max", kAnyFinite, 0.0f},
                        {limits.minBounce, "minBounce", kAnyFinite, 0.0f},
                        {limits.maxBounce, "maxBounce", kAnyFinite, 0.0f}},
                       {}, field);
}

void CheckStoredRecord(const Object& owner, const char* field, SoftJointLimit& limit, const SoftJointLimit& fallback)
{
    CheckStoredNumbers(owner,
                       {{limit.limit, "limit", kAnyFinite, fallback.limit},
                        {limit.bounciness, "bounciness", kAnyFinite, fallback.bounciness},
                        {limit.spring, "spring", kAnyFinite, fallback.spring},
                        {limit.damper, "damper", kAnyFinite, fallback.damper}},
                       {}, field);
}

void CheckStoredRecord(const Object& owner, const char* field, JointDrive& drive, const JointDrive& fallback)
{
    CheckStoredNumbers(owner,
                       {{drive.positionSpring, "positionSpring", kAnyFinite, fallback.positionSpring},
                        {drive.positionDamper, "positionDamper", kAnyFinite, fallback.positionDamper},
                        {drive.maximumForce, "maximumForce", kAnyOrEndless, fallback.maximumForce}},
                       {}, field);
}
