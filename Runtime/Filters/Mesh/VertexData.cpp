#include "Runtime/Filters/Mesh/VertexData.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "Runtime/Allocator/MemoryMacros.h"

namespace
{
constexpr const char* kVertexDataSourceFile = "Runtime/Filters/Mesh/VertexData";
// Bytes of slack after the data; they carry no values.
constexpr uint32_t kBlockSlack = 16;
constexpr size_t kBlockAlignment = 32;

uint32_t AlignUp(uint32_t value, uint32_t alignment)
{
    return alignment == 0 ? value : (value + alignment - 1) & (0u - alignment);
}

VertexStreamLayout MakeDefaultLayout()
{
    VertexStreamLayout layout;
    ResetStreamInfo(layout.streams[0], kChannelMaskAll, 16);
    for (int i = 1; i < kMaxVertexStreams; ++i)
        ResetStreamInfo(layout.streams[i], 0, 16);
    return layout;
}
} // namespace

uint32_t ResetStreamInfo(StreamInfo& stream, uint32_t channelMask, uint32_t alignment)
{
    stream.channelMask = channelMask;
    stream.alignment = alignment;
    stream.offset = 0;
    stream.stride = static_cast<uint32_t>(GetVertexSizeFromMask(channelMask));
    return stream.stride;
}

const VertexStreamLayout& DefaultStreamLayout()
{
    static const VertexStreamLayout layout = MakeDefaultLayout();
    return layout;
}

void CopyVertexChannels(const void* source, int vertexCount, const ChannelInfoTable& sourceChannels, void* destination,
                        const ChannelInfoTable& destinationChannels, uint32_t channelMask)
{
    for (int channel = 0; channel < kShaderChannelCount; ++channel)
    {
        if ((channelMask & (1u << channel)) == 0)
            continue;
        const ChannelInfo& from = sourceChannels[channel];
        const ChannelInfo& to = destinationChannels[channel];
        if (from.offset < 0 || to.offset < 0)
            continue;
        const size_t size = static_cast<size_t>(GetVertexChannelByteSize(channel));
        const uint8_t* in = static_cast<const uint8_t*>(source) + from.offset;
        uint8_t* out = static_cast<uint8_t*>(destination) + to.offset;
        for (int vertex = 0; vertex < vertexCount; ++vertex, in += from.stride, out += to.stride)
            std::memcpy(out, in, size);
    }
}

VertexData::VertexData() : m_Streams(DefaultStreamLayout())
{
}

VertexData::~VertexData()
{
    FreeBlock();
}

void VertexData::AllocateBlock(uint32_t dataSize)
{
    m_Data = static_cast<uint8_t*>(MallocInternal(static_cast<size_t>(dataSize) + kBlockSlack, kBlockAlignment,
                                                  kMemVertexData, kAllocateOptionNone, kVertexDataSourceFile,
                                                  __LINE__));
}

void VertexData::FreeBlock()
{
    if (m_Data != nullptr)
        FreeWithLabel(m_Data, kMemVertexData);
    m_Data = nullptr;
}

uint32_t VertexData::UpdateStreams(const VertexStreamLayout* layout, uint32_t channelMask, uint32_t vertexCount)
{
    if (layout == &m_Streams && channelMask == m_CurrentChannels && vertexCount == m_VertexCount)
    {
        if (m_VertexSize == 0)
            for (const StreamInfo& stream : m_Streams.streams)
                m_VertexSize += stream.channelMask != 0 ? stream.stride : 0;
        return m_DataSize;
    }
    if (layout == nullptr)
        layout = &DefaultStreamLayout();
    if (layout != &m_Streams)
        m_Streams = *layout;
    uint64_t running = 0;
    m_VertexSize = 0;
    for (StreamInfo& stream : m_Streams.streams)
    {
        ResetStreamInfo(stream, stream.channelMask & channelMask, stream.alignment);
        if (stream.channelMask == 0)
            continue;
        stream.offset = AlignUp(static_cast<uint32_t>(running), stream.alignment);
        running = stream.offset + static_cast<uint64_t>(vertexCount) * stream.stride;
        m_VertexSize += stream.stride;
    }
    return static_cast<uint32_t>(running);
}

void VertexData::UpdateChannels(ChannelInfoTable& channels, uint32_t channelMask) const
{
    for (ChannelInfo& channel : channels)
        channel = ChannelInfo();
    for (const StreamInfo& stream : m_Streams.streams)
    {
        uint32_t offset = stream.offset;
        for (int channel = 0; channel < kShaderChannelCount; ++channel)
        {
            if ((stream.channelMask & channelMask & (1u << channel)) == 0)
                continue;
            channels[channel].offset = static_cast<int32_t>(offset);
            channels[channel].stride = static_cast<int32_t>(stream.stride);
            offset += static_cast<uint32_t>(GetVertexChannelByteSize(channel));
        }
    }
}

void VertexData::Resize(uint32_t vertexCount, uint32_t channelMask, const VertexStreamLayout* layout)
{
    const uint32_t dataSize = UpdateStreams(layout, channelMask, vertexCount);
    m_DataSize = dataSize;
    ChannelInfoTable channels;
    UpdateChannels(channels, channelMask);

    bool offsetsKept = m_Data != nullptr && channelMask == m_CurrentChannels;
    for (int channel = 0; offsetsKept && channel < kShaderChannelCount; ++channel)
        offsetsKept = !HasChannel(channel) || channels[channel].offset == m_Channels[channel].offset;
    if (offsetsKept)
        m_Data = static_cast<uint8_t*>(ReallocInternal(m_Data, static_cast<size_t>(dataSize) + kBlockSlack,
                                                       kBlockAlignment, kMemVertexData, kAllocateOptionNone,
                                                       kVertexDataSourceFile, __LINE__));
    else
    {
        uint8_t* oldData = m_Data;
        AllocateBlock(dataSize);
        if (oldData != nullptr)
        {
            CopyVertexChannels(oldData, static_cast<int>(std::min(m_VertexCount, vertexCount)), m_Channels, m_Data,
                               channels, channelMask & m_CurrentChannels);
            FreeWithLabel(oldData, kMemVertexData);
        }
    }
    std::copy(std::begin(channels), std::end(channels), std::begin(m_Channels));
    m_CurrentChannels = channelMask;
    m_VertexCount = vertexCount;
}

void VertexData::Swap(VertexData& other)
{
    std::swap(m_Streams, other.m_Streams);
    std::swap(m_Channels, other.m_Channels);
    std::swap(m_VertexSize, other.m_VertexSize);
    std::swap(m_Data, other.m_Data);
    std::swap(m_CurrentChannels, other.m_CurrentChannels);
    std::swap(m_VertexCount, other.m_VertexCount);
    std::swap(m_DataSize, other.m_DataSize);
}

bool VertexData::IsLayoutInsideBlock() const
{
    uint32_t seen = 0;
    for (const StreamInfo& stream : m_Streams.streams)
    {
        if (stream.channelMask == 0)
            continue;
        if ((seen & stream.channelMask) != 0 ||
            stream.stride != static_cast<uint32_t>(GetVertexSizeFromMask(stream.channelMask)) ||
            stream.offset + static_cast<uint64_t>(m_VertexCount) * stream.stride > m_DataSize)
            return false;
        seen |= stream.channelMask;
    }
    return seen == m_CurrentChannels && (m_Data != nullptr || m_DataSize == 0);
}

void VertexData::AdoptReadLayout(uint32_t storedMask)
{
    if (m_VertexCount != 0 && storedMask == 0)
        for (const StreamInfo& stream : m_Streams.streams)
            storedMask |= stream.channelMask;
    storedMask &= kChannelMaskAll;
    if (m_CurrentChannels != storedMask)
        UpdateStreams(&m_Streams, storedMask, m_VertexCount);
    else
    {
        m_VertexSize = 0;
        for (StreamInfo& stream : m_Streams.streams)
        {
            stream.channelMask &= kChannelMaskAll;
            m_VertexSize += stream.channelMask != 0 ? stream.stride : 0;
        }
    }
    UpdateChannels(m_Channels, storedMask);
    m_CurrentChannels = storedMask;
}
