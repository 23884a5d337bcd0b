#include "Tools/GfxProbe/Scenes/GfxScenesGLES.h"

#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Graphics/Image/ImageReference.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/GfxDevice/TextureCombinerDesc.h"
#include "Tools/GfxProbe/Scenes/SceneRenderTexture.h"
#include "Runtime/GfxDevice/VBO.h"

namespace GfxScenesGLES
{
namespace
{
// A quad from (x0, y0) to (x1, y1) with texture coordinates 0..1.
void ImmediateQuad(GfxDevice& device, float x0, float y0, float x1, float y1, float z = 0)
{
    device.ImmediateBegin(kPrimitiveQuads);
    device.ImmediateTexCoordAll(0, 0, 0);
    device.ImmediateVertex(x0, y0, z);
    device.ImmediateTexCoordAll(0, 1, 0);
    device.ImmediateVertex(x0, y1, z);
    device.ImmediateTexCoordAll(1, 1, 0);
    device.ImmediateVertex(x1, y1, z);
    device.ImmediateTexCoordAll(1, 0, 0);
    device.ImmediateVertex(x1, y0, z);
    device.ImmediateEnd();
}

TextureID UploadPattern(GfxDevice& device, TextureFormat format, const std::vector<uint8_t>& pixels, int size)
{
    const TextureID id = device.CreateTextureID();
    device.UploadTexture2D(id, kTexDim2D, pixels.data(), size, size, format, 1, 0, 0);
    TextureSamplerParams sampler;
    sampler.wrap = kTexWrapClamp;
    device.SetTextureParams(id, kTexDim2D, kTexFilterNearest, sampler);
    return id;
}

// Red, green, blue, white texels of a 2x2 texture in the given byte order.
std::vector<uint8_t> QuadrantTexels(TextureFormat format)
{
    const uint8_t rgba[4][4] = {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {255, 255, 255, 255}};
    std::vector<uint8_t> out;
    for (const auto& texel : rgba)
    {
        if (format == kTexFormatARGB32)
            out.insert(out.end(), {texel[3], texel[0], texel[1], texel[2]});
        else if (format == kTexFormatBGRA32)
            out.insert(out.end(), {texel[2], texel[1], texel[0], texel[3]});
        else
            out.insert(out.end(), texel, texel + 4);
    }
    return out;
}

// Leaves the fixed-function units untextured.
void UseUntexturedPass(GfxDevice& device)
{
    TextureCombinersHandle untextured = device.CreateTextureCombiners(0, nullptr, nullptr);
    device.SetTextureCombiners(untextured, nullptr);
    if (untextured != nullptr)
        device.DeleteTextureCombiners(untextured);
}
}

void SetOrthoCamera(GfxDevice& device)
{
    Matrix4x4f projection;
    projection.SetOrtho(-1, 1, -1, 1, -1, 1);
    Matrix4x4f identity;
    identity.SetIdentity();
    device.SetProjectionMatrix(projection.GetPtr());
    device.SetViewMatrix(identity.GetPtr());
    device.SetWorldMatrix(identity.GetPtr());
}

void ClearTo(GfxDevice& device, float r, float g, float b)
{
    const float color[4] = {r, g, b, 1};
    device.Clear(kGfxClearColor | kGfxClearDepth, color, 1.0f, 0);
}

void DrawClear(GfxDevice& device)
{
    SetOrthoCamera(device);
    ClearTo(device, 0.2f, 0.4f, 0.6f);
}

void DrawLitFog(GfxDevice& device)
{
    SetOrthoCamera(device);
    Matrix4x4f projection;
    projection.SetPerspective(60.0f, 1.0f, 0.5f, 20.0f);
    device.SetProjectionMatrix(projection.GetPtr());
    Matrix4x4f view;
    view.SetTranslate(Vector3f(0, 0, -2));
    device.SetViewMatrix(view.GetPtr());
    ClearTo(device, 0.1f, 0.1f, 0.1f);

    device.SetLightingState(true, false, kColorMatDisabled);
    const float ambient[4] = {0.1f, 0.1f, 0.1f, 1};
    device.SetAmbient(ambient);
    GfxLightDesc light;
    light.position[0] = 0.5f;
    light.position[1] = -0.5f;
    light.position[2] = -1.0f;
    light.position[3] = 0.0f;
    light.color[0] = light.color[1] = light.color[2] = light.color[3] = 1.0f;
    device.SetLight(0, light);
    device.DisableLights(1);
    const float diffuse[4] = {0.9f, 0.3f, 0.2f, 1};
    const float black[4] = {0, 0, 0, 1};
    device.SetMaterial(diffuse, diffuse, black, black, 0.0f);

    FogParams fog;
    fog.mode = kFogLinear;
    fog.start = 2.0f;
    fog.end = 6.0f;
    fog.color[0] = fog.color[1] = fog.color[2] = 0.6f;
    fog.color[3] = 1.0f;
    device.EnableFog(fog);

    // A floor running away from the camera, normals bent across it so the light varies.
    device.ImmediateBegin(kPrimitiveQuads);
    const int steps = 8;
    for (int row = 0; row < steps; ++row)
    {
        for (int column = 0; column < steps; ++column)
        {
            const float corners[4][2] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
            for (const auto& corner : corners)
            {
                const float u = (column + corner[0]) / steps;
                const float v = (row + corner[1]) / steps;
                device.ImmediateNormal(u * 2 - 1, 1.0f, 0.5f);
                device.ImmediateVertex(u * 4 - 2, -0.8f, -v * 6);
            }
        }
    }
    device.ImmediateEnd();
    device.DisableFog();
    device.SetLightingState(false, false, kColorMatDisabled);
}

bool DrawCombiners(GfxDevice& device, std::string& error)
{
    SetOrthoCamera(device);
    ClearTo(device, 0, 0, 0);
    const TextureID texture = UploadPattern(device, kTexFormatRGBA32, QuadrantTexels(kTexFormatRGBA32), 2);
    Vantrel::PropertySheet& sheet = *new Vantrel::PropertySheet();
    TextureCombinerDesc stages[2];
    stages[0].textureName = FastPropertyName("_GoldenMainTex");
    stages[1].textureName = stages[0].textureName;
    sheet.GetOrCreateTextureProperty(stages[0].textureName).texEnv->SetTextureInfo(texture, kTexDim2D, nullptr, nullptr);
    // Stage 0: texture * primary colour. Stage 1: previous * constant.
    stages[0].combColor = stages[0].combAlpha = (1u << 16) | (1u << 8) | 3u | (1u << 24);
    stages[1].combColor = stages[1].combAlpha = (0u << 16) | (1u << 8) | 2u | (1u << 24);
    stages[1].hasConstantColor = true;
    stages[1].constantColor[0] = 1.0f;
    stages[1].constantColor[1] = 0.5f;
    stages[1].constantColor[2] = 1.0f;
    stages[1].constantColor[3] = 1.0f;
    TextureCombinersHandle combiners = device.CreateTextureCombiners(2, stages, &sheet);
    if (combiners == nullptr)
    {
        error = "the two-stage combiners were refused";
        device.DeleteTexture(texture);
        sheet.Release();
        return false;
    }
    device.SetTextureCombiners(combiners, &sheet);
    const float tint[4] = {1.0f, 1.0f, 0.5f, 1.0f};
    device.SetColor(tint);
    ImmediateQuad(device, -1, -1, 1, 1);
    device.DeleteTextureCombiners(combiners);
    device.DeleteTexture(texture);
    sheet.Release();
    return true;
}

TexturedSceneFacts DrawTextured(GfxDevice& device)
{
    SetOrthoCamera(device);
    ClearTo(device, 0, 0, 0);
    const TextureID argb = UploadPattern(device, kTexFormatARGB32, QuadrantTexels(kTexFormatARGB32), 2);
    const TextureID bgraDirect = UploadPattern(device, kTexFormatBGRA32, QuadrantTexels(kTexFormatBGRA32), 2);
    const bool hadBGRA = gGraphicsCaps.supportsTextureFormat[kTexFormatBGRA32];
    gGraphicsCaps.supportsTextureFormat[kTexFormatBGRA32] = false;
    const TextureID bgraConverted = UploadPattern(device, kTexFormatBGRA32, QuadrantTexels(kTexFormatBGRA32), 2);
    gGraphicsCaps.supportsTextureFormat[kTexFormatBGRA32] = hadBGRA;

    // Three quads side by side in one static buffer: position and uv0.
    std::vector<float> positions;
    std::vector<float> uvs;
    for (int quad = 0; quad < 3; ++quad)
    {
        const float x0 = -1.0f + quad * (2.0f / 3.0f);
        const float x1 = x0 + 2.0f / 3.0f;
        const float corners[4][4] = {{x0, -1, 0, 0}, {x0, 1, 0, 1}, {x1, 1, 1, 1}, {x1, -1, 1, 0}};
        for (const auto& corner : corners)
        {
            positions.insert(positions.end(), {corner[0], corner[1], 0});
            uvs.insert(uvs.end(), {corner[2], corner[3]});
        }
    }
    VertexBufferData data;
    data.channelData[kShaderChannelVertex] = positions.data();
    data.channelData[kShaderChannelTexCoord0] = uvs.data();
    data.vertexCount = 12;
    const int uploadedBefore = device.GetFrameStats().GetStats().vertexBufferUploadBytes;
    VBO* vbo = device.CreateVBO();
    vbo->UpdateVertexData(data);
    TexturedSceneFacts facts;
    facts.vertexBufferInGL = !vbo->IsUsingSourceMemory();
    facts.vertexBufferUploadBytes = device.GetFrameStats().GetStats().vertexBufferUploadBytes - uploadedBefore;

    VertexChannelBindings bindings;
    bindings.Bind(kShaderChannelVertex, kVertexCompVertex);
    bindings.Bind(kShaderChannelTexCoord0, kVertexCompTexCoord0);
    const TextureID textures[3] = {argb, bgraDirect, bgraConverted};
    for (int quad = 0; quad < 3; ++quad)
    {
        const uint16_t v = static_cast<uint16_t>(quad * 4);
        const uint16_t quadIndices[6] = {v, uint16_t(v + 1), uint16_t(v + 2), v, uint16_t(v + 2), uint16_t(v + 3)};
        device.SetTexture(0, textures[quad], kTexDim2D);
        vbo->DrawCustomIndexed(bindings, quadIndices, 6, false, 2, 0, 12, 0);
    }
    device.DeleteVBO(vbo);
    for (TextureID texture : textures)
        device.DeleteTexture(texture);
    return facts;
}

void DrawImmediate(GfxDevice& device)
{
    SetOrthoCamera(device);
    ClearTo(device, 0.05f, 0.05f, 0.05f);
    device.ImmediateBegin(kPrimitiveTriangles);
    device.ImmediateColor(1, 0, 0, 1);
    device.ImmediateVertex(-0.9f, 0.1f, 0);
    device.ImmediateColor(0, 1, 0, 1);
    device.ImmediateVertex(-0.5f, 0.9f, 0);
    device.ImmediateColor(0, 0, 1, 1);
    device.ImmediateVertex(-0.1f, 0.1f, 0);
    device.ImmediateEnd();

    device.ImmediateBegin(kPrimitiveTriangleStripDeprecated);
    device.ImmediateColor(1, 1, 0, 1);
    device.ImmediateVertex(0.1f, 0.1f, 0);
    device.ImmediateVertex(0.1f, 0.9f, 0);
    device.ImmediateColor(0, 1, 1, 1);
    device.ImmediateVertex(0.9f, 0.1f, 0);
    device.ImmediateVertex(0.9f, 0.9f, 0);
    device.ImmediateEnd();

    // More quads than one batch holds: the split must not lose or garble any.
    device.ImmediateBegin(kPrimitiveQuads);
    for (int i = 0; i < 100; ++i)
    {
        const float x = -0.9f + (i % 10) * 0.08f;
        const float y = -0.9f + (i / 10) * 0.08f;
        device.ImmediateColor(i / 100.0f, 0.5f, 1.0f - i / 100.0f, 1);
        device.ImmediateVertex(x, y, 0);
        device.ImmediateVertex(x, y + 0.06f, 0);
        device.ImmediateVertex(x + 0.06f, y + 0.06f, 0);
        device.ImmediateVertex(x + 0.06f, y, 0);
    }
    device.ImmediateEnd();

    device.ImmediateBegin(kPrimitiveLines);
    device.ImmediateColor(1, 1, 1, 1);
    for (int i = 0; i < 5; ++i)
    {
        device.ImmediateVertex(0.1f, -0.9f + i * 0.2f, 0);
        device.ImmediateVertex(0.9f, -0.9f + i * 0.2f, 0);
    }
    device.ImmediateEnd();
}

bool DrawRenderToTexture(GfxDevice& device, int drawableWidth, int drawableHeight, RenderTextureReadback& readback,
                         std::string& error)
{
    constexpr int size = RenderTextureReadback::kSize;
    SetOrthoCamera(device);
    SceneRenderTexture renderTexture;
    if (!BeginSceneRenderTexture(device, size, renderTexture, error))
        return false;
    const TextureID target = renderTexture.texture;
    // An untextured pass: the target's own texture must not be sampled while drawing into it.
    UseUntexturedPass(device);
    device.SetViewport(0, 0, size, size);
    ClearTo(device, 0, 1, 0);
    device.ImmediateBegin(kPrimitiveTriangles);
    device.ImmediateColor(1, 0, 0, 1);
    device.ImmediateVertex(-1, -1, 0);
    device.ImmediateVertex(-1, 1, 0);
    device.ImmediateVertex(1, -1, 0);
    device.ImmediateEnd();

    // Read back into an RGB24 image through the conversion path.
    readback.rgb.assign(size * size * 3, 0);
    ImageReference image(size, size, size * 3, kTexFormatRGB24, readback.rgb.data());
    const bool readBack = device.ReadbackImage(image, 0, 0, size, size, 0, 0);
    RenderSurfaceHandle screen = nullptr;
    if (!device.SetRenderTargets(1, &screen, nullptr, 0, 0))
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
    ClearTo(device, 0, 0, 1);
    const float white[4] = {1, 1, 1, 1};
    device.SetColor(white);
    device.SetTexture(0, target, kTexDim2D);
    ImmediateQuad(device, -0.5f, -0.5f, 0.5f, 0.5f);
    ReleaseSceneRenderTexture(device, renderTexture);
    return true;
}
}
