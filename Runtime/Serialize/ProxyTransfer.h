#pragma once

// TypeTreeTransfer: runs a class routine to build its TypeTree instead of
// moving bytes. Field nodes are named by the routine and typed by the value's
// type name; basic values are leaves with their byte size.

#include <type_traits>

#include "Runtime/Serialize/SerializeTraits.h"
#include "Runtime/Serialize/TransferBase.h"
#include "Runtime/Serialize/TypeTree.h"

class TypeTreeTransfer : public TransferBase
{
public:
    // object and objectSize locate the described object, for the byte offsets.
    TypeTreeTransfer(TypeTree& tree, uint32_t flags, const void* object, size_t objectSize);

    static constexpr bool IsTypeTreeTransfer() { return true; }

    void BeginTransfer(const char* name, const char* typeString, const void* data, uint32_t metaFlags);
    void EndTransfer();
    // Opens an "Array" node with its "size" child; the element follows as "data".
    void BeginArrayTransfer(const char* name, const char* typeString, uint32_t metaFlags);
    void EndArrayTransfer();

    void SetVersion(int version);
    void Align();

    template<class T>
    void Transfer(T& data, const char* name, uint32_t metaFlags = 0)
    {
        TransferWithTypeString(data, name, TypeStringOf<T>(), metaFlags);
    }
    template<class T>
    void TransferWithTypeString(T& data, const char* name, const char* typeString, uint32_t metaFlags = 0);

    template<class Container>
    void TransferSTLStyleArray(Container& data, uint32_t metaFlags = 0);
    template<class Container>
    void TransferSTLStyleMap(Container& data, uint32_t metaFlags = 0)
    {
        TransferSTLStyleArray(data, metaFlags);
    }

    void TransferTypeless(unsigned* byteSize, const char* name, uint32_t metaFlags = 0);
    void TransferTypelessData(unsigned byteSize, const void* data, uint32_t metaFlags = 0);

    void TransferPPtrInstanceID(int& instanceID);

private:
    template<class T>
    static const char* TypeStringOf()
    {
        if constexpr (BasicSerializeType<T>)
            return BasicTypeName<T>::kName;
        else
            return SerializeTraits<T>::GetTypeString();
    }
    void SetCurrentByteSize(int32_t byteSize);

    TypeTree& m_Tree;
    TypeTree* m_Current = nullptr;
    const char* m_ObjectBegin;
    size_t m_ObjectSize;
    int32_t m_NextIndex = 0;
    bool m_TypelessDataPending = false;
};

template<class T>
void TypeTreeTransfer::TransferWithTypeString(T& data, const char* name, const char* typeString, uint32_t metaFlags)
{
    if constexpr (std::is_same_v<T, Vector3f>)
        metaFlags |= kVector3fNodeFlag;
    BeginTransfer(name, typeString, &data, metaFlags);
    if constexpr (BasicSerializeType<T>)
        SetCurrentByteSize(static_cast<int32_t>(sizeof(T)));
    else
        SerializeTraits<T>::Transfer(data, *this);
    EndTransfer();
}

template<class Container>
void TypeTreeTransfer::TransferSTLStyleArray(Container&, uint32_t metaFlags)
{
    using Element = typename MutableElementOf<typename Container::value_type>::type;
    BeginArrayTransfer("Array", "Array", metaFlags);
    Element element{};
    Transfer(element, "data");
    EndArrayTransfer();
}
