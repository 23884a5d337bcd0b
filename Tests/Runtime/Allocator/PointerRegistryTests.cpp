#include "Runtime/Allocator/PointerRegistry.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

namespace
{
constexpr int kOwner = 5;
constexpr int kOtherOwner = 6;

const void* Address(uintptr_t value)
{
    return reinterpret_cast<const void*>(value);
}

TEST(PointerRegistry, ExactMembershipAtEightByteGranularity)
{
    auto registry = std::make_unique<PointerRegistry>();
    const uintptr_t base = 0x7f12'3456'7800;
    ASSERT_TRUE(registry->Insert(Address(base), kOwner));
    EXPECT_TRUE(registry->Contains(Address(base), kOwner));
    EXPECT_FALSE(registry->Contains(Address(base), kOtherOwner));
    EXPECT_FALSE(registry->Contains(Address(base + 4), kOwner));
    EXPECT_FALSE(registry->Contains(Address(base + 8), kOwner)) << "the other half of the granule";
    EXPECT_FALSE(registry->Contains(Address(base - 8), kOwner));
    EXPECT_FALSE(registry->Contains(Address(base + 16), kOwner));
    // Same low bits, different high bits: the upper levels must not alias.
    EXPECT_FALSE(registry->Contains(Address(base ^ (uintptr_t(1) << 40)), kOwner));
    EXPECT_FALSE(registry->Contains(Address(base ^ (uintptr_t(1) << 30)), kOwner));
    EXPECT_FALSE(registry->Contains(Address(base ^ (uintptr_t(1) << 20)), kOwner));
}

TEST(PointerRegistry, OnlyTheOwnerErasesAnAddress)
{
    auto registry = std::make_unique<PointerRegistry>();
    ASSERT_TRUE(registry->Insert(Address(0x1008), kOwner));
    EXPECT_FALSE(registry->Erase(Address(0x1008), kOtherOwner));
    EXPECT_FALSE(registry->Erase(Address(0x1000), kOwner)) << "the other half of the granule";
    EXPECT_TRUE(registry->Contains(Address(0x1008), kOwner));

    EXPECT_TRUE(registry->Erase(Address(0x1008), kOwner));
    EXPECT_FALSE(registry->Contains(Address(0x1008), kOwner));
    EXPECT_FALSE(registry->Erase(Address(0x1008), kOwner)) << "already gone";
    ASSERT_TRUE(registry->Insert(Address(0x1000), kOtherOwner));
    EXPECT_TRUE(registry->Contains(Address(0x1000), kOtherOwner));
    EXPECT_FALSE(registry->Contains(Address(0x1008), kOtherOwner));
}

TEST(PointerRegistry, RepeatedInsertNeedsOneErase)
{
    auto registry = std::make_unique<PointerRegistry>();
    ASSERT_TRUE(registry->Insert(Address(0x2000), kOwner));
    ASSERT_TRUE(registry->Insert(Address(0x2000), kOwner));
    EXPECT_FALSE(registry->Erase(Address(0x2010), kOwner)); // never registered, same leaf
    EXPECT_FALSE(registry->Erase(Address(0x9000'0000'0000), kOwner)); // never registered, no nodes
    EXPECT_TRUE(registry->Contains(Address(0x2000), kOwner));
    EXPECT_TRUE(registry->Erase(Address(0x2000), kOwner));
    EXPECT_FALSE(registry->Contains(Address(0x2000), kOwner));
}

TEST(PointerRegistry, RefusesAddressesAndOwnersItCannotRepresent)
{
    auto registry = std::make_unique<PointerRegistry>();
    EXPECT_FALSE(registry->Insert(Address(0x1004), kOwner));
    EXPECT_FALSE(registry->Insert(Address(uintptr_t(1) << 48), kOwner));
    EXPECT_FALSE(registry->Contains(Address(uintptr_t(1) << 48), kOwner));
    EXPECT_FALSE(registry->Insert(Address(0x3000), 0));
    EXPECT_FALSE(registry->Insert(Address(0x3000), PointerRegistry::kMaxOwnerTag + 1));
    EXPECT_FALSE(registry->Contains(Address(0x3000), 0)) << "an empty granule belongs to nobody";
    EXPECT_TRUE(registry->Insert(Address(0x3000), PointerRegistry::kMaxOwnerTag));
    EXPECT_TRUE(registry->Contains(Address(0x3000), PointerRegistry::kMaxOwnerTag));
}

// The owner as one answer must agree with asking each tag in turn, and the
// owner key must pick the same owner out of a table whose odd rows are
// empty: twice the tag for a registered address, odd or 0 for any other.
// Asking whether an address has a given owner's key agrees with both, for
// every owner and for the key of none.
TEST(PointerRegistry, FindOwnerNamesTheTagThatRegisteredTheAddress)
{
    auto registry = std::make_unique<PointerRegistry>();
    ASSERT_TRUE(registry->Insert(Address(0x4008), kOwner));
    ASSERT_TRUE(registry->Insert(Address(0x4010), PointerRegistry::kMaxOwnerTag));
    struct Case
    {
        uintptr_t address;
        int owner;
        const char* why;
    };
    const Case cases[] = {
        {0x4008, kOwner, "registered"},
        {0x4010, PointerRegistry::kMaxOwnerTag, "registered"},
        {0x4000, 0, "the other half of the granule"},
        {0x4018, 0, "the other half of the granule"},
        {0x400c, 0, "not a multiple of 8"},
        {0x4020, 0, "never registered, same leaf"},
        {0x9000'0000'0000, 0, "no nodes"},
        {uintptr_t(1) << 48, 0, "beyond the address space"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(registry->FindOwner(Address(c.address)), c.owner);
        const size_t key = registry->FindOwnerKey(Address(c.address));
        ASSERT_LT(key, PointerRegistry::kOwnerKeyCount);
        if (c.owner != 0)
            EXPECT_EQ(key, PointerRegistry::KeyOfOwner(c.owner));
        else
            EXPECT_TRUE(key == 0 || (key & 1) != 0) << key;
        for (int owner : {kOwner, kOtherOwner, PointerRegistry::kMaxOwnerTag})
            EXPECT_EQ(registry->HasOwnerKey(Address(c.address), PointerRegistry::KeyOfOwner(owner)), owner == c.owner)
                << owner;
        EXPECT_FALSE(registry->HasOwnerKey(Address(c.address), PointerRegistry::kNoOwnerKey));
    }
    ASSERT_TRUE(registry->Erase(Address(0x4008), kOwner));
    EXPECT_EQ(registry->FindOwner(Address(0x4008)), 0);
    const size_t erasedKey = registry->FindOwnerKey(Address(0x4008));
    EXPECT_TRUE(erasedKey == 0 || (erasedKey & 1) != 0) << erasedKey;
}

// A granule has one entry for both of its addresses: the second address
// registered there replaces the first, whichever half each is, and finds
// the class the granule was registered with.
TEST(PointerRegistry, ASecondAddressInAGranuleReplacesTheFirst)
{
    const uintptr_t base = 0x7f00'1234'5670;
    struct Case
    {
        uintptr_t first;
        uintptr_t second;
        const char* why;
    };
    const Case cases[] = {
        {base, base + 8, "the upper half after the lower"},
        {base + 8, base, "the lower half after the upper"},
        {base + 0x1008, base + 0x1000, "another line of the leaf"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.why);
        auto registry = std::make_unique<PointerRegistry>();
        ASSERT_TRUE(registry->InsertWithClass(Address(c.first), kOwner, 11));
        ASSERT_TRUE(registry->Insert(Address(c.second), kOtherOwner));
        EXPECT_FALSE(registry->Contains(Address(c.first), kOwner));
        EXPECT_EQ(registry->FindOwner(Address(c.first)), 0);
        EXPECT_EQ(registry->FindOwner(Address(c.second)), kOtherOwner);
        EXPECT_EQ(registry->FindOwnerKey(Address(c.second)), PointerRegistry::KeyOfOwner(kOtherOwner));
        PointerRegistry::Entry entry = nullptr;
        EXPECT_EQ(registry->EraseTakingClass(Address(c.second), kOtherOwner, entry), 11);
        EXPECT_EQ(registry->FindOwner(Address(c.first)), 0);
        EXPECT_EQ(registry->FindOwner(Address(c.second)), 0);
    }
}

// The class byte belongs to one granule's registration: it comes back
// from the erase of that address by its owner only, is kept by a second
// registration without one, and neighbours never see each other's.
TEST(PointerRegistry, EachRegistrationKeepsItsOwnClass)
{
    auto registry = std::make_unique<PointerRegistry>();
    // The last granule of a leaf: the next one lies in another leaf.
    const uintptr_t base = 0x7f00'0fff'fff0;
    struct Registration
    {
        uintptr_t address;
        uint8_t blockClass;
    };
    // Near the far end of the next leaf: its owner bytes and the classes
    // of that leaf's first granules must not share storage.
    const uintptr_t farEnd = base + 16 + (uintptr_t(1) << 28) - 256;
    const Registration registrations[] = {{base, 7},      {base + 16, 64},
                                          {base - 16, 1}, {base + 32, 0},
                                          {farEnd, 33},   {base + (uintptr_t(1) << 28), 9}};
    for (const Registration& r : registrations)
        ASSERT_TRUE(registry->InsertWithClass(Address(r.address), kOwner, r.blockClass));

    struct Case
    {
        uintptr_t address;
        int owner;
        int expected;
        const char* why;
    };
    const Case cases[] = {
        {base, kOtherOwner, PointerRegistry::kNotRegistered, "another owner erases nothing"},
        {base + 8, kOwner, PointerRegistry::kNotRegistered, "the other half of the granule"},
        {base + 48, kOwner, PointerRegistry::kNotRegistered, "never registered, same leaf"},
        {base + 16, kOwner, 64, "the next granule, in the next leaf"},
        {base, kOwner, 7, "its own class, after its neighbour's erase"},
        {base, kOwner, PointerRegistry::kNotRegistered, "already gone"},
        {base + 32, kOwner, 0, "class 0 is registered too"},
        {farEnd, kOwner, 33, "the far end of the leaf keeps its own"},
        {base + (uintptr_t(1) << 28), kOwner, 9, "another root entry"},
    };
    PointerRegistry::Entry entryOfBase = nullptr;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.why);
        PointerRegistry::Entry entry = nullptr;
        EXPECT_EQ(registry->EraseTakingClass(Address(c.address), c.owner, entry), c.expected);
        if (c.address == base && c.expected != PointerRegistry::kNotRegistered)
            entryOfBase = entry;
    }
    EXPECT_TRUE(registry->Contains(Address(base - 16), kOwner)) << "untouched by its neighbours' erases";

    // The entry an erase gives is the address's own: registering again
    // there restores it and none of its neighbours.
    ASSERT_NE(entryOfBase, nullptr);
    PointerRegistry::Reinsert(entryOfBase, Address(base), kOwner);
    EXPECT_EQ(registry->FindOwner(Address(base)), kOwner);
    EXPECT_FALSE(registry->Contains(Address(base + 16), kOwner)) << "the neighbour in the next leaf";
    EXPECT_FALSE(registry->Contains(Address(base - 16), kOtherOwner));
    PointerRegistry::Entry entry = nullptr;
    EXPECT_EQ(registry->EraseTakingClass(Address(base), kOwner, entry), 7) << "a second registration keeps the class";
    EXPECT_EQ(entry, entryOfBase);
    EXPECT_EQ(registry->EraseTakingClass(Address(base - 16), kOwner, entry), 1);
    EXPECT_NE(entry, entryOfBase) << "each granule has an entry of its own";
}

// Threads start together on one fresh region, so they race to create the
// same nodes and write neighbouring granules; none of their work may be lost.
TEST(PointerRegistry, ConcurrentInsertsAndErasesOfNeighboursAreAllKept)
{
    auto registry = std::make_unique<PointerRegistry>();
    constexpr int kThreads = 4;
    constexpr uintptr_t kPerThread = 20000;
    constexpr uintptr_t base = 0x5555'0000'0000;
    auto address = [](int thread, uintptr_t i) { return Address(base + 16 * (thread + kThreads * i)); };

    std::atomic<int> waiting{kThreads};
    std::vector<std::thread> threads;
    for (int thread = 0; thread < kThreads; ++thread)
    {
        threads.emplace_back([&, thread] {
            waiting.fetch_sub(1);
            while (waiting.load() != 0)
            {
            }
            for (uintptr_t i = 0; i < kPerThread; ++i)
                EXPECT_TRUE(registry->Insert(address(thread, i), kOwner + thread));
            // Every other one goes again, next to neighbours that stay.
            for (uintptr_t i = 0; i < kPerThread; i += 2)
                EXPECT_TRUE(registry->Erase(address(thread, i), kOwner + thread));
        });
    }
    for (std::thread& thread : threads)
        thread.join();

    int wrong = 0;
    for (int thread = 0; thread < kThreads; ++thread)
        for (uintptr_t i = 0; i < kPerThread; ++i)
            wrong += registry->Contains(address(thread, i), kOwner + thread) != (i % 2 == 1);
    EXPECT_EQ(wrong, 0);
}
}
