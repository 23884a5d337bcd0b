#include <cfloat>
#include <cmath>

#include "Runtime/Dynamics/SimpleJoints.h"
#include "Runtime/GameCode/GameObjectUtility.h"
#include "Tests/Runtime/Dynamics/DynamicsTestWorld.h"

namespace
{
// The breaking forces heard by "OnJointBreak", in order.
std::vector<float>& Breaks()
{
    static std::vector<float> breaks;
    return breaks;
}
} // namespace

// Takes "OnJointBreak".
class JointBreakListener : public Zorvo::Component
{
    ZORVO_DECLARE_OBJECT_CLASS(JointBreakListener, Zorvo::Component, 214, false)
public:
    explicit JointBreakListener(MemoryLabel label) : Zorvo::Component(label) {}
    ~JointBreakListener() override = default;
};

ZORVO_IMPLEMENT_OBJECT_CLASS(JointBreakListener, "Tests/Runtime/Dynamics/JointTests.cpp")

namespace
{
void RegisterBreakHandler()
{
    Zorvo::GameObject::RegisterMessageHandler(
        JointBreakListener::kClassID, kOnJointBreak,
        [](Zorvo::Component*, int, MessageData& data) { Breaks().push_back(data.GetFloat()); }, kMessageParameterFloat);
}

float Radians(float degrees)
{
    return degrees / 360.0f * 2.0f * 3.1415927f;
}

float Length(const PhysicsKit::Vec3& v)
{
    return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
}

class JointTest : public DynamicsTestWorld
{
protected:
    void SetUp() override
    {
        Breaks().clear();
        StartWorld({&Zorvo::RegisterClass_Joint, &Zorvo::RegisterClass_FixedJoint, &Zorvo::RegisterClass_HingeJoint,
                    &Zorvo::RegisterClass_SpringJoint, &RegisterClass_JointBreakListener},
                   &RegisterBreakHandler);
    }

    // A small box body at the position with a joint of the class, anchored one unit above it.
    template<class JointClass>
    Transform& Hung(const std::string& name, const Vector3f& position)
    {
        Transform& transform = MakeObject(name, position,
                                          {BoxCollider::kClassID, Rigidbody::kClassID, JointBreakListener::kClassID});
        Get<BoxCollider>(transform).SetSize(Vector3f(0.2f, 0.2f, 0.2f));
        auto* joint = static_cast<JointClass*>(CreateObjectFromClassID(JointClass::kClassID, 0, kMemBaseObject, CreateLocked));
        joint->Reset();
        joint->SetAnchor(Vector3f(0.0f, 1.0f, 0.0f));
        joint->SetAxis(Vector3f(0.0f, 0.0f, 1.0f));
        transform.GetGameObject().AddComponentInternal(joint);
        joint->AfterLoad(Zorvo::kActivateAfterLoad);
        return transform;
    }
};
} // namespace

// Pushed hard, the hinge stops at its limit; made weaker than the pull at the limit, it breaks, the
// game object hears "OnJointBreak" once with the force, the joint goes and the body falls free.
TEST_F(JointTest, HingeSwingsWithinItsLimitsAndBreaksPastThem)
{
    Transform& bob = Hung<Zorvo::HingeJoint>("bob", Vector3f(0.0f, -1.0f, 0.0f));
    auto* hinge = Find<Zorvo::HingeJoint>(bob);
    JointLimits limits;
    limits.min = -30.0f;
    limits.max = 30.0f;
    hinge->SetLimits(limits);
    hinge->SetUseLimits(true);
    ASSERT_NE(hinge->GetKitJoint(), nullptr);
    Get<Rigidbody>(bob).SetVelocity(Vector3f(3.0f, 0.0f, 0.0f));
    float widest = 0.0f;
    for (int i = 0; i < 60; ++i)
    {
        Steps(1);
        widest = std::max(widest, std::fabs(hinge->GetAngle()));
        EXPECT_LE(std::fabs(hinge->GetAngle()), 34.0f) << "step " << i;
    }
    EXPECT_GT(widest, 25.0f);
    EXPECT_TRUE(Breaks().empty());

    hinge->SetBreakForce(5.0f);
    Get<Rigidbody>(bob).SetVelocity(Vector3f(3.0f, 0.0f, 0.0f));
    Steps(60);
    ASSERT_EQ(Breaks().size(), 1u);
    EXPECT_GT(Breaks()[0], 5.0f);
    EXPECT_EQ(Find<Zorvo::HingeJoint>(bob), nullptr);
    EXPECT_LT(bob.GetPosition().y, -1.5f);
}

TEST_F(JointTest, HingeSettingsReachTheKitInRadiansWithTheirFlags)
{
    Transform& door = Hung<Zorvo::HingeJoint>("door", Vector3f(0.0f, -1.0f, 0.0f));
    auto* hinge = Find<Zorvo::HingeJoint>(door);
    const PhysicsKit::Joint& kit = *hinge->GetKitJoint();
    // New: no limits, motor or spring.
    EXPECT_EQ(kit.getDesc().flags, 0u);
    EXPECT_EQ(kit.getDesc().maxForce, FLT_MAX);

    // Reversed limits are exchanged whole, each bounce staying with its angle.
    JointLimits limits;
    limits.min = 30.0f;
    limits.minBounce = 0.25f;
    limits.max = -30.0f;
    limits.maxBounce = 0.75f;
    hinge->SetLimits(limits);
    EXPECT_FLOAT_EQ(kit.getDesc().limit.low.value, Radians(-30.0f));
    EXPECT_FLOAT_EQ(kit.getDesc().limit.low.restitution, 0.75f);
    EXPECT_FLOAT_EQ(kit.getDesc().limit.high.value, Radians(30.0f));
    EXPECT_FLOAT_EQ(kit.getDesc().limit.high.restitution, 0.25f);
    EXPECT_EQ(hinge->GetLimits().min, 30.0f);

    hinge->SetMotor(JointMotor{90.0f, 10.0f, 1});
    EXPECT_FLOAT_EQ(kit.getDesc().motor.velTarget, Radians(90.0f));
    EXPECT_TRUE(kit.getDesc().motor.freeSpin);
    hinge->SetSpring(JointSpring{3.0f, 0.5f, 45.0f});
    EXPECT_FLOAT_EQ(kit.getDesc().spring.targetValue, Radians(45.0f));

    // Changing one switch leaves the other bits as they were.
    hinge->SetUseLimits(true);
    hinge->SetUseSpring(true);
    EXPECT_EQ(kit.getDesc().flags, PhysicsKit::kRevoluteLimitEnabled | PhysicsKit::kRevoluteSpringEnabled);
    hinge->SetUseMotor(true);
    EXPECT_EQ(kit.getDesc().flags, 7u);
    hinge->SetUseLimits(false);
    EXPECT_EQ(kit.getDesc().flags, PhysicsKit::kRevoluteMotorEnabled | PhysicsKit::kRevoluteSpringEnabled);

    hinge->SetBreakTorque(12.0f);
    EXPECT_EQ(kit.getDesc().maxTorque, 12.0f);
    EXPECT_EQ(kit.getDesc().maxForce, FLT_MAX);
}

TEST_F(JointTest, SpringJointDefaultsAndOrderedDistances)
{
    Transform& ball = Hung<Zorvo::SpringJoint>("ball", Vector3f(0.0f, -1.0f, 0.0f));
    auto* spring = Find<Zorvo::SpringJoint>(ball);
    EXPECT_EQ(spring->GetMinDistance(), 0.0f);
    EXPECT_EQ(spring->GetMaxDistance(), 0.5f);
    EXPECT_EQ(spring->GetSpring(), 2.0f);
    EXPECT_FLOAT_EQ(spring->GetDamper(), 0.2f);
    const PhysicsKit::Joint& kit = *spring->GetKitJoint();
    EXPECT_EQ(kit.getType(), PhysicsKit::kJointDistance);
    EXPECT_EQ(kit.getDesc().flags, 7u);
    spring->SetMinDistance(2.0f);
    spring->SetMaxDistance(1.0f);
    EXPECT_EQ(kit.getDesc().minDistance, 1.0f);
    EXPECT_EQ(kit.getDesc().maxDistance, 2.0f);
    spring->SetSpring(7.0f);
    spring->SetDamper(0.5f);
    EXPECT_EQ(kit.getDesc().spring.spring, 7.0f);
    EXPECT_EQ(kit.getDesc().spring.damper, 0.5f);
}

// Pulled down out of its slack, the body bounces back up past where it started from.
TEST_F(JointTest, SpringJointPullsItsBodyBack)
{
    m_Physics->SetGravity(Vector3f::zero);
    Transform& ball = Hung<Zorvo::SpringJoint>("ball", Vector3f(0.0f, -1.0f, 0.0f));
    Find<Zorvo::SpringJoint>(ball)->SetSpring(20.0f);
    Find<Zorvo::SpringJoint>(ball)->SetDamper(0.0f);
    Get<Rigidbody>(ball).SetVelocity(Vector3f(0.0f, -3.0f, 0.0f));
    float lowest = 0.0f, highest = -10.0f;
    for (int i = 0; i < 150; ++i)
    {
        Steps(1);
        lowest = std::min(lowest, ball.GetPosition().y);
        if (i > 20)
            highest = std::max(highest, ball.GetPosition().y);
    }
    EXPECT_LT(lowest, -1.3f);
    EXPECT_GT(highest, -0.6f);
}

// Without a connected body the second frame is the world frame; the same body keeps the kit joint,
// another one makes a new joint from the current transforms.
TEST_F(JointTest, ConnectedBodyChangesRebuildTheKitJoint)
{
    Transform& bob = Hung<Zorvo::FixedJoint>("bob", Vector3f(0.0f, -1.0f, 0.0f));
    Transform& other = MakeObject("other", Vector3f(2.0f, -1.0f, 0.0f), {BoxCollider::kClassID, Rigidbody::kClassID});
    auto* joint = Find<Zorvo::FixedJoint>(bob);
    const PhysicsKit::JointDesc& world = joint->GetKitJoint()->getDesc();
    EXPECT_EQ(world.actor[1], nullptr);
    EXPECT_NEAR(world.localAnchor[1].x, 0.0f, 1e-6f);
    EXPECT_NEAR(world.localAnchor[1].y, 0.0f, 1e-6f);
    EXPECT_NEAR(world.localAnchor[0].y, 1.0f, 1e-6f);

    joint->SetConnectedBody(&Get<Rigidbody>(other));
    const PhysicsKit::Joint* connected = joint->GetKitJoint();
    ASSERT_NE(connected, nullptr);
    EXPECT_EQ(connected->getActor(1), Get<Rigidbody>(other).GetActor());
    // The anchor at (0, 0, 0) in the world is (-2, 1, 0) from the other body.
    EXPECT_NEAR(connected->getDesc().localAnchor[1].x, -2.0f, 1e-5f);
    EXPECT_NEAR(connected->getDesc().localAnchor[1].y, 1.0f, 1e-5f);

    joint->SetConnectedBody(&Get<Rigidbody>(other));
    EXPECT_EQ(joint->GetKitJoint(), connected);
    joint->SetConnectedBody(PPtr<Rigidbody>());
    ASSERT_NE(joint->GetKitJoint(), nullptr);
    EXPECT_EQ(joint->GetKitJoint()->getActor(1), nullptr);
}

// A degenerate axis is (1, 0, 0); an anchor along the axis still gives a unit normal across it.
TEST_F(JointTest, DegenerateAxesAndAnchorsGiveAnOrthonormalFrame)
{
    struct Case
    {
        Vector3f axis;
        Vector3f anchor;
        Vector3f expectedAxis;
    };
    const Case cases[] = {{Vector3f::zero, Vector3f(0, 1, 0), Vector3f(1, 0, 0)},
                          {Vector3f(0, 0.001f, 0), Vector3f(0, 1, 0), Vector3f(1, 0, 0)},
                          {Vector3f(0, 2, 0), Vector3f(0, 1, 0), Vector3f(0, 1, 0)},
                          {Vector3f(0, 0, 1), Vector3f::zero, Vector3f(0, 0, 1)}};
    for (const Case& c : cases)
    {
        Transform& bob = Hung<Zorvo::HingeJoint>("bob", Vector3f::zero);
        auto* hinge = Find<Zorvo::HingeJoint>(bob);
        hinge->SetAnchor(c.anchor);
        hinge->SetAxis(c.axis);
        Vector3f anchor, axis, normal;
        hinge->CalculateGlobalFrame(anchor, axis, normal);
        EXPECT_NEAR(axis.x, c.expectedAxis.x, 1e-5f);
        EXPECT_NEAR(axis.y, c.expectedAxis.y, 1e-5f);
        EXPECT_NEAR(axis.z, c.expectedAxis.z, 1e-5f);
        EXPECT_NEAR(Magnitude(normal), 1.0f, 1e-5f);
        EXPECT_NEAR(Dot(axis, normal), 0.0f, 1e-5f);
        const PhysicsKit::JointDesc& desc = hinge->GetKitJoint()->getDesc();
        EXPECT_NEAR(Length(desc.localAxis[1]), 1.0f, 1e-5f);
        DestroyObjectImmediate(&bob.GetGameObject(), true);
    }
}

// The connected body going away leaves the joint without a constraint; the own body falls free, and
// setting the connected body again joins it to the world.
TEST_F(JointTest, JointToADestroyedBodyLetsGoAndCanBeRejoined)
{
    Transform& bob = Hung<Zorvo::HingeJoint>("bob", Vector3f(0.0f, -1.0f, 0.0f));
    Transform& holder = MakeObject("holder", Vector3f(0.0f, 0.0f, 0.0f), {BoxCollider::kClassID, Rigidbody::kClassID});
    Get<Rigidbody>(holder).SetIsKinematic(true);
    auto* hinge = Find<Zorvo::HingeJoint>(bob);
    hinge->SetConnectedBody(&Get<Rigidbody>(holder));
    Steps(20);
    EXPECT_NEAR(bob.GetPosition().y, -1.0f, 0.05f);
    DestroyObjectImmediate(&holder.GetGameObject(), true);
    ASSERT_NE(hinge->GetKitJoint(), nullptr);
    EXPECT_EQ(hinge->GetKitJoint()->getState(), PhysicsKit::kJointBroken);
    Steps(20);
    EXPECT_LT(bob.GetPosition().y, -1.3f);
    EXPECT_TRUE(Breaks().empty());
    const float fallen = bob.GetPosition().y;
    hinge->SetConnectedBody(PPtr<Rigidbody>());
    ASSERT_NE(hinge->GetKitJoint(), nullptr);
    EXPECT_EQ(hinge->GetKitJoint()->getState(), PhysicsKit::kJointSimulating);
    Get<Rigidbody>(bob).SetVelocity(Vector3f::zero);
    Steps(20);
    EXPECT_NEAR(bob.GetPosition().y, fallen, 0.05f);
}

TEST_F(JointTest, JointsOutliveTheScene)
{
    Transform& bob = Hung<Zorvo::HingeJoint>("bob", Vector3f(0.0f, -1.0f, 0.0f));
    PhysicsManager::CleanupClass();
    EXPECT_EQ(Find<Zorvo::HingeJoint>(bob)->GetKitJoint(), nullptr);
    EXPECT_EQ(Find<Zorvo::HingeJoint>(bob)->GetAngle(), 0.0f);
}
