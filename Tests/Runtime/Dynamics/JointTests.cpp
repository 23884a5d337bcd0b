#include <cfloat>
#include <cmath>

#include "Runtime/Dynamics/CharacterJoint.h"
#include "Runtime/Dynamics/ConfigurableJoint.h"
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
                    &Zorvo::RegisterClass_SpringJoint, &Zorvo::RegisterClass_CharacterJoint,
                    &Zorvo::RegisterClass_ConfigurableJoint, &RegisterClass_JointBreakListener},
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

namespace
{
// The body's turn about the world Z axis, in degrees.
float TurnAboutZ(const Transform& transform)
{
    const Quaternionf q = transform.GetRotation();
    return 2.0f * std::atan2(q.z, q.w) * 180.0f / 3.1415927f;
}
} // namespace

TEST_F(JointTest, CharacterJointDefaultsLimitsAndDriveReachTheKit)
{
    Transform& limb = Hung<Zorvo::CharacterJoint>("limb", Vector3f(0.0f, -1.0f, 0.0f));
    auto* joint = Find<Zorvo::CharacterJoint>(limb);
    EXPECT_EQ(joint->GetLowTwistLimit().limit, -20.0f);
    EXPECT_EQ(joint->GetHighTwistLimit().limit, 70.0f);
    EXPECT_EQ(joint->GetSwing1Limit().limit, 40.0f);
    EXPECT_EQ(joint->GetSwing2Limit().limit, 0.0f);
    EXPECT_EQ(joint->GetRotationDrive().positionSpring, 50.0f);
    EXPECT_EQ(joint->GetRotationDrive().positionDamper, 5.0f);
    EXPECT_EQ(joint->GetRotationDrive().maximumForce, 20.0f);
    EXPECT_EQ(joint->GetSwingAxis(), Vector3f(0.0f, 1.0f, 0.0f));
    const PhysicsKit::Joint& kit = *joint->GetKitJoint();
    const PhysicsKit::JointDesc& desc = kit.getDesc();
    EXPECT_EQ(desc.xMotion + desc.yMotion + desc.zMotion, 0);
    EXPECT_EQ(desc.twistMotion, PhysicsKit::kMotionLimited);
    EXPECT_EQ(desc.swing1Motion, PhysicsKit::kMotionLimited);
    EXPECT_EQ(desc.swing2Motion, PhysicsKit::kMotionLimited);
    EXPECT_EQ(desc.flags, PhysicsKit::kD6SlerpDrive);
    EXPECT_FLOAT_EQ(desc.twistLimit.low.value, Radians(-20.0f));
    EXPECT_FLOAT_EQ(desc.swing1Limit.value, Radians(40.0f));

    // Reversed twist limits are exchanged whole; scripts pass angles unclamped.
    joint->SetLowTwistLimit(SoftJointLimit{30.0f, 0.25f, 1.0f, 2.0f});
    joint->SetHighTwistLimit(SoftJointLimit{-10.0f, 0.75f, 3.0f, 4.0f});
    EXPECT_FLOAT_EQ(kit.getDesc().twistLimit.low.value, Radians(-10.0f));
    EXPECT_FLOAT_EQ(kit.getDesc().twistLimit.low.restitution, 0.75f);
    EXPECT_FLOAT_EQ(kit.getDesc().twistLimit.low.damping, 4.0f);
    EXPECT_FLOAT_EQ(kit.getDesc().twistLimit.high.value, Radians(30.0f));
    EXPECT_FLOAT_EQ(kit.getDesc().twistLimit.high.spring, 1.0f);
    joint->SetSwing2Limit(SoftJointLimit{-200.0f});
    EXPECT_FLOAT_EQ(kit.getDesc().swing2Limit.value, Radians(-200.0f));

    joint->SetRotationDrive(JointDrive{1, 100.0f, 10.0f, 30.0f});
    for (const PhysicsKit::DriveDesc* drive : {&kit.getDesc().swingDrive, &kit.getDesc().twistDrive, &kit.getDesc().slerpDrive})
    {
        EXPECT_EQ(drive->spring, 100.0f);
        EXPECT_EQ(drive->damping, 10.0f);
        EXPECT_EQ(drive->forceLimit, 30.0f);
        EXPECT_EQ(drive->driveType, PhysicsKit::kDrivePosition);
    }

    // Loaded angles are clamped.
    joint->SetLowTwistLimit(SoftJointLimit{-200.0f});
    joint->SetSwing1Limit(SoftJointLimit{-5.0f});
    joint->CheckConsistency();
    EXPECT_EQ(joint->GetLowTwistLimit().limit, -180.0f);
    EXPECT_EQ(joint->GetSwing1Limit().limit, 0.0f);
    EXPECT_EQ(joint->GetSwing2Limit().limit, 0.0f);

    // A swing axis along the axis still gives a unit normal across it.
    joint->SetSwingAxis(Vector3f(0.0f, 0.0f, 3.0f));
    Vector3f anchor, axis, normal;
    joint->CalculateGlobalFrame(anchor, axis, normal);
    EXPECT_NEAR(Magnitude(normal), 1.0f, 1e-5f);
    EXPECT_NEAR(Dot(axis, normal), 0.0f, 1e-5f);
}

// Spun hard about its axis either way, the limb stops at the twist limit of that side and its anchor stays put.
TEST_F(JointTest, CharacterJointTwistLimitHolds)
{
    m_Physics->SetGravity(Vector3f::zero);
    struct Case
    {
        float spin;
        float limit;
    };
    for (const Case c : {Case{6.0f, 70.0f}, Case{-6.0f, -20.0f}})
    {
        Transform& limb = Hung<Zorvo::CharacterJoint>("limb", Vector3f(0.0f, -1.0f, 0.0f));
        Get<Rigidbody>(limb).SetAngularVelocity(Vector3f(0.0f, 0.0f, c.spin));
        Get<Rigidbody>(limb).SetVelocity(Vector3f(c.spin, 0.0f, 0.0f));
        float widest = 0.0f;
        for (int i = 0; i < 90; ++i)
        {
            Steps(1);
            const float turn = TurnAboutZ(limb);
            widest = std::max(widest, turn / c.limit * std::fabs(c.limit));
            EXPECT_GT(turn, -28.0f) << c.spin << " step " << i;
            EXPECT_LT(turn, 78.0f) << c.spin << " step " << i;
        }
        EXPECT_GT(widest, 0.85f * std::fabs(c.limit)) << c.spin;
        const Vector3f anchor = limb.TransformPoint(Vector3f(0.0f, 1.0f, 0.0f));
        EXPECT_LT(Magnitude(anchor), 0.05f) << c.spin;
        DestroyObjectImmediate(&limb.GetGameObject(), true);
    }
}

TEST_F(JointTest, ConfigurableJointSettingsReachTheKit)
{
    Transform& body = Hung<Zorvo::ConfigurableJoint>("body", Vector3f(0.0f, -1.0f, 0.0f));
    auto* joint = Find<Zorvo::ConfigurableJoint>(body);
    const PhysicsKit::Joint* kit = joint->GetKitJoint();
    ASSERT_NE(kit, nullptr);
    const PhysicsKit::JointDesc& desc = kit->getDesc();
    for (int motion : {desc.xMotion, desc.yMotion, desc.zMotion, desc.twistMotion, desc.swing1Motion, desc.swing2Motion})
        EXPECT_EQ(motion, PhysicsKit::kMotionFree);
    for (const PhysicsKit::DriveDesc* drive : {&desc.xDrive, &desc.yDrive, &desc.zDrive, &desc.swingDrive, &desc.twistDrive, &desc.slerpDrive})
    {
        EXPECT_EQ(drive->forceLimit, FLT_MAX);
        EXPECT_EQ(drive->driveType, 0);
    }
    EXPECT_FLOAT_EQ(desc.projectionAngle, 0.08726647f);
    EXPECT_FLOAT_EQ(desc.projectionDistance, 0.1f);

    joint->ChangeSettings([](Zorvo::ConfigurableJoint::Settings& s) {
        s.lowAngularXLimit = SoftJointLimit{50.0f, 0.5f};
        s.highAngularXLimit = SoftJointLimit{-30.0f, 0.125f};
        s.linearLimit = SoftJointLimit{2.0f};
        s.rotationDriveMode = 1;
        s.zMotion = PhysicsKit::kMotionLimited;
    });
    EXPECT_FLOAT_EQ(kit->getDesc().twistLimit.low.value, Radians(-30.0f));
    EXPECT_FLOAT_EQ(kit->getDesc().twistLimit.low.restitution, 0.125f);
    EXPECT_FLOAT_EQ(kit->getDesc().twistLimit.high.value, Radians(50.0f));
    EXPECT_FLOAT_EQ(kit->getDesc().linearLimit.value, 2.0f);
    EXPECT_EQ(kit->getDesc().zMotion, PhysicsKit::kMotionLimited);
    EXPECT_EQ(kit->getDesc().flags, PhysicsKit::kD6SlerpDrive);
    joint->ChangeSettings([](Zorvo::ConfigurableJoint::Settings& s) { s.rotationDriveMode = 0; });
    EXPECT_EQ(kit->getDesc().flags, 0u);
    joint->SetTargetPosition(Vector3f(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(kit->getDesc().drivePosition.y, 2.0f);

    // Swapped, the own body is actor 1 and the world actor 0, each keeping its own frame.
    joint->SetSwapBodies(true);
    kit = joint->GetKitJoint();
    ASSERT_NE(kit, nullptr);
    EXPECT_EQ(kit->getActor(0), nullptr);
    EXPECT_EQ(kit->getActor(1), Get<Rigidbody>(body).GetActor());
    EXPECT_NEAR(kit->getDesc().localAnchor[1].y, 1.0f, 1e-5f);
    EXPECT_NEAR(kit->getDesc().localAnchor[0].y, 0.0f, 1e-5f);
    EXPECT_EQ(kit->getDesc().zMotion, PhysicsKit::kMotionLimited);

    // In world space the axis stays a world direction whatever the body's turn.
    joint->SetSwapBodies(false);
    body.SetRotation(AxisAngleToQuaternion(Vector3f(0.0f, 1.0f, 0.0f), 1.0f));
    Vector3f anchor, axis, normal;
    joint->SetConfiguredInWorldSpace(true);
    joint->CalculateGlobalFrame(anchor, axis, normal);
    EXPECT_NEAR(axis.z, 1.0f, 1e-5f);
    joint->SetConfiguredInWorldSpace(false);
    joint->CalculateGlobalFrame(anchor, axis, normal);
    EXPECT_LT(axis.z, 0.9f);

    // A reset frees every axis again and clears the targets.
    joint->SetSwapBodies(true);
    joint->Reset();
    EXPECT_EQ(joint->GetSettings().zMotion, PhysicsKit::kMotionFree);
    EXPECT_EQ(joint->GetSettings().lowAngularXLimit.limit, 0.0f);
    EXPECT_FALSE(joint->GetSwapBodies());
    EXPECT_EQ(joint->GetTargetPosition(), Vector3f::zero);
    EXPECT_EQ(joint->GetSecondaryAxis(), Vector3f(0.0f, 1.0f, 0.0f));
}

// The joint's Y is the world's up here: locked, the body hangs where it is and slides only sideways;
// freed, it falls.
TEST_F(JointTest, ConfigurableJointLockedAxisHolds)
{
    Transform& body = Hung<Zorvo::ConfigurableJoint>("body", Vector3f(0.0f, -1.0f, 0.0f));
    auto* joint = Find<Zorvo::ConfigurableJoint>(body);
    joint->ChangeSettings([](Zorvo::ConfigurableJoint::Settings& s) {
        s.yMotion = PhysicsKit::kMotionLocked;
        s.angularXMotion = s.angularYMotion = s.angularZMotion = PhysicsKit::kMotionLocked;
    });
    Get<Rigidbody>(body).SetVelocity(Vector3f(1.0f, 0.0f, 0.0f));
    Steps(50);
    EXPECT_NEAR(body.GetPosition().y, -1.0f, 0.02f);
    EXPECT_GT(body.GetPosition().x, 0.5f);
    joint->ChangeSettings([](Zorvo::ConfigurableJoint::Settings& s) { s.yMotion = PhysicsKit::kMotionFree; });
    Steps(30);
    EXPECT_LT(body.GetPosition().y, -1.5f);
}

// A position drive along the joint axis (world Z here) pulls the free body to its target and holds it there.
TEST_F(JointTest, ConfigurableJointPositionDrivePullsToTheTarget)
{
    m_Physics->SetGravity(Vector3f::zero);
    Transform& body = Hung<Zorvo::ConfigurableJoint>("body", Vector3f(0.0f, -1.0f, 0.0f));
    auto* joint = Find<Zorvo::ConfigurableJoint>(body);
    joint->ChangeSettings([](Zorvo::ConfigurableJoint::Settings& s) {
        s.angularXMotion = s.angularYMotion = s.angularZMotion = PhysicsKit::kMotionLocked;
        s.xDrive = JointDrive{1, 40.0f, 5.0f, FLT_MAX};
    });
    joint->SetTargetPosition(Vector3f(0.5f, 0.0f, 0.0f));
    Steps(200);
    EXPECT_NEAR(body.GetPosition().z, 0.5f, 0.03f);
    EXPECT_NEAR(body.GetPosition().y, -1.0f, 0.03f);
    // Without the drive's mode nothing pulls.
    joint->ChangeSettings([](Zorvo::ConfigurableJoint::Settings& s) { s.xDrive.mode = 0; });
    joint->SetTargetPosition(Vector3f(-0.5f, 0.0f, 0.0f));
    Steps(100);
    EXPECT_NEAR(body.GetPosition().z, 0.5f, 0.05f);
}

// With its drive's mode on, the rotation drive turns a spun limb back to the rotation it was joined in;
// with the mode off, the drive leaves it where its spin took it.
TEST_F(JointTest, CharacterJointRotationDriveReturnsTheLimb)
{
    m_Physics->SetGravity(Vector3f::zero);
    for (int mode : {1, 0})
    {
        Transform& limb = Hung<Zorvo::CharacterJoint>("limb", Vector3f(0.0f, -1.0f, 0.0f));
        auto* joint = Find<Zorvo::CharacterJoint>(limb);
        joint->SetRotationDrive(JointDrive{mode, 50.0f, 5.0f, 20.0f});
        Get<Rigidbody>(limb).SetAngularVelocity(Vector3f(0.0f, 0.0f, 1.0f));
        Get<Rigidbody>(limb).SetVelocity(Vector3f(1.0f, 0.0f, 0.0f));
        Steps(200);
        if (mode != 0)
            EXPECT_NEAR(TurnAboutZ(limb), 0.0f, 2.0f);
        else
            EXPECT_GT(TurnAboutZ(limb), 20.0f);
        DestroyObjectImmediate(&limb.GetGameObject(), true);
    }
}
