#include "Runtime/Allocator/PointerRegistry.h"

#include "Runtime/Allocator/LowLevelAllocator.h"

namespace
{
struct RegistryLevel
{
    int shift;
    int bits;
};

// Address bits 39-47, 31-38, 23-30 and 15-22 pick interior children; bits
// 9-14 pick a leaf word and bits 3-8 the bit in it.
constexpr RegistryLevel kLevels[PointerRegistry::kLevelCount] = {
    {39, 9}, {31, 8}, {23, 8}, {15, 8}, {9, 6}};
constexpr int kLeafLevel = PointerRegistry::kLevelCount - 1;
constexpr int kAddressBits = 48;
constexpr int kGranularityBits = 3;

size_t EntryCount(int level)
{
    return size_t(1) << kLevels[level].bits;
}

size_t NodeBytes(int level)
{
    return (EntryCount(level) + 1) * sizeof(uint64_t);
}

size_t EntryIndex(uintptr_t address, int level)
{
    return 1 + ((address >> kLevels[level].shift) & (EntryCount(level) - 1));
}

uint64_t LeafBit(uintptr_t address)
{
    return uint64_t(1) << ((address >> kGranularityBits) & 63);
}

bool IsRepresentable(uintptr_t address)
{
    return (address & ((uintptr_t(1) << kGranularityBits) - 1)) == 0 && (address >> kAddressBits) == 0;
}

uint64_t* Child(const uint64_t* node, size_t index)
{
    return reinterpret_cast<uint64_t*>(static_cast<uintptr_t>(node[index]));
}

void FreeSubtree(uint64_t* node, int level)
{
    if (level < kLeafLevel)
    {
        for (size_t i = 1; i <= EntryCount(level); ++i)
        {
            if (node[i] != 0)
                FreeSubtree(Child(node, i), level + 1);
        }
    }
    LowLevelAllocator::Free(node);
}
}

PointerRegistry::~PointerRegistry()
{
    if (m_Root != nullptr)
        FreeSubtree(m_Root, 0);
}

bool PointerRegistry::Insert(const void* pointer)
{
    const uintptr_t address = reinterpret_cast<uintptr_t>(pointer);
    if (!IsRepresentable(address))
        return false;

    uint64_t* path[kLevelCount];
    int firstCreated = kLevelCount;
    for (int level = 0; level < kLevelCount; ++level)
    {
        uint64_t* node = level == 0 ? m_Root : Child(path[level - 1], EntryIndex(address, level - 1));
        if (node == nullptr)
        {
            node = static_cast<uint64_t*>(LowLevelAllocator::Calloc(EntryCount(level) + 1, sizeof(uint64_t)));
            if (node == nullptr)
            {
                // Undo the nodes this call made; they hold nothing yet.
                for (int undo = level - 1; undo >= firstCreated; --undo)
                {
                    m_NodeBytes -= NodeBytes(undo);
                    LowLevelAllocator::Free(path[undo]);
                }
                SetChild(firstCreated, address, path, nullptr);
                return false;
            }
            m_NodeBytes += NodeBytes(level);
            if (firstCreated == kLevelCount)
                firstCreated = level;
            SetChild(level, address, path, node);
        }
        path[level] = node;
    }

    uint64_t& word = path[kLeafLevel][EntryIndex(address, kLeafLevel)];
    if ((word & LeafBit(address)) == 0)
    {
        word |= LeafBit(address);
        for (int level = 0; level < kLevelCount; ++level)
            ++path[level][0];
    }
    return true;
}

void PointerRegistry::SetChild(int level, uintptr_t address, uint64_t* const* path, uint64_t* node)
{
    if (level == 0)
        m_Root = node;
    else if (level < kLevelCount)
        path[level - 1][EntryIndex(address, level - 1)] = reinterpret_cast<uintptr_t>(node);
}

void PointerRegistry::Erase(const void* pointer)
{
    const uintptr_t address = reinterpret_cast<uintptr_t>(pointer);
    if (!IsRepresentable(address) || m_Root == nullptr)
        return;

    uint64_t* path[kLevelCount];
    path[0] = m_Root;
    for (int level = 1; level < kLevelCount; ++level)
    {
        path[level] = Child(path[level - 1], EntryIndex(address, level - 1));
        if (path[level] == nullptr)
            return;
    }

    uint64_t& word = path[kLeafLevel][EntryIndex(address, kLeafLevel)];
    if ((word & LeafBit(address)) == 0)
        return;
    word &= ~LeafBit(address);

    for (int level = kLeafLevel; level >= 0; --level)
    {
        if (--path[level][0] != 0)
            continue;
        m_NodeBytes -= NodeBytes(level);
        LowLevelAllocator::Free(path[level]);
        SetChild(level, address, path, nullptr);
    }
}

bool PointerRegistry::Contains(const void* pointer) const
{
    const uintptr_t address = reinterpret_cast<uintptr_t>(pointer);
    if (!IsRepresentable(address))
        return false;

    const uint64_t* node = m_Root;
    for (int level = 0; level < kLeafLevel && node != nullptr; ++level)
        node = Child(node, EntryIndex(address, level));
    return node != nullptr && (node[EntryIndex(address, kLeafLevel)] & LeafBit(address)) != 0;
}
