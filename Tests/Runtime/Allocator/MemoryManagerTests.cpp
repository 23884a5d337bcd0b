#include "Runtime/Allocator/MemoryManager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <thread>
#include <vector>

#include "Runtime/Allocator/MemoryMacros.h"
#include "Runtime/Allocator/STLAllocator.h"
#include "Runtime/Utilities/LogAssert.h"

namespace
{
const char* AllocatorNameForLabel(MemoryLabel label)
{
    BaseAllocator* allocator = GetMemoryManager().GetAllocatorForLabel(label);
    return allocator != nullptr ? allocator->GetName() : "none";
}

BaseAllocator& AllocatorNamed(const std::string& name)
{
    MemoryManager& manager = GetMemoryManager();
    for (int i = 0; i < manager.GetAllocatorCount(); ++i)
    {
        if (name == manager.GetAllocator(i)->GetName())
            return *manager.GetAllocator(i);
    }
    ADD_FAILURE() << "no allocator " << name;
    return *manager.GetAllocator(0);
}

// A size no allocator can serve, hidden from the optimiser.
size_t ImpossibleSize()
{
    volatile size_t size = SIZE_MAX / 2;
    return size;
}

TEST(MemoryManager, AllocatorsInListOrderWithTheirIDs)
{
    MemoryManager& manager = GetMemoryManager();
    ASSERT_EQ(manager.GetAllocatorCount(), 6);
    const char* const expected[] = {"ALLOC_TEMP_THREAD", "ALLOC_DEFAULT",   "IOS new_delete",
                                    "ALLOC_GAMEOBJECT",  "ALLOC_GFX",       "ALLOC_PROFILER"};
    for (int i = 0; i < 6; ++i)
    {
        EXPECT_STREQ(manager.GetAllocator(i)->GetName(), expected[i]);
        EXPECT_EQ(manager.GetAllocator(i)->GetAllocatorID(), 16 + i);
    }
}

struct RouteCase
{
    MemoryLabel label;
    const char* allocator;
};

class MemoryManagerRouteTest : public testing::TestWithParam<RouteCase>
{
};

TEST_P(MemoryManagerRouteTest, LabelIsServedByItsAllocator)
{
    // Runs on a fresh thread, which has no stack allocator.
    const char* name = nullptr;
    std::thread([&] { name = AllocatorNameForLabel(GetParam().label); }).join();
    EXPECT_STREQ(name, GetParam().allocator);
}

INSTANTIATE_TEST_SUITE_P(
    Labels, MemoryManagerRouteTest,
    testing::Values(RouteCase{kMemDefault, "ALLOC_DEFAULT"}, RouteCase{kMemMallocFree, "ALLOC_DEFAULT"},
                    RouteCase{kMemNewDelete, "IOS new_delete"}, RouteCase{kMemBaseObject, "ALLOC_GAMEOBJECT"},
                    RouteCase{kMemDynamicGeometry, "ALLOC_GFX"}, RouteCase{kMemVertexData, "ALLOC_GFX"},
                    RouteCase{kMemImmediateGeometry, "ALLOC_GFX"}, RouteCase{kMemGeometry, "ALLOC_GFX"},
                    RouteCase{kMemBatchedGeometry, "ALLOC_GFX"}, RouteCase{kMemTexture, "ALLOC_GFX"},
                    RouteCase{kMemTextureCache, "ALLOC_DEFAULT"}, RouteCase{kMemProfiler, "ALLOC_PROFILER"},
                    RouteCase{kMemMemoryProfiler, "ALLOC_PROFILER"},
                    RouteCase{kMemMemoryProfilerString, "ALLOC_PROFILER"},
                    RouteCase{kMemPS3RSXBuffers, "ALLOC_DEFAULT"}, RouteCase{kMemLabelSeperator, "ALLOC_DEFAULT"},
                    RouteCase{kMemSTLTemp, "ALLOC_DEFAULT"}, RouteCase{kMemNewDeleteTemp, "ALLOC_DEFAULT"},
                    RouteCase{kMemLabelCount, "none"}, RouteCase{-3, "none"}));

TEST(MemoryManager, TemporaryLabelsUseTheThreadsStackAllocator)
{
    std::string before, during, separator, after;
    size_t reserved = 0;
    bool ownedByStack = false;
    std::thread([&] {
        MemoryManager& manager = GetMemoryManager();
        before = AllocatorNameForLabel(kMemSTLTemp);
        manager.CreateThreadTempAllocator(4096);
        manager.CreateThreadTempAllocator(8192);
        during = AllocatorNameForLabel(kMemSTLTemp);
        separator = AllocatorNameForLabel(kMemLabelSeperator);
        reserved = manager.GetAllocatorForLabel(kMemSTLTemp)->GetReservedBytes();

        void* pointer = MallocInternal(100, 16, kMemSTLTemp, 0, "test", __LINE__);
        ownedByStack = manager.FindOwningAllocator(pointer) == manager.GetAllocator(0);
        FreeWithLabel(pointer, kMemSTLTemp);

        manager.DestroyThreadTempAllocator();
        manager.DestroyThreadTempAllocator();
        after = AllocatorNameForLabel(kMemSTLTemp);
    }).join();
    EXPECT_EQ(before, "ALLOC_DEFAULT");
    EXPECT_EQ(during, "ALLOC_TEMP_THREAD");
    EXPECT_EQ(separator, "ALLOC_TEMP_THREAD");
    EXPECT_EQ(reserved, 4096u) << "the second call keeps the first stack allocator";
    EXPECT_TRUE(ownedByStack);
    EXPECT_EQ(after, "ALLOC_DEFAULT");
}

// Through the entry points a temporary block is taken from and returned
// to the thread's stack in its order, overflow and all; a stale copy of the
// thread's slot (another temporary allocator read last) changes nothing.
TEST(MemoryManager, TemporaryLabelsThroughTheEntryPointsKeepTheStacksOrder)
{
    constexpr size_t kHeaderArea16 = 32;
    std::vector<std::string> failures;
    std::thread([&] {
        const auto check = [&](bool ok, const char* what) {
            if (!ok)
                failures.push_back(what);
        };
        MemoryManager& manager = GetMemoryManager();
        manager.CreateThreadTempAllocator(1024);
        BaseAllocator& stack = *manager.GetAllocator(0);
        BaseAllocator& overflow = *manager.GetAllocatorForLabel(kMemTempOverflow);
        const auto allocate = [](size_t size, size_t alignment) {
            return static_cast<char*>(MallocInternal(size, alignment, kMemSTLTemp, 0, "test", __LINE__));
        };

        const auto counts = [&](size_t used, size_t blocks) {
            return stack.GetUsedBytes() == used &&
                   stack.GetUsedBytesWithOverhead() == used + blocks * StackAllocator::kHeaderSize;
        };

        char* a = allocate(40, 16);
        char* b = allocate(40, 16);
        char* c = allocate(40, 16);
        check(b == a + 48 + kHeaderArea16 && c == b + 48 + kHeaderArea16, "blocks follow each other");
        FreeWithLabel(b, kMemSTLTemp);
        check(counts(80, 2), "a block under the top is counted as freed");
        char* d = allocate(8, 16);
        check(d == c + 48 + kHeaderArea16, "a block under the top is not reused");
        FreeWithLabel(d, kMemSTLTemp);
        FreeWithLabel(c, kMemSTLTemp);
        char* again = allocate(40, 16);
        check(again == b, "the top pops with what lies under it");
        char* wide = allocate(40, 64);
        check(wide > again && reinterpret_cast<uintptr_t>(wide) % 64 == 0 && counts(120, 3), "a wider alignment");

        const int32_t heapCount = overflow.GetAllocationCount();
        char* big = allocate(4096, 16);
        check(big != nullptr && manager.FindOwningAllocator(big) == &stack, "overflow stays the stack's");
        check(overflow.GetAllocationCount() == heapCount + 1, "overflow is taken from the heap");
        FreeWithLabel(big, kMemSTLTemp);
        check(overflow.GetAllocationCount() == heapCount && counts(120, 3), "overflow goes back to the heap");

        void* heap = MallocInternal(48, 16, kMemDefault, 0, "test", __LINE__);
        FreeWithLabel(heap, kMemSTLTemp);
        check(manager.FindOwningAllocator(heap) == nullptr, "a heap block freed under a temporary label");
        FreeWithLabel(nullptr, kMemSTLTemp);
        check(allocate(0, 16) == nullptr && counts(120, 3), "size 0 takes nothing");

        {
            StackAllocator other(256, "other stack");
            TLSAllocator<StackAllocator> otherSlot(&other, "other slot");
            char* afterStale = allocate(40, 16);
            check(afterStale == wide + 48 + kHeaderArea16 && other.GetUsedBytes() == 0,
                  "a stale copy of the slot still finds the thread's own stack");
            otherSlot.TakeThreadAllocator();
            FreeWithLabel(afterStale, kMemSTLTemp);
        }
        FreeWithLabel(again, kMemSTLTemp);
        FreeWithLabel(wide, kMemSTLTemp);
        FreeWithLabel(a, kMemSTLTemp);
        check(counts(0, 0), "everything went back");
        check(allocate(40, 16) == a, "the stack is empty again");
        manager.DestroyThreadTempAllocator();
    }).join();
    EXPECT_THAT(failures, testing::IsEmpty());
}

// The heap total counts new and labelled allocations, keeps them after the
// free, and leaves out blocks of a thread's temporary stack.
TEST(MemoryManager, HeapAllocationTotalCountsEveryHeapAllocationButTemporaryStackOnes)
{
    MemoryManager& manager = GetMemoryManager();
    uint64_t afterHeap = 0, afterStack = 0, start = 0;
    std::thread([&] {
        manager.CreateThreadTempAllocator(4096);
        start = manager.GetHeapAllocationTotal();
        // Through a volatile pointer, which the optimiser may not pair away.
        int* volatile value = new int(3);
        delete value;
        FreeWithLabel(MallocWithLabel(64, kMemDefault, "test", __LINE__), kMemDefault);
        afterHeap = manager.GetHeapAllocationTotal();
        FreeWithLabel(MallocInternal(100, 16, kMemSTLTemp, 0, "test", __LINE__), kMemSTLTemp);
        afterStack = manager.GetHeapAllocationTotal();
        manager.DestroyThreadTempAllocator();
    }).join();
    EXPECT_EQ(afterHeap - start, 2u);
    EXPECT_EQ(afterStack, afterHeap);
}

struct WrongLabelCase
{
    MemoryLabel allocatedWith;
    MemoryLabel freedWith;
    const char* owner;
};

class MemoryManagerWrongLabelTest : public testing::TestWithParam<WrongLabelCase>
{
};

// The free is counted by the owner alone, and only once: the allocator of
// the label it was freed with keeps its own counts. Statistics are exact on
// the thread that made them.
TEST_P(MemoryManagerWrongLabelTest, FreeReachesTheOwner)
{
    BaseAllocator& owner = AllocatorNamed(GetParam().owner);
    BaseAllocator* labelAllocator = GetMemoryManager().GetAllocatorForLabel(GetParam().freedWith);
    ASSERT_NE(labelAllocator, nullptr);
    const size_t ownerUsed = owner.GetUsedBytes();
    const int32_t ownerCount = owner.GetAllocationCount();
    void* pointer = MallocInternal(48, 16, GetParam().allocatedWith, 0, "test", __LINE__);
    ASSERT_NE(pointer, nullptr);
    EXPECT_EQ(GetMemoryManager().FindOwningAllocator(pointer), &owner);
    const size_t labelUsed = labelAllocator->GetUsedBytes();
    const int32_t labelCount = labelAllocator->GetAllocationCount();
    FreeWithLabel(pointer, GetParam().freedWith);
    EXPECT_FALSE(owner.Contains(pointer));
    EXPECT_EQ(GetMemoryManager().FindOwningAllocator(pointer), nullptr);
    EXPECT_EQ(owner.GetUsedBytes(), ownerUsed);
    EXPECT_EQ(owner.GetAllocationCount(), ownerCount);
    if (labelAllocator != &owner)
    {
        EXPECT_EQ(labelAllocator->GetUsedBytes(), labelUsed);
        EXPECT_EQ(labelAllocator->GetAllocationCount(), labelCount);
    }
}

INSTANTIATE_TEST_SUITE_P(Labels, MemoryManagerWrongLabelTest,
                         testing::Values(WrongLabelCase{kMemBaseObject, kMemNewDelete, "ALLOC_GAMEOBJECT"},
                                         WrongLabelCase{kMemTexture, kMemDefault, "ALLOC_GFX"},
                                         WrongLabelCase{kMemProfiler, kMemSTLTemp, "ALLOC_PROFILER"},
                                         WrongLabelCase{kMemNewDelete, kMemTexture, "IOS new_delete"},
                                         WrongLabelCase{kMemDefault, kMemBaseObject, "ALLOC_DEFAULT"},
                                         WrongLabelCase{kMemBaseObject, kMemDefault, "ALLOC_GAMEOBJECT"},
                                         WrongLabelCase{kMemTexture, kMemProfiler, "ALLOC_GFX"},
                                         WrongLabelCase{kMemDefault, kMemDefault, "ALLOC_DEFAULT"}));

// The owner comes from the registry's tag: a tag of an allocator the
// manager does not route to must not name one of the manager's, and the
// block stays with its own allocator.
TEST(MemoryManager, BlocksOfAnAllocatorOutsideTheManagerHaveNoOwner)
{
    ZorvoDefaultAllocator<LowLevelAllocator> outside("outside");
    ASSERT_NE(outside.GetOwnerTag(), 0);
    void* pointer = outside.Allocate(48, 16);
    ASSERT_NE(pointer, nullptr);
    EXPECT_EQ(GetMemoryManager().FindOwningAllocator(pointer), nullptr);
    EXPECT_TRUE(outside.Contains(pointer));
    outside.Deallocate(pointer);
    EXPECT_FALSE(outside.Contains(pointer));
}

// Only a live block's own address names an owner: not an address inside
// it or just before it, not one the registry cannot represent, not a block
// the thread's cache keeps, nor memory no heap allocator handed out.
TEST(MemoryManager, OnlyALiveBlocksOwnAddressHasAnOwner)
{
    MemoryManager& manager = GetMemoryManager();
    char* live = static_cast<char*>(MallocInternal(64, 16, kMemDefault, 0, "test", __LINE__));
    char* freed = static_cast<char*>(MallocInternal(64, 16, kMemDefault, 0, "test", __LINE__));
    ASSERT_NE(live, nullptr);
    ASSERT_NE(freed, nullptr);
    FreeWithLabel(freed, kMemDefault);
    void* platform = std::malloc(64);
    int onStack = 0;
    const uintptr_t liveAddress = reinterpret_cast<uintptr_t>(live);
    struct ForeignCase
    {
        const char* what;
        const void* pointer;
    };
    const ForeignCase cases[] = {
        {"one byte in", live + 1},
        {"eight bytes in", live + 8},
        {"sixteen bytes in", live + 16},
        {"the header", live - 8},
        {"before the header", live - 16},
        {"the address with bit 48 set", reinterpret_cast<const void*>(liveAddress | (uintptr_t(1) << 48))},
        {"the address with the top bit set", reinterpret_cast<const void*>(liveAddress | (uintptr_t(1) << 63))},
        {"a freed block", freed},
        {"a platform block", platform},
        {"the stack", &onStack},
        {"null", nullptr},
    };
    EXPECT_EQ(manager.FindOwningAllocator(live), &AllocatorNamed("ALLOC_DEFAULT"));
    for (const ForeignCase& c : cases)
        EXPECT_EQ(manager.FindOwningAllocator(c.pointer), nullptr) << c.what;
    FreeWithLabel(live, kMemBaseObject);
    EXPECT_EQ(manager.FindOwningAllocator(live), nullptr);
    std::free(platform);
}

TEST(MemoryManager, FreeingNullChangesNothing)
{
    MemoryManager& manager = GetMemoryManager();
    std::vector<int32_t> counts;
    for (int i = 1; i < manager.GetAllocatorCount(); ++i)
        counts.push_back(manager.GetAllocator(i)->GetAllocationCount());
    for (MemoryLabel label : {kMemDefault, kMemNewDelete, kMemBaseObject, kMemSTLTemp, kMemLabelCount})
        FreeWithLabel(nullptr, label);
    for (int i = 1; i < manager.GetAllocatorCount(); ++i)
        EXPECT_EQ(manager.GetAllocator(i)->GetAllocationCount(), counts[i - 1]);
}

TEST(MemoryManager, ReallocateThroughTheManagerFindsTheOwner)
{
    BaseAllocator& gfx = AllocatorNamed("ALLOC_GFX");
    char* pointer = static_cast<char*>(MallocInternal(16, 32, kMemTexture, 0, "test", __LINE__));
    ASSERT_NE(pointer, nullptr);
    std::memcpy(pointer, "fifteen chars..", 16);
    char* grown = static_cast<char*>(ReallocInternal(pointer, 4096, 32, kMemDefault, 0, "test", __LINE__));
    ASSERT_NE(grown, nullptr);
    EXPECT_STREQ(grown, "fifteen chars..");
    EXPECT_TRUE(gfx.Contains(grown));
    EXPECT_EQ(reinterpret_cast<uintptr_t>(grown) % 32, 0u);
    FreeWithLabel(grown, kMemTexture);
}

TEST(MemoryManager, SizeZeroIsNullWithoutAReport)
{
    testing::internal::CaptureStdout();
    void* pointer = GetMemoryManager().Allocate(0, 16, kMemDefault, 0, "test", __LINE__);
    const std::string output = testing::internal::GetCapturedStdout();
    EXPECT_EQ(pointer, nullptr);
    EXPECT_EQ(output, "");
}

TEST(MemoryManager, OutOfMemoryReportListsEveryAllocator)
{
    testing::internal::CaptureStdout();
    GetMemoryManager().OutOfMemoryError(100, 16, kMemMallocFree, 1234, "Some/Caller %s");
    const std::string output = testing::internal::GetCapturedStdout();

    const std::vector<std::string> expectedInOrder = {
        "Could not allocate memory: System out of memory!\n",
        "Trying to allocate: 100B with 16 alignment. MemoryLabel: MallocFree\n",
        "Allocation happend at: Line:1234 in Some/Caller %s\n",
        "Memory overview\n\n",
        "\n[ ALLOC_TEMP_THREAD ] used: ",
        "\n[ ALLOC_DEFAULT ] used: ",
        "\n[ IOS new_delete ] used: 0B | peak: 0B | reserved: 0B \n",
        "\n[ ALLOC_GAMEOBJECT ] used: ",
        "\n[ ALLOC_GFX ] used: ",
        "\n[ ALLOC_PROFILER ] used: ",
        "Size           |  Num Used|  Num Free|\n",
        "Filename: Runtime/Allocator/MemoryManager Line: ",
    };
    size_t position = 0;
    for (const std::string& part : expectedInOrder)
    {
        const size_t found = output.find(part, position);
        ASSERT_NE(found, std::string::npos) << "missing or out of order: " << part << "\nin:\n" << output;
        position = found + part.size();
    }
}

TEST(MemoryManager, FailedAllocationReportsAndReturnsNull)
{
    testing::internal::CaptureStdout();
    void* pointer = MallocInternal(ImpossibleSize(), 16, kMemDefault, 0, "test", 77);
    void* custom = MallocInternal(100, 16, 200, 0, "test", 78);
    const std::string output = testing::internal::GetCapturedStdout();
    EXPECT_EQ(pointer, nullptr);
    EXPECT_EQ(custom, nullptr);
    EXPECT_THAT(output, testing::HasSubstr("Allocation happend at: Line:77 in test\n"));
    EXPECT_THAT(output, testing::HasSubstr("Trying to allocate: 100B with 16 alignment. MemoryLabel: Custom\n"));
}

size_t CountOf(const std::string& text, const std::string& part)
{
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
        ++count;
    return count;
}

int g_ObserverCalls = 0;

// Fails another allocation while the first failure is being reported.
void AllocateWhileReporting(const std::string&, int, const char*, int, int, int, int)
{
    if (++g_ObserverCalls < 3)
        MallocInternal(ImpossibleSize(), 16, kMemDefault, 0, "nested", 2);
}

TEST(MemoryManager, FailureWhileReportingIsNotReportedAgain)
{
    g_ObserverCalls = 0;
    SetLogObserver(AllocateWhileReporting);
    testing::internal::CaptureStdout();
    void* pointer = MallocInternal(ImpossibleSize(), 16, kMemDefault, 0, "outer", 1);
    const std::string output = testing::internal::GetCapturedStdout();
    SetLogObserver(nullptr);
    EXPECT_EQ(pointer, nullptr);
    EXPECT_GE(g_ObserverCalls, 1) << "the observer must have tried the nested allocation";
    EXPECT_EQ(CountOf(output, "Could not allocate memory: System out of memory!\n"), 2u) << "printed and reported once";
    EXPECT_EQ(CountOf(output, " in nested\n"), 0u) << output;
}

TEST(MemoryManager, AllowedFailureIsSilent)
{
    testing::internal::CaptureStdout();
    void* pointer = MallocInternal(ImpossibleSize(), 16, kMemDefault, kAllowAllocationFailure, "test", 1);
    const std::string output = testing::internal::GetCapturedStdout();
    EXPECT_EQ(pointer, nullptr);
    EXPECT_EQ(output, "");
}

TEST(GlobalNew, SizeZeroGivesDistinctFourByteBlocks)
{
    BaseAllocator& newDelete = AllocatorNamed("IOS new_delete");
    void* first = ::operator new(0);
    void* second = ::operator new[](0);
    EXPECT_NE(first, second);
    EXPECT_TRUE(newDelete.Contains(first));
    EXPECT_TRUE(newDelete.Contains(second));
    EXPECT_GE(newDelete.GetBlockSize(first), 4u);
    ::operator delete(first);
    ::operator delete[](second);
    EXPECT_FALSE(newDelete.Contains(first));
}

TEST(GlobalNew, EveryFormMeetsTheSameOwner)
{
    struct alignas(64) Wide
    {
        char bytes[100];
    };
    BaseAllocator& newDelete = AllocatorNamed("IOS new_delete");
    Wide* wide = new Wide;
    Wide* wides = new Wide[3];
    int* plain = new (std::nothrow) int(5);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(wide) % 64, 0u);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(wides) % 64, 0u);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(plain) % 16, 0u);
    EXPECT_TRUE(newDelete.Contains(wide));
    EXPECT_TRUE(newDelete.Contains(wides));
    EXPECT_TRUE(newDelete.Contains(plain));
    delete wide;
    delete[] wides;
    delete plain;
    EXPECT_FALSE(newDelete.Contains(wide));
    EXPECT_FALSE(newDelete.Contains(wides));
    EXPECT_FALSE(newDelete.Contains(plain));
}

TEST(GlobalNew, NothrowFormReturnsNullOnFailure)
{
    testing::internal::CaptureStdout();
    void* pointer = ::operator new(ImpossibleSize(), std::nothrow);
    const std::string output = testing::internal::GetCapturedStdout();
    EXPECT_EQ(pointer, nullptr);
    EXPECT_THAT(output, testing::HasSubstr("Allocation happend at: Line:0 in Overloaded New\n"));
}

TEST(GlobalNewDeathTest, ThrowingFormEndsTheProcessInsteadOfReturningNull)
{
    // The report goes to standard output; the abort is what tells it from a null return.
    EXPECT_EXIT(::operator delete(::operator new(ImpossibleSize())), testing::KilledBySignal(SIGABRT), "");
}

TEST(IphoneNewLabelAllocator, DoesNotClaimForeignPointers)
{
    BaseAllocator& newDelete = AllocatorNamed("IOS new_delete");
    void* heapBlock = MallocInternal(64, 16, kMemDefault, 0, "test", __LINE__);
    int onStack = 0;
    EXPECT_FALSE(newDelete.Contains(heapBlock));
    EXPECT_FALSE(newDelete.Contains(&onStack));
    FreeWithLabel(heapBlock, kMemDefault);
}

TEST(STLAllocator, ContainersUseTheirLabel)
{
    BaseAllocator& gameObjects = AllocatorNamed("ALLOC_GAMEOBJECT");
    const size_t usedBefore = gameObjects.GetUsedBytes();
    {
        std::vector<int, STLAllocator<int>> values{STLAllocator<int>(kMemBaseObject)};
        values.resize(1000);
        EXPECT_TRUE(gameObjects.Contains(values.data()));
        EXPECT_EQ(gameObjects.GetUsedBytes(), usedBefore + 1000 * sizeof(int));

        LabelledString text{STLAllocator<char>(kMemBaseObject)};
        text.assign(200, 'x');
        EXPECT_TRUE(gameObjects.Contains(text.data()));
    }
    EXPECT_EQ(gameObjects.GetUsedBytes(), usedBefore);
}
}
