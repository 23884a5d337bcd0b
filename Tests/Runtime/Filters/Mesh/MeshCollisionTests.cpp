#include "Runtime/Filters/Mesh/MeshCollision.h"

#include <gtest/gtest.h>

#include <vector>

#include "Runtime/Filters/Mesh/LodMesh.h"
#include "Tests/Runtime/Filters/Mesh/MeshTestFixture.h"

TEST_F(MeshTest, OneTriangleIsCookedAsTwo)
{
    Mesh& mesh = MakeMeshWithTriangles(3, {0, 1, 2});
    PhysicsKit::TriangleMesh* cooked = CreateTriangleCollisionMesh(mesh, Matrix4x4f::identity, kCollisionNoScale);
    ASSERT_NE(cooked, nullptr);
    EXPECT_EQ(cooked->GetTriangleCount(), 2);
    PhysicsKit::GetPhysicsSDK().releaseTriangleMesh(*cooked);
}

TEST_F(MeshTest, EqualPositionsWeldIntoOneCollisionVertex)
{
    Mesh& mesh = MakeMesh();
    // Two corners repeated with other normals, as a hard edge stores them.
    const Vector3f positions[] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}};
    mesh.SetVertices(positions, 6);
    const uint32_t triangles[] = {0, 1, 2, 3, 5, 4};
    ASSERT_TRUE(mesh.SetTriangles(triangles, 6, 0, 0));
    std::vector<Vector3f> vertices;
    std::vector<uint16_t> indices, remap;
    ASSERT_TRUE(ExtractCollisionTriangles(mesh, vertices, indices, remap));
    EXPECT_EQ(vertices.size(), 4u);
    EXPECT_EQ(indices, (std::vector<uint16_t>{0, 1, 2, 1, 3, 2}));
}

TEST_F(MeshTest, StripsAreCookedAsTheirTriangles)
{
    Mesh& mesh = MakeMeshWithTriangles(4, {0, 1, 2});
    const uint32_t strip[] = {0, 1, 2, 2, 3};
    ASSERT_TRUE(mesh.SetTriangles(strip, 5, 0, kIndicesAreStrip));
    std::vector<Vector3f> vertices;
    std::vector<uint16_t> indices, remap;
    ASSERT_TRUE(ExtractCollisionTriangles(mesh, vertices, indices, remap));
    EXPECT_EQ(indices.size(), 3u);
    const uint32_t longer[] = {0, 1, 2, 3, 3};
    ASSERT_TRUE(mesh.SetTriangles(longer, 5, 0, kIndicesAreStrip));
    ASSERT_TRUE(ExtractCollisionTriangles(mesh, vertices, indices, remap));
    EXPECT_EQ(indices.size(), 6u);
}

TEST_F(MeshTest, MirroredCollidersCookWithFlippedTriangles)
{
    Mesh& mesh = MakeMeshWithTriangles(4, {0, 1, 2, 2, 1, 3});
    Matrix4x4f mirror;
    mirror.SetScale(Vector3f(-1, 1, 1));
    PhysicsKit::TriangleMesh* plain = CreateTriangleCollisionMesh(mesh, Matrix4x4f::identity, kCollisionNoScale);
    PhysicsKit::TriangleMesh* flipped =
        CreateTriangleCollisionMesh(mesh, mirror, kCollisionNonUniformScale | kCollisionMirrored);
    ASSERT_NE(plain, nullptr);
    ASSERT_NE(flipped, nullptr);
    EXPECT_EQ(plain->GetIndices()[1], flipped->GetIndices()[2]);
    EXPECT_EQ(plain->GetIndices()[2], flipped->GetIndices()[1]);
    PhysicsKit::GetPhysicsSDK().releaseTriangleMesh(*plain);
    PhysicsKit::GetPhysicsSDK().releaseTriangleMesh(*flipped);
}

TEST_F(MeshTest, SharedCollisionMeshesAreCachedAndGoStaleOnEdits)
{
    Mesh& mesh = MakeMesh();
    const Vector3f corners[] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 1, 1}};
    mesh.SetVertices(corners, 5);
    const uint32_t triangles[] = {0, 2, 1, 0, 1, 3, 0, 3, 2, 1, 2, 4};
    ASSERT_TRUE(mesh.SetTriangles(triangles, 12, 0, 0));
    PhysicsKit::ConvexMesh* hull = mesh.GetSharedConvexCollisionMesh();
    ASSERT_NE(hull, nullptr);
    EXPECT_EQ(hull->GetVertexCount(), 5);
    EXPECT_EQ(mesh.GetSharedConvexCollisionMesh(), hull);
    EXPECT_NE(mesh.GetSharedTriangleCollisionMesh(), nullptr);
    EXPECT_FALSE(mesh.IsCollisionDataStale());
    mesh.SetVertices(corners, 5);
    EXPECT_TRUE(mesh.IsCollisionDataStale());
    EXPECT_EQ(mesh.GetSharedConvexCollisionMesh(), hull);
}

TEST_F(MeshTest, MeshesWithoutVerticesCookNothing)
{
    Mesh& mesh = MakeMesh();
    PhysicsKit::MemoryStream stream;
    EXPECT_FALSE(CookCollisionMesh(mesh, false, Matrix4x4f::identity, kCollisionNoScale, stream));
    EXPECT_EQ(mesh.GetSharedTriangleCollisionMesh(), nullptr);
}
