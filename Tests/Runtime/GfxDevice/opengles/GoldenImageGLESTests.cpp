#include <algorithm>
#include <memory>
#include <vector>

#include "Runtime/GfxDevice/opengles/VBOGLES.h"
#include "Tests/Runtime/GfxDevice/TextureUploadScenes.h"
#include "Tests/Runtime/GfxDevice/opengles/ContextDeviceGLES.h"
#include "Tests/Runtime/GfxDevice/opengles/GoldenImageGLES.h"
#include "Tools/GfxProbe/Scenes/GfxScenesGLES.h"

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
        EXPECT_EQ(m_Log.Containing("OpenGLES error").size(), 0u) << "the scene left GL errors";
        ContextDeviceGLES::TearDown();
    }

    void SetOrthoCamera() { GfxScenesGLES::SetOrthoCamera(Device()); }
    void ClearTo(float r, float g, float b) { GfxScenesGLES::ClearTo(Device(), r, g, b); }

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
};

TEST_F(GoldenImageGLESTests, Clear)
{
    GfxScenesGLES::DrawClear(Device());
    ExpectNear(ScreenPixel(10, 10), {51, 102, 153});
    EXPECT_TRUE(MatchesGoldenImage(m_Context, "clear"));
}

TEST_F(GoldenImageGLESTests, LitAndFoggedPlane)
{
    GfxScenesGLES::DrawLitFog(Device());
    const std::vector<int> near = ScreenPixel(32, 51);
    const std::vector<int> far = ScreenPixel(32, 39);
    EXPECT_GT(near[0], near[2] + 40) << "the lit material shows near the camera";
    EXPECT_LT(std::abs(far[0] - far[2]), std::abs(near[0] - near[2])) << "fog greys the far end";
    EXPECT_TRUE(MatchesGoldenImage(m_Context, "lit_fog"));
}

TEST_F(GoldenImageGLESTests, TwoStageCombiners)
{
    std::string error;
    ASSERT_TRUE(GfxScenesGLES::DrawCombiners(Device(), error)) << error;
    ExpectNear(ScreenPixel(16, 48), {255, 0, 0});    // red texel
    ExpectNear(ScreenPixel(48, 48), {0, 128, 0});    // green halved by the constant
    ExpectNear(ScreenPixel(16, 16), {0, 0, 128});    // blue halved by the tint
    ExpectNear(ScreenPixel(48, 16), {255, 128, 128});
    EXPECT_TRUE(MatchesGoldenImage(m_Context, "combiners"));
}

TEST_F(GoldenImageGLESTests, TexturedVertexBufferWithConvertedFormats)
{
    const bool hadBGRA = gGraphicsCaps.supportsTextureFormat[kTexFormatBGRA32];
    const GfxScenesGLES::TexturedSceneFacts facts = GfxScenesGLES::DrawTextured(Device());
    EXPECT_TRUE(facts.vertexBufferInGL) << "a real GL buffer holds the vertices";
    EXPECT_EQ(facts.vertexBufferUploadBytes, 12 * 20);
    EXPECT_EQ(gGraphicsCaps.supportsTextureFormat[kTexFormatBGRA32], hadBGRA) << "the scene restores the caps";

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
    GfxScenesGLES::RenderTextureReadback readback;
    std::string error;
    ASSERT_TRUE(GfxScenesGLES::DrawRenderToTexture(Device(), kWidth, kHeight, readback, error)) << error;

    // The render texture read back into RGB24 through the conversion path.
    const std::vector<uint8_t>& rgb = readback.rgb;
    EXPECT_EQ((std::vector<int>{rgb[0], rgb[1], rgb[2]}), (std::vector<int>{255, 0, 0})) << "bottom-left is red";
    const size_t topRight = (31 * 32 + 31) * 3;
    EXPECT_EQ((std::vector<int>{rgb[topRight], rgb[topRight + 1], rgb[topRight + 2]}), (std::vector<int>{0, 255, 0}));

    ExpectNear(ScreenPixel(2, 2), {0, 0, 255});
    ExpectNear(ScreenPixel(20, 44), {255, 0, 0});
    ExpectNear(ScreenPixel(44, 20), {0, 255, 0});
    EXPECT_TRUE(MatchesGoldenImage(m_Context, "render_to_texture"));
}

TEST_F(GoldenImageGLESTests, ImmediateModePrimitives)
{
    GfxScenesGLES::DrawImmediate(Device());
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

// Draws read the buffer's own copy of the indices: the mesh that handed them
// over may free them at once.
TEST_F(VertexBufferContextGLES, IndicesOutliveTheCallersArray)
{
    float positions[4][3] = {{-1, -1, 0}, {-1, 1, 0}, {1, 1, 0}, {1, -1, 0}};
    uint8_t colors[4][4] = {{0, 0, 255, 255}, {0, 0, 255, 255}, {0, 0, 255, 255}, {0, 0, 255, 255}};
    VertexBufferData data;
    data.channelData[kShaderChannelVertex] = positions;
    data.channelData[kShaderChannelColor] = colors;
    data.vertexCount = 4;
    VBO* vbo = Device().CreateVBO();
    vbo->UpdateVertexData(data);
    auto callersIndices = std::make_unique<std::vector<uint16_t>>(std::vector<uint16_t>{0, 1, 2, 0, 2, 3});
    vbo->UpdateIndexData(IndexBufferData{callersIndices->data(), 6, 2});
    std::fill(callersIndices->begin(), callersIndices->end(), uint16_t{0});
    callersIndices.reset();

    VertexChannelBindings bindings;
    bindings.Bind(kShaderChannelVertex, kVertexCompVertex);
    bindings.Bind(kShaderChannelColor, kVertexCompColor);
    TextureCombinersHandle untextured = Device().CreateTextureCombiners(0, nullptr, nullptr);
    Device().SetTextureCombiners(untextured, nullptr);
    Device().DeleteTextureCombiners(untextured);
    ClearTo(0, 0, 0);
    vbo->DrawVBO(bindings, 0, 6, false, 2, 0, 4, 0);
    ExpectNear(ScreenPixel(16, 16), {0, 0, 255});
    ExpectNear(ScreenPixel(48, 48), {0, 0, 255});
    Device().DeleteVBO(vbo);
}
}

namespace
{
// Uploads in every format, the compressed ones decoded by the device as on a
// context without them.
class TextureUploadGoldenGLES : public GoldenImageGLESTests
{
protected:
    void SetUp() override
    {
        GoldenImageGLESTests::SetUp();
        for (const TextureUploadScenes::TextureSample& sample : TextureUploadScenes::CompressedSamples())
            gGraphicsCaps.supportsTextureFormat[sample.format] = false;
    }
};

TEST_F(TextureUploadGoldenGLES, EveryFormat)
{
    EXPECT_TRUE(TextureUploadScenes::ShowsExpectedPixels(Device(), TextureUploadScenes::DrawFormatGrid(Device())));
    EXPECT_TRUE(MatchesGoldenImage(m_Context, "texture_formats"));
}

TEST_F(TextureUploadGoldenGLES, MipLevels)
{
    EXPECT_TRUE(TextureUploadScenes::ShowsExpectedPixels(Device(), TextureUploadScenes::DrawMipChains(Device())));
    EXPECT_TRUE(MatchesGoldenImage(m_Context, "texture_mips"));
}
}
