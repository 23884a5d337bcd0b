#include "Runtime/GfxDevice/GraphicsCaps.h"

#include <map>
#include <optional>
#include <set>
#include <vector>
#include <string>

#include <gtest/gtest.h>

#include "Tests/Runtime/Utilities/ConsoleCapture.h"

namespace
{
typedef GraphicsCapsSource::IntegerQuery IntegerQuery;
typedef GraphicsCapsSource::StringQuery StringQuery;

// Answers the fill from tables, as a driver would.
class TableCapsSource : public GraphicsCapsSource
{
public:
    const char* GetString(StringQuery query) override
    {
        const auto found = strings.find(query);
        return found != strings.end() && found->second.has_value() ? found->second->c_str() : nullptr;
    }
    bool GetInteger(IntegerQuery query, int& outValue) override
    {
        const auto found = integers.find(query);
        if (found == integers.end())
            return false;
        outValue = found->second;
        return true;
    }
    bool IsRenderTextureFormatComplete(RenderTextureFormat format) override
    {
        probedFormats.push_back(format);
        return completeFormats.count(format) != 0;
    }
    int GetPhysicalMemoryMB() override { return physicalMB; }

    std::map<StringQuery, std::optional<std::string>> strings = {
        {StringQuery::kRenderer, std::string("llvmpipe")},
        {StringQuery::kVendor, std::string("Mesa")},
        {StringQuery::kVersion, std::string("OpenGL ES 2.0 Mesa 22.3.6")},
        {StringQuery::kExtensions, std::string("")}};
    std::map<IntegerQuery, int> integers = {{IntegerQuery::kMaxCombinedTextureImageUnits, 16},
                                            {IntegerQuery::kMaxTextureSize, 8192},
                                            {IntegerQuery::kMaxCubeMapTextureSize, 4096},
                                            {IntegerQuery::kMaxRenderbufferSize, 2048},
                                            {IntegerQuery::kMaxVertexAttribs, 32}};
    std::set<RenderTextureFormat> completeFormats;
    std::vector<RenderTextureFormat> probedFormats;
    int physicalMB = 256;
};

GraphicsCaps FillGLES20(TableCapsSource& source)
{
    ConsoleCapture console;
    GraphicsCaps caps;
    caps.ReadGLStrings(source);
    caps.InitializeGLES20(source);
    return caps;
}
}

TEST(GraphicsCaps, ExtensionMatchesOnlyWholeWords)
{
    const char* list = "GL_OES_depth24 GL_OES_depth_texture GL_EXT_blend_minmax";
    EXPECT_TRUE(FindExtensionInList(list, "GL_OES_depth_texture"));
    EXPECT_TRUE(FindExtensionInList(list, "GL_OES_depth24"));
    EXPECT_TRUE(FindExtensionInList(list, "GL_EXT_blend_minmax"));
    EXPECT_FALSE(FindExtensionInList(list, "GL_OES_depth"));
    EXPECT_FALSE(FindExtensionInList(list, "depth24"));
    EXPECT_FALSE(FindExtensionInList("GL_OES_texture_npot_longer", "GL_OES_texture_npot"));
    // The only whole-word occurrence comes after a partial one.
    EXPECT_TRUE(FindExtensionInList("GL_OES_texture_npot_x GL_OES_texture_npot", "GL_OES_texture_npot"));
    EXPECT_FALSE(FindExtensionInList(list, ""));
    EXPECT_FALSE(FindExtensionInList(list, "GL_OES_depth24 GL_OES_depth_texture"));
    EXPECT_FALSE(FindExtensionInList(list, nullptr));
    EXPECT_FALSE(FindExtensionInList(nullptr, "GL_OES_depth24"));
}

TEST(GraphicsCaps, DefaultsAreConservative)
{
    const GraphicsCaps caps;
    EXPECT_EQ(5, caps.shaderCaps);
    EXPECT_EQ(256, caps.maxTextureSize);
    EXPECT_EQ(128, caps.maxRenderTextureSize);
    EXPECT_TRUE(caps.supportsTextureFormat[kTexFormatDXT5]);
    EXPECT_FALSE(caps.supportsTextureFormat[13]);
    EXPECT_FALSE(caps.supportsTextureFormat[kTexFormatBGRA32]);
    EXPECT_TRUE(caps.supportsRenderTextureFormat[kRTFormatDefault]);
    EXPECT_TRUE(caps.supportsRenderTextureFormat[kRTFormatDefaultHDR]);
    EXPECT_FALSE(caps.supportsRenderTextureFormat[kRTFormatARGB32]);
    EXPECT_FALSE(caps.HasExtension("GL_OES_depth24"));
}

TEST(GraphicsCaps, ReadGLStringsReplacesMissingStringsAndReportsMissingExtensions)
{
    TableCapsSource source;
    source.strings[StringQuery::kRenderer] = std::nullopt;
    source.strings[StringQuery::kExtensions] = std::nullopt;
    GraphicsCaps caps;
    ConsoleCapture console;
    caps.ReadGLStrings(source);
    const std::string printed = console.Stop();

    EXPECT_EQ("<unknown>", caps.rendererString);
    EXPECT_EQ("Mesa", caps.vendorString);
    EXPECT_EQ(caps.versionString, caps.driverVersionString);
    EXPECT_EQ(16.0f, caps.videoMemoryMB);
    EXPECT_EQ("Renderer: <unknown>\nVendor:   Mesa\nVersion:  OpenGL ES 2.0 Mesa 22.3.6\n"
              "glGetString(GL_EXTENSIONS) - failure\n",
              printed);
    EXPECT_FALSE(caps.HasExtension("GL_OES_depth24"));
}

TEST(GraphicsCaps, VideoMemoryEstimate)
{
    const std::pair<int, int> cases[] = {{256, 16}, {200, 56}, {512, 32}, {1000, 62}, {1, 0}};
    for (const auto& [physical, expected] : cases)
        EXPECT_EQ(expected, GraphicsCaps::EstimateVideoMemoryMB(physical)) << physical;
}

TEST(GraphicsCaps, GLES20TextureUnitsAreClampedToOneToEight)
{
    const std::pair<int, int> cases[] = {{16, 8}, {0, 1}, {4, 4}, {-3, 1}};
    for (const auto& [reported, expected] : cases)
    {
        TableCapsSource source;
        source.integers[IntegerQuery::kMaxCombinedTextureImageUnits] = reported;
        const GraphicsCaps caps = FillGLES20(source);
        EXPECT_EQ(expected, caps.maxTexImageUnits) << reported;
        EXPECT_EQ(expected, caps.maxTexCoords);
        EXPECT_EQ(expected, caps.maxTexUnits);
    }
}

TEST(GraphicsCaps, GLES20FillWithoutExtensions)
{
    TableCapsSource source;
    const GraphicsCaps caps = FillGLES20(source);

    EXPECT_EQ(30, caps.shaderCaps);
    EXPECT_EQ(4, caps.maxLights);
    EXPECT_TRUE(caps.hasVertexPrograms);
    EXPECT_EQ(1, caps.npot);  // restricted support even without an extension
    EXPECT_EQ(1, caps.maxAnisoLevel);
    EXPECT_FALSE(caps.hasAnisoFilter);
    EXPECT_EQ(8192, caps.maxTextureSize);
    EXPECT_EQ(4096, caps.maxCubeMapSize);
    EXPECT_EQ(2048, caps.maxRenderTextureSize);
    EXPECT_EQ(32, caps.maxVertexAttribs);
    EXPECT_FALSE(caps.hasDepthRenderTextures);
    EXPECT_FALSE(caps.supportsRenderTextureFormat[kRTFormatDepth]);
    EXPECT_TRUE(caps.supportsRenderTextureFormat[kRTFormatARGB32]);
    EXPECT_FALSE(caps.supportsTextureFormat[kTexFormatDXT1]);
    EXPECT_FALSE(caps.supportsTextureFormat[kTexFormatPVRTC_RGBA4]);
    EXPECT_FALSE(caps.supportsTextureFormat[kTexFormatARGB32]);
    EXPECT_TRUE(caps.supportsTextureFormat[kTexFormatRGBA32]);
    EXPECT_FALSE(caps.supportsTextureFormat[kTexFormatBGRA32]);
    EXPECT_FALSE(caps.gles20.hasVertexArrayObject);
    EXPECT_TRUE(caps.gles20.useClientMemoryForDynamicData);
    EXPECT_FALSE(caps.gles20.forceClearAlphaOne);
    EXPECT_TRUE(caps.hasGLSL);
    EXPECT_FALSE(caps.cameraFlag);
}

TEST(GraphicsCaps, GLES20FillFromExtensions)
{
    TableCapsSource source;
    source.strings[StringQuery::kExtensions] =
        std::string("GL_EXT_texture_filter_anisotropic GL_OES_texture_npot GL_OES_packed_depth_stencil "
                    "GL_OES_depth_texture GL_OES_depth24 GL_OES_vertex_array_object GL_OES_mapbuffer "
                    "GL_EXT_blend_minmax GL_EXT_texture_compression_dxt1 GL_CHROMIUM_texture_compression_dxt5 "
                    "GL_OES_compressed_ETC1_RGB8_texture GL_APPLE_texture_format_BGRA8888");
    source.integers[IntegerQuery::kMaxTextureMaxAnisotropy] = 16;
    const GraphicsCaps caps = FillGLES20(source);

    EXPECT_TRUE(caps.hasAnisoFilter);
    EXPECT_EQ(16, caps.maxAnisoLevel);
    EXPECT_EQ(2, caps.npot);
    EXPECT_TRUE(caps.hasPackedDepthStencil);
    EXPECT_TRUE(caps.hasTwoSidedStencil);
    EXPECT_TRUE(caps.hasDepthRenderTextures);
    EXPECT_TRUE(caps.hasStencilInDepthRenderTextures);
    EXPECT_TRUE(caps.supportsRenderTextureFormat[kRTFormatDepth]);
    EXPECT_TRUE(caps.hasBlendEquations);
    EXPECT_TRUE(caps.supportsTextureFormat[kTexFormatDXT1]);
    EXPECT_FALSE(caps.supportsTextureFormat[kTexFormatDXT3]);
    EXPECT_TRUE(caps.supportsTextureFormat[kTexFormatDXT5]);
    EXPECT_TRUE(caps.supportsTextureFormat[kTexFormatETC_RGB4]);
    EXPECT_TRUE(caps.supportsTextureFormat[kTexFormatBGRA32]);
    EXPECT_FALSE(caps.supportsTextureFormat[kTexFormatATC_RGB4]);
    EXPECT_TRUE(caps.gles20.hasDepth24);
    EXPECT_TRUE(caps.gles20.hasVertexArrayObject);
    EXPECT_TRUE(caps.gles20.hasMapbuffer);
}

TEST(GraphicsCaps, GLES20RenderTextureProbeDecidesThe16BitFormats)
{
    TableCapsSource source;
    source.completeFormats = {kRTFormatRGB565, kRTFormatARGB1555};
    const GraphicsCaps caps = FillGLES20(source);

    EXPECT_EQ((std::vector<RenderTextureFormat>{kRTFormatRGB565, kRTFormatARGB4444, kRTFormatARGB1555}),
              source.probedFormats);
    EXPECT_TRUE(caps.supportsRenderTextureFormat[kRTFormatRGB565]);
    EXPECT_FALSE(caps.supportsRenderTextureFormat[kRTFormatARGB4444]);
    EXPECT_TRUE(caps.supportsRenderTextureFormat[kRTFormatARGB1555]);
}

TEST(GraphicsCaps, GLES20GpuFamiliesFromTheRendererString)
{
    struct Case
    {
        const char* renderer;
        bool powerVR, adreno, mali, dropSmallAlphaTest;
    };
    const Case cases[] = {{"PowerVR SGX 535", true, false, false, true},
                          {"Adreno (TM) 320", false, true, false, true},
                          {"Mali-400 MP", false, false, true, false},
                          {"llvmpipe (LLVM 15.0.6, 256 bits)", false, false, false, false}};
    for (const Case& c : cases)
    {
        TableCapsSource source;
        source.strings[StringQuery::kRenderer] = std::string(c.renderer);
        const GraphicsCaps caps = FillGLES20(source);
        EXPECT_EQ(c.powerVR, caps.gles20.isPowerVR) << c.renderer;
        EXPECT_EQ(c.adreno, caps.gles20.isAdreno) << c.renderer;
        EXPECT_EQ(c.mali, caps.gles20.isMali) << c.renderer;
        EXPECT_EQ(c.mali, caps.gles20.isMaliVariant) << c.renderer;
        EXPECT_EQ(c.dropSmallAlphaTest, caps.gles20.dropSmallAlphaTestReference) << c.renderer;
        EXPECT_FALSE(caps.gles20.forceColorMaskWithFramebuffer);
    }
}

TEST(GraphicsCaps, GLES20FailedQueriesKeepThePresets)
{
    TableCapsSource source;
    source.integers.clear();
    const GraphicsCaps caps = FillGLES20(source);
    EXPECT_EQ(16, caps.maxVertexAttribs);
    EXPECT_EQ(256, caps.maxTextureSize);
    EXPECT_EQ(1, caps.maxTexUnits);
}

TEST(GraphicsCaps, QueryGLExtensionReadsTheProcessRecord)
{
    TableCapsSource source;
    source.strings[StringQuery::kExtensions] = std::string("GL_OES_depth24 GL_OES_depth_texture");
    {
        ConsoleCapture console;
        gGraphicsCaps.ReadGLStrings(source);
    }
    // The record keeps its own copy of the list.
    source.strings[StringQuery::kExtensions] = std::string("GL_EXT_other");
    EXPECT_TRUE(QueryGLExtension("GL_OES_depth_texture"));
    EXPECT_FALSE(QueryGLExtension("GL_OES_depth"));
    EXPECT_FALSE(QueryGLExtension("GL_EXT_other"));
    gGraphicsCaps = GraphicsCaps();
    EXPECT_FALSE(QueryGLExtension("GL_OES_depth_texture"));
}
