#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "Runtime/Shaders/IntShader.h"
#include "Runtime/Shaders/ShaderPass.h"
#include "Runtime/Shaders/SubShader.h"
#include "Tests/Runtime/Shaders/ShaderTextFixture.h"
#include "Tests/Support/LogRecorder.h"

using namespace Vantrel;

namespace
{
struct QueueCase
{
    const char* text;
    bool parses;
    int queue;
};

class QueueNameTest : public ::testing::TestWithParam<QueueCase>
{
};

class IntShaderTest : public ShaderTextTest
{
protected:
    void TearDown() override
    {
        SetGlobalMaximumShaderLOD(INT_MAX);
        ShaderTextTest::TearDown();
    }

    IntShader& Load(const std::string& body)
    {
        IntShader* shader = Parse("Shader \"T\" { " + body + " }");
        EXPECT_NE(shader, nullptr);
        shader->PostLoad();
        return *shader;
    }

    static std::string SubShaderWith(int lod, const char* lightMode)
    {
        return "SubShader { LOD " + std::to_string(lod) + " Pass { Tags { \"LightMode\" = \"" + lightMode +
               "\" } } }";
    }
};
}

TEST_P(QueueNameTest, ParsesNameAndOffset)
{
    int queue = -7;
    EXPECT_EQ(ParseQueueName(GetParam().text, queue), GetParam().parses);
    EXPECT_EQ(queue, GetParam().parses ? GetParam().queue : -7);
}

INSTANTIATE_TEST_SUITE_P(Queues, QueueNameTest,
                         ::testing::Values(QueueCase{"Transparent+1", true, 3001}, QueueCase{"geometry-10", true, 1990},
                                           QueueCase{"Overlay", true, 4000}, QueueCase{"AlphaTest+25", true, 2475},
                                           QueueCase{"Background 5", true, 1005}, QueueCase{"2000", false, 0},
                                           QueueCase{"Transparentish", false, 0}, QueueCase{"", false, 0}));

TEST_F(IntShaderTest, LightModesComeFromTheTagOrTheLightingFlag)
{
    IntShader& shader = Load("SubShader { Pass { Tags { \"LightMode\" = \"vertexlm\" } } Pass { Lighting On } "
                             "Pass { } Pass { Tags { \"LightMode\" = \"ForwardBase\" \"RequireOptions\" = "
                             "\"SoftVegetation\" } } }");
    const SubShader& subShader = shader.GetSubShader(0);
    EXPECT_EQ(subShader.GetPass(0)->GetLightMode(), kLightModeVertexLM);
    EXPECT_EQ(subShader.GetPass(1)->GetLightMode(), kLightModeVertex);
    EXPECT_EQ(subShader.GetPass(2)->GetLightMode(), kLightModeAlways);
    EXPECT_EQ(subShader.GetPass(3)->GetLightMode(), kLightModeForwardBase);
    EXPECT_EQ(subShader.GetPass(3)->GetOptions(), kPassOptionSoftVegetation);
    EXPECT_EQ(subShader.GetPass(0)->GetOptions(), 0);
    EXPECT_EQ(subShader.GetPathMask(), kRenderPathVertexLit | kRenderPathVertexLitLightmapped | kRenderPathForward);
}

TEST_F(IntShaderTest, PassesThatAllRunAlwaysServeVertexLitAndForward)
{
    IntShader& shader = Load("SubShader { Pass { } Pass { Tags { \"LightMode\" = \"Always\" } } }");
    EXPECT_EQ(shader.GetSubShader(0).GetPathMask(), kRenderPathVertexLit | kRenderPathForward);
    EXPECT_EQ(shader.GetActiveSubShaderIndex(kRenderPathIndexVertexLit), 0);
    EXPECT_EQ(shader.GetActiveSubShaderIndex(kRenderPathIndexForward), 0);
    EXPECT_EQ(shader.GetActiveSubShaderIndex(kRenderPathIndexDeferredLighting), -1);
}

TEST_F(IntShaderTest, ForwardAddPassesAreNoted)
{
    IntShader& shader = Load("SubShader { Pass { Tags { \"LightMode\" = \"ForwardAdd\" } } }");
    EXPECT_TRUE(shader.GetSubShader(0).HasForwardAddPass());
    EXPECT_FALSE(shader.GetSubShader(0).ForwardAddUsesShadowKeywords());
    EXPECT_EQ(shader.GetSubShader(0).GetPathMask(), 0);
}

TEST_F(IntShaderTest, TheLODLimitChoosesAmongSubShaders)
{
    IntShader& shader = Load(SubShaderWith(300, "ForwardBase") + SubShaderWith(100, "Vertex"));
    EXPECT_EQ(shader.GetActiveSubShaderIndex(kRenderPathIndexForward), 0);
    EXPECT_EQ(shader.GetActiveSubShaderIndex(kRenderPathIndexVertexLit), 1);

    shader.SetMaximumLOD(200);
    EXPECT_EQ(shader.GetActiveSubShaderIndex(kRenderPathIndexForward), -1);
    EXPECT_EQ(shader.GetActiveSubShaderIndex(kRenderPathIndexVertexLit), 1);

    shader.SetMaximumLOD(-1);
    SetGlobalMaximumShaderLOD(50);
    shader.PostLoad();
    EXPECT_EQ(shader.GetActiveSubShaderIndex(kRenderPathIndexVertexLit), -1);
}

TEST_F(IntShaderTest, AForwardSubShaderAfterTheVertexLitOneIsNotUsed)
{
    IntShader& shader = Load(SubShaderWith(100, "Vertex") + SubShaderWith(100, "ForwardBase") +
                             SubShaderWith(100, "PrePassBase"));
    EXPECT_EQ(shader.GetActiveSubShaderIndex(kRenderPathIndexVertexLit), 0);
    EXPECT_EQ(shader.GetActiveSubShaderIndex(kRenderPathIndexForward), -1);
    EXPECT_EQ(shader.GetActiveSubShaderIndex(kRenderPathIndexDeferredLighting), -1);
}

TEST_F(IntShaderTest, TheQueueAndProjectorTagsAreReadFromTheFirstSubShaderOnly)
{
    IntShader& shader = Load("SubShader { Tags { \"Queue\" = \"AlphaTest+25\" \"IgnoreProjector\" = \"True\" } "
                             "Pass { } } SubShader { Tags { \"Queue\" = \"Overlay\" \"RenderType\" = \"Opaque\" } "
                             "Pass { } }");
    EXPECT_EQ(shader.GetRenderQueue(), 2475);
    EXPECT_TRUE(shader.GetIgnoreProjectors());
    const int renderType = GetShaderTagID("RenderType");
    EXPECT_EQ(shader.GetTag(renderType, true), -1);
    EXPECT_EQ(shader.GetTag(renderType, false), GetShaderTagID("Opaque"));
    EXPECT_EQ(shader.FindSubShaderWithTag(renderType, GetShaderTagID("opaque")), 1);
    EXPECT_EQ(shader.FindSubShaderWithTag(renderType, GetShaderTagID("Transparent")), -1);

    IntShader& later = Load("SubShader { Pass { } } SubShader { Tags { \"Queue\" = \"Overlay\" } Pass { } }");
    EXPECT_EQ(later.GetRenderQueue(), kGeometryQueue);
    EXPECT_FALSE(later.GetIgnoreProjectors());
}

TEST_F(IntShaderTest, AnUndefinedQueueKeepsTheGeometryQueueAndIsReported)
{
    LogRecorder log;
    IntShader& shader = Load("SubShader { Tags { \"Queue\" = \"Transparentish\" } Pass { } }");
    EXPECT_EQ(shader.GetRenderQueue(), kGeometryQueue);
    EXPECT_EQ(log.Count("Undefined Queue: 'Transparentish'"), 1u);
}

TEST_F(IntShaderTest, AnUnknownLightModeIsReportedAndRunsAlways)
{
    LogRecorder log;
    IntShader& shader = Load("SubShader { Pass { Lighting On Tags { \"LightMode\" = \"Bogus\" } } }");
    EXPECT_EQ(shader.GetSubShader(0).GetPass(0)->GetLightMode(), kLightModeAlways);
    EXPECT_EQ(log.Count("Invalid lightMode: Bogus"), 1u);
}

TEST_F(IntShaderTest, DependenciesAreFoundByName)
{
    IntShader& shader = Load("SubShader { Pass { } } Dependency \"BaseMap\" = \"Diffuse\"");
    ASSERT_NE(shader.GetDependency("BaseMap"), nullptr);
    EXPECT_STREQ(shader.GetDependency("BaseMap"), "Diffuse");
    EXPECT_EQ(shader.GetDependency("Other"), nullptr);
}
