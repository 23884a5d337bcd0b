#pragma once

// The operations every graphics device implements, listed once. The
// interface (GfxDevice.h) declares them pure, each device header declares
// them as its overrides, and the tests' null device gives them empty bodies.
//
// X(result, name, (parameters), qualifiers)

// The render state: clear, the state objects, culling.
#define ZORVO_GFX_DEVICE_STATE_OPERATIONS(X)                                            \
    /* Forgets every cached GL state so the next set operation reaches GL. */           \
    X(void, InvalidateState, (), )                                                      \
    X(void, InvalidateCombinerCache, (), )                                              \
    X(void, Clear, (int clearFlags, const float color[4], float depth, int stencil), )  \
    X(void, SetProjectionFlip, (bool flip), )                                           \
    X(bool, GetProjectionFlip, (), const)                                               \
    X(const DeviceBlendState*, CreateBlendState, (const BlendStateDesc& state), )       \
    X(const DeviceDepthState*, CreateDepthState, (const DepthStateDesc& state), )       \
    X(const DeviceStencilState*, CreateStencilState, (const StencilStateDesc& state), ) \
    X(const DeviceRasterState*, CreateRasterState, (const RasterStateDesc& state), )    \
    X(void, SetBlendState, (const DeviceBlendState* state, float alphaRef), )           \
    X(void, SetRasterState, (const DeviceRasterState* state), )                         \
    X(void, SetDepthState, (const DeviceDepthState* state), )                           \
    X(void, SetStencilState, (const DeviceStencilState* state, int stencilRef), )       \
    X(void, SetSRGBWrite, (bool enable), )                                              \
    X(bool, GetSRGBWrite, (), )                                                         \
    X(void, SetInvertCulling, (bool invert), )

// Matrices, fixed-function lighting and colour, viewport and scissor.
#define ZORVO_GFX_DEVICE_TRANSFORM_OPERATIONS(X)                                                                                                \
    X(void, SetWorldMatrix, (const float matrix[16]), )                                                                                         \
    X(void, SetViewMatrix, (const float matrix[16]), )                                                                                          \
    X(void, SetProjectionMatrix, (const float matrix[16]), )                                                                                    \
    X(void, GetWorldViewMatrix, (float outMatrix[16]), const)                                                                                   \
    X(const float*, GetWorldMatrix, (), const)                                                                                                  \
    X(const float*, GetViewMatrix, (), const)                                                                                                   \
    X(const float*, GetProjectionMatrix, (), const)                                                                                             \
    X(const float*, GetProjectionMatrixForwarded, (), const)                                                                                    \
    X(void, SetNormalizationBackface, (int mode, bool backface), )                                                                              \
    X(void, SetLightingState, (bool on, bool separateSpecular, int colorMaterial), )                                                            \
    X(void, SetMaterial, (const float ambient[4], const float diffuse[4], const float specular[4], const float emissive[4], float shininess), ) \
    X(void, SetColor, (const float color[4]), )                                                                                                 \
    X(void, SetViewport, (int x, int y, int width, int height), )                                                                               \
    X(void, GetViewport, (int outValues[4]), const)                                                                                             \
    X(void, SetScissorRect, (int x, int y, int width, int height), )                                                                            \
    X(void, DisableScissor, (), )                                                                                                               \
    X(bool, IsScissorEnabled, (), const)                                                                                                        \
    X(void, GetScissorRect, (int outValues[4]), const)

// Texture units and combiners, programs, lights and fog.
#define ZORVO_GFX_DEVICE_TEXTURE_UNIT_OPERATIONS(X)                                                                                               \
    /* Null when the device cannot express the stages. */                                                                                         \
    X(TextureCombinersHandle, CreateTextureCombiners, (int count, const TextureCombinerDesc* stages, const Vantrel::PropertySheet* properties), ) \
    /* Frees the combiners and nulls the handle. */                                                                                               \
    X(void, DeleteTextureCombiners, (TextureCombinersHandle& combiners), )                                                                        \
    X(void, SetTextureCombiners, (TextureCombinersHandle combiners, const Vantrel::PropertySheet* properties), )                                  \
    X(void, SetTexture, (int unit, TextureID texture, int dimension), )                                                                           \
    X(void, SetTextureParams, (TextureID texture, int dimension, int filter, const TextureSamplerParams& params), )                               \
    X(void, SetTextureBias, (int unit, float bias), )                                                                                             \
    X(void, SetTextureTransform, (int unit, int dimension, int texGen, bool identity, const float matrix[16]), )                                  \
    X(void, SetMaterialProperties, (const MaterialPropertyBlock& block), )                                                                        \
    /* Both null: fixed function. */                                                                                                              \
    X(void, SetShaders, (Vantrel::Program* vertexProgram, Vantrel::Program* fragmentProgram, const Vantrel::PropertySheet* properties), )         \
    X(bool, IsShaderActive, (), const)                                                                                                            \
    X(void, DestroyGpuProgram, (Vantrel::Program* program), )                                                                                     \
    X(void, DisableLights, (int startLight), )                                                                                                    \
    X(void, SetLight, (int light, const GfxLightDesc& desc), )                                                                                    \
    X(void, SetAmbient, (const float ambient[4]), )                                                                                               \
    X(void, EnableFog, (const FogParams& fog), )                                                                                                  \
    X(void, DisableFog, (), )

// Vertex buffers.
#define ZORVO_GFX_DEVICE_BUFFER_OPERATIONS(X)                                 \
    /* New buffers are linked into the live-buffer list (RegisterLiveVBO). */ \
    X(VBO*, CreateVBO, (), )                                                  \
    X(void, DeleteVBO, (VBO* vbo), )                                          \
    /* The device's one per-frame buffer, created on first use. */            \
    X(DynamicVBO&, GetDynamicVBO, (), )

// Render surfaces and targets, texture upload.
#define ZORVO_GFX_DEVICE_TARGET_OPERATIONS(X)                                                                                                                                                    \
    /* flags: RenderSurfaceCreateFlags. */                                                                                                                                                       \
    X(RenderSurfaceHandle, CreateRenderColorSurface, (TextureID texture, int width, int height, int format, uint32_t flags), )                                                                   \
    X(RenderSurfaceHandle, CreateRenderDepthSurface, (TextureID texture, int width, int height, int depthFormat), )                                                                              \
    X(void, DestroyRenderSurface, (RenderSurfaceHandle& surface), )                                                                                                                              \
    /* Null colour and depth: the screen. */                                                                                                                                                     \
    X(bool, SetRenderTargets, (int count, RenderSurfaceHandle* colorSurfaces, RenderSurfaceHandle depthSurface, int mipLevel, int face), )                                                       \
    X(RenderSurfaceHandle, GetActiveRenderColorSurface, (int index), )                                                                                                                           \
    X(RenderSurfaceHandle, GetActiveRenderDepthSurface, (), )                                                                                                                                    \
    X(void, UploadTexture2D, (TextureID texture, int dimension, const uint8_t* data, int width, int height, TextureFormat format, int mipCount, uint32_t uploadFlags, int masterTextureLimit), ) \
    X(void, UploadTextureSubData2D, (TextureID texture, const uint8_t* data, int mipLevel, int x, int y, int width, int height, TextureFormat format), )                                         \
    /* data holds the six faces one after another, faceDataSize bytes each. */                                                                                                                   \
    X(void, UploadTextureCube, (TextureID texture, const uint8_t* data, int faceDataSize, int size, TextureFormat format, int mipCount), )                                                       \
    X(void, UploadTexture3D, (TextureID texture, const uint8_t* data, int width, int height, int depth, TextureFormat format, int mipCount), )                                                   \
    X(void, DeleteTexture, (TextureID texture), )

// The frame, immediate mode, read-back, draw preparation and context loss.
#define ZORVO_GFX_DEVICE_FRAME_OPERATIONS(X)                                                                                      \
    X(void, BeginFrame, (), )                                                                                                     \
    X(void, EndFrame, (), )                                                                                                       \
    X(bool, NeedsFrameBracket, (), const)                                                                                         \
    X(void, PresentFrame, (), )                                                                                                   \
    X(bool, IsValidState, (), )                                                                                                   \
    X(void, FinishRendering, (), )                                                                                                \
    X(void, ImmediateVertex, (float x, float y, float z), )                                                                       \
    X(void, ImmediateNormal, (float x, float y, float z), )                                                                       \
    X(void, ImmediateColor, (float r, float g, float b, float a), )                                                               \
    X(void, ImmediateTexCoordAll, (float x, float y, float z), )                                                                  \
    X(void, ImmediateTexCoord, (int unit, float x, float y, float z), )                                                           \
    X(void, ImmediateBegin, (int primitiveKind), )                                                                                \
    X(void, ImmediateEnd, (), )                                                                                                   \
    /* RGBA bytes of a rectangle of the current target. */                                                                        \
    X(bool, ReadPixels, (int x, int y, int width, int height, uint8_t* outData), )                                                \
    X(bool, ReadbackImage, (ImageReference& image, int x, int y, int width, int height, int destX, int destY), )                  \
    X(void, GrabIntoRenderTexture, (RenderSurfaceHandle color, RenderSurfaceHandle depth, int x, int y, int width, int height), ) \
    /* The last step before every GL draw call. */                                                                                \
    X(void, BeforeDrawCall, (bool immediateMode), )                                                                               \
    X(bool, UnitUsesPositionTexGen, (int unit), const)                                                                            \
    X(bool, UnitUsesNormalTexGen, (int unit), const)                                                                              \
    X(bool, AnyUnitUsesPositionTexGen, (), const)                                                                                 \
    X(bool, AnyUnitUsesNormalTexGen, (), const)                                                                                   \
    /* Recreates what GL lost with the context and invalidates all state. */                                                      \
    X(void, ResetDynamicResources, (), )

#define ZORVO_GFX_DEVICE_OPERATIONS(X) \
    ZORVO_GFX_DEVICE_STATE_OPERATIONS(X) \
    ZORVO_GFX_DEVICE_TRANSFORM_OPERATIONS(X) \
    ZORVO_GFX_DEVICE_TEXTURE_UNIT_OPERATIONS(X) \
    ZORVO_GFX_DEVICE_BUFFER_OPERATIONS(X) \
    ZORVO_GFX_DEVICE_TARGET_OPERATIONS(X) \
    ZORVO_GFX_DEVICE_FRAME_OPERATIONS(X)

#define ZORVO_GFX_DEVICE_PURE_VIRTUAL(result, name, parameters, qualifiers) \
    virtual result name parameters qualifiers = 0;
#define ZORVO_GFX_DEVICE_OVERRIDE(result, name, parameters, qualifiers) result name parameters qualifiers override;
