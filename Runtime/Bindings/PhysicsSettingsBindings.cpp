#include "Runtime/Bindings/PhysicsSettingsBindings.h"

#include "Runtime/Dynamics/PhysicsManager.h"

float Physics_Get_MinPenetrationForPenalty()
{
    const PhysicsManager* manager = GetPhysicsManagerPtr();
    return manager != nullptr ? manager->GetMinPenetrationForPenalty() : float();
}

void Physics_Set_MinPenetrationForPenalty(float value)
{
    if (PhysicsManager* manager = GetPhysicsManagerPtr())
        manager->SetMinPenetrationForPenalty(value);
}

float Physics_Get_BounceThreshold()
{
    const PhysicsManager* manager = GetPhysicsManagerPtr();
    return manager != nullptr ? manager->GetBounceThreshold() : float();
}

void Physics_Set_BounceThreshold(float value)
{
    if (PhysicsManager* manager = GetPhysicsManagerPtr())
        manager->SetBounceThreshold(value);
}

float Physics_Get_SleepVelocity()
{
    const PhysicsManager* manager = GetPhysicsManagerPtr();
    return manager != nullptr ? manager->GetSleepVelocity() : float();
}

void Physics_Set_SleepVelocity(float value)
{
    if (PhysicsManager* manager = GetPhysicsManagerPtr())
        manager->SetSleepVelocity(value);
}

float Physics_Get_SleepAngularVelocity()
{
    const PhysicsManager* manager = GetPhysicsManagerPtr();
    return manager != nullptr ? manager->GetSleepAngularVelocity() : float();
}

void Physics_Set_SleepAngularVelocity(float value)
{
    if (PhysicsManager* manager = GetPhysicsManagerPtr())
        manager->SetSleepAngularVelocity(value);
}

float Physics_Get_MaxAngularVelocity()
{
    const PhysicsManager* manager = GetPhysicsManagerPtr();
    return manager != nullptr ? manager->GetMaxAngularVelocity() : float();
}

void Physics_Set_MaxAngularVelocity(float value)
{
    if (PhysicsManager* manager = GetPhysicsManagerPtr())
        manager->SetMaxAngularVelocity(value);
}

int Physics_Get_SolverIterationCount()
{
    const PhysicsManager* manager = GetPhysicsManagerPtr();
    return manager != nullptr ? manager->GetSolverIterationCount() : int();
}

void Physics_Set_SolverIterationCount(int value)
{
    if (PhysicsManager* manager = GetPhysicsManagerPtr())
        manager->SetSolverIterationCount(value);
}

// The kit has no penalty force: it reads as none and takes nothing.
float Physics_Get_PenetrationPenaltyForce()
{
    return 0.0f;
}

void Physics_Set_PenetrationPenaltyForce(float)
{
}
