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
#include "Runtime/GfxDevice/GfxDeviceOperations.h"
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

    ZORVO_GFX_DEVICE_OPERATIONS(ZORVO_GFX_DEVICE_PURE_VIRTUAL)

    // The operations below have a body a device may keep.
    virtual void SetMaxQueuedFrames(int count) { m_MaxBufferedFrames = count; }

    // The property-sheet forms resolve their shader-language values through
    // the installed resolver (ShaderValueResolver.h), then set.
    virtual void SetBlendStateResolved(const DeviceBlendState* state, const Vantrel::FloatValue& alphaRef,
                                       const Vantrel::PropertySheet* properties);

    // SetWorldMatrix, then SetNormalizationBackface(type & 6, type & 8).
    virtual void SetWorldMatrixAndType(const float matrix[16], int transformType);
    // "zorvo_Scale" becomes (0, 0, 0, value).
    virtual void SetInverseScale(float value);

    virtual void SetMaterialResolved(const Vantrel::VectorValue& ambient, const Vantrel::VectorValue& diffuse,
                                     const Vantrel::VectorValue& specular, const Vantrel::VectorValue& emissive,
                                     const Vantrel::FloatValue& shininess, const Vantrel::PropertySheet* properties);
    virtual void SetColorResolved(const Vantrel::VectorValue& color, const Vantrel::PropertySheet* properties);

    // The program for a text this device can run (see GpuProgram.h); null
    // otherwise, with empty and unrecognised texts added to the error list.
    virtual GpuProgram* CreateGpuProgram(Vantrel::Program& owner, const char* text, ProgramErrorSink& errors);

    virtual void EnableFogResolved(int mode, const Vantrel::FloatValue& start, const Vantrel::FloatValue& end,
                                   const Vantrel::FloatValue& density, const Vantrel::VectorValue& color,
                                   const Vantrel::PropertySheet* properties);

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

    virtual bool SetRenderTarget(int count, RenderSurfaceHandle* colorSurfaces, RenderSurfaceHandle depthSurface,
                                 int mipLevel, int face);
    virtual void DiscardContents(RenderSurfaceHandle) {}
    // Both sides at most the capability record's maximum render-texture size.
    virtual bool IsRenderTargetSizeSupported(int width, int height) const;
    virtual void OnRenderSurfaceCreated(RenderSurfaceHandle) {}

    // Atomic: textures are also created on the loading thread. The first ID is 1.
    virtual TextureID CreateTextureID();
    // IDs are never reused.
    virtual void FreeTextureID(TextureID) {}

    virtual void BeginFrameForwarded() { BeginFrame(); }
    // How the application shell presents the frame (it copies the frame
    // statistics first).
    void SetPresentHandler(std::function<void()> present) { m_Present = std::move(present); }
    virtual bool HandleInvalidState() { return true; }
    virtual int InsertFence() { return 0; }
    virtual int GetNextFence() { return 0; }
    virtual void WaitOnFence(int) {}

    virtual void ResetFrameStats() { m_Stats.ResetFrame(); }
    virtual void BeginFrameStats() { m_Stats.BeginFrameStats(); }
    virtual void EndFrameStats() { m_Stats.EndFrameStats(); }
    virtual void SaveFrameStats() { m_Stats.Save(); }
    virtual void RestoreFrameStats() { m_Stats.Restore(); }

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
