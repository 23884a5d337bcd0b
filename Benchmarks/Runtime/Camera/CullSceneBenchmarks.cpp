// One camera's scene cull over 1k to 100k registered renderers, by planes
// only and with every renderer in a three-level LOD group; the reference is
// the bare plane test over the same boxes, the floor of any scene cull.

#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <vector>

#include "Runtime/BaseClasses/BaseObject.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/Camera/BaseRenderer.h"
#include "Runtime/Camera/LODGroup.h"
#include "Runtime/Camera/LODGroupManager.h"
#include "Runtime/Camera/ProjectionPlanes.h"
#include "Runtime/Camera/Scene.h"
#include "Runtime/Geometry/Intersection.h"

namespace
{
// A renderer with fixed world bounds.
class BoxRenderer : public BaseRenderer
{
public:
    explicit BoxRenderer(const Vector3f& center) : BaseRenderer(kRendererIntermediate)
    {
        m_TransformInfo.worldAABB = AABB(center, Vector3f(0.5f, 0.5f, 0.5f));
        m_TransformDirty = false;
        m_BoundsDirty = false;
    }
    void Render(int, const VertexChannelBindings&) override {}
    void RefreshWorldTransform() override {}
    int GetLayer() const override { return 0; }
    int GetMaterialCount() const override { return 0; }
    PPtr<Zorvo::Material> GetMaterial(int) const override { return PPtr<Zorvo::Material>(); }
};

bool CountNode(void* userData, const SceneNode&, const AABB&)
{
    ++*static_cast<int64_t*>(userData);
    return true;
}

// Renderers spread through a 1000-unit cube around a 60-degree camera at
// the origin looking down +z; in LOD groups of three, one per level.
class CullingLevel
{
public:
    CullingLevel(int count, bool lodGroups)
    {
        ResetObjectSystemForTests();
        ResetManagerContextForTests();
        Zorvo::RegisterClass_Scene();
        RegisterClass_LODGroup();
        RegisterAllClasses();
        InitializeAllClasses();
        InitializeManagerContext();
        Zorvo::GameObject::InitializeMessageIdentifiers();
        Object::CallClassInitFunctions();
        m_Scene = static_cast<Zorvo::Scene*>(
            CreateObjectFromClassID(Zorvo::Scene::kClassID, 0, kMemBaseObject, CreateLocked));
        SetManagerInContext(ManagerContext::kScene, m_Scene);

        std::mt19937 random(7);
        std::uniform_real_distribution<float> place(-500.0f, 500.0f);
        for (int i = 0; i < count; ++i)
        {
            m_Renderers.push_back(std::make_unique<BoxRenderer>(Vector3f(place(random), place(random), place(random))));
            m_Scene->AddRenderer(*m_Renderers.back());
        }
        if (lodGroups)
            GroupInThrees();

        Matrix4x4f projection;
        projection.SetPerspective(60.0f, 1.0f, 0.3f, 1000.0f);
        Matrix4x4f view;
        view.SetScale(Vector3f(1, 1, -1));
        parameters.worldToClipMatrix = projection * view;
        ExtractProjectionPlanes(parameters.worldToClipMatrix, parameters.planes);
        parameters.planeCount = kPlaneFrustumCount;
        parameters.cullingMask = ~0u;
        parameters.layerCull = 0;
        parameters.lodFieldOfView = 60.0f;
        parameters.lodPosition = Vector3f(0, 0, 0);
        parameters.position = Vector3f(0, 0, 0);
    }

    ~CullingLevel()
    {
        while (m_Scene->GetNodeCount() > 0)
            m_Scene->RemoveRenderer(0);
        m_Groups.clear();
        Object::Delete(m_Scene);
        Object::CallClassCleanupFunctions();
        ResetManagerContextForTests();
        ResetObjectSystemForTests();
    }

    int64_t Cull()
    {
        int64_t visible = 0;
        m_Scene->CullScene(parameters, &CountNode, &visible, nullptr);
        m_Scene->EndFrameVisibility();
        return visible;
    }

    const AABB& GetBounds(int index) const { return m_Scene->GetNodeBounds(index); }
    int GetCount() const { return m_Scene->GetNodeCount(); }

    CullingParameters parameters;

private:
    struct ObjectDeleter
    {
        void operator()(LODGroup* group) const { Object::Delete(group); }
    };

    // Group g records renderers 3g .. 3g + 2 as its levels 0, 1, 2 at their
    // centre, with a size of 4 (switches near 58, 115 and 346 units).
    void GroupInThrees()
    {
        LODGroupManager& manager = *GetLODGroupManager();
        std::vector<LOD> levels(3);
        levels[0].screenRelativeHeight = 0.06f;
        levels[1].screenRelativeHeight = 0.03f;
        levels[2].screenRelativeHeight = 0.01f;
        for (int first = 0; first + 2 < m_Scene->GetNodeCount(); first += 3)
        {
            auto* group = static_cast<LODGroup*>(CreateObjectFromClassID(LODGroup::kClassID, 0, kMemBaseObject, CreateLocked));
            m_Groups.emplace_back(group);
            group->SetLODs(levels);
            manager.AddLODGroup(*group, m_Scene->GetNodeBounds(first).GetCenter(), 4.0f);
            for (int level = 0; level < 3; ++level)
            {
                SceneNode& node = m_Scene->GetNode(first + level);
                node.lodGroup = group->GetLODGroupIndex();
                node.lodMask = 1u << level;
            }
        }
    }

    Zorvo::Scene* m_Scene = nullptr;
    std::vector<std::unique_ptr<BoxRenderer>> m_Renderers;
    std::vector<std::unique_ptr<LODGroup, ObjectDeleter>> m_Groups;
};

void RunCull(benchmark::State& state, bool lodGroups)
{
    CullingLevel level(static_cast<int>(state.range(0)), lodGroups);
    int64_t visible = 0;
    for (auto _ : state)
    {
        visible = level.Cull();
        benchmark::DoNotOptimize(visible);
    }
    state.counters["visible"] = static_cast<double>(visible);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void CullScenePlanes(benchmark::State& state)
{
    RunCull(state, false);
}

void CullSceneLODGroups(benchmark::State& state)
{
    RunCull(state, true);
}

// The reference: the frustum test alone over the scene's boxes.
void CullScenePlaneTestReference(benchmark::State& state)
{
    CullingLevel level(static_cast<int>(state.range(0)), false);
    int64_t visible = 0;
    for (auto _ : state)
    {
        visible = 0;
        for (int i = 0; i < level.GetCount(); ++i)
            visible += TestAABBAgainstPlanes(level.GetBounds(i), level.parameters.planes, level.parameters.planeCount);
        benchmark::DoNotOptimize(visible);
    }
    state.counters["visible"] = static_cast<double>(visible);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
} // namespace

BENCHMARK(CullScenePlaneTestReference)->Arg(1000)->Arg(10000)->Arg(100000);
BENCHMARK(CullScenePlanes)->Arg(1000)->Arg(10000)->Arg(100000);
BENCHMARK(CullSceneLODGroups)->Arg(1000)->Arg(10000)->Arg(100000);
