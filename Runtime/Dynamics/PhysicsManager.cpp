#include "Runtime/Dynamics/PhysicsManager.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>

#include "Platform/PhysicsKit/PhysicsScene.h"
#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/BaseClasses/MessageIdentifier.h"
#include "Runtime/Dynamics/CharacterController.h"
#include "Runtime/Dynamics/Cloth.h"
#include "Runtime/Dynamics/ClothScenes.h"
#include "Runtime/Dynamics/Collider.h"
#include "Runtime/Dynamics/Joint.h"
#include "Runtime/Dynamics/PhysicMaterial.h"
#include "Runtime/Dynamics/PhysicsPose.h"
#include "Runtime/Dynamics/PhysicsValueCheck.h"
#include "Runtime/Dynamics/Rigidbody.h"
#include "Runtime/Input/TimeManager.h"
#include "Runtime/Serialize/TransferFunctions.h"
#include "Runtime/Serialize/TransferNameConversions.h"
#include "Runtime/Utilities/LogAssert.h"

ZORVO_IMPLEMENT_OBJECT_CLASS_WITH_INIT(PhysicsManager, "Runtime/Dynamics/PhysicsManager")
ZORVO_IMPLEMENT_VIRTUAL_TRANSFERS(PhysicsManager)

namespace
{
std::unique_ptr<PhysicsKit::Scene>& MainScene()
{
    static std::unique_ptr<PhysicsKit::Scene> scene;
    return scene;
}

// The scene simulates in the calling thread; groups 1 and 2 ask for contact
// reports (touch start and end, and also while touching).
void CreateMainScene()
{
    auto& scene = MainScene();
    scene = std::make_unique<PhysicsKit::Scene>();
    scene->setGravity(PhysicsKit::Vec3{0.0f, -9.81f, 0.0f});
    const int groupFlags[3] = {0, PhysicsKit::kTouchStart | PhysicsKit::kTouchEnd,
                               PhysicsKit::kTouchStart | PhysicsKit::kTouchEnd | PhysicsKit::kTouching};
    for (int a = 0; a < 3; ++a)
        for (int b = 0; b < 3; ++b)
            scene->setActorGroupPairFlags(a, b, groupFlags[a] | groupFlags[b]);
    scene->setGroupCollisionFlag(3, 3, false);
}

constexpr int kDepthBucketCount = 64;
const Vector3f kDefaultGravity(0.0f, -9.81f, 0.0f);

bool IsLayer(int layer)
{
    return layer >= 0 && layer < 32;
}

void ReportLayerRange()
{
    ErrorStringMsg("layer numbers must be between 0 and %d", 32);
}

Zorvo::GameObject* GameObjectOf(Zorvo::Component* component)
{
    return component != nullptr ? component->GetGameObjectPtr() : nullptr;
}

bool& ColliderTransformMessages()
{
    static bool enabled = true;
    return enabled;
}

void Send(Zorvo::GameObject* receiver, const MessageIdentifier& message, MessageData data)
{
    if (receiver != nullptr)
        receiver->SendMessageToComponents(message, data);
}
} // namespace

bool PhysicsManager::GetColliderTransformMessages()
{
    return ColliderTransformMessages();
}

void PhysicsManager::SetColliderTransformMessages(bool enabled)
{
    ColliderTransformMessages() = enabled;
}

PhysicsKit::Scene* GetPhysicsScene()
{
    return MainScene().get();
}

PhysicsManager* GetPhysicsManagerPtr()
{
    return CastObject<PhysicsManager>(GetManagerFromContext(ManagerContext::kPhysicsManager));
}

void PhysicsManager::InitializeClass()
{
    RegisterFieldRename("PhysicsManager", "m_BounceTreshold", "m_BounceThreshold");
    CreateMainScene();
}


// Bodies and colliders that outlive the scene must not reach into it later.
void PhysicsManager::CleanupClass()
{
    std::vector<Object*> objects;
    Object::FindObjectsOfType(Zorvo::Joint::kClassID, &objects, true);
    for (Object* joint : objects)
        static_cast<Zorvo::Joint*>(joint)->ReleaseJoint();
    objects.clear();
    Object::FindObjectsOfType(Rigidbody::kClassID, &objects, true);
    for (Object* body : objects)
        static_cast<Rigidbody*>(body)->ReleaseActor();
    objects.clear();
    Object::FindObjectsOfType(Collider::kClassID, &objects, true);
    for (Object* collider : objects)
        static_cast<Collider*>(collider)->Cleanup();
    objects.clear();
    Object::FindObjectsOfType(Zorvo::Cloth::kClassID, &objects, true);
    for (Object* cloth : objects)
        static_cast<Zorvo::Cloth*>(cloth)->Cleanup();
    ReleaseClothScenes();
    MainScene().reset();
}

// A level load starts a new world, but only once nothing made in the old one (nor a
// skinned cloth in the cloth scenes) is left: the components that made them would be
// left holding what the old scenes took away.
// The materials are made again in the new scene, and the settings carry over.
void PhysicsManager::ResetWorld()
{
    PhysicsKit::Scene* old = GetPhysicsScene();
    if (old == nullptr || old->holdsObjects() || ClothScenesHoldCloths())
        return;
    std::array<float, PhysicsKit::kParameterCount> parameters{};
    for (int i = 0; i < PhysicsKit::kParameterCount; ++i)
        parameters[i] = old->getParameter(static_cast<PhysicsKit::Parameter>(i));
    std::vector<Object*> materials;
    Object::FindObjectsOfType(PhysicMaterial::kClassID, &materials, true);
    for (Object* material : materials)
        static_cast<PhysicMaterial*>(material)->ForgetKitMaterial();
    ReleaseClothScenes();
    CreateMainScene();
    PhysicsKit::Scene& scene = *GetPhysicsScene();
    for (int i = 0; i < PhysicsKit::kParameterCount; ++i)
        scene.setParameter(static_cast<PhysicsKit::Parameter>(i), parameters[i]);
    for (Object* material : materials)
        material->AfterLoad(0);
    AfterLoad(0);
}

PhysicsManager::PhysicsManager(MemoryLabel label) : GlobalGameManager(label)
{
    if (PhysicsKit::Scene* scene = GetPhysicsScene())
        scene->setParameter(PhysicsKit::kSkinWidth, 0.01f);
}

PhysicsManager::~PhysicsManager() = default;

void PhysicsManager::AfterLoad(int mode)
{
    CheckStoredNumbers(*this, {}, {{m_Gravity, "m_Gravity", kDefaultGravity}});
    Super::AfterLoad(mode);
    if (PhysicsKit::Scene* scene = GetPhysicsScene())
    {
        scene->setGravity(ToKit(m_Gravity));
        ApplyLayerCollisionMatrix();
        if (GetPhysicsManagerPtr() == this)
            UpdateDefaultMaterial();
    }
}

// The settings are read into the kit through the setters; a stored one they would not take leaves the kit's.
void PhysicsManager::CheckStoredSettings(float& bounceThreshold, float& sleepVelocity, float& sleepAngularVelocity,
                                         float& maxAngularVelocity, float& minPenetration, int& solverIterationCount) const
{
    CheckStoredNumbers(*this, {{bounceThreshold, "m_BounceThreshold", kAnyFinite, GetBounceThreshold()},
                               {sleepVelocity, "m_SleepVelocity", kAnyFinite, GetSleepVelocity()},
                               {sleepAngularVelocity, "m_SleepAngularVelocity", kAnyFinite, GetSleepAngularVelocity()},
                               {maxAngularVelocity, "m_MaxAngularVelocity", kAnyFinite, GetMaxAngularVelocity()},
                               {minPenetration, "m_MinPenetrationForPenalty", kAnyFinite, GetMinPenetrationForPenalty()}});
    float count = static_cast<float>(solverIterationCount);
    constexpr PhysicsRange kIterations{1.0f, 100.0f, false, true};
    CheckPhysicsValue(count, kIterations, *this, "m_SolverIterationCount");
    solverIterationCount = static_cast<int>(count);
}

void PhysicsManager::SetDefaultMaterial(PPtr<PhysicMaterial> material)
{
    m_DefaultMaterial = material;
    UpdateDefaultMaterial();
}

void PhysicsManager::UpdateDefaultMaterial()
{
    PhysicsKit::Scene* scene = GetPhysicsScene();
    if (scene == nullptr)
        return;
    PhysicMaterial* material = m_DefaultMaterial;
    scene->setMaterial(0, material != nullptr ? scene->getMaterial(material->GetMaterialIndex()) : PhysicsKit::MaterialDesc());
}

void PhysicsManager::Reset()
{
    Super::Reset();
    if (GetPhysicsScene() == nullptr)
        return;
    m_Gravity = kDefaultGravity;
    m_LayerCollisionMatrix.resize(32, 0xFFFFFFFFu);
    m_SolverIterationCount = 6;
    GetPhysicsScene()->setParameter(PhysicsKit::kSkinWidth, 0.01f);
}

void PhysicsManager::SetGravity(const Vector3f& gravity)
{
    if (!CheckPhysicsValue(gravity, *this, "gravity"))
        return;
    m_Gravity = gravity;
    if (PhysicsKit::Scene* scene = GetPhysicsScene())
        scene->setGravity(ToKit(gravity));
}

// The kit holds the bounce threshold negated and the sleep velocities squared.
float PhysicsManager::GetBounceThreshold() const
{
    const PhysicsKit::Scene* scene = GetPhysicsScene();
    return scene != nullptr ? -scene->getParameter(PhysicsKit::kBounceThreshold) : 0.0f;
}

void PhysicsManager::SetBounceThreshold(float threshold)
{
    if (PhysicsKit::Scene* scene = GetPhysicsScene())
        scene->setParameter(PhysicsKit::kBounceThreshold, -threshold);
}

float PhysicsManager::GetSleepVelocity() const
{
    const PhysicsKit::Scene* scene = GetPhysicsScene();
    return scene != nullptr ? std::sqrt(scene->getParameter(PhysicsKit::kDefaultSleepLinearVelocitySquared)) : 0.0f;
}

void PhysicsManager::SetSleepVelocity(float velocity)
{
    if (!CheckPhysicsValue(velocity, kNotNegative, *this, "sleepVelocity"))
        return;
    if (PhysicsKit::Scene* scene = GetPhysicsScene())
        scene->setParameter(PhysicsKit::kDefaultSleepLinearVelocitySquared, velocity * velocity);
}

float PhysicsManager::GetSleepAngularVelocity() const
{
    const PhysicsKit::Scene* scene = GetPhysicsScene();
    return scene != nullptr ? std::sqrt(scene->getParameter(PhysicsKit::kDefaultSleepAngularVelocitySquared)) : 0.0f;
}

void PhysicsManager::SetSleepAngularVelocity(float velocity)
{
    if (!CheckPhysicsValue(velocity, kNotNegative, *this, "sleepAngularVelocity"))
        return;
    if (PhysicsKit::Scene* scene = GetPhysicsScene())
        scene->setParameter(PhysicsKit::kDefaultSleepAngularVelocitySquared, velocity * velocity);
}

float PhysicsManager::GetMaxAngularVelocity() const
{
    const PhysicsKit::Scene* scene = GetPhysicsScene();
    return scene != nullptr ? scene->getParameter(PhysicsKit::kMaxAngularVelocity) : 0.0f;
}

void PhysicsManager::SetMaxAngularVelocity(float velocity)
{
    if (!CheckPhysicsValue(velocity, kSpeedLimit, *this, "maxAngularVelocity"))
        return;
    if (PhysicsKit::Scene* scene = GetPhysicsScene())
        scene->setParameter(PhysicsKit::kMaxAngularVelocity, velocity);
}

float PhysicsManager::GetMinPenetrationForPenalty() const
{
    const PhysicsKit::Scene* scene = GetPhysicsScene();
    return scene != nullptr ? scene->getParameter(PhysicsKit::kSkinWidth) : 1.0f;
}

void PhysicsManager::SetMinPenetrationForPenalty(float penetration)
{
    if (PhysicsKit::Scene* scene = GetPhysicsScene())
        scene->setParameter(PhysicsKit::kSkinWidth, penetration);
}

void PhysicsManager::SetSolverIterationCount(int count)
{
    if (GetPhysicsScene() != nullptr)
        m_SolverIterationCount = std::clamp(count, 1, 100);
}

void PhysicsManager::IgnoreLayerCollision(int layer1, int layer2, bool ignore)
{
    if (!IsLayer(layer1) || !IsLayer(layer2))
    {
        ReportLayerRange();
        return;
    }
    if (PhysicsKit::Scene* scene = GetPhysicsScene())
        scene->setGroupCollisionFlag(layer1, layer2, !ignore);
    m_LayerCollisionMatrix.resize(32, 0xFFFFFFFFu);
    const uint32_t bit1 = 1u << layer1, bit2 = 1u << layer2;
    m_LayerCollisionMatrix[layer1] = ignore ? m_LayerCollisionMatrix[layer1] & ~bit2 : m_LayerCollisionMatrix[layer1] | bit2;
    m_LayerCollisionMatrix[layer2] = ignore ? m_LayerCollisionMatrix[layer2] & ~bit1 : m_LayerCollisionMatrix[layer2] | bit1;
}

void PhysicsManager::IgnoreCollision(Collider& collider1, Collider& collider2, bool ignore)
{
    PhysicsKit::Scene* scene = GetPhysicsScene();
    if (scene == nullptr || collider1.GetShape() == nullptr || collider2.GetShape() == nullptr)
    {
        ReportPhysicsRefusal("Ignore collision failed. Both colliders need to be activated when calling this IgnoreCollision",
                             collider1.GetShape() == nullptr ? collider1 : collider2, "IgnoreCollision");
        return;
    }
    collider1.SetCollisionIgnored(collider2, ignore);
}

bool PhysicsManager::GetIgnoreLayerCollision(int layer1, int layer2) const
{
    if (!IsLayer(layer1) || !IsLayer(layer2))
    {
        ReportLayerRange();
        return false;
    }
    const PhysicsKit::Scene* scene = GetPhysicsScene();
    return scene != nullptr && !scene->getGroupCollisionFlag(layer1, layer2);
}

// Only the upper triangle with the diagonal is read.
void PhysicsManager::ApplyLayerCollisionMatrix()
{
    PhysicsKit::Scene* scene = GetPhysicsScene();
    m_LayerCollisionMatrix.resize(32, 0xFFFFFFFFu);
    for (int i = 0; i < 32; ++i)
        for (int j = i; j < 32; ++j)
            scene->setGroupCollisionFlag(i, j, (m_LayerCollisionMatrix[i] >> j & 1u) != 0);
}

int PhysicsManager::WriteBackBucket(int depth)
{
    if (depth < kDepthBucketCount - 1)
        return depth;
    ErrorString("Too deep hierarchy to perform rigidbody ordering. Nested rigidbodies might look strange");
    return kDepthBucketCount - 1;
}

void PhysicsManager::AddToInterpolation(Rigidbody& body)
{
    m_Interpolated.push_back(&body);
}

void PhysicsManager::RemoveFromInterpolation(Rigidbody& body)
{
    std::erase(m_Interpolated, &body);
}

void PhysicsManager::BeforeFixedSteps()
{
    for (Rigidbody* body : m_Interpolated)
        body->RestoreActorPose();
}

void PhysicsManager::FixedStep()
{
    PhysicsKit::Scene* scene = GetPhysicsScene();
    if (scene == nullptr)
        return;
    for (Rigidbody* body : m_Interpolated)
        body->StorePreviousPose();
    scene->simulate(GetTimeManager().GetFixedDeltaTime());
    const std::vector<JointBreakRecord> jointBreaks = CollectJointBreaks(*scene);
    SetColliderTransformMessages(false);
    WriteBackPoses(*scene);
    SetColliderTransformMessages(true);
    SetDestroyImmediateForbidden("physics trigger and contact callbacks");
    DispatchTriggers();
    DispatchContacts();
    DispatchJointBreaks(jointBreaks);
    SetDestroyImmediateForbidden(nullptr);
}

// Only the bodies the step moved, which the kit names: in a large scene
// most sleep, and visiting them all misses the caches on every one. Parent
// bodies first, so their children's transforms are set last. A dynamic
// actor's user data is its body, or null for the character controller's.
void PhysicsManager::WriteBackPoses(const PhysicsKit::Scene& scene)
{
    for (PhysicsKit::Actor* actor : scene.getMovedActors())
        if (auto* body = static_cast<Rigidbody*>(actor->userData()))
            m_DepthBuckets[body->GetWriteBackBucket()].push_back(body);
    for (std::vector<Rigidbody*>& bucket : m_DepthBuckets)
    {
        for (Rigidbody* body : bucket)
            body->WriteBackPose();
        bucket.clear();
    }
}

// While the game is paused the scene takes steps of no time, so that
// queries and contacts keep up with what scripts move; no pose is written
// back and no message is sent.
void PhysicsManager::ZeroTimeScaleStep()
{
    if (PhysicsKit::Scene* scene = GetPhysicsScene())
        scene->simulate(0.0f);
}

void PhysicsManager::AfterScriptUpdate()
{
    UpdateCharacterControllers();
}

void PhysicsManager::AfterFixedSteps()
{
    if (m_Interpolated.empty())
        return;
    const TimeManager& time = GetTimeManager();
    const float elapsed = static_cast<float>(time.GetCurTime() - time.GetFixedTime());
    const float fixedDelta = time.GetFixedDeltaTime();
    const float t = fixedDelta > 0.0f ? std::clamp(elapsed / fixedDelta, 0.0f, 1.0f) : 1.0f;
    SetColliderTransformMessages(false);
    for (Rigidbody* body : m_Interpolated)
        body->Interpolate(t, elapsed);
    SetColliderTransformMessages(true);
}

// Skinned cloths simulate once per frame: the renderers skin for them, their
// scenes step over the smoothed frame time, and the buffers the cloths wrote
// back go to the device.
void PhysicsManager::FrameEnd()
{
    const float delta = GetTimeManager().GetDeltaTime();
    m_SmoothedFrameTime = m_SmoothedFrameTime == 0.0f ? delta : 0.99f * m_SmoothedFrameTime + 0.01f * delta;
    const ClothSkinningPasses& passes = GetClothSkinningPasses();
    if (HasClothScenes())
    {
        if (passes.skinForCloths != nullptr)
            passes.skinForCloths();
        StepClothScenes(GetTimeManager().GetFixedDeltaTime(), m_SmoothedFrameTime, m_Gravity);
    }
    if (passes.uploadSkinnedBuffers != nullptr)
        passes.uploadSkinnedBuffers();
}

// The trigger's game object hears of the other collider first; then the
// other side, on its body's game object when it has one. The events are
// taken from the kit first: a handler may release shapes.
void PhysicsManager::DispatchTriggers()
{
    struct TriggerRecord
    {
        int status;
        Collider* trigger;
        Collider* other;
    };
    std::vector<TriggerRecord> records;
    for (const PhysicsKit::TriggerPair& pair : GetPhysicsScene()->getTriggerPairs())
        records.push_back({pair.status, static_cast<Collider*>(pair.trigger->userData()),
                           static_cast<Collider*>(pair.other->userData())});
    for (const TriggerRecord& record : records)
    {
        const MessageIdentifier& message = record.status == PhysicsKit::kTriggerEnter   ? kOnTriggerEnter
                                           : record.status == PhysicsKit::kTriggerLeave ? kOnTriggerExit
                                                                                        : kOnTriggerStay;
        Rigidbody* otherBody = record.other->GetRigidbody();
        Send(GameObjectOf(record.trigger), message, MessageData::FromObject(Collider::kClassID, record.other));
        Send(otherBody != nullptr ? GameObjectOf(otherBody) : GameObjectOf(record.other), message,
             MessageData::FromObject(Collider::kClassID, record.trigger));
    }
}

void PhysicsManager::DispatchContacts()
{
    std::vector<CollisionRecord> records;
    for (const PhysicsKit::ContactPair& pair : GetPhysicsScene()->getContactPairs())
    {
        CollisionRecord& record = records.emplace_back();
        record.events = pair.events;
        for (int side = 0; side < 2; ++side)
        {
            record.bodies[side] = static_cast<Rigidbody*>(pair.actors[side]->userData());
            record.colliders[side] =
                pair.shapes[side] != nullptr ? static_cast<Collider*>(pair.shapes[side]->userData()) : nullptr;
        }
        record.normalForce = ToEngine(pair.normalForce);
        record.frictionForce = ToEngine(pair.frictionForce);
        record.relativeVelocity = ToEngine(pair.relativeVelocity);
        for (const PhysicsKit::ContactPair::Point& point : pair.points)
            record.points.push_back({static_cast<Collider*>(point.shapes[0]->userData()),
                                     static_cast<Collider*>(point.shapes[1]->userData()), ToEngine(point.position),
                                     ToEngine(point.normal)});
    }
    const std::pair<int, const MessageIdentifier*> messages[] = {{PhysicsKit::kTouchStart, &kOnCollisionEnter},
                                                                 {PhysicsKit::kTouchEnd, &kOnCollisionExit},
                                                                 {PhysicsKit::kTouching, &kOnCollisionStay}};
    for (CollisionRecord& record : records)
        for (const auto& [event, message] : messages)
        {
            if ((record.events & event) == 0)
                continue;
            for (uint8_t side = 0; side < 2; ++side)
            {
                record.side = side;
                Zorvo::Component* receiver = record.bodies[side] != nullptr
                                                 ? static_cast<Zorvo::Component*>(record.bodies[side])
                                                 : record.colliders[side];
                Send(GameObjectOf(receiver), *message, MessageData::FromObject(kMessageParameterCollision, &record));
            }
        }
}
