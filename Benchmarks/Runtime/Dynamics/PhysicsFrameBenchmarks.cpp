// The player's whole physics frame for 100 rendered boxes, apart or in a
// pile, against bare Bullet doing the same simulation and reading its poses,
// timed in the same iterations. Ours: the steps before, in and after the
// fixed step as the player's loop calls them (the kit's step, the pose
// write-back into the transforms and the change notices they send to the
// colliders and renderers), then the renderers' world bounds brought up to
// date as culling does first. Bullet's: the step, then for every body it
// keeps awake its pose read and its box's world bounds made from it.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "Benchmarks/Runtime/Dynamics/BareBulletWorld.h"
#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/Camera/Scene.h"
#include "Runtime/Dynamics/Collider.h"
#include "Runtime/Dynamics/PhysicsManager.h"
#include "Runtime/Dynamics/Rigidbody.h"
#include "Runtime/Filters/Mesh/LodMesh.h"
#include "Runtime/Filters/Mesh/MeshFilter.h"
#include "Runtime/Filters/Mesh/MeshRenderer.h"
#include "Runtime/Geometry/AABB.h"
#include "Runtime/Graphics/Transform.h"
#include "Runtime/Shaders/Material.h"
#include "Tests/Support/PhysicsTestSetup.h"

namespace
{
constexpr int kFrameBoxes = 100;
constexpr float kStep = 0.02f;
constexpr int kSolverIterations = 6;
// The steps of the player's 300 frames at 30 a second, 0.02 s each: the
// fall, the landing and the pile's growing contacts. The boxes fall flat:
// one landing on an edge parts the two worlds' poses by rounding alone.
constexpr int kFrames = 500;

// The boxes lie apart in rows of ten, a unit a side, and touch only the
// floor; or, a quarter a side, they fall into one pile five by five to a
// layer, which keeps them awake and touching, as the player's scenes of
// bodies do. A pile's chaos parts the two worlds' boxes, so there the bounds
// must agree in their mean height only.
struct FrameLayout
{
    bool pile = false;

    float BoxHalfSize() const { return pile ? 0.125f : 0.5f; }
    float FloorHalfSize() const { return pile ? 20.0f : 50.0f; }
    Vector3f Position(int index) const
    {
        if (!pile)
            return Vector3f((index % 10) * 2.0f, 2.0f + (index % 7) * 0.5f, (index / 10) * 2.0f);
        return Vector3f((index % 5) * 0.4f, 1.0f + (index / 25) * 1.0f, (index / 5 % 5) * 0.4f);
    }
};

int RegisterRenderingClasses()
{
    RegisterClass_MeshFilter();
    RegisterClass_Renderer();
    RegisterClass_MeshRenderer();
    Zorvo::RegisterClass_Material();
    Zorvo::RegisterClass_Scene();
    return 0;
}

template<class T>
T& MakeObject()
{
    auto* object = static_cast<T*>(CreateObjectFromClassID(T::kClassID, 0, kMemBaseObject, CreateLocked));
    object->Reset();
    return *object;
}

// A cube's eight corners are all the bounds need.
Mesh& MakeCubeCorners(float half)
{
    Mesh& mesh = MakeObject<Mesh>();
    std::vector<Vector3f> corners;
    for (int i = 0; i < 8; ++i)
        corners.emplace_back((i & 1) != 0 ? half : -half, (i & 2) != 0 ? half : -half, (i & 4) != 0 ? half : -half);
    mesh.SetVertices(corners.data(), static_cast<int>(corners.size()));
    return mesh;
}

// The boxes as the player has them: a transform, a box collider, a body, a mesh filter and a mesh renderer in the scene.
class EngineFrameWorld
{
public:
    explicit EngineFrameWorld(FrameLayout layout) : m_Physics(StartPhysicsForTests(&RegisterRenderingClasses).physics)
    {
        m_Physics->SetSolverIterationCount(kSolverIterations);
        auto& scene = MakeObject<Zorvo::Scene>();
        scene.AfterLoad(0);
        SetManagerInContext(ManagerContext::kScene, &scene);
        m_Scene = &scene;
        Transform& floor = MakePhysicsObject(Vector3f(0, -0.5f, 0), {BoxCollider::kClassID});
        static_cast<BoxCollider*>(floor.GetGameObject().FindComponent(BoxCollider::kClassID))->SetSize(
            Vector3f(2 * layout.FloorHalfSize(), 1, 2 * layout.FloorHalfSize()));
        Mesh& cube = MakeCubeCorners(layout.BoxHalfSize());
        for (int i = 0; i < kFrameBoxes; ++i)
        {
            Transform& box = MakePhysicsObject(layout.Position(i), {BoxCollider::kClassID, MeshFilter::kClassID});
            static_cast<BoxCollider*>(box.GetGameObject().FindComponent(BoxCollider::kClassID))
                ->SetSize(Vector3f(1, 1, 1) * (2 * layout.BoxHalfSize()));
            box.GetGameObject().FindComponentExact<MeshFilter>()->SetSharedMesh(&cube);
            auto& renderer = MakeObject<MeshRenderer>();
            renderer.PostReset();
            box.GetGameObject().AddComponentInternal(&renderer);
            renderer.AfterLoad(Zorvo::kActivateAfterLoad);
            auto* body = static_cast<Rigidbody*>(CreateObjectFromClassID(Rigidbody::kClassID, 0, kMemBaseObject, CreateLocked));
            body->Reset();
            box.GetGameObject().AddComponentInternal(body);
            body->AfterLoad(Zorvo::kActivateAfterLoad);
            m_Renderers.push_back(&renderer);
        }
        Renderer::UpdateQueuedRenderers();
        m_Scene->RefreshRendererNodes();
    }

    // The renderers leave the scene before it goes.
    ~EngineFrameWorld()
    {
        for (MeshRenderer* renderer : m_Renderers)
            renderer->SetEnabled(false);
        StopPhysicsForTests();
    }

    void Frame()
    {
        m_Physics->BeforeFixedSteps();
        m_Physics->FixedStep();
        m_Physics->AfterFixedSteps();
        m_Scene->RefreshRendererNodes();
    }

    // -1 for a renderer the scene does not hold.
    int SceneHandle(int box) const { return m_Renderers[box]->GetSceneHandle(); }
    const AABB& Bounds(int box) const { return m_Scene->GetNodeBounds(SceneHandle(box)); }

private:
    PhysicsManager* m_Physics;
    Zorvo::Scene* m_Scene = nullptr;
    std::vector<MeshRenderer*> m_Renderers;
};

// The same boxes in Bullet, each with the pose and world bounds a renderer would keep.
class BareFrameWorld
{
public:
    explicit BareFrameWorld(FrameLayout layout)
        : m_FloorShape(btVector3(layout.FloorHalfSize(), 0.5f, layout.FloorHalfSize())),
          m_BoxShape(btVector3(1, 1, 1) * layout.BoxHalfSize()), m_BoxHalfSize(layout.BoxHalfSize()),
          m_Bullet(kSolverIterations), m_Bounds(kFrameBoxes)
    {
        m_Bullet.AddBody(m_FloorShape, 0.0f, btVector3(0, -0.5f, 0));
        for (int i = 0; i < kFrameBoxes; ++i)
        {
            const Vector3f p = layout.Position(i);
            m_Bullet.AddBody(m_BoxShape, 1.0f, btVector3(p.x, p.y, p.z));
            ReadBounds(i);
        }
    }

    void Frame()
    {
        m_Bullet.World().stepSimulation(kStep, 0);
        for (int i = 0; i < kFrameBoxes; ++i)
            if (m_Bullet.Bodies()[i + 1]->isActive())
                ReadBounds(i);
    }

    const AABB& Bounds(int box) const { return m_Bounds[box]; }

private:
    void ReadBounds(int box)
    {
        const btTransform& pose = m_Bullet.Bodies()[box + 1]->getWorldTransform();
        const btVector3& origin = pose.getOrigin();
        const btQuaternion rotation = pose.getRotation();
        TransformAABB(AABB(Vector3f::zero, Vector3f(1, 1, 1) * m_BoxHalfSize), Vector3f(origin.x(), origin.y(), origin.z()),
                      Quaternionf(rotation.x(), rotation.y(), rotation.z(), rotation.w()), m_Bounds[box]);
    }

    btBoxShape m_FloorShape;
    btBoxShape m_BoxShape;
    float m_BoxHalfSize;
    BareBulletWorld m_Bullet;
    std::vector<AABB> m_Bounds;
};

// The largest distance between a box's bounds in the two worlds (centre or
// extent), and the distance between their mean bounds heights.
struct BoundsDifference
{
    float largest = 0.0f;
    float meanHeight = 0.0f;
};

BoundsDifference CompareBounds(const EngineFrameWorld& engine, const BareFrameWorld& bare)
{
    BoundsDifference difference;
    for (int i = 0; i < kFrameBoxes; ++i)
    {
        if (engine.SceneHandle(i) == -1)
            return {INFINITY, INFINITY};
        const AABB& ours = engine.Bounds(i);
        const AABB& theirs = bare.Bounds(i);
        difference.largest = std::max({difference.largest, Magnitude(ours.GetCenter() - theirs.GetCenter()),
                                       Magnitude(ours.GetExtent() - theirs.GetExtent())});
        difference.meanHeight += (ours.GetCenter().y - theirs.GetCenter().y) / kFrameBoxes;
    }
    difference.meanHeight = std::fabs(difference.meanHeight);
    return difference;
}

// In the player the rest of the frame (drawing above all) passes through
// the caches between two physics frames; this sweep, outside the timing,
// stands in for it before each side's frame.
class CacheSweep
{
public:
    CacheSweep() : m_Bytes(kSweepBytes, 1) {}
    void Sweep()
    {
        for (size_t i = 0; i < m_Bytes.size(); i += 64)
            m_Bytes[i] = static_cast<unsigned char>(m_Bytes[i] + 1);
        benchmark::DoNotOptimize(m_Bytes.data());
    }

private:
    // Past the second-level cache of the benchmark machine's cores, within its shared third level.
    static constexpr size_t kSweepBytes = 8u << 20;
    std::vector<unsigned char> m_Bytes;
};

// One iteration is one frame of each world; the bounds are compared after
// every frame, outside the timing. The first argument is the layout (1 the
// pile); the second sweeps the caches before each side's frame (1), as the
// rest of the player's frame does, or runs the frames back to back (0).
void HundredRenderedBoxesPhysicsFrame(benchmark::State& state)
{
    const FrameLayout layout{state.range(0) != 0};
    const bool cold = state.range(1) != 0;
    EngineFrameWorld engine(layout);
    BareFrameWorld bare(layout);
    CacheSweep sweep;
    BoundsDifference worst = CompareBounds(engine, bare);
    using Clock = std::chrono::steady_clock;
    double oursSeconds = 0.0, referenceSeconds = 0.0;
    for (auto _ : state)
    {
        if (cold)
            sweep.Sweep();
        const auto t0 = Clock::now();
        engine.Frame();
        const auto t1 = Clock::now();
        if (cold)
            sweep.Sweep();
        const auto t2 = Clock::now();
        bare.Frame();
        const auto t3 = Clock::now();
        oursSeconds += std::chrono::duration<double>(t1 - t0).count();
        referenceSeconds += std::chrono::duration<double>(t3 - t2).count();
        state.PauseTiming();
        const BoundsDifference difference = CompareBounds(engine, bare);
        worst.largest = std::max(worst.largest, difference.largest);
        worst.meanHeight = std::max(worst.meanHeight, difference.meanHeight);
        state.ResumeTiming();
    }
    state.counters["ratio"] = referenceSeconds > 0.0 ? oursSeconds / referenceSeconds : 0.0;
    state.counters["ours_us"] = benchmark::Counter(oursSeconds * 1e6, benchmark::Counter::kAvgIterations);
    state.counters["reference_us"] = benchmark::Counter(referenceSeconds * 1e6, benchmark::Counter::kAvgIterations);
    state.counters["largest_bounds_difference"] = worst.largest;
    state.counters["mean_height_difference"] = worst.meanHeight;
    if (layout.pile ? !(worst.meanHeight <= 0.1f) : !(worst.largest <= 1e-4f))
        state.SkipWithError("the two worlds' boxes have different bounds");
}
BENCHMARK(HundredRenderedBoxesPhysicsFrame)
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->Iterations(kFrames)
    ->Unit(benchmark::kMicrosecond);
} // namespace
