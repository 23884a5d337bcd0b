#pragma once

// A device without GL for the interface-level tests: it keeps the matrices
// and state it is given and records what reaches its buffers, so the base
// bodies (batching, statistics, programs) can be checked without pixels.

#include <cstring>
#include <utility>
#include <vector>

#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/VBO.h"

struct RecordedDraw
{
    std::vector<uint16_t> indices;
    bool strip = false;
    int primitiveCount = 0;
    int firstVertex = 0;
    int vertexCount = 0;
    uint32_t lackingChannelMask = 0;
    Matrix4x4f world;
};

class RecordingVBO : public VBO
{
public:
    explicit RecordingVBO(const float* currentWorld) : m_CurrentWorld(currentWorld) {}

    void UpdateVertexData(const VertexBufferData&) override {}
    void UpdateIndexData(const IndexBufferData&) override {}
    void DrawVBO(const VertexChannelBindings&, size_t, int, bool, int, int, int, uint32_t) override {}
    void DrawCustomIndexed(const VertexChannelBindings&, const uint16_t* indices, int indexCount, bool strip,
                           int primitiveCount, int firstVertex, int vertexCount, uint32_t lackingChannelMask) override
    {
        RecordedDraw draw;
        draw.indices.assign(indices, indices + indexCount);
        draw.strip = strip;
        draw.primitiveCount = primitiveCount;
        draw.firstVertex = firstVertex;
        draw.vertexCount = vertexCount;
        draw.lackingChannelMask = lackingChannelMask;
        draw.world = Matrix4x4f(m_CurrentWorld);
        draws.push_back(draw);
    }
    bool MapVertexStream(VertexBufferData&) override { return false; }
    void UnmapVertexStream() override {}
    bool IsUsingSourceMemory() const override { return false; }
    int GetRuntimeMemorySize() const override { return 0; }
    void UnloadSourceData() override {}

    std::vector<RecordedDraw> draws;

private:
    const float* m_CurrentWorld;
};

// Per-frame data goes into plain arrays, as the ES 2.0 device keeps it in
// client memory.
class RecordingDynamicVBO : public DynamicVBO
{
public:
    struct Chunk
    {
        uint32_t channelMask = 0;
        DynamicChunkKind kind = kDrawIndexedTriangles;
        std::vector<uint8_t> vertices;
        std::vector<uint16_t> indices;
        int primitiveCount = -1;  // -1 until drawn
    };

    bool GetChunk(uint32_t channelMask, int maxVertices, int maxIndices, DynamicChunkKind kind, void** outVertices,
                  void** outIndices) override
    {
        if (failNextChunk)
        {
            failNextChunk = false;
            return false;
        }
        Chunk chunk;
        chunk.channelMask = channelMask;
        chunk.kind = kind;
        chunk.vertices.resize(static_cast<size_t>(maxVertices) * GetVertexSizeFromMask(channelMask));
        chunk.indices.resize(maxIndices);
        chunks.push_back(std::move(chunk));
        *outVertices = chunks.back().vertices.data();
        *outIndices = chunks.back().indices.data();
        return true;
    }
    void ReleaseChunk(int actualVertices, int actualIndices) override
    {
        Chunk& chunk = chunks.back();
        chunk.vertices.resize(static_cast<size_t>(actualVertices) * GetVertexSizeFromMask(chunk.channelMask));
        chunk.indices.resize(actualIndices);
    }
    void DrawChunk(const VertexChannelBindings&, int primitiveCount) override
    {
        chunks.back().primitiveCount = primitiveCount;
    }

protected:
    uint8_t* GetChunkVertexMemory() override { return chunks.back().vertices.data(); }

public:
    std::vector<Chunk> chunks;
    bool failNextChunk = false;
};

class RecordingGfxDevice : public GfxDevice
{
public:
    explicit RecordingGfxDevice(int renderer = kGfxRendererOpenGLES20)
    {
        OnCreate();
        InvalidateState();
        m_Renderer = renderer;
        m_World.SetIdentity();
        m_View.SetIdentity();
        m_Proj.SetIdentity();
    }

    void InvalidateState() override {}
    void InvalidateCombinerCache() override {}
    void Clear(int, const float*, float, int) override {}
    void SetProjectionFlip(bool) override {}
    bool GetProjectionFlip() const override { return false; }
    const DeviceBlendState* CreateBlendState(const BlendStateDesc&) override { return nullptr; }
    const DeviceDepthState* CreateDepthState(const DepthStateDesc&) override { return nullptr; }
    const DeviceStencilState* CreateStencilState(const StencilStateDesc&) override { return nullptr; }
    const DeviceRasterState* CreateRasterState(const RasterStateDesc&) override { return nullptr; }
    void SetBlendState(const DeviceBlendState*, float) override {}
    void SetRasterState(const DeviceRasterState*) override {}
    void SetDepthState(const DeviceDepthState*) override {}
    void SetStencilState(const DeviceStencilState*, int) override {}
    void SetSRGBWrite(bool) override {}
    bool GetSRGBWrite() override { return false; }
    void SetInvertCulling(bool) override {}
    void SetWorldMatrix(const float matrix[16]) override
    {
        m_World = Matrix4x4f(matrix);
        ++worldMatrixSets;
    }
    void SetViewMatrix(const float matrix[16]) override { m_View = Matrix4x4f(matrix); }
    void SetProjectionMatrix(const float matrix[16]) override { m_Proj = Matrix4x4f(matrix); }
    void GetWorldViewMatrix(float outMatrix[16]) const override
    {
        Matrix4x4f worldView = m_View;
        worldView *= m_World;
        std::memcpy(outMatrix, worldView.GetPtr(), sizeof(float) * 16);
    }
    const float* GetWorldMatrix() const override { return m_World.GetPtr(); }
    const float* GetViewMatrix() const override { return m_View.GetPtr(); }
    const float* GetProjectionMatrix() const override { return m_Proj.GetPtr(); }
    const float* GetProjectionMatrixForwarded() const override { return GetProjectionMatrix(); }
    void SetNormalizationBackface(int mode, bool backface) override
    {
        normalizationMode = mode;
        backfaceMirrored = backface;
    }
    void SetLightingState(bool, bool, int) override {}
    void SetMaterial(const float*, const float*, const float*, const float*, float) override {}
    void SetColor(const float*) override {}
    void SetViewport(int, int, int, int) override {}
    void GetViewport(int outValues[4]) const override { std::memset(outValues, 0, sizeof(int) * 4); }
    void SetScissorRect(int, int, int, int) override {}
    void DisableScissor() override {}
    bool IsScissorEnabled() const override { return false; }
    void GetScissorRect(int outValues[4]) const override { std::memset(outValues, 0, sizeof(int) * 4); }
    TextureCombinersHandle CreateTextureCombiners(int, const TextureCombinerDesc*, const Vantrel::PropertySheet*) override
    {
        return nullptr;
    }
    void DeleteTextureCombiners(TextureCombinersHandle& combiners) override { combiners = nullptr; }
    void SetTextureCombiners(TextureCombinersHandle, const Vantrel::PropertySheet*) override {}
    void SetTexture(int, TextureID, int) override {}
    void SetTextureParams(TextureID, int, int, const TextureSamplerParams&) override {}
    void SetTextureBias(int, float) override {}
    void SetTextureTransform(int, int, int, bool, const float*) override {}
    void SetMaterialProperties(const MaterialPropertyBlock&) override {}
    void SetShaders(Vantrel::Program*, Vantrel::Program*, const Vantrel::PropertySheet*) override {}
    bool IsShaderActive() const override { return false; }
    void DestroyGpuProgram(Vantrel::Program*) override {}
    void DisableLights(int) override {}
    void SetLight(int, const GfxLightDesc&) override {}
    void SetAmbient(const float*) override {}
    void EnableFog(const FogParams&) override {}
    void DisableFog() override {}
    VBO* CreateVBO() override
    {
        VBO* vbo = new RecordingVBO(m_World.GetPtr());
        RegisterLiveVBO(*vbo);
        return vbo;
    }
    void DeleteVBO(VBO* vbo) override { delete vbo; }
    DynamicVBO& GetDynamicVBO() override { return dynamicVBO; }
    RenderSurfaceHandle CreateRenderColorSurface(TextureID, int, int, int, uint32_t) override { return nullptr; }
    RenderSurfaceHandle CreateRenderDepthSurface(TextureID, int, int, int) override { return nullptr; }
    void DestroyRenderSurface(RenderSurfaceHandle& surface) override { surface = nullptr; }
    bool SetRenderTargets(int, RenderSurfaceHandle*, RenderSurfaceHandle, int, int) override { return true; }
    RenderSurfaceHandle GetActiveRenderColorSurface(int) override { return nullptr; }
    RenderSurfaceHandle GetActiveRenderDepthSurface() override { return nullptr; }
    void UploadTexture2D(TextureID, int, const uint8_t*, int, int, TextureFormat, int, uint32_t, int) override {}
    void UploadTextureSubData2D(TextureID, const uint8_t*, int, int, int, int, int, TextureFormat) override {}
    void UploadTextureCube(TextureID, const uint8_t*, int, int, TextureFormat, int) override {}
    void UploadTexture3D(TextureID, const uint8_t*, int, int, int, TextureFormat, int) override {}
    void DeleteTexture(TextureID) override {}
    void BeginFrame() override {}
    void EndFrame() override {}
    bool NeedsFrameBracket() const override { return false; }
    void PresentFrame() override {}
    bool IsValidState() override { return true; }
    void FinishRendering() override {}
    void ImmediateVertex(float, float, float) override {}
    void ImmediateNormal(float, float, float) override {}
    void ImmediateColor(float, float, float, float) override {}
    void ImmediateTexCoordAll(float, float, float) override {}
    void ImmediateTexCoord(int, float, float, float) override {}
    void ImmediateBegin(int) override {}
    void ImmediateEnd() override {}
    bool ReadPixels(int, int, int, int, uint8_t*) override { return false; }
    bool ReadbackImage(ImageReference&, int, int, int, int, int, int) override { return false; }
    void GrabIntoRenderTexture(RenderSurfaceHandle, RenderSurfaceHandle, int, int, int, int) override {}
    void BeforeDrawCall(bool) override {}
    bool UnitUsesPositionTexGen(int) const override { return positionTexGen; }
    bool UnitUsesNormalTexGen(int) const override { return normalTexGen; }
    bool AnyUnitUsesPositionTexGen() const override { return positionTexGen; }
    bool AnyUnitUsesNormalTexGen() const override { return normalTexGen; }
    void ResetDynamicResources() override {}

    size_t CountLiveVBOs()
    {
        size_t count = 0;
        for (auto it = GetLiveVBOs().begin(); it != GetLiveVBOs().end(); ++it)
            ++count;
        return count;
    }

    RecordingDynamicVBO dynamicVBO;
    int worldMatrixSets = 0;
    int normalizationMode = -1;
    bool backfaceMirrored = false;
    bool positionTexGen = false;
    bool normalTexGen = false;

private:
    Matrix4x4f m_World;
    Matrix4x4f m_View;
    Matrix4x4f m_Proj;
};

// Makes a recording device current for one test.
class ScopedRecordingDevice
{
public:
    explicit ScopedRecordingDevice(int renderer = kGfxRendererOpenGLES20) : device(renderer) { SetGfxDevice(&device); }
    ~ScopedRecordingDevice() { SetGfxDevice(nullptr); }

    RecordingGfxDevice device;
};
