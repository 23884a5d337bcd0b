#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>

#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/Light.h"
#include "Runtime/Camera/LightManager.h"
#include "Runtime/Camera/LightProbes.h"
#include "Runtime/Camera/MemoryBlock.h"
#include "Runtime/Camera/RenderLoop.h"
#include "Runtime/Camera/RenderLoopLights.h"
#include "Runtime/Camera/RenderSettings.h"
#include "Runtime/Filters/Mesh/MeshRenderer.h"
#include "Runtime/Graphics/Transform.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Shaders/Language/ShaderKeywords.h"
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
    void SetAmbient(const float values[4]) override
    {
        std::copy(values, values + 4, ambient);
        combinerReuseSeen = combinerReuseSeen || GetGlobalCombinerFlag();
    }

    std::map<int, GfxLightDesc> lights;
    // The combiner-reuse flag was set while an object's ambient was set up.
    bool combinerReuseSeen = false;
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

TEST_P(RenderLoopLightsTest, OnlyTheVertexLitLoopLetsTheDeviceReuseCombinersAndOnlyWhileItDraws)
{
    m_Scene.AddLight(kLightTypeDirectional, Vector3f::zero, Quaternionf::identity, ColorRGBAf(1.0f, 1.0f, 1.0f, 1.0f));
    RenderFrame();
    EXPECT_EQ(m_Device.device.combinerReuseSeen, GetParam() == kRenderPathVertexLit);
    EXPECT_FALSE(GetGlobalCombinerFlag()) << "cleared when the loop ends";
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

namespace
{
// Probes at the origin and the three unit points, each with every
// coefficient 0.5, in one closed cell; the level uses them while alive.
class LevelProbes
{
public:
    LevelProbes()
    {
        m_Probes = static_cast<LightProbes*>(CreateObjectFromClassID(LightProbes::kClassID, 0, kMemBaseObject, CreateLocked));
        dynamic_array<Vector3f> positions;
        dynamic_array<LightProbeCoefficients> coefficients;
        dynamic_array<Tetrahedron> cells;
        dynamic_array<Vector3f> rays;
        LightProbeCoefficients half;
        std::fill(std::begin(half.sh), std::end(half.sh), 0.5f);
        for (const Vector3f& point : {Vector3f(0, 0, 0), Vector3f(1, 0, 0), Vector3f(0, 1, 0), Vector3f(0, 0, 1)})
        {
            positions.push_back(point);
            coefficients.push_back(half);
            rays.push_back(Vector3f::zero);
        }
        Tetrahedron cell{};
        const int indices[4] = {1, 2, 3, 0};
        std::copy(indices, indices + 4, cell.indices);
        for (int row = 0; row < 3; ++row)
            cell.matrix.Get(row, row) = 1.0f;
        cells.push_back(cell);
        m_Probes->SetBakedData(positions, coefficients, cells, rays);
        SetLightProbes(m_Probes);
    }
    ~LevelProbes()
    {
        SetLightProbes(nullptr);
        Object::Delete(m_Probes);
    }
    LevelProbes(const LevelProbes&) = delete;
    LevelProbes& operator=(const LevelProbes&) = delete;

private:
    LightProbes* m_Probes;
};

// The spherical harmonics of the red cube's forward light set.
std::array<float, kSHCoefficientFloats> RedCubeForwardSH(CameraRenderScene& scene)
{
    Camera& camera = scene.GetCamera();
    scene.RenderFrame();
    const VisibleNodes& visible = camera.GetVisibleNodes();
    const auto node = std::find_if(visible.begin(), visible.end(), [&](const VisibleNode& candidate) {
        return candidate.renderer == &static_cast<BaseRenderer&>(scene.GetRedCube());
    });
    std::array<float, kSHCoefficientFloats> sh{};
    if (node == visible.end())
    {
        ADD_FAILURE() << "the red cube is not visible";
        return sh;
    }
    MemoryBlock lightData(1024), scratch(1024);
    BeginCameraLights(camera.GetRenderLoopContext());
    AddForwardObjectLights(*node, false, false, false, 4, false, ColorRGBAf(0, 0, 0, 0), lightData, scratch);
    EndCameraLights();
    const float* block = lightData.At<ForwardLightsBlock>(0)->sh;
    std::copy(block, block + kSHCoefficientFloats, sh.begin());
    return sh;
}
} // namespace

// The probes' lighting joins a renderer's forward light set only when it asks
// for it; its anchor, placed inside the probes' cell, is where they are sampled.
TEST_P(RenderLoopLightsTest, ARendererAskingForLightProbesGetsTheirLighting)
{
    LevelProbes probes;
    MeshRenderer& cube = m_Scene.GetRedCube();
    const std::array<float, kSHCoefficientFloats> without = RedCubeForwardSH(m_Scene);
    Transform& anchor = m_Scene.AddObject("Anchor");
    anchor.SetPosition(Vector3f(0.2f, 0.2f, 0.2f));
    cube.SetLightProbeAnchor(PPtr<Transform>(&anchor));
    cube.SetUseLightProbes(true);
    const std::array<float, kSHCoefficientFloats> with = RedCubeForwardSH(m_Scene);
    for (int k = 0; k < kSHCoefficientFloats; ++k)
        EXPECT_NEAR(with[k] - without[k], 0.5f, 1e-5f) << "coefficient " << k;
    EXPECT_EQ(*cube.GetLastLightProbeCell(), 0) << "the search remembers the cell it found";
}

INSTANTIATE_TEST_SUITE_P(Paths, RenderLoopLightsTest, ::testing::Values(kRenderPathVertexLit, kRenderPathForward),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return info.param == kRenderPathVertexLit ? "VertexLit" : "Forward";
                         });
