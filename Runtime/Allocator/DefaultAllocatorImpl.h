#pragma once

// Member definitions of ZorvoDefaultAllocator, for the translation units that
// instantiate it (the library for LowLevelAllocator; tests with a stand-in).

#include "Runtime/Allocator/DefaultAllocator.h"
#include "Runtime/Allocator/PointerRegistry.h"

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <cstring>

// Reading and writing the 8-byte block header in front of a user pointer.
namespace DefaultAllocatorHeader
{

inline constexpr uint16_t kAlignmentTag = 0x0df0;

inline uint16_t ReadHalf(const void* pointer, ptrdiff_t offset)
{
    uint16_t value;
    std::memcpy(&value, static_cast<const char*>(pointer) + offset, sizeof(value));
    return value;
}

inline void WriteHalf(void* pointer, ptrdiff_t offset, uint16_t value)
{
    std::memcpy(static_cast<char*>(pointer) + offset, &value, sizeof(value));
}

inline size_t PaddingFor(const char* block, size_t alignment)
{
    return (alignment - 1) - ((reinterpret_cast<uintptr_t>(block) + 7) & (alignment - 1));
}

inline size_t PaddingOf(const void* pointer)
{
    return (ReadHalf(pointer, -8) & 1) != 0 ? ReadHalf(pointer, -10) : 0;
}

inline size_t AlignmentOf(const void* pointer)
{
    return size_t(1) << (ReadHalf(pointer, -2) & 0xF);
}

inline size_t BlockSizeOf(const void* pointer)
{
    return (size_t(ReadHalf(pointer, -6)) << 15) | (ReadHalf(pointer, -8) >> 1);
}

inline size_t LowLevelSize(size_t size, size_t alignment)
{
    return size + 8 + alignment - 1;
}
}

template<class LLAlloc>
ZorvoDefaultAllocator<LLAlloc>::ZorvoDefaultAllocator(const char* name)
    : BaseAllocator(name)
{
}

template<class LLAlloc>
inline char* ZorvoDefaultAllocator<LLAlloc>::WriteHeader(char* block, size_t size, size_t alignment) const
{
    const size_t padding = DefaultAllocatorHeader::PaddingFor(block, alignment);
    char* pointer = block + padding + kHeaderSize;
    if (padding != 0)
        DefaultAllocatorHeader::WriteHalf(pointer, -10, static_cast<uint16_t>(padding));
    DefaultAllocatorHeader::WriteHalf(pointer, -8, static_cast<uint16_t>(((size & 0x7FFF) << 1) | (padding != 0 ? 1 : 0)));
    DefaultAllocatorHeader::WriteHalf(pointer, -6, static_cast<uint16_t>(size >> 15));
    DefaultAllocatorHeader::WriteHalf(pointer, -4, static_cast<uint16_t>(m_AllocatorID));
    DefaultAllocatorHeader::WriteHalf(pointer, -2, static_cast<uint16_t>(DefaultAllocatorHeader::kAlignmentTag | std::countr_zero(alignment)));
    return pointer;
}

template<class LLAlloc>
inline bool ZorvoDefaultAllocator<LLAlloc>::RegisterBlock(void* pointer, size_t size, size_t alignment)
{
    if (!GetPointerRegistry().Insert(pointer, m_Statistics.GetSlot()))
        return false;
    m_Statistics.RegisterAllocation(size, alignment + 7);
    return true;
}

template<class LLAlloc>
inline bool ZorvoDefaultAllocator<LLAlloc>::UnregisterBlock(void* pointer)
{
    // The header is read only once the registry has vouched for the block.
    if (!GetPointerRegistry().Erase(pointer, m_Statistics.GetSlot()))
        return false;
    m_Statistics.RegisterDeallocation(DefaultAllocatorHeader::BlockSizeOf(pointer),
                                      DefaultAllocatorHeader::AlignmentOf(pointer) + 7);
    return true;
}

template<class LLAlloc>
void* ZorvoDefaultAllocator<LLAlloc>::Allocate(size_t size, size_t alignment)
{
    if (size == 0 || size > kMaxPayloadSize)
        return nullptr;
    char* block = static_cast<char*>(LLAlloc::Malloc(DefaultAllocatorHeader::LowLevelSize(size, alignment)));
    if (block == nullptr)
        return nullptr;
    char* pointer = WriteHeader(block, size, alignment);
    if (!RegisterBlock(pointer, size, alignment))
    {
        LLAlloc::Free(block);
        return nullptr;
    }
    return pointer;
}

template<class LLAlloc>
bool ZorvoDefaultAllocator<LLAlloc>::TryDeallocate(void* pointer)
{
    if (pointer == nullptr || !UnregisterBlock(pointer))
        return false;
    LLAlloc::Free(static_cast<char*>(pointer) - kHeaderSize - DefaultAllocatorHeader::PaddingOf(pointer));
    return true;
}

template<class LLAlloc>
void* ZorvoDefaultAllocator<LLAlloc>::Reallocate(void* pointer, size_t size, size_t alignment)
{
    if (pointer == nullptr)
        return Allocate(size, alignment);
    if (size > kMaxPayloadSize)
        return nullptr;

    const size_t oldSize = DefaultAllocatorHeader::BlockSizeOf(pointer);
    const size_t oldPadding = DefaultAllocatorHeader::PaddingOf(pointer);
    const size_t oldAlignment = DefaultAllocatorHeader::AlignmentOf(pointer);
    if (!UnregisterBlock(pointer))
        return nullptr;

    // Room for the larger of the two paddings, so that data still at the old
    // offset lies inside the new block even when the alignment shrinks.
    char* oldBlock = static_cast<char*>(pointer) - kHeaderSize - oldPadding;
    char* block = static_cast<char*>(LLAlloc::Realloc(oldBlock, DefaultAllocatorHeader::LowLevelSize(size, std::max(alignment, oldAlignment))));
    if (block == nullptr)
    {
        // The old block is untouched: it must stay owned, or its later free
        // would reach the platform with an interior pointer.
        RegisterBlock(pointer, oldSize, oldAlignment);
        return nullptr;
    }

    const size_t newPadding = DefaultAllocatorHeader::PaddingFor(block, alignment);
    if (newPadding != oldPadding)
        std::memmove(block + newPadding + kHeaderSize, block + oldPadding + kHeaderSize, std::min(oldSize, size));
    char* newPointer = WriteHeader(block, size, alignment);
    // The old block is gone at this point, so there is nothing sound to give
    // back: a block that nobody owns would corrupt the heap on its free.
    if (!RegisterBlock(newPointer, size, alignment))
        std::abort();
    return newPointer;
}

template<class LLAlloc>
bool ZorvoDefaultAllocator<LLAlloc>::Contains(const void* pointer)
{
    return GetPointerRegistry().Contains(pointer, m_Statistics.GetSlot());
}

template<class LLAlloc>
size_t ZorvoDefaultAllocator<LLAlloc>::GetBlockSize(const void* pointer) const
{
    return DefaultAllocatorHeader::BlockSizeOf(pointer);
}
