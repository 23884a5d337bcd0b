#pragma once

// The six vertex channels, the vertex description handed to the device, and
// the abstract vertex buffers each device implements: VBO for meshes and
// other static geometry, DynamicVBO for per-frame data (dynamic batches,
// immediate mode).

#include <cstddef>
#include <cstdint>

#include "Runtime/GfxDevice/ChannelAssigns.h"
#include "Runtime/Utilities/LinkedList.h"

enum VertexChannelMaskBits
{
    kChannelMaskVertex = 1 << kShaderChannelVertex,
    kChannelMaskNormal = 1 << kShaderChannelNormal,
    kChannelMaskColor = 1 << kShaderChannelColor,
    kChannelMaskTexCoord0 = 1 << kShaderChannelTexCoord0,
    kChannelMaskTexCoord1 = 1 << kShaderChannelTexCoord1,
    kChannelMaskTangent = 1 << kShaderChannelTangent,
    kChannelMaskAll = 63
};

// Bytes per vertex of a channel (position 12, normal 12, colour 4, uv0 8,
// uv1 8, tangent 16); 0 outside 0..5.
int GetVertexChannelByteSize(int channel);
// Sum of the sizes of the channels in the mask (bits 0 to 5).
int GetVertexSizeFromMask(uint32_t channelMask);

struct StreamInfo
{
    uint32_t channelMask = 0;
    uint32_t offset = 0;
    uint32_t stride = 0;
    uint32_t alignment = 16;
};

inline constexpr int kMaxVertexStreams = 4;

// Vertex data as a caller hands it in: a pointer per channel (null = absent),
// one stride for all (0 = each channel is its own packed array), a stride per
// channel that overrides it (0 = none; a mesh whose channels live in several
// streams sets them), and a copy of the source's streams.
struct VertexBufferData
{
    void* channelData[kShaderChannelCount] = {};
    int stride = 0;
    int channelStrides[kShaderChannelCount] = {};
    StreamInfo streams[kMaxVertexStreams];
    int vertexCount = 0;

    uint32_t GetChannelMask() const;
};

struct IndexBufferData
{
    const void* indices = nullptr;
    int count = 0;
    int elementSize = 2;
};

int GetVertexSize(const VertexBufferData& data);
// Bytes from one vertex's value of the channel to the next: the channel's own
// stride, else the common stride, else the channel's size.
int GetVertexChannelStep(const VertexBufferData& data, int channel);
int GetInterleavedVertexDataSize(const VertexBufferData& data);
// 0 when there is no index data, whatever the count.
int GetIndexDataSize(const IndexBufferData& data);
// Writes the present channels of every vertex densely, channel by channel in
// channel order; returns the vertex size.
int InterleaveVertexChannels(const VertexBufferData& data, void* destination);

class VBO
{
public:
    VBO() : m_LiveNode(this) {}
    // Unlinks the buffer from the device's live-buffer list.
    virtual ~VBO();
    VBO(const VBO&) = delete;
    VBO& operator=(const VBO&) = delete;

    virtual void UpdateVertexData(const VertexBufferData& data) = 0;
    virtual void UpdateIndexData(const IndexBufferData& data) = 0;
    virtual void DrawVBO(const VertexChannelBindings& bindings, size_t firstIndexByte, int indexCount, bool strip,
                         int primitiveCount, int firstVertex, int vertexCount, uint32_t lackingChannelMask) = 0;
    virtual void DrawCustomIndexed(const VertexChannelBindings& bindings, const uint16_t* indices, int indexCount,
                                   bool strip, int primitiveCount, int firstVertex, int vertexCount,
                                   uint32_t lackingChannelMask) = 0;
    // The devices rebuild their GL objects here after a lost context.
    virtual void Recreate() {}
    virtual bool MapVertexStream(VertexBufferData& outData) = 0;
    virtual bool IsVertexBufferLost() const { return false; }
    virtual void UnmapVertexStream() = 0;
    virtual bool IsUsingSourceMemory() const = 0;
    virtual bool IsMapped() const { return m_IsMapped; }
    virtual void SetStreamMode(int mode) { m_StreamMode = mode; }
    virtual void SetSpareFlag(bool flag) { m_SpareFlag = flag; }
    virtual int GetRuntimeMemorySize() const = 0;
    virtual void UnloadSourceData() = 0;

    int GetStreamMode() const { return m_StreamMode; }
    ListNode<VBO>& GetLiveNode() { return m_LiveNode; }

protected:
    int m_VertexSize = 0;
    bool m_IsMapped = false;
    bool m_SpareFlag = false;
    int m_StreamMode = 0;  // 1 = streamed

private:
    ListNode<VBO> m_LiveNode;
};

enum DynamicChunkKind
{
    kDrawIndexedTriangles = 0,
    kDrawTriangleStrip = 1,
    kDrawQuads = 2,
    kDrawIndexedTriangleStrip = 3
};

// Two triangles per quad of four vertices v..v+3: (v+1, v+2, v), (v+2, v+3, v).
void FillQuadIndices(uint16_t* indices, int quadCount);

class DynamicVBO
{
public:
    DynamicVBO() = default;
    virtual ~DynamicVBO() = default;
    DynamicVBO(const DynamicVBO&) = delete;
    DynamicVBO& operator=(const DynamicVBO&) = delete;

    // Locks writable room for one chunk of up to maxVertices vertices of
    // the channels in channelMask and up to maxIndices 16-bit indices.
    virtual bool GetChunk(uint32_t channelMask, int maxVertices, int maxIndices, DynamicChunkKind kind,
                          void** outVertices, void** outIndices) = 0;
    // Closes the chunk and points the channels into its vertices; an empty
    // chunk (no vertices, or an indexed one without indices) draws nothing.
    virtual void ReleaseChunk(int actualVertices, int actualIndices);
    virtual void DrawChunk(const VertexChannelBindings& bindings, int primitiveCount) = 0;
    virtual void Recreate() {}

protected:
    // Start of the memory the open chunk's vertices were written to.
    virtual uint8_t* GetChunkVertexMemory() = 0;
    // A chunk whose memory could not be had: the draw is refused, never handed a null block.
    bool RefuseChunk(const char* block, size_t bytes);

    // Where each channel of the last chunk starts, null for absent ones.
    void* m_ChunkChannels[kShaderChannelCount] = {};
    // The open or last chunk.
    bool m_LendedChunk = false;
    DynamicChunkKind m_LastChunkKind = kDrawIndexedTriangles;
    uint32_t m_LastChunkChannelMask = 0;
    int m_LastChunkStride = 0;
    int m_LastChunkVertices = 0;
    int m_LastChunkIndices = 0;
};
