#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "Platform/PhysicsKit/PhysicsKit.h"
#include "Platform/PhysicsKit/PhysicsScene.h"

using namespace PhysicsKit;

namespace
{
constexpr uint32_t kAllGroups = 0xFFFFFFFFu;
constexpr float kInfinity = std::numeric_limits<float>::infinity();

// Along the Z axis at y = 1 above a floor whose top is at y = 0: a trigger
// that rays pass through at z = 2.5, a static box on group 0 spanning
// z 4.5..5.5, and a floating body's sphere on group 5 about z = 10.
class PhysicsQueriesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_FloorShape = Static(Vec3{0, -0.5f, 0}, Box(Vec3{10, 0.5f, 20}, 0));
        ShapeDesc trigger = Sphere(0.5f, 0);
        trigger.trigger = true;
        trigger.disableRaycasting = true;
        m_TriggerShape = Static(Vec3{0, 1, 2.5f}, trigger);
        m_BoxShape = Static(Vec3{0, 1, 5}, Box(Vec3{0.5f, 0.5f, 0.5f}, 0));
        ActorDesc body;
        body.dynamic = true;
        body.bodyFlags = kBodyDisableGravity;
        body.position = Vec3{0, 1, 10};
        m_Body = m_Scene.createActor(body);
        m_SphereShape = m_Body->createShape(Sphere(0.5f, 5));
    }

    static ShapeDesc Box(const Vec3& half, int group)
    {
        ShapeDesc desc;
        desc.halfExtents = half;
        desc.group = group;
        return desc;
    }

    static ShapeDesc Sphere(float radius, int group)
    {
        ShapeDesc desc;
        desc.type = kShapeSphere;
        desc.radius = radius;
        desc.group = group;
        return desc;
    }

    Shape* Static(const Vec3& position, const ShapeDesc& shape)
    {
        ActorDesc desc;
        desc.position = position;
        return m_Scene.createActor(desc)->createShape(shape);
    }

    // Every hit of the ray along the axis, and the shape of each.
    std::vector<Shape*> AllShapesOnTheRay(std::vector<RaycastHit>& hits) const
    {
        m_Scene.raycastAllShapes(Vec3{0, 1, 0}, Vec3{0, 0, 1}, kInfinity, kAllGroups, hits);
        std::vector<Shape*> shapes;
        for (const RaycastHit& hit : hits)
            shapes.push_back(hit.shape);
        return shapes;
    }

    Scene m_Scene;
    Actor* m_Body = nullptr;
    Shape* m_FloorShape = nullptr;
    Shape* m_TriggerShape = nullptr;
    Shape* m_BoxShape = nullptr;
    Shape* m_SphereShape = nullptr;
};

const Vec3 kOrigin{0, 1, 0};
const Vec3 kForward{0, 0, 1};

TEST_F(PhysicsQueriesTest, ClosestRayHitsTheNearestShapeOfTheGroupsAtItsDistance)
{
    struct Case
    {
        const char* name;
        float maxDistance;
        uint32_t groups;
        Shape* expected;
        float distance;
    };
    const Case cases[] = {
        {"the box, through the trigger", 100.0f, kAllGroups, m_BoxShape, 4.5f},
        {"without a limit", kInfinity, kAllGroups, m_BoxShape, 4.5f},
        {"the sphere when group 0 is masked out", 100.0f, 1u << 5, m_SphereShape, 9.5f},
        {"nothing short of the box", 4.0f, kAllGroups, nullptr, 0.0f},
        {"nothing in no group", 100.0f, 0u, nullptr, 0.0f},
    };
    for (const Case& test : cases)
    {
        RaycastHit hit;
        const bool found = m_Scene.raycastClosestShape(kOrigin, kForward, test.maxDistance, test.groups, hit);
        EXPECT_EQ(m_Scene.raycastAnyShape(kOrigin, kForward, test.maxDistance, test.groups), found) << test.name;
        if (test.expected == nullptr)
        {
            EXPECT_FALSE(found) << test.name;
            continue;
        }
        ASSERT_TRUE(found) << test.name;
        EXPECT_EQ(hit.shape, test.expected) << test.name;
        EXPECT_NEAR(hit.distance, test.distance, 1e-3f) << test.name;
        EXPECT_NEAR(hit.point.z, test.distance, 1e-3f) << test.name;
        EXPECT_NEAR(hit.normal.z, -1.0f, 1e-3f) << test.name;
    }
}

TEST_F(PhysicsQueriesTest, RaysHitATriggerThatTakesRaysAndEveryShapeInTheirWayWhenAllAreAsked)
{
    ShapeDesc trigger = Sphere(0.5f, 0);
    trigger.trigger = true;
    Shape* seen = Static(Vec3{0, 1, 7}, trigger);
    std::vector<RaycastHit> hits;
    const std::vector<Shape*> shapes = AllShapesOnTheRay(hits);
    EXPECT_EQ(hits.size(), 3u);
    EXPECT_NE(std::find(shapes.begin(), shapes.end(), m_BoxShape), shapes.end());
    EXPECT_NE(std::find(shapes.begin(), shapes.end(), seen), shapes.end());
    EXPECT_NE(std::find(shapes.begin(), shapes.end(), m_SphereShape), shapes.end());

    RaycastHit hit;
    ASSERT_TRUE(m_Scene.raycastClosestShape(Vec3{0, 1, 6}, kForward, 100.0f, kAllGroups, hit));
    EXPECT_EQ(hit.shape, seen);
}

TEST_F(PhysicsQueriesTest, AShapesOwnRayIgnoresTheShapesInFrontOfIt)
{
    RaycastHit hit;
    ASSERT_TRUE(m_SphereShape->raycast(kOrigin, kForward, kInfinity, hit));
    EXPECT_EQ(hit.shape, m_SphereShape);
    EXPECT_NEAR(hit.distance, 9.5f, 1e-3f);
    EXPECT_FALSE(m_SphereShape->raycast(kOrigin, kForward, 9.0f, hit));
    EXPECT_FALSE(m_SphereShape->raycast(kOrigin, Vec3{1, 0, 0}, kInfinity, hit));
}

TEST_F(PhysicsQueriesTest, SweepsReportHowFarTheShapeMovedNearestFirst)
{
    std::vector<RaycastHit> hits;
    // A sphere of radius 0.5 meets the box after 4 of its 100 units.
    m_Scene.linearCapsuleSweep(kOrigin, kOrigin, 0.5f, Vec3{0, 0, 100}, kAllGroups, 1, hits);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].shape, m_BoxShape);
    EXPECT_NEAR(hits[0].distance, 4.0f, 0.02f);

    // A capsule lying across the path: the same distance, and every shape ahead when asked for all.
    m_Scene.linearCapsuleSweep(Vec3{-1, 1, 0}, Vec3{1, 1, 0}, 0.5f, Vec3{0, 0, 100}, kAllGroups, 128, hits);
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].shape, m_BoxShape);
    EXPECT_NEAR(hits[0].distance, 4.0f, 0.02f);
    EXPECT_EQ(hits[1].shape, m_SphereShape);
    EXPECT_NEAR(hits[1].distance, 9.0f, 0.02f);

    m_Scene.linearCapsuleSweep(kOrigin, kOrigin, 0.5f, Vec3{0, 0, 3}, kAllGroups, 1, hits);
    EXPECT_TRUE(hits.empty());
}

TEST_F(PhysicsQueriesTest, ABodysSweepMovesAllItsShapesAndSkipsItself)
{
    ShapeDesc second = Sphere(0.5f, 5);
    second.localPosition = Vec3{0, 0, 0.5f};
    m_Body->createShape(second);
    std::vector<RaycastHit> hits;
    m_Body->linearSweep(Vec3{0, 0, -10}, kAllGroups, 128, hits);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].shape, m_BoxShape);
    EXPECT_NEAR(hits[0].distance, 4.0f, 0.02f);
    m_Body->linearSweep(Vec3{0, 0, -10}, 1u << 5, 128, hits);
    EXPECT_TRUE(hits.empty());
}

TEST_F(PhysicsQueriesTest, OverlapsCountOnlyShapesTheyReallyTouch)
{
    std::vector<Shape*> shapes;
    m_Scene.overlapSphereShapes(Vec3{0, 1, 5.5f}, 0.8f, kAllGroups, shapes);
    EXPECT_EQ(shapes, std::vector<Shape*>{m_BoxShape});
    // Inside the corner of the sphere's bounds, clear of the sphere itself.
    m_Scene.overlapSphereShapes(Vec3{0.45f, 1.45f, 10.45f}, 0.05f, kAllGroups, shapes);
    EXPECT_TRUE(shapes.empty());
    m_Scene.overlapSphereShapes(Vec3{0, 1, 5.5f}, 0.8f, 1u << 5, shapes);
    EXPECT_TRUE(shapes.empty());

    EXPECT_TRUE(m_Scene.checkOverlapSphere(Vec3{0, 1, 10.9f}, 0.5f, kAllGroups));
    EXPECT_FALSE(m_Scene.checkOverlapSphere(Vec3{0, 1, 10.9f}, 0.5f, 1u));
    EXPECT_FALSE(m_Scene.checkOverlapSphere(Vec3{0, 1, 7.5f}, 0.5f, kAllGroups));
    EXPECT_TRUE(m_Scene.checkOverlapCapsule(Vec3{0, 1, 6.5f}, Vec3{0, 1, 9}, 0.5f, kAllGroups));
    EXPECT_FALSE(m_Scene.checkOverlapCapsule(Vec3{0, 1, 6.5f}, Vec3{0, 1, 8.5f}, 0.5f, kAllGroups));
}
} // namespace

// A unit quad of two triangles, scaled to 2 by 2 and standing 30 along the rays' way: each hit names its triangle
// and where it lies in it; the box in front of it has no triangles and reports (0, 0).
TEST_F(PhysicsQueriesTest, RayHitsOnATriangleMeshReportTheTriangleAndTheirPlaceInIt)
{
    const TriangleMesh quad({0, 0, 0, 1, 0, 0, 0, 1, 0, 1, 1, 0}, {0, 1, 2, 1, 3, 2});
    ShapeDesc mesh;
    mesh.type = kShapeTriangleMesh;
    mesh.triangleMesh = &quad;
    mesh.meshScale = Vec3{2.0f, 2.0f, 1.0f};
    Static(Vec3{0, 0, 30}, mesh);
    struct Case
    {
        float x, y;
        uint32_t triangle;
        float u, v;
    };
    for (const Case& c : {Case{0.5f, 0.5f, 0, 0.25f, 0.25f}, Case{1.5f, 1.0f, 1, 0.25f, 0.25f},
                          Case{0.2f, 1.6f, 0, 0.1f, 0.8f}})
    {
        RaycastHit hit;
        ASSERT_TRUE(m_Scene.raycastClosestShape(Vec3{c.x, c.y, 25}, kForward, 100.0f, kAllGroups, hit)) << c.x;
        EXPECT_EQ(hit.faceIndex, c.triangle) << c.x << " " << c.y;
        EXPECT_NEAR(hit.u, c.u, 1e-4f) << c.x << " " << c.y;
        EXPECT_NEAR(hit.v, c.v, 1e-4f) << c.x << " " << c.y;
    }
    RaycastHit box;
    ASSERT_TRUE(m_Scene.raycastClosestShape(kOrigin, kForward, 100.0f, kAllGroups, box));
    EXPECT_EQ(box.shape, m_BoxShape);
    EXPECT_EQ(box.u, 0.0f);
    EXPECT_EQ(box.v, 0.0f);
}

// One static body of a box and two quads side by side: Bullet names a hit on a mesh child by its triangle, not by
// the child, so a hit on the second quad's triangle 1 must still name the second quad, not the body's child 1.
TEST_F(PhysicsQueriesTest, HitsOnOneOfABodysMeshShapesNameThatMesh)
{
    const TriangleMesh quad({0, 0, 0, 1, 0, 0, 0, 1, 0, 1, 1, 0}, {0, 1, 2, 1, 3, 2});
    ActorDesc desc;
    desc.position = Vec3{20, 0, 30};
    Actor* body = m_Scene.createActor(desc);
    ShapeDesc box = Box(Vec3{0.5f, 0.5f, 0.5f}, 0);
    box.localPosition = Vec3{0, 5, 0};
    Shape* boxShape = body->createShape(box);
    ShapeDesc mesh;
    mesh.type = kShapeTriangleMesh;
    mesh.triangleMesh = &quad;
    Shape* left = body->createShape(mesh);
    mesh.localPosition = Vec3{2, 0, 0};
    Shape* right = body->createShape(mesh);
    struct Case
    {
        float x, y;
        const Shape* shape;
        uint32_t triangle;
    };
    for (const Case& c : {Case{20.25f, 0.25f, left, 0}, Case{20.75f, 0.75f, left, 1}, Case{22.25f, 0.25f, right, 0},
                          Case{22.75f, 0.75f, right, 1}, Case{20, 5, boxShape, 0}})
    {
        RaycastHit hit;
        ASSERT_TRUE(m_Scene.raycastClosestShape(Vec3{c.x, c.y, 25}, kForward, 100.0f, kAllGroups, hit)) << c.x;
        EXPECT_EQ(hit.shape, c.shape) << c.x << " " << c.y;
        EXPECT_EQ(hit.faceIndex, c.triangle) << c.x << " " << c.y;
        std::vector<Shape*> shapes;
        m_Scene.overlapSphereShapes(Vec3{c.x, c.y, 30}, 0.1f, kAllGroups, shapes);
        EXPECT_EQ(shapes, std::vector<Shape*>{const_cast<Shape*>(c.shape)}) << c.x << " " << c.y;
    }
    std::vector<RaycastHit> hits;
    m_Scene.linearCapsuleSweep(Vec3{22.7f, 0.7f, 25}, Vec3{22.8f, 0.8f, 25}, 0.05f, Vec3{0, 0, 10}, kAllGroups, 4, hits);
    ASSERT_FALSE(hits.empty());
    EXPECT_EQ(hits.front().shape, right);
}

// A closed cube of twelve triangles: a ray through it crosses four of them, yet the
// cube is one shape and is reported once, where the ray enters it.
TEST_F(PhysicsQueriesTest, AllRayHitsNameEachShapeOnceAtItsNearestHit)
{
    const TriangleMesh cube({-0.5f, -0.5f, -0.5f, 0.5f, -0.5f, -0.5f, 0.5f, 0.5f, -0.5f, -0.5f, 0.5f, -0.5f,
                             -0.5f, -0.5f, 0.5f, 0.5f, -0.5f, 0.5f, 0.5f, 0.5f, 0.5f, -0.5f, 0.5f, 0.5f},
                            {0, 2, 1, 0, 3, 2, 4, 5, 6, 4, 6, 7, 0, 1, 5, 0, 5, 4,
                             3, 6, 2, 3, 7, 6, 0, 4, 7, 0, 7, 3, 1, 2, 6, 1, 6, 5});
    ShapeDesc mesh;
    mesh.type = kShapeTriangleMesh;
    mesh.triangleMesh = &cube;
    Shape* cubeShape = Static(Vec3{0, 1, 20}, mesh);
    std::vector<RaycastHit> hits;
    std::vector<Shape*> shapes = AllShapesOnTheRay(hits);
    std::sort(shapes.begin(), shapes.end());
    std::vector<Shape*> expected{m_BoxShape, m_SphereShape, cubeShape};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(shapes, expected);
    const auto cubeHit = std::find_if(hits.begin(), hits.end(), [cubeShape](const RaycastHit& hit) { return hit.shape == cubeShape; });
    ASSERT_NE(cubeHit, hits.end());
    EXPECT_NEAR(cubeHit->distance, 19.5f, 1e-3f);
}
