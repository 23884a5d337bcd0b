#include "Runtime/Camera/RenderLoopCommon.h"

#include <cmath>

#include "Runtime/Camera/BaseRenderer.h"
#include "Runtime/Filters/Mesh/MeshRenderer.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Shaders/ShaderPass.h"

RenderStateKey MakeRenderStateKey(const RenderObjectEntry& object, const PerObjectRenderData& data, int lightMode,
                                  int passIndex)
{
    const BaseRenderer& renderer = *object.visibleNode->renderer;
    RenderStateKey key;
    key.rendererType = renderer.GetRendererType();
    key.transformType = object.visibleNode->transformType;
    key.invScale = data.invScale;
    key.lodFade = data.lodFade;
    key.material = object.material;
    key.shader = object.shader;
    key.subShaderIndex = data.subShaderIndex;
    key.lightMode = lightMode;
    key.passIndex = passIndex;
    key.lightsOffset = data.lightsOffset;
    key.lightmapIndex = renderer.GetLightmapIndexByte();
    // A static batch's combined mesh already carries the lightmap placement.
    key.lightmapST = renderer.GetStaticBatchID() != 0 ? Vector4f(1.0f, 1.0f, 0.0f, 0.0f)
                                                      : renderer.GetLightmapTilingOffset();
    return key;
}

bool StateKeysMatchApartFromLights(const RenderStateKey& a, const RenderStateKey& b)
{
    return a.rendererType == b.rendererType && a.transformType == b.transformType && a.material == b.material &&
           a.shader == b.shader && a.subShaderIndex == b.subShaderIndex && a.lightMode == b.lightMode &&
           a.passIndex == b.passIndex && std::fabs(a.invScale - b.invScale) < 1e-6f &&
           std::fabs(a.lodFade - b.lodFade) < 0.0625f && a.lightmapIndex == b.lightmapIndex &&
           a.lightmapST.x == b.lightmapST.x && a.lightmapST.y == b.lightmapST.y &&
           a.lightmapST.z == b.lightmapST.z && a.lightmapST.w == b.lightmapST.w;
}

bool HasRequiredPassOptions(int passOptions, int requiredOptions)
{
    return (passOptions & requiredOptions) == requiredOptions;
}

bool ChooseVertexLitLightMode(int lightMode, bool lightmapped, bool rgbmCapable)
{
    switch (lightMode)
    {
    case Vantrel::kLightModeAlways: return true;
    case Vantrel::kLightModeVertex: return !lightmapped;
    case Vantrel::kLightModeVertexLM: return lightmapped && !rgbmCapable;
    case Vantrel::kLightModeVertexLMRGBM: return lightmapped && rgbmCapable;
    default: return false;
    }
}

bool IsRGBMCapable()
{
    return gGraphicsCaps.maxTexUnits > 2 && gGraphicsCaps.hasRGBMLightmapPasses;
}

void BatchRun::Next(bool breaks, const RenderStateKey& key, DynamicBatcher& batcher)
{
    if (!breaks)
    {
        ++sameState;
        return;
    }
    batcher.Flush();
    previous = key;
    sameState = 0;
}

void BatchRun::Break(DynamicBatcher& batcher)
{
    batcher.Flush();
    previous.material = nullptr;
    sameState = 0;
}

RenderQueueCallbackCursor::RenderQueueCallbackCursor(const RenderLoopContext& context)
    : m_Context(context), m_CurrentQueue(context.firstQueue)
{
    const RenderManager::RenderQueueCallbacks& callbacks = GetRenderManager().GetRenderQueueCallbacks();
    m_At = callbacks.begin();
    m_End = callbacks.end();
}

void RenderQueueCallbackCursor::Draw(int limit, bool inclusive)
{
    if (m_Context.dontRenderRenderables)
        return;
    while (m_At != m_End && m_At->first < m_Context.firstQueue)
        ++m_At;
    while (m_At != m_End && (inclusive ? m_At->first <= limit : m_At->first < limit))
    {
        m_At->second->RenderRenderable(m_At->first);
        ++m_At;
    }
}

void RenderQueueCallbackCursor::EnterQueue(int queue, DynamicBatcher& batcher, BatchRun& run)
{
    if (queue <= m_CurrentQueue)
        return;
    batcher.Flush();
    Draw(queue, true);
    m_CurrentQueue = queue;
    run.sameState = 0;
}

void RenderQueueCallbackCursor::DrawRemaining()
{
    Draw(m_Context.lastQueue, false);
}

RenderLoopBatcher::RenderLoopBatcher() : m_Batcher(m_Drawer) {}

void RenderLoopBatcher::MeshRendererBatchDrawer::DrawBatch(const BatchInstance* instances, size_t count,
                                                           const VertexChannelBindings& pass)
{
    MeshRenderer::RenderMultiple(instances, count, pass);
}

namespace
{
constexpr size_t kLightDataBytes = 8192;
constexpr size_t kObjectReserve = 256;
} // namespace

PassListRenderLoop::PassListRenderLoop() : m_LightData(kLightDataBytes), m_Scratch(kLightDataBytes)
{
    m_ObjectData.reserve(kObjectReserve);
}

void PassListRenderLoop::BeginPrepare(RenderLoopContext& context, RenderObjectList& objects)
{
    m_Context = &context;
    m_Objects = &objects;
    // Capacities stay from frame to frame.
    m_ObjectData.resize_uninitialized(0);
    m_Passes.resize_uninitialized(0);
    m_LightData.Clear();
    m_Scratch.Clear();
}
