#include <gmock/gmock.h>

#include <cmath>

#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/GfxDevice/TextureCombinerDesc.h"
#include "Runtime/GfxDevice/opengles20/FixedFunctionProgramCacheGLES20.h"
#include "Runtime/GfxDevice/opengles20/FixedFunctionShaderGeneratorGLES20.h"
#include "Tests/Runtime/GfxDevice/opengles20/GLES20TestContext.h"

using ::testing::HasSubstr;
using ::testing::Not;

namespace
{
// Combiner words: source bits 0-1 / 16-17, operand bits 2-7 / 18-23,
// operation bits 8-15, scale bits 24-31.
constexpr uint32_t Combiner(int operation, int source0, int operand0, int source1, int operand1, int scale = 1)
{
    return static_cast<uint32_t>(source1 | (operand1 << 2) | (operation << 8) | (source0 << 16) | (operand0 << 18) |
                                 (scale << 24));
}
constexpr uint32_t kModulateTextureByPrevious = Combiner(1, 1, 0, 0, 0);
constexpr uint32_t kReplaceTextureAlpha = Combiner(0, 1, 1, 0, 0);
constexpr uint32_t kDot3 = Combiner(6, 1, 0, 0, 0);

// Interpolate texture and previous by the constant colour's alpha.
constexpr uint32_t kLerpByConstant = Combiner(0, 1, 0, 0, 0) | 0x8000u | (2u << 8) | (1u << 10);

FixedFunctionKeyGLES20 OneTextureKey(uint32_t color, uint32_t alpha)
{
    FixedFunctionKeyGLES20 key;
    key.unitCount = 1;
    key.colorCombiners[0] = static_cast<int32_t>(color);
    key.alphaCombiners[0] = static_cast<int32_t>(alpha);
    return key;
}

TEST(FixedFunctionShaderGeneratorGLES20, NoUnitsWritesOnlyTheVertexColourOutput)
{
    FixedFunctionKeyGLES20 key;
    EXPECT_EQ(GenerateFragmentShaderGLES20(key),
              "varying lowp vec4 v_color;\n"
              "\nvoid main()\n"
              "{\n"
              "    lowp vec4 color = v_color;\n"
              "    gl_FragColor = color;\n"
              "}\n");
}

TEST(FixedFunctionShaderGeneratorGLES20, EqualWordsGiveOneLineOnAllComponents)
{
    std::string text = GenerateFragmentShaderGLES20(OneTextureKey(kModulateTextureByPrevious, kModulateTextureByPrevious));
    EXPECT_THAT(text, HasSubstr("        color = (texture).rgba * (prev).rgba;\n"));
    EXPECT_THAT(text, Not(HasSubstr("color.a =")));
}

TEST(FixedFunctionShaderGeneratorGLES20, DifferentWordsGiveAColourAndAnAlphaLine)
{
    std::string text = GenerateFragmentShaderGLES20(OneTextureKey(kModulateTextureByPrevious, kReplaceTextureAlpha));
    EXPECT_THAT(text, HasSubstr("        color.rgb = (texture).rgb * (prev).rgb;\n"));
    EXPECT_THAT(text, HasSubstr("        color.a = (texture).a;\n"));
}

TEST(FixedFunctionShaderGeneratorGLES20, DotProductWordsWriteAllComponentsAndNoAlphaLine)
{
    std::string text = GenerateFragmentShaderGLES20(OneTextureKey(kDot3, Combiner(7, 1, 0, 2, 0)));
    EXPECT_THAT(text, HasSubstr("        color = vec4(vec3(4.0 * dot((texture).rgb - vec3(0.5), (prev).rgb - "
                                "vec3(0.5))), (texture).a);\n"));
    EXPECT_THAT(text, Not(HasSubstr("color.a =")));
    EXPECT_THAT(text, Not(HasSubstr("color.rgb =")));
}

TEST(FixedFunctionShaderGeneratorGLES20, ThreeArgumentFormInterpolatesByTheThirdArgumentsAlpha)
{
    std::ostringstream text;
    WriteCombinerLine(text, 2, kLerpByConstant, kCombinerChannelAll);
    EXPECT_EQ(text.str(), "        color = mix((prev).rgba, (texture).rgba, (_glesTextureEnvColor2).a);\n");
}

TEST(FixedFunctionShaderGeneratorGLES20, ScaleAndOneMinusOperands)
{
    std::ostringstream text;
    WriteCombinerLine(text, 0, Combiner(2, 3, 2, 1, 3, 4), kCombinerChannelRGB);
    EXPECT_EQ(text.str(), "        color.rgb = ((vec4(1.0) - v_color).rgb + (vec4(1.0) - texture).aaa) * float(4.0);\n");
}

TEST(FixedFunctionShaderGeneratorGLES20, LightingWithoutLightsDeclaresNoLightStructures)
{
    FixedFunctionKeyGLES20 key;
    key.lighting = 1;
    std::string text = GenerateVertexShaderGLES20(key);
    EXPECT_THAT(text, HasSubstr("uniform MaterialParameters _glesFrontMaterial;\n"));
    EXPECT_THAT(text, HasSubstr("    vec3 color        = _glesFrontMaterial.emission.rgb + "
                                "_glesFrontMaterial.ambient.rgb * _glesLightModel.ambient.rgb;\n"));
    EXPECT_THAT(text, HasSubstr("    float alpha = _glesFrontMaterial.diffuse.a;\n"));
    EXPECT_THAT(text, Not(HasSubstr("LightSourceParameters")));
    EXPECT_THAT(text, Not(HasSubstr("_glesNormalMatrix")));
    EXPECT_THAT(text, Not(HasSubstr("computeLighting")));
}

TEST(FixedFunctionShaderGeneratorGLES20, ExponentialFogNeedsTheEyePositionWithoutLighting)
{
    for (uint8_t mode : {2, 3})
    {
        FixedFunctionKeyGLES20 key;
        key.fogMode = mode;
        std::string text = GenerateVertexShaderGLES20(key);
        EXPECT_THAT(text, HasSubstr("uniform highp mat4 glstate_matrix_modelview0;\n"));
        EXPECT_THAT(text, HasSubstr("    highp vec4 eyePosition  = glstate_matrix_modelview0 * _glesVertex;\n"));
    }
}

TEST(FixedFunctionShaderGeneratorGLES20, AlphaTestLines)
{
    FixedFunctionKeyGLES20 key;
    key.alphaTestFunction = kFuncNever;
    EXPECT_THAT(GenerateFragmentShaderGLES20(key), HasSubstr("    gl_FragColor = color;\n        discard;\n}\n"));
    key.alphaTestFunction = kFuncGreater;
    EXPECT_THAT(GenerateFragmentShaderGLES20(key), HasSubstr("    if (color.a <=_glesAlphaTestReference)\n"));
    for (uint8_t none : {kFuncDisabled, kFuncAlways})
    {
        key.alphaTestFunction = none;
        EXPECT_THAT(GenerateFragmentShaderGLES20(key), Not(HasSubstr("_glesAlphaTestReference")));
    }
}

TEST(FixedFunctionShaderGeneratorGLES20, EachStageDependsOnlyOnItsOwnFields)
{
    FixedFunctionKeyGLES20 a = OneTextureKey(kModulateTextureByPrevious, kModulateTextureByPrevious);
    FixedFunctionKeyGLES20 b = OneTextureKey(kDot3, kReplaceTextureAlpha);
    EXPECT_EQ(GenerateVertexShaderGLES20(a), GenerateVertexShaderGLES20(b));
    a.lighting = b.lighting = 1;
    a.lightCount = 1;
    b.lightCount = 4;
    EXPECT_EQ(GenerateFragmentShaderGLES20(a), GenerateFragmentShaderGLES20(OneTextureKey(kModulateTextureByPrevious,
                                                                                          kModulateTextureByPrevious)));
    EXPECT_NE(GenerateVertexShaderGLES20(a), GenerateVertexShaderGLES20(b));
}

TEST(FixedFunctionKeyGLES20, OrderingsIgnoreUnitsAboveTheUnitCount)
{
    FixedFunctionKeyGLES20 a = OneTextureKey(kModulateTextureByPrevious, kModulateTextureByPrevious);
    FixedFunctionKeyGLES20 b = a;
    b.colorCombiners[3] = 1234;
    b.texGenModes[5] = kTexGenSphereMap;
    FixedFunctionProgramOrderGLES20 less;
    EXPECT_FALSE(less(a, b));
    EXPECT_FALSE(less(b, a));
}

TEST(FixedFunctionKeyGLES20, AlphaFunctionSeparatesFragmentsButNotVertices)
{
    FixedFunctionKeyGLES20 a, b;
    b.alphaTestFunction = kFuncLess;
    EXPECT_FALSE(FixedFunctionVertexOrderGLES20()(a, b) || FixedFunctionVertexOrderGLES20()(b, a));
    EXPECT_TRUE(FixedFunctionFragmentOrderGLES20()(a, b) || FixedFunctionFragmentOrderGLES20()(b, a));
    EXPECT_TRUE(FixedFunctionProgramOrderGLES20()(a, b) || FixedFunctionProgramOrderGLES20()(b, a));
}

class FixedFunctionKeyBuildGLES20Test : public GLES20DeviceTest
{
protected:
    void SetLights(int count, int kind)
    {
        m_Device->SetLightingState(true, false, kColorMatDisabled);
        GfxLightDesc light;
        light.type = kind;
        for (int i = 0; i < count; ++i)
            m_Device->SetLight(i, light);
        m_Device->DisableLights(count);
    }
};

TEST_F(FixedFunctionKeyBuildGLES20Test, PointLightsRoundUpToFourDirectionalOnesDoNot)
{
    SetLights(3, kLightPoint);
    EXPECT_EQ(m_Device->BuildFixedFunctionKey().lightCount, 4);
    EXPECT_EQ(m_Device->BuildFixedFunctionKey().directionalOnly, 0);
    SetLights(3, kLightDirectional);
    EXPECT_EQ(m_Device->BuildFixedFunctionKey().lightCount, 3);
    EXPECT_EQ(m_Device->BuildFixedFunctionKey().directionalOnly, 1);
}

TEST_F(FixedFunctionKeyBuildGLES20Test, DisableLightsClampsToFourAndClearsTheRest)
{
    m_Device->DisableLights(6);
    EXPECT_EQ(m_Device->GetLightCount(), 4);
    GfxLightDesc light;
    light.color[0] = 1.0f;
    m_Device->SetLight(0, light);
    m_Device->SetLight(1, light);
    m_Device->DisableLights(1);
    const Vector4f* vectors = m_Device->GetBuiltinParamValues().vectors;
    EXPECT_EQ(vectors[kShaderVecLight0Diffuse].x, 1.0f);
    EXPECT_EQ(vectors[kShaderVecLight0Diffuse + 1], Vector4f(0, 0, 0, 0));
    EXPECT_EQ(vectors[kShaderVecLight0Position + 1], Vector4f(0, 0, 1, 0));
}

TEST_F(FixedFunctionKeyBuildGLES20Test, AlwaysNeverAndUnsetAlphaTestsKeyAsNone)
{
    EXPECT_EQ(m_Device->BuildFixedFunctionKey().alphaTestFunction, 0);
    for (int function : {kFuncNever, kFuncAlways, kFuncLess})
    {
        BlendStateDesc desc;
        desc.alphaTest = function;
        m_Device->SetBlendState(m_Device->CreateBlendState(desc), 0.5f);
        EXPECT_EQ(m_Device->BuildFixedFunctionKey().alphaTestFunction, function == kFuncLess ? kFuncLess : 0);
    }
}

TEST_F(FixedFunctionKeyBuildGLES20Test, UnsetFogAfterInvalidationKeysAsNoFog)
{
    FogParams fog;
    fog.mode = kFogExp;
    m_Device->EnableFog(fog);
    EXPECT_EQ(m_Device->BuildFixedFunctionKey().fogMode, kFogExp);
    m_Device->InvalidateState();
    EXPECT_EQ(m_Device->GetFogParams().mode, -1);
    EXPECT_EQ(m_Device->BuildFixedFunctionKey().fogMode, 0);
}

TEST_F(FixedFunctionKeyBuildGLES20Test, ShininessIsClampedAndScaled)
{
    const float white[4] = {1, 1, 1, 1};
    m_Device->SetLightingState(true, true, kColorMatDisabled);
    for (auto [given, stored] : {std::pair{2.5f, 128.0f}, std::pair{-1.0f, 0.0f}, std::pair{0.5f, 64.0f}})
    {
        m_Device->SetMaterial(white, white, white, white, given);
        m_Device->BeforeDrawCall(false);
        EXPECT_EQ(m_Device->GetBuiltinParamValues().vectors[kShaderVecFFMatShininess].x, stored);
    }
}

// Every generated text compiles and links on this driver.
class GeneratedProgramGLES20Test : public GLES20DeviceTest, public ::testing::WithParamInterface<int>
{
};

FixedFunctionKeyGLES20 GeneratedKey(int which)
{
    FixedFunctionKeyGLES20 key;
    switch (which)
    {
        case 0: break;
        case 1:
            key.lighting = 1;
            key.lightCount = 4;
            key.separateSpecular = 1;
            key.fogMode = kFogLinear;
            break;
        case 2:
            key.lighting = 1;
            key.lightCount = 2;
            key.directionalOnly = 1;
            key.colorMaterialAmbientDiffuse = 1;
            key.constantColor = 1;
            break;
        case 3:
            key = OneTextureKey(kLerpByConstant, kReplaceTextureAlpha);
            key.fogMode = kFogExp2;
            key.alphaTestFunction = kFuncGreater;
            break;
        case 4:
            key = OneTextureKey(kDot3, kDot3);
            key.unitCount = 3;
            key.cubeFlags[1] = 1;
            key.texGenModes[1] = kTexGenCubeReflect;
            key.colorCombiners[1] = key.alphaCombiners[1] = static_cast<int32_t>(kModulateTextureByPrevious);
            key.texGenModes[2] = kTexGenObject;
            key.colorCombiners[2] = static_cast<int32_t>(Combiner(3, 0, 0, 2, 0, 2));
            key.alphaCombiners[2] = static_cast<int32_t>(Combiner(4, 0, 1, 3, 3));
            break;
        default:
            key.lighting = 1;
            key.lightCount = 1;
            key.colorMaterialEmission = 1;
            key.fogMode = kFogExp;
            key.alphaTestFunction = kFuncNever;
            break;
    }
    return key;
}

TEST_P(GeneratedProgramGLES20Test, CompilesAndLinks)
{
    FixedFunctionKeyGLES20 key = GeneratedKey(GetParam());
    FixedFunctionProgramGLES20& program = GetFixedFunctionProgramGLES20(*m_Device, key);
    EXPECT_NE(program.GetProgram(), 0u) << GenerateVertexShaderGLES20(key) << GenerateFragmentShaderGLES20(key);
    EXPECT_GE(program.GetParams().GetBuiltinMatrixParams()[kShaderMatMVP].gpuIndex, 0);
}

INSTANTIATE_TEST_SUITE_P(Keys, GeneratedProgramGLES20Test, ::testing::Range(0, 6));

TEST_F(FixedFunctionKeyBuildGLES20Test, DrawsDifferingOnlyInAlphaTestShareTheVertexShader)
{
    FlushFixedFunctionProgramCacheGLES20();
    m_Device->BeforeDrawCall(false);
    BlendStateDesc desc;
    desc.alphaTest = kFuncGreater;
    m_Device->SetBlendState(m_Device->CreateBlendState(desc), 0.5f);
    m_Device->BeforeDrawCall(false);
    FixedFunctionCacheSizesGLES20 sizes = GetFixedFunctionCacheSizesGLES20();
    EXPECT_EQ(sizes.vertexShaders, 1u);
    EXPECT_EQ(sizes.fragmentShaders, 2u);
    EXPECT_EQ(sizes.programs, 2u);

    GLES20CallRecorder& calls = Record();
    m_Device->BeforeDrawCall(false);
    EXPECT_EQ(calls.CountCalls("glCreateShader"), 0);
    EXPECT_EQ(calls.CountCalls("glUseProgram"), 0) << "the program is already bound";
}

// Draws ask for the program of the same key over and over; whatever makes
// the repeated answer cheap must follow key changes and cache flushes.
TEST_F(FixedFunctionKeyBuildGLES20Test, EachKeyGetsItsOwnProgramAcrossSwitchesAndFlushes)
{
    FlushFixedFunctionProgramCacheGLES20();
    const FixedFunctionKeyGLES20 plain = GeneratedKey(0);
    const FixedFunctionKeyGLES20 lit = GeneratedKey(1);
    FixedFunctionProgramGLES20* plainProgram = &GetFixedFunctionProgramGLES20(*m_Device, plain);
    FixedFunctionProgramGLES20* litProgram = &GetFixedFunctionProgramGLES20(*m_Device, lit);
    EXPECT_NE(plainProgram, litProgram);
    EXPECT_EQ(&GetFixedFunctionProgramGLES20(*m_Device, plain), plainProgram);
    EXPECT_EQ(&GetFixedFunctionProgramGLES20(*m_Device, plain), plainProgram);
    EXPECT_EQ(&GetFixedFunctionProgramGLES20(*m_Device, lit), litProgram);

    FlushFixedFunctionProgramCacheGLES20();
    GLES20CallRecorder& calls = Record();
    EXPECT_NE(GetFixedFunctionProgramGLES20(*m_Device, lit).GetProgram(), 0u);
    EXPECT_EQ(calls.CountCalls("glLinkProgram"), 1) << "a flushed cache links the program again";
    EXPECT_EQ(GetFixedFunctionCacheSizesGLES20().programs, 1u);
}

TEST_F(FixedFunctionKeyBuildGLES20Test, LinearFogWithEqualStartAndEndHasNoDistanceTerms)
{
    FogParams fog;
    fog.mode = kFogLinear;
    fog.start = fog.end = 5.0f;
    fog.density = 2.0f;
    m_Device->EnableFog(fog);
    m_Device->BeforeDrawCall(false);
    const Vector4f& params = m_Device->GetBuiltinParamValues().vectors[kShaderVecFFFogParams];
    EXPECT_FLOAT_EQ(params.x, 2.0f * 1.2011224f);
    EXPECT_FLOAT_EQ(params.y, 2.0f * 1.442695f);
    EXPECT_EQ(params.z, 0.0f);
    EXPECT_EQ(params.w, 0.0f);
}

TEST_F(FixedFunctionKeyBuildGLES20Test, ViewMatrixResetsTheWorldMatrix)
{
    Matrix4x4f world;
    world.SetTranslate(Vector3f(1, 2, 3));
    m_Device->SetWorldMatrix(world.GetPtr());
    Matrix4x4f view;
    view.SetScale(Vector3f(2, 2, 2));
    m_Device->SetViewMatrix(view.GetPtr());
    EXPECT_TRUE(Matrix4x4f(m_Device->GetWorldMatrix()).IsIdentity());
    float worldView[16];
    m_Device->GetWorldViewMatrix(worldView);
    EXPECT_EQ(worldView[0], 2.0f);
}

TEST_F(FixedFunctionKeyBuildGLES20Test, TextureCombinersRefuseStagesThatWouldPassTheAttributeLimit)
{
    std::vector<TextureCombinerDesc> stages(16);
    const int limit = gGraphicsCaps.maxVertexAttribs - 4;
    TextureCombinersHandle accepted = m_Device->CreateTextureCombiners(limit, stages.data(), nullptr);
    EXPECT_NE(accepted, nullptr);
    EXPECT_EQ(m_Device->CreateTextureCombiners(limit + 1, stages.data(), nullptr), nullptr);

    // The handle reads the pass's own array.
    stages[0].combColor = kModulateTextureByPrevious;
    m_Device->SetTextureCombiners(accepted, nullptr);
    EXPECT_EQ(m_Device->GetTextureUnit(0).colorCombiner, static_cast<int>(kModulateTextureByPrevious));
    m_Device->DeleteTextureCombiners(accepted);
    EXPECT_EQ(accepted, nullptr);
}

TEST_F(FixedFunctionKeyBuildGLES20Test, TextureCombinersTakeTexturesAndColoursFromTheSheet)
{
    Vantrel::PropertySheet& sheet = *new Vantrel::PropertySheet();
    TexEnv& env = *sheet.GetOrCreateTextureProperty(FastPropertyName("_MainTex")).texEnv;
    env.SetTextureInfo(42, kTexDim2D, nullptr, nullptr);
    env.SetTexGen(kTexGenEyeLinear);
    sheet.SetVector(FastPropertyName("_TintColor"), Vector4f(0.25f, 0.5f, 0.75f, 1.0f));
    TextureCombinerDesc stages[1];
    stages[0].textureName = FastPropertyName("_MainTex");
    stages[0].constantColorName = FastPropertyName("_TintColor");
    stages[0].hasConstantColor = true;
    stages[0].combColor = stages[0].combAlpha = kModulateTextureByPrevious;
    TextureCombinersHandle combiners = m_Device->CreateTextureCombiners(1, stages, &sheet);
    GLES20CallRecorder& calls = Record();
    m_Device->SetTextureCombiners(combiners, &sheet);
    EXPECT_EQ(calls.GetCallsNamed("glBindTexture"),
              (std::vector<GLES20RecordedCall>{{"glBindTexture", {GL_TEXTURE_2D, 42}}}));
    EXPECT_EQ(m_Device->GetTextureUnit(0).color[2], 0.75f);
    EXPECT_TRUE(m_Device->UnitUsesPositionTexGen(0));
    EXPECT_TRUE(m_Device->AnyUnitUsesPositionTexGen());
    m_Device->DeleteTextureCombiners(combiners);
    sheet.Release();
}

TEST_F(FixedFunctionKeyBuildGLES20Test, LightsAreStoredInEyeSpace)
{
    Matrix4x4f view;
    view.SetTranslate(Vector3f(0, 0, -5));
    m_Device->SetViewMatrix(view.GetPtr());

    GfxLightDesc spot;
    spot.type = kLightSpot;
    spot.position[0] = 1.0f;
    spot.spotAngle = 60.0f;
    spot.quadAtten = 0.25f;
    m_Device->SetLight(0, spot);
    GfxLightDesc directional;
    directional.position[0] = 0.0f;
    directional.position[2] = 1.0f;
    directional.position[3] = 0.0f;
    m_Device->SetLight(1, directional);
    m_Device->SetLight(4, directional);

    const Vector4f* vectors = m_Device->GetBuiltinParamValues().vectors;
    EXPECT_EQ(vectors[kShaderVecLight0Position], Vector4f(1, 0, -5, 1));
    EXPECT_EQ(vectors[kShaderVecLight0SpotDirection], Vector4f(0, 0, -1, 0));
    const float cosHalf = std::cos(30.0f * 3.14159265f / 180.0f);
    const float cosQuarter = std::cos(15.0f * 3.14159265f / 180.0f);
    EXPECT_NEAR(vectors[kShaderVecLight0Atten].x, cosHalf, 1e-5f);
    EXPECT_NEAR(vectors[kShaderVecLight0Atten].y, 1.0f / (cosQuarter - cosHalf), 1e-3f);
    EXPECT_EQ(vectors[kShaderVecLight0Atten].z, 0.25f);
    // Directional: the negated eye-space direction, w 0; not a spot.
    EXPECT_EQ(vectors[kShaderVecLight0Position + 1], Vector4f(-0.0f, -0.0f, -1.0f, 0.0f));
    EXPECT_EQ(vectors[kShaderVecLight0Atten + 1], Vector4f(-1.0f, 1.0f, 0.0f, 0.0f));
}
}
