// The physics world against bare Bullet on the same scenes, in the same run:
// the engine's fixed step (the kit's step, the pose write-back into the
// transforms, the contact messages) against btDiscreteDynamicsWorld's step
// for 1,000 boxes falling onto a plane and settling, for 100 boxes apart or
// in a pile, where a fixed cost per step would show, and for 1,000 to 5,000
// boxes, whose cost per box shows whether a step grows linearly with them;
// and 10,000 closest-hit rays into a scene of 1,000 bodies.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "Benchmarks/Platform/PairedTiming.h"
#include "Benchmarks/Runtime/Dynamics/BareBulletWorld.h"
#include "Platform/PhysicsKit/PhysicsScene.h"
#include "Runtime/Dynamics/Collider.h"
#include "Runtime/Dynamics/PhysicsManager.h"
#include "Runtime/Dynamics/Rigidbody.h"
#include "Runtime/Graphics/Transform.h"
#include "Tests/Support/PhysicsTestSetup.h"

namespace
{
constexpr int kBoxCount = 1000;
constexpr int kRows = 40;
constexpr float kSpacing = 2.0f;
constexpr float kDropHeight = 4.0f;
constexpr float kStep = 0.02f;
// Long enough for every box to land and sleep.
constexpr int kSettlingSteps = 300;
constexpr int kRayCount = 10000;
// Both worlds solve with the physics manager's default.
constexpr int kSolverIterations = 6;

Vector3f BoxPosition(int index)
{
    return Vector3f((index % kRows) * kSpacing, kDropHeight + (index % 7) * 0.5f, (index / kRows) * kSpacing);
}

// Wide enough for the longest series' rows.
constexpr float kFloorHalfSize = 300.0f;

// The boxes either lie apart in rows and touch only the floor, or fall into
// one pile: boxes 0.25 a side in a grid 0.4 apart, five by five to a layer,
// the layers dropped from 1 to 5 units.
struct Layout
{
    bool pile = false;

    float BoxHalfSize() const { return pile ? 0.125f : 0.5f; }
    float FloorHalfSize() const { return pile ? 20.0f : kFloorHalfSize; }
    Vector3f Position(int index) const
    {
        if (!pile)
            return BoxPosition(index);
        return Vector3f((index % 5) * 0.4f, 1.0f + (index / 25) * 1.0f, (index / 5 % 5) * 0.4f);
    }
};

// The engine's physics world: a floor and the boxes as game objects with colliders and bodies.
class EngineWorld
{
public:
    explicit EngineWorld(int boxCount = kBoxCount, Layout layout = {}) : m_Physics(StartPhysicsForTests().physics)
    {
        m_Physics->SetSolverIterationCount(kSolverIterations);
        Transform& floor = MakePhysicsObject(Vector3f(0, -0.5f, 0), {BoxCollider::kClassID});
        static_cast<BoxCollider*>(floor.GetGameObject().FindComponent(BoxCollider::kClassID))
            ->SetSize(Vector3f(2 * layout.FloorHalfSize(), 1, 2 * layout.FloorHalfSize()));
        for (int i = 0; i < boxCount; ++i)
        {
            Zorvo::GameObject& box =
                MakePhysicsObject(layout.Position(i), {BoxCollider::kClassID, Rigidbody::kClassID}).GetGameObject();
            static_cast<BoxCollider*>(box.FindComponent(BoxCollider::kClassID))->SetSize(Vector3f(1, 1, 1) * (2 * layout.BoxHalfSize()));
            m_Bodies.push_back(static_cast<Rigidbody*>(box.FindComponent(Rigidbody::kClassID)));
        }
    }

    ~EngineWorld() { StopPhysicsForTests(); }

    void Step() { m_Physics->FixedStep(); }

    bool Raycast(const Ray& ray, float distance, RaycastHit& hit) const
    {
        return m_Physics->Raycast(ray, distance, hit, -5);
    }

    int AwakeBodies() const
    {
        return static_cast<int>(std::count_if(m_Bodies.begin(), m_Bodies.end(), [](const Rigidbody* body) { return !body->IsSleeping(); }));
    }

    const std::vector<Rigidbody*>& Bodies() const { return m_Bodies; }

private:
    PhysicsManager* m_Physics;
    std::vector<Rigidbody*> m_Bodies;
};

// The same scene in Bullet as one would write it without the engine. Its
// boxes share one shape, as one would write it; the kit's colliders each have
// their own, which costs it nothing measurable.
class BareWorld
{
public:
    explicit BareWorld(int boxCount = kBoxCount, Layout layout = {})
        : m_FloorShape(btVector3(layout.FloorHalfSize(), 0.5f, layout.FloorHalfSize())),
          m_BoxShape(btVector3(1, 1, 1) * layout.BoxHalfSize()), m_Bullet(kSolverIterations)
    {
        m_Bullet.AddBody(m_FloorShape, 0.0f, btVector3(0, -0.5f, 0));
        for (int i = 0; i < boxCount; ++i)
        {
            const Vector3f p = layout.Position(i);
            m_Bullet.AddBody(m_BoxShape, 1.0f, btVector3(p.x, p.y, p.z));
        }
    }

    void Step() { m_Bullet.World().stepSimulation(kStep, 0); }

    int AwakeBodies() const
    {
        const std::vector<std::unique_ptr<btRigidBody>>& bodies = m_Bullet.Bodies();
        return static_cast<int>(std::count_if(bodies.begin() + 1, bodies.end(),
                                              [](const std::unique_ptr<btRigidBody>& body) { return body->isActive(); }));
    }

    const std::vector<std::unique_ptr<btRigidBody>>& Bodies() const { return m_Bullet.Bodies(); }

    bool Raycast(const btVector3& from, const btVector3& to)
    {
        btCollisionWorld::ClosestRayResultCallback result(from, to);
        m_Bullet.World().rayTest(from, to, result);
        return result.hasHit();
    }

private:
    btBoxShape m_FloorShape;
    btBoxShape m_BoxShape;
    BareBulletWorld m_Bullet;
};

// The bodies each world has left awake, which must be none once both have settled.
void CountAwake(benchmark::State& state, const EngineWorld& engine, const BareWorld& bare)
{
    state.counters["ours_awake"] = engine.AwakeBodies();
    state.counters["reference_awake"] = bare.AwakeBodies();
}

// The largest distance between a box's position in the two worlds, whose
// transforms the engine's step writes back from its bodies; and the two
// piles' mean heights, which agree where a pile's chaos parts the boxes.
struct PoseDifference
{
    float largest = 0.0f;
    float meanHeight = 0.0f;
};

PoseDifference ComparePoses(const EngineWorld& engine, const BareWorld& bare)
{
    PoseDifference difference;
    for (size_t i = 0; i < engine.Bodies().size(); ++i)
    {
        const Vector3f ours =
            static_cast<Transform*>(engine.Bodies()[i]->GetGameObject().FindComponent(Transform::kClassID))->GetPosition();
        const btVector3& theirs = bare.Bodies()[i + 1]->getWorldTransform().getOrigin();
        difference.largest = std::max(difference.largest, Magnitude(ours - Vector3f(theirs.x(), theirs.y(), theirs.z())));
        difference.meanHeight += (ours.y - theirs.y()) / static_cast<float>(engine.Bodies().size());
    }
    difference.meanHeight = std::fabs(difference.meanHeight);
    return difference;
}

// One iteration is one fixed step of each world; the run covers the fall and the settling.
void BoxesFallAndSettle(benchmark::State& state)
{
    EngineWorld engine;
    BareWorld bare;
    TimeAgainstReference(state, [&engine] { engine.Step(); }, [&bare] { bare.Step(); });
    CountAwake(state, engine, bare);
}
BENCHMARK(BoxesFallAndSettle)->Iterations(kSettlingSteps)->Unit(benchmark::kMicrosecond);

// A few bodies, where what the engine adds to each step counts most: 100
// boxes, each step of each world timed while they fall and land, apart in
// rows (0), where both worlds' boxes end in the same places, or into one
// pile (1), whose contacts Bullet solves with the kit's averaged friction on
// one side and a product of the same value on the other, so that the pile
// settles alike, its mean height within half a box, but not box for box.
void HundredBoxesFallAndSettle(benchmark::State& state)
{
    constexpr int kFewBoxes = 100;
    const Layout layout{state.range(0) != 0};
    EngineWorld engine(kFewBoxes, layout);
    BareWorld bare(kFewBoxes, layout);
    TimeAgainstReference(state, [&engine] { engine.Step(); }, [&bare] { bare.Step(); });
    CountAwake(state, engine, bare);
    const PoseDifference difference = ComparePoses(engine, bare);
    state.counters["largest_pose_difference"] = difference.largest;
    state.counters["mean_height_difference"] = difference.meanHeight;
    if (layout.pile ? difference.meanHeight > 0.1f : difference.largest > 1e-4f)
        state.SkipWithError("the two worlds' boxes came to rest in different places");
}
BENCHMARK(HundredBoxesFallAndSettle)->Arg(0)->Arg(1)->Iterations(kSettlingSteps)->Unit(benchmark::kMicrosecond);

// The same fall for 1,000 to 5,000 boxes: "ours_per_box_ns", our step over
// the box count, stays level when the step grows linearly with the boxes.
void StepCostPerBox(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    EngineWorld engine(count);
    BareWorld bare(count);
    TimeAgainstReference(state, [&engine] { engine.Step(); }, [&bare] { bare.Step(); });
    CountAwake(state, engine, bare);
    const auto perBox = [&state, count](const char* side) {
        return benchmark::Counter(state.counters[side].value * 1000.0 / count, benchmark::Counter::kAvgIterations);
    };
    state.counters["ours_per_box_ns"] = perBox("ours_us");
    state.counters["reference_per_box_ns"] = perBox("reference_us");
}
BENCHMARK(StepCostPerBox)
    ->DenseRange(1000, 5000, 1000)
    ->Iterations(kSettlingSteps)
    ->Unit(benchmark::kMicrosecond);

// Rays straight down onto the settled boxes and the floor between them, the
// same rays on both sides; one iteration is all 10,000.
void RaysIntoAThousandBodies(benchmark::State& state)
{
    EngineWorld engine;
    BareWorld bare;
    for (int i = 0; i < kSettlingSteps; ++i)
    {
        engine.Step();
        bare.Step();
    }
    std::mt19937 random(7);
    std::uniform_real_distribution<float> x(-1.0f, kRows * kSpacing), z(-1.0f, (kBoxCount / kRows) * kSpacing);
    std::vector<Vector3f> origins;
    for (int i = 0; i < kRayCount; ++i)
        origins.emplace_back(x(random), 50.0f, z(random));
    constexpr float kLength = 100.0f;
    int engineHits = 0, bareHits = 0;
    TimeAgainstReference(
        state,
        [&] {
            RaycastHit hit;
            for (const Vector3f& origin : origins)
                engineHits += engine.Raycast(Ray(origin, Vector3f(0, -1, 0)), kLength, hit) ? 1 : 0;
        },
        [&] {
            for (const Vector3f& origin : origins)
                bareHits += bare.Raycast(btVector3(origin.x, origin.y, origin.z),
                                         btVector3(origin.x, origin.y - kLength, origin.z))
                                ? 1
                                : 0;
        });
    // Both sides must have done the same work: every ray reaches the floor at least.
    if (engineHits != bareHits)
        state.SkipWithError("the two worlds disagree on the rays");
}
BENCHMARK(RaysIntoAThousandBodies)->Unit(benchmark::kMillisecond);
} // namespace
