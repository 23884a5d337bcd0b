#pragma once

// Native bodies of the ZorvoEngine.Physics internal calls for the world's
// settings: skin width, bounce threshold, sleep thresholds, the angular speed
// limit and the solver's iterations, through the physics manager.

float Physics_Get_MinPenetrationForPenalty();
void Physics_Set_MinPenetrationForPenalty(float value);
float Physics_Get_BounceThreshold();
void Physics_Set_BounceThreshold(float value);
float Physics_Get_SleepVelocity();
void Physics_Set_SleepVelocity(float value);
float Physics_Get_SleepAngularVelocity();
void Physics_Set_SleepAngularVelocity(float value);
float Physics_Get_MaxAngularVelocity();
void Physics_Set_MaxAngularVelocity(float value);
int Physics_Get_SolverIterationCount();
void Physics_Set_SolverIterationCount(int value);
float Physics_Get_PenetrationPenaltyForce();
void Physics_Set_PenetrationPenaltyForce(float value);

// The internal calls this file binds: X(managed name, native body).
#define ZORVO_PHYSICS_SETTINGS_CALLS(X) \
    X("ZorvoEngine.Physics::get_minPenetrationForPenalty", Physics_Get_MinPenetrationForPenalty) \
    X("ZorvoEngine.Physics::set_minPenetrationForPenalty", Physics_Set_MinPenetrationForPenalty) \
    X("ZorvoEngine.Physics::get_bounceThreshold", Physics_Get_BounceThreshold) \
    X("ZorvoEngine.Physics::set_bounceThreshold", Physics_Set_BounceThreshold) \
    X("ZorvoEngine.Physics::get_sleepVelocity", Physics_Get_SleepVelocity) \
    X("ZorvoEngine.Physics::set_sleepVelocity", Physics_Set_SleepVelocity) \
    X("ZorvoEngine.Physics::get_sleepAngularVelocity", Physics_Get_SleepAngularVelocity) \
    X("ZorvoEngine.Physics::set_sleepAngularVelocity", Physics_Set_SleepAngularVelocity) \
    X("ZorvoEngine.Physics::get_maxAngularVelocity", Physics_Get_MaxAngularVelocity) \
    X("ZorvoEngine.Physics::set_maxAngularVelocity", Physics_Set_MaxAngularVelocity) \
    X("ZorvoEngine.Physics::get_solverIterationCount", Physics_Get_SolverIterationCount) \
    X("ZorvoEngine.Physics::set_solverIterationCount", Physics_Set_SolverIterationCount) \
    X("ZorvoEngine.Physics::get_penetrationPenaltyForce", Physics_Get_PenetrationPenaltyForce) \
    X("ZorvoEngine.Physics::set_penetrationPenaltyForce", Physics_Set_PenetrationPenaltyForce)
