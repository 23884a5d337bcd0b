#include "Runtime/GfxDevice/GraphicsCaps.h"

#include <algorithm>
#include <cstring>
#include <unistd.h>

#include "Runtime/Utilities/LogAssert.h"

GraphicsCaps gGraphicsCaps;

namespace
{
constexpr const char* kUnknownGLString = "<unknown>";
constexpr int kMaxUnits = 8;

std::string StringOrUnknown(const char* text)
{
    return text != nullptr ? std::string(text) : std::string(kUnknownGLString);
}
}

bool FindExtensionInList(const char* extensions, const char* name)
{
    if (extensions == nullptr || name == nullptr || *name == '\0' || std::strchr(name, ' ') != nullptr)
        return false;
    const size_t length = std::strlen(name);
    for (const char* found = std::strstr(extensions, name); found != nullptr; found = std::strstr(found + 1, name))
    {
        const bool startsWord = found == extensions || found[-1] == ' ';
        const char after = found[length];
        if (startsWord && (after == '\0' || after == ' '))
            return true;
    }
    return false;
}

bool QueryGLExtension(const char* name)
{
    return gGraphicsCaps.HasExtension(name);
}

int GraphicsCapsSource::GetPhysicalMemoryMB()
{
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGE_SIZE);
    if (pages <= 0 || pageSize <= 0)
        return 0;
    return static_cast<int>(static_cast<long long>(pages) * pageSize / (1024 * 1024));
}

GraphicsCaps::GraphicsCaps()
{
    for (int format = 0; format < kTexFormatTotalCount; ++format)
        supportsTextureFormat[format] = format <= kTexFormatDXT5;
    for (int format = 0; format < kRTFormatCount; ++format)
        supportsRenderTextureFormat[format] = format == kRTFormatDefault || format == kRTFormatDefaultHDR;
}

int GraphicsCaps::EstimateVideoMemoryMB(int physicalMB)
{
    int powerOfTwo = 1;
    while (powerOfTwo < physicalMB)
        powerOfTwo *= 2;
    return std::max(physicalMB / 16, std::min(powerOfTwo - physicalMB, powerOfTwo / 4));
}

bool GraphicsCaps::HasExtension(const char* name) const
{
    return m_HasExtensions && FindExtensionInList(m_Extensions.c_str(), name);
}

bool GraphicsCaps::RendererContains(const char* text) const
{
    return rendererString.find(text) != std::string::npos;
}

void GraphicsCaps::ReadGLStrings(GraphicsCapsSource& source)
{
    vendorID = 0;
    rendererID = 0;
    rendererString = StringOrUnknown(source.GetString(GraphicsCapsSource::StringQuery::kRenderer));
    vendorString = StringOrUnknown(source.GetString(GraphicsCapsSource::StringQuery::kVendor));
    versionString = StringOrUnknown(source.GetString(GraphicsCapsSource::StringQuery::kVersion));
    driverVersionString = versionString;

    // A copy, so the list cannot outlive the context that gave it.
    const char* extensions = source.GetString(GraphicsCapsSource::StringQuery::kExtensions);
    m_HasExtensions = extensions != nullptr;
    m_Extensions = m_HasExtensions ? extensions : "";

    PrintConsole("Renderer: %s\n", rendererString.c_str());
    PrintConsole("Vendor:   %s\n", vendorString.c_str());
    PrintConsole("Version:  %s\n", versionString.c_str());
    PrintConsole("%s\n", m_HasExtensions ? m_Extensions.c_str() : "glGetString(GL_EXTENSIONS) - failure");

    videoMemoryMB = static_cast<float>(EstimateVideoMemoryMB(source.GetPhysicalMemoryMB()));
}

void GraphicsCaps::ReadTextureFormatSupport()
{
    const bool s3tc = HasExtension("GL_EXT_texture_compression_s3tc");
    const bool pvrtc = HasExtension("GL_IMG_texture_compression_pvrtc");
    const bool atc = HasExtension("GL_AMD_compressed_ATC_texture") || HasExtension("GL_ATI_texture_compression_atitc");

    supportsTextureFormat[kTexFormatARGB32] = false;
    supportsTextureFormat[8] = false;
    supportsTextureFormat[9] = false;
    supportsTextureFormat[kTexFormatDXT1] = s3tc || HasExtension("GL_EXT_texture_compression_dxt1");
    supportsTextureFormat[kTexFormatDXT3] = s3tc || HasExtension("GL_CHROMIUM_texture_compression_dxt3");
    supportsTextureFormat[kTexFormatDXT5] = s3tc || HasExtension("GL_CHROMIUM_texture_compression_dxt5");
    for (int format = kTexFormatPVRTC_RGB2; format <= kTexFormatPVRTC_RGBA4; ++format)
        supportsTextureFormat[format] = pvrtc;
    supportsTextureFormat[kTexFormatETC_RGB4] = HasExtension("GL_OES_compressed_ETC1_RGB8_texture");
    supportsTextureFormat[kTexFormatATC_RGB4] = atc;
    supportsTextureFormat[kTexFormatATC_RGBA8] = atc;
    supportsTextureFormat[kTexFormatBGRA32] = HasExtension("GL_APPLE_texture_format_BGRA8888");
}

void GraphicsCaps::InitializeGLES20(GraphicsCapsSource& source)
{
    typedef GraphicsCapsSource::IntegerQuery Query;

    shaderCaps = 30;
    hasVertexPrograms = true;
    supportsShadows = true;
    maxLights = 4;

    hasAnisoFilter = HasExtension("GL_EXT_texture_filter_anisotropic");
    maxAnisoLevel = 1;
    if (hasAnisoFilter)
        source.GetInteger(Query::kMaxTextureMaxAnisotropy, maxAnisoLevel);

    int units = 0;
    source.GetInteger(Query::kMaxCombinedTextureImageUnits, units);
    maxTexImageUnits = std::clamp(units, 1, kMaxUnits);
    maxTexCoords = maxTexImageUnits;
    maxTexUnits = maxTexImageUnits;

    source.GetInteger(Query::kMaxTextureSize, maxTextureSize);
    source.GetInteger(Query::kMaxCubeMapTextureSize, maxCubeMapSize);
    source.GetInteger(Query::kMaxRenderbufferSize, maxRenderTextureSize);

    hasMipLevelBias = HasExtension("GL_EXT_texture_lod_bias");
    hasMipMaxLevel = HasExtension("GL_APPLE_texture_max_level");

    hasMultiSample = HasExtension("GL_APPLE_framebuffer_multisample");
    hasBlendSrcDstAllFactors = true;
    hasSeparateAlphaBlend = true;
    hasBlendEquations = HasExtension("GL_EXT_blend_minmax");

    npot = HasExtension("GL_OES_texture_npot") || HasExtension("GL_ARB_texture_non_power_of_two") ? 2 : 1;

    hasPackedDepthStencil = HasExtension("GL_OES_packed_depth_stencil");
    hasTwoSidedStencil = hasPackedDepthStencil;

    ReadTextureFormatSupport();

    hasRenderToTexture = true;
    hasRenderToCubemap = true;
    hasCubeMaps = true;
    has3DTextures = false;
    hasMipMappedRenderTextures = false;
    supportsRenderTextureFormat[kRTFormatARGB32] = true;
    for (RenderTextureFormat format : {kRTFormatRGB565, kRTFormatARGB4444, kRTFormatARGB1555})
        supportsRenderTextureFormat[format] = source.IsRenderTextureFormatComplete(format);

    hasDepthRenderTextures = HasExtension("GL_OES_depth_texture") || HasExtension("GL_GOOGLE_depth_texture");
    supportsRenderTextureFormat[kRTFormatDepth] = hasDepthRenderTextures;
    hasStencilInDepthRenderTextures = hasPackedDepthStencil && hasDepthRenderTextures;
    cameraFlag = false;

    gles20.hasDepth24 = HasExtension("GL_OES_depth24");
    gles20.hasVertexArrayObject = HasExtension("GL_OES_vertex_array_object");
    gles20.hasMapbuffer = HasExtension("GL_OES_mapbuffer");
    gles20.isPowerVR = RendererContains("PowerVR");
    gles20.isAdreno = RendererContains("Adreno");
    gles20.dropSmallAlphaTestReference = gles20.isPowerVR || gles20.isAdreno;
    gles20.forceColorMaskWithFramebuffer = source.NeedsColorMaskWorkaround();
    gles20.isMali = RendererContains("Mali");
    gles20.isMaliVariant = gles20.isMali;
    gles20.forceClearAlphaOne = false;
    gles20.useClientMemoryForDynamicData = true;
    hasGLSL = true;

    maxVertexAttribs = 16;
    source.GetInteger(Query::kMaxVertexAttribs, maxVertexAttribs);
}
