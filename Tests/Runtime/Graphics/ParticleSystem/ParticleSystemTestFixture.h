#pragma once

// A registered object system with a time manager, and active game objects
// that carry a transform and a particle system. Systems step with frames of
// a chosen length through the real update driver.

#include <vector>

#include <gtest/gtest.h>

#include "Runtime/Graphics/ParticleSystem/ParticleSystem.h"
#include "Runtime/Graphics/Transform.h"

class TimeManager;

class ParticleSystemTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Loaded without play-on-awake: in the update list, stopped.
    // Emission by time only: no shape, constant rate, lifetime 5 s.
    ParticleSystem& MakeSystem(float rate = 0.0f);
    // An active game object with a transform only, at the position.
    Transform& MakeTransform(const Vector3f& position);
    // Replaces the particles with one at rest at the position, with the velocity and lifetime given.
    static void SetOneParticle(ParticleSystem& system, const Vector3f& position, const Vector3f& velocity, float lifetime);
    // frames x UpdateAllSystems(frameTime) over the global update list.
    static void RunFrames(int frames, float frameTime);

    std::vector<Object*> m_Objects;
    TimeManager* m_Time = nullptr;
};
