#include "Runtime/GfxDevice/opengles/GfxDeviceGLES.h"

#include <tuple>

#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/opengles/GLESFunctions.h"
#include "Runtime/GfxDevice/opengles/GraphicsCapsGLES.h"
#include "Runtime/GfxDevice/opengles/VBOGLES.h"
#include "Runtime/Shaders/Program.h"
#include "Runtime/Utilities/LogAssert.h"

namespace
{
constexpr GLenum kCompareFunctionsGLES[kFuncCount] = {GL_ALWAYS, GL_NEVER,    GL_LESS,   GL_EQUAL, GL_LEQUAL,
                                                      GL_GREATER, GL_NOTEQUAL, GL_GEQUAL, GL_ALWAYS};

// Marks a factor GL cannot take on that side.
constexpr GLenum kNoBlendFactor = 0xFFFFFFFFu;
constexpr GLenum kSourceBlendFactorsGLES[kBlendModeCount] = {
    GL_ZERO,           GL_ONE,       GL_DST_COLOR,           kNoBlendFactor,
    GL_ONE_MINUS_DST_COLOR, GL_SRC_ALPHA, kNoBlendFactor, GL_DST_ALPHA,
    GL_ONE_MINUS_DST_ALPHA, GL_SRC_ALPHA_SATURATE, GL_ONE_MINUS_SRC_ALPHA};
constexpr GLenum kDestinationBlendFactorsGLES[kBlendModeCount] = {
    GL_ZERO,      GL_ONE,         kNoBlendFactor,         GL_SRC_COLOR,
    kNoBlendFactor, GL_SRC_ALPHA, GL_ONE_MINUS_SRC_COLOR, GL_DST_ALPHA,
    GL_ONE_MINUS_DST_ALPHA, kNoBlendFactor, GL_ONE_MINUS_SRC_ALPHA};

// The wrapping operations fall back to the saturating ones.
constexpr GLenum kStencilOperationsGLES[kStencilOpCount] = {GL_KEEP, GL_ZERO,   GL_REPLACE, GL_INCR,
                                                            GL_DECR, GL_INVERT, GL_INCR,    GL_DECR};

GLenum CompareFunctionGLES(int function)
{
    return function >= 0 && function < kFuncCount ? kCompareFunctionsGLES[function] : GL_ALWAYS;
}

GLenum BlendFactorGLES(const GLenum (&table)[kBlendModeCount], int factor)
{
    return factor >= 0 && factor < kBlendModeCount ? table[factor] : kNoBlendFactor;
}

GLenum StencilOperationGLES(int operation)
{
    return operation >= 0 && operation < kStencilOpCount ? kStencilOperationsGLES[operation] : GL_KEEP;
}

void SetColorToSentinel(float color[4])
{
    for (int i = 0; i < 4; ++i)
        color[i] = -1.0f;
}

bool ColorsDiffer(const float a[4], const float b[4])
{
    return a[0] != b[0] || a[1] != b[1] || a[2] != b[2] || a[3] != b[3];
}
}

void TextureUnitStateGLES::Reset()
{
    textureID = -1;
    rgbCombiner = 0xFFFFFFFFu;
    alphaCombiner = 0xFFFFFFFFu;
    texGen = -1;
    textureMatrix.SetIdentity();
    bias = 1.0e6f;
    matrixIsIdentity = true;
    identityLoaded = false;
    textureEnabled = false;
    usesPositions = false;
    usesNormals = false;
}

DeviceStateGLES::DeviceStateGLES()
{
    Reset();
    viewMatrix.SetIdentity();
    worldMatrix.SetIdentity();
    projectionMatrix.SetIdentity();
}

DeviceStateGLES::~DeviceStateGLES() = default;

void DeviceStateGLES::Reset()
{
    depthFunc = -1;
    depthWrite = -1;
    blending = -1;
    for (int& factor : blendFactors)
        factor = -1;
    alphaFunc = -1;
    alphaValue = -1.0f;
    culling = -1;
    normalization = -1;
    scissor = -1;
    lighting = -1;
    SetColorToSentinel(matDiffuse);
    SetColorToSentinel(matAmbient);
    SetColorToSentinel(matSpecular);
    SetColorToSentinel(matEmissive);
    SetColorToSentinel(ambient);
    matShininess = -1.0f;
    colorMaterial = -1;
    offsetFactor = -1000.0f;
    offsetUnits = -1000.0f;
    colorWriteMask = -1;
    SetColorToSentinel(color);
    stencilRef = -1;
}

GfxDeviceGLES::GfxDeviceGLES()
{
    PrintConsole("Creating OpenGLES1.x graphics device\n");
    OnCreate();
    InvalidateState();
    m_Renderer = kGfxRendererOpenGLES;
    m_UsesOpenGLTextureCoords = true;
    m_UsesHalfTexelOffset = false;
}

namespace
{
void GenerateTextureName(unsigned int* name)
{
    GLES_CALL(GenTextures, 1, name);
}

void DeleteTextureName(const unsigned int* name)
{
    GLES_CALL(DeleteTextures, 1, name);
}
} // namespace

GfxDeviceGLES::~GfxDeviceGLES()
{
    ReleaseHeldTextureName(&DeleteTextureName);
}

void GfxDeviceGLES::InvalidateState()
{
    m_FogParams.mode = -1;
    SetColorToSentinel(m_FogParams.color);
    m_FogParams.start = m_FogParams.end = m_FogParams.density = -1.0f;

    m_State.Reset();
    const int unitCount = std::min(gGraphicsCaps.maxTexUnits, kMaxSupportedTextureUnitsGLES);
    for (int unit = 0; unit < unitCount; ++unit)
    {
        GLES_CALL(ActiveTexture, GL_TEXTURE0 + unit);
        GLES_CALL(Disable, GL_TEXTURE_2D);
        m_State.textures[unit].Reset();
    }
    GLES_CALL(ActiveTexture, GL_TEXTURE0);
    m_State.positionTexGen = 0;
    m_State.normalTexGen = 0;

    for (int light = 0; light < kMaxSupportedLightsGLES; ++light)
    {
        GLES_CALL(Disable, GL_LIGHT0 + light);
        m_State.lights[light] = LightStateGLES();
    }
    GLES_CALL(Disable, GL_LIGHTING);
    m_State.activeTextureUnit = -1;

    GLES_CALL(Hint, GL_FOG_HINT, GL_NICEST);
    GLES_CALL(LightModelf, GL_LIGHT_MODEL_TWO_SIDE, 0.0f);

    m_State.appBackfaceMode = false;
    m_State.userBackfaceMode = false;
    ApplyFrontFace();

    // The dynamic buffer holds only client memory, so it survives the reset
    // and references to it stay valid.
    m_State.lastCombiners = nullptr;
    m_State.lastProperties = nullptr;

    m_State.worldMatrix.SetIdentity();
    m_State.viewMatrix.SetIdentity();
    m_State.projectionMatrix.SetIdentity();
    for (int i = 0; i < 4; ++i)
        m_State.viewport[i] = m_State.scissorRect[i] = 0;

    DisableClientArrays();

    GLES_CALL(Fogf, GL_FOG_DENSITY, 0.0f);
    GLES_CALL(Disable, GL_FOG);
    m_FogParams.mode = kFogDisabled;
    m_FogParams.density = 0.0f;

    // GL state was changed behind the device: the same state objects must
    // reach GL again.
    m_State.currentBlendState = nullptr;
    m_State.currentDepthState = nullptr;
    m_State.currentStencilState = nullptr;
    m_State.currentRasterState = nullptr;
}

void GfxDeviceGLES::ApplyFrontFace()
{
    GLES_CALL(FrontFace, m_State.appBackfaceMode == m_State.userBackfaceMode ? GL_CW : GL_CCW);
}

const DeviceBlendState* GfxDeviceGLES::CreateBlendState(const BlendStateDesc& state)
{
    auto [it, inserted] = m_State.blendStates.try_emplace(state);
    if (inserted)
    {
        it->second.sourceState = state;
        it->second.alphaFunc = CompareFunctionGLES(state.alphaTest);
    }
    return &it->second;
}

const DeviceDepthState* GfxDeviceGLES::CreateDepthState(const DepthStateDesc& state)
{
    auto [it, inserted] = m_State.depthStates.try_emplace(state);
    if (inserted)
    {
        it->second.sourceState = state;
        it->second.depthFunc = CompareFunctionGLES(state.depthFunc);
    }
    return &it->second;
}

const DeviceStencilState* GfxDeviceGLES::CreateStencilState(const StencilStateDesc& state)
{
    auto [it, inserted] = m_State.stencilStates.try_emplace(state);
    if (inserted)
    {
        DeviceStencilState& object = it->second;
        object.sourceState = state;
        object.stencilFuncFront = CompareFunctionGLES(state.stencilFuncFront);
        object.stencilFailOpFront = StencilOperationGLES(state.stencilFailOpFront);
        object.depthFailOpFront = StencilOperationGLES(state.depthFailOpFront);
        object.stencilPassOpFront = StencilOperationGLES(state.stencilPassOpFront);
        object.stencilFuncBack = CompareFunctionGLES(state.stencilFuncBack);
        object.stencilFailOpBack = StencilOperationGLES(state.stencilFailOpBack);
        object.depthFailOpBack = StencilOperationGLES(state.depthFailOpBack);
        object.stencilPassOpBack = StencilOperationGLES(state.stencilPassOpBack);
    }
    return &it->second;
}

const DeviceRasterState* GfxDeviceGLES::CreateRasterState(const RasterStateDesc& state)
{
    auto [it, inserted] = m_State.rasterStates.try_emplace(state);
    if (inserted)
        it->second.sourceState = state;
    return &it->second;
}

void GfxDeviceGLES::SetBlendState(const DeviceBlendState* state, float alphaRef)
{
    if (state == m_State.currentBlendState && alphaRef == m_State.alphaValue)
        return;
    m_State.currentBlendState = state;
    if (state == nullptr)
        return;
    const BlendStateDesc& desc = state->sourceState;

    const int colorMask = CanWriteColor() ? desc.renderTargetWriteMask : 0;
    if (colorMask != m_State.colorWriteMask)
    {
        GLES_CALL(ColorMask, (colorMask & kColorWriteR) != 0, (colorMask & kColorWriteG) != 0,
                  (colorMask & kColorWriteB) != 0, (colorMask & kColorWriteA) != 0);
        m_State.colorWriteMask = colorMask;
    }

    const GLenum srcColor = BlendFactorGLES(kSourceBlendFactorsGLES, desc.srcBlend);
    const GLenum dstColor = BlendFactorGLES(kDestinationBlendFactorsGLES, desc.dstBlend);
    const GLenum srcAlpha = BlendFactorGLES(kSourceBlendFactorsGLES, desc.srcBlendAlpha);
    const GLenum dstAlpha = BlendFactorGLES(kDestinationBlendFactorsGLES, desc.dstBlendAlpha);
    bool blendOff = false;
    if (dstColor == kNoBlendFactor)
    {
        ErrorString("Blend mode not supported by OpenGLES! Check destination factor");
        blendOff = true;
    }
    else if (srcColor == kNoBlendFactor)
    {
        ErrorString("Blend mode not supported by OpenGLES! Check source factor");
        blendOff = true;
    }
    else if (srcColor == GL_ONE && dstColor == GL_ZERO && srcAlpha == GL_ONE && dstAlpha == GL_ZERO)
    {
        blendOff = true;
    }

    if (blendOff)
    {
        if (m_State.blending != 0)
        {
            GLES_CALL(Disable, GL_BLEND);
            m_State.blending = 0;
        }
    }
    else
    {
        const int factors[4] = {static_cast<int>(srcColor), static_cast<int>(dstColor), static_cast<int>(srcAlpha),
                                static_cast<int>(dstAlpha)};
        if (factors[0] != m_State.blendFactors[0] || factors[1] != m_State.blendFactors[1] ||
            factors[2] != m_State.blendFactors[2] || factors[3] != m_State.blendFactors[3])
        {
            GLES_CALL(BlendFunc, srcColor, dstColor);
            for (int i = 0; i < 4; ++i)
                m_State.blendFactors[i] = factors[i];
        }
        if (m_State.blending != 1)
        {
            GLES_CALL(Enable, GL_BLEND);
            m_State.blending = 1;
        }
    }

    int alphaTest = desc.alphaTest;
    GLenum alphaFunction = state->alphaFunc;
    // PowerVR drivers slow down on a greater test against a reference close to 0.
    if (gGraphicsCaps.gles.isPowerVR && alphaTest == kFuncGreater && alphaRef <= 0.01f)
        alphaTest = kFuncDisabled;
    if (alphaTest != m_State.alphaFunc || alphaRef != m_State.alphaValue)
    {
        if (alphaTest == kFuncDisabled)
        {
            GLES_CALL(Disable, GL_ALPHA_TEST);
        }
        else
        {
            GLES_CALL(AlphaFunc, alphaFunction, alphaRef);
            GLES_CALL(Enable, GL_ALPHA_TEST);
        }
        m_State.alphaFunc = alphaTest;
        m_State.alphaValue = alphaRef;
    }
}

void GfxDeviceGLES::SetDepthState(const DeviceDepthState* state)
{
    if (state == m_State.currentDepthState)
        return;
    m_State.currentDepthState = state;
    if (state == nullptr)
        return;
    const DepthStateDesc& desc = state->sourceState;
    if (desc.depthFunc != m_State.depthFunc)
    {
        if (desc.depthFunc == kFuncDisabled)
        {
            GLES_CALL(Disable, GL_DEPTH_TEST);
        }
        else
        {
            GLES_CALL(DepthFunc, state->depthFunc);
            GLES_CALL(Enable, GL_DEPTH_TEST);
        }
        m_State.depthFunc = desc.depthFunc;
    }
    const int write = desc.depthWrite ? 1 : 0;
    if (write != m_State.depthWrite)
    {
        GLES_CALL(DepthMask, write != 0);
        m_State.depthWrite = write;
    }
}

void GfxDeviceGLES::SetStencilState(const DeviceStencilState* state, int stencilRef)
{
    if (state == m_State.currentStencilState && stencilRef == m_State.stencilRef)
        return;
    m_State.currentStencilState = state;
    if (state == nullptr)
        return;
    const StencilStateDesc& desc = state->sourceState;
    if (desc.stencilEnable)
        GLES_CALL(Enable, GL_STENCIL_TEST);
    else
        GLES_CALL(Disable, GL_STENCIL_TEST);
    GLES_CALL(StencilFunc, state->stencilFuncFront, stencilRef, desc.readMask);
    GLES_CALL(StencilOp, state->stencilFailOpFront, state->depthFailOpFront, state->stencilPassOpFront);
    GLES_CALL(StencilMask, desc.writeMask);
    m_State.stencilRef = stencilRef;
}

void GfxDeviceGLES::SetRasterState(const DeviceRasterState* state)
{
    m_State.currentRasterState = state;
    if (state == nullptr)
        return;
    const RasterStateDesc& desc = state->sourceState;
    if (desc.cullMode != m_State.culling)
    {
        if (desc.cullMode == kCullFront || desc.cullMode == kCullBack)
        {
            GLES_CALL(CullFace, desc.cullMode == kCullFront ? GL_FRONT : GL_BACK);
            GLES_CALL(Enable, GL_CULL_FACE);
        }
        else
        {
            GLES_CALL(Disable, GL_CULL_FACE);
        }
        m_State.culling = desc.cullMode;
    }
    const float units = static_cast<float>(desc.depthBias);
    if (desc.slopeScaledDepthBias != m_State.offsetFactor || units != m_State.offsetUnits)
    {
        GLES_CALL(PolygonOffset, desc.slopeScaledDepthBias, units);
        if (desc.slopeScaledDepthBias != 0.0f || units != 0.0f)
            GLES_CALL(Enable, GL_POLYGON_OFFSET_FILL);
        else
            GLES_CALL(Disable, GL_POLYGON_OFFSET_FILL);
        m_State.offsetFactor = desc.slopeScaledDepthBias;
        m_State.offsetUnits = units;
    }
}

void GfxDeviceGLES::SetInvertCulling(bool invert)
{
    if (invert == m_State.userBackfaceMode)
        return;
    m_State.userBackfaceMode = invert;
    ApplyFrontFace();
}

void GfxDeviceGLES::Clear(int clearFlags, const float color[4], float depth, int stencil)
{
    if (!CanWriteColor())
        clearFlags &= ~kGfxClearColor;
    GLbitfield bits = 0;
    if (clearFlags & kGfxClearColor)
    {
        if (m_State.colorWriteMask != kColorWriteAll)
        {
            GLES_CALL(ColorMask, GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
            m_State.colorWriteMask = kColorWriteAll;
            m_State.currentBlendState = nullptr;
        }
        GLES_CALL(ClearColor, color[0], color[1], color[2], color[3]);
        bits |= GL_COLOR_BUFFER_BIT;
    }
    if (clearFlags & kGfxClearDepth)
    {
        GLES_CALL(DepthMask, GL_TRUE);
        m_State.depthWrite = 1;
        m_State.currentDepthState = nullptr;
        GLES_CALL(ClearDepthf, depth);
        bits |= GL_DEPTH_BUFFER_BIT;
    }
    if (clearFlags & kGfxClearStencil)
    {
        GLES_CALL(ClearStencil, stencil);
        bits |= GL_STENCIL_BUFFER_BIT;
    }
    GLES_CALL(Clear, bits);
}

void GfxDeviceGLES::SetColor(const float color[4])
{
    if (!ColorsDiffer(color, m_State.color))
        return;
    GLES_CALL(Color4f, color[0], color[1], color[2], color[3]);
    for (int i = 0; i < 4; ++i)
        m_State.color[i] = color[i];
    ImmediateColor(color[0], color[1], color[2], color[3]);
}

void GfxDeviceGLES::SetViewport(int x, int y, int width, int height)
{
    m_State.viewport[0] = x;
    m_State.viewport[1] = y;
    m_State.viewport[2] = width;
    m_State.viewport[3] = height;
    GLES_CALL(Viewport, x, y, width, height);
}

void GfxDeviceGLES::GetViewport(int outValues[4]) const
{
    for (int i = 0; i < 4; ++i)
        outValues[i] = m_State.viewport[i];
}

void GfxDeviceGLES::SetScissorRect(int x, int y, int width, int height)
{
    if (m_State.scissor != 1)
    {
        GLES_CALL(Enable, GL_SCISSOR_TEST);
        m_State.scissor = 1;
    }
    m_State.scissorRect[0] = x;
    m_State.scissorRect[1] = y;
    m_State.scissorRect[2] = width;
    m_State.scissorRect[3] = height;
    GLES_CALL(Scissor, x, y, width, height);
}

void GfxDeviceGLES::DisableScissor()
{
    if (m_State.scissor != 0)
    {
        GLES_CALL(Disable, GL_SCISSOR_TEST);
        m_State.scissor = 0;
    }
}

void GfxDeviceGLES::GetScissorRect(int outValues[4]) const
{
    for (int i = 0; i < 4; ++i)
        outValues[i] = m_State.scissorRect[i];
}

void GfxDeviceGLES::SetShaders(Vantrel::Program* vertexProgram, Vantrel::Program* fragmentProgram,
                               const Vantrel::PropertySheet*)
{
    if (vertexProgram != nullptr || fragmentProgram != nullptr)
        ErrorString("Shaders are not supported by OpenGLES!");
}

void GfxDeviceGLES::DestroyGpuProgram(Vantrel::Program* program)
{
    if (program == nullptr)
        return;
    program->ReleaseGpuPrograms();
    program->Release();
}

void GfxDeviceGLES::UploadTextureCube(TextureID, const uint8_t*, int, int, TextureFormat, int)
{
    ErrorString("Cube textures are not supported by OpenGLES!");
}

void GfxDeviceGLES::UploadTexture3D(TextureID, const uint8_t*, int, int, int, TextureFormat, int)
{
    ErrorString("3D textures are not supported by OpenGLES!");
}

void GfxDeviceGLES::PresentFrame()
{
    // Without the shell (tests, tools) the frame only finishes its GL work.
    if (!PresentThroughShell())
        GLES_CALL(Finish);
}

void GfxDeviceGLES::FinishRendering()
{
    GLES_CALL(Finish);
}

bool GfxDeviceGLES::ReadPixels(int x, int y, int width, int height, uint8_t* outData)
{
    GLES_CALL(ReadPixels, x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, outData);
    return true;
}

void GfxDeviceGLES::RecordDrawStats(int primitives, int vertices, int64_t ticks, int triangles)
{
    m_Stats.RecordDrawStats(primitives, vertices, ticks, triangles > 0 ? triangles : primitives);
}

void GfxDeviceGLES::ResetDynamicResources()
{
    for (ListNode<VBO>& node : GetLiveVBOs())
        node->Recreate();
    if (m_State.dynamicVBO)
        m_State.dynamicVBO->Recreate();
    // The lost context took the shared framebuffer object and the targets
    // with it; the new screen may be another framebuffer, read again at the
    // next switch.
    m_State.framebuffer = 0;
    m_DefaultFramebuffer = -1;
    m_CurrentColorSurface = nullptr;
    m_CurrentDepthSurface = nullptr;
    m_CurrentMipLevel = 0;
    ReloadResourcesAfterContextLoss();
    InvalidateState();
}

VBO* GfxDeviceGLES::CreateVBO()
{
    GLESVBO* vbo = new GLESVBO(*this);
    RegisterLiveVBO(*vbo);
    return vbo;
}

void GfxDeviceGLES::DeleteVBO(VBO* vbo)
{
    delete vbo;
}

DynamicVBO& GfxDeviceGLES::GetDynamicVBO()
{
    if (!m_State.dynamicVBO)
        m_State.dynamicVBO = std::make_unique<DynamicGLESVBO>(*this);
    return *m_State.dynamicVBO;
}

GfxDeviceGLES* CreateGfxDeviceGLES()
{
    InitializeGLESFunctions();
    ProbeCapabilitiesGLES(gGraphicsCaps);
    return new GfxDeviceGLES();
}

// Every ID issued so far, the loading thread's too, is held in GL before
// the frame's scripts run foreign GL code.
void GfxDeviceGLES::BeginFrame()
{
    ReserveIssuedTextureIDs(&GenerateTextureName);
}

TextureID GfxDeviceGLES::CreateTextureID()
{
    const TextureID texture = GfxDevice::CreateTextureID();
    ReserveIssuedTextureIDs(&GenerateTextureName);
    return texture;
}

void GfxDeviceGLES::SetProjectionFlip(bool)
{
}

bool GfxDeviceGLES::GetProjectionFlip() const
{
    return false;
}

void GfxDeviceGLES::SetSRGBWrite(bool)
{
}

bool GfxDeviceGLES::GetSRGBWrite()
{
    return false;
}

bool GfxDeviceGLES::IsScissorEnabled() const
{
    return m_State.scissor == 1;
}

bool GfxDeviceGLES::IsShaderActive() const
{
    return false;
}

// Hands the frame's drawing to the rasteriser while the player waits for its
// next tick (see the ES 2.0 device).
void GfxDeviceGLES::EndFrame()
{
    GLES_CALL(Flush);
}

bool GfxDeviceGLES::NeedsFrameBracket() const
{
    return false;
}

bool GfxDeviceGLES::IsValidState()
{
    return true;
}
