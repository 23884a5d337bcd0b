#include "Runtime/GfxDevice/opengles/GraphicsCapsGLES.h"

#include <algorithm>

#include "Runtime/GfxDevice/opengles/GLESFunctions.h"
#include "Runtime/Utilities/LogAssert.h"

namespace
{
constexpr int kMaxTextureUnitsGLES = 8;

struct RenderTextureTestFormat
{
    RenderTextureFormat format;
    GLenum glFormat;
    GLenum glType;
};
constexpr RenderTextureTestFormat kTestedRenderTextureFormats[] = {
    {kRTFormatRGB565, GL_RGB, GL_UNSIGNED_SHORT_5_6_5},
    {kRTFormatARGB4444, GL_RGBA, GL_UNSIGNED_SHORT_4_4_4_4},
    {kRTFormatARGB1555, GL_RGBA, GL_UNSIGNED_SHORT_5_5_5_1},
};
}

GraphicsCapsSourceGLES::GraphicsCapsSourceGLES() = default;

GraphicsCapsSourceGLES::~GraphicsCapsSourceGLES()
{
    if (m_Framebuffer == 0)
        return;
    GLES_CALL(FramebufferTexture2DOES, GL_FRAMEBUFFER_OES, GL_COLOR_ATTACHMENT0_OES, GL_TEXTURE_2D, 0, 0);
    GLES_CALL(FramebufferRenderbufferOES, GL_FRAMEBUFFER_OES, GL_DEPTH_ATTACHMENT_OES, GL_RENDERBUFFER_OES, 0);
    GLES_CALL(BindFramebufferOES, GL_FRAMEBUFFER_OES, static_cast<GLuint>(m_SavedFramebuffer));
    GLES_CALL(DeleteFramebuffersOES, 1, &m_Framebuffer);
    GLES_CALL(BindRenderbufferOES, GL_RENDERBUFFER_OES, static_cast<GLuint>(m_SavedRenderbuffer));
    GLES_CALL(DeleteRenderbuffersOES, 1, &m_DepthBuffer);
    GLES_CALL(DeleteTextures, 1, &m_Texture);
}

const char* GraphicsCapsSourceGLES::GetString(StringQuery query)
{
    static constexpr GLenum kNames[] = {GL_RENDERER, GL_VENDOR, GL_VERSION, GL_EXTENSIONS};
    const GLubyte* text = nullptr;
    GLES_CALL_RESULT(text, GetString, kNames[static_cast<int>(query)]);
    return reinterpret_cast<const char*>(text);
}

bool GraphicsCapsSourceGLES::GetInteger(IntegerQuery query, int& outValue)
{
    GLenum name = 0;
    switch (query)
    {
    case IntegerQuery::kMaxTextureSize: name = GL_MAX_TEXTURE_SIZE; break;
    case IntegerQuery::kMaxRenderbufferSize: name = GL_MAX_RENDERBUFFER_SIZE_OES; break;
    case IntegerQuery::kMaxTextureUnits: name = GL_MAX_TEXTURE_UNITS; break;
    case IntegerQuery::kMaxTextureMaxAnisotropy: name = GL_MAX_TEXTURE_MAX_ANISOTROPY_EXT; break;
    default: return false;
    }
    const GLESFunctions& gl = GetGLESFunctions();
    while (gl.GetError() != GL_NO_ERROR)
    {
    }
    GLint value = outValue;
    gl.GetIntegerv(name, &value);
    if (gl.GetError() != GL_NO_ERROR)
        return false;
    outValue = value;
    return true;
}

void GraphicsCapsSourceGLES::CreateTestObjects()
{
    GLES_CALL(GetIntegerv, GL_FRAMEBUFFER_BINDING_OES, &m_SavedFramebuffer);
    GLES_CALL(GetIntegerv, GL_RENDERBUFFER_BINDING_OES, &m_SavedRenderbuffer);
    GLES_CALL(GenFramebuffersOES, 1, &m_Framebuffer);
    GLES_CALL(BindFramebufferOES, GL_FRAMEBUFFER_OES, m_Framebuffer);
    GLES_CALL(GenRenderbuffersOES, 1, &m_DepthBuffer);
    GLES_CALL(BindRenderbufferOES, GL_RENDERBUFFER_OES, m_DepthBuffer);
    GLES_CALL(RenderbufferStorageOES, GL_RENDERBUFFER_OES, GL_DEPTH_COMPONENT16_OES, 8, 8);
    GLES_CALL(GenTextures, 1, &m_Texture);
}

bool GraphicsCapsSourceGLES::IsRenderTextureFormatComplete(RenderTextureFormat format)
{
    const GLESFunctions& gl = GetGLESFunctions();
    if (gl.GenFramebuffersOES == nullptr)
        return false;
    const auto* tested = std::find_if(std::begin(kTestedRenderTextureFormats), std::end(kTestedRenderTextureFormats),
                                      [format](const RenderTextureTestFormat& entry) { return entry.format == format; });
    if (tested == std::end(kTestedRenderTextureFormats))
        return false;
    if (m_Framebuffer == 0)
        CreateTestObjects();

    // GL_TEXTURE_2D stays enabled on unit 0 until the device's first reset.
    GLES_CALL(Enable, GL_TEXTURE_2D);
    GLES_CALL(BindTexture, GL_TEXTURE_2D, m_Texture);
    GLES_CALL(TexParameteri, GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    GLES_CALL(TexParameteri, GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    GLES_CALL(TexParameteri, GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    GLES_CALL(TexParameteri, GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    GLES_CALL(TexImage2D, GL_TEXTURE_2D, 0, tested->glFormat, 8, 8, 0, tested->glFormat, tested->glType, nullptr);
    GLES_CALL(FramebufferTexture2DOES, GL_FRAMEBUFFER_OES, GL_COLOR_ATTACHMENT0_OES, GL_TEXTURE_2D, m_Texture, 0);
    GLES_CALL(FramebufferRenderbufferOES, GL_FRAMEBUFFER_OES, GL_DEPTH_ATTACHMENT_OES, GL_RENDERBUFFER_OES,
              m_DepthBuffer);
    GLenum status = 0;
    GLES_CALL_RESULT(status, CheckFramebufferStatusOES, GL_FRAMEBUFFER_OES);
    GLES_CALL(BindTexture, GL_TEXTURE_2D, 0);
    return status == GL_FRAMEBUFFER_COMPLETE_OES;
}

bool GraphicsCapsSourceGLES::CanUseVertexArrayObjects()
{
    const GLESFunctions& gl = GetGLESFunctions();
    if (gl.GenVertexArraysOES == nullptr || gl.BindVertexArrayOES == nullptr || gl.DeleteVertexArraysOES == nullptr)
        return false;
    auto drainErrors = [&gl]() {
        bool hadError = false;
        while (gl.GetError() != GL_NO_ERROR)
            hadError = true;
        return hadError;
    };
    drainErrors();
    GLuint name = 0;
    gl.GenVertexArraysOES(1, &name);
    bool works = !drainErrors() && name != 0;
    if (name != 0)
    {
        gl.BindVertexArrayOES(name);
        gl.BindVertexArrayOES(0);
        works = !drainErrors() && works;
        gl.DeleteVertexArraysOES(1, &name);
        drainErrors();
    }
    return works;
}

void InitializeCapsGLES(GraphicsCaps& caps, GraphicsCapsSource& source)
{
    typedef GraphicsCapsSource::IntegerQuery Query;

    caps.shaderCaps = 6;
    caps.maxLights = 8;

    caps.hasAnisoFilter = caps.HasExtension("GL_EXT_texture_filter_anisotropic");
    caps.maxAnisoLevel = 1;
    if (caps.hasAnisoFilter)
        source.GetInteger(Query::kMaxTextureMaxAnisotropy, caps.maxAnisoLevel);

    caps.maxTexCoords = 2;
    int units = 2;
    source.GetInteger(Query::kMaxTextureUnits, units);
    caps.maxTexUnits = std::clamp(units, 1, kMaxTextureUnitsGLES);
    caps.maxTexImageUnits = 0;
    caps.shaderLoadingFlag = true;

    caps.maxTextureSize = 1024;
    source.GetInteger(Query::kMaxTextureSize, caps.maxTextureSize);
    caps.maxCubeMapSize = 0;
    caps.maxRenderTextureSize = 1024;
    source.GetInteger(Query::kMaxRenderbufferSize, caps.maxRenderTextureSize);

    caps.hasMipLevelBias = caps.HasExtension("GL_EXT_texture_lod_bias");
    caps.hasMipMaxLevel = caps.HasExtension("GL_APPLE_texture_max_level");
    caps.hasVertexPrograms = false;
    caps.supportsShadows = false;
    caps.hasMultiSample = false;
    caps.hasBlendSrcDstAllFactors = true;
    caps.hasSeparateAlphaBlend = false;
    caps.hasMipMappedRenderTextures = false;
    caps.hasCubeMaps = false;
    caps.has3DTextures = false;

    caps.npot = 0;
    if (caps.HasExtension("GL_APPLE_texture_2D_limited_npot") || caps.HasExtension("GL_IMG_texture_npot"))
        caps.npot = 1;
    if (caps.HasExtension("GL_OES_texture_npot") || caps.HasExtension("GL_ARB_texture_non_power_of_two"))
        caps.npot = 2;

    caps.hasRenderToTexture = true;
    caps.hasRenderToCubemap = false;
    caps.hasPackedDepthStencil = false;
    caps.hasDepthRenderTextures = false;
    caps.hasStencilInDepthRenderTextures = false;
    caps.renderTextureFlag = false;
    caps.hasTwoSidedStencil = false;
    caps.cameraFlag = false;

    const bool s3tc = caps.HasExtension("GL_EXT_texture_compression_s3tc");
    const bool pvrtc = caps.HasExtension("GL_IMG_texture_compression_pvrtc");
    const bool atc =
        caps.HasExtension("GL_AMD_compressed_ATC_texture") || caps.HasExtension("GL_ATI_texture_compression_atitc");
    caps.supportsTextureFormat[kTexFormatARGB32] = false;
    caps.supportsTextureFormat[8] = false;
    caps.supportsTextureFormat[9] = false;
    caps.supportsTextureFormat[kTexFormatDXT1] = s3tc || caps.HasExtension("GL_EXT_texture_compression_dxt1");
    caps.supportsTextureFormat[kTexFormatDXT3] = s3tc;
    caps.supportsTextureFormat[kTexFormatDXT5] = s3tc;
    for (int format = kTexFormatPVRTC_RGB2; format <= kTexFormatPVRTC_RGBA4; ++format)
        caps.supportsTextureFormat[format] = pvrtc;
    caps.supportsTextureFormat[kTexFormatETC_RGB4] = caps.HasExtension("GL_OES_compressed_ETC1_RGB8_texture");
    caps.supportsTextureFormat[kTexFormatATC_RGB4] = atc;
    caps.supportsTextureFormat[kTexFormatATC_RGBA8] = atc;
    // GL takes BGRA data only with a BGRA extension; otherwise it is converted to RGBA.
    caps.supportsTextureFormat[kTexFormatBGRA32] = caps.HasExtension("GL_EXT_texture_format_BGRA8888") ||
                                                   caps.HasExtension("GL_APPLE_texture_format_BGRA8888");

    caps.supportsRenderTextureFormat[kRTFormatARGB32] = true;
    for (const RenderTextureTestFormat& tested : kTestedRenderTextureFormats)
        caps.supportsRenderTextureFormat[tested.format] = source.IsRenderTextureFormatComplete(tested.format);
    for (int format : {1, 2, 3, 8, 10})
        caps.supportsRenderTextureFormat[format] = false;
    for (bool& flag : caps.deviceFlags)
        flag = false;

    caps.gles.hasVertexArrayObject = caps.HasExtension("GL_OES_vertex_array_object");
    caps.gles.hasDepth24 = caps.HasExtension("GL_OES_depth24");
    caps.gles.spareFlagA = false;
    caps.gles.isPowerVR = caps.RendererContains("PowerVR");
    caps.gles.spareFlagB = false;
}

void ProbeCapabilitiesGLES(GraphicsCaps& caps)
{
    GraphicsCapsSourceGLES source;
    caps.ReadGLStrings(source);
    InitializeCapsGLES(caps, source);
    if (caps.gles.hasVertexArrayObject && !source.CanUseVertexArrayObjects())
    {
        PrintConsole("GL_OES_vertex_array_object is listed but does not work; vertex arrays are set up per draw\n");
        caps.gles.hasVertexArrayObject = false;
    }
}
