#include <gtest/gtest.h>

#include <malloc.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "Platform/PhysicsKit/PhysicsScene.h"

using namespace PhysicsKit;

namespace
{
constexpr float kStep = 0.02f;

// A scene with gravity, a static floor box whose top is at y = 0, and every
// contact event reported.
class PhysicsSceneTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_Scene.setGravity(Vec3{0.0f, -9.81f, 0.0f});
        m_Scene.setActorGroupPairFlags(0, 0, kTouchStart | kTouchEnd | kTouching);
        ActorDesc floorDesc;
        floorDesc.position = Vec3{0.0f, -0.5f, 0.0f};
        m_Floor = m_Scene.createActor(floorDesc);
        ShapeDesc box;
        box.halfExtents = Vec3{10.0f, 0.5f, 10.0f};
        m_FloorShape = m_Floor->createShape(box);
    }

    Actor* Body(ShapeDesc shape, float height, uint32_t flags = 0)
    {
        ActorDesc desc;
        desc.dynamic = true;
        desc.bodyFlags = flags;
        desc.position = Vec3{0.0f, height, 0.0f};
        Actor* actor = m_Scene.createActor(desc);
        actor->createShape(shape);
        return actor;
    }

    void Run(float seconds)
    {
        for (int i = 0; i < static_cast<int>(seconds / kStep + 0.5f); ++i)
            m_Scene.simulate(kStep);
    }

    Scene m_Scene;
    Actor* m_Floor = nullptr;
    Shape* m_FloorShape = nullptr;
};

ShapeDesc Sphere(float radius)
{
    ShapeDesc desc;
    desc.type = kShapeSphere;
    desc.radius = radius;
    return desc;
}

ShapeDesc Box(float half)
{
    ShapeDesc desc;
    desc.halfExtents = Vec3{half, half, half};
    return desc;
}

ShapeDesc Capsule(float radius, float height)
{
    ShapeDesc desc;
    desc.type = kShapeCapsule;
    desc.radius = radius;
    desc.height = height;
    return desc;
}
} // namespace

TEST_F(PhysicsSceneTest, FreeFallFollowsGravityForOneSecond)
{
    Actor* body = Body(Sphere(0.5f), 100.0f);
    Run(1.0f);
    // Semi-implicit Euler over 50 steps: y drop = g dt^2 n(n+1)/2.
    const float expected = 100.0f - 9.81f * kStep * kStep * 50.0f * 51.0f / 2.0f;
    EXPECT_NEAR(body->getGlobalPosition().y, expected, 1e-3f);
    EXPECT_NEAR(body->getLinearVelocity().y, -9.81f, 1e-3f);
}

// Each shape comes to rest on the floor at the height its extent gives, and
// sleeps; a pose set while it sleeps wakes it.
TEST_F(PhysicsSceneTest, ShapesComeToRestOnTheFloorAndSleep)
{
    struct Case
    {
        const char* name;
        ShapeDesc shape;
        float restHeight;
    };
    const Case cases[] = {
        {"sphere", Sphere(0.5f), 0.5f},
        {"box", Box(0.25f), 0.25f},
        {"capsule", Capsule(0.25f, 1.0f), 0.75f},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.name);
        Actor* body = Body(test.shape, 2.0f);
        Run(5.0f);
        EXPECT_NEAR(body->getGlobalPosition().y, test.restHeight, 0.02f);
        EXPECT_TRUE(body->isSleeping());
        // Put elsewhere while asleep, it wakes and falls back.
        body->setGlobalPose(Vec3{0.0f, test.restHeight + 1.0f, 0.0f}, Quat{});
        EXPECT_FALSE(body->isSleeping());
        Run(2.0f);
        EXPECT_NEAR(body->getGlobalPosition().y, test.restHeight, 0.02f);
        m_Scene.releaseActor(*body);
    }
}

// Bullet's contact pools start small (its defaults touch 4 MB per scene at
// once); contacts past them are allocated as they come, so a floor covered
// in resting bodies holds them all up.
TEST(PhysicsSceneMemoryTest, AnEmptySceneIsSmall)
{
    const auto heapBytes = [] {
        const struct mallinfo2 heap = mallinfo2();
        return heap.uordblks + heap.hblkhd;
    };
    const size_t before = heapBytes();
    const auto scene = std::make_unique<Scene>();
    EXPECT_LT(heapBytes(), before + (1u << 20));
}

TEST_F(PhysicsSceneTest, MoreRestingContactsThanThePoolsHoldAllStayUp)
{
    std::vector<Actor*> bodies;
    for (int x = 0; x < 20; ++x)
        for (int z = 0; z < 20; ++z)
        {
            Actor* body = Body(Box(0.2f), 0.5f);
            body->setGlobalPose(Vec3{-9.5f + float(x), 0.5f, -9.5f + float(z)}, Quat{});
            bodies.push_back(body);
        }
    Run(2.0f);
    for (Actor* body : bodies)
        ASSERT_NEAR(body->getGlobalPosition().y, 0.2f, 0.02f);
}

// The moved actors of a step are the awake dynamic ones: a falling body, a
// kinematic one and one without shapes, which Bullet does not step, not the
// static floor or a body asleep on it; a body woken by a pose joins them, one
// put to sleep leaves them, and so does a released one.
TEST_F(PhysicsSceneTest, TheMovedActorsAreTheAwakeBodies)
{
    const auto moved = [this](const Actor* actor) {
        const std::vector<Actor*>& actors = m_Scene.getMovedActors();
        return std::count(actors.begin(), actors.end(), actor);
    };
    EXPECT_TRUE(m_Scene.getMovedActors().empty());
    Actor* resting = Body(Box(0.5f), 0.5f);
    Run(3.0f);
    ASSERT_TRUE(resting->isSleeping());
    EXPECT_TRUE(m_Scene.getMovedActors().empty());

    Actor* falling = Body(Sphere(0.5f), 50.0f);
    Actor* kinematic = Body(Sphere(0.5f), 20.0f, kBodyKinematic);
    ActorDesc bare;
    bare.dynamic = true;
    Actor* shapeless = m_Scene.createActor(bare);
    m_Scene.simulate(kStep);
    EXPECT_EQ(moved(falling), 1);
    EXPECT_EQ(moved(kinematic), 1);
    EXPECT_EQ(moved(resting), 0);
    EXPECT_EQ(moved(shapeless), 1);
    EXPECT_EQ(moved(m_Floor), 0);
    EXPECT_EQ(m_Scene.getMovedActors().size(), 3u);

    resting->setGlobalPose(Vec3{3.0f, 2.0f, 0.0f}, Quat{});
    shapeless->putToSleep();
    m_Scene.simulate(kStep);
    EXPECT_EQ(moved(resting), 1);
    EXPECT_EQ(moved(shapeless), 0);
    m_Scene.releaseActor(*falling);
    EXPECT_EQ(m_Scene.getMovedActors().size(), 2u);
    EXPECT_EQ(moved(kinematic), 1);
    EXPECT_EQ(moved(resting), 1);
}

// Bullet refreshes the bounds only of what it moves: a static block and a
// sleeping body that are put elsewhere answer there, steps later, to rays and
// to a body dropped onto them, and no longer where they were.
TEST_F(PhysicsSceneTest, PlacedStaticAndSleepingActorsAnswerWhereTheyWerePut)
{
    ActorDesc blockDesc;
    blockDesc.position = Vec3{0.0f, 0.5f, 0.0f};
    Actor* block = m_Scene.createActor(blockDesc);
    block->createShape(Box(0.5f));
    Actor* sleeper = Body(Box(0.5f), 0.5f);
    sleeper->setGlobalPose(Vec3{5.0f, 0.5f, 0.0f}, Quat{});
    Run(3.0f);
    ASSERT_TRUE(sleeper->isSleeping());

    block->setGlobalPose(Vec3{-5.0f, 0.5f, 0.0f}, Quat{});
    sleeper->setGlobalPose(Vec3{5.0f, 0.5f, 5.0f}, Quat{});
    Run(3.0f);
    ASSERT_TRUE(sleeper->isSleeping());
    const Vec3 down{0.0f, -1.0f, 0.0f};
    const auto hitAt = [&](float x, float z) {
        RaycastHit hit;
        return m_Scene.raycastClosestShape(Vec3{x, 5.0f, z}, down, 10.0f, 0xFFFFFFFFu, hit) ? &hit.shape->getActor()
                                                                                          : nullptr;
    };
    EXPECT_EQ(hitAt(-5.0f, 0.0f), block);
    EXPECT_EQ(hitAt(5.0f, 5.0f), sleeper);
    EXPECT_EQ(hitAt(0.0f, 0.0f), m_Floor);
    EXPECT_EQ(hitAt(5.0f, 0.0f), m_Floor);

    for (const Vec3& top : {Vec3{-5.0f, 3.0f, 0.0f}, Vec3{5.0f, 3.0f, 5.0f}})
    {
        Actor* dropped = Body(Sphere(0.25f), 0.0f);
        dropped->setGlobalPose(top, Quat{});
        Run(2.0f);
        EXPECT_NEAR(dropped->getGlobalPosition().y, 1.25f, 0.02f) << top.x;
        m_Scene.releaseActor(*dropped);
    }
}

TEST_F(PhysicsSceneTest, BodyFlagsAndForceModes)
{
    Actor* floating = Body(Sphere(0.5f), 10.0f, kBodyDisableGravity);
    Actor* kinematic = Body(Sphere(0.5f), 20.0f, kBodyKinematic);
    kinematic->addForce(Vec3{0.0f, 100.0f, 0.0f}, kImpulse);
    Run(1.0f);
    EXPECT_FLOAT_EQ(floating->getGlobalPosition().y, 10.0f);
    EXPECT_FLOAT_EQ(kinematic->getGlobalPosition().y, 20.0f);

    // Frozen axes take no motion from forces or gravity; the free ones still do.
    Actor* rail = Body(Sphere(0.5f), 30.0f, kBodyFrozenPositionY | kBodyFrozenRotationZ);
    rail->setGlobalPose(Vec3{5.0f, 30.0f, 0.0f}, Quat{});
    rail->addForce(Vec3{1.0f, 1.0f, 0.0f}, kVelocityChange);
    rail->setAngularVelocity(Vec3{0.0f, 0.0f, 3.0f});
    Run(0.5f);
    EXPECT_FLOAT_EQ(rail->getGlobalPosition().y, 30.0f);
    EXPECT_NEAR(rail->getGlobalPosition().x, 5.5f, 1e-3f);
    EXPECT_FLOAT_EQ(rail->getAngularVelocity().z, 0.0f);

    struct Case
    {
        ForceMode mode;
        float mass;
        float value;
        float velocityAfterOneStep;
    };
    const Case cases[] = {
        {kForce, 2.0f, 10.0f, 10.0f / 2.0f * kStep},
        {kAcceleration, 2.0f, 10.0f, 10.0f * kStep},
        {kImpulse, 2.0f, 10.0f, 10.0f / 2.0f},
        {kVelocityChange, 2.0f, 10.0f, 10.0f},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.mode);
        floating->setMass(test.mass);
        floating->setLinearVelocity(Vec3{});
        floating->addForce(Vec3{test.value, 0.0f, 0.0f}, test.mode);
        m_Scene.simulate(kStep);
        EXPECT_NEAR(floating->getLinearVelocity().x, test.velocityAfterOneStep, 1e-4f);
    }
}

TEST_F(PhysicsSceneTest, TouchStartsOnceStaysAndEndsWhenTheBodyLeaves)
{
    Actor* body = Body(Sphere(0.5f), 0.6f);
    std::vector<int> events;
    for (int i = 0; i < 30; ++i)
    {
        m_Scene.simulate(kStep);
        for (const ContactPair& pair : m_Scene.getContactPairs())
            events.push_back(pair.events);
    }
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.front(), kTouchStart | kTouching);
    EXPECT_EQ(std::count(events.begin(), events.end(), kTouching), static_cast<long>(events.size()) - 1);

    const ContactPair& pair = m_Scene.getContactPairs().front();
    const bool bodyFirst = pair.actors[0] == body;
    EXPECT_EQ(pair.actors[bodyFirst ? 1 : 0], m_Floor);
    EXPECT_EQ(pair.shapes[bodyFirst ? 1 : 0], m_FloorShape);
    ASSERT_FALSE(pair.points.empty());
    // The normal points from the second towards the first; the floor pushes up.
    EXPECT_NEAR(pair.points[0].normal.y, bodyFirst ? 1.0f : -1.0f, 1e-3f);
    EXPECT_NEAR(pair.normalForce.y * (bodyFirst ? 1.0f : -1.0f), 9.81f, 1.0f);

    body->setGlobalPose(Vec3{0.0f, 5.0f, 0.0f}, Quat{});
    m_Scene.simulate(kStep);
    ASSERT_EQ(m_Scene.getContactPairs().size(), 1u);
    EXPECT_EQ(m_Scene.getContactPairs()[0].events, kTouchEnd);
    m_Scene.simulate(kStep);
    EXPECT_TRUE(m_Scene.getContactPairs().empty());
}

TEST_F(PhysicsSceneTest, TheFrictionForceSumIsWhatSlowsASlidingBox)
{
    Actor* body = Body(Box(0.5f), 0.5f);
    body->setMass(2.0f);
    Run(0.2f);
    body->setLinearVelocity(Vec3{4.0f, 0.0f, 0.0f});
    Run(0.1f);
    const float before = body->getLinearVelocity().x;
    m_Scene.simulate(kStep);
    const float slowing = 2.0f * (body->getLinearVelocity().x - before) / kStep;
    ASSERT_LT(slowing, -1.0f);
    ASSERT_EQ(m_Scene.getContactPairs().size(), 1u);
    const ContactPair& pair = m_Scene.getContactPairs()[0];
    const float sign = pair.actors[0] == body ? 1.0f : -1.0f;
    EXPECT_NEAR(pair.frictionForce.x * sign, slowing, 0.1f * -slowing);
    EXPECT_NEAR(pair.frictionForce.y, 0.0f, 1e-3f);
    EXPECT_NEAR(pair.frictionForce.z, 0.0f, 0.05f * -slowing);
}

TEST_F(PhysicsSceneTest, ReportGroupsChooseTheEvents)
{
    m_Scene.setActorGroupPairFlags(0, 0, 0);
    m_Scene.setActorGroupPairFlags(0, 1, kTouchStart | kTouchEnd);
    Actor* silent = Body(Sphere(0.5f), 0.5f);
    silent->setGlobalPose(Vec3{-3.0f, 0.5f, 0.0f}, Quat{});
    Actor* reporting = Body(Sphere(0.5f), 0.5f);
    reporting->setActorGroup(1);
    std::vector<int> events;
    for (int i = 0; i < 10; ++i)
    {
        m_Scene.simulate(kStep);
        for (const ContactPair& pair : m_Scene.getContactPairs())
        {
            EXPECT_TRUE(pair.actors[0] == reporting || pair.actors[1] == reporting);
            events.push_back(pair.events);
        }
    }
    EXPECT_EQ(events, std::vector<int>{kTouchStart});
}

// With nothing to report, a step looks only at the actors pushed since the
// last one: a runaway push sends the body along it at the fastest speed
// allowed (not to a stop), a pushed actor released before the step is
// forgotten, and the pushes of the next step count afresh.
TEST_F(PhysicsSceneTest, PushesStayBoundedWhenNothingReports)
{
    m_Scene.setActorGroupPairFlags(0, 0, 0);
    Actor* pushed = Body(Sphere(0.5f), 5.0f);
    Actor* released = Body(Sphere(0.5f), 8.0f);
    released->addForce(Vec3{1e30f, 0.0f, 0.0f}, kForce);
    m_Scene.releaseActor(*released);
    for (int step = 0; step < 2; ++step)
    {
        SCOPED_TRACE(step);
        pushed->setLinearVelocity(Vec3{});
        pushed->addForce(Vec3{1e30f, 0.0f, 0.0f}, kForce);
        m_Scene.simulate(kStep);
        const Vec3 velocity = pushed->getLinearVelocity();
        EXPECT_TRUE(std::isfinite(velocity.x));
        EXPECT_GT(velocity.x, 1e4f);
        EXPECT_LE(velocity.x, 1.001e5f);
        EXPECT_TRUE(std::isfinite(pushed->getGlobalPosition().x));
    }
    EXPECT_TRUE(m_Scene.getContactPairs().empty());
}

TEST_F(PhysicsSceneTest, IgnoredGroupsPassThroughEachOther)
{
    ShapeDesc shape = Sphere(0.5f);
    shape.group = 8;
    m_Scene.setGroupCollisionFlag(0, 8, false);
    EXPECT_FALSE(m_Scene.getGroupCollisionFlag(8, 0));
    EXPECT_TRUE(m_Scene.getGroupCollisionFlag(8, 8));
    Actor* body = Body(shape, 1.0f);
    Run(1.0f);
    EXPECT_LT(body->getGlobalPosition().y, -2.0f);
    EXPECT_TRUE(m_Scene.getContactPairs().empty());
}

// A wide body of two boxes side by side, kept from tipping, resting on the floor: ignoring
// one box against the floor leaves the other holding the body up; ignoring both lets it fall.
TEST_F(PhysicsSceneTest, AnIgnoredShapePairLeavesTheBodysOtherShapesColliding)
{
    struct Case
    {
        const char* name;
        bool ignoreLeft, ignoreRight;
        bool falls;
    };
    for (const Case& test : {Case{"nothing ignored", false, false, false}, Case{"the left box", true, false, false},
                             Case{"the right box", false, true, false}, Case{"both boxes", true, true, true}})
    {
        ActorDesc desc;
        desc.dynamic = true;
        desc.bodyFlags = kBodyFrozenRotationX | kBodyFrozenRotationY | kBodyFrozenRotationZ;
        desc.position = Vec3{0.0f, 0.5f, 0.0f};
        Actor* body = m_Scene.createActor(desc);
        ShapeDesc box = Box(0.5f);
        box.localPosition = Vec3{-1.0f, 0.0f, 0.0f};
        Shape* left = body->createShape(box);
        box.localPosition = Vec3{1.0f, 0.0f, 0.0f};
        Shape* right = body->createShape(box);
        Run(0.2f);
        m_Scene.setShapePairIgnored(*left, *m_FloorShape, test.ignoreLeft);
        m_Scene.setShapePairIgnored(*m_FloorShape, *right, test.ignoreRight);
        body->wakeUp();
        Run(1.0f);
        if (test.falls)
            EXPECT_LT(body->getGlobalPosition().y, -1.0f) << test.name;
        else
            EXPECT_GT(body->getGlobalPosition().y, 0.3f) << test.name;
        m_Scene.releaseActor(*body);
    }
}

// A ball resting on the floor, then one of the two shapes moves to another group; group 8 does not
// collide with the floor's group 0. The new group filters the pair already touching, and an
// ignored pair stays ignored whatever group either shape moves to.
TEST_F(PhysicsSceneTest, AGroupChangeRefiltersTheTouchingPairAndKeepsItIgnored)
{
    struct Case
    {
        const char* name;
        bool bodyMoves;
        int group;
        bool ignored;
        bool falls;
    };
    m_Scene.setGroupCollisionFlag(0, 8, false);
    for (const Case& test : {Case{"the ball to an ignoring group", true, 8, false, true},
                             Case{"the ball to a colliding group", true, 5, false, false},
                             Case{"the floor to a colliding group", false, 5, false, false},
                             Case{"an ignored ball to a colliding group", true, 5, true, true},
                             Case{"the floor of an ignored ball", false, 5, true, true}})
    {
        Actor* body = Body(Sphere(0.5f), 0.5f);
        Shape* ball = body->getShape(0);
        Run(0.5f);
        ASSERT_NEAR(body->getGlobalPosition().y, 0.5f, 0.02f) << test.name;
        if (test.ignored)
            m_Scene.setShapePairIgnored(*ball, *m_FloorShape, true);
        (test.bodyMoves ? ball : m_FloorShape)->setGroup(test.group);
        EXPECT_EQ((test.bodyMoves ? ball : m_FloorShape)->getGroup(), test.group) << test.name;
        body->wakeUp();
        Run(1.0f);
        if (test.falls)
            EXPECT_LT(body->getGlobalPosition().y, -1.0f) << test.name;
        else
            EXPECT_NEAR(body->getGlobalPosition().y, 0.5f, 0.02f) << test.name;
        m_Scene.releaseActor(*body);
        m_FloorShape->setGroup(0);
    }
}

// A trigger of a group that does not meet the ball's overlaps it once it moves to one that does.
TEST_F(PhysicsSceneTest, ATriggerMovedToACollidingGroupReportsTheBodyInside)
{
    m_Scene.setGroupCollisionFlag(0, 8, false);
    Actor* body = Body(Sphere(0.5f), 0.5f);
    ActorDesc zoneDesc;
    zoneDesc.position = Vec3{0.0f, 0.5f, 0.0f};
    ShapeDesc trigger = Box(2.0f);
    trigger.trigger = true;
    trigger.group = 8;
    Shape* zone = m_Scene.createActor(zoneDesc)->createShape(trigger);
    bool entered = false;
    for (int i = 0; i < 10; ++i)
    {
        m_Scene.simulate(kStep);
        entered = entered || !m_Scene.getTriggerPairs().empty();
    }
    EXPECT_FALSE(entered);
    zone->setGroup(0);
    for (int i = 0; i < 10; ++i)
    {
        m_Scene.simulate(kStep);
        for (const TriggerPair& pair : m_Scene.getTriggerPairs())
            entered = entered || (pair.trigger == zone && pair.other == body->getShape(0) && pair.status == kTriggerEnter);
    }
    EXPECT_TRUE(entered);
}

TEST_F(PhysicsSceneTest, TriggerReportsEnterStayAndLeaveOfAFallingBody)
{
    ActorDesc zoneDesc;
    zoneDesc.position = Vec3{0.0f, 3.0f, 0.0f};
    Actor* zone = m_Scene.createActor(zoneDesc);
    ShapeDesc trigger = Box(0.5f);
    trigger.trigger = true;
    Shape* zoneShape = zone->createShape(trigger);
    Actor* body = Body(Sphere(0.25f), 5.0f);

    std::vector<int> statuses;
    for (int i = 0; i < 100; ++i)
    {
        m_Scene.simulate(kStep);
        for (const TriggerPair& pair : m_Scene.getTriggerPairs())
        {
            EXPECT_EQ(pair.trigger, zoneShape);
            EXPECT_EQ(pair.other, body->getShape(0));
            if (statuses.empty() || statuses.back() != pair.status)
                statuses.push_back(pair.status);
        }
    }
    EXPECT_EQ(statuses, (std::vector<int>{kTriggerEnter, kTriggerStay, kTriggerLeave}));
    // The trigger does not hold the body up: it reached the floor.
    EXPECT_NEAR(body->getGlobalPosition().y, 0.25f, 0.02f);
}

// Bodies falling through two triggers at different times: each pair of a trigger and a body goes
// through its own enter, stays and leave, whatever the other pairs do in the same steps.
TEST_F(PhysicsSceneTest, EachTriggerAndBodyPairEntersStaysAndLeavesOnItsOwn)
{
    ShapeDesc trigger = Box(0.5f);
    trigger.trigger = true;
    std::vector<Shape*> zones;
    for (float x : {-2.0f, 2.0f})
    {
        ActorDesc zoneDesc;
        zoneDesc.position = Vec3{x, 3.0f, 0.0f};
        zones.push_back(m_Scene.createActor(zoneDesc)->createShape(trigger));
    }
    std::vector<Actor*> bodies;
    for (float x : {-2.0f, 2.0f})
        for (float height : {4.0f, 5.0f, 6.5f})
        {
            bodies.push_back(Body(Sphere(0.25f), height));
            bodies.back()->setGlobalPose(Vec3{x, height, 0.0f}, Quat{});
        }
    // Each pair's statuses, with repeats of a stay folded.
    std::map<std::pair<const Shape*, const Shape*>, std::vector<int>> statuses;
    for (int i = 0; i < 150; ++i)
    {
        m_Scene.simulate(kStep);
        std::set<std::pair<const Shape*, const Shape*>> seen;
        for (const TriggerPair& pair : m_Scene.getTriggerPairs())
        {
            EXPECT_TRUE(seen.insert({pair.trigger, pair.other}).second) << "a pair reported twice in one step";
            std::vector<int>& history = statuses[{pair.trigger, pair.other}];
            if (history.empty() || history.back() != pair.status || pair.status != kTriggerStay)
                history.push_back(pair.status);
        }
    }
    ASSERT_EQ(statuses.size(), bodies.size());
    for (size_t b = 0; b < bodies.size(); ++b)
    {
        SCOPED_TRACE(b);
        const auto found = statuses.find({zones[b / 3], bodies[b]->getShape(0)});
        ASSERT_NE(found, statuses.end());
        EXPECT_EQ(found->second, (std::vector<int>{kTriggerEnter, kTriggerStay, kTriggerLeave}));
    }
}

// A body wholly inside a trigger overlaps it as much as one partly inside: it enters on the first
// step and stays while it is there, asleep too.
TEST_F(PhysicsSceneTest, ABodyWhollyInsideATriggerEntersAndStays)
{
    struct Case
    {
        const char* name;
        ShapeDesc zone;
        ShapeDesc body;
        uint32_t flags;
        // The trigger rides a kinematic actor rather than a static one.
        bool zoneMoves;
    };
    const Case cases[] = {
        {"box in box", Box(2.0f), Box(0.5f), kBodyDisableGravity, false},
        {"box in box, kinematic", Box(2.0f), Box(0.5f), kBodyKinematic, false},
        {"box in a moving box", Box(2.0f), Box(0.5f), kBodyDisableGravity, true},
        {"sphere in box", Box(2.0f), Sphere(0.5f), kBodyDisableGravity, false},
        {"box in sphere", Sphere(2.0f), Box(0.5f), kBodyDisableGravity, false},
        {"box in a moving sphere", Sphere(2.0f), Box(0.5f), kBodyKinematic, true},
        {"sphere in sphere", Sphere(2.0f), Sphere(0.5f), kBodyKinematic, false},
        {"capsule in box", Box(2.0f), Capsule(0.25f, 1.0f), kBodyKinematic, false},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.name);
        Scene scene;
        scene.setGravity(Vec3{0.0f, -9.81f, 0.0f});
        ShapeDesc trigger = test.zone;
        trigger.trigger = true;
        ActorDesc zoneDesc;
        zoneDesc.dynamic = test.zoneMoves;
        if (test.zoneMoves)
            zoneDesc.bodyFlags = kBodyKinematic;
        Shape* zoneShape = scene.createActor(zoneDesc)->createShape(trigger);
        ActorDesc bodyDesc;
        bodyDesc.dynamic = true;
        bodyDesc.bodyFlags = test.flags;
        Actor* body = scene.createActor(bodyDesc);
        Shape* bodyShape = body->createShape(test.body);
        // Three seconds: long enough for a body at rest to fall asleep.
        std::vector<int> statuses;
        for (int i = 0; i < 150; ++i)
        {
            scene.simulate(kStep);
            const auto& pairs = scene.getTriggerPairs();
            ASSERT_EQ(pairs.size(), 1u) << "step " << i;
            EXPECT_EQ(pairs[0].trigger, zoneShape);
            EXPECT_EQ(pairs[0].other, bodyShape);
            if (statuses.empty() || statuses.back() != pairs[0].status)
                statuses.push_back(pairs[0].status);
        }
        EXPECT_EQ(statuses, (std::vector<int>{kTriggerEnter, kTriggerStay}));
        if ((test.flags & kBodyKinematic) == 0)
        {
            EXPECT_TRUE(body->isSleeping());
        }
    }
}

TEST_F(PhysicsSceneTest, InvalidDescriptionsAreRefused)
{
    ActorDesc massless;
    massless.dynamic = true;
    massless.mass = 0.0f;
    EXPECT_EQ(m_Scene.createActor(massless), nullptr);
    ShapeDesc badGroup = Box(0.5f);
    badGroup.group = 32;
    EXPECT_EQ(m_Floor->createShape(badGroup), nullptr);
    EXPECT_EQ(m_Floor->createShape(Sphere(0.0f)), nullptr);
    EXPECT_EQ(m_Scene.getNbActors(), 1);
}

// Shapes too vast for float arithmetic leave the body the centre and inertia
// of one without shapes, instead of NaN that would spread to what it touches.
TEST_F(PhysicsSceneTest, AVastShapeLeavesTheBodysMassFrameFinite)
{
    Actor* vast = Body(Capsule(4.7e14f, 4.7e14f), 2.0f);
    Actor* ball = Body(Sphere(0.5f), 5.0f);
    for (int i = 0; i < 10; ++i)
        m_Scene.simulate(kStep);
    for (const Actor* actor : {vast, ball})
    {
        const Vec3 p = actor->getGlobalPosition();
        EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
    }
    const Vec3 centre = vast->getCMassLocalPosition();
    EXPECT_TRUE(std::isfinite(centre.x) && std::isfinite(centre.y) && std::isfinite(centre.z));
}

// A free body turns about its centre of mass: with the centre moved off the
// actor's origin and its frame turned, the actor's pose keeps answering for
// the actor, whose origin circles the fixed centre.
TEST_F(PhysicsSceneTest, AnOffsetTurnedMassFrameLeavesTheActorPoseTheActors)
{
    m_Scene.setGravity(Vec3{0.0f, 0.0f, 0.0f});
    Actor* body = Body(Box(0.5f), 5.0f);
    const Vec3 offset{1.0f, 0.0f, 0.0f};
    const float half = std::sqrt(0.5f);
    body->setCMassOffsetLocalPosition(offset);
    body->setCMassOffsetLocalOrientation(Quat{0.0f, 0.0f, half, half});
    const Quat still = body->getGlobalOrientation();
    EXPECT_NEAR(still.w, 1.0f, 1e-5f);
    EXPECT_NEAR(body->getGlobalPosition().x, 0.0f, 1e-5f);
    const Vec3 centre = body->getCMassGlobalPosition();
    EXPECT_NEAR(centre.x, 1.0f, 1e-5f);

    body->setAngularVelocity(Vec3{0.0f, 1.0f, 0.0f});
    Run(1.0f);
    const Vec3 p = body->getGlobalPosition();
    const Quat q = body->getGlobalOrientation();
    // The centre stays, and it sits at the offset seen through the actor's turn.
    const Vec3 now = body->getCMassGlobalPosition();
    EXPECT_NEAR(now.x, centre.x, 1e-3f);
    EXPECT_NEAR(now.z, centre.z, 1e-3f);
    // Turning by angle a about y carries x = 1 to (cos a, 0, -sin a).
    const float angle = 2.0f * std::atan2(q.y, q.w);
    EXPECT_GT(angle, 0.5f);
    EXPECT_NEAR(p.x + std::cos(angle), now.x, 1e-3f);
    EXPECT_NEAR(p.z - std::sin(angle), now.z, 1e-3f);
    EXPECT_NEAR(p.y, 5.0f, 1e-4f);
}
