#include "Tools/GfxProbe/Scenes/GfxScenesGLES20.h"

#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Graphics/Image/ImageReference.h"
#include "Runtime/GfxDevice/TextureCombinerDesc.h"
#include "Tools/GfxProbe/Scenes/SceneRenderTexture.h"

namespace GfxScenesGLES20
{
namespace
{
// Replace by this unit's texture, scale 1.
constexpr unsigned kReplaceTexture = (1u << 16) | (1u << 24);

void ClearScreen(GfxDevice& device, float r, float g, float b)
{
    const float color[4] = {r, g, b, 1.0f};
    device.Clear(kGfxClearColor | kGfxClearDepth, color, 1.0f, 0);
}

void UseOpaqueState(GfxDevice& device)
{
    device.SetBlendState(device.CreateBlendState(BlendStateDesc()), 0.0f);
    DepthStateDesc depth;
    depth.depthFunc = kFuncLEqual;
    device.SetDepthState(device.CreateDepthState(depth));
    RasterStateDesc raster;
    raster.cullMode = kCullOff;
    device.SetRasterState(device.CreateRasterState(raster));
}

// Four corners of a quad for an open kPrimitiveQuads batch, uv 0..1 on unit 0.
void Quad(GfxDevice& device, float x0, float y0, float x1, float y1, float z = 0.0f)
{
    device.ImmediateTexCoord(0, 0, 0, 0);
    device.ImmediateVertex(x0, y0, z);
    device.ImmediateTexCoord(0, 0, 1, 0);
    device.ImmediateVertex(x0, y1, z);
    device.ImmediateTexCoord(0, 1, 1, 0);
    device.ImmediateVertex(x1, y1, z);
    device.ImmediateTexCoord(0, 1, 0, 0);
    device.ImmediateVertex(x1, y0, z);
}

// The texture replaces the colour on unit 0; the caller draws, then releases the combiners.
TextureCombinersHandle BindReplaceTexture(GfxDevice& device, TextureID texture)
{
    TextureCombinerDesc stages[1];
    stages[0].combColor = stages[0].combAlpha = kReplaceTexture;
    TextureCombinersHandle combiners = device.CreateTextureCombiners(1, stages, nullptr);
    device.SetTextureCombiners(combiners, nullptr);
    device.SetTexture(0, texture, kTexDim2D);
    return combiners;
}

void ReleaseCombiners(GfxDevice& device, TextureCombinersHandle& combiners)
{
    device.SetTextureCombiners(nullptr, nullptr);
    if (combiners != nullptr)
        device.DeleteTextureCombiners(combiners);
}

void UseNearestClamp(GfxDevice& device, TextureID texture)
{
    TextureSamplerParams sampler;
    sampler.wrap = kTexWrapClamp;
    device.SetTextureParams(texture, kTexDim2D, kTexFilterNearest, sampler);
}
}

void DrawClear(GfxDevice& device)
{
    ClearScreen(device, 0.2f, 0.4f, 0.6f);
}

void DrawLitFog(GfxDevice& device)
{
    ClearScreen(device, 0.0f, 0.0f, 0.0f);
    UseOpaqueState(device);
    Matrix4x4f projection;
    projection.SetPerspective(60.0f, 1.0f, 0.5f, 20.0f);
    device.SetProjectionMatrix(projection.GetPtr());
    Matrix4x4f view;
    view.SetIdentity();
    device.SetViewMatrix(view.GetPtr());

    GfxLightDesc light;
    light.type = kLightDirectional;
    light.position[0] = 0.0f;
    light.position[1] = 0.0f;
    light.position[2] = -1.0f;  // shines along +z: lights faces whose normal is +z
    light.position[3] = 0.0f;
    light.color[0] = 1.0f;
    light.color[1] = 0.9f;
    light.color[2] = 0.8f;
    light.color[3] = 1.0f;
    device.SetLight(0, light);
    device.DisableLights(1);
    const float ambient[4] = {0.1f, 0.1f, 0.1f, 1.0f};
    device.SetAmbient(ambient);
    const float diffuse[4] = {0.2f, 0.6f, 1.0f, 1.0f};
    const float black[4] = {0, 0, 0, 1};
    device.SetMaterial(diffuse, diffuse, black, black, 0.5f);
    device.SetLightingState(true, false, kColorMatDisabled);

    FogParams fog;
    fog.mode = kFogLinear;
    fog.color[0] = 0.5f;
    fog.color[1] = 0.5f;
    fog.color[2] = 0.5f;
    fog.color[3] = 1.0f;
    fog.start = 2.0f;
    fog.end = 12.0f;
    device.EnableFog(fog);

    // A near quad facing the light, a far one, and a near one turned away.
    device.ImmediateBegin(kPrimitiveQuads);
    device.ImmediateNormal(0, 0, 1);
    Quad(device, -1.6f, -0.2f, -0.2f, 1.2f, -3.0f);
    Quad(device, 0.5f, 0.0f, 5.0f, 4.5f, -11.0f);
    device.ImmediateNormal(0.0f, 0.0f, -1.0f);
    Quad(device, -1.4f, -1.6f, 0.6f, -0.5f, -3.0f);
    device.ImmediateEnd();
}

void DrawTextured(GfxDevice& device)
{
    ClearScreen(device, 0.0f, 0.0f, 0.0f);
    UseOpaqueState(device);
    const uint8_t texels[16] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
    TextureID texture = device.CreateTextureID();
    device.UploadTexture2D(texture, kTexDim2D, texels, 2, 2, kTexFormatRGBA32, 1, 0, 0);
    UseNearestClamp(device, texture);
    TextureCombinersHandle combiners = BindReplaceTexture(device, texture);
    device.ImmediateBegin(kPrimitiveQuads);
    Quad(device, -0.75f, -0.75f, 0.75f, 0.75f);
    device.ImmediateEnd();
    ReleaseCombiners(device, combiners);
    device.DeleteTexture(texture);
}

void DrawImmediate(GfxDevice& device)
{
    ClearScreen(device, 0.1f, 0.1f, 0.1f);
    UseOpaqueState(device);
    device.ImmediateBegin(kPrimitiveTriangles);
    device.ImmediateColor(1, 0, 0, 1);
    device.ImmediateVertex(-0.9f, -0.9f, 0);
    device.ImmediateColor(0, 1, 0, 1);
    device.ImmediateVertex(-0.1f, -0.9f, 0);
    device.ImmediateColor(0, 0, 1, 1);
    device.ImmediateVertex(-0.5f, -0.1f, 0);
    device.ImmediateEnd();

    device.ImmediateBegin(kPrimitiveTriangleStripDeprecated);
    device.ImmediateColor(1, 1, 0, 1);
    device.ImmediateVertex(0.1f, -0.9f, 0);
    device.ImmediateVertex(0.1f, -0.1f, 0);
    device.ImmediateColor(0, 1, 1, 1);
    device.ImmediateVertex(0.9f, -0.9f, 0);
    device.ImmediateVertex(0.9f, -0.1f, 0);
    device.ImmediateEnd();

    device.ImmediateBegin(kPrimitiveQuads);
    device.ImmediateColor(1, 0, 1, 1);
    Quad(device, -0.9f, 0.1f, -0.1f, 0.9f);
    device.ImmediateEnd();

    device.ImmediateBegin(kPrimitiveLines);
    device.ImmediateColor(1, 1, 1, 1);
    device.ImmediateVertex(0.1f, 0.1f, 0);
    device.ImmediateVertex(0.9f, 0.9f, 0);
    device.ImmediateVertex(0.1f, 0.9f, 0);
    device.ImmediateVertex(0.9f, 0.1f, 0);
    device.ImmediateEnd();
}

bool DrawRenderToTexture(GfxDevice& device, int drawableWidth, int drawableHeight, RenderTextureReadback& readback,
                         std::string& error)
{
    constexpr int size = RenderTextureReadback::kSize;
    if (!gGraphicsCaps.hasRenderToTexture)
    {
        error = "the context has no render-to-texture";
        return false;
    }
    UseOpaqueState(device);
    SceneRenderTexture renderTexture;
    if (!BeginSceneRenderTexture(device, size, renderTexture, error))
        return false;
    const TextureID texture = renderTexture.texture;
    device.SetViewport(0, 0, size, size);
    ClearScreen(device, 0.0f, 1.0f, 0.0f);
    // Making the surface bound its texture on unit 0; this pass has no textures.
    device.SetTextureCombiners(nullptr, nullptr);
    device.ImmediateBegin(kPrimitiveTriangles);
    device.ImmediateColor(1, 0, 0, 1);
    device.ImmediateVertex(-1, -1, 0);
    device.ImmediateVertex(1, -1, 0);
    device.ImmediateVertex(-1, 1, 0);
    device.ImmediateEnd();

    readback.pixels.assign(size * size * 4, 0);
    ImageReference image(size, size, size * 4, kTexFormatRGBA32, readback.pixels.data());
    const bool readBack = device.ReadbackImage(image, 0, 0, size, size, 0, 0);
    if (!device.SetRenderTargets(0, nullptr, nullptr, 0, -1))
    {
        error = "the drawable could not be made the target again";
        ReleaseSceneRenderTexture(device, renderTexture);
        return false;
    }
    if (!readBack)
    {
        error = "the render texture could not be read back";
        ReleaseSceneRenderTexture(device, renderTexture);
        return false;
    }

    device.SetViewport(0, 0, drawableWidth, drawableHeight);
    ClearScreen(device, 0.0f, 0.0f, 0.3f);
    UseNearestClamp(device, texture);
    TextureCombinersHandle combiners = BindReplaceTexture(device, texture);
    device.ImmediateBegin(kPrimitiveQuads);
    device.ImmediateColor(1, 1, 1, 1);
    Quad(device, -0.5f, -0.5f, 0.5f, 0.5f);
    device.ImmediateEnd();
    ReleaseCombiners(device, combiners);

    ReleaseSceneRenderTexture(device, renderTexture);
    if (renderTexture.color != nullptr)
    {
        error = "destroying the colour surface left its handle set";
        return false;
    }
    return true;
}
}
