#pragma once

// The graphics device for OpenGL ES 1.1 contexts: fixed-function pipeline
// only, texture combiners on texture environments, texture-coordinate
// generation emulated with texture matrices. Every set operation compares
// with a cache of what GL was last given and calls GL only on a change.
//
// Sections, one source file each:
//   GfxDeviceGLES.cpp             creation, reset, render-state objects, clear, viewport, scissor
//   TransformLightingGLES.cpp     matrices, normalisation, lights, material, fog
//   ImmediateModeGLES.cpp         immediate-mode vertices
//   TextureCombinersGLES.cpp      texture units, texture matrices, combiners
//   TexturesGLES.cpp              texture upload and read-back
//   RenderSurfaceGLES.cpp         render textures on OES framebuffer objects
//   VBOGLES.cpp                   vertex buffers and client arrays

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/StateDescLess.h"
#include "Runtime/GfxDevice/opengles/ImmediateModeGLES.h"

class DynamicGLESVBO;
struct RenderColorSurfaceGLES;
struct RenderDepthSurfaceGLES;

inline constexpr int kMaxSupportedTextureUnitsGLES = 8;
inline constexpr int kMaxSupportedLightsGLES = 8;

struct TextureUnitStateGLES
{
    int textureID = 0;
    uint32_t rgbCombiner = 0xFFFFFFFFu;
    uint32_t alphaCombiner = 0xFFFFFFFFu;
    int texGen = -1;
    Matrix4x4f textureMatrix;
    float bias = 1.0e6f;
    bool matrixIsIdentity = true;
    bool identityLoaded = false;
    bool textureEnabled = false;
    bool usesPositions = false;
    bool usesNormals = false;

    TextureUnitStateGLES() { textureMatrix.SetIdentity(); }
    // The values after a device reset or after its texture was deleted.
    void Reset();
};

struct LightStateGLES
{
    int enabled = -1;
    float quadraticAttenuation = -1.0f;
    float spotAngle = -1000.0f;
};

// What GL was last given; every cache holds its sentinel after Reset.
struct DeviceStateGLES
{
    unsigned framebuffer = 0;  // shared by all render textures
    int depthFunc = -1;
    int depthWrite = -1;
    int blending = -1;
    int blendFactors[4] = {-1, -1, -1, -1};
    int alphaFunc = -1;
    float alphaValue = -1.0f;
    int culling = -1;
    bool appBackfaceMode = false;
    bool userBackfaceMode = false;
    int normalization = -1;
    int scissor = -1;
    int lighting = -1;
    float matDiffuse[4], matAmbient[4], matSpecular[4], matEmissive[4];
    float ambient[4];
    float matShininess = -1.0f;
    int colorMaterial = -1;
    float offsetFactor = -1000.0f;
    float offsetUnits = -1000.0f;
    int colorWriteMask = -1;
    float color[4];
    TextureUnitStateGLES textures[kMaxSupportedTextureUnitsGLES];
    int activeTextureUnit = -1;
    uint32_t positionTexGen = 0;
    uint32_t normalTexGen = 0;
    LightStateGLES lights[kMaxSupportedLightsGLES];
    std::unique_ptr<DynamicGLESVBO> dynamicVBO;
    int viewport[4] = {};
    int scissorRect[4] = {};
    TextureCombinersHandle lastCombiners = nullptr;
    const Vantrel::PropertySheet* lastProperties = nullptr;
    std::map<BlendStateDesc, DeviceBlendState, StateDescLess> blendStates;
    std::map<DepthStateDesc, DeviceDepthState, StateDescLess> depthStates;
    std::map<StencilStateDesc, DeviceStencilState, StateDescLess> stencilStates;
    std::map<RasterStateDesc, DeviceRasterState, StateDescLess> rasterStates;
    const DeviceBlendState* currentBlendState = nullptr;
    const DeviceDepthState* currentDepthState = nullptr;
    const DeviceStencilState* currentStencilState = nullptr;
    int stencilRef = -1;
    const DeviceRasterState* currentRasterState = nullptr;
    ImmediateModeGLES immediate;
    Matrix4x4f viewMatrix, worldMatrix, projectionMatrix;

    DeviceStateGLES();
    ~DeviceStateGLES();
    // Every cache to its sentinel (the unit and light records are reset by the device).
    void Reset();
};

class GfxDeviceGLES : public GfxDevice
{
public:
    // Runs the base reset step and InvalidateState: GL must be current.
    GfxDeviceGLES();
    ~GfxDeviceGLES() override;

    void InvalidateState() override;
    void InvalidateCombinerCache() override;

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
    const float* GetWorldMatrix() const override { return m_State.worldMatrix.GetPtr(); }
    const float* GetViewMatrix() const override { return m_State.viewMatrix.GetPtr(); }
    const float* GetProjectionMatrix() const override { return m_State.projectionMatrix.GetPtr(); }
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
    bool IsScissorEnabled() const override { return m_State.scissor == 1; }
    void GetScissorRect(int outValues[4]) const override;

    TextureCombinersHandle CreateTextureCombiners(int count, const TextureCombinerDesc* stages,
                                                  const Vantrel::PropertySheet* properties) override;
    void DeleteTextureCombiners(TextureCombinersHandle& combiners) override;
    void SetTextureCombiners(TextureCombinersHandle combiners, const Vantrel::PropertySheet* properties) override;
    void SetTexture(int unit, TextureID texture, int dimension) override;
    void SetTextureParams(TextureID texture, int dimension, int filter, const TextureSamplerParams& params) override;
    void SetTextureBias(int unit, float bias) override;
    void SetTextureTransform(int unit, int dimension, int texGen, bool identity, const float matrix[16]) override;
    void SetMaterialProperties(const MaterialPropertyBlock&) override {}

    void SetShaders(Vantrel::Program* vertexProgram, Vantrel::Program* fragmentProgram,
                    const Vantrel::PropertySheet* properties) override;
    bool IsShaderActive() const override { return false; }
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
    bool NeedsFrameBracket() const override { return false; }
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
    bool AnyUnitUsesPositionTexGen() const override { return m_State.positionTexGen != 0; }
    bool AnyUnitUsesNormalTexGen() const override { return m_State.normalTexGen != 0; }

    void ResetDynamicResources() override;
    int GetDefaultRTFormat() const override;
    int GetDefaultHDRRTFormat() const override { return GetDefaultRTFormat(); }

    // One draw of this device into the frame statistics; a triangle count of
    // 0 or less counts the primitives instead.
    void RecordDrawStats(int primitives, int vertices, int64_t ticks, int triangles);

    const DeviceStateGLES& GetState() const { return m_State; }

private:
    void ApplyFrontFace();
    void ApplyCombinerWords(TextureUnitStateGLES& unit, uint32_t rgbWord, uint32_t alphaWord);
    void ActivateTextureUnit(int unit);
    void UpdateTexGenMasks(int unit);
    void DisableTextureUnit(int unit);
    // The current colour target's format (also for the screen).
    int GetCurrentColorFormat() const;
    // False when the current colour target is a depth-format render texture.
    bool CanWriteColor() const;
    unsigned GetSharedFramebuffer();
    bool SwitchRenderTargets(RenderColorSurfaceGLES* color, RenderDepthSurfaceGLES* depth, int mipLevel);
    void ImmediateDrawBuffered();

    DeviceStateGLES m_State;
    RenderColorSurfaceGLES* m_CurrentColorSurface = nullptr;
    RenderDepthSurfaceGLES* m_CurrentDepthSurface = nullptr;
    int m_CurrentMipLevel = 0;
    int m_DefaultFramebuffer = -1;
};


// Runs the capability probe on the current ES 1.1 context, then builds the device.
GfxDeviceGLES* CreateGfxDeviceGLES();
