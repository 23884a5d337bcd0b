// A grab pass on the ES 2.0 device of a headless context: the screen is
// grabbed and drawn back through the grab texture, which must show it the
// same way up.

#include <gtest/gtest.h>

#include <array>
#include <cstring>

#include "External/vantrel/Library/ShaderParser.h"
#include "Runtime/BaseClasses/ClassRegistry.h"
#include "Runtime/GfxDevice/RenderBufferManagerAccess.h"
#include "Runtime/GfxDevice/VBO.h"
#include "Runtime/Graphics/RenderBufferManager.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Shaders/GrabPass.h"
#include "Runtime/Shaders/IntShader.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Shaders/ShaderBuild.h"
#include "Runtime/Shaders/ShaderPass.h"
#include "Runtime/Shaders/SubShader.h"
#include "Tests/Runtime/GfxDevice/opengles20/GLES20TestContext.h"

using namespace Vantrel;

namespace
{
constexpr const char* kGrabAndShow =
    "Shader \"Grab/Show\" { SubShader { GrabPass { } "
    "Pass { Cull Off ZTest Always ZWrite Off SetTexture [_GrabTexture] { combine texture } } } }";

using RGB = std::array<int, 3>;

class GrabPassGLES20Test : public GLES20DeviceTest
{
protected:
    void SetUp() override
    {
        GLES20DeviceTest::SetUp();
        RegisterClass_RenderTexture();
        RegisterAllClasses();
        InitializeAllClasses();
        InitRenderBufferManager();
        SetGrabPassHandler(&ApplyGrabPass);
        Matrix4x4f identity;
        identity.SetIdentity();
        m_Device->SetWorldMatrix(identity.GetPtr());
        m_Device->SetViewMatrix(identity.GetPtr());
        m_Device->SetProjectionMatrix(identity.GetPtr());
        m_Camera.pixelRect = m_Camera.targetRect = Rectf(0, 0, kTestDrawableSize, kTestDrawableSize);
        m_Camera.projection.SetIdentity();
        SetGrabPassCamera(&m_Camera);
    }
    void TearDown() override
    {
        SetGrabPassCamera(nullptr);
        ReleaseGrabPassTextures();
        SetGrabPassHandler(nullptr);
        delete m_Shader;
        DestroyParsedShader(m_Parsed);
        GetRenderBufferManager()->Cleanup();
        ReleaseRenderBufferManager();
        CleanupShaderGlobals();
        ResetObjectSystemForTests();
        GLES20DeviceTest::TearDown();
    }

    IntShader& Build()
    {
        ShaderErrors errors;
        m_Shader = ParseShaderText(kGrabAndShow, std::strlen(kGrabAndShow), m_Parsed, errors, 8);
        EXPECT_NE(m_Shader, nullptr);
        m_Shader->PostLoad();
        return *m_Shader;
    }
    // Red below the middle of the screen, blue above, drawn without texture.
    void DrawRedBelowBlue()
    {
        const float blue[4] = {0, 0, 1, 1};
        m_Device->Clear(kGfxClearAll, blue, 1.0f, 0);
        TextureCombinersHandle untextured = m_Device->CreateTextureCombiners(0, nullptr, nullptr);
        m_Device->SetTextureCombiners(untextured, nullptr);
        m_Device->DeleteTextureCombiners(untextured);
        m_Device->ImmediateBegin(kPrimitiveQuads);
        m_Device->ImmediateColor(1, 0, 0, 1);
        m_Device->ImmediateVertex(-1, -1, 0);
        m_Device->ImmediateVertex(-1, 0, 0);
        m_Device->ImmediateVertex(1, 0, 0);
        m_Device->ImmediateVertex(1, -1, 0);
        m_Device->ImmediateEnd();
    }
    // Texture coordinates generated from positions come from vertex buffers.
    void DrawScreenFromBuffer(const VertexChannelBindings& channels)
    {
        DynamicVBO& vbo = m_Device->GetDynamicVBO();
        void* vertices = nullptr;
        void* indices = nullptr;
        ASSERT_TRUE(vbo.GetChunk(kChannelMaskVertex, 4, 0, kDrawQuads, &vertices, &indices));
        const float corners[4][3] = {{-1, -1, 0}, {-1, 1, 0}, {1, 1, 0}, {1, -1, 0}};
        std::memcpy(vertices, corners, sizeof(corners));
        vbo.ReleaseChunk(4, 0);
        vbo.DrawChunk(channels, 2);
    }
    RGB PixelAt(int x, int y)
    {
        uint8_t rgba[4] = {};
        m_Device->ReadPixels(x, y, 1, 1, rgba);
        return {rgba[0], rgba[1], rgba[2]};
    }

    GrabPassCamera m_Camera;
    IntShader* m_Shader = nullptr;
    ParsedShader* m_Parsed = nullptr;
};

TEST_F(GrabPassGLES20Test, TheGrabbedScreenDrawsBackTheSameWayUp)
{
    IntShader& shader = Build();
    ASSERT_EQ(shader.GetSubShaderCount(), 1);
    const SubShader& subShader = shader.GetSubShader(0);
    ASSERT_EQ(subShader.GetPassCount(), 2);
    DrawRedBelowBlue();
    ASSERT_EQ(PixelAt(32, 8), (RGB{255, 0, 0}));
    ASSERT_EQ(PixelAt(32, 56), (RGB{0, 0, 255}));

    EXPECT_EQ(subShader.GetPass(0)->ApplyPass(&shader.GetDefaultProperties()), nullptr);
    const float black[4] = {0, 0, 0, 1};
    m_Device->Clear(kGfxClearAll, black, 1.0f, 0);
    const VertexChannelBindings* channels = subShader.GetPass(1)->ApplyPass(&shader.GetDefaultProperties());
    ASSERT_NE(channels, nullptr);
    DrawScreenFromBuffer(*channels);
    EXPECT_EQ(PixelAt(32, 8), (RGB{255, 0, 0}));
    EXPECT_EQ(PixelAt(32, 56), (RGB{0, 0, 255}));
}
}
