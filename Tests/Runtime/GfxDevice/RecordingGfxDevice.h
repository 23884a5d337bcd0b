#pragma once

// A device without GL for the interface-level tests: it keeps the matrices
// and state it is given and records what reaches its buffers, so the base
// bodies (batching, statistics, programs) can be checked without pixels.

#include <cstring>
#include <type_traits>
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

// Every operation of the device list with an empty body and a zero result,
// except the buffer operations, which a test device must provide.
template <class Result>
Result NullDeviceResult()
{
    if constexpr (!std::is_void_v<Result>)
        return Result{};
}

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-parameter"
#define ZORVO_NULL_GFX_DEVICE_OPERATION(result, name, parameters, qualifiers) \
    result name parameters qualifiers override { return NullDeviceResult<result>(); }

class NullGfxDevice : public GfxDevice
{
public:
    ZORVO_GFX_DEVICE_STATE_OPERATIONS(ZORVO_NULL_GFX_DEVICE_OPERATION)
    ZORVO_GFX_DEVICE_TRANSFORM_OPERATIONS(ZORVO_NULL_GFX_DEVICE_OPERATION)
    ZORVO_GFX_DEVICE_TEXTURE_UNIT_OPERATIONS(ZORVO_NULL_GFX_DEVICE_OPERATION)
    ZORVO_GFX_DEVICE_TARGET_OPERATIONS(ZORVO_NULL_GFX_DEVICE_OPERATION)
    ZORVO_GFX_DEVICE_FRAME_OPERATIONS(ZORVO_NULL_GFX_DEVICE_OPERATION)
};

#undef ZORVO_NULL_GFX_DEVICE_OPERATION
#pragma GCC diagnostic pop

class RecordingGfxDevice : public NullGfxDevice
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
    void GetViewport(int outValues[4]) const override { std::memset(outValues, 0, sizeof(int) * 4); }
    void GetScissorRect(int outValues[4]) const override { std::memset(outValues, 0, sizeof(int) * 4); }
    void DeleteTextureCombiners(TextureCombinersHandle& combiners) override { combiners = nullptr; }
    VBO* CreateVBO() override
    {
        VBO* vbo = new RecordingVBO(m_World.GetPtr());
        RegisterLiveVBO(*vbo);
        return vbo;
    }
    void DeleteVBO(VBO* vbo) override { delete vbo; }
    DynamicVBO& GetDynamicVBO() override { return dynamicVBO; }
    void DestroyRenderSurface(RenderSurfaceHandle& surface) override { surface = nullptr; }
    bool SetRenderTargets(int, RenderSurfaceHandle*, RenderSurfaceHandle, int, int) override { return true; }
    bool IsValidState() override { return true; }
    bool UnitUsesPositionTexGen(int) const override { return positionTexGen; }
    bool UnitUsesNormalTexGen(int) const override { return normalTexGen; }
    bool AnyUnitUsesPositionTexGen() const override { return positionTexGen; }
    bool AnyUnitUsesNormalTexGen() const override { return normalTexGen; }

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
