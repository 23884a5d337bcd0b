#include <cmath>

#include "Platform/PhysicsKit/CharacterControllerKit.h"
#include "Runtime/Dynamics/CharacterController.h"
#include "Runtime/GameCode/GameObjectUtility.h"
#include "Tests/Runtime/Dynamics/DynamicsTestWorld.h"

namespace
{
struct HeardHit
{
    std::string collider;
    Vector3f normal;
};

// The hits the listener heard, and what it is to do on the next one.
std::vector<HeardHit>& HeardHits()
{
    static std::vector<HeardHit> hits;
    return hits;
}

bool& DestroyOnHit()
{
    static bool destroy = false;
    return destroy;
}

// Stands in for the scripting layer: the "managed object" is the record itself.
MonoObject* RecordAsObject(CharacterController&, const ControllerHitRecord& hit)
{
    static ControllerHitRecord last;
    last = hit;
    return reinterpret_cast<MonoObject*>(&last);
}
} // namespace

// Takes "OnControllerColliderHit".
class ControllerHitListener : public Zorvo::Component
{
    ZORVO_DECLARE_OBJECT_CLASS(ControllerHitListener, Zorvo::Component, 215, false)
public:
    explicit ControllerHitListener(MemoryLabel label) : Zorvo::Component(label) {}
    ~ControllerHitListener() override = default;
};

ZORVO_IMPLEMENT_OBJECT_CLASS(ControllerHitListener, "Tests/Runtime/Dynamics/CharacterControllerTests.cpp")

namespace
{
void RegisterHitHandler()
{
    Zorvo::GameObject::RegisterMessageHandler(
        ControllerHitListener::kClassID, kOnControllerColliderHit,
        [](Zorvo::Component* receiver, int, MessageData& data) {
            const auto* hit = data.GetObject<ControllerHitRecord>();
            HeardHits().push_back({hit->collider->GetGameObject().GetName(), hit->normal});
            if (DestroyOnHit())
                receiver->GetGameObject().Deactivate(0);
        },
        kMessageParameterControllerHit);
}

// A floor whose top is at y = 0, a wall whose face is at x = 3, and the controller standing at the origin.
class CharacterControllerTest : public DynamicsTestWorld
{
protected:
    void SetUp() override
    {
        HeardHits().clear();
        DestroyOnHit() = false;
        SetControllerHitObjectMaker(&RecordAsObject);
        StartWorld({&RegisterClass_CharacterController, &RegisterClass_ControllerHitListener}, &RegisterHitHandler);
        m_Time->SetCaptureFrameRate(50);
        m_Time->Update();
        m_Time->Update();
        Transform& floor = MakeObject("floor", Vector3f(0, -0.5f, 0), {BoxCollider::kClassID});
        Get<BoxCollider>(floor).SetSize(Vector3f(40, 1, 40));
        Transform& wall = MakeObject("wall", Vector3f(3.5f, 2, 0), {BoxCollider::kClassID});
        Get<BoxCollider>(wall).SetSize(Vector3f(1, 4, 10));
    }

    void TearDown() override
    {
        SetControllerHitObjectMaker(nullptr);
        DynamicsTestWorld::TearDown();
    }

    Transform& Character(bool listens)
    {
        std::vector<int> classes = {CharacterController::kClassID};
        if (listens)
            classes.push_back(ControllerHitListener::kClassID);
        return MakeObject("character", Vector3f(0, 1.1f, 0), classes);
    }
};
} // namespace

TEST_F(CharacterControllerTest, MoveStopsAtTheWallWithFlagsVelocityAndHits)
{
    Transform& character = Character(true);
    auto& controller = Get<CharacterController>(character);
    ASSERT_NE(controller.GetKitController(), nullptr);
    EXPECT_EQ(controller.GetRadius(), 0.3f);
    EXPECT_EQ(controller.GetHeight(), 2.0f);
    int flags = 0;
    for (int i = 0; i < 80; ++i)
        flags = controller.Move(Vector3f(0.06f, -0.2f, 0));
    EXPECT_EQ(flags, 5);
    EXPECT_EQ(controller.GetCollisionFlags(), 5);
    EXPECT_TRUE(controller.IsGrounded());
    EXPECT_NEAR(character.GetPosition().x, 3.0f - 0.3f - 0.08f, 0.01f);
    EXPECT_NEAR(character.GetPosition().y, 1.08f, 0.01f);
    // Blocked, the last move went nowhere.
    EXPECT_NEAR(Magnitude(controller.GetVelocity()), 0.0f, 1e-3f);
    bool wallHeard = false;
    for (const HeardHit& hit : HeardHits())
        wallHeard = wallHeard || (hit.collider == "wall" && hit.normal.x < -0.9f);
    EXPECT_TRUE(wallHeard);

    // A free move's velocity is its displacement over the frame's time.
    controller.Move(Vector3f(-0.1f, 0, 0));
    EXPECT_NEAR(controller.GetVelocity().x, -0.1f * m_Time->GetInvDeltaTime(), 1e-2f);
    EXPECT_FALSE(controller.IsGrounded());
}

TEST_F(CharacterControllerTest, WithoutAListenerNoHitIsRecorded)
{
    Transform& character = Character(false);
    for (int i = 0; i < 80; ++i)
        Get<CharacterController>(character).Move(Vector3f(0.06f, -0.2f, 0));
    EXPECT_TRUE(HeardHits().empty());
    EXPECT_EQ(Get<CharacterController>(character).GetCollisionFlags(), 5);
}

// In the air gravity builds up and a new horizontal speed is ignored: the one of the last
// move made on the ground goes on; landing ends the fall.
TEST_F(CharacterControllerTest, SimpleMoveFallsUnderGravityAndKeepsItsGroundSpeed)
{
    Transform& character = Character(false);
    auto& controller = Get<CharacterController>(character);
    const float dt = m_Time->GetDeltaTime();
    ASSERT_GT(dt, 0.0f);
    EXPECT_EQ(controller.Move(Vector3f(0, -1, 0)), 4);
    EXPECT_TRUE(controller.SimpleMove(Vector3f(1, 0, 0)));
    EXPECT_NEAR(controller.GetVelocity().x, 1.0f, 1e-3f);
    character.SetPosition(Vector3f(0, 5, 0));
    const Vector3f start = character.GetPosition();
    // Still counted as on the ground from the last move, this speed is taken up.
    EXPECT_FALSE(controller.SimpleMove(Vector3f(0, 0, 4)));
    EXPECT_FALSE(controller.SimpleMove(Vector3f(7, 0, 0)));
    // Two frames: the vertical speed was g dt, then 2 g dt.
    EXPECT_NEAR(character.GetPosition().y, start.y - 3.0f * 9.81f * dt * dt, 1e-4f);
    EXPECT_NEAR(character.GetPosition().z, start.z + 8.0f * dt, 1e-4f);
    EXPECT_NEAR(character.GetPosition().x, start.x, 1e-5f);
    bool landed = false;
    for (int i = 0; i < 200 && !landed; ++i)
        landed = controller.SimpleMove(Vector3f::zero);
    EXPECT_TRUE(landed);
    EXPECT_NEAR(character.GetPosition().y, 1.08f, 0.02f);
    // Landed, the fall stopped: the next frame's speed is one frame of gravity, not the fall's.
    const float ground = character.GetPosition().y;
    EXPECT_TRUE(controller.SimpleMove(Vector3f::zero));
    EXPECT_NEAR(character.GetPosition().y, ground, 0.01f);
}

TEST_F(CharacterControllerTest, MovingTheTransformMovesTheCapsuleAtOnce)
{
    Transform& character = Character(false);
    auto& controller = Get<CharacterController>(character);
    character.SetPosition(Vector3f(-2, 3, 1));
    const PhysicsKit::Vec3 position = controller.GetKitController()->getPosition();
    EXPECT_NEAR(position.x, -2.0f, 1e-5f);
    EXPECT_NEAR(position.y, 3.0f, 1e-5f);
    EXPECT_NEAR(position.z, 1.0f, 1e-5f);
    controller.SetCenter(Vector3f(0, 1, 0));
    EXPECT_NEAR(controller.GetKitController()->getPosition().y, 4.0f, 1e-5f);
}

// A script that disables the controller during a hit ends the move's bookkeeping.
TEST_F(CharacterControllerTest, DisablingTheControllerInAHitStopsTheMove)
{
    Transform& character = Character(true);
    auto& controller = Get<CharacterController>(character);
    DestroyOnHit() = true;
    const Vector3f before = character.GetPosition();
    const int flags = controller.Move(Vector3f(0, -1, 0));
    EXPECT_EQ(flags, 4);
    EXPECT_EQ(HeardHits().size(), 1u);
    EXPECT_EQ(controller.GetKitController(), nullptr);
    EXPECT_EQ(controller.GetCollisionFlags(), 0);
    EXPECT_EQ(character.GetPosition().y, before.y);
    EXPECT_EQ(controller.Move(Vector3f(0, -1, 0)), 0);
}

// The write-back of a body does not move a controller below it; once a frame,
// after the scripts' Update, the controller's transform goes back to its capsule.
TEST_F(CharacterControllerTest, AfterTheScriptsUpdateTheTransformReturnsToTheCapsule)
{
    Transform& crate = MakeObject("crate", Vector3f(0, 6, 0), {BoxCollider::kClassID, Rigidbody::kClassID});
    Transform& character = MakeObject("character", Vector3f(-2, 6, 0), {CharacterController::kClassID});
    character.SetParent(&crate);
    auto& controller = Get<CharacterController>(character);
    controller.SetCenter(Vector3f(0, 1, 0));
    Steps(20);
    ASSERT_LT(crate.GetPosition().y, 5.5f);
    // Carried off with the crate, the transform is not where the capsule is.
    EXPECT_NEAR(controller.GetKitController()->getPosition().y, 7.0f, 1e-5f);
    EXPECT_LT(character.GetPosition().y, 5.5f);
    m_Physics->AfterScriptUpdate();
    EXPECT_NEAR(character.GetPosition().x, -2.0f, 1e-5f);
    EXPECT_NEAR(character.GetPosition().y, 6.0f, 1e-5f);
    EXPECT_NEAR(controller.GetKitController()->getPosition().y, 7.0f, 1e-5f);
}

// Move places the transform without telling anyone; the pass after the
// scripts' Update tells the hierarchy, so its matrices follow every move.
TEST_F(CharacterControllerTest, AfterTheScriptsUpdateTheMovedHierarchysMatricesFollow)
{
    Transform& character = Character(false);
    Transform& child = MakeObject("child", Vector3f::zero, {});
    child.SetParent(&character);
    child.SetLocalPosition(Vector3f(0, 1.5f, 0));
    auto& controller = Get<CharacterController>(character);
    for (int frame = 1; frame <= 3; ++frame)
    {
        controller.Move(Vector3f(0.25f, 0, 0));
        m_Physics->AfterScriptUpdate();
        EXPECT_NEAR(character.GetPosition().x, 0.25f * frame, 1e-4f);
        EXPECT_NEAR(character.GetLocalToWorldMatrix().GetPosition().x, 0.25f * frame, 1e-4f) << "frame " << frame;
        EXPECT_NEAR(child.GetLocalToWorldMatrix().GetPosition().x, 0.25f * frame, 1e-4f) << "frame " << frame;
    }
}

// The pass after the scripts' Update settles each capsule's filtered
// position and puts the transform there, its centre point on it.
TEST_F(CharacterControllerTest, AfterTheScriptsUpdateTheTransformIsAtTheSettledFilteredPosition)
{
    Transform& character = Character(false);
    auto& controller = Get<CharacterController>(character);
    controller.SetCenter(Vector3f(0, 0.5f, 0));
    const PhysicsKit::Controller& kit = *controller.GetKitController();
    const float startX = kit.getFilteredPosition().x;
    controller.Move(Vector3f(0.5f, 0, 0));
    EXPECT_EQ(kit.getFilteredPosition().x, startX);
    m_Physics->AfterScriptUpdate();
    EXPECT_NEAR(kit.getPosition().x, startX + 0.5f, 1e-4f);
    EXPECT_EQ(kit.getFilteredPosition().x, kit.getPosition().x);
    EXPECT_EQ(kit.getFilteredPosition().y, kit.getPosition().y);
    EXPECT_NEAR(character.GetPosition().x, kit.getFilteredPosition().x, 1e-5f);
    EXPECT_NEAR(character.GetPosition().y, kit.getFilteredPosition().y - 0.5f, 1e-5f);
}

// The bounds take in the whole capsule, its height included.
TEST_F(CharacterControllerTest, TheBoundsAreTheCapsulesBox)
{
    Transform& character = Character(false);
    auto& controller = Get<CharacterController>(character);
    controller.SetRadius(0.3f);
    controller.SetHeight(2.0f);
    const AABB bounds = controller.GetWorldBounds();
    EXPECT_NEAR(bounds.GetExtent().x, 0.3f, 0.02f);
    EXPECT_NEAR(bounds.GetExtent().y, 1.0f, 0.02f);
    EXPECT_NEAR(bounds.GetExtent().z, 0.3f, 0.02f);
    EXPECT_NEAR(bounds.GetCenter().y, character.GetPosition().y, 0.02f);
}
