#include "Tests/Runtime/Camera/CullingSceneFixture.h"

#include <algorithm>

#include "Runtime/BaseClasses/ClassRegistry.h"
#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/Camera/LODGroup.h"
#include "Runtime/Camera/OcclusionArea.h"
#include "Runtime/Camera/OcclusionPortal.h"
#include "Runtime/Camera/Scene.h"
#include "Runtime/Filters/Mesh/MeshRenderer.h"
#include "Runtime/Geometry/ProjectionPlanes.h"

namespace
{
bool Collect(void* userData, const SceneNode& node, const AABB&)
{
    static_cast<std::vector<BaseRenderer*>*>(userData)->push_back(node.renderer);
    return true;
}
} // namespace

void CullingSceneTest::SetUp()
{
    Zorvo::RegisterClass_Scene();
    RegisterClass_MeshRenderer();
    RegisterClass_LODGroup();
    RegisterClass_OcclusionPortal();
    RegisterClass_OcclusionArea();
    TransformTest::SetUp();
    InitializeManagerContext();
    m_Scene = static_cast<Zorvo::Scene*>(
        CreateObjectFromClassID(Zorvo::Scene::kClassID, 0, kMemBaseObject, CreateLocked));
    SetManagerInContext(ManagerContext::kScene, m_Scene);
}

void CullingSceneTest::TearDown()
{
    for (auto it = m_Objects.rbegin(); it != m_Objects.rend(); ++it)
        Object::Delete(*it);
    m_Objects.clear();
    // Without occlusion data the placeholders go like any node.
    m_Scene->SetOcclusionData({});
    while (m_Scene->GetNodeCount() > 0)
        m_Scene->RemoveRenderer(0);
    Object::Delete(m_Scene);
    ResetManagerContextForTests();
    TransformTest::TearDown();
}

MeshRenderer& CullingSceneTest::AddRenderer(const char* name, const Vector3f& position)
{
    Transform& transform = MakeTransform(name);
    transform.SetLocalPosition(position);
    auto& renderer = AddTestComponent<MeshRenderer>(transform);
    Renderer::UpdateQueuedRenderers();
    return renderer;
}

LODGroup& CullingSceneTest::AddLODGroup(const char* name, const Vector3f& position,
                                        const std::vector<std::vector<Renderer*>>& levels,
                                        const std::vector<float>& heights)
{
    Transform& transform = MakeTransform(name);
    transform.SetLocalPosition(position);
    auto* group = static_cast<LODGroup*>(CreateObjectFromClassID(LODGroup::kClassID, 0, kMemBaseObject, CreateLocked));
    m_Objects.push_back(group);
    group->Reset();
    std::vector<LOD> lods(heights.size());
    for (size_t level = 0; level < heights.size(); ++level)
    {
        lods[level].screenRelativeHeight = heights[level];
        if (level < levels.size())
            for (Renderer* renderer : levels[level])
                lods[level].renderers.push_back(LODRenderer{PPtr<Renderer>(renderer)});
    }
    group->SetLODs(lods);
    transform.GetGameObject().AddComponentInternal(group);
    return *group;
}

CullingParameters CullingSceneTest::CameraAt(const Vector3f& position, bool useOcclusion)
{
    CullingParameters parameters;
    Matrix4x4f projection, view;
    projection.SetPerspective(60.0f, 1.0f, 0.1f, 1000.0f);
    // Looking down +z: the view space looks down -z.
    view.SetScale(Vector3f(1, 1, -1));
    view.Get(0, 3) = -position.x;
    view.Get(1, 3) = -position.y;
    view.Get(2, 3) = position.z;
    parameters.worldToClipMatrix = projection * view;
    ExtractProjectionPlanes(parameters.worldToClipMatrix, parameters.planes);
    parameters.planeCount = kPlaneFrustumCount;
    parameters.position = position;
    parameters.lodPosition = position;
    parameters.lodFieldOfView = 60.0f;
    parameters.cullingMask = ~0u;
    parameters.layerCull = 0;
    parameters.useOcclusionCulling = useOcclusion;
    return parameters;
}

std::vector<BaseRenderer*> CullingSceneTest::Cull(CullingParameters parameters)
{
    std::vector<BaseRenderer*> kept;
    m_Scene->CullScene(parameters, &Collect, &kept, nullptr);
    return kept;
}

bool Contains(const std::vector<BaseRenderer*>& renderers, const BaseRenderer* renderer)
{
    return std::find(renderers.begin(), renderers.end(), renderer) != renderers.end();
}
