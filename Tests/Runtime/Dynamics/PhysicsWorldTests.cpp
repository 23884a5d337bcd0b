#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <limits>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "Platform/PhysicsKit/PhysicsScene.h"
#include "Runtime/BaseClasses/ClassRegistry.h"
#include "Runtime/Dynamics/Collider.h"
#include "Runtime/Dynamics/PhysicsManager.h"
#include "Runtime/GameCode/GameObjectUtility.h"
#include "Runtime/Dynamics/PhysicMaterial.h"
#include "Runtime/Dynamics/Rigidbody.h"
#include "Runtime/Filters/Mesh/LodMesh.h"
#include "Runtime/Graphics/Transform.h"
#include "Runtime/Input/TimeManager.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Tests/Support/LogRecorder.h"
#include "Tests/Fuzz/StoredObjectFuzz.h"
#include "Tests/Support/StoredNaN.h"
#include "Tests/Support/PhysicsTestSetup.h"

namespace
{
// What the listeners heard, in order: "<game object>:<message>:<other game object>".
std::vector<std::string>& Heard()
{
    static std::vector<std::string> heard;
    return heard;
}

// The friction force on the receiver's body from the last "OnCollisionStay" a body heard.
Vector3f& StayFriction()
{
    static Vector3f friction;
    return friction;
}

} // namespace

// Takes every physics message; its game object is then in the contact-report group that reports all events.
class PhysicsListener : public Zorvo::Component
{
    ZORVO_DECLARE_OBJECT_CLASS(PhysicsListener, Zorvo::Component, 212, false)
public:
    explicit PhysicsListener(MemoryLabel label) : Zorvo::Component(label) {}
    ~PhysicsListener() override = default;
    int GetMessageMask() override { return Zorvo::kHasCollisionEnterExit | Zorvo::kHasCollisionStay; }
};

ZORVO_IMPLEMENT_OBJECT_CLASS(PhysicsListener, "Tests/Runtime/Dynamics/PhysicsWorldTests.cpp")

namespace
{
template<const MessageIdentifier& message>
void RecordCollider(Zorvo::Component* receiver, int, MessageData& data)
{
    Heard().push_back(receiver->GetName() + ":" + message.messageName + ":" + data.GetObject<Collider>()->GetName());
}

template<const MessageIdentifier& message>
void RecordCollision(Zorvo::Component* receiver, int, MessageData& data)
{
    const auto* record = data.GetObject<CollisionRecord>();
    const int other = 1 - record->side;
    Zorvo::Component* otherSide = record->bodies[other] != nullptr ? static_cast<Zorvo::Component*>(record->bodies[other])
                                                                   : record->colliders[other];
    Heard().push_back(receiver->GetName() + ":" + message.messageName + ":" + otherSide->GetName());
}

void RecordStayFriction(Zorvo::Component* receiver, int, MessageData& data)
{
    const auto* record = data.GetObject<CollisionRecord>();
    const Rigidbody* body = record->bodies[record->side];
    if (body != nullptr && body->GetGameObjectPtr() == receiver->GetGameObjectPtr())
        StayFriction() = record->side == 0 ? record->frictionForce : -record->frictionForce;
}

void RegisterListenerHandlers()
{
    using Zorvo::GameObject;
    const int id = PhysicsListener::kClassID;
    GameObject::RegisterMessageHandler(id, kOnTriggerEnter, &RecordCollider<kOnTriggerEnter>, Collider::kClassID);
    GameObject::RegisterMessageHandler(id, kOnTriggerExit, &RecordCollider<kOnTriggerExit>, Collider::kClassID);
    GameObject::RegisterMessageHandler(id, kOnCollisionEnter, &RecordCollision<kOnCollisionEnter>,
                                       kMessageParameterCollision);
    GameObject::RegisterMessageHandler(id, kOnCollisionExit, &RecordCollision<kOnCollisionExit>,
                                       kMessageParameterCollision);
    GameObject::RegisterMessageHandler(id, kOnCollisionStay, &RecordStayFriction, kMessageParameterCollision);
}

class PhysicsWorldTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Heard().clear();
        StayFriction() = Vector3f::zero;
        ResetLogStateForTests();
        m_Log.emplace();
        const PhysicsTestManagers managers = StartPhysicsForTests(&RegisterClass_PhysicsListener, &RegisterListenerHandlers);
        m_Time = managers.time;
        m_Physics = managers.physics;
    }

    void TearDown() override
    {
        StopPhysicsForTests();
        m_Log.reset();
        ResetLogStateForTests();
    }

    template<class T>
    T* Make()
    {
        auto* object = static_cast<T*>(CreateObjectFromClassID(T::kClassID, 0, kMemBaseObject, CreateLocked));
        object->Reset();
        return object;
    }

    // An active game object at the position, with the components, each started as on activation.
    Transform& MakeObject(const std::string& name, const Vector3f& position, const std::vector<int>& classIDs,
                          Transform* parent = nullptr)
    {
        Transform& transform = MakePhysicsObject(position, classIDs, parent);
        transform.GetGameObject().SetName(name);
        return transform;
    }

    template<class T>
    static T& Get(Transform& transform)
    {
        return *static_cast<T*>(transform.GetGameObject().FindComponent(T::kClassID));
    }

    // A static floor whose top is at y = 0.
    Transform& MakeFloor()
    {
        Transform& floor = MakeObject("floor", Vector3f(0, -0.5f, 0), {BoxCollider::kClassID, PhysicsListener::kClassID});
        Get<BoxCollider>(floor).SetSize(Vector3f(20, 1, 20));
        return floor;
    }

    // A mesh of the positions and triangle list.
    Mesh& MakeMesh(const std::vector<Vector3f>& positions, const std::vector<uint32_t>& triangles)
    {
        Mesh& mesh = *Make<Mesh>();
        mesh.SetVertices(positions.data(), static_cast<int>(positions.size()));
        EXPECT_TRUE(mesh.SetTriangles(triangles.data(), static_cast<int>(triangles.size()), 0, 0));
        return mesh;
    }

    void Steps(int count)
    {
        for (int i = 0; i < count; ++i)
            m_Physics->FixedStep();
    }

    TimeManager* m_Time = nullptr;
    PhysicsManager* m_Physics = nullptr;
    std::optional<LogRecorder> m_Log;
};
} // namespace

TEST_F(PhysicsWorldTest, BodyFallsOntoTheFloorComesToRestAndSleeps)
{
    MakeFloor();
    Transform& ball = MakeObject("ball", Vector3f(0, 3, 0), {SphereCollider::kClassID, Rigidbody::kClassID});
    Rigidbody& body = Get<Rigidbody>(ball);
    ASSERT_NE(body.GetActor(), nullptr);
    EXPECT_EQ(Get<SphereCollider>(ball).GetRigidbody(), &body);

    Steps(25);
    const float falling = ball.GetPosition().y;
    EXPECT_LT(falling, 3.0f);
    EXPECT_GT(falling, 0.5f);
    EXPECT_LT(body.GetVelocity().y, 0.0f);

    Steps(400);
    EXPECT_NEAR(ball.GetPosition().y, 0.5f, 0.02f);
    // The write-back's own transform changes do not count as moves, which would keep the body awake.
    EXPECT_TRUE(body.IsSleeping());
}

TEST_F(PhysicsWorldTest, CollisionEnterAndExitReachBothSidesOnce)
{
    MakeFloor();
    Transform& box = MakeObject("box", Vector3f(0, 1, 0),
                                {BoxCollider::kClassID, Rigidbody::kClassID, PhysicsListener::kClassID});
    Steps(100);
    Get<Rigidbody>(box).SetPosition(Vector3f(0, 10, 0));
    Steps(1);
    // Side A then side B, in the kit's order of the pair; enter before exit.
    ASSERT_EQ(Heard().size(), 4u);
    const bool boxFirst = Heard()[0].starts_with("box");
    const std::vector<std::string> expected =
        boxFirst ? std::vector<std::string>{"box:OnCollisionEnter:floor", "floor:OnCollisionEnter:box",
                                            "box:OnCollisionExit:floor", "floor:OnCollisionExit:box"}
                 : std::vector<std::string>{"floor:OnCollisionEnter:box", "box:OnCollisionEnter:floor",
                                            "floor:OnCollisionExit:box", "box:OnCollisionExit:floor"};
    EXPECT_EQ(Heard(), expected);
}

TEST_F(PhysicsWorldTest, TheCollisionRecordCarriesTheFrictionThatSlowsASlidingBody)
{
    MakeFloor();
    Transform& box = MakeObject("box", Vector3f(0, 0.5f, 0),
                                {BoxCollider::kClassID, Rigidbody::kClassID, PhysicsListener::kClassID});
    Rigidbody& body = Get<Rigidbody>(box);
    Steps(10);
    body.SetVelocity(Vector3f(0, 0, -4));
    Steps(5);
    const float before = body.GetVelocity().z;
    Steps(1);
    const float slowing = body.GetMass() * (body.GetVelocity().z - before) / m_Time->GetFixedDeltaTime();
    ASSERT_GT(slowing, 1.0f);
    EXPECT_NEAR(StayFriction().z, slowing, 0.1f * slowing);
    EXPECT_NEAR(StayFriction().x, 0.0f, 0.05f * slowing);
}

TEST_F(PhysicsWorldTest, TriggerEnterAndExitReachTheTriggerAndTheBody)
{
    Transform& zone = MakeObject("zone", Vector3f(0, 3, 0), {BoxCollider::kClassID, PhysicsListener::kClassID});
    Get<BoxCollider>(zone).SetIsTrigger(true);
    Transform& body = MakeObject("body", Vector3f(0, 6, 0), {Rigidbody::kClassID, PhysicsListener::kClassID});
    // The collider sits on a child: the body's game object hears for it.
    MakeObject("child", Vector3f(0, 6, 0), {SphereCollider::kClassID}, &body);
    Steps(100);
    EXPECT_EQ(Heard(), (std::vector<std::string>{"zone:OnTriggerEnter:child", "body:OnTriggerEnter:zone",
                                                 "zone:OnTriggerExit:child", "body:OnTriggerExit:zone"}));
}

TEST_F(PhysicsWorldTest, CollidersMoveBetweenTheBodyAndAStaticActor)
{
    Transform& parent = MakeObject("parent", Vector3f(0, 2, 0), {BoxCollider::kClassID});
    Transform& child = MakeObject("child", Vector3f(1, 2, 0), {CapsuleCollider::kClassID}, &parent);
    EXPECT_EQ(Get<BoxCollider>(parent).GetRigidbody(), nullptr);
    ASSERT_NE(Get<BoxCollider>(parent).GetShape(), nullptr);

    auto* body = static_cast<Rigidbody*>(CreateObjectFromClassID(Rigidbody::kClassID, 0, kMemBaseObject, CreateLocked));
    body->Reset();
    parent.GetGameObject().AddComponentInternal(body);
    body->AfterLoad(Zorvo::kActivateAfterLoad);
    EXPECT_EQ(Get<BoxCollider>(parent).GetRigidbody(), body);
    EXPECT_EQ(Get<CapsuleCollider>(child).GetRigidbody(), body);
    EXPECT_EQ(body->GetActor()->getNbShapes(), 2);

    body->Deactivate(Zorvo::kWillDestroySingleComponentDeactivate);
    EXPECT_EQ(body->GetActor(), nullptr);
    EXPECT_EQ(Get<BoxCollider>(parent).GetRigidbody(), nullptr);
    EXPECT_NE(Get<CapsuleCollider>(child).GetShape(), nullptr);

    Get<CapsuleCollider>(child).SetEnabled(false);
    EXPECT_EQ(Get<CapsuleCollider>(child).GetShape(), nullptr);
}

// A body nested under another is written back after its parent, which would
// otherwise carry it off its own pose, even when its actor was made first.
TEST_F(PhysicsWorldTest, ANestedBodyIsWrittenBackAfterItsParent)
{
    Transform& parent = MakeObject("parent", Vector3f(0, 10, 0), {SphereCollider::kClassID});
    Transform& child = MakeObject("child", Vector3f(3, 10, 0), {SphereCollider::kClassID, Rigidbody::kClassID}, &parent);
    auto* body = static_cast<Rigidbody*>(CreateObjectFromClassID(Rigidbody::kClassID, 0, kMemBaseObject, CreateLocked));
    body->Reset();
    parent.GetGameObject().AddComponentInternal(body);
    body->AfterLoad(Zorvo::kActivateAfterLoad);
    ASSERT_NE(body->GetActor(), nullptr);
    ASSERT_NE(Get<Rigidbody>(child).GetActor(), nullptr);
    // The child sideways, so that the two move apart.
    Get<Rigidbody>(child).SetVelocity(Vector3f(2, 0, 0));

    Steps(10);
    for (Transform* transform : {&parent, &child})
    {
        const PhysicsKit::Vec3 actor = Get<Rigidbody>(*transform).GetActor()->getGlobalPosition();
        EXPECT_NEAR(transform->GetPosition().x, actor.x, 1e-4f);
        EXPECT_NEAR(transform->GetPosition().y, actor.y, 1e-4f);
    }
    EXPECT_LT(parent.GetPosition().y, 9.9f);
    EXPECT_GT(child.GetPosition().x, 3.3f);
}

// A body without colliders is no part of Bullet's world; the position a
// script gives it still reaches its transform at the next step.
TEST_F(PhysicsWorldTest, ABodyWithoutCollidersTakesThePositionAScriptGivesIt)
{
    Transform& lone = MakeObject("lone", Vector3f(0, 2, 0), {Rigidbody::kClassID});
    Rigidbody& body = Get<Rigidbody>(lone);
    ASSERT_NE(body.GetActor(), nullptr);
    body.SetPosition(Vector3f(4, 5, 6));
    Steps(1);
    EXPECT_FLOAT_EQ(lone.GetPosition().x, 4.0f);
    EXPECT_FLOAT_EQ(lone.GetPosition().y, 5.0f);
    EXPECT_FLOAT_EQ(lone.GetPosition().z, 6.0f);
}

TEST_F(PhysicsWorldTest, SettingsReachTheKit)
{
    m_Physics->SetGravity(Vector3f(0, 0, 0));
    Transform& ball = MakeObject("ball", Vector3f(0, 3, 0), {SphereCollider::kClassID, Rigidbody::kClassID});
    Steps(50);
    EXPECT_FLOAT_EQ(ball.GetPosition().y, 3.0f);

    m_Physics->SetSleepVelocity(0.5f);
    EXPECT_FLOAT_EQ(m_Physics->GetSleepVelocity(), 0.5f);
    m_Physics->SetBounceThreshold(3.0f);
    EXPECT_FLOAT_EQ(m_Physics->GetBounceThreshold(), 3.0f);
    m_Physics->SetSolverIterationCount(500);
    EXPECT_EQ(m_Physics->GetSolverIterationCount(), 100);

    m_Physics->IgnoreLayerCollision(4, 9, true);
    EXPECT_TRUE(m_Physics->GetIgnoreLayerCollision(9, 4));
    EXPECT_FALSE(m_Physics->GetIgnoreLayerCollision(4, 4));
    m_Physics->IgnoreLayerCollision(4, 32, true);
    EXPECT_FALSE(m_Physics->GetIgnoreLayerCollision(4, 32));
    EXPECT_EQ(m_Log->Messages(), (std::vector<std::string>(2, "layer numbers must be between 0 and 32")));
}

TEST_F(PhysicsWorldTest, MovedAndScaledTransformsMoveAndResizeTheirActors)
{
    Transform& floor = MakeFloor();
    Transform& ball = MakeObject("ball", Vector3f(0, 1, 0), {SphereCollider::kClassID, Rigidbody::kClassID});
    Steps(200);
    EXPECT_NEAR(ball.GetPosition().y, 0.5f, 0.02f);

    // The floor's static actor goes down with its transform, and the woken ball follows it.
    floor.SetPosition(Vector3f(0, -3.5f, 0));
    Get<Rigidbody>(ball).WakeUp();
    Steps(200);
    EXPECT_NEAR(ball.GetPosition().y, -2.5f, 0.02f);

    // A body put somewhere by its transform is simulated from there.
    ball.SetPosition(Vector3f(5, 10, 0));
    EXPECT_NEAR(Get<Rigidbody>(ball).GetPosition().y, 10.0f, 1e-5f);
    Steps(1);
    EXPECT_NEAR(ball.GetPosition().x, 5.0f, 1e-5f);
    EXPECT_LT(ball.GetPosition().y, 10.0f);

    // A scaled collider gets a shape of the new size: the ball now rests higher.
    ball.SetPosition(Vector3f(0, 3, 0));
    ball.SetLocalScale(Vector3f(2, 2, 2));
    Steps(200);
    EXPECT_NEAR(ball.GetPosition().y, -2.0f, 0.02f);
}

TEST_F(PhysicsWorldTest, ALayerThatIgnoresTheFloorsLetsTheBodyThrough)
{
    MakeFloor();
    Transform& ball = MakeObject("ball", Vector3f(0, 1, 0), {SphereCollider::kClassID, Rigidbody::kClassID});
    m_Physics->IgnoreLayerCollision(8, 0, true);
    Steps(100);
    EXPECT_NEAR(ball.GetPosition().y, 0.5f, 0.02f);
    ball.GetGameObject().SetLayer(8);
    Get<Rigidbody>(ball).WakeUp();
    Steps(50);
    EXPECT_LT(ball.GetPosition().y, -1.0f);
}

TEST_F(PhysicsWorldTest, AnIgnoredPairOfCollidersPassesThroughAlreadyTouching)
{
    Transform& floor = MakeFloor();
    Transform& resting = MakeObject("resting", Vector3f(0, 1, 0), {SphereCollider::kClassID, Rigidbody::kClassID});
    Transform& other = MakeObject("other", Vector3f(3, 1, 0), {SphereCollider::kClassID, Rigidbody::kClassID});
    Steps(100);
    ASSERT_NEAR(resting.GetPosition().y, 0.5f, 0.02f);
    m_Physics->IgnoreCollision(Get<SphereCollider>(resting), Get<BoxCollider>(floor), true);
    Get<Rigidbody>(resting).WakeUp();
    Get<Rigidbody>(other).WakeUp();
    Steps(50);
    EXPECT_LT(resting.GetPosition().y, -1.0f);
    EXPECT_NEAR(other.GetPosition().y, 0.5f, 0.02f);
    EXPECT_EQ(m_Log->Count("Ignore collision failed. Both colliders need to be activated when calling this IgnoreCollision"), 0u);

    Get<SphereCollider>(other).SetEnabled(false);
    m_Physics->IgnoreCollision(Get<BoxCollider>(floor), Get<SphereCollider>(other), true);
    EXPECT_EQ(m_Log->Count("Ignore collision failed. Both colliders need to be activated when calling this IgnoreCollision"), 1u);
    EXPECT_EQ(m_Log->Containing("SphereCollider \"other\", IgnoreCollision").size(), 1u);
}

// A ball told to ignore the floor it rests on keeps falling through it whatever
// either of the two goes through afterwards, until the switch is turned off.
TEST_F(PhysicsWorldTest, AnIgnoredPairStaysIgnoredThroughEveryChangeOfEitherCollider)
{
    struct Case
    {
        const char* name;
        void (*change)(BoxCollider& floor, SphereCollider& ball);
    };
    const Case cases[] = {
        {"floor layer", [](BoxCollider& floor, SphereCollider&) { floor.GetGameObject().SetLayer(5); }},
        {"ball layer", [](BoxCollider&, SphereCollider& ball) { ball.GetGameObject().SetLayer(5); }},
        {"floor trigger and back",
         [](BoxCollider& floor, SphereCollider&) {
             floor.SetIsTrigger(true);
             floor.SetIsTrigger(false);
         }},
        {"floor size", [](BoxCollider& floor, SphereCollider&) { floor.SetSize(Vector3f(30, 1, 30)); }},
        {"floor centre", [](BoxCollider& floor, SphereCollider&) { floor.SetCenter(Vector3f(0.1f, 0, 0)); }},
        {"floor off and on",
         [](BoxCollider& floor, SphereCollider&) {
             floor.SetEnabled(false);
             floor.SetEnabled(true);
         }},
        {"ball radius", [](BoxCollider&, SphereCollider& ball) { ball.SetRadius(0.6f); }},
        {"ball centre", [](BoxCollider&, SphereCollider& ball) { ball.SetCenter(Vector3f(0, 0.1f, 0)); }},
        {"ball off and on", [](BoxCollider&, SphereCollider& ball) { ball.SetEnabled(false); ball.SetEnabled(true); }},
    };
    for (const Case& test : cases)
    {
        Transform& floor = MakeFloor();
        Transform& ball = MakeObject("ball", Vector3f(0, 1, 0), {SphereCollider::kClassID, Rigidbody::kClassID});
        Steps(60);
        m_Physics->IgnoreCollision(Get<SphereCollider>(ball), Get<BoxCollider>(floor), true);
        test.change(Get<BoxCollider>(floor), Get<SphereCollider>(ball));
        Get<Rigidbody>(ball).WakeUp();
        Steps(50);
        EXPECT_LT(ball.GetPosition().y, -1.0f) << test.name;
        DestroyGameObjectHierarchy(ball.GetGameObject());
        DestroyGameObjectHierarchy(floor.GetGameObject());
    }

    // Turned off after a change, the floor holds the next ball again.
    Transform& floor = MakeFloor();
    Transform& ball = MakeObject("ball", Vector3f(0, 1, 0), {SphereCollider::kClassID, Rigidbody::kClassID});
    m_Physics->IgnoreCollision(Get<SphereCollider>(ball), Get<BoxCollider>(floor), true);
    floor.GetGameObject().SetLayer(5);
    m_Physics->IgnoreCollision(Get<SphereCollider>(ball), Get<BoxCollider>(floor), false);
    Get<BoxCollider>(floor).SetSize(Vector3f(30, 1, 30));
    Steps(60);
    EXPECT_NEAR(ball.GetPosition().y, 0.5f, 0.02f);
}

// A capsule of radius 0.5 and height 1 lengthens with the scale of the axis it lies along and thickens
// with the larger of the other two, whichever axis that is.
TEST_F(PhysicsWorldTest, ACapsuleScalesAlongItsOwnAxis)
{
    struct Case
    {
        int direction;
        Vector3f scale;
        Vector3f extents;
    };
    for (const Case& test : {Case{0, {2, 1, 1}, {1.0f, 0.5f, 0.5f}}, Case{1, {1, 2, 1}, {0.5f, 1.0f, 0.5f}},
                             Case{2, {1, 1, 3}, {0.5f, 0.5f, 1.5f}}, Case{0, {1, 2, 1}, {1.0f, 1.0f, 1.0f}}})
    {
        SCOPED_TRACE(test.direction);
        Transform& holder = MakeObject("capsule", Vector3f(0, 5, 0), {CapsuleCollider::kClassID});
        holder.SetLocalScale(test.scale);
        auto& capsule = Get<CapsuleCollider>(holder);
        capsule.SetRadius(0.5f);
        capsule.SetHeight(1.0f);
        capsule.SetDirection(test.direction);
        const Vector3f extents = capsule.GetWorldBounds().GetExtent();
        EXPECT_NEAR(extents.x, test.extents.x, 0.01f);
        EXPECT_NEAR(extents.y, test.extents.y, 0.01f);
        EXPECT_NEAR(extents.z, test.extents.z, 0.01f);
        DestroyGameObjectHierarchy(holder.GetGameObject());
    }
}

// A two-triangle quad holds a ball up as a triangle mesh; a unit cube's hull,
// shown at twice its size on a body, comes to rest on it a unit above; the
// quad going away takes the floor with it.
TEST_F(PhysicsWorldTest, MeshCollidersHoldBodiesUpUntilTheirMeshGoesAway)
{
    Mesh& quad = MakeMesh({{-10, 0, -10}, {10, 0, -10}, {-10, 0, 10}, {10, 0, 10}}, {0, 2, 1, 1, 2, 3});
    Transform& floor = MakeObject("floor", Vector3f(0, 0, 0), {MeshCollider::kClassID});
    auto& floorCollider = Get<MeshCollider>(floor);
    EXPECT_EQ(floorCollider.GetShape(), nullptr);
    floorCollider.SetSharedMesh(PPtr<Mesh>(&quad));
    ASSERT_NE(floorCollider.GetShape(), nullptr);

    std::vector<Vector3f> corners;
    for (int i = 0; i < 8; ++i)
        corners.emplace_back((i & 1) ? 0.5f : -0.5f, (i & 2) ? 0.5f : -0.5f, (i & 4) ? 0.5f : -0.5f);
    Mesh& cube = MakeMesh(corners, {0, 1, 2, 2, 1, 3, 4, 6, 5, 5, 6, 7, 0, 4, 1, 1, 4, 5,
                                    2, 3, 6, 6, 3, 7, 0, 2, 4, 4, 2, 6, 1, 5, 3, 3, 5, 7});
    Transform& block = MakeObject("block", Vector3f(4, 3, 0), {Rigidbody::kClassID});
    block.SetLocalScale(Vector3f(2, 2, 2));
    auto* hull = static_cast<MeshCollider*>(CreateObjectFromClassID(MeshCollider::kClassID, 0, kMemBaseObject, CreateLocked));
    hull->Reset();
    hull->SetConvex(true);
    hull->SetSharedMesh(PPtr<Mesh>(&cube));
    block.GetGameObject().AddComponentInternal(hull);
    hull->AfterLoad(Zorvo::kActivateAfterLoad);
    ASSERT_NE(hull->GetShape(), nullptr);
    EXPECT_EQ(hull->GetRigidbody(), &Get<Rigidbody>(block));

    Transform& ball = MakeObject("ball", Vector3f(-4, 2, 0), {SphereCollider::kClassID, Rigidbody::kClassID});
    Steps(300);
    EXPECT_NEAR(ball.GetPosition().y, 0.5f, 0.03f);
    EXPECT_NEAR(block.GetPosition().y, 1.0f, 0.02f);

    const Vector3f down(0, -1, 0);
    RaycastHit hit;
    ASSERT_TRUE(hull->Raycast(Ray(Vector3f(4, 5, 0), down), 10.0f, hit));
    EXPECT_NEAR(hit.point.y, 2.0f, 0.02f);
    ASSERT_TRUE(floorCollider.Raycast(Ray(Vector3f(-8, 5, 3), down), 10.0f, hit));
    EXPECT_NEAR(hit.point.y, 0.0f, 1e-4f);
    EXPECT_NEAR(hit.normal.y, 1.0f, 1e-4f);

    DestroySingleObject(&quad);
    EXPECT_EQ(floorCollider.GetShape(), nullptr);
    Get<Rigidbody>(ball).WakeUp();
    Get<Rigidbody>(block).WakeUp();
    Steps(50);
    EXPECT_LT(ball.GetPosition().y, -1.0f);
    EXPECT_LT(block.GetPosition().y, -1.0f);
}

// A collider built before its mesh changed keeps its shape; one built after
// is made of the changed mesh, cooked for it alone.
TEST_F(PhysicsWorldTest, AMeshChangedAfterItsCollisionCopyWasMadeIsCookedAnewForLaterColliders)
{
    Mesh& quad = MakeMesh({{-1, 0, -1}, {1, 0, -1}, {-1, 0, 1}, {1, 0, 1}}, {0, 2, 1, 1, 2, 3});
    Transform& before = MakeObject("before", Vector3f(0, 0, 0), {MeshCollider::kClassID});
    Get<MeshCollider>(before).SetSharedMesh(PPtr<Mesh>(&quad));
    ASSERT_NE(Get<MeshCollider>(before).GetShape(), nullptr);

    const Vector3f raised[] = {{-1, 1, -1}, {1, 1, -1}, {-1, 1, 1}, {1, 1, 1}};
    quad.SetVertices(raised, 4);
    ASSERT_TRUE(quad.IsCollisionDataStale());
    Transform& after = MakeObject("after", Vector3f(10, 0, 0), {MeshCollider::kClassID});
    Get<MeshCollider>(after).SetSharedMesh(PPtr<Mesh>(&quad));
    ASSERT_NE(Get<MeshCollider>(after).GetShape(), nullptr);

    const Vector3f down(0, -1, 0);
    RaycastHit hit;
    ASSERT_TRUE(Get<MeshCollider>(before).Raycast(Ray(Vector3f(0.2f, 5, 0.3f), down), 10.0f, hit));
    EXPECT_NEAR(hit.point.y, 0.0f, 1e-4f);
    ASSERT_TRUE(Get<MeshCollider>(after).Raycast(Ray(Vector3f(10.2f, 5, 0.3f), down), 10.0f, hit));
    EXPECT_NEAR(hit.point.y, 1.0f, 1e-4f);

    // Rebuilt as a hull, the later collider cooks the changed mesh again.
    Get<MeshCollider>(after).SetConvex(true);
    ASSERT_NE(Get<MeshCollider>(after).GetShape(), nullptr);
    ASSERT_TRUE(Get<MeshCollider>(after).Raycast(Ray(Vector3f(10.2f, 5, 0.3f), down), 10.0f, hit));
    EXPECT_NEAR(hit.point.y, 1.0f, 0.01f);
}

// A zero edge or radius still gives a shape; an endless size or a child
// collider at a not-a-number position gives none and says why, and the body
// beside them keeps falling as it should.
TEST_F(PhysicsWorldTest, DegenerateCollidersAreAcceptedOrRefusedWithTheirMessages)
{
    const std::string illegal =
        "This collider has some illegal parameters. Choose 'Reset' in the component popup menu to fix it.";
    const std::string invalid = "Invalid parameter because it was infinity or nan.";
    Transform& flat = MakeObject("flat", Vector3f(0, 0, 0), {BoxCollider::kClassID});
    Get<BoxCollider>(flat).SetSize(Vector3f(4, 0, 4));
    EXPECT_NE(Get<BoxCollider>(flat).GetShape(), nullptr);
    Transform& dot = MakeObject("dot", Vector3f(10, 0, 0), {SphereCollider::kClassID});
    Get<SphereCollider>(dot).SetRadius(0.0f);
    EXPECT_NE(Get<SphereCollider>(dot).GetShape(), nullptr);
    EXPECT_EQ(m_Log->Count(illegal), 0u);

    // A script's endless size is refused at once and the box keeps its size; a stored one is refused at load
    // and the box takes a new box's size.
    Transform& endless = MakeObject("endless", Vector3f(20, 0, 0), {BoxCollider::kClassID});
    auto& box = Get<BoxCollider>(endless);
    const float inf = std::numeric_limits<float>::infinity();
    const Vector3f wrong[] = {{1, inf, 1}, {-inf, 1, 1}, {1, 1, std::numeric_limits<float>::quiet_NaN()}};
    for (size_t i = 0; i < std::size(wrong); ++i)
    {
        box.SetSize(wrong[i]);
        EXPECT_EQ(box.GetSize(), Vector3f(1, 1, 1));
        EXPECT_NE(box.GetShape(), nullptr);
        EXPECT_EQ(m_Log->Count(invalid), i + 1);
    }
    EXPECT_EQ(m_Log->Count(illegal), 0u);
    box.SetSize(Vector3f(1, kStoredNaNMarker, 1));
    ASSERT_TRUE(ReadBackWithMarkerAsNaN(box));
    box.AfterLoad(0);
    EXPECT_EQ(box.GetSize(), Vector3f(1, 1, 1));
    EXPECT_NE(box.GetShape(), nullptr);
    EXPECT_EQ(m_Log->Count(invalid), std::size(wrong) + 1);
    EXPECT_EQ(m_Log->Count(illegal), 0u);

    Transform& body = MakeObject("body", Vector3f(0, 3, 0), {SphereCollider::kClassID, Rigidbody::kClassID});
    Transform& child = MakeObject("child", Vector3f(0, 3, 0), {}, &body);
    child.SetLocalPosition(Vector3f(kStoredNaNMarker, 0, 0));
    ASSERT_TRUE(ReadBackWithMarkerAsNaN(child));
    auto* lost = static_cast<SphereCollider*>(CreateObjectFromClassID(SphereCollider::kClassID, 0, kMemBaseObject, CreateLocked));
    lost->Reset();
    // Added to an active game object, the collider starts at once.
    child.GetGameObject().AddComponentInternal(lost);
    EXPECT_EQ(lost->GetShape(), nullptr);
    EXPECT_EQ(m_Log->Count(invalid), std::size(wrong) + 2);

    Steps(100);
    EXPECT_NEAR(body.GetPosition().y, 0.5f, 0.03f);
    EXPECT_NEAR(body.GetPosition().x, 0.0f, 0.01f);
}

// A value that is not a number, from a script or read from a file, is refused with
// the message, as forces and velocities are: gravity and mass keep what they were
// (a stored one falls back to its default), and a mesh collider whose mesh has
// such a vertex says so instead of leaving bodies to fall through without a word.
TEST_F(PhysicsWorldTest, NotANumberInPhysicsDataIsRefusedWithTheMessage)
{
    const std::string invalid = "Invalid parameter because it was infinity or nan.";
    const float nan = std::numeric_limits<float>::quiet_NaN();
    m_Physics->SetGravity(Vector3f(0, nan, 0));
    EXPECT_EQ(m_Physics->GetGravity().y, -9.81f);
    EXPECT_EQ(m_Log->Count(invalid), 1u);
    m_Physics->SetGravity(Vector3f(0, kStoredNaNMarker, 0));
    ASSERT_TRUE(ReadBackWithMarkerAsNaN(*m_Physics));
    m_Physics->AfterLoad(0);
    EXPECT_EQ(m_Physics->GetGravity().y, -9.81f);
    EXPECT_EQ(m_Log->Count(invalid), 2u);

    MakeFloor();
    Transform& ball = MakeObject("ball", Vector3f(0, 1, 0), {SphereCollider::kClassID, Rigidbody::kClassID});
    auto& body = Get<Rigidbody>(ball);
    body.SetMass(2.0f);
    body.SetMass(nan);
    EXPECT_EQ(body.GetMass(), 2.0f);
    EXPECT_EQ(m_Log->Count(invalid), 3u);
    body.SetMass(kStoredNaNMarker);
    ASSERT_TRUE(ReadBackWithMarkerAsNaN(body));
    body.AfterLoad(0);
    EXPECT_EQ(body.GetMass(), 1.0f);
    EXPECT_EQ(m_Log->Count(invalid), 4u);

    // A script cannot give a mesh such a vertex; a file can.
    Mesh& spoilt = MakeMesh({{-10, 0, -10}, {10, 0, -10}, {-10, kStoredNaNMarker, 10}, {10, 0, 10}}, {0, 2, 1, 1, 2, 3});
    ASSERT_TRUE(ReadBackWithMarkerAsNaN(spoilt));
    Transform& ground = MakeObject("ground", Vector3f(0, -5, 0), {MeshCollider::kClassID});
    Get<MeshCollider>(ground).SetSharedMesh(PPtr<Mesh>(&spoilt));
    EXPECT_EQ(Get<MeshCollider>(ground).GetShape(), nullptr);
    EXPECT_EQ(m_Log->Count(invalid), 5u);

    Steps(100);
    EXPECT_NEAR(ball.GetPosition().y, 0.5f, 0.03f);
}

// A mass of zero or less would leave the body static or push it against its forces: a script's is refused with
// the message and the mass stays; a stored one is refused with it at load and the body takes a new body's mass,
// while a stored mass above zero but below the least is raised to the least.
TEST_F(PhysicsWorldTest, AMassOfZeroOrLessIsRefusedAndAStoredOneIsRaised)
{
    const std::string refused = "Mass must be greater than 0.";
    MakeFloor();
    Transform& ball = MakeObject("ball", Vector3f(0, 3, 0), {SphereCollider::kClassID, Rigidbody::kClassID});
    auto& body = Get<Rigidbody>(ball);
    body.SetMass(2.0f);
    const float wrong[] = {0.0f, -0.0f, -1.0f, -1e-30f};
    for (size_t i = 0; i < std::size(wrong); ++i)
    {
        SCOPED_TRACE(wrong[i]);
        body.SetMass(wrong[i]);
        EXPECT_EQ(body.GetMass(), 2.0f);
        EXPECT_EQ(m_Log->Count(refused), i + 1);
    }
    body.SetMass(1e-3f);
    EXPECT_FLOAT_EQ(body.GetMass(), 1e-3f);
    EXPECT_EQ(m_Log->Count(refused), std::size(wrong));
    Steps(100);
    EXPECT_NEAR(ball.GetPosition().y, 0.5f, 0.03f);

    for (const auto& [stored, loaded, messages] : {std::tuple{-1.0f, 1.0f, 1u}, std::tuple{1e-9f, 1e-7f, 0u}})
    {
        SCOPED_TRACE(stored);
        const size_t before = m_Log->Count(refused);
        body.SetMass(kStoredNaNMarker);
        dynamic_array<uint8_t> bytes = WriteStoredObject(body);
        auto* at = std::search(bytes.begin(), bytes.end(), reinterpret_cast<const uint8_t*>(&kStoredNaNMarker),
                               reinterpret_cast<const uint8_t*>(&kStoredNaNMarker) + 4);
        ASSERT_NE(at, bytes.end());
        std::memcpy(at, &stored, 4);
        ReadStoredObject(bytes.data(), bytes.size(), body);
        body.CheckConsistency();
        body.AfterLoad(0);
        EXPECT_FLOAT_EQ(body.GetMass(), loaded);
        EXPECT_EQ(m_Log->Count(refused), before + messages);
    }
}

// A level load starts a new physics world only once nothing made in the old one is
// left; the materials are made again in the new scene and the settings carry over.
TEST_F(PhysicsWorldTest, ResettingTheWorldStartsANewSceneOnlyOnceNothingIsLeftInIt)
{
    auto* slippery = Make<PhysicMaterial>();
    slippery->SetDynamicFriction(0.25f);
    slippery->AfterLoad(0);
    m_Physics->SetBounceThreshold(3.0f);
    PhysicsKit::MaterialDesc leftOver;
    leftOver.dynamicFriction = 0.1f;
    const int leftOverIndex = GetPhysicsScene()->createMaterial(leftOver);
    Transform& ball = MakeObject("ball", Vector3f(0, 1, 0), {SphereCollider::kClassID, Rigidbody::kClassID});

    m_Physics->ResetWorld();
    EXPECT_EQ(GetPhysicsScene()->getMaterial(leftOverIndex).dynamicFriction, 0.1f);
    EXPECT_EQ(GetPhysicsScene()->getNbActors(), 1);

    DestroyGameObjectHierarchy(ball.GetGameObject());
    m_Physics->ResetWorld();
    // An index that names no material reads as the default one.
    EXPECT_EQ(GetPhysicsScene()->getMaterial(leftOverIndex).dynamicFriction, 0.6f);
    EXPECT_EQ(GetPhysicsScene()->getMaterial(slippery->GetMaterialIndex()).dynamicFriction, 0.25f);
    EXPECT_EQ(m_Physics->GetBounceThreshold(), 3.0f);
    EXPECT_EQ(m_Physics->GetGravity().y, -9.81f);

    MakeFloor();
    Transform& next = MakeObject("next", Vector3f(0, 1, 0), {SphereCollider::kClassID, Rigidbody::kClassID});
    Steps(100);
    EXPECT_NEAR(next.GetPosition().y, 0.5f, 0.03f);
}

// The stored manager: gravity, then the default material's reference (file and path
// ID, two ints; no file here to name), then the bounce threshold.
TEST_F(PhysicsWorldTest, TheStoredManagerHoldsTheDefaultMaterialAfterTheGravity)
{
    m_Physics->SetBounceThreshold(2.5f);
    const dynamic_array<uint8_t> bytes = WriteStoredObject(*m_Physics);
    ASSERT_GE(bytes.size(), 24u);
    float gravityY = 0.0f, bounceThreshold = 0.0f;
    int32_t reference[2] = {-1, -1};
    std::memcpy(&gravityY, bytes.data() + 4, 4);
    std::memcpy(reference, bytes.data() + 12, 8);
    std::memcpy(&bounceThreshold, bytes.data() + 20, 4);
    EXPECT_EQ(gravityY, -9.81f);
    EXPECT_EQ(reference[0], 0);
    EXPECT_EQ(reference[1], 0);
    EXPECT_EQ(bounceThreshold, 2.5f);
}

// Colliders without a material of their own take the default material's surface,
// which follows the material's changes; without one the kit's own 0.6 friction.
TEST_F(PhysicsWorldTest, TheDefaultMaterialIsTheSurfaceOfCollidersWithoutAMaterial)
{
    const PhysicsKit::Scene& scene = *GetPhysicsScene();
    auto* slippery = Make<PhysicMaterial>();
    slippery->SetDynamicFriction(0.1f);
    slippery->SetBounciness(0.5f);
    slippery->AfterLoad(0);
    m_Physics->SetDefaultMaterial(PPtr<PhysicMaterial>(slippery));
    EXPECT_EQ(scene.getMaterial(0).dynamicFriction, 0.1f);
    EXPECT_EQ(scene.getMaterial(0).restitution, 0.5f);
    // The friction of the default material is the default surface's at once, as its bounciness is.
    slippery->SetStaticFriction(0.05f);
    EXPECT_EQ(scene.getMaterial(0).staticFriction, 0.05f);
    slippery->SetDynamicFriction(0.15f);
    EXPECT_EQ(scene.getMaterial(0).dynamicFriction, 0.15f);
    m_Physics->SetDefaultMaterial(PPtr<PhysicMaterial>());
    EXPECT_EQ(scene.getMaterial(0).dynamicFriction, 0.6f);
    EXPECT_EQ(scene.getMaterial(0).staticFriction, 0.6f);
    EXPECT_EQ(scene.getMaterial(0).restitution, 0.0f);
    slippery->SetDynamicFriction(0.2f);
    EXPECT_EQ(scene.getMaterial(0).dynamicFriction, 0.6f);
    // A new world takes it into its material 0 too.
    m_Physics->SetDefaultMaterial(PPtr<PhysicMaterial>(slippery));
    m_Physics->ResetWorld();
    EXPECT_EQ(GetPhysicsScene()->getMaterial(0).dynamicFriction, 0.2f);
}

// The kit goes down before the objects at shut-down; they must not reach into it after.
TEST_F(PhysicsWorldTest, BodiesAndCollidersOutliveTheScene)
{
    MakeFloor();
    Transform& ball = MakeObject("ball", Vector3f(0, 1, 0), {SphereCollider::kClassID, Rigidbody::kClassID});
    PhysicsManager::CleanupClass();
    EXPECT_EQ(GetPhysicsScene(), nullptr);
    EXPECT_EQ(Get<Rigidbody>(ball).GetActor(), nullptr);
    EXPECT_EQ(Get<SphereCollider>(ball).GetShape(), nullptr);
    EXPECT_EQ(Get<SphereCollider>(ball).GetRigidbody(), nullptr);
}

// Between fixed steps the transform shows a body half a step behind its actor
// when interpolated and half a step ahead when extrapolated; the next frame's
// steps start from the actor's own pose.
TEST_F(PhysicsWorldTest, InterpolationPlacesTheTransformBetweenSteps)
{
    struct Case
    {
        int mode;
        float offset;
    };
    const Case cases[] = {{kNoInterpolation, 0.0f}, {kInterpolate, -0.01f}, {kExtrapolate, 0.01f}};
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.mode);
        Transform& ball = MakeObject("ball", Vector3f(0, 5, 0), {SphereCollider::kClassID, Rigidbody::kClassID});
        Rigidbody& body = Get<Rigidbody>(ball);
        body.SetUseGravity(false);
        body.SetInterpolation(test.mode);
        body.SetVelocity(Vector3f(1, 0, 0));
        const double start = m_Time->GetFixedTime();
        // Steps at +0.02 and +0.04 are due; the frame ends half a step later.
        m_Time->SetTime(start + 0.05);
        m_Physics->BeforeFixedSteps();
        while (m_Time->StepFixedTime())
            m_Physics->FixedStep();
        m_Physics->AfterFixedSteps();
        EXPECT_NEAR(ball.GetPosition().x, body.GetPosition().x + test.offset, 1e-4f);
        m_Physics->BeforeFixedSteps();
        EXPECT_NEAR(ball.GetPosition().x, body.GetPosition().x, 1e-5f);
        ball.GetGameObject().Deactivate(Zorvo::kNormalDeactivate);
    }
}

// A body's trigger is carried along at the start of each step, so after the
// last step before a pause it is one step behind its body; the paused frames'
// step of no time brings it to the body without moving anything or telling anyone.
TEST_F(PhysicsWorldTest, WhilePausedTheStepOfNoTimeBringsATriggerToItsBody)
{
    MakeFloor();
    Transform& box = MakeObject("box", Vector3f(3, 0.5f, 0),
                                {BoxCollider::kClassID, Rigidbody::kClassID, PhysicsListener::kClassID});
    Transform& ball = MakeObject("ball", Vector3f(0, 8, 0), {BoxCollider::kClassID, Rigidbody::kClassID});
    Transform& zone = MakeObject("zone", Vector3f(0, 8, 0), {SphereCollider::kClassID}, &ball);
    Get<SphereCollider>(zone).SetRadius(1.5f);
    Get<SphereCollider>(zone).SetIsTrigger(true);
    Steps(30);
    ASSERT_LT(Get<Rigidbody>(ball).GetVelocity().y, -4.0f);
    const auto triggerTop = [&] {
        RaycastHit hit;
        EXPECT_TRUE(m_Physics->Raycast(Ray(Vector3f(0, 20, 0), Vector3f(0, -1, 0)), 100.0f, hit, -1));
        return hit.point.y;
    };
    const float stepBehind = triggerTop() - (ball.GetPosition().y + 1.5f);
    EXPECT_GT(stepBehind, 0.05f);

    Heard().clear();
    const Vector3f ballBefore = ball.GetPosition(), boxBefore = box.GetPosition();
    m_Time->SetTimeScale(0.0f);
    m_Physics->ZeroTimeScaleStep();
    EXPECT_NEAR(triggerTop(), ball.GetPosition().y + 1.5f, 1e-4f);
    EXPECT_EQ(ball.GetPosition(), ballBefore);
    EXPECT_EQ(box.GetPosition(), boxBefore);
    EXPECT_TRUE(Heard().empty());
    // The touch the box had before the pause goes on: no new enter once time runs again.
    Steps(1);
    EXPECT_EQ(std::count(Heard().begin(), Heard().end(), "box:OnCollisionEnter:floor"), 0);
}

TEST_F(PhysicsWorldTest, ABoxTipsOverOnlyWhenItsCentreOfMassIsMovedPastItsBase)
{
    struct Case
    {
        Vector3f centre;
        bool tips;
    };
    const std::vector<Case> cases{{Vector3f(0, 0, 0), false}, {Vector3f(0.3f, 0, 0), false}, {Vector3f(0.9f, 0, 0), true}};
    MakeFloor();
    std::vector<Transform*> boxes;
    for (size_t i = 0; i < cases.size(); ++i)
    {
        Transform& box = MakeObject("box", Vector3f(3.0f * static_cast<float>(i) - 3.0f, 0.5f, 0),
                                    {BoxCollider::kClassID, Rigidbody::kClassID});
        Rigidbody& body = Get<Rigidbody>(box);
        body.SetCenterOfMass(cases[i].centre);
        EXPECT_NEAR(body.GetCenterOfMass().x, cases[i].centre.x, 1e-6f);
        EXPECT_NEAR(body.GetWorldCenterOfMass().y, 0.5f, 1e-5f);
        // A script's centre stays when the mass changes.
        body.SetMass(3.0f);
        EXPECT_NEAR(body.GetCenterOfMass().x, cases[i].centre.x, 1e-6f);
        boxes.push_back(&box);
    }
    Steps(150);
    for (size_t i = 0; i < cases.size(); ++i)
    {
        SCOPED_TRACE(cases[i].centre.x);
        const Vector3f up = RotateVectorByQuat(boxes[i]->GetRotation(), Vector3f(0, 1, 0));
        if (cases[i].tips)
            EXPECT_LT(up.y, 0.5f);
        else
            EXPECT_GT(up.y, 0.999f);
    }
}

TEST_F(PhysicsWorldTest, TheCentreAndInertiaFollowTheShapesUntilAScriptSetsThem)
{
    m_Physics->SetGravity(Vector3f(0, 0, 0));
    Transform& body = MakeObject("body", Vector3f(2, 5, 0), {BoxCollider::kClassID, Rigidbody::kClassID});
    Rigidbody& rigidbody = Get<Rigidbody>(body);
    EXPECT_NEAR(Magnitude(rigidbody.GetCenterOfMass()), 0.0f, 1e-6f);
    // A unit cube of mass 1: a sixth about every axis.
    EXPECT_NEAR(rigidbody.GetInertiaTensor().x, 1.0f / 6.0f, 1e-4f);

    // A second cube of the same size one unit along x moves the centre halfway to it.
    Transform& child = MakeObject("child", Vector3f(3, 5, 0), {BoxCollider::kClassID}, &body);
    EXPECT_EQ(Get<BoxCollider>(child).GetRigidbody(), &rigidbody);
    EXPECT_NEAR(rigidbody.GetCenterOfMass().x, 0.5f, 1e-5f);
    EXPECT_NEAR(rigidbody.GetWorldCenterOfMass().x, 2.5f, 1e-5f);
    // Half the mass in each cube, each half a unit from the centre: turning about y costs more than about x.
    EXPECT_NEAR(rigidbody.GetInertiaTensor().x, 1.0f / 6.0f, 1e-4f);
    EXPECT_NEAR(rigidbody.GetInertiaTensor().y, 1.0f / 6.0f + 0.25f, 1e-4f);
    EXPECT_NEAR(body.GetPosition().x, 2.0f, 1e-5f);

    rigidbody.SetInertiaTensor(Vector3f(2, 3, 4));
    MakeObject("another", Vector3f(2, 8, 0), {BoxCollider::kClassID}, &body);
    EXPECT_NEAR(rigidbody.GetCenterOfMass().x, 0.5f, 1e-5f);
    EXPECT_NEAR(rigidbody.GetInertiaTensor().z, 4.0f, 1e-6f);
    const Quaternionf turned = AxisAngleToQuaternion(Vector3f(0, 0, 1), 0.5f);
    rigidbody.SetInertiaTensorRotation(turned);
    EXPECT_NEAR(Dot(rigidbody.GetInertiaTensorRotation(), turned), 1.0f, 1e-5f);

    // Density times the volume of the three unit cubes.
    rigidbody.SetDensity(2.0f);
    EXPECT_NEAR(rigidbody.GetMass(), 6.0f, 1e-4f);
}

TEST_F(PhysicsWorldTest, ABodyThatDetectsNoCollisionsFallsThroughTheFloor)
{
    MakeFloor();
    Transform& ball = MakeObject("ball", Vector3f(0, 1, 0), {SphereCollider::kClassID, Rigidbody::kClassID});
    Rigidbody& body = Get<Rigidbody>(ball);
    Steps(100);
    EXPECT_NEAR(ball.GetPosition().y, 0.5f, 0.02f);
    EXPECT_TRUE(body.GetDetectCollisions());

    body.SetDetectCollisions(false);
    EXPECT_FALSE(body.GetDetectCollisions());
    body.WakeUp();
    Steps(50);
    EXPECT_LT(ball.GetPosition().y, -1.0f);

    // Back on, it stops on a floor below.
    body.SetDetectCollisions(true);
    MakeObject("lower", Vector3f(0, -10.5f, 0), {BoxCollider::kClassID});
    Steps(300);
    EXPECT_NEAR(ball.GetPosition().y, -9.5f, 0.05f);
}

TEST_F(PhysicsWorldTest, APointOfASpinningBodyMovesWithTheSpinAboutTheCentreOfMass)
{
    m_Physics->SetGravity(Vector3f(0, 0, 0));
    Transform& box = MakeObject("box", Vector3f(1, 2, 3), {BoxCollider::kClassID, Rigidbody::kClassID});
    box.SetRotation(AxisAngleToQuaternion(Vector3f(0, 0, 1), 1.5707964f));
    Rigidbody& body = Get<Rigidbody>(box);
    body.SetVelocity(Vector3f(1, 0, 0));
    body.SetAngularVelocity(Vector3f(0, 0, 2));

    const auto expectNear = [](const Vector3f& actual, const Vector3f& expected) {
        EXPECT_NEAR(actual.x, expected.x, 1e-4f);
        EXPECT_NEAR(actual.y, expected.y, 1e-4f);
        EXPECT_NEAR(actual.z, expected.z, 1e-4f);
    };
    // v + omega x r, r = (1, 0, 0) from the centre.
    expectNear(body.GetPointVelocity(Vector3f(2, 2, 3)), Vector3f(1, 2, 0));
    // The local x axis points along world y after the quarter turn: r = (0, 1, 0).
    expectNear(body.GetRelativePointVelocity(Vector3f(1, 0, 0)), Vector3f(-1, 0, 0));

    // With the centre moved one unit along local x, the same world point is the centre itself.
    body.SetCenterOfMass(Vector3f(1, 0, 0));
    expectNear(body.GetWorldCenterOfMass(), Vector3f(1, 3, 3));
    body.SetVelocity(Vector3f(1, 0, 0));
    body.SetAngularVelocity(Vector3f(0, 0, 2));
    expectNear(body.GetPointVelocity(Vector3f(1, 3, 3)), Vector3f(1, 0, 0));
    expectNear(body.GetPointVelocity(Vector3f(1, 2, 3)), Vector3f(3, 0, 0));
}

TEST_F(PhysicsWorldTest, PerBodySolverSettingsReachTheKitAndHoldTheSpin)
{
    m_Physics->SetGravity(Vector3f(0, 0, 0));
    m_Physics->SetSolverIterationCount(9);
    m_Physics->SetMaxAngularVelocity(5.0f);
    Transform& box = MakeObject("box", Vector3f(0, 2, 0), {BoxCollider::kClassID, Rigidbody::kClassID});
    Rigidbody& body = Get<Rigidbody>(box);
    EXPECT_EQ(body.GetSolverIterationCount(), 9);
    EXPECT_FLOAT_EQ(body.GetMaxAngularVelocity(), 5.0f);

    struct Case
    {
        float limit;
        float spin;
    };
    for (const Case& c : {Case{5.0f, 20.0f}, Case{12.0f, 20.0f}, Case{30.0f, 20.0f}})
    {
        SCOPED_TRACE(c.limit);
        body.SetMaxAngularVelocity(c.limit);
        body.SetAngularVelocity(Vector3f(0, c.spin, 0));
        Steps(1);
        // Angular drag takes a little off as well.
        EXPECT_NEAR(Magnitude(body.GetAngularVelocity()), std::min(c.limit, c.spin), 0.02f * c.spin);
        EXPECT_LE(Magnitude(body.GetAngularVelocity()), c.limit + 1e-4f);
    }

    body.SetSleepVelocity(0.4f);
    body.SetSleepAngularVelocity(0.3f);
    EXPECT_FLOAT_EQ(body.GetSleepVelocity(), 0.4f);
    EXPECT_FLOAT_EQ(body.GetSleepAngularVelocity(), 0.3f);
    body.SetSolverIterationCount(0);
    EXPECT_EQ(body.GetSolverIterationCount(), 1);
    EXPECT_FALSE(body.GetUseConeFriction());
    body.SetUseConeFriction(true);
    EXPECT_TRUE(body.GetUseConeFriction());
}

TEST_F(PhysicsWorldTest, AFastSmallBallPassesAThinWallOnlyWhenDetectedDiscretely)
{
    m_Physics->SetGravity(Vector3f(0, 0, 0));
    struct Case
    {
        int mode;
        bool passes;
    };
    const std::vector<Case> cases{{0, true}, {1, false}, {2, false}};
    std::vector<Rigidbody*> balls;
    for (size_t i = 0; i < cases.size(); ++i)
    {
        const float z = 5.0f * static_cast<float>(i);
        Transform& wall = MakeObject("wall", Vector3f(10, 0, z), {BoxCollider::kClassID});
        Get<BoxCollider>(wall).SetSize(Vector3f(0.1f, 4, 4));
        Transform& ball = MakeObject("ball", Vector3f(0, 0, z), {SphereCollider::kClassID, Rigidbody::kClassID});
        Get<SphereCollider>(ball).SetRadius(0.1f);
        Rigidbody& body = Get<Rigidbody>(ball);
        body.SetCollisionDetectionMode(cases[i].mode);
        EXPECT_EQ(body.GetCollisionDetectionMode(), cases[i].mode);
        // Two units a step: the wall lies between two steps' poses.
        body.SetVelocity(Vector3f(100, 0, 0));
        balls.push_back(&body);
    }
    Steps(10);
    for (size_t i = 0; i < cases.size(); ++i)
    {
        SCOPED_TRACE(cases[i].mode);
        if (cases[i].passes)
            EXPECT_GT(balls[i]->GetPosition().x, 11.0f);
        else
            EXPECT_LT(balls[i]->GetPosition().x, 10.0f);
    }
}
