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

    ZORVO_GFX_DEVICE_OPERATIONS(ZORVO_GFX_DEVICE_OVERRIDE)

    TextureID CreateTextureID() override;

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
