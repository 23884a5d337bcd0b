// Mesh upload to the device: vertices and indices go up only when they
// changed or when more channels are asked for; the uploaded channel set only
// grows, so passes that read different channels do not alternate uploads.

#include "Runtime/Filters/Mesh/LodMesh.h"
#include "Runtime/GfxDevice/VBO.h"

void Mesh::AddChannelsForRendering(uint32_t channels)
{
    // Shaders commonly read colours and the second uv set; meshes often lack them.
    const uint32_t wanted = channels & (kChannelMaskColor | kChannelMaskTexCoord1) & ~GetAvailableChannels();
    if (wanted == 0)
        return;
    SetChannels(GetAvailableChannels() | wanted);
    FillNewVertices(0, m_VertexData.GetVertexCount(), wanted);
}

void Mesh::GetVertexBufferData(VertexBufferData& data, uint32_t channels, uint32_t& missingChannels)
{
    AddChannelsForRendering(channels);
    data = VertexBufferData();
    data.stride = static_cast<int>(m_VertexData.GetVertexSize());
    for (int i = 0; i < kMaxVertexStreams; ++i)
        data.streams[i] = m_VertexData.GetStream(i);
    data.vertexCount = GetVertexCount();
    missingChannels = 0;
    for (int channel = 0; channel < kShaderChannelCount; ++channel)
    {
        if ((channels & (1u << channel)) == 0)
            continue;
        if (m_VertexData.HasChannel(channel))
        {
            data.channelData[channel] = m_VertexData.GetChannelPointer(channel);
            data.channelStrides[channel] = m_VertexData.GetChannelStride(channel);
        }
        else
            missingChannels |= 1u << channel;
    }
}

void Mesh::GetIndexBufferData(IndexBufferData& data) const
{
    data.indices = m_IndexBuffer.empty() ? nullptr : m_IndexBuffer.data();
    data.elementSize = 2;
    data.count = GetIndexCount();
}

bool Mesh::UploadToVBO(uint32_t channels, uint32_t& missingChannels, VBO& buffer)
{
    if (m_IndexBuffer.empty())
        return false;
    VertexBufferData vertices;
    GetVertexBufferData(vertices, channels, missingChannels);
    buffer.UpdateVertexData(vertices);
    IndexBufferData indices;
    GetIndexBufferData(indices);
    buffer.UpdateIndexData(indices);
    return true;
}

VBO* Mesh::GetSharedVBO(uint32_t requestedChannels, uint32_t& missingChannels)
{
    missingChannels = 0;
    if (m_IndexBuffer.empty() || m_DeviceBuffer == nullptr)
        return nullptr;
    if (requestedChannels == 0)
        requestedChannels = kChannelMaskVertex;
    const uint32_t wanted = m_UploadedChannels | requestedChannels;
    if (!m_VertexDataChanged && !m_IndexDataChanged && wanted == m_UploadedChannels &&
        !m_DeviceBuffer->IsUsingSourceMemory())
    {
        missingChannels = m_UploadMissingChannels & requestedChannels;
        return m_DeviceBuffer;
    }
    VertexBufferData vertices;
    uint32_t missing = 0;
    GetVertexBufferData(vertices, wanted, missing);
    if (m_VertexDataChanged || wanted != m_UploadedChannels)
        m_DeviceBuffer->UpdateVertexData(vertices);
    if (m_IndexDataChanged)
    {
        IndexBufferData indices;
        GetIndexBufferData(indices);
        m_DeviceBuffer->UpdateIndexData(indices);
    }
    m_UploadedChannels = wanted;
    m_VertexDataChanged = false;
    m_IndexDataChanged = false;
    m_UploadMissingChannels = missing;
    missingChannels = missing & requestedChannels;
    return m_DeviceBuffer;
}
