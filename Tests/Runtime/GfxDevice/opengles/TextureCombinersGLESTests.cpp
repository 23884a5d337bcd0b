#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/GfxDevice/TextureCombinerDesc.h"
#include "Tests/Runtime/GfxDevice/opengles/RecordedDeviceGLES.h"

namespace
{
// Combiner word fields: source 0/1 (0 previous, 1 texture, 2 constant, 3 primary),
// operands (bit 0 alpha, bit 1 one-minus), operation byte, scale.
uint32_t CombinerWord(uint32_t source0, uint32_t operand0, uint32_t operation, uint32_t source1, uint32_t operand1,
                      uint32_t scale = 1)
{
    return source1 | (operand1 << 2) | (operation << 8) | (source0 << 16) | (operand0 << 18) | (scale << 24);
}

constexpr uint32_t kPrevious = 0, kTexture = 1, kConstant = 2, kPrimary = 3;
constexpr uint32_t kColor = 0;
constexpr uint32_t kModulate = 1, kDot3RGB = 6;
// Three-source interpolate: source 2 in bits 0-1, operand 2 in bits 2-4, function 0.
uint32_t Interpolate(uint32_t source2, uint32_t operand2)
{
    return 0x80 | source2 | (operand2 << 2);
}

class TextureCombinersGLESTests : public RecordedDeviceGLES
{
protected:
    void SetUp() override
    {
        RecordedDeviceGLES::SetUp();
        for (int i = 0; i < 3; ++i)
        {
            stages[i].textureName = FastPropertyName(kTextureNames[i]);
            sheet.GetOrCreateTextureProperty(stages[i].textureName).texEnv->SetTextureInfo(10 + i, kTexDim2D, nullptr,
                                                                                           nullptr);
            stages[i].combColor = CombinerWord(kTexture, kColor, kModulate, kPrimary, kColor);
            stages[i].combAlpha = CombinerWord(kTexture, kColor, kModulate, kPrimary, kColor);
        }
    }
    void ConfigureCaps(GraphicsCaps& caps) override
    {
        RecordedDeviceGLES::ConfigureCaps(caps);
        caps.maxTexUnits = 4;
    }
    int TexEnviValue(GLenum pname)
    {
        const std::vector<GLESRecordedCall> calls = Calls().GetCallsNamed("glTexEnvi");
        for (auto it = calls.rbegin(); it != calls.rend(); ++it)
            if (it->args[1] == pname)
                return static_cast<int>(it->args[2]);
        return -1;
    }

    static constexpr const char* kTextureNames[3] = {"_CombinerTexA", "_CombinerTexB", "_CombinerTexC"};
    TextureCombinerDesc stages[3];
    // Released by the fixture's end, like any shared sheet.
    struct SheetHolder
    {
        Vantrel::PropertySheet& sheet = *new Vantrel::PropertySheet();
        ~SheetHolder() { sheet.Release(); }
    } holder;
    Vantrel::PropertySheet& sheet = holder.sheet;
};

TEST_F(TextureCombinersGLESTests, ModulateStageMapsSourcesAndOperands)
{
    TextureCombinersHandle combiners = Device().CreateTextureCombiners(1, stages, &sheet);
    ASSERT_NE(combiners, nullptr);
    Device().SetTextureCombiners(combiners, &sheet);
    EXPECT_TRUE(Calls().HasCall("glBindTexture", {GL_TEXTURE_2D, 10}));
    EXPECT_EQ(TexEnviValue(GL_TEXTURE_ENV_MODE), GL_COMBINE);
    EXPECT_EQ(TexEnviValue(GL_COMBINE_RGB), GL_MODULATE);
    EXPECT_EQ(TexEnviValue(GL_SRC0_RGB), GL_TEXTURE);
    EXPECT_EQ(TexEnviValue(GL_OPERAND0_RGB), GL_SRC_COLOR);
    EXPECT_EQ(TexEnviValue(GL_SRC1_RGB), GL_PRIMARY_COLOR);
    EXPECT_EQ(TexEnviValue(GL_OPERAND1_RGB), GL_SRC_COLOR);
    EXPECT_EQ(TexEnviValue(GL_COMBINE_ALPHA), GL_MODULATE);
    EXPECT_EQ(TexEnviValue(GL_OPERAND0_ALPHA), GL_SRC_ALPHA) << "alpha operands always read alpha";
    EXPECT_EQ(TexEnviValue(GL_OPERAND1_ALPHA), GL_SRC_ALPHA);
    Calls().Clear();

    Device().SetTextureCombiners(combiners, &sheet);
    EXPECT_EQ(Calls().CountCalls("glTexEnvi"), 0) << "the words are cached per unit";
    EXPECT_EQ(Calls().CountCalls("glBindTexture"), 0);
    Device().DeleteTextureCombiners(combiners);
    EXPECT_EQ(combiners, nullptr);
}

TEST_F(TextureCombinersGLESTests, InterpolationReadsTheAlphaOfSourceTwo)
{
    stages[0].combColor = CombinerWord(kTexture, kColor, Interpolate(kConstant, kColor), kPrevious, kColor);
    TextureCombinersHandle combiners = Device().CreateTextureCombiners(1, stages, &sheet);
    ASSERT_NE(combiners, nullptr);
    Device().SetTextureCombiners(combiners, &sheet);
    EXPECT_EQ(TexEnviValue(GL_COMBINE_RGB), GL_INTERPOLATE);
    EXPECT_EQ(TexEnviValue(GL_SRC2_RGB), GL_CONSTANT);
    EXPECT_EQ(TexEnviValue(GL_OPERAND2_RGB), GL_SRC_ALPHA);
    Device().DeleteTextureCombiners(combiners);
}

TEST_F(TextureCombinersGLESTests, DotProductKeepsTheEarlierAlphaSetUp)
{
    TextureCombinersHandle first = Device().CreateTextureCombiners(1, stages, &sheet);
    Device().SetTextureCombiners(first, &sheet);
    Calls().Clear();
    TextureCombinerDesc dot = stages[0];
    dot.combColor = CombinerWord(kTexture, kColor, kDot3RGB, kPrimary, kColor);
    dot.combAlpha = CombinerWord(kTexture, kColor, 0, kPrevious, kColor);
    TextureCombinersHandle second = Device().CreateTextureCombiners(1, &dot, &sheet);
    Device().SetTextureCombiners(second, &sheet);
    EXPECT_EQ(TexEnviValue(GL_COMBINE_RGB), GL_DOT3_RGB);
    EXPECT_EQ(TexEnviValue(GL_COMBINE_ALPHA), -1) << Calls().Describe();
    Device().DeleteTextureCombiners(first);
    Device().DeleteTextureCombiners(second);
}

TEST_F(TextureCombinersGLESTests, CreationRefusesWhatTheUnitsCannotDo)
{
    TextureCombinerDesc five[5] = {stages[0], stages[1], stages[2], stages[0], stages[1]};
    EXPECT_EQ(Device().CreateTextureCombiners(5, five, &sheet), nullptr) << "more stages than units";

    TextureCombinerDesc multiplyAdd = stages[0];
    multiplyAdd.combColor = CombinerWord(kTexture, kColor, 0x80 | (1 << 5), kPrevious, kColor);
    EXPECT_EQ(Device().CreateTextureCombiners(1, &multiplyAdd, &sheet), nullptr) << "only interpolation";

    sheet.GetTexEnv(stages[0].textureName)->SetTextureInfo(3, kTexDimCUBE, nullptr, nullptr);
    EXPECT_EQ(Device().CreateTextureCombiners(1, stages, &sheet), nullptr) << "no cube maps";
}

TEST_F(TextureCombinersGLESTests, FewerStagesDisableTheRemainingUnits)
{
    TextureCombinersHandle three = Device().CreateTextureCombiners(3, stages, &sheet);
    TextureCombinersHandle one = Device().CreateTextureCombiners(1, stages, &sheet);
    Device().SetTextureCombiners(three, &sheet);
    Calls().Clear();
    Device().SetTextureCombiners(one, &sheet);
    EXPECT_EQ(Calls().CountCalls("glDisable"), 2) << Calls().Describe();
    EXPECT_TRUE(Calls().HasCall("glActiveTexture", {GL_TEXTURE0 + 1}));
    EXPECT_TRUE(Calls().HasCall("glActiveTexture", {GL_TEXTURE0 + 2}));
    EXPECT_TRUE(Calls().GetCalls().back().name == "glActiveTexture" && Calls().GetCalls().back().args[0] == GL_TEXTURE0)
        << "unit 0 is left active";
    Device().DeleteTextureCombiners(three);
    Device().DeleteTextureCombiners(one);
}

TEST_F(TextureCombinersGLESTests, ConstantColorComesFromTheSheetOrTheLiteral)
{
    stages[0].hasConstantColor = true;
    stages[0].constantColor[0] = 0.25f;
    stages[1].hasConstantColor = true;
    stages[1].constantColorName = FastPropertyName("_CombinerTint");
    sheet.SetVector(stages[1].constantColorName, Vector4f(0, 0.5f, 0, 1));
    TextureCombinersHandle combiners = Device().CreateTextureCombiners(2, stages, &sheet);
    Device().SetTextureCombiners(combiners, &sheet);
    const std::vector<GLESRecordedCall> colors = Calls().GetCallsNamed("glTexEnvfv");
    ASSERT_EQ(colors.size(), 2u);
    EXPECT_EQ(colors[0].floats, (std::vector<float>{0.25f, 0, 0, 0}));
    EXPECT_EQ(colors[1].floats, (std::vector<float>{0, 0.5f, 0, 1}));
    Device().DeleteTextureCombiners(combiners);
}

TEST_F(TextureCombinersGLESTests, RebindingIsCachedUntilTheTextureIsDeleted)
{
    Device().SetTexture(0, 5, kTexDim2D);
    Calls().Clear();
    Device().SetTexture(0, 5, kTexDim2D);
    EXPECT_TRUE(Calls().GetCalls().empty());
    Device().DeleteTexture(5);
    Calls().Clear();
    Device().SetTexture(0, 5, kTexDim2D);
    EXPECT_TRUE(Calls().HasCall("glEnable", {GL_TEXTURE_2D}));
    EXPECT_TRUE(Calls().HasCall("glBindTexture", {GL_TEXTURE_2D, 5}));
}

struct SamplerCase
{
    int filter;
    bool mips;
    GLint mag;
    GLint min;
};

class SamplerFilters : public RecordedDeviceGLES, public ::testing::WithParamInterface<SamplerCase>
{
};

TEST_P(SamplerFilters, MapToGLFilters)
{
    TextureSamplerParams params;
    params.hasMipMaps = GetParam().mips;
    params.wrap = kTexWrapClamp;
    Device().SetTextureParams(3, kTexDim2D, GetParam().filter, params);
    EXPECT_TRUE(Calls().HasCall("glTexParameteri", {GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, double(GetParam().mag)}));
    EXPECT_TRUE(Calls().HasCall("glTexParameteri", {GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, double(GetParam().min)}));
    EXPECT_TRUE(Calls().HasCall("glTexParameteri", {GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE}));
    EXPECT_EQ(Calls().CountCalls("glTexParameteri"), 4) << "no anisotropy without the extension";
}

INSTANTIATE_TEST_SUITE_P(Filters, SamplerFilters,
                         ::testing::Values(SamplerCase{0, false, GL_NEAREST, GL_NEAREST},
                                           SamplerCase{1, false, GL_LINEAR, GL_LINEAR},
                                           SamplerCase{2, false, GL_LINEAR, GL_LINEAR},
                                           SamplerCase{0, true, GL_NEAREST, GL_NEAREST_MIPMAP_NEAREST},
                                           SamplerCase{1, true, GL_LINEAR, GL_LINEAR_MIPMAP_NEAREST},
                                           SamplerCase{2, true, GL_LINEAR, GL_LINEAR_MIPMAP_LINEAR}));

class AnisotropicDevice : public RecordedDeviceGLES
{
    void ConfigureCaps(GraphicsCaps& caps) override
    {
        RecordedDeviceGLES::ConfigureCaps(caps);
        caps.hasAnisoFilter = true;
        caps.maxAnisoLevel = 2;
    }
};

TEST_F(AnisotropicDevice, AnisotropyIsClampedToTheMaximum)
{
    TextureSamplerParams params;
    params.anisotropy = 16;
    Device().SetTextureParams(3, kTexDim2D, kTexFilterBilinear, params);
    EXPECT_TRUE(Calls().HasCall("glTexParameteri", {GL_TEXTURE_2D, GL_TEXTURE_MAX_ANISOTROPY_EXT, 2}));
}

TEST_F(TextureCombinersGLESTests, SphereMapMatrixMapsEyeNormalsIntoTheTexture)
{
    Matrix4x4f world;
    world.SetScale(Vector3f(3, 3, 3));
    Device().SetWorldMatrix(world.GetPtr());
    Device().SetTexture(0, 7, kTexDim2D);
    Device().SetTextureTransform(0, kTexDim2D, kTexGenSphereMap, true, nullptr);
    EXPECT_TRUE(Device().UnitUsesNormalTexGen(0));
    EXPECT_TRUE(Device().AnyUnitUsesNormalTexGen());
    EXPECT_FALSE(Device().AnyUnitUsesPositionTexGen());
    Calls().Clear();
    Device().BeforeDrawCall(false);
    ASSERT_EQ(Calls().CountCalls("glLoadMatrixf"), 1);
    const Matrix4x4f loaded(Calls().GetCallsNamed("glLoadMatrixf")[0].floats.data());
    const Vector3f mapped = loaded.MultiplyPoint3(Vector3f(0.6f, 0.8f, 0.0f));
    EXPECT_NEAR(mapped.x, 0.5f + 0.5f * 0.6f, 1e-5f);
    EXPECT_NEAR(mapped.y, 0.5f + 0.5f * 0.8f, 1e-5f);
    EXPECT_EQ(Calls().GetCalls().back().args[0], GL_MODELVIEW);
}

TEST_F(TextureCombinersGLESTests, IdentityTextureMatricesAreLoadedOnce)
{
    Device().SetTexture(0, 7, kTexDim2D);
    Device().SetTextureTransform(0, kTexDim2D, kTexGenDisabled, true, nullptr);
    Device().BeforeDrawCall(false);
    EXPECT_EQ(Calls().CountCalls("glLoadIdentity"), 1);
    Calls().Clear();
    Device().BeforeDrawCall(false);
    EXPECT_TRUE(Calls().GetCalls().empty()) << Calls().Describe();

    Device().SetTextureTransform(0, kTexDim2D, kTexGenCubeReflect, true, nullptr);
    Device().BeforeDrawCall(false);
    EXPECT_EQ(m_Log.Containing("TexGen cube modes are not supported by OpenGLES!").size(), 1u);
}
}

namespace
{
TEST_F(TextureCombinersGLESTests, OpenCacheWindowSkipsTheSameCombinersAndSheet)
{
    TextureCombinersHandle combiners = Device().CreateTextureCombiners(1, stages, &sheet);
    SetGlobalCombinerFlag(true);
    Device().SetTextureCombiners(combiners, &sheet);
    Device().SetTexture(0, 99, kTexDim2D);
    Calls().Clear();
    Device().SetTextureCombiners(combiners, &sheet);
    EXPECT_EQ(Calls().CountCalls("glBindTexture"), 0) << "skipped while the window is open";
    Device().InvalidateCombinerCache();
    Device().SetTextureCombiners(combiners, &sheet);
    EXPECT_TRUE(Calls().HasCall("glBindTexture", {GL_TEXTURE_2D, 10}));
    SetGlobalCombinerFlag(false);
    Device().DeleteTextureCombiners(combiners);
}

TEST_F(TextureCombinersGLESTests, SteadyStateFrameIssuesOnlyMatricesPointersAndDraws)
{
    BlendStateDesc blendDesc;
    blendDesc.srcBlend = blendDesc.srcBlendAlpha = kBlendSrcAlpha;
    blendDesc.dstBlend = blendDesc.dstBlendAlpha = kBlendOneMinusSrcAlpha;
    const DeviceBlendState* blend = Device().CreateBlendState(blendDesc);
    const DeviceDepthState* depth = Device().CreateDepthState(DepthStateDesc());
    const DeviceRasterState* raster = Device().CreateRasterState(RasterStateDesc());
    TextureCombinersHandle combiners = Device().CreateTextureCombiners(1, stages, &sheet);
    VertexChannelBindings bindings;
    bindings.Bind(kShaderChannelVertex, kVertexCompVertex);
    bindings.Bind(kShaderChannelTexCoord0, kVertexCompTexCoord0);
    Matrix4x4f world;
    world.SetTranslate(Vector3f(1, 2, 3));

    auto frame = [&]() {
        Device().SetBlendState(blend, 0.0f);
        Device().SetDepthState(depth);
        Device().SetRasterState(raster);
        Device().SetTextureCombiners(combiners, &sheet);
        Device().SetWorldMatrixAndType(world.GetPtr(), 0);
        DynamicVBO& dynamic = Device().GetDynamicVBO();
        void* vertices = nullptr;
        void* indices = nullptr;
        dynamic.GetChunk(kChannelMaskVertex | kChannelMaskTexCoord0, 4, 0, kDrawQuads, &vertices, &indices);
        dynamic.ReleaseChunk(4, 0);
        dynamic.DrawChunk(bindings, 2);
    };
    frame();
    Calls().Clear();
    frame();
    std::vector<std::string> names;
    for (const GLESRecordedCall& call : Calls().GetCalls())
        names.push_back(call.name);
    EXPECT_EQ(names, (std::vector<std::string>{"glLoadMatrixf", "glBindBuffer", "glVertexPointer",
                                               "glClientActiveTexture", "glTexCoordPointer", "glDrawElements"}))
        << Calls().Describe();
    Device().DeleteTextureCombiners(combiners);
}
}
