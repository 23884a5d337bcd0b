#include "Runtime/Terrain/TerrainCollider.h"

#include <gtest/gtest.h>

#include "Platform/PhysicsKit/PhysicsScene.h"
#include "Runtime/Terrain/TerrainData.h"
#include "Tests/Runtime/Dynamics/DynamicsTestWorld.h"

namespace
{
class TerrainColliderTreeTest : public DynamicsTestWorld
{
protected:
    void SetUp() override { StartWorld({&RegisterClass_TerrainData, &RegisterClass_TerrainCollider, &RegisterClass_Texture2D, &RegisterClass_PhysicMaterial}, nullptr); }

    // A flat terrain 100 x 10 x 100 with two prototypes: a prefab whose capsule (radius 1,
    // height 1, centre (0.5, 2, 0)) stands for its trees, and one with no collider.
    TerrainData& Terrain()
    {
        auto* terrain = Make<TerrainData>();
        terrain->GetHeightmap().SetResolution(Heightmap::GetAdjustedSize(0));
        terrain->GetHeightmap().SetSize(Vector3f(100, 10, 100));
        Transform& withCapsule = MakeObject("capsule tree", Vector3f(0, 0, 0), {CapsuleCollider::kClassID});
        auto& capsule = Get<CapsuleCollider>(withCapsule);
        capsule.SetRadius(1.0f);
        capsule.SetHeight(1.0f);
        capsule.SetCenter(Vector3f(0.5f, 2.0f, 0.0f));
        withCapsule.GetGameObject().Deactivate(0);
        Transform& bare = MakeObject("bare tree", Vector3f(0, 0, 0), {});
        std::vector<TreePrototype>& prototypes = terrain->GetTreeDatabase().GetTreePrototypes();
        prototypes.resize(2);
        prototypes[0].prefab = &withCapsule.GetGameObject();
        prototypes[1].prefab = &bare.GetGameObject();
        return *terrain;
    }

    static TreeInstance Tree(float x, float z, float width, float height, int index)
    {
        TreeInstance tree = {};
        tree.position = Vector3f(x, 0.2f, z);
        tree.widthScale = width;
        tree.heightScale = height;
        tree.index = index;
        return tree;
    }
};

TEST_F(TerrainColliderTreeTest, TreesWithACapsulePrefabGetAStandingCapsuleEach)
{
    TerrainData& terrain = Terrain();
    terrain.GetTreeDatabase().GetInstances() = {Tree(0.5f, 0.25f, 1, 1, 0), Tree(0.1f, 0.1f, 1, 1, 1),
                                                Tree(0.2f, 0.5f, -2, 3, 0), Tree(0.3f, 0.3f, 1, 1, 7)};
    Transform& object = MakeObject("Terrain", Vector3f(10, 0, 20), {TerrainCollider::kClassID});
    auto& collider = Get<TerrainCollider>(object);
    collider.SetTerrainData(PPtr<TerrainData>(&terrain));
    ASSERT_NE(collider.GetShape(), nullptr);
    // The bare prefab gives no actor; the index past the prototypes is reported.
    ASSERT_EQ(collider.GetTreeActors().size(), 2u);
    EXPECT_EQ(m_Log->Messages(), std::vector<std::string>{"Prototype for tree missing."});
    struct Expected
    {
        float radius, height;
        Vector3f position;
    };
    // Height 1 - 2 x 1 is clamped; a negative width keeps the radius but mirrors the centre's x.
    const Expected expected[] = {{1.0f, 1e-5f, Vector3f(10 + 50 + 0.5f, 2 + 2, 20 + 25)},
                                 {2.0f, 1e-5f, Vector3f(10 + 20 - 1.0f, 2 + 6, 20 + 50)}};
    for (size_t i = 0; i < 2; ++i)
    {
        const PhysicsKit::Actor& actor = *collider.GetTreeActors()[i];
        const PhysicsKit::ShapeDesc& desc = actor.getShape(0)->getDesc();
        EXPECT_EQ(desc.type, PhysicsKit::kShapeCapsule);
        EXPECT_FLOAT_EQ(desc.radius, expected[i].radius);
        EXPECT_FLOAT_EQ(desc.height, expected[i].height);
        const PhysicsKit::Vec3 position = actor.getGlobalPosition();
        EXPECT_NEAR(position.x, expected[i].position.x, 1e-4f) << i;
        EXPECT_NEAR(position.y, expected[i].position.y, 1e-4f) << i;
        EXPECT_NEAR(position.z, expected[i].position.z, 1e-4f) << i;
    }

    // Without tree colliders asked for, the rebuilt collider has none.
    collider.SetCreateTreeColliders(false);
    collider.Create(nullptr);
    EXPECT_TRUE(collider.GetTreeActors().empty());
    EXPECT_NE(collider.GetShape(), nullptr);
}

// A terrain is drawn from its corner at the transform's position, never turned:
// its height field stands there unturned too, however the object is rotated.
TEST_F(TerrainColliderTreeTest, ARotatedTerrainCollidesUnturnedWhereItIsDrawn)
{
    TerrainData& terrain = Terrain();
    Transform& object = MakeObject("Terrain", Vector3f(10, 0, 20), {TerrainCollider::kClassID});
    object.SetRotation(AxisAngleToQuaternion(Vector3f(1, 0, 0), 0.5f));
    auto& collider = Get<TerrainCollider>(object);
    collider.SetTerrainData(PPtr<TerrainData>(&terrain));
    ASSERT_NE(collider.GetShape(), nullptr);
    const auto expectUnturned = [&collider](const Vector3f& position, const char* when) {
        const PhysicsKit::Actor& actor = collider.GetShape()->getActor();
        const PhysicsKit::Quat rotation = actor.getGlobalOrientation();
        EXPECT_NEAR(rotation.w, 1.0f, 1e-6f) << when;
        const PhysicsKit::Vec3 at = actor.getGlobalPosition();
        EXPECT_NEAR(at.x, position.x, 1e-4f) << when;
        EXPECT_NEAR(at.y, position.y, 1e-4f) << when;
        EXPECT_NEAR(at.z, position.z, 1e-4f) << when;
    };
    expectUnturned(Vector3f(10, 0, 20), "made");
    object.SetPosition(Vector3f(5, 1, 5));
    object.SetRotation(AxisAngleToQuaternion(Vector3f(0, 1, 0), 1.0f));
    expectUnturned(Vector3f(5, 1, 5), "moved");
}

// The height field's samples carry the terrain data's physic material, which is
// then the terrain's surface; without one the scene's default material 0.
TEST_F(TerrainColliderTreeTest, TheHeightFieldTakesTheSurfaceOfTheTerrainsPhysicMaterial)
{
    TerrainData& terrain = Terrain();
    Transform& object = MakeObject("Terrain", Vector3f(0, 0, 0), {TerrainCollider::kClassID});
    auto& collider = Get<TerrainCollider>(object);
    collider.SetTerrainData(PPtr<TerrainData>(&terrain));
    ASSERT_NE(collider.GetShape(), nullptr);
    EXPECT_EQ(collider.GetShape()->getMaterial(), 0);

    auto* icy = Make<PhysicMaterial>();
    icy->SetDynamicFriction(0.05f);
    icy->AfterLoad(0);
    terrain.GetHeightmap().GetDefaultPhysicMaterial() = PPtr<PhysicMaterial>(icy);
    EXPECT_EQ(terrain.GetHeightmap().GetMaterialIndex(), icy->GetMaterialIndex());
    collider.Create(nullptr);
    ASSERT_NE(collider.GetShape(), nullptr);
    EXPECT_GT(icy->GetMaterialIndex(), 0);
    EXPECT_EQ(collider.GetShape()->getMaterial(), icy->GetMaterialIndex());
}
}
