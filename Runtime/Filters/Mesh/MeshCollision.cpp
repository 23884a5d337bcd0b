#include "Runtime/Filters/Mesh/MeshCollision.h"

#include <map>
#include <tuple>

#include "Runtime/Filters/Mesh/LodMesh.h"
#include "Runtime/Math/Matrix4x4.h"

bool ExtractCollisionTriangles(const Mesh& mesh, std::vector<Vector3f>& vertices, std::vector<uint16_t>& indices,
                               std::vector<uint16_t>& remap)
{
    const VertexData& data = mesh.GetVertexData();
    if (mesh.GetVertexCount() == 0 || !data.HasChannel(kShaderChannelVertex))
        return false;
    std::vector<uint32_t> triangles;
    mesh.GetTriangles(triangles);
    // Exactly equal positions become one vertex, at its first occurrence.
    std::map<std::tuple<float, float, float>, uint16_t> welded;
    vertices.clear();
    remap.clear();
    StrideIterator<Vector3f> positions = data.GetChannelBegin<Vector3f>(kShaderChannelVertex);
    for (int i = 0; i < mesh.GetVertexCount(); ++i)
    {
        const Vector3f& p = positions[i];
        const auto inserted = welded.emplace(std::make_tuple(p.x, p.y, p.z), static_cast<uint16_t>(vertices.size()));
        if (inserted.second)
            vertices.push_back(p);
        remap.push_back(inserted.first->second);
    }
    indices.clear();
    for (uint32_t index : triangles)
        indices.push_back(remap[index]);
    return true;
}

bool CookCollisionMesh(const Mesh& mesh, bool convex, const Matrix4x4f& matrix, int scaleKind,
                       PhysicsKit::MemoryStream& stream)
{
    std::vector<Vector3f> vertices;
    std::vector<uint16_t> indices, remap;
    if (!ExtractCollisionTriangles(mesh, vertices, indices, remap))
        return false;
    if (scaleKind & (kCollisionUniformScale | kCollisionNonUniformScale))
        for (Vector3f& v : vertices)
            v = matrix.MultiplyVector3(v);
    // The kit wants more than one triangle; a single one goes in twice.
    if (indices.size() == 3)
        indices.insert(indices.end(), {indices[0], indices[1], indices[2]});
    if (convex)
    {
        PhysicsKit::ConvexMeshDesc desc;
        desc.numVertices = static_cast<uint32_t>(vertices.size());
        desc.pointStrideBytes = sizeof(Vector3f);
        desc.points = vertices.data();
        desc.flags = PhysicsKit::kConvexComputeConvex;
        return PhysicsKit::CookConvexMesh(desc, stream);
    }
    PhysicsKit::TriangleMeshDesc desc;
    desc.numVertices = static_cast<uint32_t>(vertices.size());
    desc.pointStrideBytes = sizeof(Vector3f);
    desc.points = vertices.data();
    desc.numTriangles = static_cast<uint32_t>(indices.size() / 3);
    desc.triangleStrideBytes = 3 * sizeof(uint16_t);
    desc.triangles = indices.data();
    desc.flags = PhysicsKit::kMesh16BitIndices | ((scaleKind & kCollisionMirrored) ? PhysicsKit::kMeshFlipNormals : 0u);
    return PhysicsKit::CookTriangleMesh(desc, stream);
}

PhysicsKit::ConvexMesh* CreateConvexCollisionMesh(const Mesh& mesh, const Matrix4x4f& matrix, int scaleKind)
{
    PhysicsKit::MemoryStream stream;
    return CookCollisionMesh(mesh, true, matrix, scaleKind, stream) ? PhysicsKit::GetPhysicsSDK().createConvexMesh(stream)
                                                                    : nullptr;
}

PhysicsKit::TriangleMesh* CreateTriangleCollisionMesh(const Mesh& mesh, const Matrix4x4f& matrix, int scaleKind)
{
    PhysicsKit::MemoryStream stream;
    return CookCollisionMesh(mesh, false, matrix, scaleKind, stream)
               ? PhysicsKit::GetPhysicsSDK().createTriangleMesh(stream)
               : nullptr;
}

void CollisionMeshData::CookForLoad(const Mesh& mesh, int32_t usageFlags)
{
    if (usageFlags & kMeshBuildTriangleCollision)
    {
        m_TriangleStream = std::make_unique<PhysicsKit::MemoryStream>();
        CookCollisionMesh(mesh, false, Matrix4x4f::identity, kCollisionNoScale, *m_TriangleStream);
    }
    if (usageFlags & kMeshBuildConvexCollision)
    {
        m_ConvexStream = std::make_unique<PhysicsKit::MemoryStream>();
        CookCollisionMesh(mesh, true, Matrix4x4f::identity, kCollisionNoScale, *m_ConvexStream);
    }
}

void CollisionMeshData::AfterLoad(int mode)
{
    const bool anything = m_ConvexStream || m_TriangleStream || m_Convex != nullptr || m_Triangle != nullptr;
    if (anything && (mode & 1) == 0)
        m_Stale = true;
    if ((mode & 2) == 0)
        return;
    if (m_TriangleStream)
    {
        m_Triangle = PhysicsKit::GetPhysicsSDK().createTriangleMesh(*m_TriangleStream);
        m_TriangleStream.reset();
    }
    if (m_ConvexStream)
    {
        m_Convex = PhysicsKit::GetPhysicsSDK().createConvexMesh(*m_ConvexStream);
        m_ConvexStream.reset();
    }
}

void CollisionMeshData::MarkStale()
{
    if (m_Convex != nullptr || m_Triangle != nullptr || m_ConvexStream || m_TriangleStream)
        m_Stale = true;
}

void CollisionMeshData::Release()
{
    if (m_Triangle != nullptr)
        PhysicsKit::GetPhysicsSDK().releaseTriangleMesh(*m_Triangle);
    if (m_Convex != nullptr)
        PhysicsKit::GetPhysicsSDK().releaseConvexMesh(*m_Convex);
    m_Triangle = nullptr;
    m_Convex = nullptr;
    m_TriangleStream.reset();
    m_ConvexStream.reset();
}

PhysicsKit::ConvexMesh* CollisionMeshData::GetSharedConvex(const Mesh& mesh)
{
    if (m_Convex == nullptr)
        m_Convex = CreateConvexCollisionMesh(mesh, Matrix4x4f::identity, kCollisionNoScale);
    return m_Convex;
}

PhysicsKit::TriangleMesh* CollisionMeshData::GetSharedTriangle(const Mesh& mesh)
{
    if (m_Triangle == nullptr)
        m_Triangle = CreateTriangleCollisionMesh(mesh, Matrix4x4f::identity, kCollisionNoScale);
    return m_Triangle;
}
