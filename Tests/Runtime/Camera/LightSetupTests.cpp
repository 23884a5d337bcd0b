#include "Runtime/Camera/LightSetup.h"

#include <cmath>
#include <vector>

#include "Runtime/Camera/LightManager.h"
#include "Runtime/Camera/ShadowCulling.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Graphics/BuiltinTextures.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Shaders/TexEnv.h"
#include "Runtime/Shaders/Language/ShaderKeywords.h"
#include "Tests/Runtime/Camera/LightingTestFixture.h"

namespace
{
bool KeywordOn(const char* name)
{
    return (GetEnabledShaderKeywords() & ShaderKeywordBit(GetOrCreateShaderKeyword(name))) != 0;
}

// A forward block with its light list, laid out as the light manager writes it.
struct BlockWithLights
{
    ForwardLightsBlock header{};
    const Light* lights[8] = {};
};
} // namespace

class LightSetupTest : public LightingTest
{
};

TEST_F(LightSetupTest, SHConstantsFollowTheBasisScales)
{
    float sh[kSHCoefficientFloats];
    for (int i = 0; i < kSHCoefficientFloats; ++i)
        sh[i] = static_cast<float>(i + 1);
    SetSHConstants(sh);
    // Red uses coefficients 0, 3, 6, ...: L_k = 3k + 1.
    const Vector4f ar = BuiltinVector("zorvo_SHAr");
    EXPECT_FLOAT_EQ(ar.x, -0.32573497f * 10.0f);
    EXPECT_FLOAT_EQ(ar.y, -0.32573497f * 4.0f);
    EXPECT_FLOAT_EQ(ar.z, 0.32573497f * 7.0f);
    EXPECT_FLOAT_EQ(ar.w, 0.28209478f * 1.0f - 0.07884789f * 19.0f);
    const Vector4f bg = BuiltinVector("zorvo_SHBg");
    EXPECT_FLOAT_EQ(bg.x, 0.2731371f * 14.0f);
    EXPECT_FLOAT_EQ(bg.y, -0.2731371f * 17.0f);
    EXPECT_FLOAT_EQ(bg.z, 0.23654369f * 20.0f);
    EXPECT_FLOAT_EQ(bg.w, -0.2731371f * 23.0f);
    const Vector4f c = BuiltinVector("zorvo_SHC");
    EXPECT_FLOAT_EQ(c.x, 0.13656855f * 25.0f);
    EXPECT_FLOAT_EQ(c.z, 0.13656855f * 27.0f);
    EXPECT_FLOAT_EQ(c.w, 1.0f);
}

TEST_F(LightSetupTest, DirectionalLightInTheSHLightsFromItsDirection)
{
    // Unrotated: forward +z, so the light comes from -z and d = (0, 0, -1).
    Light& light = MakeLight(kLightTypeDirectional);
    light.SetColor(ColorRGBAf(1.0f, 0.5f, 0.0f, 1.0f));
    float sh[kSHCoefficientFloats] = {};
    const AABB box(Vector3f::zero, Vector3f(1.0f, 1.0f, 1.0f));
    AddLightToSH(box, box, 1.0f, light, sh, 0.5f);
    const float scale = 2.0f * 0.5f * 2.956793f;
    EXPECT_FLOAT_EQ(sh[0], 1.0f * scale * 0.2820948f);
    EXPECT_FLOAT_EQ(sh[1], 0.5f * scale * 0.2820948f);
    EXPECT_FLOAT_EQ(sh[2], 0.0f);
    EXPECT_FLOAT_EQ(sh[3 * 2], 1.0f * scale * 0.48860252f * -1.0f);
    EXPECT_FLOAT_EQ(sh[3 * 6], 1.0f * scale * 0.9461747f * (1.0f - 0.33333334f));
    EXPECT_FLOAT_EQ(sh[3 * 1], 0.0f);
}

TEST_F(LightSetupTest, PointLightInTheSHIsAttenuatedByDistance)
{
    Light& light = MakeLight(kLightTypePoint, Vector3f(0.0f, 4.0f, 0.0f));
    light.SetRange(10.0f);
    float sh[kSHCoefficientFloats] = {};
    const AABB box(Vector3f::zero, Vector3f(0.1f, 0.1f, 0.1f));
    AddLightToSH(box, box, 1.0f, light, sh, 1.0f);
    const float e = 1.0f / (1.0f + 16.0f * 25.0f / 100.0f);
    EXPECT_FLOAT_EQ(sh[0], e * 2.0f * 2.956793f * 0.2820948f);
    EXPECT_FLOAT_EQ(sh[3 * 1], e * 2.0f * 2.956793f * -0.48860252f) << "y component of the direction";
}

TEST_F(LightSetupTest, ForwardBaseSetsMainLightAndVertexLights)
{
    CreateBuiltinTextures();
    Light& main = MakeLight(kLightTypeDirectional, Vector3f::zero, RotationAboutY(90.0f));
    main.SetColor(ColorRGBAf(1.0f, 0.5f, 0.25f, 1.0f));
    main.SetIntensity(2.0f);
    Light& first = MakeLight(kLightTypePoint, Vector3f(1.0f, 2.0f, 3.0f));
    first.SetRange(5.0f);
    Light& second = MakeLight(kLightTypePoint, Vector3f(4.0f, 5.0f, 6.0f));
    second.SetIntensity(0.5f);

    BlockWithLights block;
    block.header.mainLight = &main;
    block.header.pixelLightCount = 0;
    block.header.vertexLightCount = 2;
    block.header.lastPixelLightFade = 0.25f;
    block.header.lastVertexLightFade = 0.5f;
    block.lights[0] = &first;
    block.lights[1] = &second;
    EnableShaderKeyword(GetOrCreateShaderKeyword("POINT"));
    SetupForwardBaseLights(block.header);

    EXPECT_TRUE(KeywordOn("VERTEXLIGHT_ON"));
    EXPECT_TRUE(KeywordOn("DIRECTIONAL"));
    EXPECT_FALSE(KeywordOn("POINT")) << "one light keyword at a time";
    // First vertex light: 2 x intensity x (1 - last pixel fade).
    EXPECT_FLOAT_EQ(BuiltinVector("zorvo_LightColor0").x, 2.0f * 0.75f);
    // Last vertex light: 2 x intensity x last vertex fade.
    EXPECT_FLOAT_EQ(BuiltinVector("zorvo_LightColor1").x, 2.0f * 0.5f * 0.5f);
    EXPECT_FLOAT_EQ(BuiltinVector("zorvo_LightColor2").x, 0.0f);
    const Vector4f x = BuiltinVector("zorvo_4LightPosX0");
    EXPECT_FLOAT_EQ(x.x, 1.0f);
    EXPECT_FLOAT_EQ(x.y, 4.0f);
    EXPECT_FLOAT_EQ(x.z, 0.0f);
    EXPECT_FLOAT_EQ(BuiltinVector("zorvo_4LightPosZ0").y, 6.0f);
    const Vector4f atten = BuiltinVector("zorvo_4LightAtten0");
    EXPECT_FLOAT_EQ(atten.x, 1.0f);
    EXPECT_FLOAT_EQ(atten.y, 0.25f);
    EXPECT_FLOAT_EQ(atten.w, 1.0f) << "empty slots";

    const Vector4f toLight = BuiltinVector("_WorldSpaceLightPos0");
    EXPECT_NEAR(toLight.x, -1.0f, 1e-5f);
    EXPECT_FLOAT_EQ(toLight.w, 0.0f);
    const Vector4f color = BuiltinVector("_LightColor0");
    EXPECT_FLOAT_EQ(color.x, 2.0f);
    EXPECT_FLOAT_EQ(color.y, 1.0f);

    block.header.mainLight = nullptr;
    block.header.vertexLightCount = 0;
    SetupForwardBaseLights(block.header);
    EXPECT_FALSE(KeywordOn("VERTEXLIGHT_ON"));
    EXPECT_FLOAT_EQ(BuiltinVector("_LightColor0").x, 0.0f);
}

TEST_F(LightSetupTest, ForwardAddPointLightBindsItsAttenuation)
{
    CreateBuiltinTextures();
    Light& light = MakeLight(kLightTypePoint, Vector3f(1.0f, 2.0f, 3.0f));
    light.SetRange(4.0f);
    SetupForwardAddLight(light, 0.5f);
    const Vector4f position = BuiltinVector("_WorldSpaceLightPos0");
    EXPECT_FLOAT_EQ(position.y, 2.0f);
    EXPECT_FLOAT_EQ(position.w, 1.0f);
    EXPECT_FLOAT_EQ(BuiltinVector("_LightColor0").x, 0.5f);
    EXPECT_TRUE(KeywordOn("POINT"));
    // The light matrix takes a point at the light's range to distance 1.
    const Matrix4x4f matrix = BuiltinMatrix("_LightMatrix0");
    ExpectNear(Vector3f(0.0f, 0.0f, 1.0f), matrix.MultiplyPoint3(Vector3f(1.0f, 2.0f, 7.0f)));
    const TexEnv* texture = Vantrel::GetGlobalProperties().GetTexEnv(FastPropertyName("_LightTexture0"));
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->GetTextureID(), GetBuiltin1024x1Texture()->GetTextureID());
}

TEST_F(LightSetupTest, LightMatrixByAttenuationKind)
{
    Light& directional = MakeLight(kLightTypeDirectional);
    Matrix4x4f matrix;
    EXPECT_FALSE(ComputeLightMatrix(directional, directional.GetWorldToLocalMatrix(), matrix));

    Texture2D& cookie = MakeTexture(8, 8);
    directional.SetCookie(PPtr<Texture>(&cookie));
    directional.SetCookieSize(4.0f);
    ASSERT_TRUE(ComputeLightMatrix(directional, Matrix4x4f::identity, matrix));
    ExpectNear(Vector3f(1.0f, 0.75f, 0.0f), matrix.MultiplyPoint3(Vector3f(2.0f, 1.0f, 9.0f)));

    Light& spot = MakeLight(kLightTypeSpot);
    spot.SetRange(2.0f);
    spot.SetSpotAngle(90.0f);
    ASSERT_TRUE(ComputeLightMatrix(spot, Matrix4x4f::identity, matrix));
    // w = 2 z / cot(45 degrees) after the 1/range scale.
    EXPECT_FLOAT_EQ(matrix.Get(3, 2), 2.0f * 0.5f);
    EXPECT_FLOAT_EQ(matrix.Get(3, 3), 0.0f);
    EXPECT_FLOAT_EQ(matrix.Get(0, 0), 0.5f);
}

TEST_F(LightSetupTest, VertexLightsForAPassStopAtTheDeviceLimit)
{
    const int savedMaxLights = gGraphicsCaps.maxLights;
    gGraphicsCaps.maxLights = 2;
    const Light* lights[3] = {&MakeLight(kLightTypePoint), &MakeLight(kLightTypePoint),
                              &MakeLight(kLightTypeDirectional)};
    SetupVertexLightsForPass(3, lights);
    EXPECT_EQ(m_Device.lights.size(), 2u);
    EXPECT_EQ(m_Device.disabledFrom, 2);
    gGraphicsCaps.maxLights = savedMaxLights;
}

TEST_F(LightSetupTest, ScriptVertexLightsSkipNullsAndSetHalfAmbient)
{
    m_Settings->SetAmbientLight(ColorRGBAf(0.5f, 0.5f, 1.0f, 0.8f));
    const Light* lights[3] = {nullptr, &MakeLight(kLightTypeDirectional), nullptr};
    SetupVertexLights(lights, 3);
    EXPECT_EQ(m_Device.lights.count(0), 1u);
    EXPECT_EQ(m_Device.lights[0].type, kLightTypeDirectional);
    EXPECT_EQ(m_Device.disabledFrom, 1);
    EXPECT_FLOAT_EQ(m_Device.ambient[0], 0.25f);
    EXPECT_FLOAT_EQ(m_Device.ambient[2], 0.5f);
    EXPECT_FLOAT_EQ(m_Device.ambient[3], 0.8f) << "alpha unchanged";
}

TEST_F(LightSetupTest, NoShadowKeywordsLeaveOnlyShadowsOff)
{
    EnableShaderKeyword(GetOrCreateShaderKeyword("SHADOWS_SCREEN"));
    EnableShaderKeyword(GetOrCreateShaderKeyword("SHADOWS_SOFT"));
    SetNoShadowKeywords();
    EXPECT_TRUE(KeywordOn("SHADOWS_OFF"));
    for (const char* name : {"SHADOWS_DEPTH", "SHADOWS_SCREEN", "SHADOWS_CUBE", "SHADOWS_SOFT",
                             "SHADOWS_SPLIT_SPHERES", "SHADOWS_NATIVE"})
        EXPECT_FALSE(KeywordOn(name)) << name;
}

TEST_F(LightSetupTest, SpotConeCornersLieAtTheRange)
{
    Light& spot = MakeLight(kLightTypeSpot, Vector3f(1.0f, 0.0f, 0.0f));
    spot.SetRange(2.0f);
    spot.SetSpotAngle(90.0f);
    Matrix4x4f localToWorld;
    localToWorld.SetTranslate(Vector3f(1.0f, 0.0f, 0.0f));
    Vector3f corners[5];
    SpotLightFrustumCorners(spot, localToWorld, corners);
    ExpectNear(Vector3f(1.0f, 0.0f, 0.0f), corners[0]);
    ExpectNear(Vector3f(-1.0f, -2.0f, 2.0f), corners[1]);
    ExpectNear(Vector3f(3.0f, 2.0f, 2.0f), corners[3]);
}
