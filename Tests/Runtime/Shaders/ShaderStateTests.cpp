#include "Runtime/Shaders/ShaderState.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "External/vantrel/Library/ShaderErrors.h"
#include "Runtime/Shaders/Program.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Tests/Runtime/GfxDevice/opengles/RecordedDeviceGLES.h"
#include "Tests/Runtime/Shaders/ProgramTestDevice.h"

namespace
{
using Vantrel::FloatValue;
using Vantrel::ShaderState;
using Vantrel::ShaderStateDesc;
using Vantrel::VectorValue;

// A pass's state applied on the ES 1.1 device, its GL calls recorded.
class ShaderStateApplyTest : public RecordedDeviceGLES
{
protected:
    void SetUp() override
    {
        RecordedDeviceGLES::SetUp();
        SetGfxDevice(&Device());
    }
    void TearDown() override
    {
        m_Sheet->Release();
        Vantrel::SetGlobalFogMode(kFogDisabled);
        Vantrel::CleanupShaderGlobals();
        SetGfxDevice(nullptr);
        RecordedDeviceGLES::TearDown();
    }
    void Build(ShaderState& state, const ShaderStateDesc& desc) { state.Build(desc, m_Used); }

    Vantrel::PropertySheet* m_Sheet = new Vantrel::PropertySheet();
    std::set<FastPropertyName> m_Used;
};
}

TEST(ShaderStateBuild, DescriptionsAndUsedPropertiesFollowTheStateBlock)
{
    RecordingGfxDevice device;
    SetGfxDevice(&device);
    const FastPropertyName cutoff("_BuildTestCutoff");
    const FastPropertyName color("_BuildTestColor");
    const FastPropertyName red("_BuildTestRed");
    ShaderStateDesc desc;
    desc.blend.alphaTest = kFuncGreater;
    desc.alphaRef = FloatValue(cutoff);
    desc.diffuse = VectorValue(color);
    desc.ambient.components[0] = FloatValue(red);
    desc.fogDensity = FloatValue(cutoff);  // named twice, collected once
    desc.blend.srcBlend = kBlendSrcAlpha;
    desc.blend.dstBlend = kBlendOneMinusSrcAlpha;
    desc.blend.blendOpAlpha = kBlendOpMax;
    desc.blend.renderTargetWriteMask = kColorWriteR | kColorWriteA;
    desc.blend.flag = 1;
    desc.depth = DepthStateDesc{false, kFuncAlways};
    desc.cullMode = kCullOff;
    desc.offsetFactor = -1.5f;
    desc.offsetUnits = -1.7f;

    ShaderState state;
    std::set<FastPropertyName> used;
    state.Build(desc, used);
    EXPECT_EQ(used, (std::set<FastPropertyName>{cutoff, color, red}));

    BlendStateDesc blend;
    blend.srcBlend = kBlendSrcAlpha;
    blend.dstBlend = kBlendOneMinusSrcAlpha;
    blend.blendOpAlpha = kBlendOpMax;
    blend.renderTargetWriteMask = kColorWriteR | kColorWriteA;
    blend.alphaTest = kFuncGreater;
    blend.flag = 1;
    EXPECT_EQ(state.GetBlendDesc(), blend);
    EXPECT_EQ(state.GetDepthDesc(), (DepthStateDesc{false, kFuncAlways}));
    EXPECT_EQ(state.GetRasterDesc(), (RasterStateDesc{kCullOff, -1, -1.5f}));  // units truncated toward zero
    SetGfxDevice(nullptr);
}

TEST(ShaderStateBuild, DefaultsFollowTheGlobalFogAndDrawOpaque)
{
    const ShaderState built;
    EXPECT_EQ(built.GetFogMode(), kFogDisabled);
    const ShaderStateDesc desc;
    EXPECT_EQ(desc.fogMode, Vantrel::kFogModeGlobal);
    EXPECT_EQ(desc.cullMode, kCullBack);
    EXPECT_EQ(desc.depth.depthFunc, kFuncLEqual);
    EXPECT_TRUE(desc.depth.depthWrite);
    EXPECT_EQ(desc.blend.srcBlend, kBlendOne);
    EXPECT_EQ(desc.blend.dstBlend, kBlendZero);
}

TEST_F(ShaderStateApplyTest, APassInTheGlobalFogFollowsItAndFogOffDisablesIt)
{
    const FastPropertyName fogEnd("_ApplyTestFogEnd");
    Vantrel::GetGlobalProperties().SetFloat(fogEnd, 40.0f);
    ShaderStateDesc global;
    global.fogEnd = FloatValue(fogEnd);
    ShaderStateDesc off;
    off.fogMode = kFogDisabled;
    ShaderState globalState;
    ShaderState offState;
    Build(globalState, global);
    Build(offState, off);

    Vantrel::SetGlobalFogMode(kFogLinear);
    Calls().Clear();
    globalState.Apply(m_Sheet);
    EXPECT_TRUE(Calls().HasCall("glEnable", {GL_FOG})) << Calls().Describe();
    EXPECT_TRUE(Calls().HasCall("glFogf", {GL_FOG_END, 40.0})) << Calls().Describe();

    Calls().Clear();
    offState.Apply(m_Sheet);
    EXPECT_TRUE(Calls().HasCall("glDisable", {GL_FOG})) << Calls().Describe();
    EXPECT_FALSE(Calls().HasCall("glEnable", {GL_FOG}));
}

TEST_F(ShaderStateApplyTest, AlphaReferenceIsReadFromTheMaterialAtEachApply)
{
    const FastPropertyName cutoff("_ApplyTestCutoff");
    ShaderStateDesc desc;
    desc.blend.alphaTest = kFuncGreater;
    desc.alphaRef = FloatValue(cutoff);
    ShaderState state;
    Build(state, desc);

    m_Sheet->SetFloat(cutoff, 0.25f);
    state.Apply(m_Sheet);
    EXPECT_TRUE(Calls().HasCall("glAlphaFunc", {GL_GREATER, 0.25})) << Calls().Describe();
    m_Sheet->SetFloat(cutoff, 0.75f);
    Calls().Clear();
    state.Apply(m_Sheet);
    EXPECT_TRUE(Calls().HasCall("glAlphaFunc", {GL_GREATER, 0.75})) << Calls().Describe();
}

TEST_F(ShaderStateApplyTest, MaterialColoursAreSentOnlyWithLighting)
{
    const FastPropertyName tint("_ApplyTestTint");
    m_Sheet->SetVector(tint, Vector4f(0.5f, 0.25f, 0.75f, 1.0f));
    ShaderStateDesc unlit;
    unlit.diffuse = VectorValue(tint);
    ShaderStateDesc lit = unlit;
    lit.lighting = true;
    ShaderState unlitState;
    ShaderState litState;
    Build(unlitState, unlit);
    Build(litState, lit);

    Calls().Clear();
    unlitState.Apply(m_Sheet);
    EXPECT_EQ(Calls().CountCalls("glMaterialfv"), 0) << Calls().Describe();
    Calls().Clear();
    litState.Apply(m_Sheet);
    EXPECT_TRUE(Calls().HasCall("glEnable", {GL_LIGHTING})) << Calls().Describe();
    bool diffuseSent = false;
    for (const RecordedGLCall& call : Calls().GetCallsNamed("glMaterialfv"))
        if (call.args[1] == GL_DIFFUSE)
        {
            diffuseSent = true;
            EXPECT_EQ(call.floats, (std::vector<float>{0.5f, 0.25f, 0.75f, 1.0f}));
        }
    EXPECT_TRUE(diffuseSent) << Calls().Describe();
}

TEST_F(ShaderStateApplyTest, AFullApplyReachesGLAsRecorded)
{
    ShaderStateDesc desc;
    desc.fogMode = kFogExp;
    desc.lighting = true;
    desc.diffuse = VectorValue(1, 0.5f, 0.25f, 1);
    desc.shininess = FloatValue(0.5f);
    desc.constantColor = VectorValue(0.5f, 0.5f, 0.5f, 1.0f);
    desc.blend.srcBlend = kBlendSrcAlpha;
    desc.blend.dstBlend = kBlendOneMinusSrcAlpha;
    desc.depth = DepthStateDesc{false, kFuncLess};
    desc.cullMode = kCullFront;
    ShaderState state;
    Build(state, desc);
    Calls().Clear();
    EXPECT_EQ(state.Apply(m_Sheet), nullptr);  // no vertex program: the pass's own bindings

    // Pointer arguments are compared by the values behind them.
    std::vector<RecordedGLCall> calls = Calls().GetCalls();
    for (RecordedGLCall& call : calls)
        if (!call.floats.empty())
            call.args.pop_back();
    const std::vector<float> black = {0, 0, 0, 1};
    const std::vector<RecordedGLCall> expected = {
        {"glFogx", {GL_FOG_MODE, GL_EXP}},
        {"glEnable", {GL_FOG}},
        {"glFogf", {GL_FOG_START, 0}},
        {"glFogf", {GL_FOG_END, 1}},
        {"glFogf", {GL_FOG_DENSITY, 1}},
        {"glFogfv", {GL_FOG_COLOR}, {0, 0, 0, 0}},
        {"glEnable", {GL_LIGHTING}},
        {"glDisable", {GL_COLOR_MATERIAL}},
        {"glMaterialfv", {GL_FRONT_AND_BACK, GL_AMBIENT}, black},
        {"glMaterialfv", {GL_FRONT_AND_BACK, GL_DIFFUSE}, {1, 0.5f, 0.25f, 1}},
        {"glMaterialfv", {GL_FRONT_AND_BACK, GL_SPECULAR}, black},
        {"glMaterialfv", {GL_FRONT_AND_BACK, GL_EMISSION}, black},
        {"glMaterialf", {GL_FRONT_AND_BACK, GL_SHININESS, 64}},
        {"glColor4f", {0.5, 0.5, 0.5, 1}},
        {"glColorMask", {1, 1, 1, 1}},
        {"glBlendFunc", {GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA}},
        {"glEnable", {GL_BLEND}},
        {"glDisable", {GL_ALPHA_TEST}},
        {"glDepthFunc", {GL_LESS}},
        {"glEnable", {GL_DEPTH_TEST}},
        {"glDepthMask", {0}},
        {"glCullFace", {GL_FRONT}},
        {"glEnable", {GL_CULL_FACE}},
        {"glPolygonOffset", {0, 0}},
        {"glDisable", {GL_POLYGON_OFFSET_FILL}},
    };
    EXPECT_EQ(calls, expected) << Calls().Describe();

    // Applied again, the device's caches let nothing through but the values it always sends.
    Calls().Clear();
    state.Apply(m_Sheet);
    EXPECT_EQ(Calls().CountCalls("glBlendFunc"), 0) << Calls().Describe();
    EXPECT_EQ(Calls().CountCalls("glDepthFunc"), 0) << Calls().Describe();
}

namespace
{
struct BlendSupportCase
{
    const char* text;
    int src, dst, srcAlpha, dstAlpha, op, opAlpha;
    bool allFactors, separateAlpha, blendEquations;
    bool supported;
};

class ShaderStateBlendSupport : public ::testing::TestWithParam<BlendSupportCase>
{
protected:
    void SetUp() override
    {
        m_Saved = gGraphicsCaps;
        SetGfxDevice(&m_Device);
    }
    void TearDown() override
    {
        SetGfxDevice(nullptr);
        gGraphicsCaps = m_Saved;
    }
    GraphicsCaps m_Saved;
    RecordingGfxDevice m_Device;
};
}

TEST_P(ShaderStateBlendSupport, DependsOnTheDeviceCapabilities)
{
    const BlendSupportCase& c = GetParam();
    gGraphicsCaps.hasBlendSrcDstAllFactors = c.allFactors;
    gGraphicsCaps.hasSeparateAlphaBlend = c.separateAlpha;
    gGraphicsCaps.hasBlendEquations = c.blendEquations;
    ShaderStateDesc desc;
    desc.blend.srcBlend = c.src;
    desc.blend.dstBlend = c.dst;
    desc.blend.srcBlendAlpha = c.srcAlpha;
    desc.blend.dstBlendAlpha = c.dstAlpha;
    desc.blend.blendOp = c.op;
    desc.blend.blendOpAlpha = c.opAlpha;
    ShaderState state;
    std::set<FastPropertyName> used;
    state.Build(desc, used);
    EXPECT_EQ(state.IsBlendSupported(), c.supported) << c.text;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ShaderStateBlendSupport,
    ::testing::Values(
        BlendSupportCase{"SrcColor Zero, no colour factors", 3, 0, 3, 0, 0, 0, false, true, true, false},
        BlendSupportCase{"Zero DstColor, no colour factors", 0, 2, 0, 2, 0, 0, false, true, true, false},
        BlendSupportCase{"OneMinusSrcColor Zero, no colour factors", 6, 0, 6, 0, 0, 0, false, true, true, false},
        BlendSupportCase{"Zero OneMinusDstColor, no colour factors", 0, 4, 0, 4, 0, 0, false, true, true, false},
        BlendSupportCase{"SrcColor Zero with colour factors", 3, 0, 3, 0, 0, 0, true, true, true, true},
        BlendSupportCase{"DstColor Zero, no colour factors", 2, 0, 2, 0, 0, 0, false, true, true, true},
        BlendSupportCase{"Zero SrcColor, no colour factors", 0, 3, 0, 3, 0, 0, false, true, true, true},
        BlendSupportCase{"One One, Zero One without separate alpha", 1, 1, 0, 1, 0, 0, true, false, true, false},
        BlendSupportCase{"One One, Zero One with separate alpha", 1, 1, 0, 1, 0, 0, true, true, true, true},
        BlendSupportCase{"different operations without separate alpha", 1, 1, 1, 1, 0, 1, true, false, true, false},
        BlendSupportCase{"BlendOp Max without blend equations", 1, 1, 1, 1, 4, 4, true, true, false, false},
        BlendSupportCase{"BlendOp Max with blend equations", 1, 1, 1, 1, 4, 4, true, true, true, true},
        BlendSupportCase{"Add without blend equations", 5, 10, 5, 10, 0, 0, false, false, false, true}));

namespace
{
class ShaderStateProgramTest : public ::testing::Test
{
protected:
    void SetUp() override { SetGfxDevice(&m_Device); }
    void TearDown() override
    {
        SetEnabledShaderKeywords(0);
        SetGfxDevice(nullptr);
    }
    Vantrel::Program* MakeProgram(std::initializer_list<const char*> texts, ShaderKeywordMask keywords = 0)
    {
        Vantrel::Program* program = new Vantrel::Program(static_cast<int>(texts.size()));
        for (const char* text : texts)
            program->AddSubProgram(new Vantrel::SubProgram(*program, text, m_Errors), keywords);
        return program;
    }
    ProgramDevice m_Device;
    Vantrel::ShaderErrors m_Errors;
};
}

TEST_F(ShaderStateProgramTest, AProgramWithoutUsableVariantsMarksThePassUnsupported)
{
    Vantrel::Program* failed = MakeProgram({"bad"});
    ShaderState state;
    std::set<FastPropertyName> used;
    state.Build(ShaderStateDesc(), used);
    EXPECT_TRUE(state.IsBlendSupported());
    state.SetProgram(Vantrel::kShaderProgramVertex, nullptr);
    EXPECT_FALSE(state.HasUnsupportedProgram());
    EXPECT_EQ(state.SetProgram(Vantrel::kShaderProgramVertex, failed), 0u);
    EXPECT_EQ(state.GetProgram(Vantrel::kShaderProgramVertex), nullptr);
    EXPECT_TRUE(state.HasUnsupportedProgram());
    EXPECT_FALSE(state.IsBlendSupported());
    failed->Release();
}

TEST_F(ShaderStateProgramTest, KeptProgramsAreSharedAndTheirShadowKeywordsSeen)
{
    Vantrel::Program* lit = MakeProgram({"ok"}, ShaderKeywordBit(GetOrCreateShaderKeyword("DIRECTIONAL")));
    Vantrel::Program* shadowed = MakeProgram({"ok"}, ShaderKeywordBit(GetOrCreateShaderKeyword("SHADOWS_SCREEN")));
    ShaderState state;
    state.SetProgram(Vantrel::kShaderProgramVertex, lit);
    EXPECT_FALSE(state.HasShadowPrograms());
    state.SetProgram(Vantrel::kShaderProgramFragment, shadowed);
    EXPECT_TRUE(state.HasShadowPrograms());

    // The state holds its own references: the programs outlive their makers' release.
    lit->Release();
    shadowed->Release();
    ASSERT_EQ(state.GetProgram(Vantrel::kShaderProgramVertex), lit);
    EXPECT_EQ(lit->GetVariantCount(), 1);
    std::set<FastPropertyName> used;
    state.Build(ShaderStateDesc(), used);
    EXPECT_EQ(state.Apply(nullptr), &lit->GetVariant(0)->GetChannelBindings());
    state.ReleasePrograms();
    EXPECT_EQ(state.GetProgram(Vantrel::kShaderProgramVertex), nullptr);
    EXPECT_FALSE(state.HasShadowPrograms());
}
