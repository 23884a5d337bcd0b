#include "Runtime/GfxDevice/ImageConversion.h"
#include "Runtime/GfxDevice/PropertySheet.h"
#include "Runtime/GfxDevice/TextureCombinerDesc.h"
#include "Runtime/GfxDevice/opengles/RenderSurfaceGLES.h"
#include "Runtime/GfxDevice/opengles/VBOGLES.h"
#include "Tests/Runtime/GfxDevice/opengles/ContextDeviceGLES.h"
#include "Tests/Runtime/GfxDevice/opengles/GoldenImageGLES.h"

namespace
{
class GoldenImageGLESTests : public ContextDeviceGLES
{
protected:
    void SetUp() override
    {
        ContextDeviceGLES::SetUp();
        ASSERT_NE(m_Device, nullptr);
        SetOrthoCamera();
    }

    void TearDown() override
    {
        EXPECT_EQ(CapturedLogGLES::CountMessages("OpenGLES error"), 0) << "the scene left GL errors";
        ContextDeviceGLES::TearDown();
    }

    void SetOrthoCamera()
    {
        Matrix4x4f projection;
        projection.SetOrtho(-1, 1, -1, 1, -1, 1);
        Matrix4x4f identity;
        identity.SetIdentity();
        Device().SetProjectionMatrix(projection.GetPtr());
        Device().SetViewMatrix(identity.GetPtr());
        Device().SetWorldMatrix(identity.GetPtr());
    }

    void ClearTo(float r, float g, float b)
    {
        const float color[4] = {r, g, b, 1};
        Device().Clear(kGfxClearColor | kGfxClearDepth, color, 1.0f, 0);
    }

    // A quad from (x0, y0) to (x1, y1) with texture coordinates 0..1.
    void ImmediateQuad(float x0, float y0, float x1, float y1, float z = 0)
    {
        Device().ImmediateBegin(kPrimitiveQuads);
        Device().ImmediateTexCoordAll(0, 0, 0);
        Device().ImmediateVertex(x0, y0, z);
        Device().ImmediateTexCoordAll(0, 1, 0);
        Device().ImmediateVertex(x0, y1, z);
        Device().ImmediateTexCoordAll(1, 1, 0);
        Device().ImmediateVertex(x1, y1, z);
        Device().ImmediateTexCoordAll(1, 0, 0);
        Device().ImmediateVertex(x1, y0, z);
        Device().ImmediateEnd();
    }

    // RGBA of a pixel counted from the top-left corner, as the golden images are.
    std::vector<int> ScreenPixel(int x, int yFromTop)
    {
        const std::vector<uint8_t> pixel = PixelAt(x, kHeight - 1 - yFromTop);
        return {pixel[0], pixel[1], pixel[2]};
    }

    static void ExpectNear(const std::vector<int>& actual, const std::vector<int>& expected, int tolerance = 4)
    {
        ASSERT_EQ(actual.size(), expected.size());
        for (size_t i = 0; i < actual.size(); ++i)
            EXPECT_NEAR(actual[i], expected[i], tolerance) << "channel " << i;
    }

    TextureID UploadPattern(TextureFormat format, const std::vector<uint8_t>& pixels, int size)
    {
        const TextureID id = Device().CreateTextureID();
        Device().UploadTexture2D(id, kTexDim2D, pixels.data(), size, size, format, 1, 0, 0);
        TextureSamplerParams sampler;
        sampler.wrap = kTexWrapClamp;
        Device().SetTextureParams(id, kTexDim2D, kTexFilterNearest, sampler);
        return id;
    }
};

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

TEST_F(GoldenImageGLESTests, Clear)
{
    ClearTo(0.2f, 0.4f, 0.6f);
    ExpectNear(ScreenPixel(10, 10), {51, 102, 153});
    EXPECT_TRUE(MatchesGoldenImage(m_Context, "clear"));
}

TEST_F(GoldenImageGLESTests, LitAndFoggedPlane)
{
    Matrix4x4f projection;
    projection.SetPerspective(60.0f, 1.0f, 0.5f, 20.0f);
    Device().SetProjectionMatrix(projection.GetPtr());
    Matrix4x4f view;
    view.SetTranslate(Vector3f(0, 0, -2));
    Device().SetViewMatrix(view.GetPtr());
    ClearTo(0.1f, 0.1f, 0.1f);

    Device().SetLightingState(true, false, kColorMatDisabled);
    const float ambient[4] = {0.1f, 0.1f, 0.1f, 1};
    Device().SetAmbient(ambient);
    GfxLightDesc light;
    light.position[0] = 0.5f;
    light.position[1] = -0.5f;
    light.position[2] = -1.0f;
    light.position[3] = 0.0f;
    light.color[0] = light.color[1] = light.color[2] = light.color[3] = 1.0f;
    Device().SetLight(0, light);
    Device().DisableLights(1);
    const float diffuse[4] = {0.9f, 0.3f, 0.2f, 1};
    const float black[4] = {0, 0, 0, 1};
    Device().SetMaterial(diffuse, diffuse, black, black, 0.0f);

    FogParams fog;
    fog.mode = kFogLinear;
    fog.start = 2.0f;
    fog.end = 6.0f;
    fog.color[0] = fog.color[1] = fog.color[2] = 0.6f;
    fog.color[3] = 1.0f;
    Device().EnableFog(fog);

    // A floor running away from the camera, normals bent across it so the light varies.
    Device().ImmediateBegin(kPrimitiveQuads);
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
                Device().ImmediateNormal(u * 2 - 1, 1.0f, 0.5f);
                Device().ImmediateVertex(u * 4 - 2, -0.8f, -v * 6);
            }
        }
    }
    Device().ImmediateEnd();
    Device().DisableFog();
    Device().SetLightingState(false, false, kColorMatDisabled);

    const std::vector<int> near = ScreenPixel(32, 51);
    const std::vector<int> far = ScreenPixel(32, 39);
    EXPECT_GT(near[0], near[2] + 40) << "the lit material shows near the camera";
    EXPECT_LT(std::abs(far[0] - far[2]), std::abs(near[0] - near[2])) << "fog greys the far end";
    EXPECT_TRUE(MatchesGoldenImage(m_Context, "lit_fog"));
}

TEST_F(GoldenImageGLESTests, TwoStageCombiners)
{
    ClearTo(0, 0, 0);
    const TextureID texture = UploadPattern(kTexFormatRGBA32, QuadrantTexels(kTexFormatRGBA32), 2);
    Vantrel::PropertySheet sheet;
    TexEnv env;
    env.textureID = texture;
    TextureCombinerDesc stages[2];
    stages[0].textureName = FastPropertyName("_GoldenMainTex");
    stages[1].textureName = stages[0].textureName;
    sheet.SetTexEnv(stages[0].textureName, env);
    // Stage 0: texture * primary colour. Stage 1: previous * constant.
    stages[0].combColor = stages[0].combAlpha = (1u << 16) | (1u << 8) | 3u | (1u << 24);
    stages[1].combColor = stages[1].combAlpha = (0u << 16) | (1u << 8) | 2u | (1u << 24);
    stages[1].hasConstantColor = true;
    stages[1].constantColor[0] = 1.0f;
    stages[1].constantColor[1] = 0.5f;
    stages[1].constantColor[2] = 1.0f;
    stages[1].constantColor[3] = 1.0f;
    TextureCombinersHandle combiners = Device().CreateTextureCombiners(2, stages, &sheet);
    ASSERT_NE(combiners, nullptr);
    Device().SetTextureCombiners(combiners, &sheet);
    const float tint[4] = {1.0f, 1.0f, 0.5f, 1.0f};
    Device().SetColor(tint);
    ImmediateQuad(-1, -1, 1, 1);
    Device().DeleteTextureCombiners(combiners);

    ExpectNear(ScreenPixel(16, 48), {255, 0, 0});    // red texel
    ExpectNear(ScreenPixel(48, 48), {0, 128, 0});    // green halved by the constant
    ExpectNear(ScreenPixel(16, 16), {0, 0, 128});    // blue halved by the tint
    ExpectNear(ScreenPixel(48, 16), {255, 128, 128});
    EXPECT_TRUE(MatchesGoldenImage(m_Context, "combiners"));
}

TEST_F(GoldenImageGLESTests, TexturedVertexBufferWithConvertedFormats)
{
    ClearTo(0, 0, 0);
    const TextureID argb = UploadPattern(kTexFormatARGB32, QuadrantTexels(kTexFormatARGB32), 2);
    const TextureID bgraDirect = UploadPattern(kTexFormatBGRA32, QuadrantTexels(kTexFormatBGRA32), 2);
    gGraphicsCaps.supportsTextureFormat[kTexFormatBGRA32] = false;
    const TextureID bgraConverted = UploadPattern(kTexFormatBGRA32, QuadrantTexels(kTexFormatBGRA32), 2);

    // Three quads side by side in one static buffer: position and uv0.
    std::vector<float> positions;
    std::vector<float> uvs;
    std::vector<uint16_t> indices;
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
    VBO* vbo = Device().CreateVBO();
    vbo->UpdateVertexData(data);
    EXPECT_FALSE(vbo->IsUsingSourceMemory()) << "a real GL buffer holds the vertices";
    EXPECT_EQ(Device().GetFrameStats().GetStats().vertexBufferUploadBytes, 12 * 20);

    VertexChannelBindings bindings;
    bindings.Bind(kShaderChannelVertex, kVertexCompVertex);
    bindings.Bind(kShaderChannelTexCoord0, kVertexCompTexCoord0);
    const TextureID textures[3] = {argb, bgraDirect, bgraConverted};
    for (int quad = 0; quad < 3; ++quad)
    {
        const uint16_t v = static_cast<uint16_t>(quad * 4);
        const uint16_t quadIndices[6] = {v, uint16_t(v + 1), uint16_t(v + 2), v, uint16_t(v + 2), uint16_t(v + 3)};
        Device().SetTexture(0, textures[quad], kTexDim2D);
        vbo->DrawCustomIndexed(bindings, quadIndices, 6, false, 2, 0, 12, 0);
    }
    Device().DeleteVBO(vbo);

    for (int quad = 0; quad < 3; ++quad)
    {
        const int left = quad * 64 / 3 + 5;
        ExpectNear(ScreenPixel(left, 48), {255, 0, 0});
        ExpectNear(ScreenPixel(left + 10, 48), {0, 255, 0});
        ExpectNear(ScreenPixel(left, 16), {0, 0, 255});
    }
    EXPECT_TRUE(MatchesGoldenImage(m_Context, "textured"));
}

TEST_F(GoldenImageGLESTests, RenderToTextureAndReadBack)
{
    const TextureID target = Device().CreateTextureID();
    RenderSurfaceHandle color = Device().CreateRenderColorSurface(target, 32, 32, kTexDim2D, kRTFormatARGB32);
    RenderSurfaceHandle depth = Device().CreateRenderDepthSurface(0, 32, 32, kDepthFormat16);
    ASSERT_NE(color, nullptr);
    ASSERT_NE(depth, nullptr);
    ASSERT_TRUE(Device().SetRenderTargets(1, &color, depth, 0, 0));
    // An untextured pass: the target's own texture must not be sampled while drawing into it.
    TextureCombinersHandle untextured = Device().CreateTextureCombiners(0, nullptr, nullptr);
    ASSERT_NE(untextured, nullptr);
    Device().SetTextureCombiners(untextured, nullptr);
    Device().DeleteTextureCombiners(untextured);
    Device().SetViewport(0, 0, 32, 32);
    ClearTo(0, 1, 0);
    Device().ImmediateBegin(kPrimitiveTriangles);
    Device().ImmediateColor(1, 0, 0, 1);
    Device().ImmediateVertex(-1, -1, 0);
    Device().ImmediateVertex(-1, 1, 0);
    Device().ImmediateVertex(1, -1, 0);
    Device().ImmediateEnd();

    // Read back the render texture into an RGB24 image through the conversion path.
    std::vector<uint8_t> rgb(32 * 32 * 3);
    ImageReference image(32, 32, 32 * 3, kTexFormatRGB24, rgb.data());
    ASSERT_TRUE(Device().ReadbackImage(image, 0, 0, 32, 32, 0, 0));
    EXPECT_EQ((std::vector<int>{rgb[0], rgb[1], rgb[2]}), (std::vector<int>{255, 0, 0})) << "bottom-left is red";
    const size_t topRight = (31 * 32 + 31) * 3;
    EXPECT_EQ((std::vector<int>{rgb[topRight], rgb[topRight + 1], rgb[topRight + 2]}), (std::vector<int>{0, 255, 0}));

    RenderSurfaceHandle screen = nullptr;
    ASSERT_TRUE(Device().SetRenderTargets(1, &screen, nullptr, 0, 0));
    Device().SetViewport(0, 0, kWidth, kHeight);
    ClearTo(0, 0, 1);
    const float white[4] = {1, 1, 1, 1};
    Device().SetColor(white);
    Device().SetTexture(0, target, kTexDim2D);
    ImmediateQuad(-0.5f, -0.5f, 0.5f, 0.5f);
    Device().DestroyRenderSurface(color);
    Device().DestroyRenderSurface(depth);

    ExpectNear(ScreenPixel(2, 2), {0, 0, 255});
    ExpectNear(ScreenPixel(20, 44), {255, 0, 0});
    ExpectNear(ScreenPixel(44, 20), {0, 255, 0});
    EXPECT_TRUE(MatchesGoldenImage(m_Context, "render_to_texture"));
}

TEST_F(GoldenImageGLESTests, ImmediateModePrimitives)
{
    ClearTo(0.05f, 0.05f, 0.05f);
    Device().ImmediateBegin(kPrimitiveTriangles);
    Device().ImmediateColor(1, 0, 0, 1);
    Device().ImmediateVertex(-0.9f, 0.1f, 0);
    Device().ImmediateColor(0, 1, 0, 1);
    Device().ImmediateVertex(-0.5f, 0.9f, 0);
    Device().ImmediateColor(0, 0, 1, 1);
    Device().ImmediateVertex(-0.1f, 0.1f, 0);
    Device().ImmediateEnd();

    Device().ImmediateBegin(kPrimitiveTriangleStripDeprecated);
    Device().ImmediateColor(1, 1, 0, 1);
    Device().ImmediateVertex(0.1f, 0.1f, 0);
    Device().ImmediateVertex(0.1f, 0.9f, 0);
    Device().ImmediateColor(0, 1, 1, 1);
    Device().ImmediateVertex(0.9f, 0.1f, 0);
    Device().ImmediateVertex(0.9f, 0.9f, 0);
    Device().ImmediateEnd();

    // More quads than one batch holds: the split must not lose or garble any.
    Device().ImmediateBegin(kPrimitiveQuads);
    for (int i = 0; i < 100; ++i)
    {
        const float x = -0.9f + (i % 10) * 0.08f;
        const float y = -0.9f + (i / 10) * 0.08f;
        Device().ImmediateColor(i / 100.0f, 0.5f, 1.0f - i / 100.0f, 1);
        Device().ImmediateVertex(x, y, 0);
        Device().ImmediateVertex(x, y + 0.06f, 0);
        Device().ImmediateVertex(x + 0.06f, y + 0.06f, 0);
        Device().ImmediateVertex(x + 0.06f, y, 0);
    }
    Device().ImmediateEnd();

    Device().ImmediateBegin(kPrimitiveLines);
    Device().ImmediateColor(1, 1, 1, 1);
    for (int i = 0; i < 5; ++i)
    {
        Device().ImmediateVertex(0.1f, -0.9f + i * 0.2f, 0);
        Device().ImmediateVertex(0.9f, -0.9f + i * 0.2f, 0);
    }
    Device().ImmediateEnd();

    EXPECT_EQ(Device().GetFrameStats().GetStats().drawCalls, 1 + 1 + 2 + 1);
    ExpectNear(ScreenPixel(4, 60), {0, 128, 255}, 8);   // first quad
    ExpectNear(ScreenPixel(27, 37), {252, 128, 3}, 8);  // last quad, drawn by the second batch
    EXPECT_TRUE(MatchesGoldenImage(m_Context, "immediate"));
}
}

namespace
{
using VertexBufferContextGLES = GoldenImageGLESTests;

TEST_F(VertexBufferContextGLES, BufferSurvivesALostContextResetAndMappedEdits)
{
    float positions[4][3] = {{-1, -1, 0}, {-1, 1, 0}, {1, 1, 0}, {1, -1, 0}};
    uint8_t colors[4][4] = {{255, 0, 0, 255}, {255, 0, 0, 255}, {255, 0, 0, 255}, {255, 0, 0, 255}};
    VertexBufferData data;
    data.channelData[kShaderChannelVertex] = positions;
    data.channelData[kShaderChannelColor] = colors;
    data.vertexCount = 4;
    VBO* vbo = Device().CreateVBO();
    vbo->UpdateVertexData(data);
    const unsigned firstName = static_cast<GLESVBO*>(vbo)->GetBufferName();
    ASSERT_NE(firstName, 0u);

    VertexChannelBindings bindings;
    bindings.Bind(kShaderChannelVertex, kVertexCompVertex);
    bindings.Bind(kShaderChannelColor, kVertexCompColor);
    const uint16_t indices[6] = {0, 1, 2, 0, 2, 3};
    TextureCombinersHandle untextured = Device().CreateTextureCombiners(0, nullptr, nullptr);
    Device().SetTextureCombiners(untextured, nullptr);
    Device().DeleteTextureCombiners(untextured);

    ClearTo(0, 0, 0);
    vbo->DrawCustomIndexed(bindings, indices, 6, false, 2, 0, 4, 0);
    ExpectNear(ScreenPixel(32, 32), {255, 0, 0});

    // Colours edited through the mapped stream reach GL on unmap.
    VertexBufferData mapped;
    ASSERT_TRUE(vbo->MapVertexStream(mapped));
    EXPECT_TRUE(vbo->IsMapped());
    for (int vertex = 0; vertex < 4; ++vertex)
    {
        uint8_t* color = static_cast<uint8_t*>(mapped.channelData[kShaderChannelColor]) + vertex * mapped.stride;
        color[0] = 0;
        color[1] = 255;
    }
    vbo->UnmapVertexStream();

    Device().ResetDynamicResources();
    EXPECT_NE(static_cast<GLESVBO*>(vbo)->GetBufferName(), 0u);
    Device().SetViewport(0, 0, kWidth, kHeight);
    SetOrthoCamera();
    untextured = Device().CreateTextureCombiners(0, nullptr, nullptr);
    Device().SetTextureCombiners(untextured, nullptr);
    Device().DeleteTextureCombiners(untextured);
    ClearTo(0, 0, 0);
    vbo->DrawCustomIndexed(bindings, indices, 6, false, 2, 0, 4, 0);
    ExpectNear(ScreenPixel(32, 32), {0, 255, 0});
    Device().DeleteVBO(vbo);
}
}
