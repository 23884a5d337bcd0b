#pragma once

#include <cstddef>
#include <cstdint>

// Exact set of registered block addresses: a radix tree over the 48 address
// bits of x86-64 user space with one bit per 8-byte address. Nodes are taken
// zeroed from LowLevelAllocator on demand and released as soon as they empty,
// so memory follows the address ranges in use. Not thread-safe: the owner
// locks. Addresses must be multiples of 8 below 2^48 to be registered.
class PointerRegistry
{
public:
    PointerRegistry() = default;
    ~PointerRegistry();

    PointerRegistry(const PointerRegistry&) = delete;
    PointerRegistry& operator=(const PointerRegistry&) = delete;

    // False when a node could not be created or the address cannot be
    // represented; the set is then unchanged.
    bool Insert(const void* pointer);
    void Erase(const void* pointer);
    bool Contains(const void* pointer) const;

    // Bytes held by tree nodes, counted as allocator overhead.
    size_t GetNodeBytes() const { return m_NodeBytes; }

    static constexpr int kLevelCount = 5;

private:
    // A node is an array of 64-bit words: word 0 counts the addresses
    // registered beneath it, the rest are child pointers or, in a leaf,
    // bitmap words.
    // Stores node as the child that covers address at the given level.
    void SetChild(int level, uintptr_t address, uint64_t* const* path, uint64_t* node);

    uint64_t* m_Root = nullptr;
    size_t m_NodeBytes = 0;
};
