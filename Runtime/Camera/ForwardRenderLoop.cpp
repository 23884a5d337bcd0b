#include "Runtime/Camera/ForwardRenderLoop.h"

#include <algorithm>

#include "Runtime/Camera/BaseRenderer.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/LightmapSetup.h"
#include "Runtime/Camera/RenderLoopLights.h"
#include "Runtime/Camera/Matrices/RenderQueueHelpers.h"
#include "Runtime/Camera/ShadowCulling.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Graphics/LightmapSettings.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Settings/QualitySettings.h"
#include "Runtime/Shaders/IntShader.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/QualityPassOptions.h"
#include "Runtime/Shaders/ShaderPass.h"
#include "Runtime/Shaders/SubShader.h"

namespace
{
int PassIndex(uint32_t flags)
{
    return static_cast<int>(flags & kForwardPassIndexMask);
}

int LightMode(uint32_t flags)
{
    return static_cast<int>((flags >> kForwardPassLightModeShift) & 0xFF);
}

struct ForwardPassOrder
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
        const bool firstA = (a.flags & kForwardPassFirst) != 0, firstB = (b.flags & kForwardPassFirst) != 0;
        if (firstA != firstB)
            return firstA;
        // Static batches descending here and ascending in the vertex-lit loop, and
        // only this loop groups by shader before material. The draw walks need no
        // more than a batch's parts side by side, which either way gives; the two
        // stay apart because one comparator would reorder one loop's draws.
        if (oa.staticBatchIndex != ob.staticBatchIndex)
            return oa.staticBatchIndex > ob.staticBatchIndex;
        if (oa.staticBatchIndex == 0 && oa.materialIndex != ob.materialIndex)
            return oa.materialIndex < ob.materialIndex;
        if (oa.shaderID != ob.shaderID)
            return oa.shaderID < ob.shaderID;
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

bool ChooseForwardPass(int options, int requiredOptions, int lightMode, bool lightmapped, bool rgbmCapable,
                       bool vertexLitFallback, bool hasPixelLights)
{
    if (!HasRequiredPassOptions(options, requiredOptions))
        return false;
    if (vertexLitFallback)
        return ChooseVertexLitLightMode(lightMode, lightmapped, rgbmCapable);
    switch (lightMode)
    {
    case Vantrel::kLightModeAlways:
    case Vantrel::kLightModeForwardBase: return true;
    case Vantrel::kLightModeForwardAdd: return hasPixelLights;
    default: return false;
    }
}

void ForwardRenderLoop::Prepare(RenderLoopContext& context, RenderObjectList& objects, bool opaque, bool noBatching,
                                bool linear)
{
    BeginPrepare(context);

    const int options = GetQualityPassOptions();
    const int pixelLightLimit = GetQualitySettings().GetCurrent().pixelLightCount;
    const LightmapSettings* lightmapSettings = GetLightmapSettingsPtr();
    const bool dualLightmaps = lightmapSettings != nullptr && lightmapSettings->GetLightmapsMode() == 1;
    const bool rgbmCapable = IsRGBMCapable();
    const ColorRGBAf ambient = GammaToActiveColorSpace(GetAmbientLight());

    for (size_t i = 0; i < objects.size(); ++i)
    {
        const RenderObjectEntry& object = objects[i];
        const VisibleNode& node = *object.visibleNode;
        const Vantrel::IntShader* shader = object.shader->GetRuntimeShader();
        const bool lightmapped = node.renderer->IsLightmapped();
        bool vertexLitFallback = false;
        bool noAddPass = false;
        int subShaderIndex = shader != nullptr ? shader->GetActiveSubShaderIndex(Vantrel::kRenderPathIndexForward) : -1;
        if (subShaderIndex != -1)
            noAddPass = !shader->GetSubShader(subShaderIndex).HasForwardAddPass();
        else if (shader != nullptr)
        {
            vertexLitFallback = true;
            subShaderIndex = shader->GetActiveSubShaderIndex(lightmapped ? Vantrel::kRenderPathIndexVertexLitLightmapped
                                                                         : Vantrel::kRenderPathIndexVertexLit);
        }
        if (subShaderIndex == -1)
        {
            AddObjectData(object, -1, -1);
            continue;
        }
        const size_t lights = m_LightData.GetUsed();
        const int pixelLights =
            AddForwardObjectLights(node, lightmapped, dualLightmaps, vertexLitFallback, pixelLightLimit, noAddPass,
                                   ambient, m_LightData, m_Scratch);
        AddObjectData(object, ShareLightBlock(lights), subShaderIndex);

        const Vantrel::SubShader& subShader = shader->GetSubShader(subShaderIndex);
        const auto accepts = [&](int pass) {
            const Vantrel::ShaderPass& shaderPass = *subShader.GetPass(pass);
            return ChooseForwardPass(options, shaderPass.GetOptions(), shaderPass.GetLightMode(), lightmapped,
                                     rgbmCapable, vertexLitFallback, pixelLights != 0);
        };
        const auto lightModeFlags = [&](int pass) {
            return static_cast<uint32_t>(subShader.GetPass(pass)->GetLightMode()) << kForwardPassLightModeShift;
        };
        AddAcceptedPasses(static_cast<int>(i), subShader, accepts, lightModeFlags, kForwardPassFirst,
                          kForwardPassMultiple);
    }

    std::sort(m_Passes.begin(), m_Passes.end(), ForwardPassOrder{m_SortKeys, opaque});

    const RenderTexture* target = context.camera->GetCurrentRenderTarget();
    Render(noBatching, linear && (target == nullptr || target->GetSRGB()));
}

void ForwardRenderLoop::Render(bool noBatching, bool sRGBWrite)
{
    GfxDevice& device = GetGfxDevice();
    DynamicBatcher& batcher = m_Batcher.Get();
    RenderQueueCallbackCursor callbacks(*m_Context);
    SetNoShadowKeywords();
    device.SetViewMatrix(m_Context->viewMatrix.GetPtr());
    device.SetSRGBWrite(sRGBWrite);
    BatchRun run;
    const VertexChannelBindings* channels = nullptr;

    for (const RenderPassEntry& entry : m_Passes)
    {
        const PerObjectRenderData& data = m_ObjectData[static_cast<size_t>(entry.objectIndex)];
        BaseRenderer& renderer = *data.renderer;
        const int lightMode = LightMode(entry.flags);
        const int passIndex = PassIndex(entry.flags);

        callbacks.EnterQueue(data.queueIndex, batcher, run);

        const RenderStateKey key = MakeRenderStateKey(data, lightMode, passIndex);
        const bool unbatched = data.staticBatchID == 0 && ((entry.flags & kForwardPassMultiple) != 0 || noBatching);
        run.Next(unbatched || lightMode == Vantrel::kLightModeForwardAdd ||
                     !StateKeysMatchApartFromLights(key, run.previous) ||
                     !ForwardLightsMatch(m_LightData, static_cast<size_t>(key.lightsOffset),
                                         static_cast<size_t>(run.previous.lightsOffset)),
                 key, batcher);

        SetupAmbient();
        SetupLODFade(device, data.lodFade, data.invScale);
        if (data.hasCustomProperties &&
            renderer.ApplyCustomProperties(*data.material, *data.shader, data.subShaderIndex))
            run.Break(batcher);

        const size_t lights = static_cast<size_t>(data.lightsOffset);
        if (lightMode == Vantrel::kLightModeForwardAdd)
        {
            // Never batched: every pixel light is its own draw.
            const int pixelLights = GetForwardPixelLightCount(m_LightData, lights);
            for (int light = 0; light < pixelLights; ++light)
            {
                SetupForwardAddPass(m_LightData, lights, light);
                const VertexChannelBindings* addChannels =
                    data.material->SetPassWithShader(passIndex, data.shader, data.subShaderIndex);
                if (addChannels == nullptr)
                    continue;
                SetObjectMatrix(data.worldMatrix, data.transformType);
                renderer.Render(data.subsetIndex, *addChannels);
            }
            continue;
        }
        if (!run.Continues())
        {
            switch (lightMode)
            {
            case Vantrel::kLightModeAlways:
                SetupUnlitPass();
                SetupLightmaps(data.LightmapIndex(), key.lightmapST, false);
                break;
            case Vantrel::kLightModeVertex:
            case Vantrel::kLightModeVertexLM:
            case Vantrel::kLightModeVertexLMRGBM:
                device.SetWorldMatrix(Matrix4x4f::identity.GetPtr());
                SetupLightmaps(data.LightmapIndex(), key.lightmapST, true);
                SetupForwardVertexPass(m_LightData, lights);
                break;
            case Vantrel::kLightModeForwardBase:
                device.SetWorldMatrix(Matrix4x4f::identity.GetPtr());
                SetupForwardBasePass(m_LightData, lights);
                SetupLightmaps(data.LightmapIndex(), key.lightmapST, false);
                break;
            default: break;
            }
            channels = data.material->SetPassWithShader(passIndex, data.shader, data.subShaderIndex);
        }
        if (channels != nullptr)
            batcher.Add(renderer, data.BatchingGeometry(), data.subsetIndex, *channels, data.worldMatrix,
                        data.transformType);
    }

    batcher.Flush();
    callbacks.DrawRemaining();
    SetNoShadowKeywords();
    device.SetSRGBWrite(false);
    device.SetViewMatrix(m_Context->viewMatrix.GetPtr());
}
