#pragma once

// The OpenGL ES 2.0 device. ES 2.0 has no fixed-function pipeline: the device
// keeps the classic state (matrices, lights, material, fog, texture units)
// and turns it into uniforms of a generated or user program right before each
// draw. All GL state it sets is cached; a repeated identical set issues no GL
// call until InvalidateState.
//
// Sections, one source file each:
//   GfxDeviceGLES20.cpp            creation, reset, render-state objects, texture units, programs, draw preparation
//   TransformLightingGLES20.cpp    matrices, lights, material, fog
//   ImmediateModeGLES20.cpp        immediate-mode vertices
//   TextureCombinersGLES20.cpp     texture combiners
//   TexturesGLES20.cpp             texture upload and read-back
//   RenderSurfaceGLES20.cpp        render textures on framebuffer objects
//   VBOGLES20.cpp                  vertex buffers and the dynamic buffer
//   GraphicsCapsGLES20.cpp         the capability fill

#include <map>
#include <memory>
#include <vector>

#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/MaterialPropertyBlock.h"
#include "Runtime/GfxDevice/StateDescLess.h"
#include "Runtime/GfxDevice/opengles20/FixedFunctionKeyGLES20.h"

class DynamicGLES2VBO;
class GlslGpuProgramGLES20;

struct TextureUnitStateGLES20
{
    TextureID texID = -1;
    int texDim = 0;
    int colorCombiner = -1;
    int alphaCombiner = -1;
    float color[4] = {-1.0f, -1.0f, -1.0f, -1.0f};
    int texGen = -1;
    Matrix4x4f textureMatrix;
    float bias = 1000000.0f;
    bool identityMatrix = true;
    bool usesPositions = false;
    bool usesNormals = false;

    TextureUnitStateGLES20() { textureMatrix.SetIdentity(); }
};

// A 124-byte immediate-mode vertex.
struct ImmediateVertexGLES20
{
    float position[3];
    float normal[3];
    uint8_t color[4];
    float texCoords[8][3];
};
static_assert(sizeof(ImmediateVertexGLES20) == 124);

inline constexpr int kImmediateQuadCapacityGLES20 = 2048;

class GfxDeviceGLES20 : public GfxDevice
{
public:
    GfxDeviceGLES20();
    ~GfxDeviceGLES20() override;

    ZORVO_GFX_DEVICE_OPERATIONS(ZORVO_GFX_DEVICE_OVERRIDE)

    TextureID CreateTextureID() override;

    int GetDefaultRTFormat() const override;
    int GetDefaultHDRRTFormat() const override { return GetDefaultRTFormat(); }

    // Binds the environment's texture on the unit with its matrix, coordinate
    // generation and mip bias.
    // Every program bind of the ES 2.0 code: glUseProgram only on a change.
    void UseProgramCached(unsigned program);
    // Set by the vertex-buffer code: the bound data carries colours.
    void SetVertexColorsPresent(bool present) { m_VertexColorsPresent = present; }
    // The key of the current fixed-function state.
    FixedFunctionKeyGLES20 BuildFixedFunctionKey() const;
    const TextureUnitStateGLES20& GetTextureUnit(int unit) const { return m_Units[unit]; }
    int GetTextureUnitsInUse() const { return m_TextureUnitsInUse; }
    int GetLightCount() const { return m_LightCount; }
    const float* GetAlphaTestState(int& function) const
    {
        function = m_AlphaFunc;
        return &m_AlphaRef;
    }

private:
    // The GLSL program of the bound holder's active variant, or null.
    GlslGpuProgramGLES20* GetUserGpuProgram() const;
    void UploadPendingProperties(GpuProgramParameters& params);
    GpuProgram* CreateGlslEsProgram(Vantrel::Program& owner, const char* source) override;
    void ResetTextureUnit(int unit);
    void RefreshTexGenBits(int unit);
    void ApplyFrontFace();
    void UpdateWorldViewMatrix();
    void EnsureCopyFramebuffer();
    void UploadBuiltinMatrices();
    Matrix4x4f ComputeTextureMatrix(int unit) const;

    // State cache; every value starts unset.
    int m_DepthFunc = -1;
    int m_DepthWrite = -1;
    int m_BlendEnabled = -1;
    int m_BlendSrcColor = -1, m_BlendDstColor = -1, m_BlendSrcAlpha = -1, m_BlendDstAlpha = -1;
    int m_BlendOpColor = -1, m_BlendOpAlpha = -1;
    int m_AlphaFunc = -1;
    float m_AlphaRef = -1.0f;
    int m_CullMode = -1;
    bool m_Mirror = false;
    bool m_InvertCulling = false;
    int m_NormalizationMode = -1;
    int m_ScissorEnabled = -1;
    float m_PolygonOffsetFactor = -1000.0f;
    float m_PolygonOffsetUnits = -1000.0f;
    int m_ColorWriteMask = -1;
    int m_ActiveTextureUnit = -1;
    TextureUnitStateGLES20 m_Units[kFixedFunctionMaxUnitsGLES20];
    int m_TextureUnitsInUse = 0;
    int m_Viewport[4] = {};
    int m_ScissorRect[4] = {};
    int m_BoundProgram = -1;

    std::map<BlendStateDesc, DeviceBlendState, StateDescLess> m_BlendStates;
    std::map<DepthStateDesc, DeviceDepthState, StateDescLess> m_DepthStates;
    std::map<StencilStateDesc, DeviceStencilState, StateDescLess> m_StencilStates;
    std::map<RasterStateDesc, DeviceRasterState, StateDescLess> m_RasterStates;
    const DeviceBlendState* m_CurrentBlendState = nullptr;
    const DeviceDepthState* m_CurrentDepthState = nullptr;
    const DeviceStencilState* m_CurrentStencilState = nullptr;
    int m_CurrentStencilRef = -1;
    const DeviceRasterState* m_CurrentRasterState = nullptr;

    // Fixed-function state.
    bool m_LightingEnabled = false;
    bool m_SeparateSpecular = false;
    int m_ColorMaterial = -1;
    float m_MatDiffuse[4] = {}, m_MatAmbient[4] = {}, m_MatSpecular[4] = {}, m_MatEmission[4] = {};
    float m_AmbientLight[4] = {};
    float m_MatShininess = 0.0f;
    float m_FFColor[4] = {-1.0f, -1.0f, -1.0f, -1.0f};
    int m_PositionTexGenMask = 0;
    int m_NormalTexGenMask = 0;
    int m_LightCount = 0;
    int m_LightKinds[4] = {};
    Matrix4x4f m_World, m_View, m_Projection, m_ProjectionUploaded, m_WorldView;
    // Projection times world-view, recomputed only when either changed (change bits 4 and 8).
    Matrix4x4f m_WorldViewProjection;
    int m_MatrixChanges = 0;
    bool m_VertexColorsPresent = true;
    MaterialPropertyBlock m_PendingProperties;
    Vantrel::Program* m_UserProgram = nullptr;  // null: fixed function
    const Vantrel::PropertySheet* m_UserProgramProperties = nullptr;

    // Immediate mode.
    std::vector<ImmediateVertexGLES20> m_ImmediateVertices;
    ImmediateVertexGLES20 m_CurrentVertex{};
    int m_ImmediateKind = kPrimitiveTriangles;
    std::vector<uint16_t> m_QuadIndices;
    unsigned m_QuadIndexBuffer = 0;

    std::unique_ptr<DynamicGLES2VBO> m_DynamicVBO;
    unsigned m_CopyFramebuffer = 0;
};

// Fills the capability record for ES 2.0 from the current context, then
// builds the device.
GfxDeviceGLES20* CreateGfxDeviceGLES20();
