#pragma once

// The physics kit's rigid-body scene on Bullet: actors made of box, sphere and
// capsule shapes, stepped single-threaded by the caller's own time step, with
// the pair events the engine turns into messages (touch start, end and stay
// between actors; enter, leave and stay of trigger shapes). Only what the
// engine calls of the kit is here.

#include <array>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

class btDefaultCollisionConfiguration;
class btCollisionDispatcher;
class btBroadphaseInterface;
class btSequentialImpulseConstraintSolver;
class btDiscreteDynamicsWorld;
class btCollisionObject;
class btCollisionShape;
class btCompoundShape;
class btRigidBody;

namespace PhysicsKit
{
struct Vec3
{
    float x = 0.0f, y = 0.0f, z = 0.0f;
};

// x, y, z, w.
struct Quat
{
    float x = 0.0f, y = 0.0f, z = 0.0f, w = 1.0f;
};

enum ShapeType
{
    kShapeBox,
    kShapeSphere,
    kShapeCapsule
};

// A capsule lies along its local Y axis; its height is that of the cylinder between the caps.
struct ShapeDesc
{
    ShapeType type = kShapeBox;
    Vec3 halfExtents{0.5f, 0.5f, 0.5f};
    float radius = 0.5f;
    float height = 1.0f;
    Vec3 localPosition;
    Quat localRotation;
    bool trigger = false;
    // The collision group (layer), 0..31.
    int group = 0;
    void* userData = nullptr;
};

enum BodyFlags : uint32_t
{
    kBodyDisableGravity = 1,
    kBodyFrozenPositionX = 2,
    kBodyFrozenPositionY = 4,
    kBodyFrozenPositionZ = 8,
    kBodyFrozenRotationX = 16,
    kBodyFrozenRotationY = 32,
    kBodyFrozenRotationZ = 64,
    kBodyFrozen = 0x7E,
    kBodyKinematic = 0x80
};

// A dynamic actor has a body; mass 0 with a body is not valid.
struct ActorDesc
{
    bool dynamic = false;
    float mass = 1.0f;
    float linearDamping = 0.0f;
    float angularDamping = 0.05f;
    uint32_t bodyFlags = 0;
    Vec3 position;
    Quat rotation;
    void* userData = nullptr;
};

enum ForceMode
{
    kForce = 0,
    kImpulse = 1,
    kVelocityChange = 2,
    kAcceleration = 5
};

enum PairEvents
{
    kTouchStart = 2,
    kTouchEnd = 4,
    kTouching = 8
};

enum TriggerStatus
{
    kTriggerEnter = 1,
    kTriggerLeave = 2,
    kTriggerStay = 4
};

// The scene's parameter table. Skin width, bounce threshold and the angular
// clamp are kept for the engine to read back; the sleep velocities, held
// squared, are given to every actor made afterwards.
enum Parameter
{
    kSkinWidth = 1,
    kDefaultSleepLinearVelocitySquared = 2,
    kDefaultSleepAngularVelocitySquared = 3,
    kBounceThreshold = 4,
    kMaxAngularVelocity = 7,
    kParameterCount
};

class Actor;
class Cloth;
struct ClothDesc;
class Scene;

// What a collision object of the scene stands for, in its user index.
enum ObjectKind
{
    kActorObject = 1,
    kTriggerObject = 2,
    kClothObject = 3
};

class Shape
{
public:
    Actor& getActor() const { return m_Actor; }
    void* userData() const { return m_Desc.userData; }
    bool isTrigger() const { return m_Desc.trigger; }
    int getGroup() const { return m_Desc.group; }

private:
    friend class Actor;
    friend class Cloth;
    friend class Scene;
    Shape(Actor& actor, const ShapeDesc& desc);
    ~Shape();

    Actor& m_Actor;
    ShapeDesc m_Desc;
    std::unique_ptr<btCollisionShape> m_Geometry;
    // Triggers are objects of their own that follow the actor and do not respond.
    std::unique_ptr<btCollisionObject> m_TriggerObject;
};

class Actor
{
public:
    Shape* createShape(const ShapeDesc& desc);
    void releaseShape(Shape& shape);
    int getNbShapes() const { return static_cast<int>(m_Shapes.size()); }
    Shape* getShape(int index) const { return m_Shapes[index]; }

    void* userData() const { return m_UserData; }
    bool isDynamic() const { return m_Dynamic; }

    void setGlobalPose(const Vec3& position, const Quat& rotation);
    Vec3 getGlobalPosition() const;
    Quat getGlobalOrientation() const;

    // Body operations; ignored by static actors.
    void setMass(float mass);
    float getMass() const { return m_Mass; }
    void setLinearDamping(float damping);
    void setAngularDamping(float damping);
    void setBodyFlags(uint32_t flags);
    uint32_t getBodyFlags() const { return m_BodyFlags; }
    void setLinearVelocity(const Vec3& velocity);
    Vec3 getLinearVelocity() const;
    void setAngularVelocity(const Vec3& velocity);
    Vec3 getAngularVelocity() const;
    void addForce(const Vec3& force, ForceMode mode);
    void setSleepVelocities(float linear, float angular);
    bool isSleeping() const;
    void wakeUp();
    void putToSleep();

    // Contact-report group, 0..2 (see Scene::setActorGroupPairFlags).
    void setActorGroup(int group) { m_ActorGroup = group; }
    int getActorGroup() const { return m_ActorGroup; }

private:
    friend class Cloth;
    friend class Scene;
    Actor(Scene& scene, const ActorDesc& desc);
    ~Actor();
    void RebuildBody();
    void MoveTriggers();

    Scene& m_Scene;
    bool m_Dynamic;
    float m_Mass;
    uint32_t m_BodyFlags;
    void* m_UserData;
    int m_ActorGroup = 0;
    std::vector<Shape*> m_Shapes;
    std::unique_ptr<btCompoundShape> m_Compound;
    std::unique_ptr<btRigidBody> m_Body;
};

struct ContactPair
{
    int events = 0;
    Actor* actors[2] = {};
    Shape* shapes[2] = {};
    Vec3 normalForce;
    struct Point
    {
        Shape* shapes[2] = {};
        Vec3 position;
        // From the second shape towards the first.
        Vec3 normal;
    };
    std::vector<Point> points;
};

struct TriggerPair
{
    int status = 0;
    Shape* trigger = nullptr;
    Shape* other = nullptr;
};

class Scene
{
public:
    Scene();
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    void setGravity(const Vec3& gravity);
    Vec3 getGravity() const;
    void setParameter(Parameter parameter, float value) { m_Parameters[parameter] = value; }
    float getParameter(Parameter parameter) const { return m_Parameters[parameter]; }

    Actor* createActor(const ActorDesc& desc);
    void releaseActor(Actor& actor);
    int getNbActors() const { return static_cast<int>(m_Actors.size()); }
    // Null when the description has no cloth mesh or too small receive buffers.
    Cloth* createCloth(const ClothDesc& desc);
    void releaseCloth(Cloth& cloth);
    int getNbCloths() const { return static_cast<int>(m_Cloths.size()); }
    const std::vector<Cloth*>& getCloths() const { return m_Cloths; }

    // Groups (layers) 0..31; all pairs collide until told otherwise.
    void setGroupCollisionFlag(int group1, int group2, bool collide);
    bool getGroupCollisionFlag(int group1, int group2) const;
    // Which pair events are reported for actors of these contact-report groups (0..2).
    void setActorGroupPairFlags(int group1, int group2, int flags);

    // One step of dt seconds; the events of that step replace those of the last one.
    void simulate(float dt);
    const std::vector<ContactPair>& getContactPairs() const { return m_ContactPairs; }
    const std::vector<TriggerPair>& getTriggerPairs() const { return m_TriggerPairs; }

private:
    friend class Actor;
    friend class Shape;
    friend class Cloth;
    struct Filter;
    using ObjectPair = std::pair<const btCollisionObject*, const btCollisionObject*>;
    using ShapePair = std::pair<const Shape*, const Shape*>;
    void CollectEvents();
    void CollectTriggerEvents(std::vector<ShapePair> overlapping);
    // Pairs of a body or shape that goes away end without an event.
    void ForgetBody(const btCollisionObject* body);
    void ForgetShape(const Shape* shape);

    std::unique_ptr<btDefaultCollisionConfiguration> m_Configuration;
    std::unique_ptr<btCollisionDispatcher> m_Dispatcher;
    std::unique_ptr<btBroadphaseInterface> m_Broadphase;
    std::unique_ptr<btSequentialImpulseConstraintSolver> m_Solver;
    std::unique_ptr<btDiscreteDynamicsWorld> m_World;
    std::unique_ptr<Filter> m_Filter;
    std::array<uint32_t, 32> m_GroupCollision;
    std::array<float, kParameterCount> m_Parameters{0.0f, 0.025f, 0.15f * 0.15f, 0.14f * 0.14f, -2.0f, 0.0f, 0.0f, 7.0f};
    int m_ActorGroupPairFlags[3][3] = {};
    std::vector<Actor*> m_Actors;
    std::vector<Cloth*> m_Cloths;
    // In the order they began, so events come out the same way on every run.
    std::vector<ObjectPair> m_Touching;
    std::vector<ShapePair> m_Overlapping;
    float m_LastStep = 0.0f;
    std::vector<ContactPair> m_ContactPairs;
    std::vector<TriggerPair> m_TriggerPairs;
};
} // namespace PhysicsKit
