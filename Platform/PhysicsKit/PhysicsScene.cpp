#include "Platform/PhysicsKit/PhysicsScene.h"

#include <algorithm>
#include <cmath>
#include <new>

#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>
#include <BulletSoftBody/btSoftBodyRigidBodyCollisionConfiguration.h>
#include <BulletSoftBody/btSoftRigidDynamicsWorld.h>
#include <btBulletDynamicsCommon.h>

#include "Platform/PhysicsKit/BulletConversions.h"
#include "Platform/PhysicsKit/ClothKit.h"

namespace PhysicsKit
{
namespace
{
// Bullet's pools of contact manifolds and collision algorithms take 4,096 of
// each by default and touch every one when made: 4 MB for each scene. Past
// the pools it allocates as contacts come, so small ones cost nothing.
btDefaultCollisionConstructionInfo PoolSizes()
{
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = 256;
    info.m_defaultMaxCollisionAlgorithmPoolSize = 256;
    return info;
}

void Add(Vec3& sum, const Vec3& value)
{
    sum.x += value.x;
    sum.y += value.y;
    sum.z += value.z;
}
} // namespace

struct Scene::Filter : btOverlapFilterCallback
{
    explicit Filter(const Scene& scene) : m_Scene(scene) {}

    bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override
    {
        const auto* a = static_cast<const btCollisionObject*>(proxy0->m_clientObject);
        const auto* b = static_cast<const btCollisionObject*>(proxy1->m_clientObject);
        if (a->getUserIndex() == kClothObject || b->getUserIndex() == kClothObject)
            return ClothCollides(a, b) && Cloth::MayMeet(proxy0->m_aabbMin, proxy0->m_aabbMax) &&
                   Cloth::MayMeet(proxy1->m_aabbMin, proxy1->m_aabbMax);
        const Actor* actorA = ActorOf(a);
        const Actor* actorB = ActorOf(b);
        if (actorA->readActorFlag(kActorDisableCollision) || actorB->readActorFlag(kActorDisableCollision))
            return false;
        if (actorA == actorB || (!actorA->isDynamic() && !actorB->isDynamic()))
            return false;
        if (a->getUserIndex() == kTriggerObject && b->getUserIndex() == kTriggerObject)
            return false;
        return m_Scene.getGroupCollisionFlag(a->getUserIndex2(), b->getUserIndex2()) && !m_Scene.IgnoresPair(a, b);
    }

    // Cloth meets solid shapes of its groups only; Bullet already keeps a cloth out of its own pairs.
    bool ClothCollides(const btCollisionObject* a, const btCollisionObject* b) const
    {
        if (a->getUserIndex() == kTriggerObject || b->getUserIndex() == kTriggerObject)
            return false;
        for (const btCollisionObject* object : {a, b})
            if (object->getUserIndex() == kClothObject &&
                (static_cast<const Cloth*>(object->getUserPointer())->getFlags() & kClothDisableCollision) != 0)
                return false;
        return m_Scene.getGroupCollisionFlag(a->getUserIndex2(), b->getUserIndex2());
    }

    const Scene& m_Scene;
};

Shape::Shape(Actor& actor, const ShapeDesc& desc) : m_Actor(actor), m_Desc(desc), m_Geometry(MakeGeometry(desc))
{
    m_Geometry->setUserPointer(this);
    // A shape built of parts (a placed height field) answers for each of them.
    if (m_Geometry->isCompound())
    {
        auto* parts = static_cast<btCompoundShape*>(m_Geometry.get());
        for (int i = 0; i < parts->getNumChildShapes(); ++i)
            parts->getChildShape(i)->setUserPointer(this);
    }
    if (!desc.trigger)
        return;
    m_TriggerObject = std::make_unique<btCollisionObject>();
    m_TriggerObject->setCollisionShape(m_Geometry.get());
    m_TriggerObject->setCollisionFlags(btCollisionObject::CF_NO_CONTACT_RESPONSE |
                                       (actor.isDynamic() ? btCollisionObject::CF_KINEMATIC_OBJECT
                                                          : btCollisionObject::CF_STATIC_OBJECT));
    m_TriggerObject->setActivationState(DISABLE_DEACTIVATION);
    m_TriggerObject->setUserPointer(this);
    m_TriggerObject->setUserIndex(kTriggerObject);
    m_TriggerObject->setUserIndex2(desc.group);
}

Shape::~Shape() = default;

// Bullet filters a pair only when it first appears, so the object leaves the broadphase and comes back.
void Shape::setGroup(int group)
{
    if (group < 0 || group > 31 || group == m_Desc.group)
        return;
    m_Desc.group = group;
    if (!m_TriggerObject)
    {
        m_Actor.RebuildBody();
        return;
    }
    m_TriggerObject->setUserIndex2(group);
    btDiscreteDynamicsWorld& world = *m_Actor.m_Scene.m_World;
    world.removeCollisionObject(m_TriggerObject.get());
    world.addCollisionObject(m_TriggerObject.get());
}

Actor::Actor(Scene& scene, const ActorDesc& desc)
    : m_Scene(scene), m_Dynamic(desc.dynamic), m_Mass(desc.mass), m_BodyFlags(desc.bodyFlags),
      m_UserData(desc.userData), m_SolverIterationCount(std::clamp(desc.solverIterationCount, 1, 255)),
      m_Compound(std::make_unique<btCompoundShape>())
{
    btRigidBody::btRigidBodyConstructionInfo info(0.0f, nullptr, m_Compound.get());
    info.m_startWorldTransform = btTransform(ToBullet(desc.rotation), ToBullet(desc.position));
    info.m_linearDamping = desc.linearDamping;
    info.m_angularDamping = desc.angularDamping;
    m_Body = Pooled<btRigidBody>(new (m_Scene.m_BodyRooms.allocate()) btRigidBody(info), {&m_Scene.m_BodyRooms});
    m_Body->setUserPointer(this);
    m_Body->setUserIndex(kActorObject);
    KeepGoodPose();
    ++m_Scene.m_ActorsInGroup[m_ActorGroup];
    if (m_Dynamic)
    {
        ++m_Scene.m_ActorsWithIterations[m_SolverIterationCount];
        ++m_Scene.m_DynamicActorsOutsideWorld;
    }
}

Actor::~Actor()
{
    m_Scene.m_TriggerShapeCount -= m_TriggerShapeCount;
    --m_Scene.m_ActorsInGroup[m_ActorGroup];
    if (m_Dynamic)
        --m_Scene.m_ActorsWithIterations[m_SolverIterationCount];
    if (m_Dynamic && !m_Body->isInWorld())
        --m_Scene.m_DynamicActorsOutsideWorld;
    for (Shape* shape : m_Shapes)
    {
        if (shape->m_TriggerObject)
            m_Scene.m_World->removeCollisionObject(shape->m_TriggerObject.get());
        m_Scene.ForgetShape(shape);
        delete shape;
    }
    m_Scene.ForgetBody(m_Body.get());
    if (m_Body->isInWorld())
        m_Scene.m_World->removeRigidBody(m_Body.get());
}

// Bullet takes mass, inertia and collision flags only from a body outside the world.
void Actor::RebuildBody()
{
    btDiscreteDynamicsWorld& world = *m_Scene.m_World;
    if (m_Body->isInWorld())
    {
        world.removeRigidBody(m_Body.get());
        if (m_Dynamic)
            ++m_Scene.m_DynamicActorsOutsideWorld;
    }
    const bool kinematic = (m_BodyFlags & kBodyKinematic) != 0;
    const bool moving = m_Dynamic && !kinematic;
    // Bullet does not step a body without shapes, which stays out of its world;
    // a joint's solver and islands must then see it as immovable, not as a body
    // of an island it has no place in.
    const bool outside = m_Compound->getNumChildShapes() == 0;
    if (m_MassFromShapes && m_Dynamic)
        ComputeMassFromShapes(m_Mass);
    // Bullet collides a lone shape in the body's own frame faster than a compound of one.
    btCollisionShape* geometry = m_Compound.get();
    if (m_Compound->getNumChildShapes() == 1 && m_Compound->getChildTransform(0) == btTransform::getIdentity())
        geometry = m_Compound->getChildShape(0);
    m_Body->setCollisionShape(geometry);
    const bool solved = moving && !outside;
    m_Body->setMassProps(solved ? m_Mass : 0.0f, solved ? ToBullet(m_Inertia) : btVector3(0, 0, 0));
    // Bullet refreshes the world inertia only once a body moves; a body held by a joint might never.
    m_Body->updateInertiaTensor();
    int flags = m_Body->getCollisionFlags() &
                ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT);
    if (!m_Dynamic)
        flags |= btCollisionObject::CF_STATIC_OBJECT;
    else if (kinematic || outside)
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    m_Body->setCollisionFlags(flags);
    m_Body->setFlags((m_BodyFlags & kBodyDisableGravity) != 0 ? BT_DISABLE_WORLD_GRAVITY : 0);
    const auto free = [this](uint32_t flag) { return (m_BodyFlags & flag) != 0 ? 0.0f : 1.0f; };
    m_Body->setLinearFactor(btVector3(free(kBodyFrozenPositionX), free(kBodyFrozenPositionY), free(kBodyFrozenPositionZ)));
    m_Body->setAngularFactor(btVector3(free(kBodyFrozenRotationX), free(kBodyFrozenRotationY), free(kBodyFrozenRotationZ)));
    m_Body->setUserIndex2(m_Shapes.empty() ? 0 : m_Shapes.front()->getGroup());
    ApplyContinuousCollision();
    ApplyMaterial();
    // An empty compound has no bounds to put into the broadphase.
    if (outside)
        return;
    world.addRigidBody(m_Body.get());
    if (m_Dynamic)
        --m_Scene.m_DynamicActorsOutsideWorld;
    if ((m_BodyFlags & kBodyDisableGravity) != 0)
        m_Body->setGravity(btVector3(0, 0, 0));
    if (kinematic)
        m_Body->setActivationState(DISABLE_DEACTIVATION);
    else if (m_Body->getActivationState() == DISABLE_DEACTIVATION)
        m_Body->forceActivationState(ACTIVE_TAG);
    if (moving)
        m_Body->activate(true);
}

Shape* Actor::createShape(const ShapeDesc& desc)
{
    if (!IsGeometryValid(desc))
        return nullptr;
    if (desc.group < 0 || desc.group > 31 || desc.radius <= 0.0f || desc.height < 0.0f || desc.halfExtents.x < 0.0f ||
        desc.halfExtents.y < 0.0f || desc.halfExtents.z < 0.0f)
        return nullptr;
    Shape* shape = new Shape(*this, desc);
    m_Shapes.push_back(shape);
    if (desc.trigger)
    {
        ++m_TriggerShapeCount;
        ++m_Scene.m_TriggerShapeCount;
        MoveTriggers();
        m_Scene.m_World->addCollisionObject(shape->m_TriggerObject.get());
        return shape;
    }
    btTransform actorInBody;
    actorInBody.setFromOpenGLMatrix(m_ActorInBodyFrame.data());
    m_Compound->addChildShape(actorInBody * LocalPose(desc),
                              shape->m_Geometry.get());
    RebuildBody();
    return shape;
}

void Actor::releaseShape(Shape& shape)
{
    auto found = std::find(m_Shapes.begin(), m_Shapes.end(), &shape);
    if (found == m_Shapes.end())
        return;
    m_Shapes.erase(found);
    m_Scene.ForgetShape(&shape);
    if (shape.m_TriggerObject)
    {
        --m_TriggerShapeCount;
        --m_Scene.m_TriggerShapeCount;
        m_Scene.m_World->removeCollisionObject(shape.m_TriggerObject.get());
    }
    else
    {
        m_Scene.ForgetBody(m_Body.get());
        m_Compound->removeChildShape(shape.m_Geometry.get());
        RebuildBody();
    }
    delete &shape;
}

void Actor::MoveTriggers()
{
    // Every dynamic actor comes here before each step; most have no triggers.
    if (m_TriggerShapeCount == 0)
        return;
    const btTransform pose = ActorPose();
    for (Shape* shape : m_Shapes)
        if (shape->m_TriggerObject)
            shape->m_TriggerObject->setWorldTransform(pose * LocalPose(shape->m_Desc));
}

void Actor::setGlobalPose(const Vec3& position, const Quat& rotation)
{
    PlaceBody(btTransform(ToBullet(rotation), ToBullet(position)));
    m_Body->setInterpolationWorldTransform(m_Body->getWorldTransform());
    // A sleeping body put elsewhere must answer for its new place: fall, be hit, be written back.
    wakeUp();
    // The body's bounds follow in PlaceBody.
    MoveTriggersAndBounds();
}

void Actor::MoveTriggersAndBounds()
{
    MoveTriggers();
    for (Shape* shape : m_Shapes)
        if (shape->m_TriggerObject)
            m_Scene.m_World->updateSingleAabb(shape->m_TriggerObject.get());
}

Vec3 Actor::getGlobalPosition() const
{
    // The actor's origin only: the body's pose applied to it, without the rotations' product.
    const btVector3 origin(m_ActorInBodyFrame[12], m_ActorInBodyFrame[13], m_ActorInBodyFrame[14]);
    return FromBullet(m_Body->getWorldTransform() * origin);
}

Quat Actor::getGlobalOrientation() const
{
    return FromBullet(ActorPose().getRotation());
}

void Actor::getGlobalPose(Vec3& position, Quat& rotation) const
{
    const btTransform pose = ActorPose();
    position = FromBullet(pose.getOrigin());
    rotation = FromBullet(pose.getRotation());
}

void Actor::MarkPushed()
{
    if (m_Pushed)
        return;
    m_Pushed = true;
    m_Scene.m_PushedActors.push_back(this);
}

void Actor::setActorGroup(int group)
{
    --m_Scene.m_ActorsInGroup[m_ActorGroup];
    m_ActorGroup = std::clamp(group, 0, 2);
    ++m_Scene.m_ActorsInGroup[m_ActorGroup];
}

void Actor::setMass(float mass)
{
    if (!m_Dynamic || mass <= 0.0f)
        return;
    m_Mass = mass;
    RebuildBody();
}

void Actor::setLinearDamping(float damping)
{
    m_Body->setDamping(damping, m_Body->getAngularDamping());
}

void Actor::setAngularDamping(float damping)
{
    m_Body->setDamping(m_Body->getLinearDamping(), damping);
}

void Actor::setBodyFlags(uint32_t flags)
{
    if (!m_Dynamic || flags == m_BodyFlags)
        return;
    m_BodyFlags = flags;
    RebuildBody();
}

void Actor::setLinearVelocity(const Vec3& velocity)
{
    if (!m_Dynamic)
        return;
    // Bullet masks forces by the frozen axes but not velocities set outright.
    m_Body->setLinearVelocity(ToBullet(velocity) * m_Body->getLinearFactor());
    m_Body->activate(true);
    MarkPushed();
}

Vec3 Actor::getLinearVelocity() const
{
    return FromBullet(m_Body->getLinearVelocity());
}

void Actor::setAngularVelocity(const Vec3& velocity)
{
    if (!m_Dynamic)
        return;
    m_Body->setAngularVelocity(ToBullet(velocity) * m_Body->getAngularFactor());
    m_Body->activate(true);
}

Vec3 Actor::getAngularVelocity() const
{
    return FromBullet(m_Body->getAngularVelocity());
}

void Actor::addForce(const Vec3& force, ForceMode mode)
{
    if (!m_Dynamic || (m_BodyFlags & kBodyKinematic) != 0)
        return;
    const btVector3 value = ToBullet(force);
    switch (mode)
    {
    case kForce:
        m_Body->applyCentralForce(value);
        break;
    case kImpulse:
    case kSmoothImpulse:
        m_Body->applyCentralImpulse(value);
        break;
    case kVelocityChange:
    case kSmoothVelocityChange:
        m_Body->setLinearVelocity(m_Body->getLinearVelocity() + value * m_Body->getLinearFactor());
        break;
    case kAcceleration:
        m_Body->applyCentralForce(value * m_Mass);
        break;
    }
    m_Body->activate(true);
    MarkPushed();
}

void Actor::setSleepVelocities(float linear, float angular)
{
    m_Body->setSleepingThresholds(linear, angular);
}

bool Actor::isSleeping() const
{
    return m_Body->getActivationState() == ISLAND_SLEEPING;
}

void Actor::wakeUp()
{
    if (m_Dynamic)
        m_Body->activate(true);
}

void Actor::putToSleep()
{
    if (!m_Dynamic || (m_BodyFlags & kBodyKinematic) != 0)
        return;
    m_Body->setLinearVelocity(btVector3(0, 0, 0));
    m_Body->setAngularVelocity(btVector3(0, 0, 0));
    m_Body->setActivationState(ISLAND_SLEEPING);
}

Scene::Scene()
    : m_ActorRooms(sizeof(Actor)), m_BodyRooms(sizeof(btRigidBody)),
      m_Configuration(std::make_unique<btSoftBodyRigidBodyCollisionConfiguration>(PoolSizes())),
      m_Dispatcher(std::make_unique<btCollisionDispatcher>(m_Configuration.get())),
      m_Broadphase(std::make_unique<btDbvtBroadphase>()),
      m_Solver(std::make_unique<btSequentialImpulseConstraintSolver>()),
      m_World(std::make_unique<btSoftRigidDynamicsWorld>(m_Dispatcher.get(), m_Broadphase.get(), m_Solver.get(),
                                                         m_Configuration.get())),
      m_Filter(std::make_unique<Filter>(*this))
{
    m_GroupCollision.fill(0xFFFFFFFFu);
    m_World->getPairCache()->setOverlapFilterCallback(m_Filter.get());
    // Bullet refreshes the bounds of the objects it moves; the kit refreshes
    // those it places itself. Refreshing every object each step would visit
    // the static actors and the sleeping bodies of a large scene for nothing.
    m_World->setForceUpdateAllAabbs(false);
    // Bounds left alone for a few steps move the object to the broadphase's
    // tree of still objects, which Bullet tidies by 1% of its leaves a step:
    // queries into a large settled scene walk that tree, so tidy it faster.
    static_cast<btDbvtBroadphase&>(*m_Broadphase).m_fupdates = 50;
    // The same answer on every run: no random order in the solver.
    m_World->getSolverInfo().m_solverMode &= ~SOLVER_RANDMIZE_ORDER;
    m_World->setInternalTickCallback(&Scene::AfterRigidStep, this, false);
    InstallMaterialCombiners();
    gCompoundChildShapePairCallback = &Scene::PartsMayCollide;
    gCompoundCompoundChildShapePairCallback = &Scene::PartsMayCollide;
}

Scene::~Scene()
{
    // Nothing reads it now, and it would make releasing every actor quadratic.
    m_MovedActors.clear();
    while (!m_Joints.empty())
        releaseJoint(*m_Joints.back());
    while (!m_BrokenJoints.empty())
        releaseJoint(*m_BrokenJoints.back());
    while (!m_Cloths.empty())
        releaseCloth(*m_Cloths.back());
    while (!m_Actors.empty())
        releaseActor(*m_Actors.back());
}

void Scene::setGravity(const Vec3& gravity)
{
    m_World->setGravity(ToBullet(gravity));
}

Vec3 Scene::getGravity() const
{
    return FromBullet(m_World->getGravity());
}

Actor* Scene::createActor(const ActorDesc& desc)
{
    if (desc.dynamic && desc.mass <= 0.0f)
        return nullptr;
    Actor* actor = new (m_ActorRooms.allocate()) Actor(*this, desc);
    actor->setMaxAngularVelocity(m_Parameters[kMaxAngularVelocity]);
    actor->setSleepVelocities(std::sqrt(m_Parameters[kDefaultSleepLinearVelocitySquared]),
                              std::sqrt(m_Parameters[kDefaultSleepAngularVelocitySquared]));
    m_Actors.push_back(actor);
    return actor;
}

void Scene::releaseActor(Actor& actor)
{
    auto found = std::find(m_Actors.begin(), m_Actors.end(), &actor);
    if (found == m_Actors.end())
        return;
    m_Actors.erase(found);
    if (actor.m_Pushed)
        std::erase(m_PushedActors, &actor);
    std::erase(m_MovedActors, &actor);
    DetachJoints(actor);
    DetachWheels(actor);
    for (Cloth* cloth : m_Cloths)
        cloth->ForgetBody(actor.m_Body.get());
    actor.~Actor();
    m_ActorRooms.release(&actor);
}

void Scene::setGroupCollisionFlag(int group1, int group2, bool collide)
{
    if (group1 < 0 || group1 > 31 || group2 < 0 || group2 > 31)
        return;
    const uint32_t bit1 = 1u << group1, bit2 = 1u << group2;
    m_GroupCollision[group1] = collide ? m_GroupCollision[group1] | bit2 : m_GroupCollision[group1] & ~bit2;
    m_GroupCollision[group2] = collide ? m_GroupCollision[group2] | bit1 : m_GroupCollision[group2] & ~bit1;
}

bool Scene::getGroupCollisionFlag(int group1, int group2) const
{
    if (group1 < 0 || group1 > 31 || group2 < 0 || group2 > 31)
        return false;
    return (m_GroupCollision[group1] >> group2 & 1u) != 0;
}

void Scene::setActorGroupPairFlags(int group1, int group2, int flags)
{
    if (group1 < 0 || group1 > 2 || group2 < 0 || group2 > 2)
        return;
    m_ActorGroupPairFlags[group1][group2] = flags;
    m_ActorGroupPairFlags[group2][group1] = flags;
}

void Scene::simulate(float dt)
{
    if (dt <= 0.0f)
    {
        Refresh();
        return;
    }
    // The solver takes the most iterations any awake actor asks for; when
    // every actor asks for the same, that is the answer without asking each.
    const int commonIterations = CommonSolverIterations();
    int iterations = std::max(commonIterations, 1);
    const auto countIterations = [&iterations](const Actor& actor) {
        if (actor.isDynamic() && !actor.isSleeping())
            iterations = std::max(iterations, actor.getSolverIterationCount());
    };
    // Most steps have no triggers to move and no contacts to report: then
    // the actors that were pushed are all that need looking at.
    const bool reporting = MayReportEvents();
    if (m_TriggerShapeCount > 0 || reporting || commonIterations == 0)
        for (Actor* actor : m_Actors)
            if (actor->isDynamic())
            {
                actor->MoveTriggers();
                if (reporting)
                    actor->m_VelocityBeforeStep = actor->getLinearVelocity();
                countIterations(*actor);
            }
    for (Actor* actor : m_PushedActors)
        actor->LimitPush(dt);
    m_PushedActors.clear();
    m_LastStep = dt;
    m_World->getSolverInfo().m_restitutionVelocityThreshold = -m_Parameters[kBounceThreshold];
    StepJoints(dt);
    StepWheels(dt);
    // Joint and wheel forces may have woken actors, whose counts then count too.
    if (!m_Joints.empty() || !m_Wheels.empty())
        for (const Actor* actor : m_Actors)
            countIterations(*actor);
    m_World->getSolverInfo().m_numIterations = iterations;
    // The engine owns the fixed step, so Bullet takes exactly one step of dt.
    const Vec3 gravity = getGravity();
    for (Cloth* cloth : m_Cloths)
        cloth->BeforeStep(dt, gravity);
    m_World->stepSimulation(dt, 0);
    // Only bodies that moved can have gone bad; Bullet's own list finds them without visiting the sleeping.
    m_MovedActors.clear();
    const btAlignedObjectArray<btRigidBody*>& bodies = m_World->getNonStaticRigidBodies();
    for (int i = 0; i < bodies.size(); ++i)
        if (bodies[i]->isActive() && bodies[i]->getUserIndex() == kActorObject)
        {
            Actor* actor = ActorOf(bodies[i]);
            actor->ClampMotion();
            m_MovedActors.push_back(actor);
        }
    // A body without shapes stays out of Bullet's world, where only a pose given to it moves it.
    if (m_DynamicActorsOutsideWorld > 0)
        for (Actor* actor : m_Actors)
            if (actor->isDynamic() && !actor->m_Body->isInWorld() && !actor->isSleeping())
                m_MovedActors.push_back(actor);
    ProjectJoints();
    for (Cloth* cloth : m_Cloths)
        cloth->AfterStep(dt);
    CollectEvents();
    BreakJoints();
}

// A dynamic actor's triggers are carried along only before each step, and a
// paused game takes none. The touches and overlaps are left as the last
// step saw them, so that the next one tells what changed meanwhile.
void Scene::Refresh()
{
    if (m_TriggerShapeCount > 0)
        for (Actor* actor : m_Actors)
            if (actor->isDynamic())
                actor->MoveTriggersAndBounds();
    m_World->performDiscreteCollisionDetection();
}

void Scene::ForgetBody(const btCollisionObject* body)
{
    std::erase_if(m_Touching, [body](const ObjectPair& pair) { return pair.first == body || pair.second == body; });
}

void Scene::ForgetShape(const Shape* shape)
{
    std::erase_if(m_IgnoredPairs, [shape](const ShapePair& pair) { return pair.first == shape || pair.second == shape; });
    std::erase_if(m_Overlapping, [shape](const ShapePair& pair) { return pair.first == shape || pair.second == shape; });
}

// Sorted copies answer which pairs the other step saw, so the diff grows with the pairs' count and
// their logarithm; the events keep the order of Bullet's manifolds.
void Scene::CollectTriggerEvents()
{
    const auto byPair = [](const OverlapRecord& a, const OverlapRecord& b) {
        return a.pair != b.pair ? a.pair < b.pair : a.order < b.order;
    };
    const auto samePair = [](const OverlapRecord& a, const OverlapRecord& b) { return a.pair == b.pair; };
    std::sort(m_OverlapRecords.begin(), m_OverlapRecords.end(), byPair);
    m_OverlapRecords.erase(std::unique(m_OverlapRecords.begin(), m_OverlapRecords.end(), samePair),
                           m_OverlapRecords.end());
    m_OverlapsInOrder.assign(m_OverlapRecords.begin(), m_OverlapRecords.end());
    std::sort(m_OverlapsInOrder.begin(), m_OverlapsInOrder.end(),
              [](const OverlapRecord& a, const OverlapRecord& b) { return a.order < b.order; });
    m_SortedShapePairs.assign(m_Overlapping.begin(), m_Overlapping.end());
    std::sort(m_SortedShapePairs.begin(), m_SortedShapePairs.end());

    for (const OverlapRecord& record : m_OverlapsInOrder)
    {
        const bool stays = std::binary_search(m_SortedShapePairs.begin(), m_SortedShapePairs.end(), record.pair);
        m_TriggerPairs.push_back(TriggerPair{stays ? kTriggerStay : kTriggerEnter, const_cast<Shape*>(record.pair.first),
                                             const_cast<Shape*>(record.pair.second)});
    }
    for (const ShapePair& pair : m_Overlapping)
        if (!std::binary_search(m_OverlapRecords.begin(), m_OverlapRecords.end(), OverlapRecord{pair, 0},
                                [](const OverlapRecord& a, const OverlapRecord& b) { return a.pair < b.pair; }))
            m_TriggerPairs.push_back(
                TriggerPair{kTriggerLeave, const_cast<Shape*>(pair.first), const_cast<Shape*>(pair.second)});
    m_Overlapping.clear();
    for (const OverlapRecord& record : m_OverlapsInOrder)
        m_Overlapping.push_back(record.pair);
}

int Scene::CommonSolverIterations() const
{
    int common = 0;
    for (size_t count = 1; count < m_ActorsWithIterations.size(); ++count)
        if (m_ActorsWithIterations[count] > 0)
        {
            if (common != 0)
                return 0;
            common = static_cast<int>(count);
        }
    return common;
}

bool Scene::MayReportEvents() const
{
    if (m_TriggerShapeCount > 0 || !m_Touching.empty() || !m_Overlapping.empty())
        return true;
    for (int a = 0; a < 3; ++a)
        for (int b = a; b < 3; ++b)
            if (m_ActorGroupPairFlags[a][b] != 0 && m_ActorsInGroup[a] > 0 && m_ActorsInGroup[b] > (a == b ? 1 : 0))
                return true;
    return false;
}

// The step's points go to storage the scene keeps, sorted by their pair of bodies so that the
// manifolds of one pair (a compound's parts have one each) meet; the pairs then report in the order
// their first point came, and their points and forces add up in the manifolds' order.
void Scene::CollectEvents()
{
    m_TriggerPairs.clear();
    m_OverlapRecords.clear();
    m_ContactRecords.clear();
    size_t reported = 0;
    if (!MayReportEvents())
    {
        m_ContactPairs.clear();
        return;
    }
    for (int m = 0; m < m_Dispatcher->getNumManifolds(); ++m)
    {
        const btPersistentManifold* manifold = m_Dispatcher->getManifoldByIndexInternal(m);
        const btCollisionObject* a = manifold->getBody0();
        const btCollisionObject* b = manifold->getBody1();
        // Cloth contacts are the cloth's own and make no pair events.
        if (a->getUserIndex() == kClothObject || b->getUserIndex() == kClothObject)
            continue;
        const bool trigger = a->getUserIndex() == kTriggerObject || b->getUserIndex() == kTriggerObject;
        // A trigger comes first in its pairs.
        if (b->getUserIndex() == kTriggerObject && a->getUserIndex() != kTriggerObject)
            std::swap(a, b);
        // Pairs whose actors ask for no contact reports need no records.
        if (!trigger && m_ActorGroupPairFlags[ActorOf(a)->getActorGroup()][ActorOf(b)->getActorGroup()] == 0)
            continue;
        const bool swapped = a != manifold->getBody0();
        for (int p = 0; p < manifold->getNumContacts(); ++p)
        {
            const btManifoldPoint& point = manifold->getContactPoint(p);
            if (point.getDistance() > (trigger ? 0.0f : kTouchDistance))
                continue;
            Shape* shapeA = swapped ? ChildShape(a, point.m_partId1, point.m_index1, point.getPositionWorldOnB())
                                    : ChildShape(a, point.m_partId0, point.m_index0, point.getPositionWorldOnA());
            Shape* shapeB = swapped ? ChildShape(b, point.m_partId0, point.m_index0, point.getPositionWorldOnA())
                                    : ChildShape(b, point.m_partId1, point.m_index1, point.getPositionWorldOnB());
            if (trigger)
            {
                m_OverlapRecords.push_back(OverlapRecord{ShapePair(shapeA, shapeB), m_OverlapRecords.size()});
                continue;
            }
            ContactRecord& record = m_ContactRecords.emplace_back();
            record.bodies = ObjectPair(a, b);
            record.order = m_ContactRecords.size() - 1;
            record.point.shapes[0] = shapeA;
            record.point.shapes[1] = shapeB;
            record.point.position = FromBullet(swapped ? point.getPositionWorldOnB() : point.getPositionWorldOnA());
            record.point.normal = FromBullet(swapped ? -point.m_normalWorldOnB : point.m_normalWorldOnB);
            // The solver's impulses act on the manifold's first body, along the normal and the two
            // friction directions it chose for the point.
            const btScalar perSecond = (swapped ? -1.0f : 1.0f) / std::max(m_LastStep, 1e-6f);
            record.normalForce = FromBullet(point.m_normalWorldOnB * (point.getAppliedImpulse() * perSecond));
            record.frictionForce = FromBullet((point.m_lateralFrictionDir1 * point.m_appliedImpulseLateral1 +
                                               point.m_lateralFrictionDir2 * point.m_appliedImpulseLateral2) *
                                              perSecond);
        }
    }
    CollectTriggerEvents();

    // Each pair's first record, in the order the pairs began in this step.
    std::sort(m_ContactRecords.begin(), m_ContactRecords.end(), [](const ContactRecord& a, const ContactRecord& b) {
        return a.bodies != b.bodies ? a.bodies < b.bodies : a.order < b.order;
    });
    m_PairStarts.clear();
    m_SortedTouching.clear();
    for (size_t r = 0; r < m_ContactRecords.size(); ++r)
        if (r == 0 || m_ContactRecords[r].bodies != m_ContactRecords[r - 1].bodies)
        {
            m_PairStarts.push_back(r);
            m_SortedTouching.push_back(m_ContactRecords[r].bodies);
        }
    const size_t pairCount = m_PairStarts.size();
    m_PairStarts.push_back(m_ContactRecords.size());
    m_PairsInOrder.resize(pairCount);
    for (size_t i = 0; i < pairCount; ++i)
        m_PairsInOrder[i] = i;
    std::sort(m_PairsInOrder.begin(), m_PairsInOrder.end(), [this](size_t a, size_t b) {
        return m_ContactRecords[m_PairStarts[a]].order < m_ContactRecords[m_PairStarts[b]].order;
    });

    // The pairs of the last step keep their storage for this one's.
    const auto nextPair = [this, &reported]() -> ContactPair& {
        if (reported == m_ContactPairs.size())
            return m_ContactPairs.emplace_back();
        ContactPair& pair = m_ContactPairs[reported];
        pair.normalForce = Vec3{};
        pair.frictionForce = Vec3{};
        pair.points.clear();
        return pair;
    };
    const auto report = [this, &reported](ContactPair& pair, const ObjectPair& key, int events) {
        pair.actors[0] = ActorOf(key.first);
        pair.actors[1] = ActorOf(key.second);
        for (int side = 0; side < 2; ++side)
            pair.shapes[side] = pair.actors[side]->getNbShapes() > 0 ? pair.actors[side]->getShape(0) : nullptr;
        const Vec3& a = pair.actors[0]->m_VelocityBeforeStep;
        const Vec3& b = pair.actors[1]->m_VelocityBeforeStep;
        pair.relativeVelocity = Vec3{a.x - b.x, a.y - b.y, a.z - b.z};
        pair.events = events & m_ActorGroupPairFlags[pair.actors[0]->getActorGroup()][pair.actors[1]->getActorGroup()];
        if (pair.events != 0)
            ++reported;
    };
    m_SortedTouchingBefore.assign(m_Touching.begin(), m_Touching.end());
    std::sort(m_SortedTouchingBefore.begin(), m_SortedTouchingBefore.end());
    for (size_t index : m_PairsInOrder)
    {
        const ObjectPair& key = m_ContactRecords[m_PairStarts[index]].bodies;
        ContactPair& pair = nextPair();
        for (size_t r = m_PairStarts[index]; r < m_PairStarts[index + 1]; ++r)
        {
            const ContactRecord& record = m_ContactRecords[r];
            pair.points.push_back(record.point);
            Add(pair.normalForce, record.normalForce);
            Add(pair.frictionForce, record.frictionForce);
        }
        const bool wasTouching = std::binary_search(m_SortedTouchingBefore.begin(), m_SortedTouchingBefore.end(), key);
        report(pair, key, wasTouching ? kTouching : kTouchStart | kTouching);
    }
    for (const ObjectPair& key : m_Touching)
        if (!std::binary_search(m_SortedTouching.begin(), m_SortedTouching.end(), key))
            report(nextPair(), key, kTouchEnd);
    m_ContactPairs.resize(reported);
    m_Touching.clear();
    for (size_t index : m_PairsInOrder)
        m_Touching.push_back(m_ContactRecords[m_PairStarts[index]].bodies);
}
} // namespace PhysicsKit
