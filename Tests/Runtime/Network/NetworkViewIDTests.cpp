#include "Runtime/Network/NetworkViewID.h"
#include "Runtime/Network/NetworkViewIDAllocator.h"

#include <set>
#include "Tests/Runtime/Network/BitStrings.h"

#include <gtest/gtest.h>

namespace
{
NetworkViewID SceneID(uint32_t id, uint32_t prefix)
{
    NetworkViewID viewID = NetworkViewID::Scene(id);
    viewID.levelPrefix = prefix;
    return viewID;
}
} // namespace

TEST(NetworkViewID, EncodesInTheSmallestOfItsForms)
{
    struct Case
    {
        NetworkViewID viewID;
        const char* bits; // flags | fields, each field's low byte first
    };
    const Case cases[] = {
        {SceneID(1023, 15), "00" "1111" "11111111" "11"},
        {SceneID(1024, 0), "100" "00000000" "0000000" "00000000" "000100"},
        {SceneID(5, 16), "100" "00010000" "0000000" "00000101" "000000"},
        {SceneID(16383, 32767), "100" "11111111" "1111111" "11111111" "111111"},
        {NetworkViewID::Allocated(16383), "01" "11111111" "111111"},
        {NetworkViewID::Allocated(300), "01" "00101100" "000001"},
        {NetworkViewID::Allocated(16384), "101" "00000000" "01000000" "00000000" "00000"},
        {NetworkViewID::Allocated(536870911), "101" "11111111" "11111111" "11111111" "11111"},
        {NetworkViewID(), "01" "00000000" "000000"},
    };
    for (const Case& c : cases)
    {
        NetKit::BitStream stream;
        ASSERT_TRUE(c.viewID.Write(stream)) << c.viewID.ToString();
        EXPECT_EQ(BitString(stream), c.bits) << c.viewID.ToString();
        NetworkViewID back = SceneID(99, 99);
        ASSERT_TRUE(back.Read(stream)) << c.bits;
        EXPECT_EQ(back, c.viewID) << c.bits;
    }
}

TEST(NetworkViewID, OutOfRangeIDsWriteNothing)
{
    const NetworkViewID cases[] = {SceneID(20000, 0), SceneID(5, 32768), NetworkViewID::Allocated(536870912)};
    for (const NetworkViewID& viewID : cases)
    {
        NetKit::BitStream stream;
        EXPECT_FALSE(viewID.Write(stream)) << viewID.ToString();
        EXPECT_EQ(stream.GetNumberOfBitsUsed(), 0u);
    }
}

TEST(NetworkViewID, ShortOrReservedFormsAreRefusedOrEmpty)
{
    struct Case
    {
        const char* name;
        std::string bits;
        bool ok;
        NetworkViewID expected;
    };
    const Case cases[] = {
        {"fifteen bits", std::string(15, '0'), false, {}},
        {"long form of 31 bits", "101" + std::string(28, '1'), false, {}},
        {"long form of 32 bits", "101" + std::string(29, '0'), true, NetworkViewID::Allocated(0)},
        {"widest form short", "111" + std::string(60, '1'), false, {}},
        {"widest form", "111" + std::string(61, '1'), true, NetworkViewID::Allocated(0)},
        {"widest scene form", "110" + std::string(61, '1'), true, NetworkViewID::Scene(0)},
    };
    for (const Case& c : cases)
    {
        NetKit::BitStream stream = StreamOfBits(c.bits);
        NetworkViewID viewID = SceneID(7, 7);
        EXPECT_EQ(viewID.Read(stream), c.ok) << c.name;
        EXPECT_EQ(viewID, c.expected) << c.name;
    }
}

TEST(NetworkViewID, TextNamesTheKind)
{
    EXPECT_EQ(SceneID(3, 2).ToString(), "SceneID: 3 Level Prefix: 2");
    NetworkViewID allocated = NetworkViewID::Allocated(51);
    allocated.levelPrefix = 4;
    EXPECT_EQ(allocated.ToString(), "AllocatedID: 51");
    EXPECT_NE(SceneID(3, 2), SceneID(3, 1));
    EXPECT_NE(NetworkViewID::Scene(3), NetworkViewID::Allocated(3));
}

TEST(NetworkViewIDAllocator, ServerBatchZeroSkipsIDZeroAndRangesGoInOrder)
{
    NetworkViewIDAllocator allocator;
    allocator.Clear(50, 100, 0, -1);
    EXPECT_EQ(allocator.AllocateBatch(0), 0);
    EXPECT_EQ(allocator.AllocateBatch(1), 1);
    allocator.FeedAvailableBatchOnServer(0);
    EXPECT_EQ(allocator.AllocateViewID(), NetworkViewID::Allocated(1));
    for (int i = 2; i < 50; ++i)
        EXPECT_EQ(allocator.AllocateViewID().id, uint32_t(i));
    EXPECT_TRUE(allocator.AllocateViewID().IsUnassigned());
    EXPECT_EQ(allocator.FindOwner(NetworkViewID::Allocated(49)), 0);
    EXPECT_EQ(allocator.FindOwner(NetworkViewID::Allocated(50)), 1);
    EXPECT_EQ(allocator.FindOwner(NetworkViewID::Allocated(100)), -1);
    EXPECT_EQ(allocator.FindOwner(NetworkViewID::Scene(100)), 0);
    EXPECT_TRUE(allocator.IsFromBatchOf(NetworkViewID::Allocated(60), 1));
    EXPECT_FALSE(allocator.IsFromBatchOf(NetworkViewID::Allocated(10), 1));
    EXPECT_FALSE(allocator.IsFromBatchOf(NetworkViewID::Scene(60), 1));
}

TEST(NetworkViewIDAllocator, BatchesGivenBackAreHandedOutAgainAndOnesStillInUseStayWithTheirOwner)
{
    NetworkViewIDAllocator allocator;
    allocator.Clear(50, 100, 0, -1);
    allocator.AllocateBatch(0);
    for (int i = 0; i < 3; ++i)
        allocator.AllocateBatch(1);
    EXPECT_EQ(allocator.CountBatchesOf(1), 3);
    // An object of the departed owner still carries an ID of batch 2.
    allocator.GiveBackBatchesOf(1, [](int batch) { return batch == 2; });
    EXPECT_EQ(allocator.CountBatchesOf(1), 1);
    EXPECT_EQ(allocator.FindOwner(NetworkViewID::Allocated(100)), 1);
    EXPECT_EQ(allocator.FindOwner(NetworkViewID::Allocated(50)), -1);
    EXPECT_FALSE(allocator.IsFromBatchOf(NetworkViewID::Allocated(50), 1));
    std::set<int> handed;
    for (int i = 0; i < 3; ++i)
        handed.insert(allocator.AllocateBatch(4));
    EXPECT_EQ(handed, (std::set<int>{1, 3, 4}));
    EXPECT_EQ(allocator.GetBatchCount(), 5);
    EXPECT_EQ(allocator.CountBatchesOf(4), 3);
    EXPECT_EQ(allocator.FindOwner(NetworkViewID::Allocated(50)), 4);
}

TEST(NetworkViewIDAllocator, ClientOwnsOnlyTheBatchesItReceived)
{
    NetworkViewIDAllocator allocator;
    allocator.Clear(50, 100, 0, 3);
    allocator.FeedAvailableBatchOnClient(0);
    allocator.FeedAvailableBatchOnClient(4);
    EXPECT_EQ(allocator.AllocateViewID(), NetworkViewID::Allocated(0));
    EXPECT_EQ(allocator.FindOwner(NetworkViewID::Allocated(210)), 3);
    EXPECT_EQ(allocator.FindOwner(NetworkViewID::Allocated(60)), 0);
    for (int i = 1; i < 50; ++i)
        allocator.AllocateViewID();
    EXPECT_EQ(allocator.AllocateViewID(), NetworkViewID::Allocated(200));
}

TEST(NetworkViewIDAllocator, BatchesNeededCountsRangesAndRequests)
{
    struct Case
    {
        int minimum;
        int fedBatches;
        int requested;
        int needed;
    };
    const Case cases[] = {{100, 0, 0, 2}, {100, 1, 1, 0}, {100, 1, 0, 1}, {101, 2, 0, 1}, {0, 0, 0, 0}};
    for (const Case& c : cases)
    {
        NetworkViewIDAllocator allocator;
        allocator.Clear(50, c.minimum, 0, 1);
        for (int b = 0; b < c.fedBatches; ++b)
            allocator.FeedAvailableBatchOnClient(b + 1);
        allocator.SetRequestedBatches(c.requested);
        EXPECT_EQ(allocator.BatchesNeeded(), c.needed) << c.minimum << " " << c.fedBatches << " " << c.requested;
    }
}

TEST(NetworkViewIDAllocator, ABatchWhoseIDsCannotBeEncodedIsNotMadeAvailable)
{
    // Batch size 50: IDs of batch 10737417 end at 536870899, those of 10737418 pass 536870911.
    struct Case
    {
        int batch;
        uint32_t firstID; // 0: none handed out
    };
    const Case cases[] = {{10737417, 536870850}, {10737418, 0}, {43000000, 0}, {2147483647, 0}};
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.batch);
        NetworkViewIDAllocator server;
        server.Clear(50, 100, 0, 0);
        server.FeedAvailableBatchOnServer(test.batch);
        NetworkViewIDAllocator client;
        client.Clear(50, 100, 0, 1);
        client.FeedAvailableBatchOnClient(test.batch);
        for (NetworkViewIDAllocator* allocator : {&server, &client})
        {
            const NetworkViewID first = allocator->AllocateViewID();
            if (test.firstID == 0)
                EXPECT_TRUE(first.IsUnassigned()) << first.ToString();
            else
                EXPECT_EQ(first, NetworkViewID::Allocated(test.firstID));
        }
    }
}
