#pragma once

// Vertex data on the ES 2.0 device. Static meshes live in GL buffers (three
// in rotation for streamed data) with vertex-array objects cached per
// channel mask; per-draw data (dynamic chunks, immediate mode, caller
// indices) stays in ordinary memory and is drawn with no buffer bound. Both
// feed the fixed attribute locations of the GLSL programs.

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "Runtime/GfxDevice/VBO.h"

class GfxDeviceGLES20;

// Enables and points the attributes the bindings use at the channels
// (byte offsets into the bound buffer, or client addresses).
void SetupVertexAttributesGLES20(GfxDeviceGLES20& device, const VertexChannelBindings& bindings,
                                 void* const channels[kShaderChannelCount], int stride, uint32_t lackingChannelMask);
void ResetVertexAttributesGLES20();
// The attributes currently enabled, one bit per target slot.
uint32_t GetEnabledVertexAttributeMaskGLES20();

// Writable per-draw memory of the device's dynamic buffer (GL_ARRAY_BUFFER:
// vertices, GL_ELEMENT_ARRAY_BUFFER: indices); null for other targets.
void* ReserveDynamicBufferMemory(unsigned target, size_t bytes);
// The GL buffer to draw the reserved memory from: 0, client memory.
unsigned CommitDynamicBufferMemory(size_t bytes);

class GLES2VBO : public VBO
{
public:
    explicit GLES2VBO(GfxDeviceGLES20& device);
    ~GLES2VBO() override;

    void UpdateVertexData(const VertexBufferData& data) override;
    void UpdateIndexData(const IndexBufferData& data) override;
    void DrawVBO(const VertexChannelBindings& bindings, size_t firstIndexByte, int indexCount, bool strip,
                 int primitiveCount, int firstVertex, int vertexCount, uint32_t lackingChannelMask) override;
    void DrawCustomIndexed(const VertexChannelBindings& bindings, const uint16_t* indices, int indexCount, bool strip,
                           int primitiveCount, int firstVertex, int vertexCount,
                           uint32_t lackingChannelMask) override;
    void Recreate() override;
    bool MapVertexStream(VertexBufferData& outData) override;
    void UnmapVertexStream() override;
    bool IsUsingSourceMemory() const override { return m_VertexBuffers[m_CurrentBuffer] == 0; }
    int GetRuntimeMemorySize() const override { return static_cast<int>(m_VertexDataSize + m_IndexData.size()); }
    void UnloadSourceData() override;

    size_t GetVertexArrayObjectCount() const;

private:
    typedef std::map<uint32_t, unsigned> VertexArrayMap;

    void DrawIndexed(unsigned indexBuffer, const VertexChannelBindings& bindings, const void* indices,
                     int indexCount, bool strip, int primitiveCount, int vertexCount, uint32_t lackingChannelMask,
                     VertexArrayMap* vertexArrays);
    void ClearVertexArrays();
    int BufferCount() const { return m_StreamMode == 1 ? 3 : 1; }

    GfxDeviceGLES20& m_Device;
    VertexBufferData m_Channels;  // offsets into the buffer
    size_t m_IndexOffset = 0;
    unsigned m_VertexBuffers[3] = {};
    int m_CurrentBuffer = 0;
    unsigned m_IndexBuffer = 0;
    unsigned m_Usage;
    std::vector<uint8_t> m_VertexData;  // 32 bytes, then the interleaved vertices
    size_t m_VertexDataSize = 0;
    std::vector<uint8_t> m_IndexData;
    VertexArrayMap m_VertexArraysOwnIndices;
    VertexArrayMap m_VertexArraysClientIndices;
    VertexArrayMap m_VertexArraysCustomIndices;
    bool m_UseVertexArrays = true;
};

class DynamicGLES2VBO : public DynamicVBO
{
public:
    explicit DynamicGLES2VBO(GfxDeviceGLES20& device);
    ~DynamicGLES2VBO() override;

    bool GetChunk(uint32_t channelMask, int maxVertices, int maxIndices, DynamicChunkKind kind, void** outVertices,
                  void** outIndices) override;
    void DrawChunk(const VertexChannelBindings& bindings, int primitiveCount) override;
    void Recreate() override { m_QuadIndexBuffer = 0; }

    void* GrowVertexBlock(size_t bytes);
    void* GrowIndexBlock(size_t bytes);

private:
    uint8_t* GetChunkVertexMemory() override { return m_VertexBlock.get(); }

    struct AlignedFree
    {
        void operator()(void* memory) const;
    };
    static void* Grow(std::unique_ptr<uint8_t, AlignedFree>& block, size_t& capacity, size_t bytes);

    GfxDeviceGLES20& m_Device;
    std::unique_ptr<uint8_t, AlignedFree> m_VertexBlock;
    size_t m_VertexCapacity = 0;
    std::unique_ptr<uint8_t, AlignedFree> m_IndexBlock;
    size_t m_IndexCapacity = 0;
    std::vector<uint16_t> m_QuadIndices;
    unsigned m_QuadIndexBuffer = 0;
};
