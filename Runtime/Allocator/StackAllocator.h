#pragma once

#include <algorithm>

#include "Runtime/Allocator/BaseAllocator.h"
#include "Runtime/Allocator/MemoryMacros.h"

// Temporary memory of one thread: a fixed block used in LIFO order, with
// overflow to the heap (label TempOverflow). No lock: each stack allocator
// belongs to the thread that reaches it through the temporary allocator.
//
// Each allocation's header sits just before the user pointer: the payload
// size shifted left by one with bit 0 = freed, the previous top, and the
// start of the allocation's area (in the block, or the heap block).
class StackAllocator final : public BaseAllocator
{
public:
    StackAllocator(size_t blockSize, const char* name);
    ~StackAllocator() override;

    void* Allocate(size_t size, size_t alignment) override;
    // Allocate and TryDeallocate for the stack's own block alone: null or
    // false, with nothing done, where the heap would take part. They make
    // no call, so a caller needs no stack frame for them.
    void* AllocateInBlock(size_t size, size_t alignment);
    bool TryDeallocateInBlock(void* pointer);
    void* Reallocate(void* pointer, size_t size, size_t alignment) override;
    void Deallocate(void* pointer) override;
    bool TryDeallocate(void* pointer) override;
    bool Contains(const void* pointer) override;
    size_t GetBlockSize(const void* pointer) const override;

    // Bytes of bookkeeping in front of every allocation.
    static constexpr size_t kHeaderSize = 3 * sizeof(void*);

private:
    struct Header
    {
        size_t sizeAndFreed;
        char* previousTop;
        char* start;
    };
    static_assert(sizeof(Header) == kHeaderSize);

    static size_t RoundUp(size_t value, size_t alignment) { return (value + alignment - 1) & ~(alignment - 1); }
    static char* RoundUp(char* pointer, size_t alignment)
    {
        return reinterpret_cast<char*>(RoundUp(reinterpret_cast<uintptr_t>(pointer), alignment));
    }
    // Headers hold pointers, so every allocation is at least pointer-aligned.
    static size_t EffectiveAlignment(size_t alignment) { return std::max(alignment, alignof(void*)); }
    static Header& HeaderOf(const void* pointer)
    {
        return *reinterpret_cast<Header*>(const_cast<char*>(static_cast<const char*>(pointer)) - kHeaderSize);
    }
    static size_t HeaderAreaSize(size_t alignment) { return RoundUp(kHeaderSize, alignment); }
    bool InBlock(const void* pointer) const
    {
        const uintptr_t address = reinterpret_cast<uintptr_t>(pointer);
        const uintptr_t block = reinterpret_cast<uintptr_t>(m_Block);
        return address >= block && address < block + m_BlockSize;
    }
    // Null above an overflow: a heap block may end where the stack's block
    // begins, and the next allocation must not then land under the top.
    char* FreePosition() const
    {
        if (m_Top == nullptr)
            return m_Block;
        return InBlock(m_Top) ? m_Top + GetBlockSize(m_Top) : nullptr;
    }
    // Overflow: the heap under label TempOverflow.
    void* AllocateOnHeap(size_t size, size_t alignment);
    void* Push(char* area, size_t headerArea, size_t size);
    // Counts the allocation as freed; true when it is the top, which the
    // caller pops, else it is marked to go with the top.
    bool Release(void* pointer);
    // Pops the top allocation, releasing its heap block when it overflowed.
    void PopTop();

    char* m_Block;
    size_t m_BlockSize;
    char* m_Top = nullptr;
};

// Inline: temporary memory is taken and returned in quick LIFO pairs.
inline void* StackAllocator::Push(char* area, size_t headerArea, size_t size)
{
    char* pointer = area + headerArea;
    HeaderOf(pointer) = Header{size << 1, m_Top, area};
    m_Top = pointer;
    RegisterAllocationData(size, kHeaderSize);
    return pointer;
}

inline void* StackAllocator::AllocateInBlock(size_t size, size_t alignment)
{
    alignment = EffectiveAlignment(alignment);
    const size_t headerArea = HeaderAreaSize(alignment);
    char* area = RoundUp(FreePosition(), alignment);
    if (!InBlock(area) || RoundUp(size + headerArea, alignment) >= m_BlockSize - size_t(area - m_Block)) [[unlikely]]
        return nullptr;
    return Push(area, headerArea, size);
}

inline void* StackAllocator::Allocate(size_t size, size_t alignment)
{
    void* pointer = AllocateInBlock(size, alignment);
    return pointer != nullptr ? pointer : AllocateOnHeap(size, alignment);
}

inline bool StackAllocator::Release(void* pointer)
{
    Header& header = HeaderOf(pointer);
    if ((header.sizeAndFreed & 1) == 0)
        RegisterDeallocationData(header.sizeAndFreed >> 1, kHeaderSize);
    if (pointer == m_Top)
        return true;
    // Reclaimed when everything above it has gone.
    header.sizeAndFreed |= 1;
    return false;
}

inline void StackAllocator::PopTop()
{
    const Header& header = HeaderOf(m_Top);
    char* start = header.start;
    m_Top = header.previousTop;
    if (!InBlock(start)) [[unlikely]]
        FreeWithLabel(start, kMemTempOverflow);
}

// Overflow starts only when the block is full, so everything under a block
// allocation is in the block too: popping down from one frees no heap block.
inline bool StackAllocator::TryDeallocateInBlock(void* pointer)
{
    if (m_Top == nullptr || !InBlock(pointer))
        return false;
    if (!Release(pointer))
        return true;
    do
        m_Top = HeaderOf(m_Top).previousTop;
    while (m_Top != nullptr && (HeaderOf(m_Top).sizeAndFreed & 1) != 0);
    return true;
}

inline void StackAllocator::Deallocate(void* pointer)
{
    if (pointer == nullptr || TryDeallocateInBlock(pointer) || !Release(pointer))
        return;
    PopTop();
    while (m_Top != nullptr && (HeaderOf(m_Top).sizeAndFreed & 1) != 0)
        PopTop();
}

inline bool StackAllocator::TryDeallocate(void* pointer)
{
    if (!Contains(pointer))
        return false;
    Deallocate(pointer);
    return true;
}

inline bool StackAllocator::Contains(const void* pointer)
{
    if (m_Top == nullptr)
        return false;
    if (InBlock(pointer))
        return true;
    // Heap allocations always sit above the in-block ones on the chain.
    for (const char* allocation = m_Top; allocation != nullptr && !InBlock(allocation);
         allocation = HeaderOf(allocation).previousTop)
    {
        if (allocation == pointer)
            return true;
    }
    return false;
}

inline size_t StackAllocator::GetBlockSize(const void* pointer) const
{
    return HeaderOf(pointer).sizeAndFreed >> 1;
}
