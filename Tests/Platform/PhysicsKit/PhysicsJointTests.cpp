#include <gtest/gtest.h>

#include <cmath>

#include "Platform/PhysicsKit/PhysicsJoints.h"

using namespace PhysicsKit;

namespace
{
constexpr float kStep = 0.02f;
constexpr float kPi = 3.14159265f;

float Length(const Vec3& v)
{
    return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
}

Vec3 Minus(const Vec3& a, const Vec3& b)
{
    return Vec3{a.x - b.x, a.y - b.y, a.z - b.z};
}

// Bodies of one small box each, hung on joints to the world or to each other.
class PhysicsJointTest : public ::testing::Test
{
protected:
    void SetUp() override { m_Scene.setGravity(Vec3{0.0f, -9.81f, 0.0f}); }

    Actor* Body(const Vec3& position, float mass = 1.0f)
    {
        ActorDesc desc;
        desc.dynamic = true;
        desc.mass = mass;
        desc.angularDamping = 0.0f;
        desc.position = position;
        Actor* actor = m_Scene.createActor(desc);
        ShapeDesc box;
        box.halfExtents = Vec3{0.1f, 0.1f, 0.1f};
        actor->createShape(box);
        return actor;
    }

    // Actor 0 hangs 1 below a world anchor at the origin and turns about Z.
    JointDesc HingeToWorld(Actor& actor, JointType type = kJointRevolute)
    {
        JointDesc desc;
        desc.type = type;
        desc.actor[0] = &actor;
        desc.localAnchor[0] = Vec3{0.0f, 1.0f, 0.0f};
        desc.localAxis[0] = desc.localAxis[1] = Vec3{0.0f, 0.0f, 1.0f};
        desc.localNormal[0] = desc.localNormal[1] = Vec3{0.0f, 1.0f, 0.0f};
        return desc;
    }

    void Run(int steps)
    {
        for (int i = 0; i < steps; ++i)
            m_Scene.simulate(kStep);
    }

    Scene m_Scene;
};

TEST_F(PhysicsJointTest, RevoluteLimitHoldsTheSwingAndKeepsTheAnchor)
{
    Actor* bob = Body(Vec3{0.0f, -1.0f, 0.0f});
    JointDesc desc = HingeToWorld(*bob);
    desc.flags = kRevoluteLimitEnabled;
    desc.limit.low.value = -0.3f;
    desc.limit.high.value = 0.3f;
    Joint* joint = m_Scene.createJoint(desc);
    ASSERT_NE(joint, nullptr);
    bob->setLinearVelocity(Vec3{4.0f, 0.0f, 0.0f});
    float widest = 0.0f;
    for (int i = 0; i < 150; ++i)
    {
        m_Scene.simulate(kStep);
        widest = std::max(widest, std::fabs(joint->getAngle()));
        EXPECT_NEAR(Length(bob->getGlobalPosition()), 1.0f, 0.05f) << "step " << i;
        EXPECT_LE(std::fabs(joint->getAngle()), 0.36f) << "step " << i;
    }
    // The push alone would carry it far past the limit.
    EXPECT_GT(widest, 0.25f);
}

TEST_F(PhysicsJointTest, RevoluteMotorSpinsTheBodyAtItsTargetVelocity)
{
    m_Scene.setGravity(Vec3{});
    Actor* wheel = Body(Vec3{});
    JointDesc desc = HingeToWorld(*wheel);
    desc.localAnchor[0] = Vec3{};
    desc.flags = kRevoluteMotorEnabled;
    desc.motor.velTarget = 2.0f;
    desc.motor.maxForce = 100.0f;
    Joint* joint = m_Scene.createJoint(desc);
    ASSERT_NE(joint, nullptr);
    Run(50);
    EXPECT_NEAR(joint->getVelocity(), 2.0f, 0.05f);
    // A tenth of a second more turns it a further 0.2 radians.
    const float before = joint->getAngle();
    Run(5);
    EXPECT_NEAR(std::remainder(joint->getAngle() - before, 2.0f * kPi), 0.2f, 0.02f);
    // Positive about the axis: the body's own spin about +Z.
    EXPECT_NEAR(wheel->getAngularVelocity().z, 2.0f, 0.05f);
}

TEST_F(PhysicsJointTest, RevoluteSpringSettlesAtItsTargetAngle)
{
    m_Scene.setGravity(Vec3{});
    Actor* door = Body(Vec3{});
    JointDesc desc = HingeToWorld(*door);
    desc.localAnchor[0] = Vec3{};
    desc.flags = kRevoluteSpringEnabled;
    desc.spring = SpringDesc{2.0f, 0.3f, 0.5f};
    Joint* joint = m_Scene.createJoint(desc);
    ASSERT_NE(joint, nullptr);
    Run(400);
    EXPECT_NEAR(joint->getAngle(), 0.5f, 0.03f);
}

TEST_F(PhysicsJointTest, OverloadedJointBreaksOnceAndLetsTheBodyFall)
{
    Actor* weight = Body(Vec3{0.0f, -1.0f, 0.0f}, 10.0f);
    JointDesc desc = HingeToWorld(*weight);
    desc.maxForce = 50.0f;
    Joint* joint = m_Scene.createJoint(desc);
    ASSERT_NE(joint, nullptr);
    m_Scene.simulate(kStep);
    // About 98 of force holds ten units of mass.
    ASSERT_EQ(m_Scene.getBrokenJoints().size(), 1u);
    EXPECT_EQ(m_Scene.getBrokenJoints()[0], joint);
    EXPECT_EQ(joint->getState(), kJointBroken);
    EXPECT_GT(joint->getBreakingForce(), 50.0f);
    EXPECT_FALSE(joint->loadFromDesc(desc));
    Run(25);
    EXPECT_TRUE(m_Scene.getBrokenJoints().empty());
    EXPECT_LT(weight->getGlobalPosition().y, -1.9f);
}

TEST_F(PhysicsJointTest, JointWithinItsLimitsHolds)
{
    Actor* weight = Body(Vec3{0.0f, -1.0f, 0.0f}, 1.0f);
    JointDesc desc = HingeToWorld(*weight);
    desc.maxForce = 50.0f;
    desc.maxTorque = 50.0f;
    Joint* joint = m_Scene.createJoint(desc);
    Run(50);
    EXPECT_TRUE(m_Scene.getBrokenJoints().empty());
    EXPECT_EQ(joint->getState(), kJointSimulating);
    EXPECT_NEAR(weight->getGlobalPosition().y, -1.0f, 0.02f);
}

// A torque past the break torque breaks a joint whose force stays small.
TEST_F(PhysicsJointTest, TwistedFixedJointBreaksOnTorque)
{
    m_Scene.setGravity(Vec3{});
    Actor* bar = Body(Vec3{});
    JointDesc desc = HingeToWorld(*bar, kJointD6);
    desc.localAnchor[0] = Vec3{};
    desc.xMotion = desc.yMotion = desc.zMotion = kMotionLocked;
    desc.twistMotion = desc.swing1Motion = desc.swing2Motion = kMotionLocked;
    desc.maxTorque = 1.0f;
    Joint* joint = m_Scene.createJoint(desc);
    bar->setAngularVelocity(Vec3{0.0f, 0.0f, 20.0f});
    m_Scene.simulate(kStep);
    ASSERT_EQ(m_Scene.getBrokenJoints().size(), 1u);
    EXPECT_GT(joint->getBreakingForce(), 1.0f);
}

TEST_F(PhysicsJointTest, DistanceSpringOscillatesAboutItsMaximum)
{
    m_Scene.setGravity(Vec3{});
    Actor* ball = Body(Vec3{2.0f, 0.0f, 0.0f});
    JointDesc desc;
    desc.type = kJointDistance;
    desc.actor[0] = ball;
    desc.maxDistance = 0.5f;
    desc.flags = kDistanceMaxEnabled | kDistanceMinEnabled | kDistanceSpringEnabled;
    desc.spring.spring = 20.0f;
    ASSERT_NE(m_Scene.createJoint(desc), nullptr);
    int crossings = 0;
    bool outside = true;
    float nearest = 2.0f;
    for (int i = 0; i < 300; ++i)
    {
        m_Scene.simulate(kStep);
        const float distance = Length(ball->getGlobalPosition());
        nearest = std::min(nearest, distance);
        if (outside != (distance > 0.5f))
            ++crossings;
        outside = distance > 0.5f;
    }
    // Undamped, it swings through the slack and back out again and again.
    EXPECT_GE(crossings, 4);
    EXPECT_LT(nearest, 0.5f);
}

TEST_F(PhysicsJointTest, HardDistanceStopsAtItsEnds)
{
    Actor* ball = Body(Vec3{0.0f, -0.5f, 0.0f});
    JointDesc desc;
    desc.type = kJointDistance;
    desc.actor[0] = ball;
    desc.minDistance = 0.2f;
    desc.maxDistance = 1.0f;
    desc.flags = kDistanceMaxEnabled | kDistanceMinEnabled;
    ASSERT_NE(m_Scene.createJoint(desc), nullptr);
    ball->setLinearVelocity(Vec3{3.0f, 0.0f, 0.0f});
    for (int i = 0; i < 200; ++i)
    {
        m_Scene.simulate(kStep);
        EXPECT_LE(Length(ball->getGlobalPosition()), 1.05f) << "step " << i;
    }
    EXPECT_GT(Length(ball->getGlobalPosition()), 0.95f);
}

TEST_F(PhysicsJointTest, LockedD6KeepsTheRelativePoseOfTwoBodies)
{
    Actor* top = Body(Vec3{0.0f, -1.0f, 0.0f});
    Actor* bottom = Body(Vec3{0.5f, -1.5f, 0.0f});
    JointDesc hinge = HingeToWorld(*top);
    ASSERT_NE(m_Scene.createJoint(hinge), nullptr);
    JointDesc weld;
    weld.actor[0] = bottom;
    weld.actor[1] = top;
    weld.localAnchor[0] = Vec3{};
    weld.localAnchor[1] = Vec3{0.5f, -0.5f, 0.0f};
    weld.xMotion = weld.yMotion = weld.zMotion = kMotionLocked;
    weld.twistMotion = weld.swing1Motion = weld.swing2Motion = kMotionLocked;
    ASSERT_NE(m_Scene.createJoint(weld), nullptr);
    top->setLinearVelocity(Vec3{2.0f, 0.0f, 0.0f});
    // The pair swings as one: the offset stays and both turn alike.
    float widest = 0.0f;
    for (int i = 0; i < 100; ++i)
    {
        m_Scene.simulate(kStep);
        const Vec3 offset = Minus(bottom->getGlobalPosition(), top->getGlobalPosition());
        EXPECT_NEAR(Length(offset), std::sqrt(0.5f), 0.03f) << "step " << i;
        const Quat a = top->getGlobalOrientation();
        const Quat b = bottom->getGlobalOrientation();
        EXPECT_NEAR(std::fabs(a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w), 1.0f, 1e-3f) << "step " << i;
        widest = std::max(widest, std::fabs(a.z));
    }
    EXPECT_GT(widest, 0.2f);
}

// Drives in each mode pull the free rotation of a body to the drive orientation, 90 degrees about Z.
TEST_F(PhysicsJointTest, AngularDrivesTurnTheBodyToTheDriveOrientation)
{
    struct Case
    {
        const char* name;
        bool slerp;
    };
    for (const Case& c : {Case{"slerp", true}, Case{"twist and swing", false}})
    {
        Scene scene;
        ActorDesc bodyDesc;
        bodyDesc.dynamic = true;
        Actor* body = scene.createActor(bodyDesc);
        ShapeDesc box;
        body->createShape(box);
        JointDesc desc;
        desc.actor[0] = body;
        desc.xMotion = desc.yMotion = desc.zMotion = kMotionLocked;
        desc.flags = c.slerp ? kD6SlerpDrive : 0u;
        const DriveDesc drive{kDrivePosition, 1.0f, 0.6f, FLT_MAX};
        (c.slerp ? desc.slerpDrive : desc.swingDrive) = drive;
        desc.driveOrientation = Quat{0.0f, 0.0f, std::sin(kPi / 4.0f), std::cos(kPi / 4.0f)};
        ASSERT_NE(scene.createJoint(desc), nullptr) << c.name;
        for (int i = 0; i < 300; ++i)
            scene.simulate(kStep);
        const Quat q = body->getGlobalOrientation();
        EXPECT_NEAR(std::fabs(q.z), std::sin(kPi / 4.0f), 0.02f) << c.name;
        EXPECT_NEAR(std::fabs(q.w), std::cos(kPi / 4.0f), 0.02f) << c.name;
    }
}

// A body without shapes, which Bullet does not step, holds the other end of a
// joint where its pose puts it, whichever side it is and whatever the joint
// kind; two such bodies joined stay where they are.
TEST_F(PhysicsJointTest, ABodyWithoutShapesIsAnEndThatHoldsItsJoint)
{
    struct Case
    {
        const char* name;
        JointType type;
        int angularMotion;
        int shapelessSide;
    };
    const Case cases[] = {
        {"hinge", kJointRevolute, kMotionFree, 1},
        {"hinge, shapeless body first", kJointRevolute, kMotionFree, 0},
        {"ball and socket", kJointD6, kMotionFree, 1},
        {"fixed", kJointD6, kMotionLocked, 1},
        {"fixed, shapeless body first", kJointD6, kMotionLocked, 0},
    };
    for (const Case& c : cases)
    {
        Scene scene;
        scene.setGravity(Vec3{0.0f, -9.81f, 0.0f});
        ActorDesc bare;
        bare.dynamic = true;
        bare.mass = 2.0f;
        Actor* holder = scene.createActor(bare);
        holder->setMass(2.0f);
        ActorDesc boxDesc = bare;
        boxDesc.position = Vec3{0.0f, -1.0f, 0.0f};
        Actor* bob = scene.createActor(boxDesc);
        ShapeDesc box;
        box.halfExtents = Vec3{0.1f, 0.1f, 0.1f};
        bob->createShape(box);
        JointDesc desc;
        desc.type = c.type;
        const int bobSide = 1 - c.shapelessSide;
        desc.actor[bobSide] = bob;
        desc.actor[c.shapelessSide] = holder;
        desc.localAnchor[bobSide] = Vec3{0.0f, 1.0f, 0.0f};
        desc.localAxis[0] = desc.localAxis[1] = Vec3{0.0f, 0.0f, 1.0f};
        desc.localNormal[0] = desc.localNormal[1] = Vec3{0.0f, 1.0f, 0.0f};
        desc.xMotion = desc.yMotion = desc.zMotion = kMotionLocked;
        desc.twistMotion = desc.swing1Motion = desc.swing2Motion = c.angularMotion;
        ASSERT_NE(scene.createJoint(desc), nullptr) << c.name;
        bob->setLinearVelocity(Vec3{2.0f, 0.0f, 0.0f});
        for (int i = 0; i < 100; ++i)
        {
            scene.simulate(kStep);
            ASSERT_NEAR(Length(bob->getGlobalPosition()), 1.0f, 0.05f) << c.name << ", step " << i;
        }
        EXPECT_NEAR(Length(holder->getGlobalPosition()), 0.0f, 1e-4f) << c.name;
    }

    Scene scene;
    ActorDesc bare;
    bare.dynamic = true;
    bare.mass = 1.0f;
    Actor* first = scene.createActor(bare);
    bare.position = Vec3{0.0f, -1.0f, 0.0f};
    Actor* second = scene.createActor(bare);
    first->setMass(1.0f);
    second->setMass(1.0f);
    JointDesc desc;
    desc.type = kJointRevolute;
    desc.actor[0] = first;
    desc.actor[1] = second;
    ASSERT_NE(scene.createJoint(desc), nullptr);
    for (int i = 0; i < 10; ++i)
        scene.simulate(kStep);
    EXPECT_NEAR(second->getGlobalPosition().y, -1.0f, 1e-4f);
}

TEST_F(PhysicsJointTest, ReleasedActorLeavesItsJointBrokenWithoutAReport)
{
    Actor* bob = Body(Vec3{0.0f, -1.0f, 0.0f});
    Actor* other = Body(Vec3{0.0f, -2.0f, 0.0f});
    JointDesc desc = HingeToWorld(*bob);
    desc.actor[1] = other;
    Joint* joint = m_Scene.createJoint(desc);
    ASSERT_NE(joint, nullptr);
    m_Scene.releaseActor(*other);
    EXPECT_EQ(joint->getState(), kJointBroken);
    EXPECT_EQ(joint->getActor(1), nullptr);
    EXPECT_EQ(joint->getActor(0), bob);
    Run(5);
    EXPECT_TRUE(m_Scene.getBrokenJoints().empty());
    EXPECT_EQ(joint->getBreakingForce(), 0.0f);
    m_Scene.releaseJoint(*joint);
}

TEST_F(PhysicsJointTest, DescriptorsWithoutABodyOrWithNonFiniteFramesAreRefused)
{
    Actor* bob = Body(Vec3{});
    JointDesc world;
    EXPECT_EQ(m_Scene.createJoint(world), nullptr);
    JointDesc self = HingeToWorld(*bob);
    self.actor[1] = bob;
    EXPECT_EQ(m_Scene.createJoint(self), nullptr);
    JointDesc nan = HingeToWorld(*bob);
    nan.localAnchor[1].x = std::nanf("");
    EXPECT_EQ(m_Scene.createJoint(nan), nullptr);
    Joint* joint = m_Scene.createJoint(HingeToWorld(*bob));
    ASSERT_NE(joint, nullptr);
    EXPECT_FALSE(joint->loadFromDesc(nan));
    JointDesc other = HingeToWorld(*bob, kJointDistance);
    EXPECT_FALSE(joint->loadFromDesc(other));
    EXPECT_EQ(joint->getType(), kJointRevolute);
}
} // namespace

// Joint frames are in the actor's frame, not the frame of its centre of mass,
// which follows a shape placed off the actor's origin.
TEST_F(PhysicsJointTest, AJointAnchorsAtTheActorsFrameWhenItsCentreOfMassIsOffset)
{
    ActorDesc body;
    body.dynamic = true;
    body.mass = 1.0f;
    body.position = Vec3{0.0f, -1.0f, 0.0f};
    Actor* bob = m_Scene.createActor(body);
    ShapeDesc box;
    box.halfExtents = Vec3{0.1f, 0.1f, 0.1f};
    box.localPosition = Vec3{0.5f, 0.0f, 0.0f};
    bob->createShape(box);
    ASSERT_NE(m_Scene.createJoint(HingeToWorld(*bob)), nullptr);
    const auto anchorInWorld = [&] {
        // The actor's local (0, 1, 0) turned by its orientation.
        const Quat q = bob->getGlobalOrientation();
        const Vec3 p = bob->getGlobalPosition();
        const Vec3 up{2.0f * (q.x * q.y - q.w * q.z), 1.0f - 2.0f * (q.x * q.x + q.z * q.z), 2.0f * (q.y * q.z + q.w * q.x)};
        return Vec3{p.x + up.x, p.y + up.y, p.z + up.z};
    };
    float farthest = 0.0f;
    for (int i = 0; i < 100; ++i)
    {
        m_Scene.simulate(kStep);
        EXPECT_LT(Length(anchorInWorld()), 0.05f) << "step " << i;
        farthest = std::max(farthest, Length(Minus(bob->getGlobalPosition(), Vec3{0.0f, -1.0f, 0.0f})));
    }
    // The off-centre box swung it about the hinge.
    EXPECT_GT(farthest, 0.3f);
}

// Past a soft limit a spring holds the body, so it comes to rest as far past the end as its weight stretches
// the spring; a hard limit stops it at the end.
TEST_F(PhysicsJointTest, SoftLimitsLetTheirSpringHoldTheBodyPastTheirEnds)
{
    struct Case
    {
        const char* name;
        float spring;
        float expectedPast;
    };
    for (const Case& c : {Case{"hard", 0.0f, 0.0f}, Case{"stiff", 200.0f, 9.81f / 200.0f},
                          Case{"weak", 50.0f, 9.81f / 50.0f}})
    {
        // Sliding down along y from the world anchor, with 0.5 free before the limit.
        Scene slideScene;
        slideScene.setGravity(Vec3{0.0f, -9.81f, 0.0f});
        ActorDesc bodyDesc;
        bodyDesc.dynamic = true;
        Actor* slider = slideScene.createActor(bodyDesc);
        ShapeDesc box;
        box.halfExtents = Vec3{0.1f, 0.1f, 0.1f};
        slider->createShape(box);
        JointDesc slide;
        slide.actor[0] = slider;
        slide.xMotion = slide.zMotion = kMotionLocked;
        slide.yMotion = kMotionLimited;
        slide.twistMotion = slide.swing1Motion = slide.swing2Motion = kMotionLocked;
        slide.linearLimit = LimitSoftDesc{0.5f, 0.0f, c.spring, 2.0f * std::sqrt(std::max(c.spring, 1.0f))};
        ASSERT_NE(slideScene.createJoint(slide), nullptr) << c.name;
        for (int i = 0; i < 400; ++i)
            slideScene.simulate(kStep);
        EXPECT_NEAR(-slider->getGlobalPosition().y, 0.5f + c.expectedPast, 0.02f) << c.name;

        // A bar held out level from a twist axis along z: its weight turns it down onto the twist limit.
        Scene turnScene;
        turnScene.setGravity(Vec3{0.0f, -9.81f, 0.0f});
        bodyDesc.position = Vec3{1.0f, 0.0f, 0.0f};
        Actor* bar = turnScene.createActor(bodyDesc);
        bar->createShape(box);
        JointDesc turn;
        turn.actor[0] = bar;
        turn.localAnchor[0] = Vec3{-1.0f, 0.0f, 0.0f};
        turn.localAxis[0] = turn.localAxis[1] = Vec3{0.0f, 0.0f, 1.0f};
        turn.localNormal[0] = turn.localNormal[1] = Vec3{0.0f, 1.0f, 0.0f};
        turn.xMotion = turn.yMotion = turn.zMotion = kMotionLocked;
        turn.swing1Motion = turn.swing2Motion = kMotionLocked;
        turn.twistMotion = kMotionLimited;
        const LimitSoftDesc end{0.3f, 0.0f, c.spring, 2.0f * std::sqrt(std::max(c.spring, 1.0f))};
        turn.twistLimit = LimitSoftPairDesc{LimitSoftDesc{-end.value, 0.0f, end.spring, end.damping}, end};
        ASSERT_NE(turnScene.createJoint(turn), nullptr) << c.name;
        for (int i = 0; i < 400; ++i)
            turnScene.simulate(kStep);
        const float angle = std::asin(-bar->getGlobalPosition().y);
        // The weight's turning force falls with the cosine of the angle.
        const float expectedAngle = c.spring > 0.0f ? 0.3f + 9.81f * std::cos(angle) / c.spring : 0.3f;
        EXPECT_NEAR(angle, expectedAngle, 0.02f) << c.name;
    }
}

// A body torn a unit away and turned a radian off its locked joint is put back by projection after one step:
// all of it in mode 1, the position alone in mode 2. Without projection the solver closes only part of the gap.
TEST_F(PhysicsJointTest, ProjectionPutsAJointThatCameApartBackTogether)
{
    struct Case
    {
        int mode;
        bool positionProjected;
        bool rotationProjected;
    };
    for (const Case& c : {Case{kProjectionNone, false, false}, Case{kProjectionPointMinimumDistance, true, true},
                          Case{kProjectionLinearMinimumDistance, true, false}})
    {
        Scene scene;
        ActorDesc bodyDesc;
        bodyDesc.dynamic = true;
        Actor* body = scene.createActor(bodyDesc);
        ShapeDesc box;
        box.halfExtents = Vec3{0.1f, 0.1f, 0.1f};
        body->createShape(box);
        JointDesc weld;
        weld.actor[0] = body;
        weld.xMotion = weld.yMotion = weld.zMotion = kMotionLocked;
        weld.twistMotion = weld.swing1Motion = weld.swing2Motion = kMotionLocked;
        weld.projectionMode = c.mode;
        weld.projectionDistance = 0.1f;
        weld.projectionAngle = 0.0872f;
        ASSERT_NE(scene.createJoint(weld), nullptr) << c.mode;
        body->setGlobalPose(Vec3{1.0f, 0.0f, 0.0f}, Quat{0.0f, std::sin(0.5f), 0.0f, std::cos(0.5f)});
        scene.simulate(kStep);
        const float distance = Length(body->getGlobalPosition());
        const float angle = 2.0f * std::asin(std::min(1.0f, std::fabs(body->getGlobalOrientation().y)));
        if (c.positionProjected)
            EXPECT_LT(distance, 1e-3f) << c.mode;
        else
            EXPECT_GT(distance, 0.1f) << c.mode;
        if (c.rotationProjected)
            EXPECT_LT(angle, 1e-3f) << c.mode;
        else
            EXPECT_GT(angle, 0.0872f) << c.mode;
    }
}
