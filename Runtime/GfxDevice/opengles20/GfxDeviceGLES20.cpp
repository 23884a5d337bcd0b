#include "Runtime/GfxDevice/opengles20/GfxDeviceGLES20.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <tuple>

#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/opengles20/FixedFunctionProgramCacheGLES20.h"
#include "Runtime/GfxDevice/opengles20/GLES20Functions.h"
#include "Runtime/GfxDevice/opengles20/GlslGpuProgramGLES20.h"
#include "Runtime/GfxDevice/opengles20/GraphicsCapsGLES20.h"
#include "Runtime/GfxDevice/opengles20/RenderSurfaceGLES20.h"
#include "Runtime/GfxDevice/opengles20/TexturesGLES20.h"
#include "Runtime/GfxDevice/opengles20/VBOGLES20.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Shaders/Program.h"
#include "Runtime/Utilities/LogAssert.h"

namespace
{
// The state object of a description, made on first request; its address
// stays valid for the life of the map.
template<class Map, class Fill>
const typename Map::mapped_type* FindOrCreateState(Map& states, const typename Map::key_type& desc, Fill fill)
{
    auto [entry, inserted] = states.try_emplace(desc);
    if (inserted)
    {
        entry->second.sourceState = desc;
        fill(entry->second);
    }
    return &entry->second;
}
}

namespace
{
const GLenum kBlendFactors[kBlendModeCount] = {GL_ZERO,
                                               GL_ONE,
                                               GL_DST_COLOR,
                                               GL_SRC_COLOR,
                                               GL_ONE_MINUS_DST_COLOR,
                                               GL_SRC_ALPHA,
                                               GL_ONE_MINUS_SRC_COLOR,
                                               GL_DST_ALPHA,
                                               GL_ONE_MINUS_DST_ALPHA,
                                               GL_SRC_ALPHA_SATURATE,
                                               GL_ONE_MINUS_SRC_ALPHA};
const GLenum kBlendEquations[kBlendOpCount] = {GL_FUNC_ADD, GL_FUNC_SUBTRACT, GL_FUNC_REVERSE_SUBTRACT, GL_MIN_EXT,
                                               GL_MAX_EXT};
const GLenum kCompareFunctions[kFuncCount] = {GL_NEVER,  GL_NEVER,    GL_LESS,   GL_EQUAL, GL_LEQUAL,
                                              GL_GREATER, GL_NOTEQUAL, GL_GEQUAL, GL_ALWAYS};
const GLenum kStencilOperations[kStencilOpCount] = {GL_KEEP, GL_ZERO,   GL_REPLACE,   GL_INCR,
                                                    GL_DECR, GL_INVERT, GL_INCR_WRAP, GL_DECR_WRAP};

// Out-of-range engine values map to the first entry rather than past the table.
template<size_t N>
GLenum LookupGL(const GLenum (&table)[N], int value)
{
    return value >= 0 && static_cast<size_t>(value) < N ? table[value] : table[0];
}

const float kIdentity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

// The fog-parameter vector the generated and patched programs evaluate exp2 with.
Vector4f FogParameterVector(const FogParams& fog)
{
    Vector4f params(fog.density * 1.2011224f, fog.density * 1.442695f, 0.0f, 0.0f);
    if (fog.mode == kFogLinear)
    {
        float range = fog.end - fog.start;
        float scale = std::fabs(range) > 0.0001f ? 1.0f / range : 0.0f;
        params.z = -scale;
        params.w = fog.end * scale;
    }
    return params;
}

Matrix4x4f WithoutTranslation(Matrix4x4f matrix)
{
    matrix[12] = matrix[13] = matrix[14] = 0.0f;
    return matrix;
}

float FirstColumnLength(const Matrix4x4f& matrix)
{
    return std::sqrt(matrix[0] * matrix[0] + matrix[1] * matrix[1] + matrix[2] * matrix[2]);
}
}

GfxDeviceGLES20* CreateGfxDeviceGLES20()
{
    InitializeGLES20Functions();
    GraphicsCapsSourceGLES20 source;
    gGraphicsCaps.ReadGLStrings(source);
    gGraphicsCaps.InitializeGLES20(source);
    return new GfxDeviceGLES20();
}

GfxDeviceGLES20::GfxDeviceGLES20()
{
    m_QuadIndices.resize(kImmediateQuadCapacityGLES20 * 6);
    FillQuadIndices(m_QuadIndices.data(), kImmediateQuadCapacityGLES20);
    PrintConsole("Creating OpenGLES2.0 graphics device\n");
    ResetRenderSurfaceStateGLES20();
    ForgetFixedFunctionProgramCacheGLES20();
    OnCreate();
    InvalidateState();
    m_Renderer = kGfxRendererOpenGLES20;
    m_UsesOpenGLTextureCoords = true;
    m_UsesHalfTexelOffset = false;
}

namespace
{
void GenerateTextureName(unsigned int* name)
{
    GLES20_CALL(GenTextures, 1, name);
}

void DeleteTextureName(const unsigned int* name)
{
    GLES20_CALL(DeleteTextures, 1, name);
}
} // namespace

GfxDeviceGLES20::~GfxDeviceGLES20()
{
    ReleaseHeldTextureName(&DeleteTextureName);
    m_DynamicVBO.reset();
    if (m_QuadIndexBuffer != 0)
        GLES20_CALL(DeleteBuffers, 1, &m_QuadIndexBuffer);
    if (m_CopyFramebuffer != 0)
        GLES20_CALL(DeleteFramebuffers, 1, &m_CopyFramebuffer);
}

void GfxDeviceGLES20::ResetTextureUnit(int unit)
{
    m_Units[unit] = TextureUnitStateGLES20();
}

void GfxDeviceGLES20::InvalidateState()
{
    m_FogParams.mode = -1;
    m_FogParams.start = m_FogParams.end = m_FogParams.density = -1.0f;
    for (float& component : m_FogParams.color)
        component = -1.0f;

    m_DepthFunc = m_DepthWrite = -1;
    m_BlendEnabled = m_BlendSrcColor = m_BlendDstColor = m_BlendSrcAlpha = m_BlendDstAlpha = -1;
    m_BlendOpColor = m_BlendOpAlpha = -1;
    m_AlphaFunc = -1;
    m_AlphaRef = -1.0f;
    m_CullMode = m_NormalizationMode = m_ScissorEnabled = -1;
    m_PolygonOffsetFactor = m_PolygonOffsetUnits = -1000.0f;
    m_ColorWriteMask = -1;
    for (float& component : m_FFColor)
        component = -1.0f;
    m_ColorMaterial = -1;
    m_ActiveTextureUnit = -1;
    for (int unit = 0; unit < kFixedFunctionMaxUnitsGLES20; ++unit)
        ResetTextureUnit(unit);
    m_TextureUnitsInUse = 0;
    m_LightingEnabled = false;
    m_SeparateSpecular = false;
    m_LightCount = 0;
    for (int& kind : m_LightKinds)
        kind = kLightDirectional;
    m_PositionTexGenMask = m_NormalTexGenMask = 0;
    m_VertexColorsPresent = true;
    std::memset(m_Viewport, 0, sizeof(m_Viewport));
    std::memset(m_ScissorRect, 0, sizeof(m_ScissorRect));
    m_UserProgram = nullptr;
    m_UserProgramProperties = nullptr;
    m_BoundProgram = -1;
    m_ImmediateVertices.clear();
    m_CurrentVertex = ImmediateVertexGLES20{};
    m_Mirror = false;
    m_InvertCulling = false;
    GLES20_CALL(FrontFace, GL_CW);

    m_World.SetIdentity();
    m_View.SetIdentity();
    m_Projection.SetIdentity();
    m_ProjectionUploaded.SetIdentity();
    m_WorldView.SetIdentity();
    m_MatrixChanges = 1 | 2 | 4 | 8;

    Vector4f* vectors = m_BuiltinParamValues.vectors;
    for (int i = kShaderVecFFMatEmission; i <= kShaderVecFFMatShininess; ++i)
        vectors[i].Set(1, 1, 1, 1);
    for (int i = kShaderVecFFAlphaTestRef; i <= kShaderVecFFFogParams; ++i)
        vectors[i].SetZero();
    vectors[kShaderVecFFColor].Set(1, 1, 1, 1);
    for (int i = 0; i < 8; ++i)
        vectors[kShaderVecFFTextureEnvColor0 + i].SetZero();

    // GL state changed behind the device's back must be re-sent even for the
    // same state objects, so the current objects are forgotten as well.
    m_CurrentBlendState = nullptr;
    m_CurrentDepthState = nullptr;
    m_CurrentStencilState = nullptr;
    m_CurrentStencilRef = -1;
    m_CurrentRasterState = nullptr;
    // Foreign code may have switched vertex arrays on or off: the cached mask
    // would otherwise leave a draw without its positions.
    ResetVertexAttributesGLES20();
}

void GfxDeviceGLES20::Clear(int clearFlags, const float color[4], float depth, int stencil)
{
    GLbitfield mask = 0;
    if ((clearFlags & kGfxClearColor) && ActiveRenderTargetHasColorGLES20())
    {
        float alpha = color[3];
        if (gGraphicsCaps.gles20.forceClearAlphaOne && IsScreenFramebufferBoundGLES20())
            alpha = 1.0f;
        if (m_ColorWriteMask != kColorWriteAll)
        {
            GLES20_CALL(ColorMask, GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
            m_ColorWriteMask = kColorWriteAll;
            m_CurrentBlendState = nullptr;
        }
        GLES20_CALL(ClearColor, color[0], color[1], color[2], alpha);
        mask |= GL_COLOR_BUFFER_BIT;
    }
    if (clearFlags & kGfxClearDepth)
    {
        GLES20_CALL(DepthMask, GL_TRUE);
        m_DepthWrite = 1;
        m_CurrentDepthState = nullptr;
        GLES20_CALL(ClearDepthf, depth);
        mask |= GL_DEPTH_BUFFER_BIT;
    }
    if (clearFlags & kGfxClearStencil)
    {
        GLES20_CALL(ClearStencil, stencil);
        mask |= GL_STENCIL_BUFFER_BIT;
    }
    GLES20_CALL(Clear, mask);
}

const DeviceBlendState* GfxDeviceGLES20::CreateBlendState(const BlendStateDesc& state)
{
    return FindOrCreateState(m_BlendStates, state, [&](DeviceBlendState& created) {
        created.alphaFunc = LookupGL(kCompareFunctions, state.alphaTest);
    });
}

const DeviceDepthState* GfxDeviceGLES20::CreateDepthState(const DepthStateDesc& state)
{
    return FindOrCreateState(m_DepthStates, state, [&](DeviceDepthState& created) {
        created.depthFunc = LookupGL(kCompareFunctions, state.depthFunc);
    });
}

const DeviceStencilState* GfxDeviceGLES20::CreateStencilState(const StencilStateDesc& state)
{
    return FindOrCreateState(m_StencilStates, state, [&](DeviceStencilState& created) {
        created.stencilFuncFront = LookupGL(kCompareFunctions, state.stencilFuncFront);
        created.stencilFailOpFront = LookupGL(kStencilOperations, state.stencilFailOpFront);
        created.depthFailOpFront = LookupGL(kStencilOperations, state.depthFailOpFront);
        created.stencilPassOpFront = LookupGL(kStencilOperations, state.stencilPassOpFront);
        created.stencilFuncBack = LookupGL(kCompareFunctions, state.stencilFuncBack);
        created.stencilFailOpBack = LookupGL(kStencilOperations, state.stencilFailOpBack);
        created.depthFailOpBack = LookupGL(kStencilOperations, state.depthFailOpBack);
        created.stencilPassOpBack = LookupGL(kStencilOperations, state.stencilPassOpBack);
    });
}

const DeviceRasterState* GfxDeviceGLES20::CreateRasterState(const RasterStateDesc& state)
{
    return FindOrCreateState(m_RasterStates, state, [](DeviceRasterState&) {});
}

void GfxDeviceGLES20::SetBlendState(const DeviceBlendState* state, float alphaRef)
{
    if (state == m_CurrentBlendState && alphaRef == m_AlphaRef)
        return;
    m_CurrentBlendState = state;
    if (state == nullptr)
        return;
    const BlendStateDesc& desc = state->sourceState;
    GLenum srcColor = LookupGL(kBlendFactors, desc.srcBlend);
    GLenum dstColor = LookupGL(kBlendFactors, desc.dstBlend);
    GLenum srcAlpha = LookupGL(kBlendFactors, desc.srcBlendAlpha);
    GLenum dstAlpha = LookupGL(kBlendFactors, desc.dstBlendAlpha);
    GLenum opColor = LookupGL(kBlendEquations, desc.blendOp);
    GLenum opAlpha = LookupGL(kBlendEquations, desc.blendOpAlpha);
    bool blendOff = srcColor == GL_ONE && srcAlpha == GL_ONE && dstColor == GL_ZERO && dstAlpha == GL_ZERO;

    int mask = desc.renderTargetWriteMask;
    if (ActiveRenderTargetHasColorGLES20())
    {
        if (mask != 0 && mask != kColorWriteAll && gGraphicsCaps.gles20.forceColorMaskWithFramebuffer && !blendOff &&
            m_CopyFramebuffer != 0 && GetBoundFramebufferGLES20() == m_CopyFramebuffer)
            mask = kColorWriteAll;
    }
    else
        mask = 0;
    if (mask != m_ColorWriteMask)
    {
        GLES20_CALL(ColorMask, (mask & kColorWriteR) != 0, (mask & kColorWriteG) != 0, (mask & kColorWriteB) != 0,
                    (mask & kColorWriteA) != 0);
        m_ColorWriteMask = mask;
    }

    if (!blendOff)
    {
        if (static_cast<int>(srcColor) != m_BlendSrcColor || static_cast<int>(dstColor) != m_BlendDstColor ||
            static_cast<int>(srcAlpha) != m_BlendSrcAlpha || static_cast<int>(dstAlpha) != m_BlendDstAlpha)
        {
            GLES20_CALL(BlendFuncSeparate, srcColor, dstColor, srcAlpha, dstAlpha);
            m_BlendSrcColor = srcColor;
            m_BlendDstColor = dstColor;
            m_BlendSrcAlpha = srcAlpha;
            m_BlendDstAlpha = dstAlpha;
        }
        if (gGraphicsCaps.hasBlendEquations &&
            (static_cast<int>(opColor) != m_BlendOpColor || static_cast<int>(opAlpha) != m_BlendOpAlpha))
        {
            GLES20_CALL(BlendEquationSeparate, opColor, opAlpha);
            m_BlendOpColor = opColor;
            m_BlendOpAlpha = opAlpha;
        }
        if (m_BlendEnabled != 1)
        {
            GLES20_CALL(Enable, GL_BLEND);
            m_BlendEnabled = 1;
        }
    }
    else if (m_BlendEnabled != 0)
    {
        GLES20_CALL(Disable, GL_BLEND);
        m_BlendEnabled = 0;
    }

    m_AlphaFunc = desc.alphaTest;
    if (gGraphicsCaps.gles20.dropSmallAlphaTestReference && m_AlphaFunc == kFuncGreater && alphaRef <= 0.01f)
        m_AlphaFunc = kFuncDisabled;
    m_AlphaRef = alphaRef;
}

void GfxDeviceGLES20::SetDepthState(const DeviceDepthState* state)
{
    if (state == m_CurrentDepthState)
        return;
    m_CurrentDepthState = state;
    if (state == nullptr)
        return;
    if (static_cast<int>(state->depthFunc) != m_DepthFunc)
    {
        if (state->depthFunc == GL_NEVER)
            GLES20_CALL(Disable, GL_DEPTH_TEST);
        else
        {
            GLES20_CALL(DepthFunc, state->depthFunc);
            GLES20_CALL(Enable, GL_DEPTH_TEST);
        }
        m_DepthFunc = state->depthFunc;
    }
    int write = state->sourceState.depthWrite ? 1 : 0;
    if (write != m_DepthWrite)
    {
        GLES20_CALL(DepthMask, static_cast<GLboolean>(write));
        m_DepthWrite = write;
    }
}

void GfxDeviceGLES20::SetStencilState(const DeviceStencilState* state, int stencilRef)
{
    if (state == m_CurrentStencilState && stencilRef == m_CurrentStencilRef)
        return;
    m_CurrentStencilState = state;
    if (state == nullptr)
        return;
    const StencilStateDesc& desc = state->sourceState;
    if (desc.stencilEnable)
        GLES20_CALL(Enable, GL_STENCIL_TEST);
    else
        GLES20_CALL(Disable, GL_STENCIL_TEST);
    if (gGraphicsCaps.hasTwoSidedStencil)
    {
        GLES20_CALL(StencilFuncSeparate, GL_FRONT, state->stencilFuncFront, stencilRef, desc.readMask);
        GLES20_CALL(StencilOpSeparate, GL_FRONT, state->stencilFailOpFront, state->depthFailOpFront,
                    state->stencilPassOpFront);
        GLES20_CALL(StencilFuncSeparate, GL_BACK, state->stencilFuncBack, stencilRef, desc.readMask);
        GLES20_CALL(StencilOpSeparate, GL_BACK, state->stencilFailOpBack, state->depthFailOpBack,
                    state->stencilPassOpBack);
    }
    else
    {
        GLES20_CALL(StencilFunc, state->stencilFuncFront, stencilRef, desc.readMask);
        GLES20_CALL(StencilOp, state->stencilFailOpFront, state->depthFailOpFront, state->stencilPassOpFront);
    }
    GLES20_CALL(StencilMask, desc.writeMask);
    m_CurrentStencilRef = stencilRef;
}

void GfxDeviceGLES20::SetRasterState(const DeviceRasterState* state)
{
    m_CurrentRasterState = state;
    if (state == nullptr)
        return;
    const RasterStateDesc& desc = state->sourceState;
    if (desc.cullMode != m_CullMode)
    {
        if (desc.cullMode == kCullFront || desc.cullMode == kCullBack)
        {
            GLES20_CALL(CullFace, desc.cullMode == kCullFront ? GL_FRONT : GL_BACK);
            GLES20_CALL(Enable, GL_CULL_FACE);
        }
        else
            GLES20_CALL(Disable, GL_CULL_FACE);
        m_CullMode = desc.cullMode;
    }
    float bias = static_cast<float>(desc.depthBias);
    float slope = desc.slopeScaledDepthBias;
    if (slope != m_PolygonOffsetFactor || bias != m_PolygonOffsetUnits)
    {
        GLES20_CALL(PolygonOffset, slope, bias);
        if (slope != 0.0f || bias != 0.0f)
            GLES20_CALL(Enable, GL_POLYGON_OFFSET_FILL);
        else
            GLES20_CALL(Disable, GL_POLYGON_OFFSET_FILL);
        m_PolygonOffsetFactor = slope;
        m_PolygonOffsetUnits = bias;
    }
}

void GfxDeviceGLES20::ApplyFrontFace()
{
    GLES20_CALL(FrontFace, m_Mirror != m_InvertCulling ? GL_CCW : GL_CW);
}

void GfxDeviceGLES20::SetInvertCulling(bool invert)
{
    if (invert == m_InvertCulling)
        return;
    m_InvertCulling = invert;
    ApplyFrontFace();
}

void GfxDeviceGLES20::SetNormalizationBackface(int mode, bool backface)
{
    m_NormalizationMode = mode;
    if (backface == m_Mirror)
        return;
    m_Mirror = backface;
    ApplyFrontFace();
}

void GfxDeviceGLES20::SetViewport(int x, int y, int width, int height)
{
    m_Viewport[0] = x;
    m_Viewport[1] = y;
    m_Viewport[2] = width;
    m_Viewport[3] = height;
    GLES20_CALL(Viewport, x, y, width, height);
}

void GfxDeviceGLES20::GetViewport(int outValues[4]) const
{
    std::memcpy(outValues, m_Viewport, sizeof(m_Viewport));
}

void GfxDeviceGLES20::SetScissorRect(int x, int y, int width, int height)
{
    if (m_ScissorEnabled != 1)
    {
        GLES20_CALL(Enable, GL_SCISSOR_TEST);
        m_ScissorEnabled = 1;
    }
    m_ScissorRect[0] = x;
    m_ScissorRect[1] = y;
    m_ScissorRect[2] = width;
    m_ScissorRect[3] = height;
    GLES20_CALL(Scissor, x, y, width, height);
}

void GfxDeviceGLES20::DisableScissor()
{
    if (m_ScissorEnabled != 0)
        GLES20_CALL(Disable, GL_SCISSOR_TEST);
    m_ScissorEnabled = 0;
}

void GfxDeviceGLES20::GetScissorRect(int outValues[4]) const
{
    std::memcpy(outValues, m_ScissorRect, sizeof(m_ScissorRect));
}

void GfxDeviceGLES20::RefreshTexGenBits(int unit)
{
    const int bit = 1 << unit;
    m_PositionTexGenMask = m_Units[unit].usesPositions ? (m_PositionTexGenMask | bit) : (m_PositionTexGenMask & ~bit);
    m_NormalTexGenMask = m_Units[unit].usesNormals ? (m_NormalTexGenMask | bit) : (m_NormalTexGenMask & ~bit);
}

void GfxDeviceGLES20::SetTexture(int unit, TextureID texture, int dimension)
{
    if (unit < 0 || unit >= kFixedFunctionMaxUnitsGLES20)
        return;
    if (unit != m_ActiveTextureUnit)
    {
        GLES20_CALL(ActiveTexture, GL_TEXTURE0 + unit);
        m_ActiveTextureUnit = unit;
    }
    TextureUnitStateGLES20& state = m_Units[unit];
    if (unit < m_TextureUnitsInUse && state.texID == texture)
        return;
    if (dimension == kTexDim2D)
        GLES20_CALL(BindTexture, GL_TEXTURE_2D, texture);
    else if (dimension == kTexDimCUBE)
        GLES20_CALL(BindTexture, GL_TEXTURE_CUBE_MAP, texture);
    m_TextureUnitsInUse = std::max(m_TextureUnitsInUse, unit + 1);
    state.texID = texture;
    state.texDim = dimension;
    if (state.texGen == -1)
        state.texGen = kTexGenDisabled;
    RefreshTexGenBits(unit);
}

void GfxDeviceGLES20::SetTextureParams(TextureID texture, int dimension, int filter, const TextureSamplerParams& params)
{
    SetTexture(0, texture, dimension);
    GLenum target = dimension == kTexDimCUBE ? GL_TEXTURE_CUBE_MAP : GL_TEXTURE_2D;
    if (gGraphicsCaps.hasAnisoFilter)
    {
        int level = std::min(params.anisotropy, gGraphicsCaps.maxAnisoLevel);
        GLES20_CALL(TexParameterf, target, GL_TEXTURE_MAX_ANISOTROPY_EXT, static_cast<float>(level));
    }
    GLint wrap = params.wrap == kTexWrapClamp ? GL_CLAMP_TO_EDGE : GL_REPEAT;
    GLES20_CALL(TexParameteri, target, GL_TEXTURE_WRAP_S, wrap);
    GLES20_CALL(TexParameteri, target, GL_TEXTURE_WRAP_T, wrap);
    GLES20_CALL(TexParameteri, target, GL_TEXTURE_MAG_FILTER, filter == kTexFilterNearest ? GL_NEAREST : GL_LINEAR);
    GLint minFilter;
    if (params.hasMipMaps)
        minFilter = filter == kTexFilterNearest    ? GL_NEAREST_MIPMAP_NEAREST
                    : filter == kTexFilterBilinear ? GL_LINEAR_MIPMAP_NEAREST
                                                   : GL_LINEAR_MIPMAP_LINEAR;
    else
        minFilter = filter == kTexFilterNearest ? GL_NEAREST : GL_LINEAR;
    GLES20_CALL(TexParameteri, target, GL_TEXTURE_MIN_FILTER, minFilter);
}

void GfxDeviceGLES20::SetTextureBias(int unit, float bias)
{
    if (unit >= 0 && unit < kFixedFunctionMaxUnitsGLES20)
        m_Units[unit].bias = bias;
}

void GfxDeviceGLES20::SetTextureTransform(int unit, int, int texGen, bool identity, const float matrix[16])
{
    if (unit < 0 || unit >= kFixedFunctionMaxUnitsGLES20)
        return;
    TextureUnitStateGLES20& state = m_Units[unit];
    state.texGen = texGen;
    state.textureMatrix = identity || matrix == nullptr ? Matrix4x4f(kIdentity) : Matrix4x4f(matrix);
    state.usesPositions = texGen == kTexGenObject || texGen == kTexGenEyeLinear;
    state.usesNormals = texGen == kTexGenSphereMap || texGen == kTexGenCubeReflect || texGen == kTexGenCubeNormal;
    state.identityMatrix = identity;
    RefreshTexGenBits(unit);
}

void GfxDeviceGLES20::DeleteTexture(TextureID texture)
{
    GLuint name = static_cast<GLuint>(texture);
    GLES20_CALL(DeleteTextures, 1, &name);
    for (int unit = 0; unit < kFixedFunctionMaxUnitsGLES20; ++unit)
        if (m_Units[unit].texID == texture)
        {
            ResetTextureUnit(unit);
            RefreshTexGenBits(unit);
        }
}

void GfxDeviceGLES20::SetMaterialProperties(const MaterialPropertyBlock& block)
{
    m_PendingProperties = block;
}

bool GfxDeviceGLES20::UnitUsesPositionTexGen(int unit) const
{
    return m_UserProgram == nullptr && unit >= 0 && unit < m_TextureUnitsInUse && m_Units[unit].usesPositions;
}

bool GfxDeviceGLES20::UnitUsesNormalTexGen(int unit) const
{
    return m_UserProgram == nullptr && unit >= 0 && unit < m_TextureUnitsInUse && m_Units[unit].usesNormals;
}

void GfxDeviceGLES20::UseProgramCached(unsigned program)
{
    if (static_cast<int>(program) == m_BoundProgram)
        return;
    GLES20_CALL(UseProgram, program);
    m_BoundProgram = static_cast<int>(program);
}

GpuProgram* GfxDeviceGLES20::CreateGlslEsProgram(Vantrel::Program&, const char* source)
{
    return new GlslGpuProgramGLES20(*this, source != nullptr ? source : "");
}

GlslGpuProgramGLES20* GfxDeviceGLES20::GetUserGpuProgram() const
{
    if (m_UserProgram == nullptr)
        return nullptr;
    const Vantrel::SubProgram* variant = m_UserProgram->GetActiveVariant();
    GpuProgram* program = variant != nullptr ? variant->GetGpuProgram() : nullptr;
    return program != nullptr && program->GetKind() == kGpuProgramGLSLES ? static_cast<GlslGpuProgramGLES20*>(program)
                                                                         : nullptr;
}

void GfxDeviceGLES20::SetShaders(Vantrel::Program* vertexProgram, Vantrel::Program*,
                                 const Vantrel::PropertySheet* properties)
{
    // A GLSL ES program holds both stages: the vertex holder decides.
    m_UserProgram = vertexProgram;
    m_UserProgram = GetUserGpuProgram() != nullptr ? vertexProgram : nullptr;
    m_UserProgramProperties = properties;
}

void GfxDeviceGLES20::DestroyGpuProgram(Vantrel::Program* program)
{
    if (program == nullptr)
        return;
    if (program == m_UserProgram)
        m_UserProgram = nullptr;
    program->ReleaseGpuPrograms();
    program->Release();
}

void GfxDeviceGLES20::UploadPendingProperties(GpuProgramParameters& params)
{
    const float* values = m_PendingProperties.GetBufferBegin();
    for (const MaterialPropertyBlock::Property& property : m_PendingProperties.GetProperties())
    {
        const float* value = values + property.offset;
        if (property.rows == 1)
        {
            const GpuProgramParameters::ValueParameter* parameter = params.FindVectorParam(property.name);
            if (parameter == nullptr)
                continue;
            switch (parameter->colCount)
            {
                case 1: GLES20_CALL(Uniform1fv, parameter->index, 1, value); break;
                case 2: GLES20_CALL(Uniform2fv, parameter->index, 1, value); break;
                case 3: GLES20_CALL(Uniform3fv, parameter->index, 1, value); break;
                case 4: GLES20_CALL(Uniform4fv, parameter->index, 1, value); break;
                default: break;
            }
        }
        else if (const GpuProgramParameters::ValueParameter* parameter = params.FindMatrixParam(property.name))
            GLES20_CALL(UniformMatrix4fv, parameter->index, 1, GL_FALSE, value);
    }
}

// Per-draw uniforms.

FixedFunctionKeyGLES20 GfxDeviceGLES20::BuildFixedFunctionKey() const
{
    FixedFunctionKeyGLES20 key;
    if (m_LightingEnabled)
    {
        key.lighting = 1;
        bool directionalOnly = true;
        for (int light = 0; light < m_LightCount; ++light)
            if (m_LightKinds[light] != kLightDirectional)
                directionalOnly = false;
        key.directionalOnly = directionalOnly;
        key.lightCount = static_cast<uint8_t>(directionalOnly ? m_LightCount : (m_LightCount + 3) / 4 * 4);
        key.separateSpecular = m_SeparateSpecular;
        if (m_ColorMaterial == kColorMatEmission)
            key.colorMaterialEmission = 1;
        else if (m_ColorMaterial == kColorMatAmbientAndDiffuse)
            key.colorMaterialAmbientDiffuse = 1;
        else if (m_ColorMaterial != kColorMatDisabled)
            ReportMessage("Unsupported color material mode", 0, __FILE__, __LINE__, kLogFlagError);
    }
    key.constantColor = !m_VertexColorsPresent;
    key.unitCount = m_TextureUnitsInUse;
    for (int unit = 0; unit < m_TextureUnitsInUse; ++unit)
    {
        key.cubeFlags[unit] = m_Units[unit].texDim == kTexDimCUBE;
        key.colorCombiners[unit] = m_Units[unit].colorCombiner;
        key.alphaCombiners[unit] = m_Units[unit].alphaCombiner;
        key.texGenModes[unit] = std::max(m_Units[unit].texGen, 0);
    }
    key.fogMode = static_cast<uint8_t>(m_FogParams.mode > 0 ? m_FogParams.mode : 0);
    int alpha = m_AlphaFunc;
    key.alphaTestFunction =
        static_cast<uint8_t>(alpha == -1 || alpha == kFuncDisabled || alpha == kFuncNever || alpha == kFuncAlways
                                 ? 0
                                 : alpha);
    return key;
}

Matrix4x4f GfxDeviceGLES20::ComputeTextureMatrix(int unit) const
{
    Matrix4x4f result(kIdentity);
    if (unit >= m_TextureUnitsInUse)
        return result;
    const TextureUnitStateGLES20& state = m_Units[unit];
    switch (std::max(state.texGen, 0))
    {
        case kTexGenDisabled:
        case kTexGenObject: return state.identityMatrix ? result : state.textureMatrix;
        case kTexGenSphereMap:
        {
            float length = FirstColumnLength(m_WorldView);
            float scale = length != 0.0f ? 0.5f / length : 0.0f;
            Matrix4x4f sphere(kIdentity);
            sphere[0] = scale;
            sphere[5] = scale;
            sphere[10] = 0.0f;
            sphere[12] = 0.5f;
            sphere[13] = 0.5f;
            return state.textureMatrix * sphere * WithoutTranslation(m_WorldView);
        }
        case kTexGenEyeLinear: return state.textureMatrix * m_WorldView;
        case kTexGenCubeReflect:
        case kTexGenCubeNormal:
        {
            Matrix4x4f rotation = WithoutTranslation(m_WorldView);
            float length = FirstColumnLength(m_World);
            float scale = length != 0.0f ? 1.0f / length : 1.0f;
            for (int column = 0; column < 3; ++column)
                for (int row = 0; row < 3; ++row)
                    rotation.Get(row, column) *= scale;
            return rotation;
        }
        default:
        {
            char message[64];
            std::snprintf(message, sizeof(message), "Unknown TexGen mode %d", state.texGen);
            ReportMessage(message, 0, __FILE__, __LINE__, kLogFlagError);
            return result;
        }
    }
}

void GfxDeviceGLES20::UploadBuiltinMatrices()
{
    const BuiltinMatrixParam* binding = GetBuiltinMatrixParamBinding();
    auto upload4 = [&](int index, const Matrix4x4f& matrix) {
        if (binding[index].gpuIndex >= 0)
            GLES20_CALL(UniformMatrix4fv, binding[index].gpuIndex, 1, GL_FALSE, matrix.GetPtr());
    };
    const float scale = m_BuiltinParamValues.vectors[kShaderVecScale].w;
    auto scaledUpper = [&](Matrix4x4f matrix) {
        if (m_NormalizationMode == kNormalizationScale)
            for (int column = 0; column < 3; ++column)
                for (int row = 0; row < 3; ++row)
                    matrix.Get(row, column) *= scale;
        return matrix;
    };

    if (m_MatrixChanges & (4 | 8))
    {
        m_WorldViewProjection = m_ProjectionUploaded * m_WorldView;
        m_MatrixChanges &= ~(4 | 8);
    }
    upload4(kShaderMatMVP, m_WorldViewProjection);
    upload4(kShaderMatModelView, m_WorldView);
    upload4(kShaderMatProj, m_ProjectionUploaded);
    if (binding[kShaderMatTransMV].gpuIndex >= 0)
        upload4(kShaderMatTransMV, Matrix4x4f(m_WorldView).Transpose());
    if (binding[kShaderMatInvTransMV].gpuIndex >= 0)
    {
        Matrix4x4f inverse;
        Matrix4x4f::InvertAffine(m_WorldView, inverse);
        upload4(kShaderMatInvTransMV, inverse.Transpose());
    }
    upload4(kShaderMatWorld, m_World);
    if (binding[kShaderMatInvWorld].gpuIndex >= 0)
    {
        Matrix4x4f inverse;
        Matrix4x4f::InvertAffine(scaledUpper(m_World), inverse);
        upload4(kShaderMatInvWorld, inverse);
    }
    if (binding[kShaderMatNormalMatrix].gpuIndex >= 0)
    {
        Matrix4x4f normal = scaledUpper(m_WorldView);
        float upper[9];
        for (int column = 0; column < 3; ++column)
            for (int row = 0; row < 3; ++row)
                upper[column * 3 + row] = normal.Get(row, column);
        GLES20_CALL(UniformMatrix3fv, binding[kShaderMatNormalMatrix].gpuIndex, 1, GL_FALSE, upper);
    }
    for (int unit = 0; unit < 8; ++unit)
        if (binding[kShaderMatTexture0 + unit].gpuIndex >= 0)
            upload4(kShaderMatTexture0 + unit, ComputeTextureMatrix(unit));
}

void GfxDeviceGLES20::BeforeDrawCall(bool)
{
    UpdateWorldViewMatrix();
    Vector4f* vectors = m_BuiltinParamValues.vectors;
    if (m_LightingEnabled)
    {
        auto toVector = [](const float* c) { return Vector4f(c[0], c[1], c[2], c[3]); };
        vectors[kShaderVecFFMatEmission] = toVector(m_MatEmission);
        vectors[kShaderVecFFMatAmbient] = toVector(m_MatAmbient);
        vectors[kShaderVecFFMatDiffuse] = toVector(m_MatDiffuse);
        vectors[kShaderVecFFMatSpecular] = toVector(m_MatSpecular);
        vectors[kShaderVecFFMatShininess].Set(m_MatShininess, m_MatShininess, m_MatShininess, m_MatShininess);
    }
    if (m_FogParams.mode >= kFogLinear)
    {
        const float* c = m_FogParams.color;
        vectors[kShaderVecFFFogColor].Set(c[0], c[1], c[2], c[3]);
        vectors[kShaderVecFFFogParams] = FogParameterVector(m_FogParams);
    }
    vectors[kShaderVecFFAlphaTestRef].Set(m_AlphaRef, m_AlphaRef, m_AlphaRef, m_AlphaRef);

    vectors[kShaderVecFFColor].Set(m_FFColor[0], m_FFColor[1], m_FFColor[2], m_FFColor[3]);
    for (int unit = 0; unit < m_TextureUnitsInUse; ++unit)
    {
        const float* c = m_Units[unit].color;
        vectors[kShaderVecFFTextureEnvColor0 + unit].Set(c[0], c[1], c[2], c[3]);
    }
    if (GlslGpuProgramGLES20* userProgram = GetUserGpuProgram())
    {
        const int variant = userProgram->Apply(*this, m_UserProgramProperties);
        GpuProgramParameters& params = userProgram->GetParams(std::max(variant, 0));
        SetBuiltinMatrixParamBinding(params.GetBuiltinMatrixParams());
        UploadBuiltinMatrices();
        UploadPendingProperties(params);
    }
    else
    {
        FixedFunctionProgramGLES20& program = GetFixedFunctionProgramGLES20(*this, BuildFixedFunctionKey());
        program.ApplyValues(*this);
        SetBuiltinMatrixParamBinding(program.GetParams().GetBuiltinMatrixParams());
        if (program.GetProgram() != 0)
            UploadBuiltinMatrices();
    }
    m_PendingProperties.Clear();
}

// Creation, reset and pass-through operations.

void GfxDeviceGLES20::ResetDynamicResources()
{
    for (ListNode<VBO>& node : GetLiveVBOs())
        node->Recreate();
    if (m_DynamicVBO)
        m_DynamicVBO->Recreate();
    // The cached names are of the lost context: they are let go before the
    // reload makes shaders and programs that the new context may give the
    // same names.
    FlushFixedFunctionProgramCacheGLES20();
    // The targets went with the context; the new screen may be another
    // framebuffer, read again at the next switch.
    ResetRenderSurfaceStateGLES20();
    ReloadResourcesAfterContextLoss();
    // The quad indices and the copy frame buffer died with the old context.
    m_QuadIndexBuffer = 0;
    m_CopyFramebuffer = 0;
    InvalidateState();
}

VBO* GfxDeviceGLES20::CreateVBO()
{
    GLES2VBO* vbo = new GLES2VBO(*this);
    RegisterLiveVBO(*vbo);
    return vbo;
}

void GfxDeviceGLES20::DeleteVBO(VBO* vbo)
{
    if (vbo == nullptr)
        return;
    vbo->GetLiveNode().Unlink();
    delete vbo;
}

DynamicVBO& GfxDeviceGLES20::GetDynamicVBO()
{
    if (!m_DynamicVBO)
        m_DynamicVBO = std::make_unique<DynamicGLES2VBO>(*this);
    return *m_DynamicVBO;
}

void GfxDeviceGLES20::EnsureCopyFramebuffer()
{
    if (m_CopyFramebuffer == 0 && gGraphicsCaps.hasRenderToTexture)
        GLES20_CALL(GenFramebuffers, 1, &m_CopyFramebuffer);
}

RenderSurfaceHandle GfxDeviceGLES20::CreateRenderColorSurface(TextureID texture, int width, int height, int format,
                                                              uint32_t flags)
{
    EnsureCopyFramebuffer();
    return CreateRenderColorSurfaceGLES20(*this, texture, width, height, format, flags);
}

RenderSurfaceHandle GfxDeviceGLES20::CreateRenderDepthSurface(TextureID texture, int width, int height,
                                                              int depthFormat)
{
    EnsureCopyFramebuffer();
    return CreateRenderDepthSurfaceGLES20(*this, texture, width, height, depthFormat);
}

void GfxDeviceGLES20::DestroyRenderSurface(RenderSurfaceHandle& surface)
{
    if (surface == nullptr)
        return;
    // A surface without a GL object (a depth surface with no depth buffer)
    // deletes nothing in GL, so the state cache stays valid; only leaving it
    // as the target changes what the next blend state must write.
    const bool hasGLObject = RenderSurfaceHasGLObjectGLES20(surface);
    const bool active = surface == GetActiveRenderColorSurfaceGLES20() || surface == GetActiveRenderDepthSurfaceGLES20();
    DestroyRenderSurfaceGLES20(*this, surface);
    if (hasGLObject)
        InvalidateState();
    else if (active)
        m_CurrentBlendState = nullptr;
}

bool GfxDeviceGLES20::SetRenderTargets(int count, RenderSurfaceHandle* colorSurfaces, RenderSurfaceHandle depthSurface,
                                       int mipLevel, int face)
{
    EnsureCopyFramebuffer();
    RenderSurfaceHandle color = count > 0 && colorSurfaces != nullptr ? colorSurfaces[0] : nullptr;
    bool changed = SetRenderTargetsGLES20(*this, color, depthSurface, mipLevel, face, m_CopyFramebuffer);
    if (changed)
        m_CurrentBlendState = nullptr;
    return changed;
}

RenderSurfaceHandle GfxDeviceGLES20::GetActiveRenderColorSurface(int index)
{
    return index == 0 ? GetActiveRenderColorSurfaceGLES20() : nullptr;
}

RenderSurfaceHandle GfxDeviceGLES20::GetActiveRenderDepthSurface()
{
    return GetActiveRenderDepthSurfaceGLES20();
}

int GfxDeviceGLES20::GetDefaultRTFormat() const
{
    int format = GetActiveRenderTargetFormatGLES20();
    return format >= 0 && format < kRTFormatCount && gGraphicsCaps.supportsRenderTextureFormat[format] ? format : 0;
}

void GfxDeviceGLES20::UploadTexture2D(TextureID texture, int dimension, const uint8_t* data, int width, int height,
                                      TextureFormat format, int mipCount, uint32_t uploadFlags,
                                      int masterTextureLimit)
{
    UploadTexture2DGLES20(*this, texture, dimension, data, width, height, format, mipCount, uploadFlags,
                          masterTextureLimit);
}

void GfxDeviceGLES20::UploadTextureSubData2D(TextureID texture, const uint8_t* data, int mipLevel, int x, int y,
                                             int width, int height, TextureFormat format)
{
    UploadTextureSubData2DGLES20(*this, texture, data, mipLevel, x, y, width, height, format);
}

void GfxDeviceGLES20::UploadTextureCube(TextureID texture, const uint8_t* data, int faceDataSize, int size,
                                        TextureFormat format, int mipCount)
{
    UploadTextureCubeGLES20(*this, texture, data, faceDataSize, size, format, mipCount);
}

void GfxDeviceGLES20::UploadTexture3D(TextureID, const uint8_t*, int, int, int, TextureFormat, int)
{
    ReportMessage("3D textures are not supported by OpenGLES!", 0, __FILE__, __LINE__, kLogFlagError);
}

bool GfxDeviceGLES20::ReadPixels(int x, int y, int width, int height, uint8_t* outData)
{
    GLES20_CALL(ReadPixels, x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, outData);
    return true;
}

bool GfxDeviceGLES20::ReadbackImage(ImageReference& image, int x, int y, int width, int height, int destX, int destY)
{
    return ReadbackImageGLES20(image, x, y, width, height, destX, destY);
}

void GfxDeviceGLES20::GrabIntoRenderTexture(RenderSurfaceHandle color, RenderSurfaceHandle depth, int x, int y,
                                            int width, int height)
{
    EnsureCopyFramebuffer();
    GrabIntoRenderTextureGLES20(*this, color, depth, x, y, width, height, m_CopyFramebuffer);
}

void GfxDeviceGLES20::PresentFrame()
{
    PresentThroughShell();
}

void GfxDeviceGLES20::FinishRendering()
{
    GLES20_CALL(Finish);
}

// Every ID issued so far, the loading thread's too, is held in GL before
// the frame's scripts run foreign GL code.
void GfxDeviceGLES20::BeginFrame()
{
    ReserveIssuedTextureIDs(&GenerateTextureName);
}

TextureID GfxDeviceGLES20::CreateTextureID()
{
    const TextureID texture = GfxDevice::CreateTextureID();
    ReserveIssuedTextureIDs(&GenerateTextureName);
    return texture;
}

void GfxDeviceGLES20::InvalidateCombinerCache()
{
}

void GfxDeviceGLES20::SetProjectionFlip(bool)
{
}

bool GfxDeviceGLES20::GetProjectionFlip() const
{
    return false;
}

void GfxDeviceGLES20::SetSRGBWrite(bool)
{
}

bool GfxDeviceGLES20::GetSRGBWrite()
{
    return false;
}

bool GfxDeviceGLES20::IsScissorEnabled() const
{
    return m_ScissorEnabled == 1;
}

bool GfxDeviceGLES20::IsShaderActive() const
{
    return m_UserProgram != nullptr;
}

// The frame's drawing goes to the rasteriser now, so that it is drawn while
// the player waits for its next tick, not when the frame is read back or
// swapped.
void GfxDeviceGLES20::EndFrame()
{
    GLES20_CALL(Flush);
}

bool GfxDeviceGLES20::NeedsFrameBracket() const
{
    return true;
}

bool GfxDeviceGLES20::IsValidState()
{
    return true;
}

bool GfxDeviceGLES20::AnyUnitUsesPositionTexGen() const
{
    return m_PositionTexGenMask != 0 && m_UserProgram == nullptr;
}

bool GfxDeviceGLES20::AnyUnitUsesNormalTexGen() const
{
    return m_NormalTexGenMask != 0 && m_UserProgram == nullptr;
}
