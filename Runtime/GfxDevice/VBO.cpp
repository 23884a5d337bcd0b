#include "Runtime/GfxDevice/VBO.h"

#include <cstring>

#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/Word.h"

namespace
{
constexpr int kVertexChannelByteSizes[kShaderChannelCount] = {12, 12, 4, 8, 8, 16};
}

int GetVertexChannelByteSize(int channel)
{
    if (channel < 0 || channel >= kShaderChannelCount)
        return 0;
    return kVertexChannelByteSizes[channel];
}

int GetVertexSizeFromMask(uint32_t channelMask)
{
    int size = 0;
    for (int channel = 0; channel < kShaderChannelCount; ++channel)
    {
        if (channelMask & (1u << channel))
            size += kVertexChannelByteSizes[channel];
    }
    return size;
}

uint32_t VertexBufferData::GetChannelMask() const
{
    uint32_t mask = 0;
    for (int channel = 0; channel < kShaderChannelCount; ++channel)
    {
        if (channelData[channel] != nullptr)
            mask |= 1u << channel;
    }
    return mask;
}

int GetVertexSize(const VertexBufferData& data)
{
    return GetVertexSizeFromMask(data.GetChannelMask());
}

int GetInterleavedVertexDataSize(const VertexBufferData& data)
{
    return GetVertexSize(data) * data.vertexCount;
}

int GetIndexDataSize(const IndexBufferData& data)
{
    if (data.indices == nullptr)
        return 0;
    return data.count * data.elementSize;
}

int GetVertexChannelStep(const VertexBufferData& data, int channel)
{
    if (data.channelStrides[channel] != 0)
        return data.channelStrides[channel];
    return data.stride != 0 ? data.stride : kVertexChannelByteSizes[channel];
}

int InterleaveVertexChannels(const VertexBufferData& data, void* destination)
{
    const uint8_t* sources[kShaderChannelCount];
    int steps[kShaderChannelCount];
    int presentChannels[kShaderChannelCount];
    int presentCount = 0;
    for (int channel = 0; channel < kShaderChannelCount; ++channel)
    {
        if (data.channelData[channel] == nullptr)
            continue;
        sources[presentCount] = static_cast<const uint8_t*>(data.channelData[channel]);
        steps[presentCount] = GetVertexChannelStep(data, channel);
        presentChannels[presentCount] = channel;
        ++presentCount;
    }

    uint8_t* out = static_cast<uint8_t*>(destination);
    for (int vertex = 0; vertex < data.vertexCount; ++vertex)
    {
        for (int i = 0; i < presentCount; ++i)
        {
            const int size = kVertexChannelByteSizes[presentChannels[i]];
            std::memcpy(out, sources[i], size);
            out += size;
            sources[i] += steps[i];
        }
    }
    return GetVertexSize(data);
}

VBO::~VBO()
{
    m_LiveNode.Unlink();
}

void FillQuadIndices(uint16_t* indices, int quadCount)
{
    for (int quad = 0; quad < quadCount; ++quad, indices += 6)
    {
        const uint16_t v = static_cast<uint16_t>(quad * 4);
        indices[0] = v + 1;
        indices[1] = v + 2;
        indices[2] = v;
        indices[3] = v + 2;
        indices[4] = v + 3;
        indices[5] = v;
    }
}

bool DynamicVBO::RefuseChunk(const char* block, size_t bytes)
{
    m_LendedChunk = false;
    m_LastChunkChannelMask = 0;
    ErrorStringMsg("The dynamic buffer could not allocate %zu bytes of %s for a chunk; that draw is skipped.", bytes, block);
    return false;
}

void DynamicVBO::ReleaseChunk(int actualVertices, int actualIndices)
{
    m_LendedChunk = false;
    m_LastChunkVertices = actualVertices;
    m_LastChunkIndices = actualIndices;
    const bool indexed = m_LastChunkKind == kDrawIndexedTriangles || m_LastChunkKind == kDrawIndexedTriangleStrip;
    if (actualVertices == 0 || (indexed && actualIndices == 0))
    {
        m_LastChunkChannelMask = 0;
        return;
    }
    uint8_t* vertices = GetChunkVertexMemory();
    size_t offset = 0;
    for (int channel = 0; channel < kShaderChannelCount; ++channel)
    {
        if (m_LastChunkChannelMask & (1u << channel))
        {
            m_ChunkChannels[channel] = vertices + offset;
            offset += GetVertexChannelByteSize(channel);
        }
        else
        {
            m_ChunkChannels[channel] = nullptr;
        }
    }
}
