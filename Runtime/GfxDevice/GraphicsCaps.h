#pragma once

// The process-wide record of what the current GL context can do: made with
// conservative defaults at static initialisation, filled once by the device
// factory of the chosen API right before the device is built, then only
// read. It is the one place that consults the GL extension string.

#include <string>

#include "Runtime/Graphics/Image/TextureFormat.h"

// What a fill asks of the GL context; the device factories answer through
// their GL entry points, tests answer from tables.
class GraphicsCapsSource
{
public:
    enum class StringQuery
    {
        kRenderer,
        kVendor,
        kVersion,
        kExtensions
    };
    enum class IntegerQuery
    {
        kMaxTextureSize,
        kMaxCubeMapTextureSize,
        kMaxRenderbufferSize,
        kMaxCombinedTextureImageUnits,
        kMaxTextureUnits,
        kMaxTextureMaxAnisotropy,
        kMaxVertexAttribs
    };

    virtual ~GraphicsCapsSource() = default;
    // Null when GL has no answer.
    virtual const char* GetString(StringQuery query) = 0;
    // False when the query failed (GL error or unsupported); outValue is
    // then left as it was.
    virtual bool GetInteger(IntegerQuery query, int& outValue) = 0;
    // Whether a frame buffer with an 8x8 colour texture of the format and a
    // 16-bit depth render buffer is complete (formats 4, 5 and 6).
    virtual bool IsRenderTextureFormatComplete(RenderTextureFormat format) = 0;
    // The machine's physical memory in megabytes.
    virtual int GetPhysicalMemoryMB();
    // The platform's device-generation test behind the ES 2.0 blend
    // workaround (generation 10 plus a platform check); never on this host.
    virtual bool NeedsColorMaskWorkaround() { return false; }
};

struct GraphicsCapsGLES20
{
    bool hasDepth24 = false;
    bool hasVertexArrayObject = false;
    bool hasMapbuffer = false;
    bool isPowerVR = false;
    bool dropSmallAlphaTestReference = false;  // PowerVR or Adreno
    bool isAdreno = false;
    bool forceColorMaskWithFramebuffer = false;  // device-generation workaround
    bool isMali = false;
    bool isMaliVariant = false;
    bool forceClearAlphaOne = false;
    bool useClientMemoryForDynamicData = true;
};

struct GraphicsCapsGLES
{
    bool hasVertexArrayObject = false;
    bool hasDepth24 = false;
    bool isPowerVR = false;
    bool spareFlagA = false;
    bool spareFlagB = false;
};

struct GraphicsCaps
{
    std::string rendererString;
    std::string vendorString;
    std::string versionString;
    std::string driverVersionString;
    int vendorID = 0;
    int rendererID = 0;
    int shaderCaps = 5;
    float videoMemoryMB = 16.0f;
    int maxLights = 8;
    int maxAnisoLevel = 1;
    int maxTexImageUnits = 1;  // samplers of GLSL programs
    int maxTexCoords = 1;
    int maxTexUnits = 1;  // fixed-function units
    int maxTextureSize = 256;
    int maxCubeMapSize = 64;
    int maxRenderTextureSize = 128;
    int maxMRTs = 1;
    bool hasAnisoFilter = false;
    bool hasMipLevelBias = false;
    bool hasMipMaxLevel = false;
    bool shaderLoadingFlag = true;
    bool hasVertexPrograms = false;
    bool supportsShadows = false;
    bool hasMultiSample = false;
    bool hasBlendSrcDstAllFactors = false;
    bool hasSeparateAlphaBlend = false;
    bool hasBlendEquations = false;
    bool textureLoadingFlag = false;
    bool hasMipMappedRenderTextures = false;
    bool supportsTextureFormat[kTexFormatTotalCount];
    bool supportsRenderTextureFormat[kRTFormatCount];
    bool hasCubeMaps = false;
    bool has3DTextures = false;
    int npot = 0;  // 0 none, 1 restricted (no mips, clamp), 2 full
    bool hasLinearColorSpace = false;
    bool hasRenderToTexture = false;
    bool hasRenderToCubemap = false;
    // Lightmap passes in RGBM encoding; neither OpenGL ES device has them.
    bool hasRGBMLightmapPasses = false;
    bool hasPackedDepthStencil = false;
    bool hasDepthRenderTextures = false;
    bool hasStencilInDepthRenderTextures = false;
    bool renderTextureFlag = false;
    bool hasTwoSidedStencil = false;
    bool cameraFlag = true;
    GraphicsCapsGLES gles;
    bool hasGLSL = false;
    int maxVertexAttribs = 0;
    GraphicsCapsGLES20 gles20;
    // [0]: full-screen requests are ignored; [3]: read by rendering into cube maps.
    bool deviceFlags[5] = {};
    // [1]: read by render-texture creation; [2]: by the batch drawer.
    bool renderFlags[3] = {};

    GraphicsCaps();

    // The common first step of both fills: GL strings and the extension
    // list (printed to the console), IDs 0, the video-memory estimate.
    void ReadGLStrings(GraphicsCapsSource& source);
    // The ES 2.0 fill, after ReadGLStrings.
    void InitializeGLES20(GraphicsCapsSource& source);

    // Whether name is a whole word of the extension list ReadGLStrings read.
    bool HasExtension(const char* name) const;
    bool RendererContains(const char* text) const;

    // max(n / 16, min(p - n, p / 4)) with p the smallest power of two not below n.
    static int EstimateVideoMemoryMB(int physicalMB);

private:
    void ReadTextureFormatSupport();

    std::string m_Extensions;
    bool m_HasExtensions = false;
};

extern GraphicsCaps gGraphicsCaps;

// Whether name occurs in the space-separated list as a whole word: an empty
// name, one containing a space, a null name or a null list never match.
bool FindExtensionInList(const char* extensions, const char* name);
// The current context's extension list, as read by the caps fill.
bool QueryGLExtension(const char* name);
