// The Shape module's mesh type on a loaded particle system: particles start
// on the mesh's vertices, edges or triangles (picked by area), face along its
// normals and take its colours; the triangle cache follows the mesh's change
// and delete messages, and without a mesh particles keep their start values.

#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "Runtime/Filters/Mesh/LodMesh.h"
#include "Tests/Runtime/Graphics/ParticleSystem/ParticleSystemTestFixture.h"

namespace
{
// Two triangles in the z = 0 plane facing +z: the larger (area 3) right of x = 1,
// the smaller (area 1) left of x = -1; red, green and blue corners on the larger.
class ParticleMeshShapeTest : public ParticleSystemTest
{
protected:
    void SetUp() override
    {
        RegisterClass_Mesh();
        ParticleSystemTest::SetUp();
        m_Mesh = static_cast<Mesh*>(CreateObjectFromClassID(Mesh::kClassID, 0, kMemBaseObject, CreateLocked));
        m_Mesh->Reset();
        const Vector3f positions[6] = {Vector3f(1, 0, 0),  Vector3f(4, 0, 0),  Vector3f(1, 2, 0),
                                       Vector3f(-1, 0, 0), Vector3f(-3, 0, 0), Vector3f(-1, 1, 0)};
        const Vector3f normals[6] = {Vector3f::zAxis, Vector3f::zAxis, Vector3f::zAxis,
                                     Vector3f::zAxis, Vector3f::zAxis, Vector3f::zAxis};
        const ColorRGBA32 colors[6] = {ColorRGBA32(255, 0, 0, 255), ColorRGBA32(0, 255, 0, 255), ColorRGBA32(0, 0, 255, 255),
                                       ColorRGBA32(255, 255, 255, 255), ColorRGBA32(255, 255, 255, 255),
                                       ColorRGBA32(255, 255, 255, 255)};
        const uint32_t indices[6] = {3, 4, 5, 0, 1, 2};
        m_Mesh->SetVertices(positions, 6);
        m_Mesh->SetNormals(normals, 6);
        m_Mesh->SetColors32(colors, 6);
        m_Mesh->SetTriangles(indices, 6, 0, 0);
        m_Mesh->AfterLoad(0);
    }
    void TearDown() override
    {
        if (m_Mesh != nullptr)
            Object::Delete(m_Mesh);
        ParticleSystemTest::TearDown();
    }

    // A system placing on the mesh in the mode; emitted count particles at once from rest.
    ParticleSystem& MeshSystem(int placement)
    {
        ParticleSystem& system = MakeSystem(0.0f);
        ShapeModule& shape = system.GetShapeModule();
        shape.enabled = true;
        shape.type = kParticleShapeMesh;
        shape.placementMode = placement;
        shape.mesh = PPtr<Mesh>(m_Mesh);
        system.GetSettings().randomSeed = 5;
        system.AfterLoad(0);
        return system;
    }
    static std::vector<ParticleRecord> EmitAndRead(ParticleSystem& system, int count)
    {
        system.Play(false);
        system.Emit(count);
        RunFrames(1, 0.01f);
        std::vector<ParticleRecord> records(static_cast<size_t>(system.GetParticleCount()));
        system.GetParticles(records.data(), static_cast<int>(records.size()));
        return records;
    }

    Mesh* m_Mesh = nullptr;
};

bool OnLargeTriangle(const Vector3f& p)
{
    // x >= 1, y >= 0, and below the edge from (4, 0) to (1, 2).
    return p.x >= 1.0f - 1e-4f && p.y >= -1e-4f && 2.0f * p.x + 3.0f * p.y <= 8.0f + 1e-3f;
}
} // namespace

TEST_F(ParticleMeshShapeTest, TrianglesArePickedByAreaAndParticlesFaceAlongTheNormals)
{
    ParticleSystem& system = MeshSystem(kParticleMeshTriangle);
    ASSERT_EQ(system.GetShapeModule().GetTriangles().size(), 2u);
    EXPECT_FLOAT_EQ(system.GetShapeModule().GetTriangles()[0].area, 3.0f);
    EXPECT_FLOAT_EQ(system.GetShapeModule().GetTotalArea(), 4.0f);
    const std::vector<ParticleRecord> particles = EmitAndRead(system, 1000);
    ASSERT_EQ(particles.size(), 1000u);
    int onLarge = 0;
    for (const ParticleRecord& p : particles)
    {
        // The step moves them along +z only.
        EXPECT_GT(p.velocity.z, 0.0f);
        EXPECT_NEAR(p.velocity.x, 0.0f, 1e-5f);
        const Vector3f onPlane(p.position.x, p.position.y, 0.0f);
        if (OnLargeTriangle(onPlane))
        {
            ++onLarge;
            // The corner colours blend; the start colour is white.
            EXPECT_NEAR(p.color.r + p.color.g + p.color.b, 255, 3);
        }
        else
            EXPECT_TRUE(onPlane.x <= -1.0f + 1e-4f && onPlane.x >= -3.0f - 1e-4f) << onPlane.x;
    }
    EXPECT_NEAR(onLarge / 1000.0, 0.75, 0.04);
}

TEST_F(ParticleMeshShapeTest, EdgeAndVertexPlacementStayOnEdgesAndCorners)
{
    ParticleSystem& edges = MeshSystem(kParticleMeshEdge);
    for (const ParticleRecord& p : EmitAndRead(edges, 500))
    {
        const Vector3f q(p.position.x, p.position.y, 0.0f);
        const bool onEdge = OnLargeTriangle(q) ? (std::fabs(q.x - 1.0f) < 1e-3f || std::fabs(q.y) < 1e-3f ||
                                                  std::fabs(2.0f * q.x + 3.0f * q.y - 8.0f) < 1e-3f)
                                               : (std::fabs(q.x + 1.0f) < 1e-3f || std::fabs(q.y) < 1e-3f ||
                                                  std::fabs(q.y - (q.x + 3.0f) * 0.5f) < 1e-3f);
        EXPECT_TRUE(onEdge) << q.x << " " << q.y;
    }
    ParticleSystem& corners = MeshSystem(kParticleMeshVertex);
    for (const ParticleRecord& p : EmitAndRead(corners, 200))
    {
        const Vector3f q(p.position.x, p.position.y, 0.0f);
        const float xs[] = {1, 4, 1, -1, -3, -1}, ys[] = {0, 0, 2, 0, 0, 1};
        bool atCorner = false;
        for (int k = 0; k < 6; ++k)
            atCorner = atCorner || (std::fabs(q.x - xs[k]) < 1e-4f && std::fabs(q.y - ys[k]) < 1e-4f);
        EXPECT_TRUE(atCorner) << q.x << " " << q.y;
        // A corner's own colour: red, green, blue or white.
        EXPECT_EQ(p.color.a, 255);
        EXPECT_TRUE(p.color.r + p.color.g + p.color.b == 255 || p.color.r + p.color.g + p.color.b == 765);
    }
}

TEST_F(ParticleMeshShapeTest, TheCacheFollowsTheMeshAndParticlesStayPutWithoutIt)
{
    ParticleSystem& system = MeshSystem(kParticleMeshTriangle);
    // Dropping the small triangle: the change message rebuilds the cache.
    const uint32_t larger[3] = {0, 1, 2};
    m_Mesh->SetTriangles(larger, 3, 0, 0);
    ASSERT_EQ(system.GetShapeModule().GetTriangles().size(), 1u);
    for (const ParticleRecord& p : EmitAndRead(system, 100))
        EXPECT_TRUE(OnLargeTriangle(Vector3f(p.position.x, p.position.y, 0.0f)));
    system.Clear();
    Object::Delete(m_Mesh);
    m_Mesh = nullptr;
    EXPECT_TRUE(system.GetShapeModule().GetTriangles().empty());
    // The emitter's position, and the Initial module's direction.
    for (const ParticleRecord& p : EmitAndRead(system, 10))
    {
        EXPECT_NEAR(p.position.x, 0.0f, 1e-5f);
        EXPECT_NEAR(p.position.y, 0.0f, 1e-5f);
    }
}
