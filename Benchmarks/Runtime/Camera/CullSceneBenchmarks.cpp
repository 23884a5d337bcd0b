// One camera's scene cull over 1k to 100k registered renderers, by planes
// only, with every renderer in a three-level LOD group, and through the
// occlusion layer over rooms in a row; the cull by planes is paired in each
// iteration with its reference, the bare plane test over the same boxes, the
// floor of any scene cull.

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "Runtime/BaseClasses/BaseObject.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/Camera/BaseRenderer.h"
#include "Runtime/Camera/LODGroup.h"
#include "Runtime/Camera/LODGroupManager.h"
#include "Runtime/Camera/OcclusionPortal.h"
#include "Runtime/Camera/Scene.h"
#include "Runtime/Filters/Mesh/MeshRenderer.h"
#include "Runtime/Geometry/Intersection.h"
#include "Runtime/Geometry/ProjectionPlanes.h"
#include "Runtime/Graphics/Transform.h"
#include "Tests/Support/ClassStartUp.h"
#include "Tools/OcclusionWriter/OcclusionWriter.h"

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
// (0, 0, 1) looking down +z; in LOD groups of three, one per level.
class CullingLevel
{
public:
    enum Kind
    {
        kPlanesOnly,
        kLODGroups,
        kOcclusion
    };

    CullingLevel(int count, Kind kind)
    {
        ResetObjectSystemForTests();
        ResetManagerContextForTests();
        RegisterGameObjectClasses();
        RegisterClass_Transform();
        RegisterClass_MeshRenderer();
        RegisterClass_OcclusionPortal();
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
            const Vector3f position(place(random), place(random), place(random));
            if (kind == kOcclusion)
                AddMeshRenderer(position);
            else
            {
                m_Renderers.push_back(std::make_unique<BoxRenderer>(position));
                m_Scene->AddRenderer(*m_Renderers.back());
            }
        }
        if (kind == kLODGroups)
            GroupInThrees();
        if (kind == kOcclusion)
            MakeRooms();

        Matrix4x4f projection;
        projection.SetPerspective(60.0f, 1.0f, 0.3f, 1000.0f);
        Matrix4x4f view;
        view.SetScale(Vector3f(1, 1, -1));
        view.Get(2, 3) = 1.0f;
        parameters.worldToClipMatrix = projection * view;
        ExtractProjectionPlanes(parameters.worldToClipMatrix, parameters.planes);
        parameters.planeCount = kPlaneFrustumCount;
        parameters.cullingMask = ~0u;
        parameters.layerCull = 0;
        parameters.lodFieldOfView = 60.0f;
        parameters.lodPosition = Vector3f(0, 0, 1);
        parameters.position = Vector3f(0, 0, 1);
        parameters.useOcclusionCulling = true;
    }

    // Without occlusion data the placeholders go like any node.
    ~CullingLevel()
    {
        m_Groups.clear();
        for (auto it = m_Objects.rbegin(); it != m_Objects.rend(); ++it)
            Object::Delete(*it);
        m_Scene->SetOcclusionData({});
        while (m_Scene->GetNodeCount() > 0)
            m_Scene->RemoveRenderer(0);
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

    template<class T>
    T& Make()
    {
        auto* object = static_cast<T*>(CreateObjectFromClassID(T::kClassID, 0, kMemBaseObject, CreateLocked));
        m_Objects.push_back(object);
        object->Reset();
        return *object;
    }

    void AddMeshRenderer(const Vector3f& position)
    {
        auto& gameObject = Make<Zorvo::GameObject>();
        gameObject.Activate();
        auto& transform = Make<Transform>();
        gameObject.AddComponentInternal(&transform);
        transform.SetLocalPosition(position);
        auto& renderer = Make<MeshRenderer>();
        gameObject.AddComponentInternal(&renderer);
        m_MeshRenderers.emplace_back(&renderer);
    }

    // Ten rooms in a row along z, 100 deep, each seeing its own renderers
    // and its neighbours'; open doors between them except the one at z = 200.
    // The camera stands in the room from 0 to 100.
    void MakeRooms()
    {
        Renderer::UpdateQueuedRenderers();
        constexpr int kRooms = 10;
        nlohmann::json cells = nlohmann::json::array(), portals = nlohmann::json::array();
        std::vector<nlohmann::json> visible(kRooms, nlohmann::json::array());
        nlohmann::json objects = nlohmann::json::array();
        for (size_t object = 0; object < m_MeshRenderers.size(); ++object)
        {
            objects.push_back(object);
            const float z = m_MeshRenderers[object]->GetWorldAABB().GetCenter().z;
            const int room = std::min(static_cast<int>((z + 500.0f) / 100.0f), kRooms - 1);
            for (int seen = std::max(room - 1, 0); seen <= std::min(room + 1, kRooms - 1); ++seen)
                visible[static_cast<size_t>(seen)].push_back(object);
        }
        std::vector<PPtr<OcclusionPortal>> doors;
        for (int room = 0; room < kRooms; ++room)
        {
            const float start = -500.0f + 100.0f * static_cast<float>(room);
            cells.push_back({{"min", {-500, -500, start}}, {"max", {500, 500, start + 100}}, {"visible", visible[room]}});
            if (room + 1 == kRooms)
                continue;
            portals.push_back({{"index", m_MeshRenderers.size() + static_cast<size_t>(room)},
                               {"min", {-500, -500, start + 99.9f}},
                               {"max", {500, 500, start + 100.1f}},
                               {"cells", {room, room + 1}}});
            doors.emplace_back(&Make<OcclusionPortal>());
        }
        std::vector<uint8_t> bytes;
        std::string error;
        WriteOcclusionData({{"version", 2}, {"objects", objects}, {"cells", cells}, {"portals", portals}}, bytes, error);
        m_Scene->SetOcclusionData(bytes);
        m_Scene->SetOcclusionObjects(m_MeshRenderers);
        m_Scene->SetOcclusionPortals(doors);
        m_Scene->PrepareOcclusionData();
        // The door between the rooms starting at 100 and 200.
        m_Scene->SetPortalOpen(6, false);
    }

    Zorvo::Scene* m_Scene = nullptr;
    std::vector<Object*> m_Objects;
    std::vector<PPtr<Renderer>> m_MeshRenderers;
    std::vector<std::unique_ptr<BoxRenderer>> m_Renderers;
    std::vector<std::unique_ptr<LODGroup, ObjectDeleter>> m_Groups;
};

void RunCull(benchmark::State& state, CullingLevel::Kind kind)
{
    CullingLevel level(static_cast<int>(state.range(0)), kind);
    int64_t visible = 0;
    for (auto _ : state)
    {
        visible = level.Cull();
        benchmark::DoNotOptimize(visible);
    }
    state.counters["visible"] = static_cast<double>(visible);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void CullSceneLODGroups(benchmark::State& state)
{
    RunCull(state, CullingLevel::kLODGroups);
}

void CullSceneOcclusion(benchmark::State& state)
{
    RunCull(state, CullingLevel::kOcclusion);
}

// The cull by planes against its reference, the frustum test alone over the
// scene's boxes, both timed in each iteration.
void CullScenePlanesVersusPlaneTest(benchmark::State& state)
{
    CullingLevel level(static_cast<int>(state.range(0)), CullingLevel::kPlanesOnly);
    double cullSeconds = 0.0;
    double testSeconds = 0.0;
    int64_t visible = 0;
    int64_t tested = 0;
    for (auto _ : state)
    {
        const auto start = std::chrono::steady_clock::now();
        visible = level.Cull();
        benchmark::DoNotOptimize(visible);
        const auto culled = std::chrono::steady_clock::now();
        tested = 0;
        for (int i = 0; i < level.GetCount(); ++i)
            tested += TestAABBAgainstPlanes(level.GetBounds(i), level.parameters.planes, level.parameters.planeCount);
        benchmark::DoNotOptimize(tested);
        const auto end = std::chrono::steady_clock::now();
        cullSeconds += std::chrono::duration<double>(culled - start).count();
        testSeconds += std::chrono::duration<double>(end - culled).count();
    }
    const double iterations = static_cast<double>(state.iterations());
    state.counters["visible"] = static_cast<double>(visible);
    state.counters["inside_planes"] = static_cast<double>(tested);
    state.counters["cull_us"] = cullSeconds / iterations * 1e6;
    state.counters["plane_test_us"] = testSeconds / iterations * 1e6;
    state.counters["cull_over_plane_test"] = testSeconds > 0.0 ? cullSeconds / testSeconds : 0.0;
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
} // namespace

BENCHMARK(CullScenePlanesVersusPlaneTest)->Arg(1000)->Arg(10000)->Arg(100000);
BENCHMARK(CullSceneLODGroups)->Arg(1000)->Arg(10000)->Arg(100000);
BENCHMARK(CullSceneOcclusion)->Arg(1000)->Arg(10000)->Arg(100000);
