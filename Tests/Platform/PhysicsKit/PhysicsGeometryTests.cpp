#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "Platform/PhysicsKit/PhysicsKit.h"
#include "Platform/PhysicsKit/PhysicsScene.h"

using namespace PhysicsKit;

namespace
{
// The corners of a unit cube about the origin, and its twelve triangles.
std::vector<float> CubeCorners()
{
    std::vector<float> points;
    for (int i = 0; i < 8; ++i)
        points.insert(points.end(), {(i & 1) ? 0.5f : -0.5f, (i & 2) ? 0.5f : -0.5f, (i & 4) ? 0.5f : -0.5f});
    return points;
}

const std::vector<int32_t> kCubeTriangles = {0, 1, 2, 2, 1, 3, 4, 6, 5, 5, 6, 7, 0, 4, 1, 1, 4, 5,
                                             2, 3, 6, 6, 3, 7, 0, 2, 4, 4, 2, 6, 1, 5, 3, 3, 5, 7};

bool CookConvex(const std::vector<float>& points, MemoryStream& stream)
{
    ConvexMeshDesc desc;
    desc.numVertices = static_cast<uint32_t>(points.size() / 3);
    desc.pointStrideBytes = 3 * sizeof(float);
    desc.points = points.data();
    desc.flags = kConvexComputeConvex;
    return CookConvexMesh(desc, stream);
}

bool CookTriangles(const std::vector<float>& points, MemoryStream& stream)
{
    TriangleMeshDesc desc;
    desc.numVertices = static_cast<uint32_t>(points.size() / 3);
    desc.pointStrideBytes = 3 * sizeof(float);
    desc.points = points.data();
    desc.numTriangles = static_cast<uint32_t>(kCubeTriangles.size() / 3);
    desc.triangleStrideBytes = 3 * sizeof(int32_t);
    desc.triangles = kCubeTriangles.data();
    return CookTriangleMesh(desc, stream);
}
} // namespace

// One endless, not-a-number or vast corner spoils the whole cooking.
TEST(PhysicsGeometry, PointsThatAreNotFiniteOrTooFarAreNotCooked)
{
    for (float bad : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(), 1e20f})
    {
        std::vector<float> points = CubeCorners();
        points[4] = bad;
        MemoryStream convex, triangles;
        EXPECT_FALSE(CookConvex(points, convex)) << bad;
        EXPECT_FALSE(CookTriangles(points, triangles)) << bad;
        EXPECT_EQ(convex.size(), 0u);
        EXPECT_EQ(triangles.size(), 0u);
    }
    MemoryStream convex, triangles;
    EXPECT_TRUE(CookConvex(CubeCorners(), convex));
    EXPECT_TRUE(CookTriangles(CubeCorners(), triangles));
}

// A hull's surface lies at its points, not a margin beyond them; a scale that
// would throw the points past what the kit can work with gives no shape.
TEST(PhysicsGeometry, AHullShapeIsWhereItsScaledPointsAreAndAVastScaleIsRefused)
{
    MemoryStream stream;
    ASSERT_TRUE(CookConvex(CubeCorners(), stream));
    ConvexMesh* mesh = GetPhysicsSDK().createConvexMesh(stream);
    ASSERT_NE(mesh, nullptr);
    Scene scene;
    Actor* actor = scene.createActor(ActorDesc{});
    ShapeDesc desc;
    desc.type = kShapeConvexMesh;
    desc.convexMesh = mesh;
    desc.meshScale = Vec3{2, 4, 6};
    Shape* shape = actor->createShape(desc);
    ASSERT_NE(shape, nullptr);
    Vec3 min, max;
    shape->getWorldBounds(min, max);
    // The kit's bounds of a hull are a margin generous.
    EXPECT_NEAR(max.x, 1.02f, 0.03f);
    EXPECT_NEAR(max.y, 2.02f, 0.03f);
    EXPECT_NEAR(min.z, -3.02f, 0.03f);
    RaycastHit hit;
    ASSERT_TRUE(shape->raycast(Vec3{0, 10, 0}, Vec3{0, -1, 0}, 20.0f, hit));
    EXPECT_NEAR(hit.point.y, 2.0f, 5e-3f);

    desc.meshScale = Vec3{1e30f, 1, 1};
    EXPECT_EQ(actor->createShape(desc), nullptr);
    desc.meshScale = Vec3{std::numeric_limits<float>::quiet_NaN(), 1, 1};
    EXPECT_EQ(actor->createShape(desc), nullptr);
    desc.convexMesh = nullptr;
    desc.meshScale = Vec3{1, 1, 1};
    EXPECT_EQ(actor->createShape(desc), nullptr);
    GetPhysicsSDK().releaseConvexMesh(*mesh);
}
