#pragma once
// The classes a particle system on a game object needs, registered and
// started, for the particle tests, fuzz target and benchmarks.

#include "Runtime/Graphics/ParticleSystem/ParticleSystem.h"
#include "Runtime/Graphics/Transform.h"
#include "Runtime/Input/TimeManager.h"
#include "Tests/Support/ClassStartUp.h"

inline void StartParticleClassSet()
{
    RegisterGameObjectClasses();
    RegisterClass_Transform();
    RegisterClass_TimeManager();
    RegisterClass_ParticleSystem();
    StartRegisteredClasses();
}
