#include "Runtime/Allocator/PointerRegistry.h"

#include <sys/mman.h>

constinit ProcessPointerRegistry g_ProcessPointerRegistry;

namespace
{
// Mapped rather than taken from the heap: the pages stay uncommitted until
// written, which keeps the large leaves cheap.
void* MapZeroed(size_t bytes)
{
    void* node = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    return node != MAP_FAILED ? node : nullptr;
}

// The child stored in entry, made when absent; two threads making the same
// child race on one exchange and the loser unmaps its copy.
uintptr_t* MakeChild(uintptr_t& entry, size_t bytes)
{
    std::atomic_ref<uintptr_t> child(entry);
    uintptr_t node = child.load(std::memory_order_acquire);
    if (node != 0)
        return reinterpret_cast<uintptr_t*>(node);
    void* made = MapZeroed(bytes);
    if (made == nullptr)
        return nullptr;
    if (child.compare_exchange_strong(node, reinterpret_cast<uintptr_t>(made), std::memory_order_acq_rel,
                                      std::memory_order_acquire))
        return static_cast<uintptr_t*>(made);
    munmap(made, bytes);
    return reinterpret_cast<uintptr_t*>(node);
}
}

PointerRegistry::~PointerRegistry()
{
    for (uintptr_t leaf : m_Root)
        if (leaf != 0)
            munmap(reinterpret_cast<void*>(leaf), kLeafMappedBytes);
}

uint8_t* PointerRegistry::MakeSlot(uintptr_t address)
{
    uintptr_t* leaf = MakeChild(m_Root[address >> kRootShift], kLeafMappedBytes);
    if (leaf == nullptr)
        return nullptr;
    return reinterpret_cast<uint8_t*>(leaf) + LeafOffset(address);
}
