#include "Runtime/GfxDevice/opengles20/PatchGLSLFog.h"

#include <gtest/gtest.h>

#include <cstring>

namespace
{
const std::string kVertexHeader = "uniform highp vec4 _zorvo_FogParams;\nvarying lowp float _zorvo_FogVar;\n";
const std::string kFragmentHeader = "uniform lowp vec4 _zorvo_FogColor;\nvarying lowp float _zorvo_FogVar;\n";

const std::string kVertex =
    "attribute vec4 _glesVertex;\n"
    "void main() {\n"
    "  gl_Position = _glesVertex;\r\n"
    "  gl_PointSize = 1.0;\n"
    "}\n";

const std::string kFragment =
    "void main() {\n"
    "  gl_FragColor = vec4(1.0);\n"
    "  gl_FragColor.a = 0.5;\n"
    "}\n";

struct FogModeCase
{
    int mode;
    const char* formula;
};

class PatchGLSLFogModes : public testing::TestWithParam<FogModeCase> {};

TEST_P(PatchGLSLFogModes, InsertsFormulaAfterPositionWriteAndBlendsFirstColorWrite)
{
    std::string vertex = kVertex;
    std::string fragment = kFragment;
    ASSERT_TRUE(PatchGLSLFog(vertex, fragment, GetParam().mode));

    EXPECT_EQ(kVertexHeader +
                  "attribute vec4 _glesVertex;\n"
                  "void main() {\n"
                  "  gl_Position = _glesVertex;\r\n" +
                  GetParam().formula +
                  "  gl_PointSize = 1.0;\n"
                  "}\n",
              vertex);

    EXPECT_EQ(kFragmentHeader +
                  "void main() {\n"
                  "  lowp vec4 _patchFragColor;\n"
                  "_patchFragColor = vec4(1.0);\n"
                  "  _patchFragColor.rgb = mix (_zorvo_FogColor.rgb, _patchFragColor.rgb, _zorvo_FogVar); "
                  "gl_FragColor = _patchFragColor;\n"
                  "  _patchFragColor.a = 0.5;\n"
                  "}\n",
              fragment);
}

INSTANTIATE_TEST_SUITE_P(
    AllModes, PatchGLSLFogModes,
    testing::Values(
        FogModeCase{1, "  _zorvo_FogVar = clamp (_zorvo_FogParams.z * gl_Position.z + _zorvo_FogParams.w, 0.0, 1.0);\n"},
        FogModeCase{2,
                    "  float _patchFog = _zorvo_FogParams.y * gl_Position.z;\n"
                    "  _zorvo_FogVar = clamp (exp2(-_patchFog), 0.0, 1.0);\n"},
        FogModeCase{3,
                    "  float _patchFog = _zorvo_FogParams.x * gl_Position.z;\n"
                    "  _patchFog = _patchFog * _patchFog;\n"
                    "  _zorvo_FogVar = clamp (exp2(-_patchFog), 0.0, 1.0);\n"},
        FogModeCase{0, ""}));

TEST(PatchGLSLFog, VertexWithoutPositionFailsBeforeTouchingFragmentBody)
{
    std::string vertex = "void main() { }\n";
    std::string fragment = kFragment;
    EXPECT_FALSE(PatchGLSLFog(vertex, fragment, 1));
    EXPECT_EQ(kFragmentHeader + kFragment, fragment);
}

TEST(PatchGLSLFog, FragDataIsPreferredOverFragColor)
{
    std::string vertex = kVertex;
    std::string fragment =
        "void main() {\n"
        "  gl_FragColor = vec4(0.0);\n"
        "  gl_FragData[0] = vec4(1.0);\n"
        "}\n";
    ASSERT_TRUE(PatchGLSLFog(vertex, fragment, 2));
    EXPECT_EQ(kFragmentHeader +
                  "void main() {\n"
                  "  gl_FragColor = vec4(0.0);\n"
                  "  lowp vec4 _patchFragColor;\n"
                  "_patchFragColor = vec4(1.0);\n"
                  "  _patchFragColor.rgb = mix (_zorvo_FogColor.rgb, _patchFragColor.rgb, _zorvo_FogVar); "
                  "gl_FragData[0] = _patchFragColor;\n"
                  "}\n",
              fragment);
}

TEST(PatchGLSLFog, FailureCases)
{
    struct Case
    {
        const char* what;
        std::string vertex;
        std::string fragment;
    };
    const Case cases[] = {
        {"position write without statement end", "void main() { gl_Position = v }", kFragment},
        {"position statement ends the text", "void main() { gl_Position = v;", kFragment},
        {"no color output", kVertex, "void main() { gl_FragDepth = 0.0; }\n"},
        {"color write without statement end", kVertex, "void main() { gl_FragColor = vec4(1.0) }"},
    };
    for (const Case& c : cases)
    {
        std::string vertex = c.vertex;
        std::string fragment = c.fragment;
        EXPECT_FALSE(PatchGLSLFog(vertex, fragment, 1)) << c.what;
    }
}

TEST(IsArrayUniformName, Table)
{
    struct Case
    {
        const char* name;
        int arraySize;
        bool result;
        bool endsWithIndex;
    };
    const Case cases[] = {
        {"lights[0]", 1, true, true},
        {"color", 1, false, false},
        {"color", 4, true, false},
        {"[0]", 1, false, false},
        {"a[0]", 1, true, true},
        {"lights[1]", 1, false, false},
    };
    for (const Case& c : cases)
    {
        bool endsWithIndex = !c.endsWithIndex;
        EXPECT_EQ(c.result, IsArrayUniformName(c.name, static_cast<int>(std::strlen(c.name)), c.arraySize, endsWithIndex))
            << c.name;
        EXPECT_EQ(c.endsWithIndex, endsWithIndex) << c.name;
    }
}
}
