#pragma once

// The OpenGL ES 2.0 device. ES 2.0 has no fixed-function pipeline: the device
// keeps the classic state (matrices, lights, material, fog, texture units)
// and turns it into uniforms of a generated or user program right before each
// draw. All GL state it sets is cached; a repeated identical set issues no GL
// call until InvalidateState.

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

    void InvalidateState() override;
    void InvalidateCombinerCache() override {}
    void Clear(int clearFlags, const float color[4], float depth, int stencil) override;
    void SetProjectionFlip(bool) override {}
    bool GetProjectionFlip() const override { return false; }

    const DeviceBlendState* CreateBlendState(const BlendStateDesc& state) override;
    const DeviceDepthState* CreateDepthState(const DepthStateDesc& state) override;
    const DeviceStencilState* CreateStencilState(const StencilStateDesc& state) override;
    const DeviceRasterState* CreateRasterState(const RasterStateDesc& state) override;
    void SetBlendState(const DeviceBlendState* state, float alphaRef) override;
    void SetRasterState(const DeviceRasterState* state) override;
    void SetDepthState(const DeviceDepthState* state) override;
    void SetStencilState(const DeviceStencilState* state, int stencilRef) override;
    void SetSRGBWrite(bool) override {}
    bool GetSRGBWrite() override { return false; }
    void SetInvertCulling(bool invert) override;

    void SetWorldMatrix(const float matrix[16]) override;
    void SetViewMatrix(const float matrix[16]) override;
    void SetProjectionMatrix(const float matrix[16]) override;
    void GetWorldViewMatrix(float outMatrix[16]) const override;
    const float* GetWorldMatrix() const override { return m_World.GetPtr(); }
    const float* GetViewMatrix() const override { return m_View.GetPtr(); }
    const float* GetProjectionMatrix() const override { return m_Projection.GetPtr(); }
    const float* GetProjectionMatrixForwarded() const override { return GetProjectionMatrix(); }
    void SetNormalizationBackface(int mode, bool backface) override;

    void SetLightingState(bool on, bool separateSpecular, int colorMaterial) override;
    void SetMaterial(const float ambient[4], const float diffuse[4], const float specular[4], const float emissive[4],
                     float shininess) override;
    void SetColor(const float color[4]) override;
    void SetViewport(int x, int y, int width, int height) override;
    void GetViewport(int outValues[4]) const override;
    void SetScissorRect(int x, int y, int width, int height) override;
    void DisableScissor() override;
    bool IsScissorEnabled() const override { return m_ScissorEnabled == 1; }
    void GetScissorRect(int outValues[4]) const override;

    TextureCombinersHandle CreateTextureCombiners(int count, const TextureCombinerDesc* stages,
                                                  const Vantrel::PropertySheet* properties) override;
    void DeleteTextureCombiners(TextureCombinersHandle& combiners) override;
    void SetTextureCombiners(TextureCombinersHandle combiners, const Vantrel::PropertySheet* properties) override;
    void SetTexture(int unit, TextureID texture, int dimension) override;
    void SetTextureParams(TextureID texture, int dimension, int filter, const TextureSamplerParams& params) override;
    void SetTextureBias(int unit, float bias) override;
    void SetTextureTransform(int unit, int dimension, int texGen, bool identity, const float matrix[16]) override;
    void SetMaterialProperties(const MaterialPropertyBlock& block) override;

    void SetShaders(Vantrel::Program* vertexProgram, Vantrel::Program* fragmentProgram,
                    const Vantrel::PropertySheet* properties) override;
    bool IsShaderActive() const override { return m_UserProgram != nullptr; }
    void DestroyGpuProgram(Vantrel::Program* program) override;

    void DisableLights(int startLight) override;
    void SetLight(int light, const GfxLightDesc& desc) override;
    void SetAmbient(const float ambient[4]) override;
    void EnableFog(const FogParams& fog) override;
    void DisableFog() override;

    VBO* CreateVBO() override;
    void DeleteVBO(VBO* vbo) override;
    DynamicVBO& GetDynamicVBO() override;

    RenderSurfaceHandle CreateRenderColorSurface(TextureID texture, int width, int height, int format,
                                                 uint32_t flags) override;
    RenderSurfaceHandle CreateRenderDepthSurface(TextureID texture, int width, int height, int depthFormat) override;
    void DestroyRenderSurface(RenderSurfaceHandle& surface) override;
    bool SetRenderTargets(int count, RenderSurfaceHandle* colorSurfaces, RenderSurfaceHandle depthSurface,
                          int mipLevel, int face) override;
    RenderSurfaceHandle GetActiveRenderColorSurface(int index) override;
    RenderSurfaceHandle GetActiveRenderDepthSurface() override;

    void UploadTexture2D(TextureID texture, int dimension, const uint8_t* data, int width, int height,
                         TextureFormat format, int mipCount, uint32_t uploadFlags, int masterTextureLimit) override;
    void UploadTextureSubData2D(TextureID texture, const uint8_t* data, int mipLevel, int x, int y, int width,
                                int height, TextureFormat format) override;
    void UploadTextureCube(TextureID texture, const uint8_t* data, int faceDataSize, int size, TextureFormat format,
                           int mipCount) override;
    void UploadTexture3D(TextureID texture, const uint8_t* data, int width, int height, int depth,
                         TextureFormat format, int mipCount) override;
    void DeleteTexture(TextureID texture) override;

    void BeginFrame() override;
    TextureID CreateTextureID() override;
    void EndFrame() override {}
    bool NeedsFrameBracket() const override { return true; }
    void PresentFrame() override;
    bool IsValidState() override { return true; }
    void FinishRendering() override;

    void ImmediateVertex(float x, float y, float z) override;
    void ImmediateNormal(float x, float y, float z) override;
    void ImmediateColor(float r, float g, float b, float a) override;
    void ImmediateTexCoordAll(float x, float y, float z) override;
    void ImmediateTexCoord(int unit, float x, float y, float z) override;
    void ImmediateBegin(int primitiveKind) override;
    void ImmediateEnd() override;

    bool ReadPixels(int x, int y, int width, int height, uint8_t* outData) override;
    bool ReadbackImage(ImageReference& image, int x, int y, int width, int height, int destX, int destY) override;
    void GrabIntoRenderTexture(RenderSurfaceHandle color, RenderSurfaceHandle depth, int x, int y, int width,
                               int height) override;
    void BeforeDrawCall(bool immediateMode) override;

    bool UnitUsesPositionTexGen(int unit) const override;
    bool UnitUsesNormalTexGen(int unit) const override;
    bool AnyUnitUsesPositionTexGen() const override { return m_PositionTexGenMask != 0 && m_UserProgram == nullptr; }
    bool AnyUnitUsesNormalTexGen() const override { return m_NormalTexGenMask != 0 && m_UserProgram == nullptr; }

    void ResetDynamicResources() override;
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
