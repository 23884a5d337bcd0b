#include "Runtime/Filters/CreatePrimitive.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Runtime/Dynamics/Collider.h"
#include "Runtime/Filters/Mesh/LodMesh.h"
#include "Runtime/Filters/Mesh/MeshFilter.h"
#include "Runtime/Filters/Mesh/MeshRenderer.h"
#include "Runtime/GameCode/GameObjectUtility.h"
#include "Tests/Runtime/Filters/Renderers/RendererFamilyScene.h"
#include "Tests/Runtime/GfxDevice/RecordingGfxDevice.h"
#include "Tests/Runtime/Graphics/DrawMeshNowScene.h"

namespace
{
class CreatePrimitiveTest : public ::testing::Test
{
protected:
    static std::vector<std::string> ComponentClasses(const Zorvo::GameObject& gameObject)
    {
        std::vector<std::string> classes;
        for (int i = 0; i < gameObject.GetComponentCount(); ++i)
            classes.push_back(Object::GetClassName(gameObject.GetComponentAtIndex(i)));
        return classes;
    }
    static int GameObjectCount()
    {
        std::vector<Object*> objects;
        Object::FindObjectsOfType(Zorvo::GameObject::kClassID, &objects, true);
        return static_cast<int>(objects.size());
    }

    ScopedRecordingDevice m_Device;
    RendererFamilyScene m_Scene;
};

struct PrimitiveCase
{
    int type;
    const char* name;
    const char* collider;
};

class PrimitiveKindTest : public CreatePrimitiveTest, public ::testing::WithParamInterface<PrimitiveCase>
{
};

// An active, untagged object on the default layer with its components in this order; the cylinder takes a capsule.
TEST_P(PrimitiveKindTest, MakesANamedObjectWithAFilterAColliderAndARenderer)
{
    Zorvo::GameObject* primitive = CreatePrimitive(GetParam().type);
    ASSERT_NE(primitive, nullptr);
    EXPECT_EQ(primitive->GetName(), GetParam().name);
    EXPECT_TRUE(primitive->IsActive());
    EXPECT_EQ(primitive->GetTag(), 0u);
    EXPECT_EQ(primitive->GetLayer(), 0u);
    EXPECT_EQ(ComponentClasses(*primitive),
              (std::vector<std::string>{"Transform", "MeshFilter", GetParam().collider, "MeshRenderer"}));
    EXPECT_EQ(static_cast<MeshRenderer*>(primitive->FindComponent(MeshRenderer::kClassID))->GetMaterialCount(), 1);
}

INSTANTIATE_TEST_SUITE_P(Kinds, PrimitiveKindTest,
                         ::testing::Values(PrimitiveCase{0, "Sphere", "SphereCollider"},
                                           PrimitiveCase{1, "Capsule", "CapsuleCollider"},
                                           PrimitiveCase{2, "Cylinder", "CapsuleCollider"},
                                           PrimitiveCase{3, "Cube", "BoxCollider"},
                                           PrimitiveCase{4, "Plane", "MeshCollider"}),
                         [](const ::testing::TestParamInfo<PrimitiveCase>& info) { return std::string(info.param.name); });

TEST_F(CreatePrimitiveTest, AnyOtherTypeMakesNothing)
{
    const int before = GameObjectCount();
    EXPECT_EQ(CreatePrimitive(5), nullptr);
    EXPECT_EQ(CreatePrimitive(-1), nullptr);
    EXPECT_EQ(GameObjectCount(), before);
}

// A reset fits each collider to the filter's mesh: the unit cube, moved up by its filter's bounds.
TEST_F(CreatePrimitiveTest, AResetFitsTheCollidersToTheFiltersMesh)
{
    Zorvo::GameObject* gameObject = CreateGameObjectWithComponents("Fitted", {"MeshFilter", "BoxCollider",
                                                                              "SphereCollider", "CapsuleCollider",
                                                                              "MeshCollider"});
    Mesh& cube = MakeUnitCube();
    static_cast<MeshFilter*>(gameObject->FindComponent(MeshFilter::kClassID))->SetSharedMesh(&cube);
    for (int classID : {BoxCollider::kClassID, SphereCollider::kClassID, CapsuleCollider::kClassID,
                        MeshCollider::kClassID})
        ResetAndAwake(*gameObject->FindComponent(classID));
    const auto& box = *static_cast<BoxCollider*>(gameObject->FindComponent(BoxCollider::kClassID));
    const auto& sphere = *static_cast<SphereCollider*>(gameObject->FindComponent(SphereCollider::kClassID));
    const auto& capsule = *static_cast<CapsuleCollider*>(gameObject->FindComponent(CapsuleCollider::kClassID));
    const auto& mesh = *static_cast<MeshCollider*>(gameObject->FindComponent(MeshCollider::kClassID));
    const AABB& bounds = cube.GetBounds();
    EXPECT_FLOAT_EQ(box.GetSize().x, bounds.GetExtent().x * 2.0f);
    EXPECT_FLOAT_EQ(box.GetCenter().y, bounds.GetCenter().y);
    EXPECT_FLOAT_EQ(sphere.GetRadius(), bounds.GetExtent().x);
    EXPECT_FLOAT_EQ(capsule.GetHeight(), bounds.GetExtent().x * 2.0f);
    EXPECT_FLOAT_EQ(capsule.GetRadius(), bounds.GetExtent().x);
    EXPECT_EQ(static_cast<Mesh*>(mesh.GetSharedMesh()), &cube);
}

TEST_F(CreatePrimitiveTest, WithoutAMeshTheCollidersKeepTheirDefaultShapes)
{
    Zorvo::GameObject* primitive = CreatePrimitive(1);
    const auto& capsule = *static_cast<CapsuleCollider*>(primitive->FindComponent(CapsuleCollider::kClassID));
    EXPECT_FLOAT_EQ(capsule.GetRadius(), 0.5f);
    EXPECT_FLOAT_EQ(capsule.GetHeight(), 2.0f);
    EXPECT_EQ(capsule.GetDirection(), 1);
}
} // namespace
