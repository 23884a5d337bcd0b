#include "Runtime/Camera/VertexLitRenderLoop.h"

#include <algorithm>

#include "Runtime/Camera/BaseRenderer.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/LightmapSetup.h"
#include "Runtime/Camera/RenderLoopLights.h"
#include "Runtime/Camera/Matrices/RenderQueueHelpers.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Graphics/LightmapSettings.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Shaders/IntShader.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/QualityPassOptions.h"
#include "Runtime/Shaders/ShaderPass.h"
#include "Runtime/Shaders/SubShader.h"

namespace
{
int PassIndex(uint32_t flags)
{
    return static_cast<int>(flags & kVertexLitPassIndexMask);
}

struct VertexLitPassOrder
{
    const dynamic_array<RenderObjectSortKey>& keys;
    bool opaque;

    bool operator()(const RenderPassEntry& a, const RenderPassEntry& b) const
    {
        const RenderObjectSortKey& oa = keys[static_cast<size_t>(a.objectIndex)];
        const RenderObjectSortKey& ob = keys[static_cast<size_t>(b.objectIndex)];
        if (oa.queueIndex != ob.queueIndex)
            return oa.queueIndex < ob.queueIndex;
        if (!opaque && oa.distance != ob.distance)
            return oa.distance < ob.distance;
        const bool firstA = (a.flags & kVertexLitPassFirst) != 0, firstB = (b.flags & kVertexLitPassFirst) != 0;
        if (firstA != firstB)
            return firstA;
        // Static batches ascending here and descending in the forward loop, which
        // also groups by shader before material. The draw walks need no more than
        // a batch's parts side by side, which either way gives; the two stay apart
        // because one comparator would reorder one loop's draws.
        if (oa.staticBatchIndex != ob.staticBatchIndex)
            return oa.staticBatchIndex < ob.staticBatchIndex;
        if (oa.staticBatchIndex == 0 && oa.materialIndex != ob.materialIndex)
            return oa.materialIndex < ob.materialIndex;
        if (oa.materialID != ob.materialID)
            return oa.materialID < ob.materialID;
        if (PassIndex(a.flags) != PassIndex(b.flags))
            return PassIndex(a.flags) < PassIndex(b.flags);
        if (opaque && oa.distance != ob.distance)
            return oa.distance > ob.distance;
        return a.objectIndex < b.objectIndex;
    }
};
} // namespace

bool ChooseVertexLitPass(int options, int requiredOptions, int lightMode, bool lightmapped, bool rgbmCapable)
{
    return HasRequiredPassOptions(options, requiredOptions) &&
           ChooseVertexLitLightMode(lightMode, lightmapped, rgbmCapable);
}

namespace
{
// Unlike the forward loop's test of the index alone, a renderer counts as
// lightmapped here only when the lightmap list has a texture for its index.
bool HasLightmapTexture(const BaseRenderer& renderer, const LightmapSettings* settings)
{
    const int index = renderer.GetLightmapIndex();
    return settings != nullptr && index >= 0 && index < settings->GetTextureIDTableSize() &&
           settings->GetLightmapTextureIDs(index)[0] != 0;
}
} // namespace

void VertexLitRenderLoop::Prepare(RenderLoopContext& context, RenderObjectList& objects, bool opaque, bool linear)
{
    GetGfxDevice().InvalidateCombinerCache();
    BeginPrepare(context);

    const int options = GetQualityPassOptions();
    const bool rgbmCapable = IsRGBMCapable();
    const LightmapSettings* lightmapSettings = GetLightmapSettingsPtr();

    for (size_t i = 0; i < objects.size(); ++i)
    {
        const RenderObjectEntry& object = objects[i];
        const VisibleNode& node = *object.visibleNode;
        const Vantrel::IntShader* shader = object.shader->GetRuntimeShader();
        const bool lightmapped = HasLightmapTexture(*node.renderer, lightmapSettings);
        const int subShaderIndex =
            shader != nullptr ? shader->GetActiveSubShaderIndex(lightmapped ? Vantrel::kRenderPathIndexVertexLitLightmapped
                                                                            : Vantrel::kRenderPathIndexVertexLit)
                              : -1;
        if (subShaderIndex == -1)
        {
            AddObjectData(object, -1, -1);
            continue;
        }
        const size_t lights = m_LightData.GetUsed();
        AddVertexLitObjectLights(node, lightmapped, m_LightData, m_Scratch);
        AddObjectData(object, ShareLightBlock(lights), subShaderIndex);

        const Vantrel::SubShader& subShader = shader->GetSubShader(subShaderIndex);
        const auto accepts = [&](int pass) {
            const Vantrel::ShaderPass& shaderPass = *subShader.GetPass(pass);
            return ChooseVertexLitPass(options, shaderPass.GetOptions(), shaderPass.GetLightMode(), lightmapped,
                                       rgbmCapable);
        };
        AddAcceptedPasses(
            static_cast<int>(i), subShader, accepts, [](int) { return 0u; }, kVertexLitPassFirst,
            kVertexLitPassMultiple);
    }

    std::sort(m_Passes.begin(), m_Passes.end(), VertexLitPassOrder{m_SortKeys, opaque});

    const RenderTexture* target = context.camera->GetCurrentRenderTarget();
    Render(linear && (target == nullptr || target->GetSRGB()));
}

void VertexLitRenderLoop::Render(bool sRGBWrite)
{
    GfxDevice& device = GetGfxDevice();
    DynamicBatcher& batcher = m_Batcher.Get();
    RenderQueueCallbackCursor callbacks(*m_Context);
    device.SetViewMatrix(m_Context->viewMatrix.GetPtr());
    device.SetSRGBWrite(sRGBWrite);
    BatchRun run;
    const VertexChannelBindings* channels = nullptr;

    for (const RenderPassEntry& entry : m_Passes)
    {
        const PerObjectRenderData& data = m_ObjectData[static_cast<size_t>(entry.objectIndex)];
        BaseRenderer& renderer = *data.renderer;
        const int passIndex = PassIndex(entry.flags);

        // Render-queue callbacks draw with state of their own.
        SetGlobalCombinerFlag(false);
        callbacks.EnterQueue(data.queueIndex, batcher, run);
        SetGlobalCombinerFlag(true);

        const RenderStateKey key = MakeRenderStateKey(data, -1, passIndex);
        if (key.lightmapIndex != run.previous.lightmapIndex)
            device.InvalidateCombinerCache();
        const bool unbatched = data.staticBatchID == 0 && (entry.flags & kVertexLitPassMultiple) != 0;
        run.Next(unbatched || !StateKeysMatchApartFromLights(key, run.previous) ||
                     !VertexLitLightsMatch(m_LightData, static_cast<size_t>(key.lightsOffset),
                                           static_cast<size_t>(run.previous.lightsOffset)),
                 key, batcher);

        device.SetWorldMatrix(Matrix4x4f::identity.GetPtr());
        SetupAmbient();
        SetupLODFade(device, data.lodFade, data.invScale);
        if (data.hasCustomProperties &&
            renderer.ApplyCustomProperties(*data.material, *data.shader, data.subShaderIndex))
            run.Break(batcher);
        else if (run.Continues())
        {
            if (channels != nullptr)
                batcher.Add(renderer, data.BatchingGeometry(), data.subsetIndex, *channels, data.worldMatrix,
                            data.transformType);
            continue;
        }

        SetupLightmaps(data.LightmapIndex(), key.lightmapST, true);
        SetupVertexLitPass(m_LightData, static_cast<size_t>(data.lightsOffset));
        channels = data.material->SetPassWithShader(passIndex, data.shader, data.subShaderIndex);
        if (channels != nullptr)
            batcher.Add(renderer, data.BatchingGeometry(), data.subsetIndex, *channels, data.worldMatrix,
                        data.transformType);
    }

    batcher.Flush();
    SetGlobalCombinerFlag(false);
    device.SetSRGBWrite(false);
    device.SetViewMatrix(m_Context->viewMatrix.GetPtr());
    callbacks.DrawRemaining();
}
