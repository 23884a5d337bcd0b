#include <gtest/gtest.h>

#include <map>

#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/Light.h"
#include "Runtime/Camera/RenderSettings.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Shaders/ShaderKeywords.h"
#include "Tests/Runtime/Camera/CameraRenderScene.h"
#include "Tests/Runtime/Camera/InstalledProgramDevice.h"

// The camera's loops light the lit cubes from the level's light manager:
// the device gets the culled lights as fixed-function lights and the render
// settings' ambient, on both paths.
namespace
{
class LightRecordingDevice : public ProgramDevice
{
public:
    void SetLight(int index, const GfxLightDesc& desc) override
    {
        lights[index] = desc;
        ++lightCalls;
    }
    void DisableLights(int startLight) override { disabledFrom = startLight; }
    void SetAmbient(const float values[4]) override { std::copy(values, values + 4, ambient); }

    std::map<int, GfxLightDesc> lights;
    int lightCalls = 0;
    int disabledFrom = -1;
    float ambient[4] = {-1.0f, -1.0f, -1.0f, -1.0f};
};

class RenderLoopLightsTest : public ::testing::TestWithParam<int>
{
protected:
    void SetUp() override
    {
        // The forward path needs a shader-capable device; both paths draw
        // the cubes' vertex pass.
        m_SavedCaps = gGraphicsCaps;
        gGraphicsCaps.shaderCaps = 20;
        gGraphicsCaps.hasGLSL = GetParam() == kRenderPathForward;
        m_Scene.UseLitShader();
        m_Scene.GetCamera().SetRenderingPath(GetParam());
        GetRenderSettings().SetAmbientLight(ColorRGBAf(0.4f, 0.2f, 0.6f, 1.0f));
    }

    void TearDown() override { gGraphicsCaps = m_SavedCaps; }

    void RenderFrame()
    {
        m_Device.device.lights.clear();
        m_Device.device.lightCalls = 0;
        m_Scene.RenderFrame();
    }

    GraphicsCaps m_SavedCaps;
    InstalledDevice<LightRecordingDevice> m_Device;
    CameraRenderScene m_Scene{64};
};
} // namespace

TEST_P(RenderLoopLightsTest, ADirectionalLightBecomesDeviceLightZeroWithTheSettingsAmbientAtHalf)
{
    Light& sun = m_Scene.AddLight(kLightTypeDirectional, Vector3f::zero, Quaternionf::identity,
                                  ColorRGBAf(1.0f, 0.5f, 0.25f, 1.0f));
    RenderFrame();
    ASSERT_EQ(m_Device.device.lights.count(0), 1u);
    const GfxLightDesc& desc = m_Device.device.lights[0];
    EXPECT_EQ(desc.type, kLightDirectional);
    EXPECT_FLOAT_EQ(desc.position[3], 0.0f);
    EXPECT_GT(desc.color[0], desc.color[1]);
    EXPECT_GT(desc.color[1], desc.color[2]);
    EXPECT_EQ(m_Device.device.disabledFrom, 1);
    EXPECT_FLOAT_EQ(m_Device.device.ambient[0], 0.2f);
    EXPECT_FLOAT_EQ(m_Device.device.ambient[1], 0.1f);
    EXPECT_FLOAT_EQ(m_Device.device.ambient[2], 0.3f);

    sun.SetEnabled(false);
    RenderFrame();
    EXPECT_EQ(m_Device.device.lightCalls, 0);
    EXPECT_EQ(m_Device.device.disabledFrom, 0);
}

TEST_P(RenderLoopLightsTest, APointLightLightsOnlyTheCubesInItsRange)
{
    Light& lamp = m_Scene.AddLight(kLightTypePoint, Vector3f(0.0f, 3.0f, 0.0f), Quaternionf::identity,
                                   ColorRGBAf(1.0f, 1.0f, 1.0f, 1.0f));
    lamp.SetRange(2.5f);
    RenderFrame();
    ASSERT_EQ(m_Device.device.lights.count(0), 1u);
    EXPECT_EQ(m_Device.device.lights[0].type, kLightPoint);

    lamp.SetRange(0.5f);
    RenderFrame();
    EXPECT_EQ(m_Device.device.lightCalls, 0);
    EXPECT_EQ(m_Device.device.disabledFrom, 0);
}

TEST_P(RenderLoopLightsTest, TheFrameLeavesTheNoShadowKeywordsOnTheForwardPath)
{
    if (GetParam() != kRenderPathForward)
        GTEST_SKIP() << "only the forward loop sets the shadow keywords";
    m_Scene.AddLight(kLightTypeDirectional, Vector3f::zero, Quaternionf::identity, ColorRGBAf(1.0f, 1.0f, 1.0f, 1.0f));
    const int off = GetOrCreateShaderKeyword("SHADOWS_OFF");
    const int screen = GetOrCreateShaderKeyword("SHADOWS_SCREEN");
    DisableShaderKeyword(off);
    EnableShaderKeyword(screen);
    RenderFrame();
    const ShaderKeywordMask enabled = GetEnabledShaderKeywords();
    EXPECT_NE(enabled & ShaderKeywordBit(off), 0u);
    EXPECT_EQ(enabled & ShaderKeywordBit(screen), 0u);
}

INSTANTIATE_TEST_SUITE_P(Paths, RenderLoopLightsTest, ::testing::Values(kRenderPathVertexLit, kRenderPathForward),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return info.param == kRenderPathVertexLit ? "VertexLit" : "Forward";
                         });
