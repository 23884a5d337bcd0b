#include "Runtime/Filters/ObjectBounds.h"

#include <gtest/gtest.h>

#include "Runtime/Filters/Mesh/LodMesh.h"
#include "Runtime/Filters/Mesh/MeshFilter.h"
#include "Runtime/GameCode/GameObjectUtility.h"
#include "Runtime/Graphics/Transform.h"
#include "Runtime/Filters/CreatePrimitive.h"
#include "Tests/Runtime/Filters/Renderers/RendererFamilyScene.h"
#include "Tests/Runtime/GfxDevice/RecordingGfxDevice.h"

namespace
{
class ObjectBoundsTest : public ::testing::Test
{
protected:
    // A cube primitive at (2, 0, 0), twice its size, on a mesh spanning -0.5 .. 0.5.
    Zorvo::GameObject& PlacedCube()
    {
        Zorvo::GameObject* cube = CreatePrimitive(3);
        m_Mesh = static_cast<Mesh*>(CreateObjectFromClassID(Mesh::kClassID, 0, kMemBaseObject, CreateLocked));
        m_Mesh->Reset();
        m_Mesh->AfterLoad(0);
        const Vector3f corners[2] = {Vector3f(-0.5f, -0.5f, -0.5f), Vector3f(0.5f, 0.5f, 0.5f)};
        m_Mesh->SetVertices(corners, 2);
        m_Mesh->RecalculateBounds();
        static_cast<MeshFilter*>(cube->FindComponent(MeshFilter::kClassID))->SetSharedMesh(m_Mesh);
        auto* transform = static_cast<Transform*>(cube->FindComponent(Transform::kClassID));
        transform->SetPosition(Vector3f(2, 0, 0));
        transform->SetLocalScale(Vector3f(2, 2, 2));
        return *cube;
    }

    static void ExpectBox(const AABB& box, const Vector3f& center, const Vector3f& extent)
    {
        for (int axis = 0; axis < 3; ++axis)
        {
            EXPECT_NEAR(box.GetCenter()[axis], center[axis], 1e-5f) << axis;
            EXPECT_NEAR(box.GetExtent()[axis], extent[axis], 1e-5f) << axis;
        }
    }

    void TearDown() override
    {
        if (m_Mesh != nullptr)
            DestroySingleObject(m_Mesh);
    }

    ScopedRecordingDevice m_Device;
    RendererFamilyScene m_Scene;
    Mesh* m_Mesh = nullptr;
};

TEST_F(ObjectBoundsTest, AShownRendererGivesItsBoundsInTheWorldAndInItsObjectsSpace)
{
    Zorvo::GameObject& cube = PlacedCube();
    AABB bounds;
    ASSERT_TRUE(CalculateWorldAABB(cube, bounds));
    ExpectBox(bounds, Vector3f(2, 0, 0), Vector3f(1, 1, 1));
    ASSERT_TRUE(CalculateLocalAABB(cube, bounds));
    ExpectBox(bounds, Vector3f(0, 0, 0), Vector3f(0.5f, 0.5f, 0.5f));
}

TEST_F(ObjectBoundsTest, AnInactiveObjectFallsBackToItsMeshAndAnEmptyOneHasNone)
{
    Zorvo::GameObject& cube = PlacedCube();
    cube.Deactivate(0);
    AABB bounds;
    ASSERT_TRUE(CalculateWorldAABB(cube, bounds)) << "the mesh filter's mesh, placed by the transform";
    ExpectBox(bounds, Vector3f(2, 0, 0), Vector3f(1, 1, 1));
    ASSERT_TRUE(CalculateLocalAABB(cube, bounds));
    ExpectBox(bounds, Vector3f(0, 0, 0), Vector3f(0.5f, 0.5f, 0.5f));

    Zorvo::GameObject* empty = CreateGameObjectWithComponents("Empty", {"Transform"});
    bounds = AABB(Vector3f(1, 1, 1), Vector3f(1, 1, 1));
    EXPECT_FALSE(CalculateWorldAABB(*empty, bounds));
    ExpectBox(bounds, Vector3f(0, 0, 0), Vector3f(0, 0, 0));
    EXPECT_FALSE(CalculateLocalAABB(*empty, bounds));
}
} // namespace
