#pragma once

// Collision meshes of a Mesh: its triangles with welded positions, cooked by
// the physics kit into a convex hull or a triangle mesh, and the one shared
// convex and triangle mesh cached per Mesh for unscaled colliders. Meshes
// that ask for it are cooked while they load, off the main thread.

#include <cstdint>
#include <memory>
#include <vector>

#include "Platform/PhysicsKit/PhysicsKit.h"

class Mesh;
struct Matrix4x4f;
struct Vector3f;

// Bits of a transform's scale kind that collision cooking reads.
enum CollisionScaleKind : int
{
    kCollisionNoScale = 1,
    kCollisionUniformScale = 2,
    kCollisionNonUniformScale = 4,
    kCollisionMirrored = 8
};

// Positions welded where they are exactly equal, and three indices per triangle of every submesh.
bool ExtractCollisionTriangles(const Mesh& mesh, std::vector<Vector3f>& vertices, std::vector<uint16_t>& indices,
                               std::vector<uint16_t>& remap);
bool CookCollisionMesh(const Mesh& mesh, bool convex, const Matrix4x4f& matrix, int scaleKind,
                       PhysicsKit::MemoryStream& stream);
// The kit mesh made from a fresh cooking; null when cooking failed.
PhysicsKit::ConvexMesh* CreateConvexCollisionMesh(const Mesh& mesh, const Matrix4x4f& matrix, int scaleKind);
PhysicsKit::TriangleMesh* CreateTriangleCollisionMesh(const Mesh& mesh, const Matrix4x4f& matrix, int scaleKind);

class CollisionMeshData
{
public:
    CollisionMeshData() = default;
    ~CollisionMeshData() { Release(); }
    CollisionMeshData(const CollisionMeshData&) = delete;
    CollisionMeshData& operator=(const CollisionMeshData&) = delete;

    // Loading thread: cooks what the usage flags ask for into streams.
    void CookForLoad(const Mesh& mesh, int32_t usageFlags);
    // Main thread: a mesh not just read from a file is stale; mode bit 1 turns cooked streams into kit meshes.
    void AfterLoad(int mode);
    void MarkStale();
    bool IsStale() const { return m_Stale; }
    void Release();

    PhysicsKit::ConvexMesh* GetSharedConvex(const Mesh& mesh);
    PhysicsKit::TriangleMesh* GetSharedTriangle(const Mesh& mesh);

private:
    // Between cooking while loading and AfterLoad the cooked streams wait here.
    std::unique_ptr<PhysicsKit::MemoryStream> m_ConvexStream;
    std::unique_ptr<PhysicsKit::MemoryStream> m_TriangleStream;
    PhysicsKit::ConvexMesh* m_Convex = nullptr;
    PhysicsKit::TriangleMesh* m_Triangle = nullptr;
    bool m_Stale = false;
};
