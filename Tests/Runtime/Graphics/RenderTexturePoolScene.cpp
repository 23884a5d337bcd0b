#include "Tests/Runtime/Graphics/RenderTexturePoolScene.h"

#include "Runtime/BaseClasses/ClassRegistry.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/TextureCombinerDesc.h"
#include "Runtime/Graphics/RenderBufferManager.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Tests/Runtime/GfxDevice/ClipSpaceState.h"

namespace
{
constexpr int kTextureSize = 16;
// A combiner word: "combine texture" (source texture, operation replace).
constexpr unsigned kReplaceTexture = (1u << 16) | (1u << 24);

void Clear(GfxDevice& device, float r, float g, float b)
{
    const float color[4] = {r, g, b, 1.0f};
    device.Clear(kGfxClearAll, color, 1.0f, 0);
}

void DrawRedTriangle(GfxDevice& device)
{
    // No texture stages: the target's own texture must not be sampled while drawing into it.
    TextureCombinersHandle untextured = device.CreateTextureCombiners(0, nullptr, nullptr);
    device.SetTextureCombiners(untextured, nullptr);
    if (untextured != nullptr)
        device.DeleteTextureCombiners(untextured);
    device.ImmediateBegin(kPrimitiveTriangles);
    device.ImmediateColor(1, 0, 0, 1);
    device.ImmediateVertex(-1, -1, 0);
    device.ImmediateVertex(1, -1, 0);
    device.ImmediateVertex(-1, 1, 0);
    device.ImmediateEnd();
}

void DrawTexturedQuad(GfxDevice& device, TextureID texture)
{
    TextureSamplerParams sampler;
    sampler.wrap = kTexWrapClamp;
    device.SetTextureParams(texture, kTexDim2D, kTexFilterNearest, sampler);
    TextureCombinerDesc stages[1];
    stages[0].combColor = stages[0].combAlpha = kReplaceTexture;
    TextureCombinersHandle combiners = device.CreateTextureCombiners(1, stages, nullptr);
    device.SetTextureCombiners(combiners, nullptr);
    device.SetTexture(0, texture, kTexDim2D);
    device.ImmediateBegin(kPrimitiveQuads);
    device.ImmediateColor(1, 1, 1, 1);
    const float corners[4][4] = {{-0.5f, -0.5f, 0, 0}, {-0.5f, 0.5f, 0, 1}, {0.5f, 0.5f, 1, 1}, {0.5f, -0.5f, 1, 0}};
    for (const auto& corner : corners)
    {
        device.ImmediateTexCoord(0, corner[2], corner[3], 0);
        device.ImmediateVertex(corner[0], corner[1], 0);
    }
    device.ImmediateEnd();
    device.SetTextureCombiners(nullptr, nullptr);
    if (combiners != nullptr)
        device.DeleteTextureCombiners(combiners);
}
}

void RegisterRenderTextureClassesForScene()
{
    RegisterClass_RenderTexture();
    RegisterAllClasses();
    InitializeAllClasses();
}

void ReleaseRenderTextureClassesForScene()
{
    ResetObjectSystemForTests();
}

bool DrawPooledRenderTexture(GfxDevice& device, int drawableSize, std::string& error)
{
    RenderBufferManager pool;
    RenderTexture* first =
        pool.GetTempBuffer(kTextureSize, kTextureSize, kDepthFormat16, kRTFormatARGB32, false, false, kRTReadWriteLinear);
    if (first == nullptr || !RenderTexture::SetActive(first) || RenderTexture::GetActive() != first)
    {
        error = "the pooled render texture could not become the target";
        return false;
    }
    UseClipSpaceState(device);
    Clear(device, 0.0f, 1.0f, 0.0f);
    DrawRedTriangle(device);
    RenderTexture::SetActive(nullptr);
    pool.ReleaseTempBuffer(first);
    pool.GarbageCollect();

    RenderTexture* again =
        pool.GetTempBuffer(kTextureSize, kTextureSize, kDepthFormat16, kRTFormatARGB32, false, false, kRTReadWriteLinear);
    if (again != first)
    {
        error = "the pool did not hand back the released texture";
        return false;
    }
    device.SetViewport(0, 0, drawableSize, drawableSize);
    Clear(device, 0.0f, 0.0f, 0.3f);
    DrawTexturedQuad(device, again->GetTextureID());
    pool.ReleaseTempBuffer(again);
    return true;
}
