#include "Tests/Runtime/Filters/StaticBatchScene.h"

#include <vector>

#include "Runtime/Filters/Mesh/MeshCombiner.h"
#include "Runtime/Filters/Mesh/MeshFilter.h"
#include "Runtime/Filters/Mesh/MeshRenderer.h"
#include "Runtime/Shaders/Material.h"
#include "Tests/Runtime/Camera/CameraRenderScene.h"

void CombineCubesIntoStaticBatch(CameraRenderScene& scene)
{
    MeshRenderer* renderers[2] = {&scene.GetRedCube(), &scene.GetGreenCube()};
    std::vector<CombineInstance> instances;
    for (MeshRenderer* renderer : renderers)
    {
        CombineInstance instance;
        instance.mesh = renderer->GetMeshUsedForRendering();
        instance.transform = renderer->GetLocalToWorldMatrix();
        instances.push_back(instance);
    }
    auto* combined = static_cast<Mesh*>(CreateObjectFromClassID(Mesh::kClassID, 0, kMemBaseObject, CreateLocked));
    combined->Reset();
    combined->AfterLoad(0);
    CombineMeshes(instances, *combined, false, true);
    renderers[1]->SetMaterial(renderers[0]->GetMaterial(0), 0);
    for (int i = 0; i < 2; ++i)
    {
        auto* filter = static_cast<MeshFilter*>(renderers[i]->GetGameObject().FindComponent(MeshFilter::kClassID));
        filter->SetSharedMesh(combined);
        renderers[i]->SetSubsetIndex(0, i);
    }
}
