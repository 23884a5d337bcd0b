#pragma once

// The one rendering interface of the engine. Every draw, state change,
// texture upload, render-target switch and present goes through the single
// current device; GfxDeviceGLES20 and GfxDeviceGLES implement it.

#include <cstdint>
#include <functional>
#include <thread>
#include <vector>

#include "Runtime/GfxDevice/BuiltinShaderParams.h"
#include "Runtime/GfxDevice/ChannelAssigns.h"
#include "Runtime/GfxDevice/GfxDeviceStats.h"
#include "Runtime/GfxDevice/GfxDeviceTypes.h"
#include "Runtime/GfxDevice/GpuProgramParameters.h"
#include "Runtime/GfxDevice/TexEnvData.h"
#include "Runtime/Graphics/Image/TextureFormat.h"
#include "Runtime/GfxDevice/VBO.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Math/Vector4.h"
#include "Runtime/Utilities/LinkedList.h"

class GpuProgram;
class MaterialPropertyBlock;
class ProgramErrorSink;
class RenderTexture;
struct ImageReference;
struct SkinningJob;
struct TextureCombinerDesc;
namespace Vantrel
{
class PropertySheet;
class Program;
struct FloatValue;
struct VectorValue;
}

// The values of the built-in shader parameters, written by their owners
// (lights, camera, time, fog, shadows) and read by the shader system.
struct BuiltinShaderParamValues
{
    Vector4f vectors[kShaderVecCount];
    Matrix4x4f matrices[kShaderMatPropCount];
    TexEnvData texEnvs[kShaderTexEnvCount];

    BuiltinShaderParamValues();
};

class GfxDevice
{
public:
    GfxDevice();
    // Clears the live-buffer list (the buffers are unlinked, not deleted).
    virtual ~GfxDevice();
    GfxDevice(const GfxDevice&) = delete;
    GfxDevice& operator=(const GfxDevice&) = delete;

    // Forgets every cached GL state so the next set operation reaches GL.
    virtual void InvalidateState() = 0;
    virtual void SetMaxQueuedFrames(int count) { m_MaxBufferedFrames = count; }
    virtual void InvalidateCombinerCache() = 0;

    virtual void Clear(int clearFlags, const float color[4], float depth, int stencil) = 0;
    virtual void SetProjectionFlip(bool flip) = 0;
    virtual bool GetProjectionFlip() const = 0;

    virtual const DeviceBlendState* CreateBlendState(const BlendStateDesc& state) = 0;
    virtual const DeviceDepthState* CreateDepthState(const DepthStateDesc& state) = 0;
    virtual const DeviceStencilState* CreateStencilState(const StencilStateDesc& state) = 0;
    virtual const DeviceRasterState* CreateRasterState(const RasterStateDesc& state) = 0;
    // The property-sheet forms resolve their shader-language values through
    // the installed resolver (ShaderValueResolver.h), then set.
    virtual void SetBlendStateResolved(const DeviceBlendState* state, const Vantrel::FloatValue& alphaRef,
                                       const Vantrel::PropertySheet* properties);
    virtual void SetBlendState(const DeviceBlendState* state, float alphaRef) = 0;
    virtual void SetRasterState(const DeviceRasterState* state) = 0;
    virtual void SetDepthState(const DeviceDepthState* state) = 0;
    virtual void SetStencilState(const DeviceStencilState* state, int stencilRef) = 0;
    virtual void SetSRGBWrite(bool enable) = 0;
    virtual bool GetSRGBWrite() = 0;
    virtual void SetInvertCulling(bool invert) = 0;

    // SetWorldMatrix, then SetNormalizationBackface(type & 6, type & 8).
    virtual void SetWorldMatrixAndType(const float matrix[16], int transformType);
    virtual void SetWorldMatrix(const float matrix[16]) = 0;
    virtual void SetViewMatrix(const float matrix[16]) = 0;
    virtual void SetProjectionMatrix(const float matrix[16]) = 0;
    virtual void GetWorldViewMatrix(float outMatrix[16]) const = 0;
    virtual const float* GetWorldMatrix() const = 0;
    virtual const float* GetViewMatrix() const = 0;
    virtual const float* GetProjectionMatrix() const = 0;
    virtual const float* GetProjectionMatrixForwarded() const = 0;
    // "zorvo_Scale" becomes (0, 0, 0, value).
    virtual void SetInverseScale(float value);
    virtual void SetNormalizationBackface(int mode, bool backface) = 0;

    virtual void SetLightingState(bool on, bool separateSpecular, int colorMaterial) = 0;
    virtual void SetMaterialResolved(const Vantrel::VectorValue& ambient, const Vantrel::VectorValue& diffuse,
                                     const Vantrel::VectorValue& specular, const Vantrel::VectorValue& emissive,
                                     const Vantrel::FloatValue& shininess, const Vantrel::PropertySheet* properties);
    virtual void SetMaterial(const float ambient[4], const float diffuse[4], const float specular[4],
                             const float emissive[4], float shininess) = 0;
    virtual void SetColorResolved(const Vantrel::VectorValue& color, const Vantrel::PropertySheet* properties);
    virtual void SetColor(const float color[4]) = 0;
    virtual void SetViewport(int x, int y, int width, int height) = 0;
    virtual void GetViewport(int outValues[4]) const = 0;
    virtual void SetScissorRect(int x, int y, int width, int height) = 0;
    virtual void DisableScissor() = 0;
    virtual bool IsScissorEnabled() const = 0;
    virtual void GetScissorRect(int outValues[4]) const = 0;

    // Null when the device cannot express the stages.
    virtual TextureCombinersHandle CreateTextureCombiners(int count, const TextureCombinerDesc* stages,
                                                          const Vantrel::PropertySheet* properties) = 0;
    // Frees the combiners and nulls the handle.
    virtual void DeleteTextureCombiners(TextureCombinersHandle& combiners) = 0;
    virtual void SetTextureCombiners(TextureCombinersHandle combiners, const Vantrel::PropertySheet* properties) = 0;
    virtual void SetTexture(int unit, TextureID texture, int dimension) = 0;
    virtual void SetTextureParams(TextureID texture, int dimension, int filter, const TextureSamplerParams& params) = 0;
    virtual void SetTextureBias(int unit, float bias) = 0;
    virtual void SetTextureTransform(int unit, int dimension, int texGen, bool identity, const float matrix[16]) = 0;
    virtual void SetMaterialProperties(const MaterialPropertyBlock& block) = 0;

    // The program for a text this device can run (see GpuProgram.h); null
    // otherwise, with empty and unrecognised texts added to the error list.
    virtual GpuProgram* CreateGpuProgram(Vantrel::Program& owner, const char* text, ProgramErrorSink& errors);
    // Both null: fixed function.
    virtual void SetShaders(Vantrel::Program* vertexProgram, Vantrel::Program* fragmentProgram,
                            const Vantrel::PropertySheet* properties) = 0;
    virtual bool IsShaderActive() const = 0;
    virtual void DestroyGpuProgram(Vantrel::Program* program) = 0;

    virtual void DisableLights(int startLight) = 0;
    virtual void SetLight(int light, const GfxLightDesc& desc) = 0;
    virtual void SetAmbient(const float ambient[4]) = 0;
    virtual void EnableFogResolved(int mode, const Vantrel::FloatValue& start, const Vantrel::FloatValue& end,
                                   const Vantrel::FloatValue& density, const Vantrel::VectorValue& color,
                                   const Vantrel::PropertySheet* properties);
    virtual void EnableFog(const FogParams& fog) = 0;
    virtual void DisableFog() = 0;

    // New buffers are linked into the live-buffer list (RegisterLiveVBO).
    virtual VBO* CreateVBO() = 0;
    virtual void DeleteVBO(VBO* vbo) = 0;
    // The device's one per-frame buffer, created on first use.
    virtual DynamicVBO& GetDynamicVBO() = 0;

    // CPU skinning of one batch of meshes: reserve, skin each, end.
    virtual void BeginSkinning(int count);
    // Skins into the buffer's mapped vertex stream, or into the job's own
    // output without a buffer; the job's bone matrices are freed either way.
    // False when the buffer cannot be mapped.
    virtual bool SkinMesh(SkinningJob& job, VBO* vertexBuffer);
    virtual void EndSkinning();
    bool IsSkinningActive() const { return m_SkinningActive; }
    int GetSkinningJobCount() const { return static_cast<int>(m_SkinningJobs.size()); }

    virtual void BeginStaticBatching(const VertexChannelBindings& bindings, bool strip);
    // Appends indexCount 16-bit indices read from indexData at firstIndexByte.
    virtual void StaticBatchMesh(int firstVertex, int vertexCount, const uint16_t* indexData, size_t firstIndexByte,
                                 int indexCount);
    // Draws the collected indices from the buffer with one world matrix.
    virtual void EndStaticBatching(VBO& vbo, const Matrix4x4f& world, int transformType,
                                   uint32_t lackingChannelMask);
    virtual void BeginDynamicBatching(const VertexChannelBindings& bindings, uint32_t channelMask, int maxVertices,
                                      int maxIndices, bool strip);
    // Transforms the vertices into the batch; returns the batched vertex count so far.
    virtual int DynamicBatchMesh(const Matrix4x4f& world, const VertexBufferData& vertices, int firstVertex,
                                 int vertexCount, const uint16_t* indexData, size_t firstIndexByte, int indexCount);
    virtual void EndDynamicBatching(int transformType);

    // flags: RenderSurfaceCreateFlags.
    virtual RenderSurfaceHandle CreateRenderColorSurface(TextureID texture, int width, int height, int format,
                                                         uint32_t flags) = 0;
    virtual RenderSurfaceHandle CreateRenderDepthSurface(TextureID texture, int width, int height,
                                                         int depthFormat) = 0;
    virtual void DestroyRenderSurface(RenderSurfaceHandle& surface) = 0;
    // Null colour and depth: the screen.
    virtual bool SetRenderTargets(int count, RenderSurfaceHandle* colorSurfaces, RenderSurfaceHandle depthSurface,
                                  int mipLevel, int face) = 0;
    virtual bool SetRenderTarget(int count, RenderSurfaceHandle* colorSurfaces, RenderSurfaceHandle depthSurface,
                                 int mipLevel, int face);
    virtual void DiscardContents(RenderSurfaceHandle) {}
    virtual RenderSurfaceHandle GetActiveRenderColorSurface(int index) = 0;
    virtual RenderSurfaceHandle GetActiveRenderDepthSurface() = 0;
    // Both sides at most the capability record's maximum render-texture size.
    virtual bool IsRenderTargetSizeSupported(int width, int height) const;
    virtual void OnRenderSurfaceCreated(RenderSurfaceHandle) {}

    // Atomic: textures are also created on the loading thread. The first ID is 1.
    virtual TextureID CreateTextureID();
    // IDs are never reused.
    virtual void FreeTextureID(TextureID) {}
    virtual void UploadTexture2D(TextureID texture, int dimension, const uint8_t* data, int width, int height,
                                 TextureFormat format, int mipCount, uint32_t uploadFlags, int masterTextureLimit) = 0;
    virtual void UploadTextureSubData2D(TextureID texture, const uint8_t* data, int mipLevel, int x, int y, int width,
                                        int height, TextureFormat format) = 0;
    // data holds the six faces one after another, faceDataSize bytes each.
    virtual void UploadTextureCube(TextureID texture, const uint8_t* data, int faceDataSize, int size,
                                   TextureFormat format, int mipCount) = 0;
    virtual void UploadTexture3D(TextureID texture, const uint8_t* data, int width, int height, int depth,
                                 TextureFormat format, int mipCount) = 0;
    virtual void DeleteTexture(TextureID texture) = 0;

    virtual void BeginFrame() = 0;
    virtual void BeginFrameForwarded() { BeginFrame(); }
    virtual void EndFrame() = 0;
    virtual bool NeedsFrameBracket() const = 0;
    virtual void PresentFrame() = 0;
    // How the application shell presents the frame (it copies the frame
    // statistics first).
    void SetPresentHandler(std::function<void()> present) { m_Present = std::move(present); }
    virtual bool IsValidState() = 0;
    virtual bool HandleInvalidState() { return true; }
    virtual void FinishRendering() = 0;
    virtual int InsertFence() { return 0; }
    virtual int GetNextFence() { return 0; }
    virtual void WaitOnFence(int) {}

    virtual void ImmediateVertex(float x, float y, float z) = 0;
    virtual void ImmediateNormal(float x, float y, float z) = 0;
    virtual void ImmediateColor(float r, float g, float b, float a) = 0;
    virtual void ImmediateTexCoordAll(float x, float y, float z) = 0;
    virtual void ImmediateTexCoord(int unit, float x, float y, float z) = 0;
    virtual void ImmediateBegin(int primitiveKind) = 0;
    virtual void ImmediateEnd() = 0;

    // RGBA bytes of a rectangle of the current target.
    virtual bool ReadPixels(int x, int y, int width, int height, uint8_t* outData) = 0;
    virtual bool ReadbackImage(ImageReference& image, int x, int y, int width, int height, int destX, int destY) = 0;
    virtual void GrabIntoRenderTexture(RenderSurfaceHandle color, RenderSurfaceHandle depth, int x, int y, int width,
                                       int height) = 0;
    // The last step before every GL draw call.
    virtual void BeforeDrawCall(bool immediateMode) = 0;

    virtual bool UnitUsesPositionTexGen(int unit) const = 0;
    virtual bool UnitUsesNormalTexGen(int unit) const = 0;
    virtual bool AnyUnitUsesPositionTexGen() const = 0;
    virtual bool AnyUnitUsesNormalTexGen() const = 0;

    virtual void ResetFrameStats() { m_Stats.ResetFrame(); }
    virtual void BeginFrameStats() { m_Stats.BeginFrameStats(); }
    virtual void EndFrameStats() { m_Stats.EndFrameStats(); }
    virtual void SaveFrameStats() { m_Stats.Save(); }
    virtual void RestoreFrameStats() { m_Stats.Restore(); }

    // Recreates what GL lost with the context and invalidates all state.
    virtual void ResetDynamicResources() = 0;
    // What a reset brings back from the layers above the device: render
    // textures released, shaders parsed and textures uploaded again. The
    // player installs it at start-up.
    void SetReloadResourcesHandler(std::function<void()> reload) { m_ReloadResources = std::move(reload); }
    virtual int GetDefaultRTFormat() const { return kRTFormatARGB32; }
    virtual int GetDefaultHDRRTFormat() const { return kRTFormatARGBHalf; }
    virtual void IssuePluginEvent(int) {}

    GfxDeviceStats& GetFrameStats() { return m_Stats; }
    const GfxDeviceStats& GetFrameStats() const { return m_Stats; }
    BuiltinShaderParamValues& GetBuiltinParamValues() { return m_BuiltinParamValues; }
    const BuiltinShaderParamValues& GetBuiltinParamValues() const { return m_BuiltinParamValues; }
    const FogParams& GetFogParams() const { return m_FogParams; }
    FogParams& GetFogParams() { return m_FogParams; }
    int GetRenderer() const { return m_Renderer; }
    RenderTexture* GetActiveRenderTexture() const { return m_ActiveRenderTexture; }
    void SetActiveRenderTexture(RenderTexture* texture) { m_ActiveRenderTexture = texture; }
    bool UsesOpenGLTextureCoords() const { return m_UsesOpenGLTextureCoords; }
    bool UsesHalfTexelOffset() const { return m_UsesHalfTexelOffset; }
    int GetMaxBufferedFrames() const { return m_MaxBufferedFrames; }
    // The built-in matrix binding of the current program (or the default table).
    const BuiltinMatrixParam* GetBuiltinMatrixParamBinding() const { return m_BuiltinMatrixParamBinding; }
    void SetBuiltinMatrixParamBinding(const BuiltinMatrixParam* binding)
    {
        m_BuiltinMatrixParamBinding = binding ? binding : m_DefaultBuiltinMatrixParams;
    }

protected:
    // Runs the shell's present; false when none is set.
    bool PresentThroughShell()
    {
        if (!m_Present)
            return false;
        m_Present();
        return true;
    }
    // The base reset step a device runs after building its own members:
    // default matrix binding, cleared statistics, the screen as target.
    void OnCreate();
    void RegisterLiveVBO(VBO& vbo);
    List<VBO>& GetLiveVBOs() { return m_LiveVBOs; }
    // IDs come from a counter, so GL learns of a name only when the device
    // first binds it; foreign GL code creating its own textures before that
    // (the AR library's camera picture) would be handed the same name. On the
    // thread that made the device, generates names until GL gives one past
    // every issued ID, which holds them all, and has the counter go on from
    // there. generate is the device's glGenTextures for one name. The name
    // held for the next ID is kept until that ID is issued, so frames that
    // issue none generate none.
    void ReserveIssuedTextureIDs(void (*generate)(unsigned int* name));
    // Deletes the held name when no ID has taken it; the device's destructor
    // runs it with its glDeleteTextures for one name.
    void ReleaseHeldTextureName(void (*erase)(const unsigned int* name));
    // The base's step of ResetDynamicResources, once the device's own GL
    // objects are back: the held name went with the context, then the
    // reload handler runs.
    void ReloadResourcesAfterContextLoss();

    BuiltinShaderParamValues m_BuiltinParamValues;
    FogParams m_FogParams;
    GfxDeviceStats m_Stats;
    int m_Renderer = 0;
    RenderTexture* m_ActiveRenderTexture = nullptr;
    const BuiltinMatrixParam* m_BuiltinMatrixParamBinding;
    BuiltinMatrixParam m_DefaultBuiltinMatrixParams[kShaderMatCount];
    bool m_UsesOpenGLTextureCoords = true;
    bool m_UsesHalfTexelOffset = false;
    int m_MaxBufferedFrames = 1;

private:
    std::thread::id m_ContextThread = std::this_thread::get_id();
    // Generated by ReserveIssuedTextureIDs and not issued yet; 0 for none.
    unsigned int m_HeldTextureName = 0;
    bool HoldsUnissuedTextureName() const;
    // The ES 2.0 device builds its GLSL program here; the base has none.
    virtual GpuProgram* CreateGlslEsProgram(Vantrel::Program& owner, const char* source);

    std::function<void()> m_Present;
    std::function<void()> m_ReloadResources;
    List<VBO> m_LiveVBOs;
    std::vector<SkinningJob*> m_SkinningJobs;
    bool m_SkinningActive = false;
};

GfxDevice& GetGfxDevice();
GfxDevice& GetGfxDevice2();
bool IsGfxDevice();
// Process-wide: while set, a device may skip applying the texture combiners it
// applied last when they come again with the same property sheet. The
// vertex-lit render loop sets it while it draws its objects.
void SetGlobalCombinerFlag(bool reuse);
bool GetGlobalCombinerFlag();
void SetGfxDevice(GfxDevice* device);
// Graphics start-up: the application shell's CreateGraphicsDevice makes the
// context and the matching device, which becomes current; true when a
// device exists.
bool InitializeGfxDevice();
// The application shell's device factory (context API 2 first, then 1);
// null without a context.
GfxDevice* CreateGraphicsDevice();

// Unchanged on OpenGL clip-space devices; otherwise y flipped for textures
// and depth remapped from [-1, 1] to [0, 1].
Matrix4x4f GetGPUProjectionMatrix(const Matrix4x4f& projection, bool renderIntoTexture);
int DepthBitsToDepthFormat(int bits);
// Index-count limit of one static batch.
inline constexpr int kStaticBatchIndexLimit = 49152;
inline int GetBatchSizeLimit() { return kStaticBatchIndexLimit; }
