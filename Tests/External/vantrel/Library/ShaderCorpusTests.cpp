// Parses every shader of the test corpus and compares the listing of its
// parse tree and errors with the golden file written beside it by hand.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "External/vantrel/Library/ParsedShaderDump.h"
#include "External/vantrel/Library/ShaderParser.h"

namespace Vantrel
{
namespace
{
struct CorpusCase
{
    const char* shader;
    int rendererType;
    const char* golden;
};

void PrintTo(const CorpusCase& c, std::ostream* out)
{
    *out << c.golden;
}

std::string ReadFixture(const std::string& name)
{
    std::ifstream file(std::string(VANTREL_SHADER_FIXTURES) + "/" + name, std::ios::binary);
    EXPECT_TRUE(file) << name;
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

std::string Listing(const std::string& text, int rendererType)
{
    ShaderErrors errors;
    ParsedShader* shader = ParseShaderDriver(text.data(), text.size(), rendererType, errors);
    std::string listing = shader ? DumpParsedShader(*shader) : "no parse tree\n";
    DestroyParsedShader(shader);
    for (const ShaderError& error : errors.GetErrors())
        listing += (error.warning ? "warning " : "error ") + std::to_string(error.line) + " " + error.message + "\n";
    return listing;
}

class ShaderCorpus : public ::testing::TestWithParam<CorpusCase>
{
};

TEST_P(ShaderCorpus, MatchesGolden)
{
    EXPECT_EQ(Listing(ReadFixture(GetParam().shader), GetParam().rendererType), ReadFixture(GetParam().golden));
}

const CorpusCase kCorpus[] = {
    {"ErrorShader.shader", 8, "ErrorShader.golden"},
    {"VertexLitTextured.shader", 8, "VertexLitTextured.golden"},
    {"ComparisonState.shader", 8, "ComparisonState.golden"},
    {"MaskState.shader", 8, "MaskState.golden"},
    {"ColorMaterialState.shader", 8, "ColorMaterialState.golden"},
    {"FogAndMaterial.shader", 8, "FogAndMaterial.golden"},
    {"TextureStates.shader", 8, "TextureStates.golden"},
    {"BindChannels.shader", 8, "BindChannels.golden"},
    {"CategoryTags.shader", 8, "CategoryTags.golden"},
    {"Programs.shader", 8, "Programs.golden"},
    {"Programs.shader", 7, "Programs.r7.golden"},
    {"GrabAndUsePass.shader", 8, "GrabAndUsePass.golden"},
    {"Blending.shader", 8, "Blending.golden"},
    {"BadProgramKind.shader", 8, "BadProgramKind.golden"},
    {"DuplicateProgram.shader", 8, "DuplicateProgram.golden"},
    {"TextureTrap.shader", 8, "TextureTrap.golden"},
    {"StateAfterLastPass.shader", 8, "StateAfterLastPass.golden"},
    {"Directives.shader", 8, "Directives.golden"},
};
INSTANTIATE_TEST_SUITE_P(Corpus, ShaderCorpus, ::testing::ValuesIn(kCorpus));
}
}
