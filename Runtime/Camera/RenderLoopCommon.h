#pragma once

// What the forward and vertex-lit loops share: per-object data, pass
// entries, the state key that decides when consecutive draws may be merged,
// the walk over the render manager's render-queue callbacks, and the
// dynamic batcher that hands merged runs to the mesh renderer.

#include <cstdint>

#include "Runtime/Camera/BaseRenderer.h"
#include "Runtime/Camera/MemoryBlock.h"
#include "Runtime/Camera/RenderLoop.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/GfxDevice/DynamicBatcher.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Math/Vector4.h"
#include "Runtime/Shaders/SubShader.h"

struct VertexChannelBindings;

// What the draw walk reads of one object. It is gathered in list order while
// preparing, because the walk goes in draw order: reading the renderers, the
// nodes and the materials there would touch memory at random.
struct PerObjectRenderData
{
    Matrix4x4f worldMatrix;
    // The renderer's lightmap tiling and offset, or none for a static batch,
    // whose combined mesh already carries it.
    Vector4f lightmapST;
    BaseRenderer* renderer;
    BatchGeometry geometry;
    Zorvo::Material* material;
    Shader* shader;
    float invScale;
    float lodFade;
    int lightsOffset;  // -1 for a skipped object
    int subShaderIndex;
    int transformType;
    int staticBatchID;
    int16_t queueIndex;
    int16_t subsetIndex;
    uint8_t rendererType;
    uint8_t lightmapIndex;  // as the renderer stores it: 255 for none
    bool hasCustomProperties;
    bool batchable;

    // What the dynamic batcher queues the object with, or null to draw it at once.
    const BatchGeometry* BatchingGeometry() const { return batchable ? &geometry : nullptr; }
    int LightmapIndex() const { return lightmapIndex == kNoLightmapIndex ? -1 : lightmapIndex; }
};

// The sort's view of one object: its entry's keys with the shader's and the
// material's instance IDs, packed so that the sort reads one small array.
struct RenderObjectSortKey
{
    float distance;
    int32_t staticBatchIndex;
    int32_t materialIndex;
    int32_t shaderID;
    int32_t materialID;
    int16_t queueIndex;
};

struct RenderPassEntry
{
    int objectIndex;
    uint32_t flags;
};

// The device state the last draw was set up with.
struct RenderStateKey
{
    int rendererType = -1;
    int transformType = -1;
    float invScale = 0.0f;
    float lodFade = 0.0f;
    const Zorvo::Material* material = nullptr;
    const Shader* shader = nullptr;
    int subShaderIndex = -1;
    int lightMode = -1;
    int passIndex = -1;
    int lightsOffset = -1;
    int lightmapIndex = -1;
    Vector4f lightmapST{0.0f, 0.0f, 0.0f, 0.0f};
};

RenderStateKey MakeRenderStateKey(const PerObjectRenderData& data, int lightMode, int passIndex);
// Everything but the lights, which the caller compares.
bool StateKeysMatchApartFromLights(const RenderStateKey& a, const RenderStateKey& b);

// The pass's required options must all be in the quality's options.
bool HasRequiredPassOptions(int passOptions, int requiredOptions);
// The light modes a vertex-lit object draws, by its lightmap.
bool ChooseVertexLitLightMode(int lightMode, bool lightmapped, bool rgbmCapable);
// RGBM lightmap passes need the capability and more than two texture units.
bool IsRGBMCapable();

// The run of consecutive draws that share one device set-up.
struct BatchRun
{
    // Flushes and starts a new run with the key when breaks; otherwise one more draw of the run.
    void Next(bool breaks, const RenderStateKey& key, DynamicBatcher& batcher);
    // Flushes; the next draw sets everything up again.
    void Break(DynamicBatcher& batcher);
    bool Continues() const { return sameState > 0; }

    RenderStateKey previous;
    int sameState = 0;
};

// Walks the render manager's callbacks in queue order alongside the objects.
class RenderQueueCallbackCursor
{
public:
    explicit RenderQueueCallbackCursor(const RenderLoopContext& context);
    // When the queue is later than the current one: flushes, draws the
    // callbacks up to and including it, and the run starts over.
    void EnterQueue(int queue, DynamicBatcher& batcher, BatchRun& run);
    // The rest below the context's last queue.
    void DrawRemaining();

private:
    void Draw(int limit, bool inclusive);

    const RenderLoopContext& m_Context;
    RenderManager::RenderQueueCallbacks::const_iterator m_At;
    RenderManager::RenderQueueCallbacks::const_iterator m_End;
    int m_CurrentQueue;
};

// The batcher of one loop: a run goes to its first renderer, which knows how
// its kind of geometry merges.
class RenderLoopBatcher
{
public:
    RenderLoopBatcher();
    DynamicBatcher& Get() { return m_Batcher; }

private:
    class RendererBatchDrawer : public BatchDrawer
    {
    public:
        void DrawBatch(const BatchInstance* instances, size_t count, const VertexChannelBindings& pass) override;
    };
    RendererBatchDrawer m_Drawer;
    DynamicBatcher m_Batcher;
};

// What the forward and vertex-lit loops fill in Prepare and walk in Render.
class PassListRenderLoop
{
protected:
    PassListRenderLoop();
    // Takes the context, and empties what the last Prepare filled.
    void BeginPrepare(RenderLoopContext& context);
    // The offset to record for the light block just appended at offset: an
    // object lit exactly as the one before shares that one's block, so that
    // the draw walk reads one block for them in whatever order it goes.
    int ShareLightBlock(size_t offset);
    // Appends the object's draw data and sort key; a skipped object has
    // subShaderIndex -1 and no light block.
    void AddObjectData(const RenderObjectEntry& object, int lightsOffset, int subShaderIndex);
    // One entry per pass of the sub-shader that accepts takes: the pass index
    // with extraFlags(pass), firstFlag on the first, multipleFlag on every one
    // when two or more are taken.
    template<class Accepts, class ExtraFlags>
    void AddAcceptedPasses(int objectIndex, const Vantrel::SubShader& subShader, Accepts accepts, ExtraFlags extraFlags,
                           uint32_t firstFlag, uint32_t multipleFlag);

    RenderLoopContext* m_Context = nullptr;
    dynamic_array<PerObjectRenderData> m_ObjectData;
    dynamic_array<RenderObjectSortKey> m_SortKeys;
    MemoryBlock m_LightData;
    size_t m_LastLightBlock = 0;
    MemoryBlock m_Scratch;
    dynamic_array<RenderPassEntry> m_Passes;
    RenderLoopBatcher m_Batcher;
};

template<class Accepts, class ExtraFlags>
void PassListRenderLoop::AddAcceptedPasses(int objectIndex, const Vantrel::SubShader& subShader, Accepts accepts,
                                           ExtraFlags extraFlags, uint32_t firstFlag, uint32_t multipleFlag)
{
    int acceptedCount = 0;
    for (int pass = 0; pass < subShader.GetPassCount() && acceptedCount < 2; ++pass)
        acceptedCount += accepts(pass) ? 1 : 0;
    for (int pass = 0; pass < subShader.GetPassCount(); ++pass)
    {
        if (!accepts(pass))
            continue;
        uint32_t flags = static_cast<uint32_t>(pass) | extraFlags(pass) | firstFlag;
        if (acceptedCount == 2)
            flags |= multipleFlag;
        firstFlag = 0;
        m_Passes.push_back(RenderPassEntry{objectIndex, flags});
    }
}
