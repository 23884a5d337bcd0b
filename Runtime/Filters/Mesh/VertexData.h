#pragma once

// VertexData: the one store of per-vertex channels. Up to six channels in one
// block, split into at most four streams; within a stream a vertex's channels
// are interleaved in channel order. Meshes, compression, skinning, combining
// and the device's buffers all read and write vertices through it.

#include <cstddef>
#include <cstdint>

#include "Runtime/GfxDevice/VBO.h"
#include "Runtime/Serialize/SerializeTraits.h"

// Sets mask and alignment, offset 0 and the stride of the mask; returns the stride.
uint32_t ResetStreamInfo(StreamInfo& stream, uint32_t channelMask, uint32_t alignment);

template<>
struct SerializeTraits<StreamInfo>
{
    static const char* GetTypeString() { return "StreamInfo"; }
    template<class TransferFunction>
    static void Transfer(StreamInfo& data, TransferFunction& transfer)
    {
        transfer.Transfer(data.channelMask, "channelMask");
        transfer.Transfer(data.offset, "offset");
        transfer.Transfer(data.stride, "stride");
        transfer.Transfer(data.alignment, "align");
    }
};

// A template of four streams: only the masks and alignments count.
struct VertexStreamLayout
{
    StreamInfo streams[kMaxVertexStreams];
};

// All six channels in stream 0, 16-byte aligned.
const VertexStreamLayout& DefaultStreamLayout();

struct ChannelInfo
{
    int32_t offset = -1;  // from the block start; -1 when absent
    int32_t stride = 0;
};

using ChannelInfoTable = ChannelInfo[kShaderChannelCount];

// A pointer into a channel that steps by the channel's stride.
template<class T>
class StrideIterator
{
public:
    StrideIterator(void* data, int stride) : m_Data(static_cast<uint8_t*>(data)), m_Stride(stride) {}
    T& operator*() const { return *reinterpret_cast<T*>(m_Data); }
    T* operator->() const { return reinterpret_cast<T*>(m_Data); }
    StrideIterator& operator++()
    {
        m_Data += m_Stride;
        return *this;
    }
    T& operator[](size_t index) const { return *reinterpret_cast<T*>(m_Data + index * m_Stride); }
    bool operator==(const StrideIterator& other) const { return m_Data == other.m_Data; }

private:
    uint8_t* m_Data;
    int m_Stride;
};

// Copies the channels of the mask for vertexCount vertices between two layouts.
void CopyVertexChannels(const void* source, int vertexCount, const ChannelInfoTable& sourceChannels, void* destination,
                        const ChannelInfoTable& destinationChannels, uint32_t channelMask);

class VertexData
{
public:
    VertexData();
    ~VertexData();
    VertexData(const VertexData&) = delete;
    VertexData& operator=(const VertexData&) = delete;

    // Lays the streams out for the mask and count (null = default layout); returns the data size.
    uint32_t UpdateStreams(const VertexStreamLayout* layout, uint32_t channelMask, uint32_t vertexCount);
    void UpdateChannels(ChannelInfoTable& channels, uint32_t channelMask) const;
    // Exactly those channels and vertices; surviving values are kept, new ones are not initialised.
    void Resize(uint32_t vertexCount, uint32_t channelMask, const VertexStreamLayout* layout);
    void Swap(VertexData& other);

    bool HasChannel(int channel) const { return m_Channels[channel].offset != -1; }
    void* GetChannelPointer(int channel) const
    {
        return HasChannel(channel) ? m_Data + m_Channels[channel].offset : nullptr;
    }
    int GetChannelStride(int channel) const { return m_Channels[channel].stride; }
    template<class T>
    StrideIterator<T> GetChannelBegin(int channel) const
    {
        return StrideIterator<T>(GetChannelPointer(channel), m_Channels[channel].stride);
    }

    uint32_t GetChannelMask() const { return m_CurrentChannels; }
    uint32_t GetVertexCount() const { return m_VertexCount; }
    uint32_t GetDataSize() const { return m_DataSize; }
    uint32_t GetVertexSize() const { return m_VertexSize; }
    uint8_t* GetDataPointer() const { return m_Data; }
    const StreamInfo& GetStream(int index) const { return m_Streams.streams[index]; }
    const VertexStreamLayout& GetStreamLayout() const { return m_Streams; }
    const ChannelInfoTable& GetChannels() const { return m_Channels; }

    // Every channel in one stream, strides matching their masks, and every
    // stream's vertices inside the data size: what read data must satisfy.
    bool IsLayoutInsideBlock() const;

    template<class TransferFunction>
    void Transfer(TransferFunction& transfer);
    static const char* GetTypeString() { return "VertexData"; }

private:
    void AllocateBlock(uint32_t dataSize);
    void FreeBlock();
    // After a read: the stored mask, streams and bytes become the record's.
    void AdoptReadLayout(uint32_t storedMask);

    VertexStreamLayout m_Streams;
    ChannelInfoTable m_Channels;
    uint32_t m_VertexSize = 0;
    uint8_t* m_Data = nullptr;
    uint32_t m_CurrentChannels = 0;
    uint32_t m_VertexCount = 0;
    uint32_t m_DataSize = 0;
};

template<class TransferFunction>
void VertexData::Transfer(TransferFunction& transfer)
{
    static constexpr const char* kStreamNames[kMaxVertexStreams] = {"m_Streams[0]", "m_Streams[1]", "m_Streams[2]",
                                                                    "m_Streams[3]"};
    uint32_t channelMask = m_CurrentChannels;
    transfer.Transfer(channelMask, "m_CurrentChannels");
    transfer.Transfer(m_VertexCount, "m_VertexCount");
    for (StreamInfo& stream : m_Streams.streams)
        transfer.Transfer(stream, kStreamNames[&stream - m_Streams.streams]);
    if constexpr (TransferFunction::IsReading())
    {
        AdoptReadLayout(channelMask);
        unsigned storedSize = 0;
        transfer.TransferTypeless(&storedSize, "m_DataSize");
        FreeBlock();
        m_DataSize = storedSize;
        AllocateBlock(m_DataSize);
        transfer.TransferTypelessData(storedSize, m_Data);
    }
    else
    {
        unsigned size = m_DataSize;
        transfer.TransferTypeless(&size, "m_DataSize");
        transfer.TransferTypelessData(size, m_Data);
    }
}
