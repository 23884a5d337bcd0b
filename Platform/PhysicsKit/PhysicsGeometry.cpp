#include <BulletCollision/CollisionShapes/btCompoundShape.h>
#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>
#include <BulletCollision/CollisionShapes/btScaledBvhTriangleMeshShape.h>
#include <LinearMath/btConvexHullComputer.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "Platform/PhysicsKit/BulletConversions.h"
#include "Platform/PhysicsKit/HeightFieldKit.h"
#include "Platform/PhysicsKit/PhysicsKit.h"

namespace PhysicsKit
{
namespace
{
// The hull of the scaled points, its faces moved in by the collision margin
// so that the margin puts the surface back where the points say. A hull too
// thin for the whole margin keeps what part of it fits.
std::unique_ptr<btConvexHullShape> MakeHull(const ConvexMesh& mesh, const Vec3& scale)
{
    const float* points = mesh.GetVertices();
    std::vector<float> scaled(points, points + 3 * mesh.GetVertexCount());
    for (size_t i = 0; i < scaled.size(); i += 3)
    {
        scaled[i] *= scale.x;
        scaled[i + 1] *= scale.y;
        scaled[i + 2] *= scale.z;
    }
    auto hull = std::make_unique<btConvexHullShape>();
    btConvexHullComputer computer;
    const btScalar shrunk =
        computer.compute(scaled.data(), 3 * sizeof(float), mesh.GetVertexCount(), hull->getMargin(), 0.25f);
    if (shrunk < 0.0f || computer.vertices.size() < 4)
    {
        for (size_t i = 0; i < scaled.size(); i += 3)
            hull->addPoint(btVector3(scaled[i], scaled[i + 1], scaled[i + 2]), false);
        hull->setMargin(0.0f);
    }
    else
    {
        for (int i = 0; i < computer.vertices.size(); ++i)
            hull->addPoint(computer.vertices[i], false);
        hull->setMargin(shrunk);
    }
    hull->recalcLocalAabb();
    return hull;
}

// A height field placed inside a compound, which owns it.
struct HeightFieldCompound : btCompoundShape
{
    explicit HeightFieldCompound(std::unique_ptr<btHeightfieldTerrainShape> shape)
        : btCompoundShape(false), terrain(std::move(shape))
    {
    }
    std::unique_ptr<btHeightfieldTerrainShape> terrain;
};

// Bullet centres a height field on its box: the compound moves it back so
// that row 0, column 0 at height 0 lies at the shape's origin. The height
// range is fixed at the whole sample range, so block updates need no new shape.
// Flipped quad edges split each cell from (x, z) to (x + 1, z + 1), as the
// engine's interpolated heights and patch meshes do. Bullet divides a ray by
// the scale: at a height scale of 0 (a terrain of no height) the ray turns to
// NaNs and its grid walk never ends, so such a field gets a scale that keeps
// the whole sample range within a micrometre of 0.
std::unique_ptr<btCollisionShape> MakeHeightField(const ShapeDesc& desc)
{
    constexpr float kLeastHeightScale = 1e-6f / HeightField::kMaxHeight;
    const float heightScale = std::fabs(desc.heightScale) < kLeastHeightScale ? kLeastHeightScale : desc.heightScale;
    const HeightField& field = *desc.heightField;
    auto terrain = std::make_unique<btHeightfieldTerrainShape>(
        static_cast<int>(field.getNbRows()), static_cast<int>(field.getNbColumns()), field.heights(), 1.0f, 0.0f,
        static_cast<btScalar>(HeightField::kMaxHeight), 1, PHY_SHORT, true);
    terrain->setLocalScaling(btVector3(desc.rowScale, heightScale, desc.columnScale));
    terrain->buildAccelerator();
    const btVector3 centre(0.5f * (field.getNbRows() - 1) * desc.rowScale, 0.5f * HeightField::kMaxHeight * heightScale,
                           0.5f * (field.getNbColumns() - 1) * desc.columnScale);
    auto placed = std::make_unique<HeightFieldCompound>(std::move(terrain));
    placed->addChildShape(btTransform(btQuaternion::getIdentity(), centre), placed->terrain.get());
    return placed;
}

// Points beyond this, once scaled, would overflow the hull and tree arithmetic.
constexpr float kLargestCoordinate = 1e15f;

bool IsUsable(float value)
{
    return std::isfinite(value) && std::fabs(value) <= kLargestCoordinate;
}

bool IsUsable(const Vec3& v)
{
    return IsUsable(v.x) && IsUsable(v.y) && IsUsable(v.z);
}

// The largest distance of a point from the origin along each axis, scaled.
bool ScaledPointsAreUsable(const float* points, int count, const Vec3& scale)
{
    float reach[3] = {0.0f, 0.0f, 0.0f};
    for (int i = 0; i < 3 * count; ++i)
        reach[i % 3] = std::max(reach[i % 3], std::fabs(points[i]));
    return IsUsable(Vec3{reach[0] * scale.x, reach[1] * scale.y, reach[2] * scale.z});
}
} // namespace

bool IsGeometryValid(const ShapeDesc& desc)
{
    if (!IsUsable(desc.halfExtents) || !IsUsable(desc.radius) || !IsUsable(desc.height) || !IsUsable(desc.meshScale))
        return false;
    switch (desc.type)
    {
    case kShapeConvexMesh:
        return desc.convexMesh != nullptr &&
               ScaledPointsAreUsable(desc.convexMesh->GetVertices(), desc.convexMesh->GetVertexCount(), desc.meshScale);
    case kShapeTriangleMesh:
        return desc.triangleMesh != nullptr &&
               ScaledPointsAreUsable(desc.triangleMesh->GetVertices(), desc.triangleMesh->GetVertexCount(),
                                     desc.meshScale);
    case kShapeHeightField:
        return desc.heightField != nullptr && desc.heightField->getNbRows() >= 2 && IsUsable(desc.heightScale) &&
               IsUsable(desc.rowScale * desc.heightField->getNbRows()) &&
               IsUsable(desc.columnScale * desc.heightField->getNbColumns()) &&
               IsUsable(desc.heightScale * HeightField::kMaxHeight);
    default:
        return true;
    }
}

// Triangle-mesh shapes share their kit mesh's triangles and show them at the shape's scale.
std::unique_ptr<btCollisionShape> MakeGeometry(const ShapeDesc& desc)
{
    switch (desc.type)
    {
    case kShapeSphere:
        return std::make_unique<btSphereShape>(desc.radius);
    case kShapeCapsule:
        return std::make_unique<btCapsuleShape>(desc.radius, desc.height);
    case kShapeConvexMesh:
        return MakeHull(*desc.convexMesh, desc.meshScale);
    case kShapeTriangleMesh:
        return std::make_unique<btScaledBvhTriangleMeshShape>(desc.triangleMesh->GetShape(), ToBullet(desc.meshScale));
    case kShapeHeightField:
        return MakeHeightField(desc);
    case kShapeBox:
        break;
    }
    return std::make_unique<btBoxShape>(ToBullet(desc.halfExtents));
}
} // namespace PhysicsKit
