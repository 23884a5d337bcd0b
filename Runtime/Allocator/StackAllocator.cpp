#include "Runtime/Allocator/StackAllocator.h"

#include <algorithm>
#include <cstring>

#include "Runtime/Allocator/LowLevelAllocator.h"
#include "Runtime/Allocator/MemoryMacros.h"
#include "Runtime/Utilities/LogAssert.h"

namespace
{
const char* const kSourcePath = "Runtime/Allocator/StackAllocator";

size_t RoundUp(size_t value, size_t alignment)
{
    return (value + alignment - 1) & ~(alignment - 1);
}

char* RoundUp(char* pointer, size_t alignment)
{
    return reinterpret_cast<char*>(RoundUp(reinterpret_cast<uintptr_t>(pointer), alignment));
}

// Headers hold pointers, so every allocation is at least pointer-aligned.
size_t EffectiveAlignment(size_t alignment)
{
    return std::max(alignment, alignof(void*));
}
}

StackAllocator::StackAllocator(size_t blockSize, const char* name)
    : BaseAllocator(name)
    , m_Block(static_cast<char*>(LowLevelAllocator::Malloc(blockSize)))
    , m_BlockSize(m_Block != nullptr ? blockSize : 0)
{
    m_ReservedBytes = m_BlockSize;
}

StackAllocator::~StackAllocator()
{
    LowLevelAllocator::Free(m_Block);
}

StackAllocator::Header& StackAllocator::HeaderOf(const void* pointer)
{
    return *reinterpret_cast<Header*>(const_cast<char*>(static_cast<const char*>(pointer)) - kHeaderSize);
}

size_t StackAllocator::HeaderAreaSize(size_t alignment)
{
    return RoundUp(kHeaderSize, alignment);
}

bool StackAllocator::InBlock(const void* pointer) const
{
    const uintptr_t address = reinterpret_cast<uintptr_t>(pointer);
    const uintptr_t block = reinterpret_cast<uintptr_t>(m_Block);
    return address >= block && address < block + m_BlockSize;
}

char* StackAllocator::FreePosition() const
{
    return m_Top != nullptr ? m_Top + GetBlockSize(m_Top) : m_Block;
}

void* StackAllocator::Allocate(size_t size, size_t alignment)
{
    alignment = EffectiveAlignment(alignment);
    const size_t headerArea = HeaderAreaSize(alignment);
    const size_t total = RoundUp(size + headerArea, alignment);
    char* area = RoundUp(FreePosition(), alignment);
    if (!InBlock(area) || total >= m_BlockSize - size_t(area - m_Block))
    {
        area = static_cast<char*>(MallocInternal(total, alignment, kMemTempOverflow, 0, kSourcePath, __LINE__));
        if (area == nullptr)
            return nullptr;
    }

    char* pointer = area + headerArea;
    HeaderOf(pointer) = Header{size << 1, m_Top, area};
    m_Top = pointer;
    RegisterAllocationData(size, kHeaderSize);
    return pointer;
}

void StackAllocator::PopTop()
{
    const Header& header = HeaderOf(m_Top);
    char* start = header.start;
    m_Top = header.previousTop;
    if (!InBlock(start))
        FreeWithLabel(start, kMemTempOverflow);
}

void StackAllocator::Deallocate(void* pointer)
{
    if (pointer == nullptr)
        return;
    Header& header = HeaderOf(pointer);
    if ((header.sizeAndFreed & 1) == 0)
        RegisterDeallocationData(header.sizeAndFreed >> 1, kHeaderSize);
    if (pointer != m_Top)
    {
        // Reclaimed when everything above it has gone.
        header.sizeAndFreed |= 1;
        return;
    }
    PopTop();
    while (m_Top != nullptr && (HeaderOf(m_Top).sizeAndFreed & 1) != 0)
        PopTop();
}

bool StackAllocator::TryDeallocate(void* pointer)
{
    if (!Contains(pointer))
        return false;
    Deallocate(pointer);
    return true;
}

bool StackAllocator::Contains(const void* pointer)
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

void* StackAllocator::Reallocate(void* pointer, size_t size, size_t alignment)
{
    if (pointer == nullptr)
        return Allocate(size, alignment);
    alignment = EffectiveAlignment(alignment);
    char* bytes = static_cast<char*>(pointer);
    const size_t oldSize = GetBlockSize(pointer);

    if (InBlock(pointer))
    {
        const ptrdiff_t room = ptrdiff_t(m_BlockSize) - (RoundUp(FreePosition(), alignment) - m_Block);
        if (bytes == m_Top && reinterpret_cast<uintptr_t>(bytes) % alignment == 0 &&
            ptrdiff_t(size) < ptrdiff_t(oldSize) + room)
        {
            HeaderOf(pointer).sizeAndFreed = size << 1;
            RegisterDeallocationData(oldSize, kHeaderSize);
            RegisterAllocationData(size, kHeaderSize);
            return pointer;
        }
        void* moved = Allocate(size, alignment);
        if (moved == nullptr)
            return nullptr;
        std::memcpy(moved, pointer, std::min(oldSize, size));
        Deallocate(pointer);
        return moved;
    }

    // A heap allocation: resize its heap block. The data keeps its offset
    // from the block start unless the new alignment needs a larger header area.
    const Header oldHeader = HeaderOf(pointer);
    const size_t oldHeaderArea = size_t(bytes - oldHeader.start);
    const size_t headerArea = std::max(HeaderAreaSize(alignment), oldHeaderArea);
    char* area = static_cast<char*>(ReallocInternal(oldHeader.start, RoundUp(size + headerArea, alignment), alignment,
                                                    kMemTempOverflow, 0, kSourcePath, __LINE__));
    if (area == nullptr)
        return nullptr;
    if (headerArea != oldHeaderArea)
        std::memmove(area + headerArea, area + oldHeaderArea, std::min(oldSize, size));

    char* moved = area + headerArea;
    HeaderOf(moved) = Header{size << 1, oldHeader.previousTop, area};
    if (bytes == m_Top)
    {
        m_Top = moved;
    }
    else
    {
        char* above = m_Top;
        while (above != nullptr && !InBlock(above) && HeaderOf(above).previousTop != bytes)
            above = HeaderOf(above).previousTop;
        if (above != nullptr && !InBlock(above))
            HeaderOf(above).previousTop = moved;
        else
            ReportMessage("Allocation no found in temp allocation list", 0, kSourcePath, __LINE__,
                          kLogFlagFatalError, 0, 0);
    }
    RegisterDeallocationData(oldSize, kHeaderSize);
    RegisterAllocationData(size, kHeaderSize);
    return moved;
}

size_t StackAllocator::GetBlockSize(const void* pointer) const
{
    return HeaderOf(pointer).sizeAndFreed >> 1;
}
