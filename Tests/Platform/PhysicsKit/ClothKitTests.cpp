#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

#include "Platform/PhysicsKit/ClothKit.h"

using namespace PhysicsKit;

namespace
{
constexpr float kStep = 0.02f;
constexpr float kCollisionCell = 0.05f;

// A square sheet of n × n particles, `size` wide, lying in the xz plane at the given height.
struct Sheet
{
    Sheet(int n, float size, float height)
    {
        for (int z = 0; z < n; ++z)
            for (int x = 0; x < n; ++x)
                points.push_back({size * (float(x) / (n - 1) - 0.5f), height, size * (float(z) / (n - 1) - 0.5f)});
        for (int z = 0; z + 1 < n; ++z)
            for (int x = 0; x + 1 < n; ++x)
            {
                const auto i = static_cast<uint16_t>(z * n + x);
                const auto row = static_cast<uint16_t>(n);
                triangles.insert(triangles.end(), {i, static_cast<uint16_t>(i + row), static_cast<uint16_t>(i + 1),
                                                   static_cast<uint16_t>(i + 1), static_cast<uint16_t>(i + row),
                                                   static_cast<uint16_t>(i + row + 1)});
            }
    }
    ClothMeshDesc Desc() const
    {
        ClothMeshDesc desc;
        desc.numVertices = static_cast<uint32_t>(points.size());
        desc.pointStrideBytes = sizeof(Vec3);
        desc.points = points.data();
        desc.numTriangles = static_cast<uint32_t>(triangles.size() / 3);
        desc.triangleStrideBytes = 6;
        desc.triangles = triangles.data();
        desc.flags = kClothMesh16BitIndices;
        return desc;
    }
    std::vector<Vec3> points;
    std::vector<uint16_t> triangles;
};

class ClothKitTest : public ::testing::Test
{
protected:
    ClothKitTest() { m_Scene.setGravity(Vec3{0.0f, -9.81f, 0.0f}); }
    ~ClothKitTest() override
    {
        if (m_Cloth != nullptr)
            m_Scene.releaseCloth(*m_Cloth);
        if (m_Mesh != nullptr)
            GetPhysicsSDK().releaseClothMesh(*m_Mesh);
    }

    // A tear factor above 1 makes the mesh tearable and leaves room for twice the particles.
    Cloth* Make(const Sheet& sheet, uint32_t flags = kClothGravity | kClothBending, float tearFactor = 0.0f)
    {
        MemoryStream stream;
        ClothMeshDesc meshDesc = sheet.Desc();
        const size_t room = sheet.points.size() * (tearFactor > 0.0f ? 2 : 1);
        if (tearFactor > 0.0f)
            meshDesc.flags |= kClothMeshTearable;
        EXPECT_TRUE(CookClothMesh(meshDesc, stream));
        m_Mesh = GetPhysicsSDK().createClothMesh(stream);
        EXPECT_NE(m_Mesh, nullptr);
        m_Positions.assign(room, Vec3{});
        m_Normals.assign(room, Vec3{});
        m_Parents.assign(room, 0xFFFF);
        m_Indices.assign(sheet.triangles.size(), 0);
        ClothDesc desc;
        desc.clothMesh = m_Mesh;
        desc.meshData.verticesPosBegin = m_Positions.data();
        desc.meshData.verticesNormalBegin = m_Normals.data();
        desc.meshData.maxVertices = static_cast<uint32_t>(m_Positions.size());
        desc.meshData.numVerticesPtr = &m_VertexCount;
        desc.meshData.indicesBegin = m_Indices.data();
        desc.meshData.maxIndices = static_cast<uint32_t>(m_Indices.size());
        desc.meshData.numIndicesPtr = &m_IndexCount;
        desc.meshData.parentIndicesBegin = m_Parents.data();
        desc.meshData.maxParentIndices = static_cast<uint32_t>(m_Parents.size());
        desc.meshData.numParentIndicesPtr = &m_ParentCount;
        if (tearFactor > 0.0f)
            desc.tearFactor = tearFactor;
        desc.thickness = 0.05f;
        desc.flags = flags;
        desc.bendingStiffness = 0.5f;
        m_Cloth = m_Scene.createCloth(desc);
        return m_Cloth;
    }

    Shape* StaticShape(const ShapeDesc& shape, const Vec3& position)
    {
        ActorDesc desc;
        desc.position = position;
        return m_Scene.createActor(desc)->createShape(shape);
    }

    void Run(float seconds)
    {
        for (int i = 0; i < static_cast<int>(seconds / kStep + 0.5f); ++i)
            m_Scene.simulate(kStep);
    }

    float Lowest() const
    {
        float lowest = std::numeric_limits<float>::max();
        for (const Vec3& p : m_Positions)
            lowest = std::min(lowest, p.y);
        return lowest;
    }

    Scene m_Scene;
    ClothMesh* m_Mesh = nullptr;
    Cloth* m_Cloth = nullptr;
    std::vector<Vec3> m_Positions;
    std::vector<Vec3> m_Normals;
    std::vector<uint16_t> m_Indices;
    uint32_t m_VertexCount = 0;
    uint32_t m_IndexCount = 0;
    std::vector<uint16_t> m_Parents;
    uint32_t m_ParentCount = 0;
};

ShapeDesc Sphere(float radius)
{
    ShapeDesc desc;
    desc.type = kShapeSphere;
    desc.radius = radius;
    return desc;
}

ShapeDesc Box(const Vec3& half)
{
    ShapeDesc desc;
    desc.halfExtents = half;
    return desc;
}
} // namespace

// Cooking refuses what cannot be simulated; the stream holds what the mesh is made from.
TEST(ClothMeshCooking, RefusesMeshesWithoutTrianglesBadIndicesOrNonFinitePoints)
{
    Sheet sheet(3, 1.0f, 0.0f);
    MemoryStream stream;
    ClothMeshDesc none = sheet.Desc();
    none.numTriangles = 0;
    EXPECT_FALSE(CookClothMesh(none, stream));
    Sheet badIndex = sheet;
    badIndex.triangles[4] = 9;
    EXPECT_FALSE(CookClothMesh(badIndex.Desc(), stream));
    Sheet nan = sheet;
    nan.points[5].y = std::numeric_limits<float>::quiet_NaN();
    EXPECT_FALSE(CookClothMesh(nan.Desc(), stream));

    ASSERT_TRUE(CookClothMesh(sheet.Desc(), stream));
    ClothMesh* mesh = GetPhysicsSDK().createClothMesh(stream);
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->GetVertexCount(), 9);
    EXPECT_EQ(mesh->GetTriangleCount(), 8);
    EXPECT_EQ(mesh->GetTriangles(), sheet.triangles);
    GetPhysicsSDK().releaseClothMesh(*mesh);

    // A truncated or corrupted stream makes no mesh.
    const MemoryStream cut(stream.data(), stream.size() - 1);
    EXPECT_EQ(GetPhysicsSDK().createClothMesh(cut), nullptr);
    std::vector<uint8_t> bytes(stream.data(), stream.data() + stream.size());
    bytes.back() = 0x7F;
    const MemoryStream corrupt(bytes.data(), bytes.size());
    EXPECT_EQ(GetPhysicsSDK().createClothMesh(corrupt), nullptr);
}

TEST_F(ClothKitTest, WritesItsParticlesAndTrianglesIntoTheReceiveBuffers)
{
    Sheet sheet(4, 1.0f, 2.0f);
    ASSERT_NE(Make(sheet), nullptr);
    EXPECT_EQ(m_VertexCount, 16u);
    EXPECT_EQ(m_IndexCount, sheet.triangles.size());
    EXPECT_EQ(m_Indices, sheet.triangles);
    EXPECT_FLOAT_EQ(m_Positions[5].x, sheet.points[5].x);
    EXPECT_EQ(m_Scene.getNbCloths(), 1);
}

// Too small buffers or no mesh: no cloth.
TEST_F(ClothKitTest, RefusesADescriptionWithoutMeshOrRoom)
{
    ClothDesc desc;
    EXPECT_EQ(m_Scene.createCloth(desc), nullptr);
    Sheet sheet(3, 1.0f, 0.0f);
    MemoryStream stream;
    ASSERT_TRUE(CookClothMesh(sheet.Desc(), stream));
    m_Mesh = GetPhysicsSDK().createClothMesh(stream);
    std::vector<Vec3> room(4);
    desc.clothMesh = m_Mesh;
    desc.meshData.verticesPosBegin = room.data();
    desc.meshData.maxVertices = 4;
    EXPECT_EQ(m_Scene.createCloth(desc), nullptr);
    EXPECT_EQ(m_Scene.getNbCloths(), 0);
}

TEST_F(ClothKitTest, FallsUnderGravityOnlyWithTheGravityFlag)
{
    Sheet sheet(4, 1.0f, 2.0f);
    ASSERT_NE(Make(sheet, kClothBending), nullptr);
    Run(0.5f);
    EXPECT_NEAR(Lowest(), 2.0f, 1e-4f);
    // Still for longer than the wake-up counter, it sleeps until woken.
    EXPECT_TRUE(m_Cloth->isSleeping());
    m_Cloth->setFlags(m_Cloth->getFlags() | kClothGravity);
    m_Cloth->wakeUp(0.4f);
    Run(0.5f);
    // Free fall for half a second drops about 1.2 m.
    EXPECT_LT(Lowest(), 1.0f);
    EXPECT_GT(Lowest(), 0.5f);
}

// Pinned along one edge, the sheet swings down and hangs below the pin at about its own length.
TEST_F(ClothKitTest, APinnedClothHangsFromTheShapeItIsAttachedTo)
{
    Sheet sheet(8, 1.0f, 2.0f);
    Shape* bar = StaticShape(Box(Vec3{0.6f, 0.05f, 0.05f}), Vec3{0.0f, 2.0f, -0.5f});
    ASSERT_NE(Make(sheet, kClothGravity | kClothDamping | kClothDisableCollision), nullptr);
    m_Cloth->setDampingCoefficient(0.02f);
    m_Cloth->attachToShape(*bar, 0);
    Run(4.0f);
    for (int x = 0; x < 8; ++x)
    {
        EXPECT_NEAR(m_Positions[x].y, 2.0f, 0.02f) << x;
        EXPECT_NEAR(m_Positions[x].z, -0.5f, 0.02f) << x;
    }
    // The free edge hangs under the pinned one: about 1 m lower, not fallen away.
    const Vec3 free = m_Positions[7 * 8 + 3];
    EXPECT_NEAR(free.y, 1.0f, 0.15f);
    EXPECT_NEAR(free.z, -0.5f, 0.2f);

    // Detached, the whole cloth falls.
    m_Cloth->detachFromShape(*bar);
    m_Cloth->wakeUp(0.4f);
    Run(0.5f);
    EXPECT_LT(m_Positions[0].y, 1.5f);
}

// Dropped onto a sphere, the cloth comes to lie on it: held up at the top, hanging lower around it, never inside.
TEST_F(ClothKitTest, AClothDropsOntoASphereAndDrapesOverIt)
{
    Sheet sheet(12, 2.0f, 1.5f);
    StaticShape(Sphere(0.5f), Vec3{0.0f, 0.0f, 0.0f});
    ASSERT_NE(Make(sheet), nullptr);
    Run(3.0f);
    float highest = -1.0f;
    for (const Vec3& p : m_Positions)
    {
        ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
        highest = std::max(highest, p.y);
        // At most the thickness and the distance field's error (a cell) below the surface.
        EXPECT_GT(std::sqrt(p.x * p.x + p.y * p.y + p.z * p.z), 0.5f - 0.05f - kCollisionCell);
    }
    EXPECT_GT(highest, 0.4f);
    EXPECT_LT(highest, 0.6f);
    EXPECT_LT(Lowest(), highest - 0.5f);
}

TEST_F(ClothKitTest, WithoutCollisionItFallsThroughTheSphere)
{
    Sheet sheet(6, 2.0f, 1.5f);
    StaticShape(Sphere(0.5f), Vec3{0.0f, 0.0f, 0.0f});
    ASSERT_NE(Make(sheet, kClothGravity | kClothDisableCollision), nullptr);
    Run(1.5f);
    EXPECT_LT(Lowest(), -2.0f);
}

// Sleeping freezes the particles until woken; a slow cloth falls asleep by itself after the wake-up counter.
TEST_F(ClothKitTest, SleepsWhenPutToSleepOrSlowAndMovesAgainWhenWoken)
{
    Sheet sheet(4, 1.0f, 2.0f);
    ASSERT_NE(Make(sheet), nullptr);
    m_Cloth->putToSleep();
    EXPECT_TRUE(m_Cloth->isSleeping());
    Run(0.5f);
    EXPECT_NEAR(Lowest(), 2.0f, 1e-4f);
    m_Cloth->wakeUp(0.4f);
    Run(0.2f);
    EXPECT_LT(Lowest(), 1.9f);

    m_Cloth->setFlags(m_Cloth->getFlags() & ~kClothGravity);
    m_Cloth->addDirectedForceAtPos(Vec3{0, 2, 0}, Vec3{0, 0, 0}, 1.0f, kVelocityChange);
    m_Cloth->putToSleep();
    m_Cloth->wakeUp(0.1f);
    Run(0.3f);
    EXPECT_TRUE(m_Cloth->isSleeping());
}

// A directed force moves only the particles within its radius, and each force mode scales as its kind says.
TEST_F(ClothKitTest, ADirectedForceReachesOnlyTheParticlesWithinItsRadius)
{
    Sheet sheet(5, 4.0f, 0.0f);
    ASSERT_NE(Make(sheet, 0), nullptr);
    const Vec3 corner = sheet.points[0];
    m_Cloth->addDirectedForceAtPos(corner, Vec3{0.0f, 10.0f, 0.0f}, 0.5f, kVelocityChange);
    m_Scene.simulate(kStep);
    EXPECT_GT(m_Positions[0].y, 0.05f);
    EXPECT_NEAR(m_Positions[12].y, 0.0f, 0.02f);
    EXPECT_NEAR(m_Positions[24].y, 0.0f, 0.02f);
}

TEST_F(ClothKitTest, ExternalAccelerationPushesTheCloth)
{
    Sheet sheet(4, 1.0f, 0.0f);
    ASSERT_NE(Make(sheet, 0), nullptr);
    m_Cloth->setExternalAcceleration(Vec3{4.0f, 0.0f, 0.0f});
    Run(1.0f);
    // Half of 4 m/s² over a second: about 2 m.
    EXPECT_NEAR(m_Positions[5].x - sheet.points[5].x, 2.0f, 0.3f);
}

// A vast acceleration, away from the sphere and then back towards it, would fling
// the particles so far that Bullet's distance field over the sphere, which counts
// its cells in int, overflows and reads far outside its cells. Particles are kept
// within the speed a body may have, so they stay finite and in reach.
TEST_F(ClothKitTest, AVastAccelerationLeavesTheParticlesFiniteAndWithinReach)
{
    Sheet sheet(4, 1.0f, 1.0f);
    StaticShape(Sphere(0.5f), Vec3{0.0f, 0.0f, 0.0f});
    ASSERT_NE(Make(sheet), nullptr);
    for (float acceleration : {3.5e13f, -7e13f, 3.5e13f, -std::numeric_limits<float>::max()})
    {
        m_Cloth->setExternalAcceleration(Vec3{0.0f, 0.0f, acceleration});
        m_Scene.simulate(kStep);
        for (const Vec3& p : m_Positions)
        {
            ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z)) << acceleration;
            EXPECT_LT(std::fabs(p.z), 1e4f) << acceleration;
        }
    }
}

// Particles farther out than a million units, a thickness as large, or a shape
// wider than twice that would bring the distance field's cells past int as well:
// such a mesh is refused, and the others keep the cloth apart from what it cannot meet.
TEST_F(ClothKitTest, VastMeshesThicknessesAndShapesStayOutOfTheDistanceField)
{
    Sheet vast(4, 1.0f, 0.0f);
    vast.points[5].y = 4e24f;
    MemoryStream stream;
    EXPECT_FALSE(CookClothMesh(vast.Desc(), stream));
    vast.points[5].y = 2e6f;
    EXPECT_FALSE(CookClothMesh(vast.Desc(), stream));
    vast.points[5].y = 9e5f;
    EXPECT_TRUE(CookClothMesh(vast.Desc(), stream));

    ShapeDesc floor;
    floor.halfExtents = Vec3{1e9f, 0.5f, 1e9f};
    StaticShape(floor, Vec3{1e9f, -0.5f, 0.0f});
    Sheet sheet(4, 1.0f, 0.2f);
    ASSERT_NE(Make(sheet), nullptr);
    m_Cloth->setThickness(6e31f);
    Run(0.5f);
    for (const Vec3& p : m_Positions)
        ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
    // Nothing the cloth can meet: it falls freely.
    EXPECT_LT(Lowest(), -0.5f);
}

// A released actor takes its anchors with it.
TEST_F(ClothKitTest, ReleasingTheAttachedActorLetsTheClothFall)
{
    Sheet sheet(4, 1.0f, 2.0f);
    Shape* bar = StaticShape(Box(Vec3{0.6f, 0.05f, 0.05f}), Vec3{0.0f, 2.0f, -0.5f});
    ASSERT_NE(Make(sheet), nullptr);
    m_Cloth->attachToShape(*bar, kClothAttachmentTwoWay);
    m_Scene.releaseActor(bar->getActor());
    Run(0.5f);
    EXPECT_LT(m_Positions[0].y, 1.5f);
}

TEST_F(ClothKitTest, QueriesLookThroughTheClothDrapedOverASphere)
{
    Sheet sheet(12, 2.0f, 1.5f);
    Shape* sphere = StaticShape(Sphere(0.5f), Vec3{0.0f, 0.0f, 0.0f});
    ASSERT_NE(Make(sheet), nullptr);
    Run(3.0f);
    constexpr uint32_t kAllGroups = 0xFFFFFFFFu;
    // Straight down through the cloth lying on top of the sphere.
    RaycastHit hit;
    ASSERT_TRUE(m_Scene.raycastClosestShape(Vec3{0.0f, 3.0f, 0.0f}, Vec3{0.0f, -1.0f, 0.0f}, 10.0f, kAllGroups, hit));
    EXPECT_EQ(hit.shape, sphere);
    EXPECT_NEAR(hit.distance, 2.5f, 1e-3f);
    std::vector<RaycastHit> hits;
    m_Scene.raycastAllShapes(Vec3{0.0f, 3.0f, 0.0f}, Vec3{0.0f, -1.0f, 0.0f}, 10.0f, kAllGroups, hits);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].shape, sphere);
    hits.clear();
    m_Scene.linearCapsuleSweep(Vec3{0.0f, 3.0f, 0.0f}, Vec3{0.0f, 3.0f, 0.0f}, 0.1f, Vec3{0.0f, -5.0f, 0.0f}, kAllGroups,
                               4, hits);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].shape, sphere);
    std::vector<Shape*> shapes;
    m_Scene.overlapSphereShapes(Vec3{0.0f, 0.55f, 0.0f}, 0.2f, kAllGroups, shapes);
    EXPECT_EQ(shapes, std::vector<Shape*>{sphere});
}

// A sheet held by two bars that move apart stretches; past the tear factor its
// edges split into new particles that the receive buffers get, below it nothing splits.
TEST_F(ClothKitTest, AClothPulledBetweenTwoAttachmentsTearsOnlyPastItsTearFactor)
{
    struct Case
    {
        float tearFactor;
        bool tears;
    };
    for (const Case& c : {Case{1.5f, true}, Case{3.0f, false}})
    {
        SCOPED_TRACE(c.tearFactor);
        Sheet sheet(8, 1.0f, 2.0f);
        Shape* near = StaticShape(Box(Vec3{0.6f, 0.05f, 0.05f}), Vec3{0.0f, 2.0f, -0.5f});
        Shape* far = StaticShape(Box(Vec3{0.6f, 0.05f, 0.05f}), Vec3{0.0f, 2.0f, 0.5f});
        ASSERT_NE(Make(sheet, kClothDisableCollision | kClothTearable, c.tearFactor), nullptr);
        m_Cloth->attachToShape(*near, 0);
        m_Cloth->attachToShape(*far, 0);
        // The far bar moves 0.3 m away: the edges stretch up to about twice their length where the pull is strongest.
        for (int i = 1; i <= 30; ++i)
        {
            far->getActor().setGlobalPose(Vec3{0.0f, 2.0f, 0.5f + 0.01f * float(i)}, Quat{});
            m_Scene.simulate(kStep);
        }
        EXPECT_EQ(m_IndexCount, sheet.triangles.size());
        EXPECT_EQ(m_ParentCount, m_VertexCount);
        for (uint32_t i = 0; i < 64; ++i)
            EXPECT_EQ(m_Parents[i], i);
        if (!c.tears)
        {
            EXPECT_EQ(m_VertexCount, 64u);
            EXPECT_EQ(m_Cloth->getNumberOfParticles(), 64);
        }
        else
        {
            EXPECT_GT(m_VertexCount, 64u);
            EXPECT_LE(m_VertexCount, 128u);
            // Each torn particle comes from an earlier one, and the triangles use it.
            for (uint32_t i = 64; i < m_VertexCount; ++i)
            {
                EXPECT_LT(m_Parents[i], i);
                EXPECT_NE(std::find(m_Indices.begin(), m_Indices.end(), uint16_t(i)), m_Indices.end()) << i;
            }
        }
        // The rows held by the bars stayed on them.
        EXPECT_NEAR(m_Positions[0].z, -0.5f, 0.02f);
        EXPECT_NEAR(m_Positions[7 * 8].z, 0.8f, 0.02f);
        m_Scene.releaseCloth(*m_Cloth);
        GetPhysicsSDK().releaseClothMesh(*m_Mesh);
        m_Cloth = nullptr;
        m_Mesh = nullptr;
        m_Scene.releaseActor(near->getActor());
        m_Scene.releaseActor(far->getActor());
    }
}

// Constrained to positions that move, every particle stays within its maximum
// distance of its own; one with distance 0 is carried exactly, and a collision
// sphere behind the position keeps gravity from pulling particles below it.
TEST_F(ClothKitTest, ConstrainedParticlesStayWithinTheirMaximumDistance)
{
    struct Case
    {
        float sphereDistance;
        float lowestBelow; // how far below its position gravity may pull a particle
    };
    for (const Case& c : {Case{0.0f, 0.1f}, Case{0.3f, 0.02f}})
    {
        SCOPED_TRACE(c.sphereDistance);
        Sheet sheet(5, 1.0f, 1.0f);
        ASSERT_NE(Make(sheet, kClothGravity | kClothDisableCollision), nullptr);
        std::vector<ClothConstrainCoefficients> coefficients(sheet.points.size());
        for (size_t i = 0; i < coefficients.size(); ++i)
        {
            coefficients[i].maxDistance = i < 5 ? 0.0f : 0.1f;
            coefficients[i].collisionSphereDistance = c.sphereDistance;
            coefficients[i].collisionSphereRadius = c.sphereDistance;
        }
        m_Cloth->setConstrainCoefficients(coefficients.data(), sizeof(ClothConstrainCoefficients));
        const std::vector<Vec3> up(sheet.points.size(), Vec3{0.0f, 1.0f, 0.0f});
        m_Cloth->setConstrainNormals(up.data(), sizeof(Vec3));
        std::vector<Vec3> anchors = sheet.points;
        float farthest = 0.0f, lowest = 0.0f;
        for (int step = 0; step < 100; ++step)
        {
            for (Vec3& anchor : anchors)
                anchor.x += 0.01f;
            m_Cloth->setConstrainPositions(anchors.data(), sizeof(Vec3));
            m_Scene.simulate(kStep);
            for (size_t i = 0; i < anchors.size(); ++i)
            {
                const Vec3 d{m_Positions[i].x - anchors[i].x, m_Positions[i].y - anchors[i].y,
                             m_Positions[i].z - anchors[i].z};
                const float distance = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
                EXPECT_LE(distance, coefficients[i].maxDistance + 1e-4f) << i << " at step " << step;
                farthest = std::max(farthest, distance);
                lowest = std::min(lowest, d.y);
            }
        }
        // The free particles did move on their own, as far as they were allowed.
        EXPECT_GT(farthest, 0.05f);
        EXPECT_GE(lowest, -c.lowestBelow - 1e-4f);
        EXPECT_LT(lowest, -c.lowestBelow * 0.5f);
        m_Scene.releaseCloth(*m_Cloth);
        GetPhysicsSDK().releaseClothMesh(*m_Mesh);
        m_Cloth = nullptr;
        m_Mesh = nullptr;
    }
}

// Attached along one edge to a bar 2 up: a static bar, or a body that is
// held still by its mass or free to move, floating without gravity.
class ClothAttachmentTest : public ClothKitTest
{
protected:
    Shape* Bar(bool dynamic, float mass)
    {
        ActorDesc desc;
        desc.position = Vec3{0.0f, 2.0f, -0.5f};
        desc.dynamic = dynamic;
        desc.mass = mass;
        desc.bodyFlags = kBodyDisableGravity;
        m_Bar = m_Scene.createActor(desc);
        return m_Bar->createShape(Box(Vec3{0.6f, 0.05f, 0.05f}));
    }

    Actor* m_Bar = nullptr;
};

class ClothAttachmentTearingTest : public ClothAttachmentTest, public ::testing::WithParamInterface<uint32_t>
{
};

// Pulled down hard, the sheet stretches its top links past the attachment tear factor: a tearable attachment
// lets go and the sheet falls; a plain one holds it.
TEST_P(ClothAttachmentTearingTest, ATearableAttachmentLetsGoOnceItsLinksStretchPastItsTearFactor)
{
    const uint32_t flags = GetParam();
    // A two-way attachment needs a body to pull; this one is held still by its mass.
    Shape* bar = Bar((flags & kClothAttachmentTwoWay) != 0, 1e6f);
    ASSERT_NE(Make(Sheet(6, 1.0f, 2.0f), kClothGravity | kClothDisableCollision), nullptr);
    m_Cloth->setAttachmentTearFactor(1.5f);
    m_Cloth->attachToShape(*bar, flags);
    Run(1.0f);
    EXPECT_GT(m_Positions[0].y, 1.9f);
    m_Cloth->setExternalAcceleration(Vec3{0.0f, -1000.0f, 0.0f});
    Run(0.3f);
    m_Cloth->setExternalAcceleration(Vec3{0.0f, 0.0f, 0.0f});
    Run(0.5f);
    if ((flags & kClothAttachmentTearable) != 0)
        EXPECT_LT(m_Positions[0].y, 1.0f);
    else
        EXPECT_GT(m_Positions[0].y, 1.9f);
}

INSTANTIATE_TEST_SUITE_P(Attachments, ClothAttachmentTearingTest,
                         ::testing::Values(0u, uint32_t(kClothAttachmentTearable),
                                           uint32_t(kClothAttachmentTwoWay | kClothAttachmentTearable)));

class ClothAttachmentResponseTest : public ClothAttachmentTest, public ::testing::WithParamInterface<float>
{
};

// A sheet hanging from a light floating body by a two-way attachment pulls it down only with a response above 0.
TEST_P(ClothAttachmentResponseTest, ATwoWayAttachmentPullsItsBodyByTheAttachmentResponse)
{
    const float response = GetParam();
    Shape* bar = Bar(true, 0.2f);
    ASSERT_NE(Make(Sheet(6, 1.0f, 2.0f), kClothGravity | kClothDisableCollision), nullptr);
    m_Cloth->setAttachmentResponseCoefficient(response);
    m_Cloth->attachToShape(*bar, kClothAttachmentTwoWay);
    Run(0.5f);
    const float drop = 2.0f - m_Bar->getGlobalPosition().y;
    if (response > 0.0f)
        EXPECT_GT(drop, 0.2f);
    else
        EXPECT_LT(std::fabs(drop), 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Attachments, ClothAttachmentResponseTest, ::testing::Values(0.0f, 1.0f));

// The fastest the ball goes down lies within low and high.
struct CollisionResponseCase
{
    uint32_t flags;
    float coefficient;
    float low, high;
};

class ClothCollisionResponseTest : public ClothKitTest, public ::testing::WithParamInterface<CollisionResponseCase>
{
};

// A sheet falls onto a light ball floating without gravity: a one-way cloth leaves it where it is, a two-way
// one pushes it down, with a coefficient of 0.2 more slowly than with 1.
TEST_P(ClothCollisionResponseTest, OnlyATwoWayClothPushesTheBodiesItFallsOnByItsCoefficient)
{
    const CollisionResponseCase c = GetParam();
    ActorDesc ballDesc;
    ballDesc.dynamic = true;
    ballDesc.mass = 0.1f;
    ballDesc.bodyFlags = kBodyDisableGravity;
    Actor* ball = m_Scene.createActor(ballDesc);
    ball->createShape(Sphere(0.3f));
    ASSERT_NE(Make(Sheet(12, 1.5f, 0.6f), kClothGravity | c.flags), nullptr);
    m_Cloth->setCollisionResponseCoefficient(c.coefficient);
    float fastest = 0.0f;
    for (int i = 0; i < 15; ++i)
    {
        m_Scene.simulate(kStep);
        fastest = std::max(fastest, -ball->getLinearVelocity().y);
    }
    EXPECT_GE(fastest, c.low);
    EXPECT_LE(fastest, c.high);
}

INSTANTIATE_TEST_SUITE_P(Cloth, ClothCollisionResponseTest,
                         ::testing::Values(CollisionResponseCase{0, 1.0f, 0.0f, 1e-3f},
                                           CollisionResponseCase{kClothCollisionTwoWay, 1.0f, 2.0f, 4.0f},
                                           CollisionResponseCase{kClothCollisionTwoWay, 0.2f, 0.5f, 1.8f}));

class ClothSelfCollisionTest : public ClothKitTest, public ::testing::WithParamInterface<bool>
{
};

// One cloth of two sheets, one 0.5 above the other, falls onto a floor: with self-collision the upper sheet comes
// to lie on the lower one, most of its thickness above it (the lower sheet gives a little into the floor between
// steps); without, it falls through it to the floor.
TEST_P(ClothSelfCollisionTest, TheUpperLayerOfAClothRestsOnItsLowerLayerOnlyWithSelfCollision)
{
    const bool selfCollision = GetParam();
    Sheet layers(8, 1.0f, 0.2f);
    const Sheet upper(8, 1.0f, 0.7f);
    const auto offset = static_cast<uint16_t>(layers.points.size());
    layers.points.insert(layers.points.end(), upper.points.begin(), upper.points.end());
    for (uint16_t index : upper.triangles)
        layers.triangles.push_back(static_cast<uint16_t>(index + offset));
    StaticShape(Box(Vec3{5.0f, 0.5f, 5.0f}), Vec3{0.0f, -0.5f, 0.0f});
    ASSERT_NE(Make(layers, kClothGravity | (selfCollision ? kClothSelfCollision : 0u)), nullptr);
    m_Cloth->setSelfCollisionThickness(0.1f);
    Run(1.5f);
    float lowerHeight = 0.0f, upperHeight = 0.0f;
    for (size_t i = 0; i < offset; ++i)
    {
        lowerHeight += m_Positions[i].y / offset;
        upperHeight += m_Positions[offset + i].y / offset;
    }
    if (selfCollision)
    {
        EXPECT_GT(upperHeight - lowerHeight, 0.05f);
        EXPECT_LT(upperHeight - lowerHeight, 0.12f);
    }
    else
        EXPECT_NEAR(upperHeight, lowerHeight, 0.02f);
}

INSTANTIATE_TEST_SUITE_P(Cloth, ClothSelfCollisionTest, ::testing::Bool());

// A particle thrown far off stretches its triangles over a vast space: self-collision leaves those triangles out
// instead of covering the space with cells (which never ends), and the cloth stays finite.
TEST_F(ClothKitTest, SelfCollisionLeavesOutTrianglesStretchedOverAVastSpace)
{
    Sheet sheet(4, 1.0f, 0.0f);
    ASSERT_NE(Make(sheet, kClothSelfCollision), nullptr);
    std::vector<Vec3> thrown = sheet.points;
    thrown[0] = Vec3{1e12f, 0.0f, 0.0f};
    m_Cloth->setPositions(thrown.data(), sizeof(Vec3));
    m_Scene.simulate(kStep);
    for (const Vec3& p : m_Positions)
        EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
}
