#pragma once

// Vertex buffers of the ES 1.1 device: GLESVBO keeps interleaved vertices in
// a GL buffer with a CPU copy beside it (or, streamed, only in CPU memory)
// and draws 16-bit indices from CPU memory; DynamicGLESVBO holds per-frame
// chunks in client memory. Both feed the fixed-function client arrays.

#include <cstdint>
#include <map>
#include <vector>

#include "Runtime/GfxDevice/VBO.h"

class GfxDeviceGLES;

// Enables, feeds and disables the client arrays the bindings want, from the
// channel pointers (or buffer offsets) of one vertex layout. Channels in
// missingChannels are treated as absent. Arrays already enabled are left on.
void SetupVertexArraysGLES(const GfxDeviceGLES& device, const VertexChannelBindings& bindings,
                           void* const channelData[kShaderChannelCount], int stride, uint32_t missingChannels);
// Every client array off (and the vertex-array object unbound).
void DisableClientArrays();
// The client arrays known to be enabled (bits of the fixed-function targets).
uint32_t GetEnabledClientArrayMask();
void SetEnabledClientArrayMask(uint32_t mask);

class GLESVBO : public VBO
{
public:
    explicit GLESVBO(GfxDeviceGLES& device);
    ~GLESVBO() override;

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
    bool IsUsingSourceMemory() const override;
    int GetRuntimeMemorySize() const override { return m_VertexDataSize; }
    void UnloadSourceData() override;

    unsigned GetBufferName() const { return m_Buffer; }

private:
    bool IsStreamed() const { return m_StreamMode == 1; }
    // Channel pointers into the kept copy (base set) or byte offsets (base null).
    void BuildLayout(const uint8_t* base);
    void UploadKeptCopy();
    void ClearVertexArrayCache();
    void Draw(const VertexChannelBindings& bindings, const uint16_t* indices, int indexCount, bool strip,
              int primitiveCount, int vertexCount, uint32_t lackingChannelMask);

    GfxDeviceGLES& m_Device;
    VertexBufferData m_Layout;
    uint32_t m_ChannelMask = 0;
    std::vector<uint8_t> m_Indices;
    unsigned m_Buffer = 0;
    int m_VertexDataSize = 0;
    std::vector<uint8_t> m_VertexData;
    std::map<uint32_t, unsigned> m_VertexArrays;  // source mask -> vertex-array object
};

class DynamicGLESVBO : public DynamicVBO
{
public:
    explicit DynamicGLESVBO(GfxDeviceGLES& device);
    ~DynamicGLESVBO() override;

    bool GetChunk(uint32_t channelMask, int maxVertices, int maxIndices, DynamicChunkKind kind, void** outVertices,
                  void** outIndices) override;
    void DrawChunk(const VertexChannelBindings& bindings, int primitiveCount) override;

private:
    uint8_t* GetChunkVertexMemory() override { return m_VertexMemory; }

    GfxDeviceGLES& m_Device;
    std::vector<uint16_t> m_QuadIndices;  // built on the first quad draw
    uint8_t* m_VertexMemory = nullptr;
    size_t m_VertexCapacity = 0;
    uint8_t* m_IndexMemory = nullptr;
    size_t m_IndexCapacity = 0;
};
