#include <cstdarg>
#include <cstdio>

#include "Runtime/Shaders/IntShader.h"
#include "Runtime/Shaders/ShaderPass.h"
#include "Runtime/Shaders/SubShader.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Tests/Runtime/Shaders/ShaderAssetFixture.h"

namespace
{
std::vector<std::string> s_ConsoleLines;

void RecordConsole(int, const char* format, va_list arguments)
{
    char line[512];
    va_list copy;
    va_copy(copy, arguments);
    std::vsnprintf(line, sizeof(line), format, copy);
    va_end(copy);
    s_ConsoleLines.push_back(line);
}

class ShaderAssetConsoleTest : public ShaderAssetTest
{
protected:
    void SetUp() override
    {
        ShaderAssetTest::SetUp();
        s_ConsoleLines.clear();
        SetConsoleHook(&RecordConsole);
    }
    void TearDown() override
    {
        SetConsoleHook(nullptr);
        ShaderAssetTest::TearDown();
    }
    static bool Printed(const std::string& line)
    {
        for (const std::string& printed : s_ConsoleLines)
            if (printed == line)
                return true;
        return false;
    }
};

const char kBadProgramShader[] =
    "Shader \"Needs/Program\" { SubShader { Pass { Program \"vp\" { SubProgram { \"bad\" } } } } }";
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
    LogCapture log;
    Shader* shader = MakeShader(kBadProgramShader);
    EXPECT_FALSE(shader->IsSupported());
    EXPECT_EQ(shader->GetRuntimeShader(), Shader::GetErrorShader());
    EXPECT_EQ(log.Count("No valid subshaders in 'Needs/Program'.shader"), 1u);
    EXPECT_FALSE(Printed("Unsupported: Needs/Program\n"));
}

TEST_F(ShaderAssetConsoleTest, TextThatDoesNotBuildPrintsUnsupportedAndDrawsWithTheErrorShader)
{
    LogCapture log;
    Shader* shader = MakeShader("Shader \"Broken\" { SubShader { Pass { Lighting Maybe } } }");
    EXPECT_FALSE(shader->IsSupported());
    EXPECT_EQ(shader->GetRuntimeShader(), Shader::GetErrorShader());
    EXPECT_TRUE(Printed("Unsupported: Broken\n"));
    EXPECT_EQ(log.Count("No valid subshaders in 'Broken'.shader"), 0u);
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
