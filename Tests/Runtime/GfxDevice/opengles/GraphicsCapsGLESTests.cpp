#include "Runtime/GfxDevice/opengles/GraphicsCapsGLES.h"

#include <map>
#include <string>

#include "Tests/Runtime/GfxDevice/opengles/ContextDeviceGLES.h"

namespace
{
// Answers from tables, for drivers this machine does not have.
class TableCapsSource : public GraphicsCapsSource
{
public:
    const char* GetString(StringQuery query) override
    {
        auto found = strings.find(query);
        return found != strings.end() ? found->second : nullptr;
    }
    bool GetInteger(IntegerQuery query, int& outValue) override
    {
        auto found = integers.find(query);
        if (found == integers.end())
            return false;
        outValue = found->second;
        return true;
    }
    bool IsRenderTextureFormatComplete(RenderTextureFormat format) override { return format == kRTFormatRGB565; }
    int GetPhysicalMemoryMB() override { return 256; }

    std::map<StringQuery, const char*> strings;
    std::map<IntegerQuery, int> integers;
};

class CapsGLESFill : public ::testing::Test
{
protected:
    void SetUp() override
    {
        source.strings[GraphicsCapsSource::StringQuery::kRenderer] = "Test Renderer";
        source.strings[GraphicsCapsSource::StringQuery::kExtensions] = "GL_OES_framebuffer_object";
    }

    void Fill()
    {
        caps.ReadGLStrings(source);
        InitializeCapsGLES(caps, source);
    }

    TableCapsSource source;
    GraphicsCaps caps;
    LogRecorder m_Log;
};

TEST_F(CapsGLESFill, TextureUnitsAreClampedToOneToEight)
{
    for (auto [reported, expected] : {std::pair{16, 8}, std::pair{0, 1}, std::pair{4, 4}})
    {
        source.integers[GraphicsCapsSource::IntegerQuery::kMaxTextureUnits] = reported;
        Fill();
        EXPECT_EQ(caps.maxTexUnits, expected) << reported;
    }
}

TEST_F(CapsGLESFill, FailedLimitQueriesKeepTheirPresets)
{
    Fill();
    EXPECT_EQ(caps.maxTexUnits, 2);
    EXPECT_EQ(caps.maxTextureSize, 1024);
    EXPECT_EQ(caps.maxRenderTextureSize, 1024);
    EXPECT_EQ(caps.maxAnisoLevel, 1);
    EXPECT_EQ(caps.shaderCaps, 6);
    EXPECT_EQ(caps.maxTexImageUnits, 0);
    EXPECT_EQ(caps.videoMemoryMB, 16.0f);
}

TEST_F(CapsGLESFill, NonPowerOfTwoLevelFollowsTheExtensions)
{
    const std::pair<const char*, int> cases[] = {
        {"GL_OES_framebuffer_object", 0},
        {"GL_IMG_texture_npot", 1},
        {"GL_APPLE_texture_2D_limited_npot", 1},
        {"GL_IMG_texture_npot GL_OES_texture_npot", 2},
        {"GL_ARB_texture_non_power_of_two", 2},
    };
    for (const auto& [extensions, level] : cases)
    {
        source.strings[GraphicsCapsSource::StringQuery::kExtensions] = extensions;
        Fill();
        EXPECT_EQ(caps.npot, level) << extensions;
    }
}

TEST_F(CapsGLESFill, PowerVRIsFoundInTheRendererString)
{
    Fill();
    EXPECT_FALSE(caps.gles.isPowerVR);
    source.strings[GraphicsCapsSource::StringQuery::kRenderer] = "PowerVR SGX 535";
    Fill();
    EXPECT_TRUE(caps.gles.isPowerVR);
}

TEST_F(CapsGLESFill, MissingExtensionStringPrintsTheFailureAndAnswersNo)
{
    source.strings.erase(GraphicsCapsSource::StringQuery::kExtensions);
    Fill();
    EXPECT_EQ(m_Log.CountConsole("glGetString(GL_EXTENSIONS) - failure", LogRecorder::kPrintLevel), 1u);
    EXPECT_FALSE(caps.HasExtension("GL_OES_framebuffer_object"));
    EXPECT_EQ(caps.rendererString, "Test Renderer");
    EXPECT_EQ(caps.vendorString, "<unknown>");
}

TEST_F(CapsGLESFill, FormatSupportComesFromExtensionsAndTheFramebufferTest)
{
    source.strings[GraphicsCapsSource::StringQuery::kExtensions] =
        "GL_EXT_texture_compression_dxt1 GL_APPLE_texture_format_BGRA8888 GL_EXT_texture_filter_anisotropic";
    source.integers[GraphicsCapsSource::IntegerQuery::kMaxTextureMaxAnisotropy] = 4;
    Fill();
    EXPECT_TRUE(caps.supportsTextureFormat[kTexFormatDXT1]);
    EXPECT_FALSE(caps.supportsTextureFormat[kTexFormatDXT5]);
    EXPECT_FALSE(caps.supportsTextureFormat[kTexFormatARGB32]);
    EXPECT_TRUE(caps.supportsTextureFormat[kTexFormatBGRA32]);
    EXPECT_EQ(caps.maxAnisoLevel, 4);
    EXPECT_TRUE(caps.supportsRenderTextureFormat[kRTFormatARGB32]);
    EXPECT_TRUE(caps.supportsRenderTextureFormat[kRTFormatRGB565]);
    EXPECT_FALSE(caps.supportsRenderTextureFormat[kRTFormatARGB4444]);
    EXPECT_FALSE(caps.supportsRenderTextureFormat[kRTFormatDepth]);
}

using CapsGLESProbe = ContextDeviceGLES;

TEST_F(CapsGLESProbe, MesaContextIsProbedForReal)
{
    EXPECT_NE(gGraphicsCaps.versionString.find("OpenGL ES-CM 1.1"), std::string::npos) << gGraphicsCaps.versionString;
    EXPECT_GE(gGraphicsCaps.maxTexUnits, 2);
    EXPECT_LE(gGraphicsCaps.maxTexUnits, 8);
    EXPECT_GT(gGraphicsCaps.maxTextureSize, 1024);
    EXPECT_TRUE(gGraphicsCaps.supportsRenderTextureFormat[kRTFormatARGB32]);
    EXPECT_TRUE(gGraphicsCaps.supportsRenderTextureFormat[kRTFormatRGB565]);
    // No BGRA extension on Mesa's ES 1.1: BGRA textures are converted.
    EXPECT_EQ(gGraphicsCaps.supportsTextureFormat[kTexFormatBGRA32],
              gGraphicsCaps.HasExtension("GL_EXT_texture_format_BGRA8888"));
    EXPECT_EQ(m_Log.Containing("OpenGLES error").size(), 0u) << "the probe left no GL error";
}
}
