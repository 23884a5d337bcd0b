#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Shaders/IntShader.h"
#include "Runtime/Shaders/Language/ShaderKeywords.h"
#include "Runtime/Shaders/ShaderPass.h"
#include "Runtime/Shaders/ShaderWarmup.h"
#include "Runtime/Shaders/SubShader.h"
#include "Tests/Runtime/Shaders/ShaderAssetFixture.h"

namespace
{
class ShaderAssetConsoleTest : public ShaderAssetTest
{
protected:
    bool Printed(const std::string& line) const
    {
        for (const std::string& printed : m_Console.ConsoleLines())
            if (printed == line)
                return true;
        return false;
    }

    LogRecorder m_Console;
};

const char kBadProgramShader[] =
    "Shader \"Needs/Program\" { SubShader { Pass { Program \"vp\" { SubProgram { \"bad\" } } } } }";

// Notes the enabled keywords at each draw of the warm-up triangle.
class KeywordNotingVBO : public RecordingDynamicVBO
{
public:
    void DrawChunk(const VertexChannelBindings& bindings, int primitiveCount) override
    {
        RecordingDynamicVBO::DrawChunk(bindings, primitiveCount);
        drawnWith.push_back(GetEnabledShaderKeywords());
    }
    std::vector<ShaderKeywordMask> drawnWith;
};

class WarmupDevice : public ProgramDevice
{
public:
    DynamicVBO& GetDynamicVBO() override { return vbo; }
    KeywordNotingVBO vbo;
};

class ShaderWarmupTest : public ShaderAssetConsoleTest
{
protected:
    void SetUp() override
    {
        ShaderAssetConsoleTest::SetUp();
        SetGfxDevice(&m_Warmup);
        SetEnabledShaderKeywords(0);
        m_SavedCaps = gGraphicsCaps;
        gGraphicsCaps.hasRenderToTexture = true;
        gGraphicsCaps.npot = 1;
    }
    void TearDown() override
    {
        gGraphicsCaps = m_SavedCaps;
        SetEnabledShaderKeywords(0);
        SetGfxDevice(&m_Device);
        ShaderAssetConsoleTest::TearDown();
    }
    // The count of shaders and combinations the warm-up printed.
    std::string PrintedWarmup() const
    {
        for (const std::string& line : m_Console.ConsoleLines())
            if (line.starts_with("Shader warmup: "))
                return line.substr(0, line.rfind(' '));
        return "";
    }

    WarmupDevice m_Warmup;
    GraphicsCaps m_SavedCaps;
};

const char kVariants[] =
    "Shader \"Variants\" { SubShader { Pass { Program \"vp\" { SubProgram { Keywords { \"POINT\" } \"ok\" } "
    "SubProgram { Keywords { \"SPOT\" } \"ok\" } } } GrabPass { } Pass { } } }";
}

TEST_F(ShaderAssetConsoleTest, ARunnableShaderIsSupportedAndTakesItsDeclaredName)
{
    Shader* shader = MakeShader("Shader \"Good/One\" { SubShader { Pass { } } }");
    EXPECT_TRUE(shader->IsSupported());
    EXPECT_EQ(shader->GetName(), "Good/One");
    EXPECT_NE(shader->GetRuntimeShader(), Shader::GetErrorShader());
}

TEST_F(ShaderAssetConsoleTest, ASoundShaderWithNothingRunnableReportsNoValidSubshaders)
{
    LogRecorder log;
    Shader* shader = MakeShader(kBadProgramShader);
    EXPECT_FALSE(shader->IsSupported());
    EXPECT_EQ(shader->GetRuntimeShader(), Shader::GetErrorShader());
    EXPECT_EQ(log.Count("No valid subshaders in 'Needs/Program'.shader"), 1u);
    EXPECT_EQ(log.Count("Shader warning in 'Needs/Program': No subshaders can run on this graphics card at line -1"),
              1u);
    EXPECT_FALSE(Printed("Unsupported: Needs/Program\n"));
}

TEST_F(ShaderAssetConsoleTest, TextThatDoesNotBuildPrintsUnsupportedAndDrawsWithTheErrorShader)
{
    LogRecorder log;
    Shader* shader = MakeShader("Shader \"Broken\" { SubShader { Pass { Lighting Maybe } } }");
    EXPECT_FALSE(shader->IsSupported());
    EXPECT_EQ(shader->GetRuntimeShader(), Shader::GetErrorShader());
    EXPECT_TRUE(Printed("Unsupported: Broken\n"));
    EXPECT_EQ(log.Count("No valid subshaders in 'Broken'.shader"), 0u);
    EXPECT_EQ(log.Count("Shader error in 'Broken': Parse error: syntax error at line 1"), 1u);
}

TEST_F(ShaderAssetTest, TheErrorShaderIsOnePassThatCullsNothing)
{
    const Vantrel::IntShader* error = Shader::GetErrorShader();
    ASSERT_EQ(error->GetSubShaderCount(), 1);
    ASSERT_EQ(error->GetSubShader(0).GetPassCount(), 1);
    const Vantrel::ShaderPass& pass = *error->GetSubShader(0).GetPass(0);
    ASSERT_EQ(pass.GetStages().size(), 1u);
    EXPECT_EQ(pass.GetState().GetRasterDesc().cullMode, kCullOff);
    EXPECT_EQ(pass.GetStages()[0].textureName, FastPropertyName("_Dummy"));
}

TEST_F(ShaderAssetTest, AShadowCasterInTheSecondSubShaderIsStillCached)
{
    Shader* shader = MakeShader("Shader \"S\" { SubShader { Pass { } } SubShader { Pass { } "
                                "Pass { Name \"Caster\" Tags { \"LightMode\" = \"ShadowCaster\" } } } }");
    ASSERT_NE(shader->GetShadowCasterPass(), nullptr);
    EXPECT_EQ(shader->GetShadowCasterPass()->GetName(), "CASTER");
    EXPECT_EQ(shader->GetShadowCollectorPass(), nullptr);
}

TEST_F(ShaderAssetTest, TheGlobalMaximumLODReChoosesSubShadersOfEveryShader)
{
    Shader* shader = MakeShader("Shader \"L\" { SubShader { LOD 300 Pass { } } SubShader { LOD 100 Pass { } } }");
    EXPECT_EQ(shader->GetRuntimeShader()->GetActiveSubShaderIndex(Vantrel::kRenderPathIndexVertexLit), 0);
    Shader::SetGlobalMaximumLOD(150);
    EXPECT_EQ(Shader::GetGlobalMaximumLOD(), 150);
    EXPECT_EQ(shader->GetRuntimeShader()->GetActiveSubShaderIndex(Vantrel::kRenderPathIndexVertexLit), 1);
    Shader::SetGlobalMaximumLOD(1 << 30);
    EXPECT_EQ(shader->GetRuntimeShader()->GetActiveSubShaderIndex(Vantrel::kRenderPathIndexVertexLit), 0);
}

TEST_F(ShaderAssetTest, AShaderMaximumLODChangeRequeuesItsMaterials)
{
    Shader* shader = MakeShader("Shader \"Q\" { SubShader { LOD 300 Tags { \"Queue\" = \"Transparent\" } Pass { } } "
                                "SubShader { LOD 100 Pass { } } }");
    Zorvo::Material* material = Zorvo::Material::CreateMaterial(*shader, 0);
    EXPECT_EQ(material->GetRenderQueueWord(), 3000);
    shader->SetMaximumLOD(200);
    EXPECT_EQ(shader->GetMaximumLOD(), 200);
    EXPECT_EQ(material->GetRenderQueueWord(), 3000 | Zorvo::kRenderQueueSetByScript);
}

TEST_F(ShaderAssetTest, ADeviceResetParsesEveryShaderButTheDefaultAgain)
{
    Shader* shader = MakeShader("Shader \"R\" { SubShader { Pass { } } }");
    Shader* defaultShader = Shader::GetDefault();
    const Vantrel::IntShader* before = shader->GetRuntimeShader();
    Shader::ReloadAllShaders();
    EXPECT_NE(shader->GetRuntimeShader(), nullptr);
    EXPECT_NE(shader->GetRuntimeShader(), before);
    EXPECT_TRUE(shader->IsSupported());
    EXPECT_TRUE(defaultShader->IsParsePending());
    EXPECT_EQ(defaultShader->GetRuntimeShader(), nullptr);
}

TEST_F(ShaderAssetTest, TheDefaultShaderDrawsWithTheErrorShaderAndIsHidden)
{
    Shader* shader = Shader::GetDefault();
    EXPECT_EQ(shader, Shader::GetDefault());
    EXPECT_EQ(shader->GetRuntimeShader(), Shader::GetErrorShader());
    EXPECT_EQ(shader->GetHideFlags(), 13);
}

TEST_F(ShaderAssetTest, ALoadedShaderLeftWithTheErrorShaderIsParsedOnFirstLookup)
{
    Shader* shader = AddPendingShader("Later", "Shader \"Later\" { SubShader { Pass { Name \"P\" } } }");
    EXPECT_TRUE(shader->IsParsePending());
    int instanceID = 0;
    Vantrel::IntShader* runtime = FindRuntimeShader("Later", instanceID);
    ASSERT_NE(runtime, nullptr);
    EXPECT_EQ(instanceID, shader->GetInstanceID());
    EXPECT_FALSE(shader->IsParsePending());
    EXPECT_EQ(runtime->GetSubShader(0).GetPass(0)->GetName(), "P");
}

TEST_F(ShaderWarmupTest, EveryKeywordCombinationOfEveryPassIsDrawnOnceAndTheKeywordsComeBack)
{
    ASSERT_TRUE(MakeShader(kVariants)->IsSupported());
    SetEnabledShaderKeywords(ShaderKeywordBit(GetOrCreateShaderKeyword("SHADOWS_OFF")));
    WarmupAllShaders();

    const ShaderKeywordMask point = ShaderKeywordBit(GetOrCreateShaderKeyword("POINT"));
    const ShaderKeywordMask spot = ShaderKeywordBit(GetOrCreateShaderKeyword("SPOT"));
    const ShaderKeywordMask shadowsOff = ShaderKeywordBit(GetOrCreateShaderKeyword("SHADOWS_OFF"));
    // The variants' keywords in turn; the pass without programs under the
    // keywords enabled before; the grab pass not at all.
    EXPECT_EQ(m_Warmup.vbo.drawnWith, (std::vector<ShaderKeywordMask>{point, spot, spot}));
    EXPECT_EQ(GetEnabledShaderKeywords(), shadowsOff);
    ASSERT_EQ(m_Warmup.vbo.chunks.size(), 1u);
    EXPECT_EQ(m_Warmup.vbo.chunks[0].kind, kDrawTriangleStrip);
    EXPECT_EQ(m_Warmup.vbo.chunks[0].vertices.size(), 3u * 60u);
    EXPECT_EQ(PrintedWarmup(), "Shader warmup: 1 shaders 3 combinations");
}

TEST_F(ShaderWarmupTest, APassSharedByTwoShadersIsWarmedOncePerCall)
{
    AddShader("Shader \"Source\" { SubShader { Pass { Name \"Shared\" } } }");
    MakeShader("Shader \"User\" { SubShader { UsePass \"Source/SHARED\" } }");
    WarmupAllShaders();
    EXPECT_EQ(PrintedWarmup(), "Shader warmup: 2 shaders 1 combinations");
    WarmupAllShaders();
    EXPECT_EQ(m_Warmup.vbo.drawnWith.size(), 2u);
}

TEST_F(ShaderWarmupTest, NoRoomForTheTriangleWarmsNothing)
{
    MakeShader(kVariants);
    m_Warmup.vbo.failNextChunk = true;
    WarmupAllShaders();
    EXPECT_TRUE(m_Warmup.vbo.drawnWith.empty());
    EXPECT_EQ(PrintedWarmup(), "");
}
