#include <cmath>

#include "Platform/PhysicsKit/WheelKit.h"
#include "Runtime/Dynamics/WheelCollider.h"
#include "Runtime/GameCode/GameObjectUtility.h"
#include "Tests/Runtime/Dynamics/DynamicsTestWorld.h"

namespace
{
const char* const kNeedsBody = "WheelCollider requires an attached Rigidbody to function.";

bool SameCurve(const WheelFrictionCurve& a, const WheelFrictionCurve& b)
{
    return a.extremumSlip == b.extremumSlip && a.extremumValue == b.extremumValue && a.asymptoteSlip == b.asymptoteSlip &&
           a.asymptoteValue == b.asymptoteValue && a.stiffness == b.stiffness;
}

// A floor whose top is at y = 0.
class WheelColliderTest : public DynamicsTestWorld
{
protected:
    void SetUp() override
    {
        StartWorld({&RegisterClass_WheelCollider}, nullptr);
        Transform& floor = MakeObject("floor", Vector3f(0, -0.5f, 0), {BoxCollider::kClassID});
        Get<BoxCollider>(floor).SetSize(Vector3f(200, 1, 200));
    }

    // A wheel collider added to an object already in its place in the hierarchy.
    WheelCollider& AddWheel(Transform& transform, float radius, float travel)
    {
        auto* wheel = static_cast<WheelCollider*>(CreateObjectFromClassID(WheelCollider::kClassID, 0, kMemBaseObject, CreateLocked));
        wheel->Reset();
        wheel->SetRadius(radius);
        wheel->SetSuspensionDistance(travel);
        transform.GetGameObject().AddComponentInternal(wheel);
        wheel->AfterLoad(Zorvo::kActivateAfterLoad);
        return *wheel;
    }

    // A 100 kg car at y = 1 rolling along Z, its four wheels below the body with the suspension
    // half compressed at rest: 8000 N/m against a quarter of its weight.
    Transform& Car(std::vector<WheelCollider*>& wheels)
    {
        Transform& car = MakeObject("car", Vector3f(0, 1, 0), {Rigidbody::kClassID, BoxCollider::kClassID});
        Get<BoxCollider>(car).SetSize(Vector3f(2, 0.4f, 3));
        Get<Rigidbody>(car).SetMass(100.0f);
        const float corners[4][2] = {{-0.9f, 1.2f}, {0.9f, 1.2f}, {-0.9f, -1.2f}, {0.9f, -1.2f}};
        for (const auto& corner : corners)
        {
            Transform& hub = MakeObject("wheel", Vector3f(corner[0], 0.8f, corner[1]), {});
            hub.SetParent(&car);
            WheelCollider& wheel = AddWheel(hub, 0.4f, 0.3f);
            wheel.SetSuspensionSpring(JointSpring{8000.0f, 800.0f, 0.5f});
            wheels.push_back(&wheel);
        }
        return car;
    }
};
} // namespace

TEST_F(WheelColliderTest, ANewWheelHasTheResetValuesAndWithoutABodyReportsAndKeepsNothing)
{
    Transform& lone = MakeObject("lone", Vector3f(0, 2, 0), {WheelCollider::kClassID});
    auto& wheel = Get<WheelCollider>(lone);
    const size_t reported = m_Log->Count(kNeedsBody);
    EXPECT_GE(reported, 1u);
    EXPECT_EQ(wheel.GetKitWheel(), nullptr);
    EXPECT_EQ(wheel.GetRadius(), 1.0f);
    EXPECT_EQ(wheel.GetSuspensionDistance(), 0.1f);
    EXPECT_EQ(wheel.GetMass(), 1.0f);
    EXPECT_EQ(wheel.GetSuspensionSpring().spring, 1.0f);
    EXPECT_EQ(wheel.GetSuspensionSpring().damper, 0.0f);
    EXPECT_EQ(wheel.GetSuspensionSpring().targetPosition, 0.0f);
    const WheelFrictionCurve reset{1.0f, 20000.0f, 2.0f, 10000.0f, 1.0f};
    EXPECT_TRUE(SameCurve(wheel.GetForwardFriction(), reset));
    EXPECT_TRUE(SameCurve(wheel.GetSidewaysFriction(), reset));
    // The kit's own curve before any reset.
    EXPECT_TRUE(SameCurve(WheelFrictionCurve{}, WheelFrictionCurve{1.0f, 0.02f, 2.0f, 0.01f, 1000000.0f}));

    // Without a kit wheel the torques and steering are not kept and nothing touches ground.
    wheel.SetMotorTorque(40.0f);
    wheel.SetBrakeTorque(10.0f);
    wheel.SetSteerAngle(20.0f);
    EXPECT_EQ(wheel.GetMotorTorque(), 0.0f);
    EXPECT_EQ(wheel.GetBrakeTorque(), 0.0f);
    EXPECT_EQ(wheel.GetSteerAngle(), 0.0f);
    EXPECT_EQ(wheel.GetRpm(), 0.0f);
    EXPECT_FALSE(wheel.IsGrounded());
    WheelHitRecord hit;
    EXPECT_FALSE(wheel.GetGroundHit(hit));
    wheel.SetMass(0.0f);
    EXPECT_EQ(wheel.GetMass(), 1e-5f);

    // Each creation without a body reports again.
    wheel.Recreate();
    EXPECT_EQ(m_Log->Count(kNeedsBody), reported + 1);
}

TEST_F(WheelColliderTest, OnABodyTheKitWheelTakesTheSettingsWithOnlyTheYScale)
{
    Transform& car = MakeObject("car", Vector3f(0, 3, 0), {Rigidbody::kClassID});
    Transform& hub = MakeObject("hub", Vector3f(1, 2, 0), {});
    hub.SetParent(&car);
    WheelCollider& wheel = AddWheel(hub, 0.5f, 0.2f);
    EXPECT_EQ(m_Log->Count(kNeedsBody), 0u);
    PhysicsKit::Wheel* kit = wheel.GetKitWheel();
    ASSERT_NE(kit, nullptr);
    EXPECT_EQ(kit->getActor(), Get<Rigidbody>(car).GetActor());
    EXPECT_NEAR(kit->getDesc().radius, 0.5f, 1e-6f);
    EXPECT_NEAR(kit->getDesc().localPosition.x, 1.0f, 1e-5f);
    EXPECT_NEAR(kit->getDesc().localPosition.y, -1.0f, 1e-5f);

    // Scaling the body scales the hub: only its Y counts for radius and travel.
    car.SetLocalScale(Vector3f(3, 2, 5));
    EXPECT_NEAR(kit->getDesc().radius, 1.0f, 1e-6f);
    EXPECT_NEAR(kit->getDesc().suspensionTravel, 0.4f, 1e-6f);
    // The hub's place in the body, in world units.
    EXPECT_NEAR(kit->getDesc().localPosition.x, 3.0f, 1e-4f);
    EXPECT_NEAR(kit->getDesc().localPosition.y, -2.0f, 1e-4f);
    wheel.SetCenter(Vector3f(0, 0, 0.5f));
    EXPECT_NEAR(kit->getDesc().localPosition.z, 2.5f, 1e-4f);

    wheel.SetSteerAngle(30.0f);
    EXPECT_FLOAT_EQ(kit->getSteerAngle(), 0.5235988f);
    EXPECT_NEAR(wheel.GetSteerAngle(), 30.0f, 1e-4f);
    wheel.SetMotorTorque(12.0f);
    wheel.SetBrakeTorque(3.0f);
    EXPECT_EQ(kit->getMotorTorque(), 12.0f);
    EXPECT_EQ(wheel.GetBrakeTorque(), 3.0f);
    wheel.SetMass(4.0f);
    EXPECT_FLOAT_EQ(kit->getDesc().inverseWheelMass, 0.25f);
    wheel.SetSuspensionSpring(JointSpring{500.0f, 20.0f, 0.25f});
    // The target is a fraction of the travel, not an angle.
    EXPECT_EQ(kit->getDesc().suspension.targetValue, 0.25f);
    wheel.SetSidewaysFriction(WheelFrictionCurve{0.5f, 300.0f, 1.5f, 100.0f, 2.0f});
    EXPECT_EQ(kit->getDesc().lateralTireForceFunction.extremumValue, 300.0f);
    EXPECT_EQ(kit->getDesc().lateralTireForceFunction.stiffnessFactor, 2.0f);
    EXPECT_EQ(kit->getDesc().longitudalTireForceFunction.extremumValue, 20000.0f);
    wheel.SetRadius(0.25f);
    EXPECT_NEAR(kit->getDesc().radius, 0.5f, 1e-6f);

    // Scaling the hub in X and Z leaves the radius; Y doubles it.
    hub.SetLocalScale(Vector3f(4, 1, 4));
    EXPECT_NEAR(kit->getDesc().radius, 0.5f, 1e-6f);
    hub.SetLocalScale(Vector3f(1, 2, 1));
    EXPECT_NEAR(kit->getDesc().radius, 1.0f, 1e-6f);
    EXPECT_NEAR(kit->getDesc().suspensionTravel, 0.8f, 1e-6f);
}

TEST_F(WheelColliderTest, ACarStandsOnItsSuspensionDrivesForwardAndBrakes)
{
    std::vector<WheelCollider*> wheels;
    Transform& car = Car(wheels);
    ASSERT_EQ(wheels.size(), 4u);
    Steps(150);
    float load = 0.0f;
    for (WheelCollider* wheel : wheels)
    {
        ASSERT_TRUE(wheel->IsGrounded());
        WheelHitRecord hit;
        ASSERT_TRUE(wheel->GetGroundHit(hit));
        EXPECT_EQ(hit.collider->GetGameObject().GetName(), "floor");
        EXPECT_NEAR(hit.normal.y, 1.0f, 1e-3f);
        EXPECT_NEAR(hit.forwardDir.z, 1.0f, 1e-2f);
        EXPECT_NEAR(std::fabs(hit.sidewaysDir.x), 1.0f, 1e-2f);
        EXPECT_NEAR(hit.point.y, 0.0f, 2e-3f);
        load += hit.force;
    }
    // Resting: the wheels carry the weight, the hubs a radius plus the compressed travel above ground.
    EXPECT_NEAR(load, 100.0f * 9.81f, 25.0f);
    const float compression = 0.15f + 100.0f * 9.81f / 4.0f / 8000.0f;
    EXPECT_NEAR(car.GetPosition().y, 1.0f + (0.4f + 0.3f - compression - 0.8f), 0.02f);
    EXPECT_NEAR(Get<Rigidbody>(car).GetVelocity().z, 0.0f, 1e-2f);

    for (WheelCollider* wheel : wheels)
        wheel->SetMotorTorque(50.0f);
    Steps(100);
    const float driven = car.GetPosition().z;
    const float speed = Get<Rigidbody>(car).GetVelocity().z;
    EXPECT_GT(driven, 1.0f);
    EXPECT_GT(speed, 2.0f);
    EXPECT_NEAR(car.GetPosition().x, 0.0f, 0.05f);
    // Revolutions per minute of the kit's axle; driven, it turns at least with the ground and slips some.
    const float axleSpeed = wheels[0]->GetKitWheel()->getAxleSpeed();
    EXPECT_NEAR(wheels[0]->GetRpm(), axleSpeed / (2.0f * 3.1415927f) * 60.0f, 1e-3f);
    EXPECT_GT(axleSpeed * 0.4f, 0.9f * speed);
    EXPECT_LT(axleSpeed * 0.4f, 2.0f * speed);

    for (WheelCollider* wheel : wheels)
    {
        wheel->SetMotorTorque(0.0f);
        // Gentle enough not to tip the car over its front wheels.
        wheel->SetBrakeTorque(60.0f);
    }
    Steps(150);
    EXPECT_NEAR(Get<Rigidbody>(car).GetVelocity().z, 0.0f, 0.05f);
    EXPECT_NEAR(wheels[0]->GetRpm(), 0.0f, 1.0f);
    EXPECT_LT(car.GetPosition().z - driven, speed * 3.0f);
}

// Steering the front wheels turns the car's heading.
TEST_F(WheelColliderTest, SteeringTheFrontWheelsTurnsTheCar)
{
    std::vector<WheelCollider*> wheels;
    Transform& car = Car(wheels);
    Steps(100);
    for (WheelCollider* wheel : wheels)
        wheel->SetMotorTorque(40.0f);
    Steps(50);
    wheels[0]->SetSteerAngle(25.0f);
    wheels[1]->SetSteerAngle(25.0f);
    EXPECT_NEAR(wheels[1]->GetSteerAngle(), 25.0f, 1e-4f);
    Steps(100);
    // Turned right about Y: the forward axis now leans towards +X.
    const Vector3f heading = RotateVectorByQuat(car.GetRotation(), Vector3f(0, 0, 1));
    EXPECT_GT(heading.x, 0.2f);
    EXPECT_GT(car.GetPosition().x, 0.3f);
}

// When the body goes the wheel lets go; when it comes back the wheel is made again.
TEST_F(WheelColliderTest, TheWheelFollowsItsBodyAwayAndBack)
{
    std::vector<WheelCollider*> wheels;
    Transform& car = Car(wheels);
    auto& body = Get<Rigidbody>(car);
    body.Deactivate(0);
    EXPECT_EQ(wheels[0]->GetKitWheel(), nullptr);
    EXPECT_EQ(m_Log->Count(kNeedsBody), 4u);
    body.AfterLoad(Zorvo::kActivateAfterLoad);
    ASSERT_NE(wheels[0]->GetKitWheel(), nullptr);
    EXPECT_EQ(wheels[0]->GetKitWheel()->getActor(), body.GetActor());
    Steps(100);
    EXPECT_TRUE(wheels[3]->IsGrounded());
}

// The car going whole takes its wheels with it without a word; its body going alone leaves four
// wheels really without one, and each says so.
TEST_F(WheelColliderTest, ACarDestroyedWholeLeavesNoWheelWithoutItsBody)
{
    std::vector<WheelCollider*> wheels;
    Transform& car = Car(wheels);
    Steps(10);
    DestroyObjectImmediate(&car.GetGameObject(), true);
    EXPECT_EQ(m_Log->Count(kNeedsBody), 0u);

    wheels.clear();
    Transform& second = Car(wheels);
    DestroyObjectImmediate(&Get<Rigidbody>(second), true);
    EXPECT_EQ(m_Log->Count(kNeedsBody), 4u);
    EXPECT_EQ(wheels[0]->GetKitWheel(), nullptr);
    DestroyObjectImmediate(&second.GetGameObject(), true);
    EXPECT_EQ(m_Log->Count(kNeedsBody), 4u);
}
