#include <cmath>

#include <gtest/gtest.h>

#include "Tests/Runtime/Graphics/ParticleSystem/ParticleSystemTestFixture.h"

namespace
{
// A step of exactly 0.03 s moves a particle at -100/3 per second by one unit.
constexpr float kStep = 0.03f;
const Vector3f kFalling(0.0f, -100.0f / 3.0f, 0.0f);
}

TEST_F(ParticleSystemTest, CollisionPlanesReflectDampenAndKill)
{
    struct Case
    {
        const char* name;
        float bounce, dampen, minKillSpeed;
        float endY, endVelocityY;
        int survivors;
    };
    const Case cases[] = {
        {"elastic", 1.0f, 0.0f, 0.0f, 0.5f, 100.0f / 3.0f, 1},
        {"no bounce stays on the plane", 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1},
        {"fully damped stops where it crossed", 1.0f, 1.0f, 0.0f, 0.0f, 0.0f, 1},
        {"too slow after the hit dies", 1.0f, 1.0f, 0.1f, 0.0f, 0.0f, 0},
    };
    for (const Case& c : cases)
    {
        ParticleSystem& system = MakeSystem(0.0f);
        system.GetSettings().moveWithTransform = false;
        CollisionModule& collision = system.GetCollisionModule();
        collision.enabled = true;
        collision.planeTransforms[0] = &MakeTransform(Vector3f::zero);
        collision.bounce = c.bounce;
        collision.dampen = c.dampen;
        collision.minKillSpeed = c.minKillSpeed;
        system.Play(true);
        SetOneParticle(system, Vector3f(0.0f, 0.5f, 0.0f), kFalling, 5.0f);
        RunFrames(1, kStep);
        ASSERT_EQ(c.survivors, system.GetParticleCount()) << c.name;
        if (c.survivors == 0)
            continue;
        EXPECT_NEAR(c.endY, system.GetParticleStorage().position[0].y, 1e-4f) << c.name;
        EXPECT_NEAR(c.endVelocityY, system.GetParticleStorage().velocity[0].y, 1e-3f) << c.name;
        EXPECT_EQ(1, collision.GetPlaneCount());
    }
}

TEST_F(ParticleSystemTest, CollisionCostsLifetimeAndOtherTypesPassThrough)
{
    ParticleSystem& system = MakeSystem(0.0f);
    system.GetSettings().moveWithTransform = false;
    CollisionModule& collision = system.GetCollisionModule();
    collision.enabled = true;
    collision.planeTransforms[3] = &MakeTransform(Vector3f::zero);
    collision.energyLossOnCollision = 0.5f;
    system.Play(true);
    SetOneParticle(system, Vector3f(0.0f, 0.5f, 0.0f), kFalling, 0.8f);
    system.GetParticleStorage().startLifetime[0] = 2.0f;
    RunFrames(1, kStep);
    EXPECT_EQ(0, system.GetParticleCount());

    collision.type = 1;
    SetOneParticle(system, Vector3f(0.0f, 0.5f, 0.0f), kFalling, 5.0f);
    RunFrames(1, kStep);
    ASSERT_EQ(1, system.GetParticleCount());
    EXPECT_NEAR(-0.5f, system.GetParticleStorage().position[0].y, 1e-4f);
}

TEST_F(ParticleSystemTest, DeathAndCollisionSubEmittersBurstWhereParticlesEnd)
{
    ParticleSystem& parent = MakeSystem(0.0f);
    parent.GetSettings().moveWithTransform = false;
    ParticleSystem& onDeath = MakeSystem(10.0f);
    ParticleSystem& onHit = MakeSystem(0.0f);
    for (ParticleSystem* sub : {&onDeath, &onHit})
    {
        sub->GetSettings().moveWithTransform = false;
        sub->GetEmissionModule().burstCount = 1;
        sub->GetEmissionModule().burstTimes[0] = 0.0f;
    }
    onDeath.GetEmissionModule().burstCounts[0] = 30;
    onHit.GetEmissionModule().burstCounts[0] = 4;
    SubModule& sub = parent.GetSubModule();
    sub.subEmitters[kSubEmitterDeath] = &onDeath;
    sub.subEmitters[kSubEmitterCollision] = &onHit;
    parent.GetCollisionModule().enabled = true;
    parent.GetCollisionModule().planeTransforms[0] = &MakeTransform(Vector3f::zero);
    parent.Play(true);

    // Disabled, the Sub module queues nothing even with its references set.
    SetOneParticle(parent, Vector3f(2.0f, 5.0f, 0.0f), Vector3f::zero, 0.01f);
    RunFrames(1, 0.02f);
    EXPECT_EQ(0, onDeath.GetParticleCount());

    sub.enabled = true;
    SetOneParticle(parent, Vector3f(2.0f, 5.0f, 0.0f), Vector3f::zero, 0.01f);
    RunFrames(1, 0.02f);
    ASSERT_EQ(30, onDeath.GetParticleCount());
    EXPECT_NEAR(2.0f, onDeath.GetParticleStorage().position[0].x, 1e-3f);
    EXPECT_NEAR(5.0f, onDeath.GetParticleStorage().position[29].y, 1e-3f);
    EXPECT_TRUE(onDeath.IsPlaying());
    EXPECT_EQ(0, onHit.GetParticleCount());

    SetOneParticle(parent, Vector3f(-1.0f, 0.5f, 0.0f), kFalling, 5.0f);
    RunFrames(1, kStep);
    EXPECT_EQ(4, onHit.GetParticleCount());
    EXPECT_EQ(30, onDeath.GetParticleCount());

    // Marked as sub-emitters, they ignore Play and never emit by time.
    onDeath.Stop();
    onDeath.Clear();
    onDeath.Play(true);
    EXPECT_FALSE(onDeath.IsPlaying());
    RunFrames(10, 0.02f);
    EXPECT_EQ(0, onDeath.GetParticleCount());
}

TEST_F(ParticleSystemTest, BirthSubEmitterEmitsAlongTheParentsLife)
{
    ParticleSystem& parent = MakeSystem(0.0f);
    ParticleSystem& trail = MakeSystem(20.0f);
    trail.GetInitialModule().startSpeed.SetScalar(0.0f);
    parent.GetSubModule().enabled = true;
    parent.GetSubModule().subEmitters[kSubEmitterBirth] = &trail;
    parent.Play(true);
    RunFrames(1, 0.02f);
    SetOneParticle(parent, Vector3f::zero, Vector3f(1.0f, 0.0f, 0.0f), 1.0f);
    RunFrames(60, 0.02f);
    EXPECT_EQ(0, parent.GetParticleCount());
    EXPECT_NEAR(20.0f, static_cast<float>(trail.GetParticleCount()), 2.0f);
    // Spread along the parent's path from x = 0 to x = 1.
    float lowest = 1.0e9f, highest = -1.0e9f;
    for (int i = 0; i < trail.GetParticleCount(); ++i)
    {
        lowest = std::fmin(lowest, trail.GetParticleStorage().position[i].x);
        highest = std::fmax(highest, trail.GetParticleStorage().position[i].x);
    }
    EXPECT_LT(lowest, 0.2f);
    EXPECT_GT(highest, 0.8f);
}

TEST_F(ParticleSystemTest, SubEmitterCyclesEndTheLifetimeWalk)
{
    ParticleSystem& a = MakeSystem(0.0f);
    ParticleSystem& b = MakeSystem(0.0f);
    a.GetInitialModule().startLifetime.SetScalar(1.0f);
    b.GetInitialModule().startLifetime.SetScalar(2.0f);
    a.GetSubModule().subEmitters[kSubEmitterDeath] = &b;
    b.GetSubModule().subEmitters[kSubEmitterBirth] = &a;
    b.GetSubModule().subEmitters[kSubEmitterDeath] = &b;
    const float longest = a.GetMaxSubEmitterLifetime(1.0f);
    EXPECT_TRUE(std::isfinite(longest));
    EXPECT_GE(longest, 3.0f);

    ParticleSystem* list[kSubEmitterCount] = {&a, &b, &a};
    RemoveDuplicateSubEmitters(list);
    EXPECT_EQ(nullptr, list[0]);
    EXPECT_EQ(&b, list[1]);
    EXPECT_EQ(&a, list[2]);
}
