#pragma once

// The physics kit's mesh cooking on Bullet: convex hulls and triangle meshes
// cooked from vertex and index lists into a memory stream, and kit meshes
// made from such streams. Only what the engine calls of the kit is here; the
// stream's form is this layer's own.

#include "Platform/PhysicsKit/MemoryStream.h"
#include <cstdint>
#include <memory>
#include <vector>

class btConvexHullShape;
class btBvhTriangleMeshShape;
class btTriangleIndexVertexArray;

namespace PhysicsKit
{
class ClothMesh;

enum MeshFlags : uint32_t
{
    kMeshFlipNormals = 1,
    kMesh16BitIndices = 2,
    kConvexComputeConvex = 4
};

// What both cookings are given: points and (for triangle meshes) triangles with their strides.
struct MeshDesc
{
    uint32_t numVertices = 0;
    uint32_t pointStrideBytes = 0;
    const void* points = nullptr;
    uint32_t numTriangles = 0;
    uint32_t triangleStrideBytes = 0;
    const void* triangles = nullptr;
    uint32_t flags = 0;
};

struct ConvexMeshDesc : MeshDesc
{
};

struct TriangleMeshDesc : MeshDesc
{
    float convexEdgeThreshold = 0.001f;
    uint8_t heightFieldVerticalAxis = 255;
    const void* materialIndices = nullptr;
};

class ConvexMesh
{
public:
    explicit ConvexMesh(std::vector<float> hullPoints);
    ~ConvexMesh();
    int GetVertexCount() const { return static_cast<int>(m_Points.size() / 3); }
    const float* GetVertices() const { return m_Points.data(); }

private:
    std::vector<float> m_Points;
    std::unique_ptr<btConvexHullShape> m_Shape;
};

class TriangleMesh
{
public:
    TriangleMesh(std::vector<float> points, std::vector<int32_t> indices);
    ~TriangleMesh();
    int GetVertexCount() const { return static_cast<int>(m_Points.size() / 3); }
    const float* GetVertices() const { return m_Points.data(); }
    int GetTriangleCount() const { return static_cast<int>(m_Indices.size() / 3); }
    const int32_t* GetIndices() const { return m_Indices.data(); }
    // The tree of triangles that shapes made of this mesh share.
    btBvhTriangleMeshShape* GetShape() const { return m_Shape.get(); }

private:
    std::vector<float> m_Points;
    std::vector<int32_t> m_Indices;
    std::unique_ptr<btTriangleIndexVertexArray> m_Arrays;
    std::unique_ptr<btBvhTriangleMeshShape> m_Shape;
};

// False when the description holds nothing to cook or the hull has no volume to speak of.
bool CookConvexMesh(const ConvexMeshDesc& desc, MemoryStream& stream);
bool CookTriangleMesh(const TriangleMeshDesc& desc, MemoryStream& stream);

class PhysicsSDK
{
public:
    // Null when the stream does not hold a cooked mesh of that kind.
    ConvexMesh* createConvexMesh(const MemoryStream& stream);
    TriangleMesh* createTriangleMesh(const MemoryStream& stream);
    void releaseConvexMesh(ConvexMesh& mesh);
    void releaseTriangleMesh(TriangleMesh& mesh);
    ClothMesh* createClothMesh(const MemoryStream& stream);
    void releaseClothMesh(ClothMesh& mesh);
};

PhysicsSDK& GetPhysicsSDK();
} // namespace PhysicsKit
