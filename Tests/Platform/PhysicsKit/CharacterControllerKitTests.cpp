#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "Platform/PhysicsKit/CharacterControllerKit.h"

using namespace PhysicsKit;

namespace
{
constexpr float kSkin = 0.08f;
constexpr float kStandingY = 1.0f + kSkin;

// A static floor whose top is at y = 0 and a capsule of radius 0.3 and total
// height 2 standing on it at the origin.
class CharacterControllerKitTest : public ::testing::Test
{
protected:
    void SetUp() override { Fresh(); }

    // A new scene with only the floor and the capsule.
    void Fresh()
    {
        m_Hits.clear();
        m_Controller.reset();
        m_Scene = std::make_unique<Scene>();
        m_Scene->setGravity(Vec3{0.0f, -9.81f, 0.0f});
        Box(Vec3{0.0f, -0.5f, 0.0f}, Vec3{20.0f, 0.5f, 20.0f});
        ControllerDesc desc;
        desc.position = Vec3{0.0f, kStandingY + 0.01f, 0.0f};
        desc.radius = 0.3f;
        desc.height = 1.4f;
        desc.skinWidth = kSkin;
        desc.stepOffset = 0.3f;
        desc.slopeLimit = std::cos(45.0f / 180.0f * 3.1415927f);
        m_Controller.reset(Controller::create(*m_Scene, desc));
        ASSERT_NE(m_Controller, nullptr);
    }

    Shape* Box(const Vec3& position, const Vec3& halfExtents, const Quat& rotation = Quat{}, int group = 0)
    {
        ActorDesc desc;
        desc.position = position;
        desc.rotation = rotation;
        Actor* actor = m_Scene->createActor(desc);
        ShapeDesc box;
        box.halfExtents = halfExtents;
        box.group = group;
        return actor->createShape(box);
    }

    // Walks along +x at 3 units a second under gravity for the number of 0.02 s frames.
    uint32_t Walk(int frames, uint32_t groups = 0xFFFFFFFFu)
    {
        uint32_t flags = 0;
        for (int i = 0; i < frames; ++i)
            flags = m_Controller->move(Vec3{0.06f, -0.2f, 0.0f}, groups, 0.0f, m_Hits);
        return flags;
    }

    bool Hit(const Shape* shape) const
    {
        for (const ControllerHit& hit : m_Hits)
            if (hit.shape == shape)
                return true;
        return false;
    }

    // The controller goes before its scene.
    std::unique_ptr<Scene> m_Scene;
    std::unique_ptr<Controller> m_Controller;
    std::vector<ControllerHit> m_Hits;
};

TEST_F(CharacterControllerKitTest, FallsOntoTheFloorAndStandsASkinAboveIt)
{
    m_Controller->setPosition(Vec3{0.0f, 3.0f, 0.0f});
    EXPECT_EQ(m_Controller->move(Vec3{0.0f, -1.0f, 0.0f}, ~0u, 0.0f, m_Hits), 0u);
    EXPECT_NEAR(m_Controller->getPosition().y, 2.0f, 1e-4f);
    EXPECT_EQ(m_Controller->move(Vec3{0.0f, -5.0f, 0.0f}, ~0u, 0.0f, m_Hits), kControllerDown);
    EXPECT_NEAR(m_Controller->getPosition().y, kStandingY, 0.005f);
    ASSERT_FALSE(m_Hits.empty());
    EXPECT_NEAR(m_Hits.back().worldNormal.y, 1.0f, 1e-3f);
    EXPECT_NEAR(m_Hits.back().dir.y, -1.0f, 1e-6f);
    // Standing still under a little gravity it stays on the ground.
    EXPECT_EQ(m_Controller->move(Vec3{0.0f, -0.004f, 0.0f}, ~0u, 0.0f, m_Hits), kControllerDown);
    EXPECT_NEAR(m_Controller->getPosition().y, kStandingY, 0.005f);
}

TEST_F(CharacterControllerKitTest, StopsAtAWallAndReportsIt)
{
    const Shape* wall = Box(Vec3{3.5f, 2.0f, 0.0f}, Vec3{0.5f, 2.0f, 5.0f});
    const uint32_t flags = Walk(100);
    EXPECT_EQ(flags, kControllerSides | kControllerDown);
    EXPECT_NEAR(m_Controller->getPosition().x, 3.0f - 0.3f - kSkin, 0.01f);
    EXPECT_TRUE(Hit(wall));
}

// Sliding: a wall at 45 degrees across the path turns the walk along it.
TEST_F(CharacterControllerKitTest, SlidesAlongAWallAtAnAngle)
{
    Box(Vec3{3.0f, 2.0f, 0.0f}, Vec3{0.5f, 2.0f, 5.0f}, Quat{0.0f, std::sin(3.1415927f / 8.0f), 0.0f, std::cos(3.1415927f / 8.0f)});
    Walk(100);
    EXPECT_GT(std::fabs(m_Controller->getPosition().z), 0.5f);
}

TEST_F(CharacterControllerKitTest, ClimbsAStepBelowItsOffsetOnly)
{
    struct Case
    {
        float stepHeight;
        bool climbs;
    };
    for (const Case& c : {Case{0.2f, true}, Case{0.45f, false}})
    {
        Fresh();
        Box(Vec3{4.5f, c.stepHeight / 2.0f, 0.0f}, Vec3{3.0f, c.stepHeight / 2.0f, 5.0f});
        Walk(60);
        if (c.climbs)
        {
            EXPECT_GT(m_Controller->getPosition().x, 2.0f) << c.stepHeight;
            EXPECT_NEAR(m_Controller->getPosition().y, kStandingY + c.stepHeight, 0.01f) << c.stepHeight;
        }
        else
        {
            EXPECT_LT(m_Controller->getPosition().x, 1.5f) << c.stepHeight;
            EXPECT_NEAR(m_Controller->getPosition().y, kStandingY, 0.01f) << c.stepHeight;
        }
    }
}

TEST_F(CharacterControllerKitTest, WalksUpSlopesUpToItsLimit)
{
    struct Case
    {
        float degrees;
        bool climbs;
    };
    for (const Case& c : {Case{25.0f, true}, Case{60.0f, false}})
    {
        Fresh();
        const float angle = c.degrees / 180.0f * 3.1415927f;
        // A long slab turned about Z, its slope starting near x = 1.
        const float halfLength = 4.0f;
        Box(Vec3{1.0f + halfLength * std::cos(angle), halfLength * std::sin(angle) - 0.5f * std::cos(angle), 0.0f},
            Vec3{halfLength, 0.5f, 5.0f}, Quat{0.0f, 0.0f, std::sin(angle / 2.0f), std::cos(angle / 2.0f)});
        Walk(80);
        if (c.climbs)
            EXPECT_GT(m_Controller->getPosition().y, kStandingY + 1.0f) << c.degrees;
        else
            EXPECT_LT(m_Controller->getPosition().y, kStandingY + 0.35f) << c.degrees;
    }
}

TEST_F(CharacterControllerKitTest, GroupsOutsideTheMaskAndShortMovesAreIgnored)
{
    const Shape* wall = Box(Vec3{3.5f, 2.0f, 0.0f}, Vec3{0.5f, 2.0f, 5.0f}, Quat{}, 5);
    Walk(100, ~(1u << 5));
    EXPECT_GT(m_Controller->getPosition().x, 5.0f);
    EXPECT_FALSE(Hit(wall));
    const Vec3 before = m_Controller->getPosition();
    EXPECT_EQ(m_Controller->move(Vec3{0.01f, 0.0f, 0.0f}, ~0u, 0.05f, m_Hits), 0u);
    EXPECT_EQ(m_Controller->getPosition().x, before.x);
}

TEST_F(CharacterControllerKitTest, CeilingStopsAJump)
{
    Box(Vec3{0.0f, 3.5f, 0.0f}, Vec3{2.0f, 0.5f, 2.0f});
    EXPECT_EQ(m_Controller->move(Vec3{0.0f, 2.0f, 0.0f}, ~0u, 0.0f, m_Hits), kControllerUp);
    EXPECT_NEAR(m_Controller->getPosition().y, 3.0f - 1.0f - kSkin, 0.01f);
}

// Bodies collide with the capsule while collisions are on.
TEST_F(CharacterControllerKitTest, BodiesLandOnTheCapsuleUnlessCollisionsAreOff)
{
    for (bool collide : {true, false})
    {
        Fresh();
        m_Controller->setCollision(collide);
        ActorDesc desc;
        desc.dynamic = true;
        desc.position = Vec3{0.0f, 3.0f, 0.0f};
        Actor* ball = m_Scene->createActor(desc);
        ShapeDesc sphere;
        sphere.type = kShapeSphere;
        sphere.radius = 0.2f;
        ball->createShape(sphere);
        for (int i = 0; i < 100; ++i)
            m_Scene->simulate(0.02f);
        if (collide)
            EXPECT_GT(ball->getGlobalPosition().y, 2.0f);
        else
            EXPECT_LT(ball->getGlobalPosition().y, 0.3f);
    }
}
} // namespace

// The filtered position is where the last update of the scene's controllers
// found each capsule; moves and placements between updates do not show in it.
TEST_F(CharacterControllerKitTest, TheFilteredPositionIsTheOneTheLastUpdateSettled)
{
    const Vec3 start = m_Controller->getPosition();
    ControllerDesc desc;
    desc.position = Vec3{5.0f, 4.0f, 0.0f};
    std::unique_ptr<Controller> other(Controller::create(*m_Scene, desc));
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(other->getFilteredPosition().y, 4.0f);

    Walk(5);
    other->setPosition(Vec3{5.0f, 6.0f, 0.0f});
    EXPECT_EQ(m_Controller->getFilteredPosition().x, start.x);
    EXPECT_EQ(m_Controller->getFilteredPosition().y, start.y);
    EXPECT_EQ(other->getFilteredPosition().y, 4.0f);

    m_Scene->updateControllers();
    EXPECT_NEAR(m_Controller->getPosition().x, 0.3f, 1e-4f);
    for (const Controller* controller : {m_Controller.get(), other.get()})
    {
        EXPECT_EQ(controller->getFilteredPosition().x, controller->getPosition().x);
        EXPECT_EQ(controller->getFilteredPosition().y, controller->getPosition().y);
        EXPECT_EQ(controller->getFilteredPosition().z, controller->getPosition().z);
    }

    // A released controller leaves the scene's update.
    other.reset();
    Walk(1);
    m_Scene->updateControllers();
    EXPECT_EQ(m_Controller->getFilteredPosition().x, m_Controller->getPosition().x);
}
