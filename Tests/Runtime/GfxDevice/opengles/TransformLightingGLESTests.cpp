#include "Tests/Runtime/GfxDevice/opengles/RecordedDeviceGLES.h"

namespace
{
using TransformLightingGLESTests = RecordedDeviceGLES;

const GLESRecordedCall* FindLightCall(GLESCallRecorder& calls, GLenum pname)
{
    for (const GLESRecordedCall& call : calls.GetCalls())
        if ((call.name == "glLightfv" || call.name == "glLightf") && call.args.size() >= 2 && call.args[1] == pname)
            return &call;
    return nullptr;
}

TEST_F(TransformLightingGLESTests, ViewMatrixResetsTheWorldAndWorldLoadsViewTimesWorld)
{
    Matrix4x4f view;
    view.SetTranslate(Vector3f(0, 0, -5));
    Matrix4x4f world;
    world.SetScale(Vector3f(2, 2, 2));
    Device().SetWorldMatrix(world.GetPtr());
    Device().SetViewMatrix(view.GetPtr());
    EXPECT_TRUE(Matrix4x4f(Device().GetWorldMatrix()).IsIdentity());
    Calls().Clear();

    Device().SetWorldMatrix(world.GetPtr());
    ASSERT_EQ(Calls().CountCalls("glLoadMatrixf"), 1);
    const std::vector<float> loaded = Calls().GetCallsNamed("glLoadMatrixf")[0].floats;
    const Matrix4x4f expected = view * world;
    for (int i = 0; i < 16; ++i)
        EXPECT_FLOAT_EQ(loaded[i], expected[i]) << i;
    EXPECT_EQ(Calls().CountCalls("glMatrixMode"), 0);
}

TEST_F(TransformLightingGLESTests, ProjectionIsLoadedOnItsStackAndModelViewStaysCurrent)
{
    Matrix4x4f projection;
    projection.SetOrtho(-1, 1, -1, 1, 0.1f, 10);
    Device().SetProjectionMatrix(projection.GetPtr());
    const std::vector<GLESRecordedCall>& calls = Calls().GetCalls();
    ASSERT_EQ(calls.size(), 3u) << Calls().Describe();
    EXPECT_EQ(calls[0].args[0], GL_PROJECTION);
    EXPECT_EQ(calls[1].name, "glLoadMatrixf");
    EXPECT_EQ(calls[2].args[0], GL_MODELVIEW);
    EXPECT_FLOAT_EQ(Device().GetProjectionMatrix()[0], projection[0]);
}

struct NormalizationCase
{
    int mode;
    GLenum enabled;
    GLenum disabled;
};

class NormalizationModes : public RecordedDeviceGLES, public ::testing::WithParamInterface<NormalizationCase>
{
};

TEST_P(NormalizationModes, PickNormalizeOrRescale)
{
    Device().SetNormalizationBackface(GetParam().mode, false);
    if (GetParam().enabled != 0)
    {
        EXPECT_TRUE(Calls().HasCall("glEnable", {static_cast<double>(GetParam().enabled)}));
    }
    EXPECT_TRUE(Calls().HasCall("glDisable", {static_cast<double>(GetParam().disabled)}));
    Calls().Clear();
    Device().SetNormalizationBackface(GetParam().mode, false);
    EXPECT_TRUE(Calls().GetCalls().empty());
}

INSTANTIATE_TEST_SUITE_P(Modes, NormalizationModes,
                         ::testing::Values(NormalizationCase{0, 0, GL_NORMALIZE},
                                           NormalizationCase{2, GL_RESCALE_NORMAL, GL_NORMALIZE},
                                           NormalizationCase{4, GL_NORMALIZE, GL_RESCALE_NORMAL},
                                           NormalizationCase{6, GL_NORMALIZE, GL_RESCALE_NORMAL}));

TEST_F(TransformLightingGLESTests, DirectionalLightPointsTowardsTheLight)
{
    GfxLightDesc light;
    light.position[0] = 0;
    light.position[1] = -1;
    light.position[2] = 0;
    light.position[3] = 0;
    light.color[0] = 1;
    Device().SetLight(0, light);
    EXPECT_TRUE(Calls().HasCall("glEnable", {GL_LIGHT0}));
    const GLESRecordedCall* position = FindLightCall(Calls(), GL_POSITION);
    ASSERT_NE(position, nullptr);
    EXPECT_EQ(position->floats, (std::vector<float>{-0.0f, 1.0f, -0.0f, 0.0f}));
    EXPECT_EQ(FindLightCall(Calls(), GL_SPOT_DIRECTION), nullptr);
    EXPECT_NE(FindLightCall(Calls(), GL_SPECULAR), nullptr);
    Calls().Clear();
    Device().SetLight(0, light);
    EXPECT_EQ(Calls().CountCalls("glEnable"), 0);
    EXPECT_EQ(Calls().CountCalls("glLightf"), 0) << "attenuation and cutoff are cached";
    EXPECT_EQ(Calls().CountCalls("glLightfv"), 4) << "position and colours are always sent";
}

TEST_F(TransformLightingGLESTests, SpotAngleGivesCutoffAndExponent)
{
    GfxLightDesc spot;
    spot.spotAngle = 60.0f;
    Device().SetLight(1, spot);
    EXPECT_TRUE(Calls().HasCall("glLightf", {GL_LIGHT1, GL_SPOT_CUTOFF, 30.0}));
    const GLESRecordedCall* exponent = FindLightCall(Calls(), GL_SPOT_EXPONENT);
    ASSERT_NE(exponent, nullptr);
    EXPECT_NEAR(exponent->args[2], 12.0, 1e-5);
    Calls().Clear();
    spot.spotAngle = -1.0f;
    Device().SetLight(1, spot);
    EXPECT_TRUE(Calls().HasCall("glLightf", {GL_LIGHT1, GL_SPOT_CUTOFF, 180.0}));
    EXPECT_EQ(FindLightCall(Calls(), GL_SPOT_EXPONENT), nullptr);
}

TEST_F(TransformLightingGLESTests, DisableLightsTouchesOnlyLightsNotKnownOff)
{
    Device().SetLight(2, GfxLightDesc());
    Calls().Clear();
    Device().DisableLights(0);
    EXPECT_EQ(Calls().CountCalls("glDisable"), 8) << "after the reset every light is unknown";
    Calls().Clear();
    Device().DisableLights(0);
    EXPECT_TRUE(Calls().GetCalls().empty());
}

TEST_F(TransformLightingGLESTests, MaterialShininessIsClampedAndScaled)
{
    const float color[4] = {0.5f, 0.5f, 0.5f, 1.0f};
    for (auto [shininess, sent] : {std::pair{2.0f, 128.0}, std::pair{-0.5f, 0.0}, std::pair{0.25f, 32.0}})
    {
        Calls().Clear();
        Device().SetMaterial(color, color, color, color, shininess);
        EXPECT_TRUE(Calls().HasCall("glMaterialf", {GL_FRONT_AND_BACK, GL_SHININESS, sent})) << shininess;
    }
}

TEST_F(TransformLightingGLESTests, MaterialColorsAreCachedWithOpaqueAlpha)
{
    Device().SetLightingState(true, false, kColorMatEmission);
    Calls().Clear();
    const float opaque[4] = {0.2f, 0.3f, 0.4f, 1.0f};
    const float translucent[4] = {0.2f, 0.3f, 0.4f, 0.5f};
    Device().SetMaterial(opaque, opaque, translucent, opaque, 0.5f);
    Calls().Clear();
    Device().SetMaterial(opaque, opaque, translucent, opaque, 0.5f);
    // Specular has a non-opaque alpha, so it differs from its cache every time;
    // emission is forgotten under emission colour material.
    const std::vector<GLESRecordedCall> sent = Calls().GetCallsNamed("glMaterialfv");
    ASSERT_EQ(sent.size(), 2u) << Calls().Describe();
    EXPECT_EQ(sent[0].args[1], GL_SPECULAR);
    EXPECT_EQ(sent[0].floats[3], 1.0f);
    EXPECT_EQ(sent[1].args[1], GL_EMISSION);
}

TEST_F(TransformLightingGLESTests, UnsupportedColorMaterialIsReportedOncePerChangeAndStillEnabled)
{
    Device().SetLightingState(true, false, kColorMatEmission);
    Device().SetLightingState(true, false, kColorMatEmission);
    EXPECT_EQ(m_Log.Containing(
                  "Unsupported color material mode (only AmbientAndDiffuse is supported by OpenGLES)!").size(),
              1u);
    EXPECT_TRUE(Calls().HasCall("glEnable", {GL_COLOR_MATERIAL}));
    EXPECT_EQ(Calls().CountCalls("glEnable"), 2) << "lighting and colour material, once each";
}

TEST_F(TransformLightingGLESTests, FogIsSentByChangedFieldOnly)
{
    FogParams fog;
    fog.mode = kFogExp2;
    fog.density = 0.1f;
    fog.start = 1;
    fog.end = 10;
    fog.color[0] = 0.5f;
    Device().EnableFog(fog);
    EXPECT_TRUE(Calls().HasCall("glFogx", {GL_FOG_MODE, GL_EXP2}));
    EXPECT_TRUE(Calls().HasCall("glEnable", {GL_FOG}));
    EXPECT_EQ(Calls().CountCalls("glFogfv"), 1);
    Calls().Clear();
    fog.end = 20;
    Device().EnableFog(fog);
    EXPECT_EQ(Calls().GetCalls().size(), 1u) << Calls().Describe();
    EXPECT_TRUE(Calls().HasCall("glFogf", {GL_FOG_END, 20.0}));
    Calls().Clear();
    Device().DisableFog();
    Device().DisableFog();
    EXPECT_EQ(Calls().CountCalls("glDisable"), 1);
}
}
