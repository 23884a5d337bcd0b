#pragma once

// PPtrRemapTransfer: visits only the object references of a class routine,
// handing each to a GenerateIDFunctor with the meta flags of the fields that
// enclose it, and stores the functor's answer when created with write-back.

#include <type_traits>
#include <vector>

#include "Runtime/Allocator/STLAllocator.h"
#include "Runtime/Serialize/SerializeTraits.h"
#include "Runtime/Serialize/TransferBase.h"

class GenerateIDFunctor
{
public:
    virtual int GenerateInstanceID(int oldInstanceID, uint32_t metaFlags) = 0;
    virtual ~GenerateIDFunctor();
};

class PPtrRemapTransfer : public TransferBase
{
public:
    PPtrRemapTransfer(uint32_t flags, bool writeBack);

    static constexpr bool IsRemapPPtrTransfer() { return true; }

    void SetGenerateIDFunctor(GenerateIDFunctor* functor) { m_Functor = functor; }
    GenerateIDFunctor* GetGenerateIDFunctor() const { return m_Functor; }
    bool IsWritingBack() const { return m_WriteBack; }

    // Pushes flags OR the enclosing flags.
    void PushMetaFlag(uint32_t flags);
    void PopMetaFlag();
    uint32_t GetMetaFlags() const { return m_MetaFlags.back(); }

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

    void TransferTypeless(unsigned*, const char*, uint32_t = 0) {}
    void TransferTypelessData(unsigned, const void*, uint32_t = 0) {}

    void TransferPPtrInstanceID(int& instanceID)
    {
        if (m_Functor == nullptr)
            return;
        const int result = m_Functor->GenerateInstanceID(instanceID, GetMetaFlags());
        if (m_WriteBack)
            instanceID = result;
    }

    void Align() {}

private:
    GenerateIDFunctor* m_Functor = nullptr;
    std::vector<uint32_t, STLAllocator<uint32_t>> m_MetaFlags;
    bool m_WriteBack;
};

template<class T>
void PPtrRemapTransfer::Transfer(T& data, const char*, uint32_t metaFlags)
{
    if constexpr (kMightContainPPtr<T>)
    {
        if (metaFlags != 0)
            PushMetaFlag(metaFlags);
        SerializeTraits<T>::Transfer(data, *this);
        if (metaFlags != 0)
            PopMetaFlag();
    }
}

template<class Container>
void PPtrRemapTransfer::TransferSTLStyleArray(Container& data, uint32_t)
{
    if constexpr (kMightContainPPtr<typename Container::value_type>)
    {
        for (auto& element : data)
            Transfer(element, "data");
    }
}

template<class Container>
void PPtrRemapTransfer::TransferSTLStyleMap(Container& data, uint32_t)
{
    using MutableElement = typename MutableElementOf<typename Container::value_type>::type;
    if constexpr (kMightContainPPtr<MutableElement>)
    {
        // Keys may change, so the container is rebuilt from the visited copies.
        Container remapped;
        for (const auto& element : data)
        {
            MutableElement copy(element);
            Transfer(copy, "data");
            remapped.insert(std::move(copy));
        }
        if (m_WriteBack)
            data.swap(remapped);
    }
}
