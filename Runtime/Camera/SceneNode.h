#pragma once

#include <cstdint>

class BaseRenderer;

// One entry of the scene's renderer registry; the index is the renderer's
// scene handle.
struct SceneNode
{
    BaseRenderer* renderer = nullptr;  // null for a placeholder of the occlusion data
    int layer = 0;
    int pvsHandle = -1;  // occlusion object index
    int lodGroup = 0;
    uint32_t lodMask = 0;
    bool disableWillRender = false;  // intermediate renderers never get "OnWillRenderObject"
    bool needsWillRender = false;    // the game object handles "OnWillRenderObject"
    bool dirty = false;              // bounds to be refetched
    bool removed = false;            // removal deferred while the scene was locked
};
