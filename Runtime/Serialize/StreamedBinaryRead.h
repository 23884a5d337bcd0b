#pragma once

// BinaryReadTransfer: reads back what BinaryWriteTransfer wrote. Counts and
// sizes from the stream are checked against the bytes left before anything
// is allocated; reads past the range give zeros after one corruption report.

#include <type_traits>
#include <utility>

#include "Runtime/Serialize/CachedReader.h"
#include "Runtime/Serialize/ResourceImage.h"
#include "Runtime/Serialize/SerializeTraits.h"
#include "Runtime/Serialize/TransferBase.h"

class BinaryReadTransfer : public TransferBase
{
public:
    explicit BinaryReadTransfer(uint32_t flags = 0) : TransferBase(flags) {}

    static constexpr bool IsReading() { return true; }

    CacheReadCursor& GetCachedReader() { return m_Cache; }

    template<class T>
    void Transfer(T& data, const char* name, uint32_t metaFlags = 0);
    template<class T>
    void TransferWithTypeString(T& data, const char* name, const char*, uint32_t metaFlags = 0)
    {
        Transfer(data, name, metaFlags);
    }

    template<class Container>
    void TransferSTLStyleArray(Container& data, uint32_t metaFlags = 0);
    template<class Container>
    void TransferSTLStyleMap(Container& data, uint32_t metaFlags = 0);

    // Zero when the stored size does not fit in what is left of the stream.
    void TransferTypeless(unsigned* byteSize, const char* name, uint32_t metaFlags = 0);
    // A null destination skips the bytes.
    void TransferTypelessData(unsigned byteSize, void* data, uint32_t metaFlags = 0);

    void TransferPPtrInstanceID(int& instanceID)
    {
        LocalSerializedObjectIdentifier identifier{0, 0};
        m_Cache.ReadValue(identifier.fileID);
        m_Cache.ReadValue(identifier.pathID);
        instanceID = NeedsInstanceIDRemapping() ? LocalSerializedObjectIdentifierToInstanceID(identifier)
                                                : identifier.fileID;
    }

    void ReadDirect(void* data, size_t byteSize) { m_Cache.Read(data, byteSize); }
    void Align() { m_Cache.Align(); }

    // The images of the file being read; the group must outlive the transfer.
    void SetResourceImages(const ResourceImageGroup* images) { m_ResourceImages = images; }
    bool HasResourceImage(ResourceImageType type) const
    {
        return m_ResourceImages != nullptr && m_ResourceImages->images[type] != nullptr;
    }
    // The next sequence comes from this image instead of the stream.
    void SetCurrentResourceImage(ResourceImageType type) { m_CurrentResourceImage = type; }
    // Filled by a sequence read from the streamed image.
    const StreamingInfo& GetStreamingInfo() const { return m_StreamingInfo; }

private:
    static constexpr int kNoResourceImage = -1;

    // False after reporting when count elements of at least elementBytes each cannot be left in the stream.
    bool CheckElementCount(int32_t count, size_t elementBytes);
    // The bytes of the current image's sequence, null when they cannot be had; clears the slot.
    const void* ReadResourceImageReference(size_t elementSize, size_t& count);

    CacheReadCursor m_Cache;
    const ResourceImageGroup* m_ResourceImages = nullptr;
    int m_CurrentResourceImage = kNoResourceImage;
    StreamingInfo m_StreamingInfo;
};

template<class T>
void BinaryReadTransfer::Transfer(T& data, const char*, uint32_t metaFlags)
{
    if constexpr (std::is_same_v<T, bool>)
    {
        // Any byte but 0 is true; a bool must never hold another bit pattern.
        uint8_t byte = 0;
        m_Cache.ReadValue(byte);
        data = byte != 0;
    }
    else if constexpr (BasicSerializeType<T>)
        m_Cache.ReadValue(data);
    else
        SerializeTraits<T>::Transfer(data, *this);
    if (metaFlags & kAlignBytesFlag)
        Align();
}

template<class Container>
void BinaryReadTransfer::TransferSTLStyleArray(Container& data, uint32_t)
{
    using Element = typename Container::value_type;
    if constexpr (ContiguousPlainContainer<Container>)
    {
        if (m_CurrentResourceImage != kNoResourceImage)
        {
            size_t count = 0;
            const void* source = ReadResourceImageReference(sizeof(Element), count);
            ResizeSTLStyleArray(data, source != nullptr ? count : 0);
            if (source != nullptr && count != 0)
                std::memcpy(data.data(), source, count * sizeof(Element));
            return;
        }
    }
    int32_t count = 0;
    m_Cache.ReadValue(count);
    if (!CheckElementCount(count, ContiguousPlainContainer<Container> ? sizeof(Element) : 1))
    {
        ResizeSTLStyleArray(data, 0);
        return;
    }
    ResizeSTLStyleArray(data, static_cast<size_t>(count));
    if constexpr (ContiguousPlainContainer<Container>)
    {
        if (count != 0)
            m_Cache.Read(data.data(), sizeof(Element) * static_cast<size_t>(count));
    }
    else
    {
        for (auto& element : data)
            Transfer(element, "data");
    }
}

template<class Container>
void BinaryReadTransfer::TransferSTLStyleMap(Container& data, uint32_t)
{
    using MutableElement = typename MutableElementOf<typename Container::value_type>::type;
    data.clear();
    int32_t count = 0;
    m_Cache.ReadValue(count);
    if (!CheckElementCount(count, 1))
        return;
    for (int32_t i = 0; i < count && !m_Cache.IsOutOfBounds(); ++i)
    {
        MutableElement element{};
        Transfer(element, "data");
        data.insert(std::move(element));
    }
}
