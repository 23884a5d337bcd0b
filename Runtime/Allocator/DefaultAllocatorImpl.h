#pragma once

// Member definitions of ZorvoDefaultAllocator, for the translation units that
// instantiate it (the library for LowLevelAllocator; tests with a stand-in).

#include "Runtime/Allocator/DefaultAllocator.h"
#include "Runtime/Allocator/PointerRegistry.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdlib>
#include <cstring>

// The 8-byte block header in front of a user pointer, read and written as
// one little-endian word: its half-words from user pointer - 8 on.
namespace DefaultAllocatorHeader
{
static_assert(std::endian::native == std::endian::little);

inline constexpr uint16_t kAlignmentTag = 0x0df0;

inline uint64_t Read(const void* pointer)
{
    uint64_t header;
    std::memcpy(&header, static_cast<const char*>(pointer) - 8, sizeof(header));
    return header;
}

inline uint64_t Compose(size_t size, bool padded, int32_t allocatorID, size_t alignment)
{
    return (uint64_t((size & 0x7FFF) << 1) | (padded ? 1 : 0)) | (uint64_t(size >> 15) << 16) |
           (uint64_t(uint16_t(allocatorID)) << 32) |
           (uint64_t(kAlignmentTag | std::countr_zero(alignment)) << 48);
}

inline bool IsLive(uint64_t header)
{
    return (header >> 52) == (kAlignmentTag >> 4);
}

// A cached block keeps of its header what its reuse and its release read,
// its allocator ID and its padding bit; size and alignment tag are cleared,
// so it is no live block and its reuse ORs the request's fields in.
inline constexpr uint64_t kCachedHeaderKept = (uint64_t(0xFFFF) << 32) | 1;

inline uint64_t Cached(uint64_t header)
{
    return header & kCachedHeaderKept;
}

inline size_t SizeOf(uint64_t header)
{
    return (size_t((header >> 16) & 0xFFFF) << 15) | ((header & 0xFFFF) >> 1);
}

inline size_t AlignmentOf(uint64_t header)
{
    return size_t(1) << ((header >> 48) & 0xF);
}

// Whether a header is that of a live block of a cached class (1 to
// ThreadBlockCache::kMaxBlockSize bytes at an alignment of at most 16), and
// if so its size and alignment: two comparisons where decoding size and
// alignment first takes a dozen steps. The low word holds the whole size
// shifted by one only when the size's high half-word is 0. The answer is
// the return value, not a member: the compiler then branches on each
// comparison instead of keeping their result in memory.
struct CachedClassBlock
{
    uint32_t size;
    uint32_t alignmentLog2;
    // ThreadBlockCache::ClassOf(size) from the size word itself, whose pad
    // bit adds less than a granule's worth: the class then need not wait
    // for the size's shift, nor take a copy of it.
    uint32_t sizeClass;
};

inline bool ReadCachedClassBlock(uint64_t header, CachedClassBlock& block)
{
    block.alignmentLog2 = uint32_t(header >> 48) - kAlignmentTag;
    const uint32_t sizeWord = uint32_t(header);
    block.size = sizeWord >> 1;
    constexpr uint32_t kGranuleWord = uint32_t(ThreadBlockCache::kGranule) << 1;
    block.sizeClass = (sizeWord + kGranuleWord - 2) / kGranuleWord;
    constexpr uint32_t kSmallestSizeWord = 2;
    constexpr uint32_t kLargestSizeWord = uint32_t(ThreadBlockCache::kMaxBlockSize << 1) | 1;
    return block.alignmentLog2 <= 4 && sizeWord - kSmallestSizeWord <= kLargestSizeWord - kSmallestSizeWord;
}

// The tag half-word in place for each alignment a cached block is asked
// with (1 to 16): one load where counting the alignment's zero bits and
// shifting them in takes four steps.
inline constexpr auto kCachedAlignmentTags = [] {
    std::array<uint64_t, 17> tags{};
    for (size_t alignment = 1; alignment < tags.size(); ++alignment)
        tags[alignment] = uint64_t(kAlignmentTag | std::countr_zero(alignment)) << 48;
    return tags;
}();

// A cached block's header made live again for size at an alignment of 1 to
// 16: only size and tag are added to what Cached kept.
inline uint64_t Reused(uint64_t cachedHeader, size_t size, size_t alignment)
{
    return cachedHeader | (uint64_t(size) << 1) | kCachedAlignmentTags[alignment];
}

// The padding length sits in the two bytes before the header.
inline size_t PaddingOf(const void* pointer, uint64_t header)
{
    if ((header & 1) == 0)
        return 0;
    uint16_t padding;
    std::memcpy(&padding, static_cast<const char*>(pointer) - 10, sizeof(padding));
    return padding;
}

inline size_t PaddingFor(const char* block, size_t alignment)
{
    return (alignment - 1) - ((reinterpret_cast<uintptr_t>(block) + 7) & (alignment - 1));
}

inline size_t LowLevelSize(size_t size, size_t alignment)
{
    return size + 8 + alignment - 1;
}

inline char* BlockStart(void* pointer, uint64_t header)
{
    return static_cast<char*>(pointer) - 8 - PaddingOf(pointer, header);
}

inline void Write(void* pointer, uint64_t header)
{
    std::memcpy(static_cast<char*>(pointer) - 8, &header, sizeof(header));
}
}

template<class LLAlloc>
ZorvoDefaultAllocator<LLAlloc>::ZorvoDefaultAllocator(const char* name)
    : BaseAllocator(name)
{
}

template<class LLAlloc>
ZorvoDefaultAllocator<LLAlloc>::~ZorvoDefaultAllocator()
{
    ThreadBlockCache::Flush(m_Statistics.GetSlot(), m_AllocatorID);
}

template<class LLAlloc>
inline char* ZorvoDefaultAllocator<LLAlloc>::WriteHeader(char* block, size_t size, size_t layoutAlignment,
                                                         size_t alignment) const
{
    const size_t padding = DefaultAllocatorHeader::PaddingFor(block, layoutAlignment);
    char* pointer = block + padding + kHeaderSize;
    if (padding != 0)
    {
        const uint16_t length = static_cast<uint16_t>(padding);
        std::memcpy(pointer - 10, &length, sizeof(length));
    }
    DefaultAllocatorHeader::Write(pointer,
                                  DefaultAllocatorHeader::Compose(size, padding != 0, m_AllocatorID, alignment));
    return pointer;
}

template<class LLAlloc>
inline bool ZorvoDefaultAllocator<LLAlloc>::RegisterBlock(void* pointer, size_t size, size_t alignment)
{
    if (!GetPointerRegistry().Insert(pointer, m_Statistics.GetSlot())) [[unlikely]]
        return false;
    m_Statistics.RegisterAllocation(size, alignment + 7);
    return true;
}

// Out of line, as every path that leaves the thread: the inlined fast
// paths then need few registers.
template<class LLAlloc>
[[gnu::noinline]] void* ZorvoDefaultAllocator<LLAlloc>::AllocateBlock(size_t capacity, size_t layoutAlignment,
                                                                      size_t size, size_t alignment)
{
    char* block = static_cast<char*>(LLAlloc::Malloc(DefaultAllocatorHeader::LowLevelSize(capacity, layoutAlignment)));
    if (block == nullptr)
        return nullptr;
    char* pointer = WriteHeader(block, size, layoutAlignment, alignment);
    ClaimThreadLists();
    if (!RegisterBlock(pointer, size, alignment)) [[unlikely]]
    {
        LLAlloc::Free(block);
        return nullptr;
    }
    return pointer;
}

template<class LLAlloc>
inline void ZorvoDefaultAllocator<LLAlloc>::ClaimThreadLists() const
{
    ThreadBlockCache::Claim(m_Statistics.GetSlot(), m_AllocatorID, &ReleaseBlock);
}

template<class LLAlloc>
[[gnu::noinline]] void ZorvoDefaultAllocator<LLAlloc>::ReleaseBlock(void* pointer, int slot)
{
    GetPointerRegistry().Erase(pointer, slot);
    LLAlloc::Free(DefaultAllocatorHeader::BlockStart(pointer, DefaultAllocatorHeader::Read(pointer)));
}

// Allocate and the frees are inline: the memory manager's direct calls for
// heap labels compile into the caller.
template<class LLAlloc>
[[gnu::always_inline]] inline void* ZorvoDefaultAllocator<LLAlloc>::Allocate(size_t size, size_t alignment)
{
    // One comparison for 0 and for too large.
    if (size - 1 >= kMaxPayloadSize)
        return nullptr;
    if (!IsCacheable(size, alignment))
        return AllocateBlock(size, alignment, size, alignment);
    if (void* pointer = AllocateCached(size, alignment))
        return pointer;
    return AllocateBlock(ThreadBlockCache::CapacityOf(ThreadBlockCache::ClassOf(size)), kCachedAlignment, size,
                         alignment);
}

// Nothing here calls out: a count that would publish or make a new peak
// goes the way of a new block instead.
template<class LLAlloc>
[[gnu::always_inline]] inline void* ZorvoDefaultAllocator<LLAlloc>::AllocateCached(size_t size, size_t alignment,
                                                                                 int slot)
{
    ThreadBlockCache::Lists* lists = ThreadBlockCache::ClaimedLists(slot);
    SharedAllocatorStatistics::SlotCounters* counters;
    int64_t usedAfter;
    if (!SharedAllocatorStatistics::CountersForQuickAllocation(slot, size, counters, usedAfter))
        return nullptr;
    char* pointer = static_cast<char*>(ThreadBlockCache::PopClaimedFrom(lists, ThreadBlockCache::ClassOf(size)));
    if (pointer == nullptr)
        return nullptr;
    // Still registered, and its padding is that of its first layout.
    const uint64_t cachedHeader = DefaultAllocatorHeader::Read(pointer);
    DefaultAllocatorHeader::Write(pointer, DefaultAllocatorHeader::Reused(cachedHeader, size, alignment));
    SharedAllocatorStatistics::AddAllocationInPlace(*counters, size, alignment + 7);
    return pointer;
}

template<class LLAlloc>
[[gnu::always_inline]] inline bool ZorvoDefaultAllocator<LLAlloc>::TryDeallocate(void* pointer)
{
    // The header is read only once the registry has vouched for the block.
    return pointer != nullptr && GetPointerRegistry().Contains(pointer, m_Statistics.GetSlot()) &&
           DeallocateRegistered(pointer);
}

template<class LLAlloc>
[[gnu::always_inline]] inline bool ZorvoDefaultAllocator<LLAlloc>::DeallocateToThreadCache(void* pointer,
                                                                                          size_t slot)
{
    if constexpr (!ThreadBlockCache::kEnabled)
        return false;
    const uint64_t header = DefaultAllocatorHeader::Read(pointer);
    DefaultAllocatorHeader::CachedClassBlock block;
    if (!DefaultAllocatorHeader::ReadCachedClassBlock(header, block)) [[unlikely]]
        return false;
    const size_t sizeClass = block.sizeClass;
    ThreadBlockCache::Lists* lists = ThreadBlockCache::ClaimedListsWithRoom(slot, sizeClass);
    if (lists == nullptr) [[unlikely]]
        return false;
    SharedAllocatorStatistics::SlotCounters* counters;
    int64_t usedAfter;
    if (!SharedAllocatorStatistics::CountersForQuickDeallocation(slot, block.size, counters, usedAfter)) [[unlikely]]
        return false;
    // The list first: nothing written yet, its head is still in a register.
    ThreadBlockCache::PushTo(*lists, sizeClass, pointer);
    DefaultAllocatorHeader::Write(pointer, DefaultAllocatorHeader::Cached(header));
    // Most blocks have the usual alignment: the test is on its log2, and
    // the overhead is worked out only for the others.
    SharedAllocatorStatistics::AddDeallocation(*counters, usedAfter,
                                               block.alignmentLog2 == 4 ? SharedAllocatorStatistics::kUsualOverhead
                                                                        : (size_t(1) << block.alignmentLog2) + 7);
    return true;
}

template<class LLAlloc>
[[gnu::always_inline]] inline bool ZorvoDefaultAllocator<LLAlloc>::DeallocateRegistered(void* pointer)
{
    if (DeallocateToThreadCache(pointer))
        return true;
    const uint64_t header = DefaultAllocatorHeader::Read(pointer);
    if (!DefaultAllocatorHeader::IsLive(header))
        return false;
    ClaimThreadLists();
    const size_t size = DefaultAllocatorHeader::SizeOf(header);
    const size_t alignment = DefaultAllocatorHeader::AlignmentOf(header);
    m_Statistics.RegisterDeallocation(size, alignment + 7);
    const int slot = m_Statistics.GetSlot();
    if (IsCacheable(size, alignment))
    {
        DefaultAllocatorHeader::Write(pointer, DefaultAllocatorHeader::Cached(header));
        if (ThreadBlockCache::Push(slot, m_AllocatorID, &ReleaseBlock, ThreadBlockCache::ClassOf(size), pointer))
            return true;
    }
    ReleaseBlock(pointer, slot);
    return true;
}

// The new block is made and registered before the old one is let go: a
// block the registry cannot take (it could not map a node) is then out of
// memory with the old block still owned and intact, where a reallocation in
// place would already have freed it.
template<class LLAlloc>
void* ZorvoDefaultAllocator<LLAlloc>::Reallocate(void* pointer, size_t size, size_t alignment)
{
    if (pointer == nullptr)
        return Allocate(size, alignment);
    if (size > kMaxPayloadSize || !Contains(pointer))
        return nullptr;
    void* newPointer = Allocate(size, alignment);
    if (newPointer == nullptr)
        return nullptr;
    std::memcpy(newPointer, pointer, std::min(GetBlockSize(pointer), size));
    TryDeallocate(pointer);
    return newPointer;
}

template<class LLAlloc>
bool ZorvoDefaultAllocator<LLAlloc>::Contains(const void* pointer)
{
    return GetPointerRegistry().Contains(pointer, m_Statistics.GetSlot()) &&
           DefaultAllocatorHeader::IsLive(DefaultAllocatorHeader::Read(pointer));
}

template<class LLAlloc>
size_t ZorvoDefaultAllocator<LLAlloc>::GetBlockSize(const void* pointer) const
{
    return DefaultAllocatorHeader::SizeOf(DefaultAllocatorHeader::Read(pointer));
}
