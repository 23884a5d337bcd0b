// The kit's step with its contact and trigger reports against bare Bullet's
// step followed by a walk of its manifolds that gathers the same reports, in
// the same run: 200 boxes resting on a floor, 50 of them reaching into
// static triggers. Each side reports the pairs that touch and overlap, which
// began and which ended, with their points and summed normal forces.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "Benchmarks/Platform/PairedTiming.h"
#include "Benchmarks/Runtime/Dynamics/BareBulletWorld.h"
#include "Platform/PhysicsKit/PhysicsScene.h"

namespace
{
constexpr int kBoxCount = 200;
constexpr int kTriggerCount = 50;
constexpr int kRows = 20;
constexpr float kSpacing = 2.0f;
constexpr float kHalfBox = 0.5f;
constexpr float kFloorHalfSize = 30.0f;
// Off the box's centre, so that the trigger holds part of it and none of the floor.
constexpr float kTriggerOffset = 0.6f;
constexpr float kStep = 0.02f;
constexpr int kSettlingSteps = 100;
constexpr int kSteps = 300;
// The kit's default for every actor.
constexpr int kSolverIterations = 4;
// How near two shapes count as touching, as the kit has it.
constexpr float kTouchDistance = 0.01f;

btVector3 BoxPosition(int index)
{
    // Centred on the floor.
    const float columns = kBoxCount / kRows;
    return btVector3((index % kRows - 0.5f * (kRows - 1)) * kSpacing, kHalfBox,
                     (index / kRows - 0.5f * (columns - 1)) * kSpacing);
}

btVector3 TriggerPosition(int index)
{
    return BoxPosition(index) + btVector3(kTriggerOffset, kHalfBox, 0);
}

struct Reports
{
    size_t touching = 0;
    size_t overlapping = 0;
    // Pairs that began or ended in the step.
    size_t changed = 0;
};

class KitWorld
{
public:
    KitWorld()
    {
        using namespace PhysicsKit;
        m_Scene.setGravity(Vec3{0, -9.81f, 0});
        m_Scene.setActorGroupPairFlags(0, 0, kTouchStart | kTouchEnd | kTouching);
        ShapeDesc floor;
        floor.halfExtents = Vec3{kFloorHalfSize, 0.5f, kFloorHalfSize};
        Add(false, btVector3(0, -0.5f, 0), floor);
        ShapeDesc box;
        box.halfExtents = Vec3{kHalfBox, kHalfBox, kHalfBox};
        ShapeDesc trigger = box;
        trigger.trigger = true;
        for (int i = 0; i < kBoxCount; ++i)
            Add(true, BoxPosition(i), box);
        for (int i = 0; i < kTriggerCount; ++i)
            Add(false, TriggerPosition(i), trigger);
    }

    Reports Step()
    {
        using namespace PhysicsKit;
        m_Scene.simulate(kStep);
        Reports reports;
        for (const ContactPair& pair : m_Scene.getContactPairs())
        {
            reports.touching += (pair.events & kTouching) != 0 ? 1 : 0;
            reports.changed += (pair.events & (kTouchStart | kTouchEnd)) != 0 ? 1 : 0;
        }
        for (const TriggerPair& pair : m_Scene.getTriggerPairs())
        {
            reports.overlapping += pair.status != kTriggerLeave ? 1 : 0;
            reports.changed += pair.status != kTriggerStay ? 1 : 0;
        }
        return reports;
    }

private:
    void Add(bool dynamic, const btVector3& position, const PhysicsKit::ShapeDesc& shape)
    {
        PhysicsKit::ActorDesc desc;
        desc.dynamic = dynamic;
        desc.position = PhysicsKit::Vec3{position.x(), position.y(), position.z()};
        m_Scene.createActor(desc)->createShape(shape);
    }

    PhysicsKit::Scene m_Scene;
};

// The same scene as one would write it on Bullet alone, with the kit's body
// settings, and the reports gathered into storage kept across steps.
class BareWorld
{
public:
    BareWorld()
        : m_FloorShape(btVector3(kFloorHalfSize, 0.5f, kFloorHalfSize)),
          m_BoxShape(btVector3(kHalfBox, kHalfBox, kHalfBox)), m_Bullet(kSolverIterations)
    {
        m_Bullet.AddBody(m_FloorShape, 0.0f, btVector3(0, -0.5f, 0));
        for (int i = 0; i < kBoxCount; ++i)
            m_Bullet.AddBody(m_BoxShape, 1.0f, BoxPosition(i));
        for (int i = 0; i < kTriggerCount; ++i)
        {
            m_Triggers.push_back(std::make_unique<btCollisionObject>());
            btCollisionObject& trigger = *m_Triggers.back();
            trigger.setCollisionShape(&m_BoxShape);
            trigger.setWorldTransform(btTransform(btQuaternion::getIdentity(), TriggerPosition(i)));
            trigger.setCollisionFlags(btCollisionObject::CF_NO_CONTACT_RESPONSE | btCollisionObject::CF_STATIC_OBJECT);
            trigger.setActivationState(DISABLE_DEACTIVATION);
            m_Bullet.World().addCollisionObject(&trigger);
        }
    }

    ~BareWorld()
    {
        for (const std::unique_ptr<btCollisionObject>& trigger : m_Triggers)
            m_Bullet.World().removeCollisionObject(trigger.get());
    }

    Reports Step()
    {
        m_Bullet.World().stepSimulation(kStep, 0);
        std::swap(m_Touching, m_TouchingBefore);
        std::swap(m_Overlapping, m_OverlappingBefore);
        m_Touching.clear();
        m_Overlapping.clear();
        m_Points.clear();
        btCollisionDispatcher& dispatcher = m_Bullet.Dispatcher();
        for (int m = 0; m < dispatcher.getNumManifolds(); ++m)
        {
            const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(m);
            const Pair bodies(manifold->getBody0(), manifold->getBody1());
            const bool trigger = ((bodies.first->getCollisionFlags() | bodies.second->getCollisionFlags()) &
                                  btCollisionObject::CF_NO_CONTACT_RESPONSE) != 0;
            for (int p = 0; p < manifold->getNumContacts(); ++p)
            {
                const btManifoldPoint& point = manifold->getContactPoint(p);
                if (point.getDistance() > (trigger ? 0.0f : kTouchDistance))
                    continue;
                if (trigger)
                    m_Overlapping.push_back(bodies);
                else
                    m_Points.push_back(Point{bodies, point.getPositionWorldOnA(), point.m_normalWorldOnB,
                                             point.m_normalWorldOnB * (point.getAppliedImpulse() / kStep)});
            }
        }
        std::sort(m_Points.begin(), m_Points.end(),
                  [](const Point& a, const Point& b) { return a.bodies < b.bodies; });
        m_Forces.clear();
        for (size_t i = 0; i < m_Points.size(); ++i)
        {
            if (i == 0 || m_Points[i].bodies != m_Points[i - 1].bodies)
            {
                m_Touching.push_back(m_Points[i].bodies);
                m_Forces.push_back(btVector3(0, 0, 0));
            }
            m_Forces.back() += m_Points[i].force;
        }
        std::sort(m_Overlapping.begin(), m_Overlapping.end());
        m_Overlapping.erase(std::unique(m_Overlapping.begin(), m_Overlapping.end()), m_Overlapping.end());
        const size_t began = Missing(m_Touching, m_TouchingBefore) + Missing(m_Overlapping, m_OverlappingBefore);
        const size_t ended = Missing(m_TouchingBefore, m_Touching) + Missing(m_OverlappingBefore, m_Overlapping);
        return Reports{m_Touching.size(), m_Overlapping.size(), began + ended};
    }

private:
    using Pair = std::pair<const btCollisionObject*, const btCollisionObject*>;
    struct Point
    {
        Pair bodies;
        btVector3 position;
        btVector3 normal;
        btVector3 force;
    };

    // How many of the sorted pairs the other sorted list lacks.
    static size_t Missing(const std::vector<Pair>& pairs, const std::vector<Pair>& other)
    {
        return static_cast<size_t>(std::count_if(pairs.begin(), pairs.end(), [&other](const Pair& pair) {
            return !std::binary_search(other.begin(), other.end(), pair);
        }));
    }

    btBoxShape m_FloorShape;
    btBoxShape m_BoxShape;
    BareBulletWorld m_Bullet;
    std::vector<std::unique_ptr<btCollisionObject>> m_Triggers;
    std::vector<Point> m_Points;
    std::vector<btVector3> m_Forces;
    std::vector<Pair> m_Touching, m_TouchingBefore, m_Overlapping, m_OverlappingBefore;
};

// One iteration is one step of each world with its reports read, after both have settled.
void RestingContactsAndTriggerReports(benchmark::State& state)
{
    KitWorld kit;
    BareWorld bare;
    for (int i = 0; i < kSettlingSteps; ++i)
    {
        kit.Step();
        bare.Step();
    }
    Reports ours, reference;
    TimeAgainstReference(state, [&] { ours = kit.Step(); }, [&] { reference = bare.Step(); });
    state.counters["ours_touching"] = static_cast<double>(ours.touching);
    state.counters["reference_touching"] = static_cast<double>(reference.touching);
    state.counters["ours_overlapping"] = static_cast<double>(ours.overlapping);
    state.counters["reference_overlapping"] = static_cast<double>(reference.overlapping);
    // Both sides must have reported the same scene: every box on the floor, every trigger holding one.
    if (ours.touching != kBoxCount || reference.touching != kBoxCount || ours.overlapping != kTriggerCount ||
        reference.overlapping != kTriggerCount || ours.changed != reference.changed)
        state.SkipWithError("the two worlds disagree on the contacts and overlaps");
}
BENCHMARK(RestingContactsAndTriggerReports)->Iterations(kSteps)->Unit(benchmark::kMicrosecond);
} // namespace
