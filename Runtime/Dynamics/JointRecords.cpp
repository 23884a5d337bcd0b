#include "Runtime/Dynamics/JointRecords.h"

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
