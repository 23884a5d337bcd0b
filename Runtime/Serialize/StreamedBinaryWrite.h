#pragma once

// BinaryWriteTransfer: writes the fields a class routine visits as packed
// bytes in platform order. Alignment comes only from Align calls and from
// fields marked kAlignBytesFlag.

#include <type_traits>

#include "Runtime/Serialize/CachedWriter.h"
#include "Runtime/Serialize/SerializeTraits.h"
#include "Runtime/Serialize/TransferBase.h"

class BinaryWriteTransfer : public TransferBase
{
public:
    explicit BinaryWriteTransfer(uint32_t flags = 0) : TransferBase(flags) {}

    static constexpr bool IsWriting() { return true; }

    CacheWriteCursor& GetCachedWriter() { return m_Cache; }

    template<class T>
    void Transfer(T& data, const char* name, uint32_t metaFlags = 0);
    // The type name only matters to the type-tree kind.
    template<class T>
    void TransferWithTypeString(T& data, const char* name, const char*, uint32_t metaFlags = 0)
    {
        Transfer(data, name, metaFlags);
    }

    template<class Container>
    void TransferSTLStyleArray(Container& data, uint32_t metaFlags = 0);
    template<class Container>
    void TransferSTLStyleMap(Container& data, uint32_t metaFlags = 0);

    // A raw byte block: its size here, its bytes with TransferTypelessData.
    void TransferTypeless(unsigned* byteSize, const char* name, uint32_t metaFlags = 0);
    void TransferTypelessData(unsigned byteSize, const void* data, uint32_t metaFlags = 0);

    // An object reference: (file ID, path ID) under kReadWriteFromSerializedFile, else (instance ID, 0).
    void TransferPPtrInstanceID(int& instanceID)
    {
        LocalSerializedObjectIdentifier identifier{instanceID, 0};
        if (NeedsInstanceIDRemapping())
            identifier = InstanceIDToLocalSerializedObjectIdentifier(instanceID);
        m_Cache.WriteValue(identifier.fileID);
        m_Cache.WriteValue(identifier.pathID);
    }

    void Align() { m_Cache.Align(); }

private:
    CacheWriteCursor m_Cache;
};

template<class T>
void BinaryWriteTransfer::Transfer(T& data, const char*, uint32_t metaFlags)
{
    using Plain = std::remove_const_t<T>;
    Plain& value = const_cast<Plain&>(data);
    if constexpr (BasicSerializeType<Plain>)
        m_Cache.WriteValue(value);
    else
        SerializeTraits<Plain>::Transfer(value, *this);
    if (metaFlags & kAlignBytesFlag)
        Align();
}

template<class Container>
void BinaryWriteTransfer::TransferSTLStyleArray(Container& data, uint32_t)
{
    const int32_t count = static_cast<int32_t>(data.size());
    m_Cache.WriteValue(count);
    if constexpr (ContiguousPlainContainer<Container>)
    {
        if (count != 0)
            m_Cache.Write(data.data(), sizeof(typename Container::value_type) * data.size());
    }
    else
    {
        for (auto& element : data)
            Transfer(element, "data");
    }
}

template<class Container>
void BinaryWriteTransfer::TransferSTLStyleMap(Container& data, uint32_t)
{
    const int32_t count = static_cast<int32_t>(data.size());
    m_Cache.WriteValue(count);
    for (auto& element : data)
    {
        using Element = std::remove_const_t<std::remove_reference_t<decltype(element)>>;
        // Keys are const inside the container; writing only reads them.
        Transfer(const_cast<Element&>(element), "data");
    }
}
