#include "Platform/PhysicsKit/PhysicsScene.h"
#include "Runtime/Dynamics/RaycastCollider.h"
#include "Runtime/GameCode/GameObjectUtility.h"
#include "Tests/Runtime/Dynamics/DynamicsTestWorld.h"

namespace
{
// A floor whose top is at y = 0.
class RaycastColliderTest : public DynamicsTestWorld
{
protected:
    void SetUp() override
    {
        StartWorld({&RegisterClass_RaycastCollider}, nullptr);
        Transform& floor = MakeObject("floor", Vector3f(0, -0.5f, 0), {BoxCollider::kClassID});
        Get<BoxCollider>(floor).SetSize(Vector3f(20, 1, 20));
    }
};
} // namespace

// The kit capsule spans the ray down from the centre, as thin as a line when solid, a little thicker
// as a trigger, its length at the Y scale alone.
TEST_F(RaycastColliderTest, TheRayIsADownwardCapsuleFromTheCentre)
{
    Transform& probe = MakeObject("probe", Vector3f(0, 5, 0), {RaycastCollider::kClassID});
    auto& ray = Get<RaycastCollider>(probe);
    EXPECT_EQ(ray.GetLength(), 1.0f);
    EXPECT_EQ(ray.GetCenter(), Vector3f::zero);
    ASSERT_NE(ray.GetShape(), nullptr);
    const PhysicsKit::ShapeDesc* desc = &ray.GetShape()->getDesc();
    EXPECT_EQ(desc->type, PhysicsKit::kShapeCapsule);
    EXPECT_EQ(desc->radius, 1e-5f);
    EXPECT_EQ(desc->height, 1.0f);
    EXPECT_FLOAT_EQ(desc->localPosition.y, -0.5f);

    struct Case
    {
        Vector3f scale;
        float length;
        bool trigger;
        float height;
        float radius;
        float middleY;
    };
    const Case cases[] = {{Vector3f(1, 1, 1), 2.0f, true, 2.0f, 0.05f, -1.0f},
                          {Vector3f(3, 0.5f, 3), 2.0f, false, 1.0f, 1e-5f, -0.5f},
                          {Vector3f(1, 1, 1), 0.0f, false, 1e-5f, 1e-5f, 0.0f}};
    for (const Case& c : cases)
    {
        probe.SetLocalScale(c.scale);
        ray.SetIsTrigger(c.trigger);
        ray.SetLength(c.length);
        ray.SetCenter(Vector3f(0, 0.25f, 0));
        ASSERT_NE(ray.GetShape(), nullptr);
        desc = &ray.GetShape()->getDesc();
        EXPECT_FLOAT_EQ(desc->height, c.height) << c.length;
        EXPECT_EQ(desc->radius, c.radius) << c.length;
        EXPECT_EQ(desc->trigger, c.trigger) << c.length;
        EXPECT_FLOAT_EQ(desc->localPosition.y, (0.25f - 0.5f * c.length) * c.scale.y) << c.length;
        ray.SetCenter(Vector3f::zero);
    }
}

// A body held upright on its ray stands one ray length above the floor; on a trigger ray its small box
// comes down to the floor.
TEST_F(RaycastColliderTest, ABodyStandsOnItsRay)
{
    for (bool trigger : {false, true})
    {
        Transform& pogo = MakeObject("pogo", Vector3f(0, 2, 0), {Rigidbody::kClassID, RaycastCollider::kClassID, BoxCollider::kClassID});
        Get<BoxCollider>(pogo).SetSize(Vector3f(0.2f, 0.2f, 0.2f));
        auto& body = Get<Rigidbody>(pogo);
        body.SetConstraints(PhysicsKit::kBodyFrozenRotationX | PhysicsKit::kBodyFrozenRotationY |
                            PhysicsKit::kBodyFrozenRotationZ);
        Get<RaycastCollider>(pogo).SetIsTrigger(trigger);
        Steps(150);
        EXPECT_NEAR(pogo.GetPosition().y, trigger ? 0.1f : 1.0f, 0.05f) << trigger;
        DestroyObjectImmediate(&pogo.GetGameObject(), true);
    }
}
