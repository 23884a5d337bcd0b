#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "Platform/PhysicsKit/WheelKit.h"

using namespace PhysicsKit;

namespace
{
constexpr float kStep = 0.02f;
constexpr float kMass = 100.0f;
const TireFunctionDesc kGrip{1.0f, 20000.0f, 2.0f, 10000.0f, 1.0f};

// A car of four wheels on a static floor whose top is at y = 0: a box body
// of 100 units of mass, wheels of radius 0.4 below its corners, front at +z.
class WheelKitTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_Scene.setGravity(Vec3{0.0f, -9.81f, 0.0f});
        ActorDesc floorDesc;
        floorDesc.position = Vec3{0.0f, -0.5f, 0.0f};
        m_Floor = m_Scene.createActor(floorDesc)->createShape(Box(Vec3{50.0f, 0.5f, 50.0f}));
        ActorDesc carDesc;
        carDesc.dynamic = true;
        carDesc.mass = kMass;
        carDesc.position = Vec3{0.0f, 0.9f, 0.0f};
        m_Car = m_Scene.createActor(carDesc);
        m_Car->createShape(Box(Vec3{1.0f, 0.25f, 2.0f}));
        int index = 0;
        for (float z : {1.5f, -1.5f})
            for (float x : {-1.0f, 1.0f})
            {
                WheelDesc desc;
                desc.localPosition = Vec3{x, 0.0f, z};
                desc.radius = 0.4f;
                desc.suspensionTravel = 0.3f;
                desc.suspension = SpringDesc{8000.0f, 800.0f, 0.0f};
                desc.longitudalTireForceFunction = kGrip;
                desc.lateralTireForceFunction = kGrip;
                m_Wheels[index++].reset(Wheel::create(m_Scene, *m_Car, desc));
            }
    }

    static ShapeDesc Box(const Vec3& halfExtents)
    {
        ShapeDesc box;
        box.halfExtents = halfExtents;
        return box;
    }

    void Run(float seconds)
    {
        for (int i = 0; i < static_cast<int>(seconds / kStep + 0.5f); ++i)
            m_Scene.simulate(kStep);
    }

    void Drive(float motor, float brake)
    {
        for (auto& wheel : m_Wheels)
        {
            wheel->setMotorTorque(motor);
            wheel->setBrakeTorque(brake);
        }
    }

    Scene m_Scene;
    Shape* m_Floor = nullptr;
    Actor* m_Car = nullptr;
    std::unique_ptr<Wheel> m_Wheels[4];
};

TEST(TireFunction, RisesToTheExtremumAndSettlesAtTheAsymptote)
{
    struct Case
    {
        float slip;
        float force;
    };
    const Case cases[] = {{0.0f, 0.0f},          {1.0f, 20000.0f},   {-1.0f, -20000.0f},
                          {2.0f, 10000.0f},      {5.0f, 10000.0f},   {1.5f, 15000.0f}};
    for (const Case& c : cases)
        EXPECT_NEAR(EvaluateTireFunction(kGrip, c.slip), c.force, 1.0f) << c.slip;
    // Rising all the way to the extremum.
    EXPECT_GT(EvaluateTireFunction(kGrip, 0.5f), EvaluateTireFunction(kGrip, 0.25f));
    EXPECT_LT(EvaluateTireFunction(kGrip, 0.5f), 20000.0f);
    // The kit's default stiffness scales the curve.
    EXPECT_NEAR(EvaluateTireFunction(TireFunctionDesc{}, 1.0f), 20000.0f, 1.0f);
}

TEST_F(WheelKitTest, SuspensionCarriesTheCarOnItsFourWheels)
{
    ASSERT_NE(m_Wheels[3], nullptr);
    Run(2.0f);
    // Over a second at rest the springs bear the weight.
    float load = 0.0f;
    for (int step = 0; step < 50; ++step)
    {
        m_Scene.simulate(kStep);
        for (const auto& wheel : m_Wheels)
        {
            WheelContactData contact;
            ASSERT_EQ(wheel->getContact(contact), m_Floor);
            EXPECT_NEAR(contact.contactNormal.y, 1.0f, 1e-4f);
            EXPECT_NEAR(contact.contactPoint.y, 0.0f, 5e-3f);
            load += contact.contactForce / 50.0f;
        }
    }
    EXPECT_NEAR(load, kMass * 9.81f, kMass * 9.81f * 0.05f);
    // Held up on the springs, the box itself never touches the floor.
    EXPECT_GT(m_Car->getGlobalPosition().y, 0.45f);
    EXPECT_LT(m_Car->getGlobalPosition().y, 0.9f);
}

TEST_F(WheelKitTest, MotorTorqueRollsTheCarForwardAndTheBrakeStopsIt)
{
    Run(1.0f);
    Drive(50.0f, 0.0f);
    Run(2.0f);
    const float speed = m_Car->getLinearVelocity().z;
    EXPECT_GT(m_Car->getGlobalPosition().z, 1.0f);
    EXPECT_GT(speed, 1.0f);
    EXPECT_NEAR(m_Car->getLinearVelocity().x, 0.0f, 0.05f);
    // Rolling, not spinning: the axle turns at the ground speed over the radius.
    EXPECT_NEAR(m_Wheels[0]->getAxleSpeed() * 0.4f, speed, 0.2f * speed);
    Drive(0.0f, 2000.0f);
    Run(2.0f);
    EXPECT_NEAR(m_Car->getLinearVelocity().z, 0.0f, 0.05f);
    EXPECT_EQ(m_Wheels[0]->getAxleSpeed(), 0.0f);
}

// A brake too weak to hold its wheel still passes its whole torque to the ground: the car slows
// by four brake torques over the radius, not only by what stopping the light axle takes.
TEST_F(WheelKitTest, AWeakBrakeSlowsTheCarByItsTorque)
{
    Run(1.0f);
    Drive(50.0f, 0.0f);
    Run(2.0f);
    Drive(0.0f, 60.0f);
    // Slow enough that one step of the brake stops the axle.
    for (int i = 0; i < 500 && m_Car->getLinearVelocity().z > 3.0f; ++i)
        Run(0.02f);
    const float before = m_Car->getLinearVelocity().z;
    ASSERT_NEAR(before, 3.0f, 0.2f);
    Run(0.2f);
    const float deceleration = (before - m_Car->getLinearVelocity().z) / 0.2f;
    EXPECT_NEAR(deceleration, 4.0f * 60.0f / 0.4f / kMass, 0.1f * 4.0f * 60.0f / 0.4f / kMass);
}

TEST_F(WheelKitTest, TyresHoldTheCarAgainstSliding)
{
    Run(1.0f);
    m_Car->setLinearVelocity(Vec3{3.0f, 0.0f, 0.0f});
    Run(0.5f);
    EXPECT_NEAR(m_Car->getLinearVelocity().x, 0.0f, 0.1f);
    EXPECT_LT(m_Car->getGlobalPosition().x, 0.5f);
}

TEST_F(WheelKitTest, SteeringTurnsTheRollingDirection)
{
    Run(1.0f);
    m_Wheels[0]->setSteerAngle(3.1415927f / 2.0f);
    Run(0.1f);
    WheelContactData contact;
    ASSERT_NE(m_Wheels[0]->getContact(contact), nullptr);
    EXPECT_NEAR(std::fabs(contact.longitudalDirection.x), 1.0f, 1e-3f);
    EXPECT_NEAR(std::fabs(contact.lateralDirection.z), 1.0f, 1e-3f);
    WheelContactData straight;
    ASSERT_NE(m_Wheels[1]->getContact(straight), nullptr);
    EXPECT_NEAR(straight.longitudalDirection.z, 1.0f, 1e-3f);
}

TEST_F(WheelKitTest, AirborneWheelsSpinFreelyAndAWheelOfAReleasedActorRollsNothing)
{
    m_Car->setGlobalPose(Vec3{0.0f, 10.0f, 0.0f}, Quat{});
    m_Wheels[0]->setMotorTorque(10.0f);
    m_Scene.simulate(kStep);
    WheelContactData contact;
    EXPECT_EQ(m_Wheels[0]->getContact(contact), nullptr);
    // Inertia of half the mass times the radius squared, with the kit's unit inverse mass.
    EXPECT_NEAR(m_Wheels[0]->getAxleSpeed(), 10.0f * 2.0f / (0.4f * 0.4f) * kStep, 1e-4f);
    m_Scene.releaseActor(*m_Car);
    EXPECT_EQ(m_Wheels[0]->getActor(), nullptr);
    m_Scene.simulate(kStep);
    EXPECT_EQ(m_Wheels[0]->getContact(contact), nullptr);
}
} // namespace
