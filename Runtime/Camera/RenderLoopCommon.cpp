#include "Runtime/Camera/RenderLoopCommon.h"

#include <cmath>
#include <cstring>

#include "Runtime/Camera/BaseRenderer.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Shaders/ShaderPass.h"

RenderStateKey MakeRenderStateKey(const PerObjectRenderData& data, int lightMode, int passIndex)
{
    RenderStateKey key;
    key.rendererType = data.rendererType;
    key.transformType = data.transformType;
    key.invScale = data.invScale;
    key.lodFade = data.lodFade;
    key.material = data.material;
    key.shader = data.shader;
    key.subShaderIndex = data.subShaderIndex;
    key.lightMode = lightMode;
    key.passIndex = passIndex;
    key.lightsOffset = data.lightsOffset;
    key.lightmapIndex = data.lightmapIndex;
    key.lightmapST = data.lightmapST;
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

// The loops queue only their visible nodes' renderers.
void RenderLoopBatcher::RendererBatchDrawer::DrawBatch(const BatchInstance* instances, size_t count,
                                                       const VertexChannelBindings& pass)
{
    static_cast<BaseRenderer*>(instances[0].renderer)->RenderBatch(instances, count, pass);
}

namespace
{
constexpr size_t kLightDataBytes = 8192;
constexpr size_t kObjectReserve = 256;
} // namespace

PassListRenderLoop::PassListRenderLoop() : m_LightData(kLightDataBytes), m_Scratch(kLightDataBytes)
{
    m_ObjectData.reserve(kObjectReserve);
    m_SortKeys.reserve(kObjectReserve);
}

void PassListRenderLoop::BeginPrepare(RenderLoopContext& context)
{
    m_Context = &context;
    // Capacities stay from frame to frame.
    m_ObjectData.resize_uninitialized(0);
    m_SortKeys.resize_uninitialized(0);
    m_Passes.resize_uninitialized(0);
    m_LightData.Clear();
    m_Scratch.Clear();
    m_LastLightBlock = 0;
}

int PassListRenderLoop::ShareLightBlock(size_t offset)
{
    const size_t size = m_LightData.GetUsed() - offset;
    const char* data = m_LightData.GetData();
    if (offset > 0 && offset - m_LastLightBlock == size &&
        std::memcmp(data + m_LastLightBlock, data + offset, size) == 0)
    {
        m_LightData.RestoreUsed(offset);
        return static_cast<int>(m_LastLightBlock);
    }
    m_LastLightBlock = offset;
    return static_cast<int>(offset);
}

void PassListRenderLoop::AddObjectData(const RenderObjectEntry& object, int lightsOffset, int subShaderIndex)
{
    const VisibleNode& node = *object.visibleNode;
    BaseRenderer& renderer = *node.renderer;
    // The entry's static batch key is the renderer's static batch ID.
    const bool staticBatched = object.staticBatchIndex != 0;
    PerObjectRenderData& data = m_ObjectData.push_back();
    data.worldMatrix = node.worldMatrix;
    data.lightmapST = staticBatched ? Vector4f(1.0f, 1.0f, 0.0f, 0.0f) : renderer.GetLightmapTilingOffset();
    data.renderer = &renderer;
    data.material = object.material;
    data.shader = object.shader;
    data.invScale = node.invScale;
    data.lodFade = node.lodFade;
    data.lightsOffset = lightsOffset;
    data.subShaderIndex = subShaderIndex;
    data.transformType = node.transformType;
    data.staticBatchID = object.staticBatchIndex;
    data.queueIndex = object.queueIndex;
    data.subsetIndex = object.subsetIndex;
    data.rendererType = renderer.GetRendererType();
    data.lightmapIndex = renderer.GetLightmapIndexByte();
    data.hasCustomProperties = renderer.GetCustomProperties() != nullptr;
    data.batchable = subShaderIndex != -1 && renderer.GetBatchGeometry(data.geometry);

    RenderObjectSortKey& key = m_SortKeys.push_back();
    key.distance = object.distance;
    key.staticBatchIndex = object.staticBatchIndex;
    key.materialIndex = object.materialIndex;
    key.shaderID = object.shader->GetInstanceID();
    key.materialID = object.material->GetInstanceID();
    key.queueIndex = object.queueIndex;
}
