#pragma once

// Culling: the tests a node passes to be drawn, the rendering nesting
// counter, and the per-camera culler that turns a scene cull into the
// camera's visible list and sends "OnWillRenderObject".

#include <vector>

#include "Runtime/Camera/CullingParameters.h"
#include "Runtime/Camera/SceneNode.h"

class Culler
{
public:
    Culler();
    // Flushes the list it last filled.
    ~Culler();
    Culler(const Culler&) = delete;
    Culler& operator=(const Culler&) = delete;

    void Cull(CullingParameters& parameters, const IntermediateRenderers* cameraIntermediates, VisibleNodes& visible);
    // Empties the visible list it last filled.
    void Flush();

private:
    static bool AddVisibleNode(void* culler, const SceneNode& node, const AABB& bounds);

    VisibleNodes* m_VisibleList = nullptr;
    std::vector<BaseRenderer*> m_WillRenderList;
    bool m_CullingInProgress = false;
};

// Empties every culler's list, then ends the frame's visibility in the scene.
void FlushAllCullers();

// A camera is being culled or rendered while the counter is not 0.
void SetInsideRendering(bool inside);
bool IsInsideRendering();

bool IsAABBVisibleForCulling(const CullingParameters& parameters, const AABB& bounds);
bool IsLayerDistanceCulled(int layer, const AABB& bounds, const CullingParameters& parameters);
// Inline: the scene asks it of every node inside the planes.
inline bool IsSceneNodeVisible(const SceneNode& node, const AABB& bounds, const CullingParameters& parameters)
{
    if ((parameters.cullingMask & (1u << node.layer)) == 0 || node.renderer == nullptr || node.removed)
        return false;
    if (node.lodMask != 0 && (parameters.lodMasks == nullptr || (parameters.lodMasks[node.lodGroup] & node.lodMask) == 0))
        return false;
    return !IsLayerDistanceCulled(node.layer, bounds, parameters);
}
