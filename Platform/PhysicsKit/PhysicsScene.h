#pragma once

// The physics kit's rigid-body scene on Bullet: actors made of box, sphere and
// capsule shapes, stepped single-threaded by the caller's own time step, with
// the pair events the engine turns into messages (touch start, end and stay
// between actors; enter, leave and stay of trigger shapes). Only what the
// engine calls of the kit is here.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "Platform/PhysicsKit/BlockPool.h"

class btDefaultCollisionConfiguration;
class btCollisionDispatcher;
class btBroadphaseInterface;
class btSequentialImpulseConstraintSolver;
class btDiscreteDynamicsWorld;
class btDynamicsWorld;
class btCollisionObject;
class btCollisionShape;
class btCompoundShape;
class btRigidBody;
class btTransform;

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

// How two surfaces' values meet; of two modes the higher wins.
enum CombineMode
{
    kCombineAverage = 0,
    kCombineMin = 1,
    kCombineMultiply = 2,
    kCombineMax = 3
};

// A surface; the scene's material 0 is the default of every shape.
enum MaterialFlags : uint32_t
{
    kMaterialAnisotropic = 1
};

// With kMaterialAnisotropic, friction along the direction of anisotropy (unit
// length, in the shape's frame) is the V friction, the plain one across it.
struct MaterialDesc
{
    float dynamicFriction = 0.6f;
    float staticFriction = 0.6f;
    float restitution = 0.0f;
    int frictionCombine = kCombineAverage;
    int restitutionCombine = kCombineAverage;
    Vec3 dirOfAnisotropy;
    float dynamicFrictionV = 0.0f;
    float staticFrictionV = 0.0f;
    uint32_t flags = 0;
};

enum ShapeType
{
    kShapeBox,
    kShapeSphere,
    kShapeCapsule,
    kShapeConvexMesh,
    kShapeTriangleMesh,
    kShapeHeightField
};

class ConvexMesh;
class TriangleMesh;
class HeightField;

// A capsule lies along its local Y axis; its height is that of the cylinder between the caps.
struct ShapeDesc
{
    ShapeType type = kShapeBox;
    Vec3 halfExtents{0.5f, 0.5f, 0.5f};
    float radius = 0.5f;
    float height = 1.0f;
    // The kit mesh of a mesh shape, which must outlive the shape, and the scale it is shown at.
    const ConvexMesh* convexMesh = nullptr;
    const TriangleMesh* triangleMesh = nullptr;
    Vec3 meshScale{1.0f, 1.0f, 1.0f};
    // A height-field shape: the field, which must outlive the shape, with its world spacing of rows (x),
    // columns (z) and the height of one sample step; its corner row 0, column 0, height 0 stands at
    // the shape's position.
    const HeightField* heightField = nullptr;
    float heightScale = 1.0f;
    float rowScale = 1.0f;
    float columnScale = 1.0f;
    Vec3 localPosition;
    Quat localRotation;
    bool trigger = false;
    // Rays and sweeps pass through the shape.
    bool disableRaycasting = false;
    // The collision group (layer), 0..31.
    int group = 0;
    int materialIndex = 0;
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

enum ActorFlags : uint32_t
{
    // The actor's shapes touch nothing; queries still find them.
    kActorDisableCollision = 1,
    // Kept for the engine to read back: Bullet's friction is a pyramid of two directions.
    kActorForceConeFriction = 0x20
};

// A dynamic actor has a body; mass 0 with a body is not valid.
struct ActorDesc
{
    bool dynamic = false;
    float mass = 1.0f;
    float linearDamping = 0.0f;
    float angularDamping = 0.05f;
    uint32_t bodyFlags = 0;
    int solverIterationCount = 4;
    Vec3 position;
    Quat rotation;
    void* userData = nullptr;
};

enum ForceMode
{
    kForce = 0,
    kImpulse = 1,
    kVelocityChange = 2,
    // The smooth modes spread the change over the step; after the step they equal the plain ones.
    kSmoothImpulse = 3,
    kSmoothVelocityChange = 4,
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
class Shape;

// Where a ray or a swept shape met a shape; the face index and barycentric
// (u, v) name a triangle of a mesh shape, (u, v) being 0 for sweeps.
struct RaycastHit
{
    Shape* shape = nullptr;
    Vec3 point;
    Vec3 normal;
    uint32_t faceIndex = 0;
    float distance = 0.0f;
    float u = 0.0f, v = 0.0f;
};
class Joint;
struct JointDesc;
class Wheel;
class Controller;

class Shape
{
public:
    Actor& getActor() const { return m_Actor; }
    void* userData() const { return m_Desc.userData; }
    bool isTrigger() const { return m_Desc.trigger; }
    int getGroup() const { return m_Desc.group; }
    // The shape stays, with its ignored pairs; its pairs are filtered again under the new group.
    void setGroup(int group);
    bool takesRays() const { return !m_Desc.disableRaycasting; }
    int getMaterial() const { return m_Desc.materialIndex; }
    void setMaterial(int index);

    // Where a world point lies in a triangle of a triangle-mesh shape, as
    // weights (u, v) of its second and third corners; (0, 0) for other shapes.
    void getBarycentric(const Vec3& worldPoint, uint32_t triangle, float& u, float& v) const;
    // How far a world point lies from the shape's surface, for telling which of
    // a body's mesh shapes a hit on a triangle is on: from that triangle of a
    // mesh, from the bounds of other shapes; infinite for a triangle it lacks.
    float surfaceDistance(const Vec3& worldPoint, uint32_t triangle) const;
    // The ray (unit direction) against this shape alone.
    bool raycast(const Vec3& origin, const Vec3& direction, float maxDistance, RaycastHit& hit) const;
    void getWorldBounds(Vec3& min, Vec3& max) const;
    const ShapeDesc& getDesc() const { return m_Desc; }

private:
    friend class Actor;
    friend class Cloth;
    friend class Scene;
    Shape(Actor& actor, const ShapeDesc& desc);
    ~Shape();
    btTransform WorldPose() const;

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

    // Wakes a dynamic actor.
    void setGlobalPose(const Vec3& position, const Quat& rotation);
    Vec3 getGlobalPosition() const;
    Quat getGlobalOrientation() const;
    // Both at once, as the pose write-back after every step wants them.
    void getGlobalPose(Vec3& position, Quat& rotation) const;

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
    void addTorque(const Vec3& torque, ForceMode mode);
    // A force at a world point, which also turns the body about its centre.
    void addForceAtPos(const Vec3& force, const Vec3& position, ForceMode mode);
    // A kinematic body goes to the pose over the next step, pushing what is in its way.
    void moveGlobalPose(const Vec3& position, const Quat& rotation);
    void setSleepVelocities(float linear, float angular);
    float getSleepLinearVelocity() const;
    float getSleepAngularVelocity() const;
    // Checked after every step.
    void setMaxAngularVelocity(float velocity) { m_MaxAngularVelocity = velocity; }
    float getMaxAngularVelocity() const { return m_MaxAngularVelocity; }
    // Bullet solves a scene at once: it runs as many iterations as its most demanding actor asks for.
    void setSolverIterationCount(int count);
    int getSolverIterationCount() const { return m_SolverIterationCount; }
    bool isSleeping() const;
    void wakeUp();
    void putToSleep();
    // Every shape of the actor moved by motion: what the others of groups its
    // own group collides with block, nearest first, at most maxHits.
    void linearSweep(const Vec3& motion, uint32_t groups, size_t maxHits, std::vector<RaycastHit>& hits) const;

    void setActorFlag(ActorFlags flag, bool raised);
    // Fast bodies are swept between steps so they do not pass through thin shapes.
    void setContinuousCollision(bool continuous);
    bool getContinuousCollision() const { return m_Continuous; }
    bool readActorFlag(ActorFlags flag) const { return (m_ActorFlags & flag) != 0; }

    // Mass properties. Until one of the setters is called, the centre of mass
    // and the inertia follow the solid shapes, spread evenly by volume, each
    // time they change. The centre's frame (position and principal axes) is in
    // the actor's frame, where the shapes are placed.
    void updateMassFromShapes(float density, float totalMass);
    Vec3 getCMassLocalPosition() const { return m_MassPosition; }
    Quat getCMassLocalOrientation() const { return m_MassRotation; }
    Vec3 getCMassGlobalPosition() const;
    void setCMassOffsetLocalPosition(const Vec3& position);
    void setCMassOffsetLocalOrientation(const Quat& rotation);
    // The diagonal of the inertia tensor in the principal axes.
    Vec3 getMassSpaceInertiaTensor() const { return m_Inertia; }
    void setMassSpaceInertiaTensor(const Vec3& inertia);
    Vec3 getPointVelocity(const Vec3& worldPoint) const;
    Vec3 getLocalPointVelocity(const Vec3& localPoint) const;

    // The static friction of the actor's material, which holds it while it rests on another.
    float getStaticFriction() const { return m_StaticFriction; }

    // Contact-report group, 0..2 (see Scene::setActorGroupPairFlags).
    void setActorGroup(int group);
    int getActorGroup() const { return m_ActorGroup; }

private:
    friend class Cloth;
    friend class Scene;
    friend class Shape;
    friend class Joint;
    friend class Wheel;
    Actor(Scene& scene, const ActorDesc& desc);
    ~Actor();
    void RebuildBody();
    void ApplyAnisotropy(const MaterialDesc& material, const Shape* shape);
    // Bullet's body sits at the centre of mass; the actor frame is offset from it by the mass frame.
    btTransform ActorPose() const;
    void PlaceBody(const btTransform& actorPose);
    void KeepGoodPose();
    // The solid shapes in the compound's order, with their volumes; the total volume.
    float SolidShapes(std::vector<const Shape*>& shapes, std::vector<float>& volumes) const;
    // The centre and inertia from the solid shapes, giving them the mass.
    void ComputeMassFromShapes(float mass);
    // Puts the compound's children where the new mass frame leaves them, keeping the actor where it is.
    void SetMassFrame(const Vec3& position, const Quat& rotation);
    // The sweep's sphere fits inside the body's smallest extent.
    void ApplyContinuousCollision();
    void MoveTriggers();
    // The same, with the triggers' bounds, for queries before the next step.
    void MoveTriggersAndBounds();
    // The body's surface is its first solid shape's material.
    void ApplyMaterial();
    // Keep a body that a huge push sends off, or that goes bad, from
    // spoiling the rest: before a step of dt seconds, and after it.
    void LimitPush(float dt);
    void ClampMotion();

    Scene& m_Scene;
    bool m_Dynamic;
    float m_Mass;
    uint32_t m_BodyFlags;
    void* m_UserData;
    int m_ActorGroup = 0;
    uint32_t m_ActorFlags = 0;
    int m_SolverIterationCount;
    float m_MaxAngularVelocity = 7.0f;
    float m_StaticFriction = 0.6f;
    bool m_MassFromShapes = true;
    bool m_Continuous = false;
    Vec3 m_MassPosition;
    Quat m_MassRotation;
    // The actor frame in the body's, kept as a column-major matrix so that
    // the pose asked for every step needs no conversion from the quaternion.
    std::array<float, 16> m_ActorInBodyFrame{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    // The mass frame is the actor's own, as for a single centred shape: the body's pose is the actor's.
    bool m_BodyIsActorFrame = true;
    // A force or velocity was given since the last step, which LimitPush must look at.
    bool m_Pushed = false;
    void MarkPushed();
    Vec3 m_Inertia{1.0f, 1.0f, 1.0f};
    // Kept only while the scene may report contacts, whose relative velocities need it.
    Vec3 m_VelocityBeforeStep;
    // The body's pose as last placed or as the last step left it finite, in the
    // same form: where a body whose pose goes bad goes back to. Taken when the
    // body is at hand anyway, not before every step.
    std::array<float, 16> m_LastGoodBodyPose{};
    std::vector<Shape*> m_Shapes;
    int m_TriggerShapeCount = 0;
    std::unique_ptr<btCompoundShape> m_Compound;
    Pooled<btRigidBody> m_Body;
};

struct ContactPair
{
    int events = 0;
    Actor* actors[2] = {};
    Shape* shapes[2] = {};
    // Both on the first actor.
    Vec3 normalForce;
    Vec3 frictionForce;
    // Of the first actor against the second, as they moved into the step.
    Vec3 relativeVelocity;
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

    // Materials by index; an index that names none reads as material 0.
    int createMaterial(const MaterialDesc& desc);
    void setMaterial(int index, const MaterialDesc& desc);
    MaterialDesc getMaterial(int index) const;
    void releaseMaterial(int index);

    Actor* createActor(const ActorDesc& desc);
    void releaseActor(Actor& actor);
    int getNbActors() const { return static_cast<int>(m_Actors.size()); }
    // Null when the description has no cloth mesh or too small receive buffers.
    Cloth* createCloth(const ClothDesc& desc);
    void releaseCloth(Cloth& cloth);
    int getNbCloths() const { return static_cast<int>(m_Cloths.size()); }
    const std::vector<Cloth*>& getCloths() const { return m_Cloths; }
    // Whether anything made in the scene lives on: actors, cloths, joints (broken ones too) or wheels.
    bool holdsObjects() const
    {
        return !m_Actors.empty() || !m_Cloths.empty() || !m_Joints.empty() || !m_BrokenJoints.empty() ||
               !m_Wheels.empty();
    }

    // Once a frame: every controller made in the scene settles the
    // position it reports as filtered at where its capsule now is.
    void updateControllers();

    // Groups (layers) 0..31; all pairs collide until told otherwise.
    void setGroupCollisionFlag(int group1, int group2, bool collide);
    bool getGroupCollisionFlag(int group1, int group2) const;
    // Two shapes that pass through each other; the other shapes of their actors still collide.
    void setShapePairIgnored(Shape& shape1, Shape& shape2, bool ignore);
    // Which pair events are reported for actors of these contact-report groups (0..2).
    void setActorGroupPairFlags(int group1, int group2, int flags);

    // One step of dt seconds; the events of that step replace those of the last one.
    // A step of no time only brings the triggers to their actors and the bounds
    // and contact points up to date: nothing moves and the events stay.
    void simulate(float dt);
    // The dynamic actors awake in the last step, the only ones it can have
    // moved, with the awake ones without shapes, which only a pose given to
    // them moves; in no particular order. A released actor leaves the list.
    const std::vector<Actor*>& getMovedActors() const { return m_MovedActors; }
    const std::vector<ContactPair>& getContactPairs() const { return m_ContactPairs; }
    const std::vector<TriggerPair>& getTriggerPairs() const { return m_TriggerPairs; }

    // Scene queries over static and dynamic shapes whose group has its bit
    // in groups. Rays take a unit direction; a distance past the scene's
    // bounds reaches everything in it.
    bool raycastAnyShape(const Vec3& origin, const Vec3& direction, float maxDistance, uint32_t groups) const;
    bool raycastClosestShape(const Vec3& origin, const Vec3& direction, float maxDistance, uint32_t groups,
                             RaycastHit& hit) const;
    // In no particular order.
    void raycastAllShapes(const Vec3& origin, const Vec3& direction, float maxDistance, uint32_t groups,
                          std::vector<RaycastHit>& hits) const;
    // A capsule between the points (a sphere when they meet) moved by motion; nearest first, at most maxHits.
    void linearCapsuleSweep(const Vec3& point1, const Vec3& point2, float radius, const Vec3& motion, uint32_t groups,
                            size_t maxHits, std::vector<RaycastHit>& hits) const;
    void overlapSphereShapes(const Vec3& center, float radius, uint32_t groups, std::vector<Shape*>& shapes) const;
    bool checkOverlapSphere(const Vec3& center, float radius, uint32_t groups) const;
    bool checkOverlapCapsule(const Vec3& point1, const Vec3& point2, float radius, uint32_t groups) const;
    // Null for a descriptor that is not valid. A joint whose actor is
    // released stays broken until it is released itself.
    Joint* createJoint(const JointDesc& desc);
    void releaseJoint(Joint& joint);
    // The joints that broke in the last step; the scene releases them at the next one.
    const std::vector<Joint*>& getBrokenJoints() const { return m_BrokenJoints; }

private:
    friend class Actor;
    friend class Shape;
    friend class Joint;
    friend class Controller;
    friend class Wheel;
    void StepJoints(float dt);
    // Bullet calls it once the rigid bodies have moved, before cloth is solved against them.
    static void AfterRigidStep(btDynamicsWorld* world, float dt);
    void ProjectJoints();
    void BreakJoints();
    void DetachJoints(const Actor& actor);
    void StepWheels(float dt);
    void DetachWheels(const Actor& actor);
    friend class Cloth;
    struct Filter;
    using ObjectPair = std::pair<const btCollisionObject*, const btCollisionObject*>;
    using ShapePair = std::pair<const Shape*, const Shape*>;
    void CollectEvents();
    // The step of no time.
    void Refresh();
    bool MayReportEvents() const;
    // The count every dynamic actor asks for; 0 when they differ or there are none.
    int CommonSolverIterations() const;
    void CollectTriggerEvents();
    // Pairs of a body or shape that goes away end without an event.
    void ForgetBody(const btCollisionObject* body);
    void ForgetShape(const Shape* shape);
    bool IgnoresShapes(const Shape* shape1, const Shape* shape2) const;
    // Whether every shape of one object that collides is ignored against every one of the other.
    bool IgnoresPair(const btCollisionObject* object1, const btCollisionObject* object2) const;
    // Bullet asks it of the parts of compound bodies it is about to collide, in every scene at once.
    static bool PartsMayCollide(const btCollisionShape* part1, const btCollisionShape* part2);
    // The length of a ray from origin that leaves the scene's bounds, when that is shorter.
    float ClipToScene(const Vec3& origin, float maxDistance) const;
    void Sweep(const btCollisionShape& swept, const btTransform& from, const Vec3& motion, const Actor* ignore,
               uint32_t groups, size_t maxHits, std::vector<RaycastHit>& hits) const;
    bool Overlaps(const btCollisionShape& query, const btTransform& pose, uint32_t groups,
                  std::vector<Shape*>* shapes) const;

    // Outlive every actor: they hold the actors and their bodies.
    BlockPool m_ActorRooms;
    BlockPool m_BodyRooms;
    std::unique_ptr<btDefaultCollisionConfiguration> m_Configuration;
    std::unique_ptr<btCollisionDispatcher> m_Dispatcher;
    std::unique_ptr<btBroadphaseInterface> m_Broadphase;
    std::unique_ptr<btSequentialImpulseConstraintSolver> m_Solver;
    std::unique_ptr<btDiscreteDynamicsWorld> m_World;
    std::unique_ptr<Filter> m_Filter;
    std::array<uint32_t, 32> m_GroupCollision;
    std::array<float, kParameterCount> m_Parameters{0.0f, 0.025f, 0.15f * 0.15f, 0.14f * 0.14f, -2.0f, 0.0f, 0.0f, 7.0f};
    int m_ActorGroupPairFlags[3][3] = {};
    // How many actors each contact-report group holds, and the trigger shapes of all: with no group pair
    // reporting and no triggers, a step has no events to look for.
    std::array<int, 3> m_ActorsInGroup{};
    int m_TriggerShapeCount = 0;
    // How many dynamic actors ask for each solver iteration count (1..255).
    std::array<int, 256> m_ActorsWithIterations{};
    // Since the last step, each once.
    std::vector<Actor*> m_PushedActors;
    std::vector<Actor*> m_MovedActors;
    // Bodies without shapes, which Bullet does not step.
    int m_DynamicActorsOutsideWorld = 0;
    std::vector<Actor*> m_Actors;
    std::vector<ShapePair> m_IgnoredPairs;
    // Released slots are empty and taken again first.
    std::vector<std::optional<MaterialDesc>> m_Materials{MaterialDesc()};
    std::vector<Cloth*> m_Cloths;
    // In the order they began, so events come out the same way on every run.
    std::vector<ObjectPair> m_Touching;
    std::vector<ShapePair> m_Overlapping;
    // A step's points and overlaps, kept with their order of arrival; the storage lasts across steps.
    struct ContactRecord
    {
        ObjectPair bodies;
        size_t order = 0;
        ContactPair::Point point;
        Vec3 normalForce;
        Vec3 frictionForce;
    };
    struct OverlapRecord
    {
        ShapePair pair;
        size_t order = 0;
    };
    std::vector<ContactRecord> m_ContactRecords;
    std::vector<OverlapRecord> m_OverlapRecords;
    std::vector<OverlapRecord> m_OverlapsInOrder;
    std::vector<ShapePair> m_SortedShapePairs;
    // Where each pair's records begin, with one past the last.
    std::vector<size_t> m_PairStarts;
    std::vector<size_t> m_PairsInOrder;
    std::vector<ObjectPair> m_SortedTouching;
    std::vector<ObjectPair> m_SortedTouchingBefore;
    float m_LastStep = 0.0f;
    std::vector<ContactPair> m_ContactPairs;
    std::vector<TriggerPair> m_TriggerPairs;
    std::vector<Joint*> m_Joints;
    std::vector<Joint*> m_BrokenJoints;
    // Stepped before the simulation; a wheel whose actor goes stays, rolling nothing.
    std::vector<Wheel*> m_Wheels;
    std::vector<Controller*> m_Controllers;
};
} // namespace PhysicsKit
