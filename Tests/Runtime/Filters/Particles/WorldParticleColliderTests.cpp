// The legacy emitter's particles against the physics world: a particle whose
// last step crosses a floor is put back above it with its velocity reflected
// and scaled, loses life, dies when too slow or spent, and both game objects
// hear of the collision.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Runtime/BaseClasses/MessageIdentifier.h"
#include "Runtime/Dynamics/Collider.h"
#include "Runtime/Filters/Particles/EllipsoidParticleEmitter.h"
#include "Runtime/Filters/Particles/WorldParticleCollider.h"
#include "Runtime/Graphics/Transform.h"
#include "Runtime/Math/Quaternion.h"
#include "Tests/Support/PhysicsTestSetup.h"

// Takes "OnParticleCollision" and notes who was hit by or hit whom.
class ParticleCollisionListener : public Zorvo::Component
{
    ZORVO_DECLARE_OBJECT_CLASS(ParticleCollisionListener, Zorvo::Component, 217, false)
public:
    explicit ParticleCollisionListener(MemoryLabel label) : Zorvo::Component(label) {}
    ~ParticleCollisionListener() override = default;
};

ZORVO_IMPLEMENT_OBJECT_CLASS(ParticleCollisionListener, "Tests/Runtime/Filters/Particles/WorldParticleColliderTests.cpp")

namespace
{
constexpr float kStep = 0.1f;

std::vector<std::string>& Heard()
{
    static std::vector<std::string> heard;
    return heard;
}

// When set, the listener empties this array on hearing a collision, as a script may.
ParticleArray*& ClearedOnMessage()
{
    static ParticleArray* particles = nullptr;
    return particles;
}

int RegisterClasses()
{
    RegisterClass_ParticleEmitter();
    RegisterClass_EllipsoidParticleEmitter();
    RegisterClass_WorldParticleCollider();
    return RegisterClass_ParticleCollisionListener();
}

void RegisterHandlers()
{
    Zorvo::GameObject::RegisterMessageHandler(
        ParticleCollisionListener::kClassID, kOnParticleCollision,
        [](Zorvo::Component* receiver, int, MessageData& data) {
            Heard().push_back(receiver->GetGameObject().GetName() + " with " + data.GetObject<Zorvo::GameObject>()->GetName());
            if (ClearedOnMessage() != nullptr)
                ClearedOnMessage()->clear();
        },
        Zorvo::GameObject::kClassID);
}

// A particle falling at 10 units a second that has just passed through the top of a floor at y = 0.
Particle FallingParticle(float size = 0.2f, float energy = 2.0f)
{
    Particle particle{};
    particle.position = Vector3f(1.0f, -0.05f, 2.0f);
    particle.velocity = Vector3f(0.0f, -10.0f, 0.0f);
    particle.size = size;
    particle.energy = energy;
    particle.startEnergy = 3.0f;
    return particle;
}

class WorldParticleColliderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Heard().clear();
        ClearedOnMessage() = nullptr;
        StartPhysicsForTests(&RegisterClasses, &RegisterHandlers);
        m_Floor = &MakePhysicsObject(Vector3f(0.0f, -0.5f, 0.0f), {BoxCollider::kClassID, ParticleCollisionListener::kClassID});
        m_Floor->GetGameObject().SetName("Floor");
        Get<BoxCollider>(*m_Floor).SetSize(Vector3f(40.0f, 1.0f, 40.0f));
        m_Emitter = &MakePhysicsObject(Vector3f(0.0f, 5.0f, 0.0f), {EllipsoidParticleEmitter::kClassID,
                                                                    WorldParticleCollider::kClassID,
                                                                    ParticleCollisionListener::kClassID});
        m_Emitter->GetGameObject().SetName("Sparks");
        m_Info.useWorldSpace = true;
    }

    void TearDown() override { StopPhysicsForTests(); }

    template<class T> static T& Get(Transform& transform)
    {
        return *static_cast<T*>(transform.GetGameObject().FindComponent(T::kClassID));
    }

    WorldParticleCollider& Collider() { return Get<WorldParticleCollider>(*m_Emitter); }

    // Runs the collider over the particles; returns those left.
    ParticleArray Collide(ParticleArray particles)
    {
        Collider().Update(particles, m_Info, kStep);
        return particles;
    }

    Transform* m_Floor = nullptr;
    Transform* m_Emitter = nullptr;
    ParticleEmitterInfo m_Info;
};

TEST_F(WorldParticleColliderTest, ABouncedParticleRestsAboveTheFloorWithItsVelocityReflectedAndScaled)
{
    const ParticleArray left = Collide({FallingParticle(0.2f)});
    ASSERT_EQ(left.size(), 1u);
    EXPECT_NEAR(left[0].velocity.x, 0.0f, 1e-5f);
    EXPECT_NEAR(left[0].velocity.y, 5.0f, 1e-4f);
    EXPECT_NEAR(left[0].velocity.z, 0.0f, 1e-5f);
    EXPECT_NEAR(left[0].position.x, 1.0f, 1e-3f);
    EXPECT_NEAR(left[0].position.y, 0.51f * 0.2f, 1e-3f);
    EXPECT_NEAR(left[0].position.z, 2.0f, 1e-3f);
    EXPECT_FLOAT_EQ(left[0].energy, 2.0f);
    // The bounds grow by the collided position.
    EXPECT_NEAR(m_Info.aabb.GetMin().y, 0.51f * 0.2f, 1e-3f);
}

TEST_F(WorldParticleColliderTest, SpeedEnergyAndLayersDecideWhetherAParticleDiesOrPassesThrough)
{
    struct Case
    {
        const char* what;
        float minKillVelocity, energyLoss;
        uint32_t layers;
        Vector3f velocity;
        size_t survivors;
        float endY;
    };
    const Case cases[] = {
        {"kill speed above the bounce speed", 6.0f, 0.0f, ~0u, Vector3f(0, -10, 0), 0, 0.0f},
        {"kill speed below it", 4.0f, 0.0f, ~0u, Vector3f(0, -10, 0), 1, 0.51f * 0.2f},
        {"more energy lost than left", 0.0f, 2.5f, ~0u, Vector3f(0, -10, 0), 0, 0.0f},
        {"no layers", 0.0f, 0.0f, 0u, Vector3f(0, -10, 0), 1, -0.05f},
        {"other layers only", 0.0f, 0.0f, ~1u, Vector3f(0, -10, 0), 1, -0.05f},
        // Too little motion is not tested, even below the surface.
        {"at rest", 0.0f, 0.0f, ~0u, Vector3f(0, -5e-5f, 0), 1, -0.05f},
    };
    for (const Case& c : cases)
    {
        WorldParticleCollider& collider = Collider();
        collider.minKillVelocity = c.minKillVelocity;
        collider.collisionEnergyLoss = c.energyLoss;
        collider.collidesWith.m_Bits = c.layers;
        Particle particle = FallingParticle(0.2f, 2.0f);
        particle.velocity = c.velocity;
        const ParticleArray left = Collide({particle});
        ASSERT_EQ(left.size(), c.survivors) << c.what;
        if (c.survivors == 1)
        {
            EXPECT_NEAR(left[0].position.y, c.endY, 1e-3f) << c.what;
        }
    }
}

TEST_F(WorldParticleColliderTest, AKilledParticleIsReplacedByTheLastAndThatOneIsTestedToo)
{
    Collider().collisionEnergyLoss = 1.5f;
    Particle survivor = FallingParticle(0.2f, 5.0f);
    survivor.position.x = 3.0f;
    const ParticleArray left = Collide({FallingParticle(0.2f, 1.0f), survivor});
    ASSERT_EQ(left.size(), 1u);
    EXPECT_FLOAT_EQ(left[0].position.x, 3.0f);
    EXPECT_FLOAT_EQ(left[0].energy, 3.5f);
    EXPECT_GT(left[0].velocity.y, 0.0f);
}

TEST_F(WorldParticleColliderTest, ALocalSpaceEmitterCollidesInWorldSpaceAndKeepsItsParticlesInItsFrame)
{
    // Turned upside down five units up: local +y falls towards the floor.
    m_Emitter->SetRotation(AxisAngleToQuaternion(Vector3f::zAxis, 3.14159265f));
    m_Info.useWorldSpace = false;
    Particle particle = FallingParticle(0.2f);
    particle.position = Vector3f(0.0f, 5.05f, 0.0f);
    particle.velocity = Vector3f(0.0f, 10.0f, 0.0f);
    const ParticleArray left = Collide({particle});
    ASSERT_EQ(left.size(), 1u);
    // Reflected upwards in the world, downwards in the emitter's frame.
    EXPECT_NEAR(left[0].velocity.y, -5.0f, 1e-3f);
    const Vector3f world = m_Emitter->TransformPoint(left[0].position);
    EXPECT_NEAR(world.y, 0.51f * 0.2f, 1e-3f);
    EXPECT_NEAR(world.x, 0.0f, 1e-3f);
}

TEST_F(WorldParticleColliderTest, BothGameObjectsHearOfTheCollisionOnlyWhenAsked)
{
    Collide({FallingParticle()});
    EXPECT_TRUE(Heard().empty());
    Collider().sendCollisionMessage = true;
    Collide({FallingParticle()});
    EXPECT_EQ(Heard(), (std::vector<std::string>{"Sparks with Floor", "Floor with Sparks"}));
}

TEST_F(WorldParticleColliderTest, AListenerThatClearsTheParticlesEndsThePass)
{
    Collider().sendCollisionMessage = true;
    ParticleArray particles = {FallingParticle(), FallingParticle(), FallingParticle()};
    ClearedOnMessage() = &particles;
    Collider().Update(particles, m_Info, kStep);
    EXPECT_TRUE(particles.empty());
    EXPECT_EQ(Heard().size(), 2u);
}

TEST_F(WorldParticleColliderTest, TheEmitterFrameRunsTheColliderEvenWithoutAnAnimator)
{
    auto& emitter = Get<EllipsoidParticleEmitter>(*m_Emitter);
    emitter.SetEmit(false);
    emitter.useWorldSpace = true;
    emitter.GetParticleArray().push_back(FallingParticle(0.2f));
    emitter.UpdateParticleSystem(kStep);
    ASSERT_EQ(emitter.GetParticleCount(), 1);
    EXPECT_NEAR(emitter.GetParticleArray()[0].velocity.y, 5.0f, 1e-4f);
    EXPECT_NEAR(emitter.GetParticleArray()[0].position.y, 0.51f * 0.2f, 1e-3f);
}
} // namespace
