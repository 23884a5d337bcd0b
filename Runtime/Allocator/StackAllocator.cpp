#include "Runtime/Allocator/StackAllocator.h"

#include <algorithm>
#include <cstring>

#include "Runtime/Allocator/LowLevelAllocator.h"
#include "Runtime/Utilities/LogAssert.h"

namespace
{
const char* const kSourcePath = "Runtime/Allocator/StackAllocator";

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

void* StackAllocator::AllocateOnHeap(size_t size, size_t alignment)
{
    alignment = EffectiveAlignment(alignment);
    const size_t headerArea = HeaderAreaSize(alignment);
    char* area = static_cast<char*>(
        MallocInternal(RoundUp(size + headerArea, alignment), alignment, kMemTempOverflow, 0, kSourcePath, __LINE__));
    return area != nullptr ? Push(area, headerArea, size) : nullptr;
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
        if (bytes == m_Top && reinterpret_cast<uintptr_t>(bytes) % alignment == 0)
        {
            const ptrdiff_t room = ptrdiff_t(m_BlockSize) - (RoundUp(FreePosition(), alignment) - m_Block);
            if (ptrdiff_t(size) < ptrdiff_t(oldSize) + room)
            {
                HeaderOf(pointer).sizeAndFreed = size << 1;
                RegisterDeallocationData(oldSize, kHeaderSize);
                RegisterAllocationData(size, kHeaderSize);
                return pointer;
            }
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
