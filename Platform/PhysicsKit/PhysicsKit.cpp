#include "Platform/PhysicsKit/PhysicsKit.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include <BulletCollision/CollisionShapes/btBvhTriangleMeshShape.h>
#include <BulletCollision/CollisionShapes/btConvexHullShape.h>
#include <BulletCollision/CollisionShapes/btTriangleIndexVertexArray.h>
#include <LinearMath/btConvexHullComputer.h>

namespace PhysicsKit
{
namespace
{
constexpr uint32_t kConvexTag = 0x31584356;    // "VCX1"
constexpr uint32_t kTriangleTag = 0x31495254;  // "TRI1"

std::vector<float> GatherPoints(const void* points, uint32_t count, uint32_t stride)
{
    std::vector<float> out(static_cast<size_t>(count) * 3);
    for (uint32_t i = 0; i < count; ++i)
        std::memcpy(&out[i * 3], static_cast<const uint8_t*>(points) + static_cast<size_t>(i) * stride, 12);
    return out;
}

// Endless, not-a-number or vast points cannot be cooked: the hull and tree arithmetic would overflow.
bool AllCookable(const std::vector<float>& points)
{
    return std::all_of(points.begin(), points.end(),
                       [](float value) { return std::isfinite(value) && std::fabs(value) <= 1e15f; });
}
} // namespace

ConvexMesh::ConvexMesh(std::vector<float> hullPoints)
    : m_Points(std::move(hullPoints)),
      m_Shape(std::make_unique<btConvexHullShape>(m_Points.data(), GetVertexCount(), 3 * sizeof(float)))
{
}

ConvexMesh::~ConvexMesh() = default;

TriangleMesh::TriangleMesh(std::vector<float> points, std::vector<int32_t> indices)
    : m_Points(std::move(points)), m_Indices(std::move(indices))
{
    m_Arrays = std::make_unique<btTriangleIndexVertexArray>(GetTriangleCount(), m_Indices.data(), 3 * sizeof(int32_t),
                                                            GetVertexCount(), m_Points.data(), 3 * sizeof(float));
    m_Shape = std::make_unique<btBvhTriangleMeshShape>(m_Arrays.get(), true);
}

TriangleMesh::~TriangleMesh() = default;

bool CookConvexMesh(const ConvexMeshDesc& desc, MemoryStream& stream)
{
    if (desc.numVertices < 4 || desc.points == nullptr || (desc.flags & kConvexComputeConvex) == 0)
        return false;
    const std::vector<float> points = GatherPoints(desc.points, desc.numVertices, desc.pointStrideBytes);
    if (!AllCookable(points))
        return false;
    btConvexHullComputer hull;
    if (hull.compute(points.data(), 3 * sizeof(float), static_cast<int>(desc.numVertices), 0, 0) < 0 ||
        hull.vertices.size() < 4)
        return false;
    const uint32_t count = static_cast<uint32_t>(hull.vertices.size());
    stream.storeDword(kConvexTag);
    stream.storeDword(count);
    for (int i = 0; i < hull.vertices.size(); ++i)
    {
        const float p[3] = {static_cast<float>(hull.vertices[i].x()), static_cast<float>(hull.vertices[i].y()),
                            static_cast<float>(hull.vertices[i].z())};
        stream.storeBuffer(p, sizeof(p));
    }
    return true;
}

bool CookTriangleMesh(const TriangleMeshDesc& desc, MemoryStream& stream)
{
    if (desc.numVertices == 0 || desc.numTriangles == 0 || desc.points == nullptr || desc.triangles == nullptr)
        return false;
    const bool sixteenBit = (desc.flags & kMesh16BitIndices) != 0;
    const bool flip = (desc.flags & kMeshFlipNormals) != 0;
    std::vector<int32_t> indices;
    for (uint32_t t = 0; t < desc.numTriangles; ++t)
    {
        const uint8_t* triangle = static_cast<const uint8_t*>(desc.triangles) + static_cast<size_t>(t) * desc.triangleStrideBytes;
        int32_t corner[3];
        for (int k = 0; k < 3; ++k)
        {
            uint32_t value = 0;
            if (sixteenBit)
            {
                uint16_t narrow;
                std::memcpy(&narrow, triangle + 2 * k, 2);
                value = narrow;
            }
            else
                std::memcpy(&value, triangle + 4 * k, 4);
            if (value >= desc.numVertices)
                return false;
            corner[k] = static_cast<int32_t>(value);
        }
        if (flip)
            std::swap(corner[1], corner[2]);
        indices.insert(indices.end(), corner, corner + 3);
    }
    const std::vector<float> points = GatherPoints(desc.points, desc.numVertices, desc.pointStrideBytes);
    if (!AllCookable(points))
        return false;
    const uint32_t indexCount = static_cast<uint32_t>(indices.size());
    stream.storeDword(kTriangleTag);
    stream.storeDword(desc.numVertices);
    stream.storeBuffer(points.data(), points.size() * sizeof(float));
    stream.storeDword(indexCount);
    stream.storeBuffer(indices.data(), indices.size() * sizeof(int32_t));
    return true;
}

ConvexMesh* PhysicsSDK::createConvexMesh(const MemoryStream& stream)
{
    MemoryStream reader(stream.data(), stream.size());
    const uint32_t tag = reader.readDword();
    const uint32_t count = reader.readDword();
    if (tag != kConvexTag || count > reader.remaining() / 12)
        return nullptr;
    std::vector<float> points(static_cast<size_t>(count) * 3);
    reader.readBuffer(points.data(), points.size() * sizeof(float));
    return new ConvexMesh(std::move(points));
}

TriangleMesh* PhysicsSDK::createTriangleMesh(const MemoryStream& stream)
{
    MemoryStream reader(stream.data(), stream.size());
    const uint32_t tag = reader.readDword();
    const uint32_t vertexCount = reader.readDword();
    if (tag != kTriangleTag || vertexCount > reader.remaining() / 12)
        return nullptr;
    std::vector<float> points(static_cast<size_t>(vertexCount) * 3);
    reader.readBuffer(points.data(), points.size() * sizeof(float));
    uint32_t indexCount = 0;
    if (!reader.readBuffer(&indexCount, 4) || indexCount % 3 != 0 || indexCount > reader.remaining() / 4)
        return nullptr;
    std::vector<int32_t> indices(indexCount);
    reader.readBuffer(indices.data(), indices.size() * sizeof(int32_t));
    for (int32_t index : indices)
        if (index < 0 || static_cast<uint32_t>(index) >= vertexCount)
            return nullptr;
    return new TriangleMesh(std::move(points), std::move(indices));
}

void PhysicsSDK::releaseConvexMesh(ConvexMesh& mesh)
{
    delete &mesh;
}

void PhysicsSDK::releaseTriangleMesh(TriangleMesh& mesh)
{
    delete &mesh;
}

PhysicsSDK& GetPhysicsSDK()
{
    static PhysicsSDK sdk;
    return sdk;
}
} // namespace PhysicsKit
