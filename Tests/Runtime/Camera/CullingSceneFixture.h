#pragma once

// A level with a scene and renderers (mesh renderers without meshes: a
// point box at their position) for the LOD and occlusion culling tests,
// culled with a perspective camera looking down +z from where the test puts it.

#include <vector>

#include "Runtime/Camera/CullingParameters.h"
#include "Tests/Runtime/Graphics/TransformTestFixture.h"

namespace Zorvo
{
class Scene;
}
class LODGroup;
class MeshRenderer;
class Renderer;
struct LOD;

class CullingSceneTest : public TransformTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    // A renderer on a new game object at that position, registered in the scene.
    MeshRenderer& AddRenderer(const char* name, const Vector3f& position);
    // A group on a new game object at the position; level i lists the renderers of levels[i].
    LODGroup& AddLODGroup(const char* name, const Vector3f& position,
                          const std::vector<std::vector<Renderer*>>& levels,
                          const std::vector<float>& heights = {0.6f, 0.3f, 0.1f});

    // A 60-degree perspective camera at the position looking down +z, far 1000.
    static CullingParameters CameraAt(const Vector3f& position, bool useOcclusion = true);
    // The renderers the cull keeps, in node order.
    std::vector<BaseRenderer*> Cull(CullingParameters parameters);

    Zorvo::Scene* m_Scene = nullptr;
};

bool Contains(const std::vector<BaseRenderer*>& renderers, const BaseRenderer* renderer);
