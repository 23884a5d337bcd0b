#pragma once

// Values and records that cross the graphics-device interface. Numeric values
// are fixed: shaders, serialized passes and scripts store them.

#include <cstdint>

typedef int TextureID;

enum GfxRendererKind
{
    kGfxRendererOpenGLES = 7,
    kGfxRendererOpenGLES20 = 8
};

enum BlendMode
{
    kBlendZero = 0,
    kBlendOne = 1,
    kBlendDstColor = 2,
    kBlendSrcColor = 3,
    kBlendOneMinusDstColor = 4,
    kBlendSrcAlpha = 5,
    kBlendOneMinusSrcColor = 6,
    kBlendDstAlpha = 7,
    kBlendOneMinusDstAlpha = 8,
    kBlendSrcAlphaSaturate = 9,
    kBlendOneMinusSrcAlpha = 10,
    kBlendModeCount
};

enum BlendOp
{
    kBlendOpAdd = 0,
    kBlendOpSub = 1,
    kBlendOpRevSub = 2,
    kBlendOpMin = 3,
    kBlendOpMax = 4,
    kBlendOpCount
};

enum CompareFunction
{
    kFuncDisabled = 0,
    kFuncNever = 1,
    kFuncLess = 2,
    kFuncEqual = 3,
    kFuncLEqual = 4,
    kFuncGreater = 5,
    kFuncNotEqual = 6,
    kFuncGEqual = 7,
    kFuncAlways = 8,
    kFuncCount
};

enum StencilOp
{
    kStencilOpKeep = 0,
    kStencilOpZero = 1,
    kStencilOpReplace = 2,
    kStencilOpIncrSat = 3,
    kStencilOpDecrSat = 4,
    kStencilOpInvert = 5,
    kStencilOpIncrWrap = 6,
    kStencilOpDecrWrap = 7,
    kStencilOpCount
};

enum CullMode
{
    kCullOff = 0,
    kCullFront = 1,
    kCullBack = 2
};

enum ColorWriteMask
{
    kColorWriteA = 1,
    kColorWriteB = 2,
    kColorWriteG = 4,
    kColorWriteR = 8,
    kColorWriteAll = 15
};

// The descriptions are compared as values: equal descriptions share one
// device state object.
struct BlendStateDesc
{
    int srcBlend = kBlendOne;
    int dstBlend = kBlendZero;
    int srcBlendAlpha = kBlendOne;
    int dstBlendAlpha = kBlendZero;
    int blendOp = kBlendOpAdd;
    int blendOpAlpha = kBlendOpAdd;
    int renderTargetWriteMask = kColorWriteAll;
    int alphaTest = kFuncDisabled;
    uint8_t flag = 0;

    bool operator==(const BlendStateDesc&) const = default;
};

struct DepthStateDesc
{
    bool depthWrite = true;
    int depthFunc = kFuncLEqual;

    bool operator==(const DepthStateDesc&) const = default;
};

struct StencilStateDesc
{
    bool stencilEnable = false;
    uint8_t readMask = 0xFF;
    uint8_t writeMask = 0xFF;
    int stencilFuncFront = kFuncAlways;
    int stencilFailOpFront = kStencilOpKeep;
    int depthFailOpFront = kStencilOpKeep;
    int stencilPassOpFront = kStencilOpKeep;
    int stencilFuncBack = kFuncAlways;
    int stencilFailOpBack = kStencilOpKeep;
    int depthFailOpBack = kStencilOpKeep;
    int stencilPassOpBack = kStencilOpKeep;

    bool operator==(const StencilStateDesc&) const = default;
};

struct RasterStateDesc
{
    int cullMode = kCullBack;
    int depthBias = 0;
    float slopeScaledDepthBias = 0.0f;

    bool operator==(const RasterStateDesc&) const = default;
};

// Device state objects: the description plus the GL enums it maps to, made
// once by the device and passed by pointer afterwards.
struct DeviceBlendState
{
    BlendStateDesc sourceState;
    unsigned alphaFunc = 0;
};

struct DeviceDepthState
{
    DepthStateDesc sourceState;
    unsigned depthFunc = 0;
};

struct DeviceStencilState
{
    StencilStateDesc sourceState;
    unsigned stencilFuncFront = 0;
    unsigned stencilFailOpFront = 0;
    unsigned depthFailOpFront = 0;
    unsigned stencilPassOpFront = 0;
    unsigned stencilFuncBack = 0;
    unsigned stencilFailOpBack = 0;
    unsigned depthFailOpBack = 0;
    unsigned stencilPassOpBack = 0;
};

struct DeviceRasterState
{
    RasterStateDesc sourceState;
};

enum FogMode
{
    kFogDisabled = 0,
    kFogLinear = 1,
    kFogExp = 2,
    kFogExp2 = 3
};

struct FogParams
{
    int mode = kFogDisabled;
    float color[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    float start = 0.0f;
    float end = 0.0f;
    float density = 0.0f;
};

enum LightKind
{
    kLightSpot = 0,
    kLightDirectional = 1,
    kLightPoint = 2
};

struct GfxLightDesc
{
    float position[4] = {0.0f, 0.0f, 0.0f, 1.0f};  // w 0: a direction
    float spotDirection[4] = {0.0f, 0.0f, 1.0f, 0.0f};
    float color[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    float range = 0.0f;
    float quadAtten = 0.0f;        // 25 / range^2 for point and spot lights
    float spotAngle = -1.0f;       // degrees; -1 when not a spot light
    int type = kLightDirectional;
};

// Transform type bits passed with a world matrix.
enum TransformTypeFlags
{
    kTransformNormalizationMask = 6,
    kTransformMirror = 8
};

enum NormalizationMode
{
    kNormalizationDisabled = 0,
    kNormalizationScale = 2,
    kNormalizationFull = 4
};

enum TextureDimension
{
    kTexDimNone = 0,
    kTexDim1D = 1,
    kTexDim2D = 2,
    kTexDim3D = 3,
    kTexDimCUBE = 4,
    kTexDimAny = 5
};

enum TextureFilterMode
{
    kTexFilterNearest = 0,
    kTexFilterBilinear = 1,
    kTexFilterTrilinear = 2
};

enum TextureWrapMode
{
    kTexWrapRepeat = 0,
    kTexWrapClamp = 1
};

enum TexGenMode
{
    kTexGenDisabled = 0,
    kTexGenSphereMap = 1,
    kTexGenObject = 2,
    kTexGenEyeLinear = 3,
    kTexGenCubeReflect = 4,
    kTexGenCubeNormal = 5
};

enum ColorMaterialMode
{
    kColorMatDisabled = 0,
    kColorMatEmission = 1,
    kColorMatAmbientAndDiffuse = 2
};

enum ClearFlags
{
    kGfxClearColor = 1,
    kGfxClearDepth = 2,
    kGfxClearStencil = 4,
    kGfxClearAll = 7
};

enum GfxPrimitiveType
{
    kPrimitiveTriangles = 0,
    kPrimitiveTriangleStripDeprecated = 1,
    kPrimitiveQuads = 2,
    kPrimitiveLines = 3
};

enum DepthBufferFormat
{
    kDepthFormatNone = 0,
    kDepthFormat16 = 1,
    kDepthFormat24 = 2
};

// Sampler settings of GfxDevice::SetTextureParams.
struct TextureSamplerParams
{
    int wrap = kTexWrapRepeat;
    int anisotropy = 1;
    bool hasMipMaps = false;
};

// A surface the device made for a render texture; each device extends it.
// How a colour surface is made: the texture code passes these flags.
enum RenderSurfaceCreateFlags : uint32_t
{
    kSurfaceCreateCubemap = 1,
    kSurfaceCreateMipmap = 2,  // keep a mip chain, regenerated whenever rendering into it ends
    kSurfaceCreateSRGB = 4
};

struct RenderSurfaceBase
{
    TextureID textureID = 0;
    int width = 0;
    int height = 0;
    int dimension = kTexDim2D;
    int format = 0;
    bool colorSurface = true;
    bool mipMapped = false;
};
typedef RenderSurfaceBase* RenderSurfaceHandle;

// The device-side form of a pass's texture combiner stages; each device
// extends it and alone creates and frees it.
class TextureCombiners
{
public:
    virtual ~TextureCombiners() = default;
};
typedef TextureCombiners* TextureCombinersHandle;
