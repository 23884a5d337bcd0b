#include "Runtime/Dynamics/JointRecords.h"

#include <string>
#include <utility>

#include "Runtime/Dynamics/PhysicsRanges.h"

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

void CheckJointRecord(const Object& owner, const char* field, JointSpring& spring, const JointSpring& fallback)
{
    CheckStoredNumbers(owner,
                       {{spring.spring, "spring", kStiffnessRange, fallback.spring},
                        {spring.damper, "damper", kStiffnessRange, fallback.damper},
                        {spring.targetPosition, "targetPosition", kAnyFinite, fallback.targetPosition}},
                       {}, field);
}

void CheckJointRecord(const Object& owner, const char* field, JointMotor& motor, const JointMotor& fallback)
{
    CheckStoredNumbers(owner,
                       {{motor.targetVelocity, "targetVelocity", kAnyFinite, fallback.targetVelocity},
                        {motor.force, "force", kForceLimitRange, fallback.force}},
                       {}, field);
}

void CheckJointRecord(const Object& owner, const char* field, JointLimits& limits, const JointLimits& fallback)
{
    CheckStoredNumbers(owner,
                       {{limits.min, "min", kLimitAngleRange, fallback.min},
                        {limits.max, "max", kLimitAngleRange, fallback.max},
                        {limits.minBounce, "minBounce", kBouncinessRange, fallback.minBounce},
                        {limits.maxBounce, "maxBounce", kBouncinessRange, fallback.maxBounce}},
                       {}, field);
}

void CheckJointRecord(const Object& owner, const char* field, SoftJointLimit& limit, const SoftJointLimit& fallback,
                      const PhysicsRange& limitRange)
{
    CheckStoredNumbers(owner,
                       {{limit.limit, "limit", limitRange, fallback.limit},
                        {limit.bounciness, "bounciness", kBouncinessRange, fallback.bounciness},
                        {limit.spring, "spring", kStiffnessRange, fallback.spring},
                        {limit.damper, "damper", kStiffnessRange, fallback.damper}},
                       {}, field);
}

void CheckJointRecord(const Object& owner, const char* field, JointDrive& drive, const JointDrive& fallback)
{
    CheckStoredNumbers(owner,
                       {{drive.positionSpring, "positionSpring", kStiffnessRange, fallback.positionSpring},
                        {drive.positionDamper, "positionDamper", kStiffnessRange, fallback.positionDamper},
                        {drive.maximumForce, "maximumForce", kForceLimitRange, fallback.maximumForce}},
                       {}, field);
    if (!CheckPhysicsChoice(drive.mode, 4, owner, (std::string(field) + ".mode").c_str()))
        drive.mode = fallback.mode;
}
