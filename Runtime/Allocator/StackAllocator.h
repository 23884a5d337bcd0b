#pragma once

#include "Runtime/Allocator/BaseAllocator.h"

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

    static Header& HeaderOf(const void* pointer);
    static size_t HeaderAreaSize(size_t alignment);
    bool InBlock(const void* pointer) const;
    char* FreePosition() const;
    // Pops the top allocation, releasing its heap block when it overflowed.
    void PopTop();

    char* m_Block;
    size_t m_BlockSize;
    char* m_Top = nullptr;
};
