#pragma once

// Render-loop dispatch: a camera's visible list becomes an opaque and a
// transparent list of render objects, one per renderer material, drawn by
// the forward or the vertex-lit loop with the skybox between them. Each
// camera owns one context that keeps the lists and loops between frames.

#include <cstdint>
#include <memory>

#include "Runtime/Camera/CullingParameters.h"
#include "Runtime/Camera/ImageFilters.h"
#include "Runtime/Camera/ShadowCulling.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Math/Vector3.h"
#include "Runtime/Utilities/dynamic_array.h"

class Camera;
class GfxDevice;
class Shader;
class ForwardRenderLoop;
class VertexLitRenderLoop;
namespace Zorvo
{
class Material;
}

// Queues up to this one are opaque; the skybox is drawn after them.
inline constexpr int kGeometryQueueLast = 2500;
inline constexpr int kTransparentQueueFirst = 2501;
inline constexpr int kQueueLimit = 5000;

struct RenderObjectEntry
{
    Zorvo::Material* material;
    int16_t queueIndex;
    int16_t subsetIndex;
    int32_t materialIndex;
    int32_t staticBatchIndex;
    float distance;  // larger is nearer
    float distanceAlongView;
    const VisibleNode* visibleNode;
    Shader* shader;
};

using RenderObjectList = dynamic_array<RenderObjectEntry>;

struct RenderLoopContext
{
    explicit RenderLoopContext(Camera& owner);
    ~RenderLoopContext();

    Camera* camera;
    Matrix4x4f viewMatrix;
    Vector3f cameraPosition;
    ShadowCullData shadowCullData;
    bool sortByViewDepth = false;
    bool dontRenderRenderables = false;
    int firstQueue = 0;
    int lastQueue = kTransparentQueueFirst;
    RenderObjectList opaqueObjects;
    RenderObjectList transparentObjects;
    std::unique_ptr<ForwardRenderLoop> forwardLoop;
    std::unique_ptr<VertexLitRenderLoop> vertexLitLoop;
    ImageFilters imageFilters;
};

std::unique_ptr<RenderLoopContext> CreateRenderLoopContext(Camera& camera);
void PrepareRenderLoopContext(RenderLoopContext& context, bool dontRenderRenderables);
// path: 0 vertex lit, 1 forward.
void DoRenderLoop(RenderLoopContext& context, int renderPath, VisibleNodes& visible, bool dontRenderRenderables);

// "zorvo_Scale" and the LOD-fade keyword of one object.
void SetupLODFade(GfxDevice& device, float fade, float invScale);

