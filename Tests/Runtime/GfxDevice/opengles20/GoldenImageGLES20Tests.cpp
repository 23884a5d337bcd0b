#include "Runtime/GfxDevice/ImageReference.h"
#include "Runtime/GfxDevice/TextureCombinerDesc.h"
#include "Tests/Runtime/GfxDevice/opengles20/GLES20TestContext.h"
#include "Tests/Runtime/GfxDevice/opengles20/GoldenImageGLES20.h"

namespace
{
// Replace by this unit's texture, scale 1.
constexpr unsigned kReplaceTexture = (1u << 16) | (1u << 24);

class GoldenImageGLES20Test : public GLES20DeviceTest
{
protected:
    void ClearScreen(float r, float g, float b)
    {
        const float color[4] = {r, g, b, 1.0f};
        m_Device->Clear(kGfxClearColor | kGfxClearDepth, color, 1.0f, 0);
    }

    void UseOpaqueState()
    {
        m_Device->SetBlendState(m_Device->CreateBlendState(BlendStateDesc()), 0.0f);
        DepthStateDesc depth;
        depth.depthFunc = kFuncLEqual;
        m_Device->SetDepthState(m_Device->CreateDepthState(depth));
        RasterStateDesc raster;
        raster.cullMode = kCullOff;
        m_Device->SetRasterState(m_Device->CreateRasterState(raster));
    }

    void Quad(float x0, float y0, float x1, float y1, float z = 0.0f)
    {
        m_Device->ImmediateTexCoord(0, 0, 0, 0);
        m_Device->ImmediateVertex(x0, y0, z);
        m_Device->ImmediateTexCoord(0, 0, 1, 0);
        m_Device->ImmediateVertex(x0, y1, z);
        m_Device->ImmediateTexCoord(0, 1, 1, 0);
        m_Device->ImmediateVertex(x1, y1, z);
        m_Device->ImmediateTexCoord(0, 1, 0, 0);
        m_Device->ImmediateVertex(x1, y0, z);
    }

    void BindReplaceTexture(TextureID texture)
    {
        m_Stages[0].combColor = m_Stages[0].combAlpha = kReplaceTexture;
        m_Combiners = m_Device->CreateTextureCombiners(1, m_Stages, nullptr);
        m_Device->SetTextureCombiners(m_Combiners, nullptr);
        m_Device->SetTexture(0, texture, kTexDim2D);
    }

    void TearDown() override
    {
        if (m_Combiners != nullptr)
            m_Device->DeleteTextureCombiners(m_Combiners);
        GLES20DeviceTest::TearDown();
    }

    TextureCombinerDesc m_Stages[1];
    TextureCombinersHandle m_Combiners = nullptr;
};

TEST_F(GoldenImageGLES20Test, Clear)
{
    ClearScreen(0.2f, 0.4f, 0.6f);
    EXPECT_TRUE(MatchesGoldenImage(GetSharedTestContext(), "clear"));
}

TEST_F(GoldenImageGLES20Test, LitFixedFunctionDrawWithLinearFog)
{
    ClearScreen(0.0f, 0.0f, 0.0f);
    UseOpaqueState();
    Matrix4x4f projection;
    projection.SetPerspective(60.0f, 1.0f, 0.5f, 20.0f);
    m_Device->SetProjectionMatrix(projection.GetPtr());
    Matrix4x4f view;
    view.SetIdentity();
    m_Device->SetViewMatrix(view.GetPtr());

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
    m_Device->SetLight(0, light);
    m_Device->DisableLights(1);
    const float ambient[4] = {0.1f, 0.1f, 0.1f, 1.0f};
    m_Device->SetAmbient(ambient);
    const float diffuse[4] = {0.2f, 0.6f, 1.0f, 1.0f};
    const float black[4] = {0, 0, 0, 1};
    m_Device->SetMaterial(diffuse, diffuse, black, black, 0.5f);
    m_Device->SetLightingState(true, false, kColorMatDisabled);

    FogParams fog;
    fog.mode = kFogLinear;
    fog.color[0] = 0.5f;
    fog.color[1] = 0.5f;
    fog.color[2] = 0.5f;
    fog.color[3] = 1.0f;
    fog.start = 2.0f;
    fog.end = 12.0f;
    m_Device->EnableFog(fog);

    // A near quad facing the light, a far one, and a near one turned away.
    m_Device->ImmediateBegin(kPrimitiveQuads);
    m_Device->ImmediateNormal(0, 0, 1);
    Quad(-1.6f, -0.2f, -0.2f, 1.2f, -3.0f);
    Quad(0.5f, 0.0f, 5.0f, 4.5f, -11.0f);
    m_Device->ImmediateNormal(0.0f, 0.0f, -1.0f);
    Quad(-1.4f, -1.6f, 0.6f, -0.5f, -3.0f);
    m_Device->ImmediateEnd();
    EXPECT_TRUE(MatchesGoldenImage(GetSharedTestContext(), "lit_fog"));
}

TEST_F(GoldenImageGLES20Test, TexturedDrawOfA2x2Texture)
{
    ClearScreen(0.0f, 0.0f, 0.0f);
    UseOpaqueState();
    const uint8_t texels[16] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
    TextureID texture = m_Device->CreateTextureID();
    m_Device->UploadTexture2D(texture, kTexDim2D, texels, 2, 2, kTexFormatRGBA32, 1, 0, 0);
    TextureSamplerParams sampler;
    sampler.wrap = kTexWrapClamp;
    m_Device->SetTextureParams(texture, kTexDim2D, kTexFilterNearest, sampler);
    BindReplaceTexture(texture);
    m_Device->ImmediateBegin(kPrimitiveQuads);
    Quad(-0.75f, -0.75f, 0.75f, 0.75f);
    m_Device->ImmediateEnd();
    EXPECT_TRUE(MatchesGoldenImage(GetSharedTestContext(), "textured"));
    m_Device->DeleteTexture(texture);
}

TEST_F(GoldenImageGLES20Test, ImmediateModePrimitivesWithVertexColours)
{
    ClearScreen(0.1f, 0.1f, 0.1f);
    UseOpaqueState();
    m_Device->ImmediateBegin(kPrimitiveTriangles);
    m_Device->ImmediateColor(1, 0, 0, 1);
    m_Device->ImmediateVertex(-0.9f, -0.9f, 0);
    m_Device->ImmediateColor(0, 1, 0, 1);
    m_Device->ImmediateVertex(-0.1f, -0.9f, 0);
    m_Device->ImmediateColor(0, 0, 1, 1);
    m_Device->ImmediateVertex(-0.5f, -0.1f, 0);
    m_Device->ImmediateEnd();

    m_Device->ImmediateBegin(kPrimitiveTriangleStripDeprecated);
    m_Device->ImmediateColor(1, 1, 0, 1);
    m_Device->ImmediateVertex(0.1f, -0.9f, 0);
    m_Device->ImmediateVertex(0.1f, -0.1f, 0);
    m_Device->ImmediateColor(0, 1, 1, 1);
    m_Device->ImmediateVertex(0.9f, -0.9f, 0);
    m_Device->ImmediateVertex(0.9f, -0.1f, 0);
    m_Device->ImmediateEnd();

    m_Device->ImmediateBegin(kPrimitiveQuads);
    m_Device->ImmediateColor(1, 0, 1, 1);
    Quad(-0.9f, 0.1f, -0.1f, 0.9f);
    m_Device->ImmediateEnd();

    m_Device->ImmediateBegin(kPrimitiveLines);
    m_Device->ImmediateColor(1, 1, 1, 1);
    m_Device->ImmediateVertex(0.1f, 0.1f, 0);
    m_Device->ImmediateVertex(0.9f, 0.9f, 0);
    m_Device->ImmediateVertex(0.1f, 0.9f, 0);
    m_Device->ImmediateVertex(0.9f, 0.1f, 0);
    m_Device->ImmediateEnd();
    EXPECT_TRUE(MatchesGoldenImage(GetSharedTestContext(), "immediate"));
}

TEST_F(GoldenImageGLES20Test, RenderToTextureThenDrawItAndReadItBack)
{
    ASSERT_TRUE(gGraphicsCaps.hasRenderToTexture);
    UseOpaqueState();
    TextureID texture = m_Device->CreateTextureID();
    RenderSurfaceHandle color = m_Device->CreateRenderColorSurface(texture, 16, 16, kTexDim2D, kRTFormatARGB32);
    RenderSurfaceHandle depth = m_Device->CreateRenderDepthSurface(0, 16, 16, kDepthFormat16);
    ASSERT_NE(color, nullptr);
    ASSERT_NE(depth, nullptr);
    ASSERT_TRUE(m_Device->SetRenderTargets(1, &color, depth, 0, 0));
    m_Device->SetViewport(0, 0, 16, 16);
    ClearScreen(0.0f, 1.0f, 0.0f);
    // Making the surface bound its texture on unit 0; this pass has no textures.
    m_Device->SetTextureCombiners(nullptr, nullptr);
    m_Device->ImmediateBegin(kPrimitiveTriangles);
    m_Device->ImmediateColor(1, 0, 0, 1);
    m_Device->ImmediateVertex(-1, -1, 0);
    m_Device->ImmediateVertex(1, -1, 0);
    m_Device->ImmediateVertex(-1, 1, 0);
    m_Device->ImmediateEnd();

    // Read back from the render texture: lower left red, upper right green.
    std::vector<uint8_t> pixels(16 * 16 * 4);
    ImageReference image(16, 16, 16 * 4, kTexFormatRGBA32, pixels.data());
    ASSERT_TRUE(m_Device->ReadbackImage(image, 0, 0, 16, 16, 0, 0));
    EXPECT_EQ(pixels[0], 255);
    EXPECT_EQ(pixels[1], 0);
    const size_t upperRight = (15 * 16 + 15) * 4;
    EXPECT_EQ(pixels[upperRight], 0);
    EXPECT_EQ(pixels[upperRight + 1], 255);

    ASSERT_TRUE(m_Device->SetRenderTargets(0, nullptr, nullptr, 0, -1));
    m_Device->SetViewport(0, 0, kTestDrawableSize, kTestDrawableSize);
    ClearScreen(0.0f, 0.0f, 0.3f);
    TextureSamplerParams sampler;
    sampler.wrap = kTexWrapClamp;
    m_Device->SetTextureParams(texture, kTexDim2D, kTexFilterNearest, sampler);
    BindReplaceTexture(texture);
    m_Device->ImmediateBegin(kPrimitiveQuads);
    m_Device->ImmediateColor(1, 1, 1, 1);
    Quad(-0.5f, -0.5f, 0.5f, 0.5f);
    m_Device->ImmediateEnd();
    EXPECT_TRUE(MatchesGoldenImage(GetSharedTestContext(), "render_to_texture"));

    m_Device->DestroyRenderSurface(color);
    m_Device->DestroyRenderSurface(depth);
    EXPECT_EQ(color, nullptr);
}
}
