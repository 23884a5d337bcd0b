#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>

// Which allocator, if any, owns a block address: one byte per 16-byte
// granule of the 48-bit x86-64 user address space, holding the owner's tag
// (1 to 127) and which of the granule's two 8-byte addresses it registered.
// Addresses registered at the same time must lie in distinct granules, as
// the user pointers of distinct blocks of a 16-byte-aligned heap always do;
// a second address in a granule replaces the first.
//
// Beside each granule's owner byte the registry keeps a byte its owner may
// use for itself, the block's class: the new/delete allocator's blocks
// carry no header, so their size class is kept there while they are
// registered and in its thread caches. The two bytes sit side by side, so
// a free that checks the owner finds the class in the line it just read.
//
// Lock-free: each registered address has its own byte, written with plain
// atomic stores, so threads never contend on a word. Leaves are mapped
// zeroed on first use and kept: the heap reuses its address ranges, the
// leaves are only committed page by page as they are written, and keeping
// them is what lets readers look up without a lock.
class PointerRegistry
{
public:
    static constexpr int kMaxOwnerTag = 127;

    constexpr PointerRegistry() = default;
    ~PointerRegistry();

    PointerRegistry(const PointerRegistry&) = delete;
    PointerRegistry& operator=(const PointerRegistry&) = delete;

    // False when the address cannot be represented (not a multiple of 8, or
    // at or above 2^48), the tag is out of range or a node could not be
    // mapped; the set is then unchanged.
    bool Insert(const void* pointer, int ownerTag);
    // Insert that also sets the granule's class byte to blockClass.
    bool InsertWithClass(const void* pointer, int ownerTag, uint8_t blockClass);
    // Insert where the address's leaf already exists, as for an address
    // registered before: never maps, so never calls out; false otherwise.
    bool InsertWhereMapped(const void* pointer, int ownerTag);
    // Where an address's registration is kept. An owner that keeps it with
    // a block it takes back later registers the block again with a store
    // whose address needs no load after the block's: a store that waits on
    // a lookup holds up the loads behind it.
    using Entry = uint8_t*;
    // Insert again, at the entry that erasing it gave, of an address that
    // ownerTag registered before: it was accepted then and its leaf is
    // kept, so nothing is checked and nothing can fail.
    static void Reinsert(Entry entry, const void* pointer, int ownerTag);
    // Clears the address when ownerTag registered it; true when it did.
    bool Erase(const void* pointer, int ownerTag);
    // Erase that answers with the class byte the address was inserted
    // with and gives its entry, or answers kNotRegistered (nothing done)
    // when ownerTag did not register it.
    static constexpr int kNotRegistered = -1;
    int EraseTakingClass(const void* pointer, int ownerTag, Entry& entry);
    bool Contains(const void* pointer, int ownerTag) const;
    // The tag that registered the address, 0 when none did: one lookup
    // where asking each owner in turn would take one per owner.
    int FindOwner(const void* pointer) const;
    // FindOwner in the form a comparison wants: KeyOfOwner of the tag that
    // registered the address, and an odd number or 0 when none did. Whether
    // an owner registered it is then one comparison with its key, with no
    // test of the granule's half.
    static constexpr size_t kOwnerKeyCount = 2 * (kMaxOwnerTag + 1);
    // A key FindOwnerKey never answers, for a table entry that names no owner.
    static constexpr size_t kNoOwnerKey = kOwnerKeyCount;
    static constexpr size_t KeyOfOwner(int ownerTag) { return size_t(ownerTag) << 1; }
    static constexpr int OwnerOfKey(size_t key) { return int(key >> 1); }
    // OwnerOfKey as an index, for a key that has an owner.
    static constexpr size_t OwnerIndexOfKey(size_t key) { return key >> 1; }
    size_t FindOwnerKey(const void* pointer) const;
    // Whether FindOwnerKey answers ownerKey, for an owner's key (even) or
    // kNoOwnerKey, which nothing has.
    bool HasOwnerKey(const void* pointer, size_t ownerKey) const;

private:
    // Address bits 28-47 pick the root entry and bits 4-27 the leaf entry;
    // bit 3 is kept in the owner byte itself. Two levels: a lookup is two
    // dependent loads, and every free makes one.
    static constexpr int kAddressBits = 48;
    static constexpr int kGranuleBits = 4;
    static constexpr int kLeafBits = 24;
    static constexpr int kRootShift = kGranuleBits + kLeafBits;
    static constexpr size_t kLeafEntries = size_t(1) << kLeafBits;
    // A granule's entry: its owner byte, then its class byte.
    static constexpr size_t kEntryBytes = 2;
    static constexpr size_t kClassByte = 1;
    static constexpr size_t kLeafMappedBytes = kEntryBytes * kLeafEntries;

    static bool Accepts(uintptr_t address, int ownerTag)
    {
        // One mask for a multiple of 8 below 2^48.
        constexpr uintptr_t kRejected = ~((uintptr_t(1) << kAddressBits) - 1) | 7;
        return (address & kRejected) == 0 && ownerTag >= 1 && ownerTag <= kMaxOwnerTag;
    }
    static uint8_t GranuleHalf(uintptr_t address) { return static_cast<uint8_t>((address >> kHalfBit) & 1); }
    static uint8_t SlotValue(uintptr_t address, int ownerTag)
    {
        return static_cast<uint8_t>((ownerTag << 1) | GranuleHalf(address));
    }
    // The granule's entry offset and its half come from one shift: an
    // entry of two bytes lies at the granule's number shifted left by one.
    static constexpr int kHalfBit = kGranuleBits - 1;
    static_assert(kEntryBytes == size_t(1) << (kGranuleBits - kHalfBit));
    static size_t LeafOffset(uintptr_t address)
    {
        return (address >> kHalfBit) & ((kLeafEntries - 1) * kEntryBytes);
    }
    // An owner byte less the address's half: an owner's key when that
    // address registered it, odd (or all ones) otherwise. On x86-64 the half
    // is subtracted from the address's bit itself (bt, sbb), with no copy of
    // the address shifted and masked for it.
    static size_t ByteLessHalf(size_t ownerByte, uintptr_t address)
    {
#if defined(__x86_64__)
        asm("btq %2, %1\n\tsbbq $0, %0" : "+r"(ownerByte) : "r"(address), "i"(kHalfBit) : "cc");
        return ownerByte;
#else
        return ownerByte - ((address >> kHalfBit) & 1);
#endif
    }
    static uintptr_t* Child(uintptr_t& entry)
    {
        return reinterpret_cast<uintptr_t*>(std::atomic_ref<uintptr_t>(entry).load(std::memory_order_acquire));
    }
    // The owner byte of an address; null when its leaf does not exist yet.
    uint8_t* FindSlot(uintptr_t address) const;
    // The owner byte of an address that ownerTag registered; null otherwise.
    uint8_t* RegisteredSlot(const void* pointer, int ownerTag) const;
    // The same, making the missing leaf; null when mapping it failed.
    uint8_t* MakeSlot(uintptr_t address);

    mutable uintptr_t m_Root[size_t(1) << (kAddressBits - kRootShift)] = {};
};

// The registry every heap allocator of the process shares. Never
// destroyed: blocks are still freed by the last static destructors.
union ProcessPointerRegistry
{
    constexpr ProcessPointerRegistry() : registry() {}
    ~ProcessPointerRegistry() {}
    PointerRegistry registry;
};
extern constinit ProcessPointerRegistry g_ProcessPointerRegistry;

inline PointerRegistry& GetPointerRegistry()
{
    return g_ProcessPointerRegistry.registry;
}

inline uint8_t* PointerRegistry::FindSlot(uintptr_t address) const
{
    uintptr_t* leaf = Child(m_Root[address >> kRootShift]);
    if (leaf == nullptr)
        return nullptr;
    return reinterpret_cast<uint8_t*>(leaf) + LeafOffset(address);
}

inline bool PointerRegistry::InsertWhereMapped(const void* pointer, int ownerTag)
{
    const uintptr_t address = reinterpret_cast<uintptr_t>(pointer);
    if (!Accepts(address, ownerTag))
        return false;
    uint8_t* slot = FindSlot(address);
    if (slot == nullptr)
        return false;
    // A store without a read: the byte is often not in cache yet, and only
    // the thread that was just given this block writes its granule.
    std::atomic_ref<uint8_t>(*slot).store(SlotValue(address, ownerTag), std::memory_order_relaxed);
    return true;
}

inline void PointerRegistry::Reinsert(Entry entry, const void* pointer, int ownerTag)
{
    const uintptr_t address = reinterpret_cast<uintptr_t>(pointer);
    std::atomic_ref<uint8_t>(*entry).store(SlotValue(address, ownerTag), std::memory_order_relaxed);
}

inline bool PointerRegistry::Insert(const void* pointer, int ownerTag)
{
    if (InsertWhereMapped(pointer, ownerTag)) [[likely]]
        return true;
    const uintptr_t address = reinterpret_cast<uintptr_t>(pointer);
    if (!Accepts(address, ownerTag))
        return false;
    uint8_t* slot = MakeSlot(address);
    if (slot == nullptr)
        return false;
    std::atomic_ref<uint8_t>(*slot).store(SlotValue(address, ownerTag), std::memory_order_relaxed);
    return true;
}

inline bool PointerRegistry::InsertWithClass(const void* pointer, int ownerTag, uint8_t blockClass)
{
    if (!Insert(pointer, ownerTag))
        return false;
    uint8_t* slot = FindSlot(reinterpret_cast<uintptr_t>(pointer));
    std::atomic_ref<uint8_t>(slot[kClassByte]).store(blockClass, std::memory_order_relaxed);
    return true;
}

inline uint8_t* PointerRegistry::RegisteredSlot(const void* pointer, int ownerTag) const
{
    const uintptr_t address = reinterpret_cast<uintptr_t>(pointer);
    if (!Accepts(address, ownerTag))
        return nullptr;
    uint8_t* slot = FindSlot(address);
    if (slot == nullptr ||
        std::atomic_ref<uint8_t>(*slot).load(std::memory_order_relaxed) != SlotValue(address, ownerTag))
        return nullptr;
    return slot;
}

inline int PointerRegistry::EraseTakingClass(const void* pointer, int ownerTag, Entry& entry)
{
    uint8_t* slot = RegisteredSlot(pointer, ownerTag);
    if (slot == nullptr)
        return kNotRegistered;
    entry = slot;
    std::atomic_ref<uint8_t>(*slot).store(0, std::memory_order_relaxed);
    return std::atomic_ref<uint8_t>(slot[kClassByte]).load(std::memory_order_relaxed);
}

inline bool PointerRegistry::Erase(const void* pointer, int ownerTag)
{
    uint8_t* slot = RegisteredSlot(pointer, ownerTag);
    if (slot == nullptr)
        return false;
    std::atomic_ref<uint8_t>(*slot).store(0, std::memory_order_relaxed);
    return true;
}

inline bool PointerRegistry::Contains(const void* pointer, int ownerTag) const
{
    return RegisteredSlot(pointer, ownerTag) != nullptr;
}

inline size_t PointerRegistry::FindOwnerKey(const void* pointer) const
{
    const uintptr_t address = reinterpret_cast<uintptr_t>(pointer);
    if (!Accepts(address, 1))
        return 0;
    uint8_t* slot = FindSlot(address);
    if (slot == nullptr)
        return 0;
    // The granule's other address leaves the low bit set: it answers for no one.
    return size_t(std::atomic_ref<uint8_t>(*slot).load(std::memory_order_relaxed)) ^ ((address >> kHalfBit) & 1);
}

inline bool PointerRegistry::HasOwnerKey(const void* pointer, size_t ownerKey) const
{
    const uintptr_t address = reinterpret_cast<uintptr_t>(pointer);
    if (!Accepts(address, 1))
        return false;
    uint8_t* slot = FindSlot(address);
    // For an even key the byte less the half matches where the byte with
    // the half flipped would.
    return slot != nullptr &&
           ByteLessHalf(std::atomic_ref<uint8_t>(*slot).load(std::memory_order_relaxed), address) == ownerKey;
}

inline int PointerRegistry::FindOwner(const void* pointer) const
{
    const size_t key = FindOwnerKey(pointer);
    return (key & 1) == 0 ? OwnerOfKey(key) : 0;
}
