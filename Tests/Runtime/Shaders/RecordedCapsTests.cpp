// What passes and texture stages may use on the two Mesa contexts, with the
// capability record filled from the extension lists those contexts gave.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/opengles/GraphicsCapsGLES.h"
#include "Runtime/Shaders/ShaderState.h"
#include "Runtime/Shaders/TexEnv.h"
#include "Tests/Runtime/GfxDevice/RecordingGfxDevice.h"

namespace
{
// The list as GL gives it: one line of names separated by single blanks.
std::string ReadRecordedExtensions(const char* file)
{
    std::ifstream in(std::string(ZORVO_SHADERS_FIXTURES) + "/" + file);
    std::string joined;
    std::string name;
    while (in >> name)
        joined += (joined.empty() ? "" : " ") + name;
    return joined;
}

class RecordedCapsSource : public GraphicsCapsSource
{
public:
    RecordedCapsSource(const char* file, const char* version)
        : m_Extensions(ReadRecordedExtensions(file)), m_Version(version)
    {
    }
    const char* GetString(StringQuery query) override
    {
        switch (query)
        {
            case StringQuery::kRenderer: return "llvmpipe (LLVM 15.0.6, 256 bits)";
            case StringQuery::kVendor: return "Mesa";
            case StringQuery::kVersion: return m_Version;
            case StringQuery::kExtensions: return m_Extensions.c_str();
        }
        return nullptr;
    }
    bool GetInteger(IntegerQuery, int& outValue) override
    {
        outValue = 8;
        return true;
    }
    bool IsRenderTextureFormatComplete(RenderTextureFormat) override { return true; }
    int GetPhysicalMemoryMB() override { return 1024; }
    bool IsEmpty() const { return m_Extensions.empty(); }

private:
    std::string m_Extensions;
    const char* m_Version;
};

struct RecordedContextCase
{
    const char* name;
    const char* file;
    bool es2;
    bool cubeStages;
    bool separateAlphaBlend;
    bool blendMax;
    bool depth24;
};

class RecordedMesaCaps : public ::testing::TestWithParam<RecordedContextCase>
{
protected:
    void SetUp() override
    {
        m_Saved = gGraphicsCaps;
        SetGfxDevice(&m_Device);
        gGraphicsCaps = GraphicsCaps();
        const RecordedContextCase& c = GetParam();
        RecordedCapsSource source(c.file, c.es2 ? "OpenGL ES 2.0 Mesa 22.3.6" : "OpenGL ES-CM 1.1 Mesa 22.3.6");
        ASSERT_FALSE(source.IsEmpty()) << c.file;
        gGraphicsCaps.ReadGLStrings(source);
        if (c.es2)
            gGraphicsCaps.InitializeGLES20(source);
        else
            InitializeCapsGLES(gGraphicsCaps, source);
    }
    void TearDown() override
    {
        SetGfxDevice(nullptr);
        gGraphicsCaps = m_Saved;
    }
    static bool Supported(int src, int dst, int srcAlpha, int dstAlpha, int op)
    {
        Vantrel::ShaderStateDesc desc;
        desc.blend.srcBlend = src;
        desc.blend.dstBlend = dst;
        desc.blend.srcBlendAlpha = srcAlpha;
        desc.blend.dstBlendAlpha = dstAlpha;
        desc.blend.blendOp = op;
        desc.blend.blendOpAlpha = op;
        Vantrel::ShaderState state;
        std::set<FastPropertyName> used;
        state.Build(desc, used);
        return state.IsBlendSupported();
    }

    GraphicsCaps m_Saved;
    RecordingGfxDevice m_Device;
};
}

TEST_P(RecordedMesaCaps, PassesAndStagesFollowTheContext)
{
    const RecordedContextCase& c = GetParam();
    EXPECT_EQ(gGraphicsCaps.HasExtension("GL_OES_depth24"), c.depth24);
    EXPECT_TRUE(Supported(kBlendSrcColor, kBlendZero, kBlendSrcColor, kBlendZero, kBlendOpAdd));
    EXPECT_EQ(Supported(kBlendOne, kBlendOne, kBlendZero, kBlendOne, kBlendOpAdd), c.separateAlphaBlend);
    EXPECT_EQ(Supported(kBlendOne, kBlendOne, kBlendOne, kBlendOne, kBlendOpMax), c.blendMax);
    EXPECT_EQ(IsTexEnvDimensionSupported(kTexDimCUBE), c.cubeStages);
    EXPECT_FALSE(IsTexEnvDimensionSupported(kTexDim3D));
    EXPECT_TRUE(IsTexEnvDimensionSupported(kTexDim2D));
}

// ES 1.1 lists the cube-map and blend-equation extensions, yet its device
// runs neither in texture stages nor as separate alpha blending.
INSTANTIATE_TEST_SUITE_P(
    Contexts, RecordedMesaCaps,
    ::testing::Values(RecordedContextCase{"es1", "mesa-es1-extensions.txt", false, false, false, false, true},
                      RecordedContextCase{"es2", "mesa-es2-extensions.txt", true, true, true, true, true}),
    [](const ::testing::TestParamInfo<RecordedContextCase>& info) { return std::string(info.param.name); });
