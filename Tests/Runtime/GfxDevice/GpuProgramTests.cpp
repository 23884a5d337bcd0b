#include "Runtime/GfxDevice/GpuProgram.h"

#include <map>
#include <string>

#include <gtest/gtest.h>

#include "Runtime/GfxDevice/GpuProgramParameters.h"
#include "External/vantrel/Library/ShaderErrors.h"
#include "Tests/Runtime/GfxDevice/RecordingGfxDevice.h"
#include "Tests/Runtime/Utilities/ConsoleCapture.h"

// The shader system's program holder is not built; the device only passes
// the reference on.
namespace Vantrel
{
class Program
{
};
}

namespace
{
class ProgramRecordingDevice : public RecordingGfxDevice
{
public:
    using RecordingGfxDevice::RecordingGfxDevice;
    std::vector<std::string> glslSources;

private:
    GpuProgram* CreateGlslEsProgram(Vantrel::Program&, const char* source) override
    {
        glslSources.push_back(source);
        return nullptr;
    }
};

struct CreateResult
{
    std::vector<std::string> glslSources;
    std::vector<Vantrel::ShaderError> errors;
    std::string console;
};

CreateResult Create(int renderer, const char* text)
{
    ProgramRecordingDevice device(renderer);
    Vantrel::Program owner;
    Vantrel::ShaderErrors errors;
    ConsoleCapture console;
    EXPECT_EQ(nullptr, device.CreateGpuProgram(owner, text, errors));
    CreateResult result;
    result.console = console.Stop();
    result.glslSources = device.glslSources;
    result.errors.assign(errors.GetErrors().begin(), errors.GetErrors().end());
    return result;
}
}

TEST(GpuProgram, TextSupportByPrefix)
{
    const std::pair<const char*, bool> cases[] = {
        {"!!ARBvp1.0 MOV", false}, {"3.0-!!ARBvp1.0", false}, {"!!ARBfp1.0", false}, {"3.0-!!ARBfp1.0", false},
        {"!!GLSL", false},         {"!!GLSLES", false},       {"!!ATIfs1.0", false}, {"vs_2_0 dcl", false},
        {"ps_3_0", false},         {"sce_fp_rsx", false},     {"agal_vs", false},    {"vs_dx11", false},
        {"!!GLES void main", true}, {"", true},               {"!!error", true},     {"whatever text", true}};
    for (const auto& [text, supported] : cases)
        EXPECT_EQ(supported, IsGpuProgramTextSupported(text)) << text;
}

TEST(GpuProgram, GLESTextGoesToTheES20ProgramWithoutItsPrefix)
{
    const CreateResult result = Create(kGfxRendererOpenGLES20, "!!GLES#ifdef VERTEX");
    ASSERT_EQ(1u, result.glslSources.size());
    EXPECT_EQ("#ifdef VERTEX", result.glslSources[0]);
    EXPECT_TRUE(result.errors.empty());
}

TEST(GpuProgram, GLESTextOnTheES11DeviceGivesNothingSilently)
{
    const CreateResult result = Create(kGfxRendererOpenGLES, "!!GLES#ifdef VERTEX");
    EXPECT_TRUE(result.glslSources.empty());
    EXPECT_TRUE(result.errors.empty());
    EXPECT_EQ("", result.console);
}

TEST(GpuProgram, RejectedTextsAreReportedByKind)
{
    const CreateResult unrecognized = Create(kGfxRendererOpenGLES20, "abcdefghijklmnopqrst");
    ASSERT_EQ(1u, unrecognized.errors.size());
    EXPECT_EQ("Unrecognized program string: abcdefghij ...", unrecognized.errors[0].message);
    EXPECT_EQ(-1, unrecognized.errors[0].line);

    const CreateResult shortText = Create(kGfxRendererOpenGLES20, "abc");
    ASSERT_EQ(1u, shortText.errors.size());
    EXPECT_EQ("Unrecognized program string: abc ...", shortText.errors[0].message);

    const CreateResult empty = Create(kGfxRendererOpenGLES20, "");
    ASSERT_EQ(1u, empty.errors.size());
    EXPECT_EQ("Empty program string", empty.errors[0].message);

    const CreateResult errorText = Create(kGfxRendererOpenGLES20, "!!error");
    EXPECT_TRUE(errorText.errors.empty());
    EXPECT_EQ("Shader had programs with errors, disabling subshader\n", errorText.console);

    const CreateResult ati = Create(kGfxRendererOpenGLES20, "!!ATIfs1.0 x");
    EXPECT_TRUE(ati.errors.empty());
    EXPECT_EQ("@TODO: found ATIfs1.0 shader; those are not supported anymore\n", ati.console);

    const CreateResult desktop = Create(kGfxRendererOpenGLES20, "!!GLSL void main");
    EXPECT_TRUE(desktop.errors.empty());
    EXPECT_TRUE(desktop.glslSources.empty());
    EXPECT_EQ("", desktop.console);
}

TEST(GpuProgramParameters, BuiltinDeviceMatrixFillsItsEntryAndAddsNoParameter)
{
    GpuProgramParameters params;
    EXPECT_TRUE(params.AddMatrixParam(7, "glstate_matrix_mvp", 4, 4));
    EXPECT_EQ(7, params.GetBuiltinMatrixParams()[kShaderMatMVP].gpuIndex);
    EXPECT_EQ(4, params.GetBuiltinMatrixParams()[kShaderMatMVP].rows);
    EXPECT_EQ(4, params.GetBuiltinMatrixParams()[kShaderMatMVP].cols);
    EXPECT_EQ(-1, params.GetBuiltinMatrixParams()[kShaderMatProj].gpuIndex);
    EXPECT_EQ(nullptr, params.FindMatrixParam(FastPropertyName("glstate_matrix_mvp")));
    EXPECT_TRUE(params.GetValueParams().empty());
    EXPECT_EQ(0, params.GetPreparedDataSize());
}

TEST(GpuProgramParameters, VectorAndMatrixOfTheSameNameAreFoundApart)
{
    GpuProgramParameters params;
    params.AddVectorParam(3, 4, "_Shared");
    EXPECT_FALSE(params.AddMatrixParam(5, "_Shared", 4, 4));
    params.AddVectorParam(1, 2, "_Other");
    params.AddTextureParam(FastPropertyName("_MainTex"), 0, kTexDim2D);

    const GpuProgramParameters::ValueParameter* vector = params.FindVectorParam(FastPropertyName("_Shared"));
    const GpuProgramParameters::ValueParameter* matrix = params.FindMatrixParam(FastPropertyName("_Shared"));
    ASSERT_NE(nullptr, vector);
    ASSERT_NE(nullptr, matrix);
    EXPECT_EQ(3, vector->index);
    EXPECT_EQ(1, vector->rowCount);
    EXPECT_EQ(4, vector->colCount);
    EXPECT_EQ(5, matrix->index);
    EXPECT_EQ(4, matrix->rowCount);
    EXPECT_EQ(nullptr, params.FindMatrixParam(FastPropertyName("_Other")));
    EXPECT_EQ(16 + 64 + 16 + 80, params.GetPreparedDataSize());
}

TEST(GpuProgramParameters, FinalizeSortsByNameAndLookupsSeeLaterAdditions)
{
    GpuProgramParameters params;
    const FastPropertyName late("_FinalizeLate");
    const FastPropertyName early("_FinalizeEarly");
    params.AddVectorParam(2, 4, late);
    params.AddVectorParam(1, 4, early);
    const std::vector<GpuProgramParameters::ValueParameter>& values = params.GetValueParams();
    ASSERT_EQ(2u, values.size());
    EXPECT_EQ(late, values[0].name);  // registered first, so the lower ID
    EXPECT_EQ(early, values[1].name);

    params.AddVectorParam(9, 1, "_AddedAfterFinalize");
    const GpuProgramParameters::ValueParameter* added = params.FindVectorParam(FastPropertyName("_AddedAfterFinalize"));
    ASSERT_NE(nullptr, added);
    EXPECT_EQ(9, added->index);
    EXPECT_EQ(2, params.FindVectorParam(late)->index);
}

namespace
{
std::map<std::string, int>& UniformLocations()
{
    static std::map<std::string, int> locations;
    return locations;
}

int FakeGetUniformLocation(unsigned, const char* name)
{
    const auto found = UniformLocations().find(name);
    return found != UniformLocations().end() ? found->second : -1;
}
}

TEST(GpuProgramParameters, ArrayUniformsRegisterOneParameterPerElement)
{
    UniformLocations() = {{"_Colors[0]", 10}, {"_Colors[1]", 11}, {"_Colors[10]", 20}};
    GpuProgramParameters params;
    RegisterVectorUniform(params, 1, &FakeGetUniformLocation, 4, 10, 11, "_Colors");

    EXPECT_EQ(11u, params.GetValueParams().size());
    EXPECT_EQ(10, params.FindVectorParam(FastPropertyName("_Colors0"))->index);
    EXPECT_EQ(11, params.FindVectorParam(FastPropertyName("_Colors1"))->index);
    EXPECT_EQ(20, params.FindVectorParam(FastPropertyName("_Colors10"))->index);
    EXPECT_EQ(nullptr, params.FindVectorParam(FastPropertyName("_Colors[10]")));
}

TEST(GpuProgramParameters, SingleUniformsKeepTheirNameAndLocation)
{
    UniformLocations().clear();
    GpuProgramParameters params;
    RegisterVectorUniform(params, 1, &FakeGetUniformLocation, 3, 4, 1, "_Single");
    RegisterMatrixUniform(params, 1, &FakeGetUniformLocation, 4, 4, 6, 0, "_SingleMatrix");
    EXPECT_EQ(4, params.FindVectorParam(FastPropertyName("_Single"))->index);
    EXPECT_EQ(6, params.FindMatrixParam(FastPropertyName("_SingleMatrix"))->index);
}

TEST(GpuProgramParameters, BuiltinLightArrayBecomesTheIndexedNames)
{
    UniformLocations() = {{"glstate_matrix_texture[0]", 30}, {"glstate_matrix_texture[1]", 31}};
    GpuProgramParameters params;
    RegisterMatrixUniform(params, 1, &FakeGetUniformLocation, 4, 4, 30, 2, "glstate_matrix_texture");
    EXPECT_EQ(30, params.GetBuiltinMatrixParams()[kShaderMatTexture0].gpuIndex);
    EXPECT_EQ(31, params.GetBuiltinMatrixParams()[kShaderMatTexture0 + 1].gpuIndex);
    EXPECT_TRUE(params.GetValueParams().empty());
}
