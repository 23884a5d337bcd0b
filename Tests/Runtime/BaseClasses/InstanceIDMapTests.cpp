#include "Runtime/BaseClasses/InstanceIDMap.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <random>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace
{
// Distinct fake addresses; the map never dereferences its values.
Object* FakeObject(int key)
{
    return reinterpret_cast<Object*>(static_cast<intptr_t>(0x1000 + 16 * (key & 0xFFFF)));
}

std::vector<std::pair<int, Object*>> Entries(const InstanceIDMap& map)
{
    std::vector<std::pair<int, Object*>> entries;
    map.ForEach([&](int key, Object* object) { entries.emplace_back(key, object); });
    return entries;
}

TEST(InstanceIDMapTests, HashMatchesJenkinsValues)
{
    // Reference values computed independently from the six-step integer hash.
    EXPECT_EQ(InstanceIDMap::Hash(0u), 0x6b4ed927u);
    EXPECT_EQ(InstanceIDMap::Hash(1u), 0xb48681b6u);
    EXPECT_EQ(InstanceIDMap::Hash(static_cast<uint32_t>(-12)), 0x8a5e3b9bu);
    EXPECT_EQ(InstanceIDMap::Hash(10000u), 0xf4d2674du);
}

TEST(InstanceIDMapTests, InitialSizeFollowsExpectedEntries)
{
    EXPECT_EQ(InstanceIDMap(0).GetBucketCount(), 32u);
    EXPECT_EQ(InstanceIDMap(33).GetBucketCount(), 64u);
    EXPECT_EQ(InstanceIDMap(0x20000).GetBucketCount(), 131072u);
}

TEST(InstanceIDMapTests, SeventeenthInsertionDoublesA32BucketTable)
{
    InstanceIDMap map(0);
    for (int i = 0; i < 16; ++i)
        ASSERT_TRUE(map.Insert(-12 - 2 * i, FakeObject(i)));
    EXPECT_EQ(map.GetBucketCount(), 32u);
    ASSERT_TRUE(map.Insert(-100, FakeObject(100)));
    EXPECT_EQ(map.GetBucketCount(), 64u);
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(map.Find(-12 - 2 * i), FakeObject(i));
    EXPECT_EQ(map.Find(-100), FakeObject(100));
}

TEST(InstanceIDMapTests, DuplicateInsertKeepsTheFirstObject)
{
    InstanceIDMap map(0);
    EXPECT_TRUE(map.Insert(10000, FakeObject(1)));
    EXPECT_FALSE(map.Insert(10000, FakeObject(2)));
    EXPECT_EQ(map.Find(10000), FakeObject(1));
    EXPECT_EQ(map.GetElementCount(), 1u);
}

TEST(InstanceIDMapTests, ReservedKeysAreNeverFoundNorInserted)
{
    InstanceIDMap map(0);
    ASSERT_TRUE(map.Insert(-12, FakeObject(1)));
    EXPECT_EQ(map.Find(-1), nullptr);
    EXPECT_EQ(map.Find(-2), nullptr);
    EXPECT_FALSE(map.Insert(-1, FakeObject(2)));
    EXPECT_FALSE(map.Insert(-2, FakeObject(3)));
    map.Erase(-12);
    // A tombstone holds key -2; looking it up must still miss.
    EXPECT_EQ(map.Find(-2), nullptr);
    EXPECT_EQ(map.GetLiveCount(), 0u);
}

TEST(InstanceIDMapTests, InsertAfterEraseReusesTheFirstTombstoneOnThePath)
{
    // -20, -22 and -26 all start at bucket 0 of a 32-bucket table.
    InstanceIDMap map(0);
    ASSERT_EQ(InstanceIDMap::Hash(static_cast<uint32_t>(-20)) & 31u, 0u);
    ASSERT_EQ(InstanceIDMap::Hash(static_cast<uint32_t>(-22)) & 31u, 0u);
    ASSERT_EQ(InstanceIDMap::Hash(static_cast<uint32_t>(-26)) & 31u, 0u);
    map.Insert(-20, FakeObject(20));
    map.Insert(-22, FakeObject(22));
    map.Erase(-20);
    EXPECT_EQ(map.GetDeletedCount(), 1u);
    EXPECT_EQ(map.GetElementCount(), 2u);

    map.Insert(-26, FakeObject(26));
    EXPECT_EQ(map.GetDeletedCount(), 0u);
    EXPECT_EQ(map.GetElementCount(), 2u);
    const std::vector<std::pair<int, Object*>> expected = {{-26, FakeObject(26)}, {-22, FakeObject(22)}};
    EXPECT_EQ(Entries(map), expected);
}

TEST(InstanceIDMapTests, CollisionsProbeAtTriangularOffsets)
{
    // -20, -22, -26 start at bucket 0 and take buckets 0, 1 and 3 (offsets 1, 2);
    // -68 starts at bucket 2, which is still free.
    InstanceIDMap map(0);
    ASSERT_EQ(InstanceIDMap::Hash(static_cast<uint32_t>(-68)) & 31u, 2u);
    for (int key : {-20, -22, -26, -68})
        map.Insert(key, FakeObject(-key));
    const std::vector<std::pair<int, Object*>> expected = {
        {-20, FakeObject(20)}, {-22, FakeObject(22)}, {-68, FakeObject(68)}, {-26, FakeObject(26)}};
    EXPECT_EQ(Entries(map), expected);
}

TEST(InstanceIDMapTests, FirstInsertAfterEraseShrinksASparseTable)
{
    InstanceIDMap map(0x20000);
    for (int i = 0; i < 501; ++i)
        map.Insert(10000 + 2 * i, FakeObject(i));
    EXPECT_EQ(map.GetBucketCount(), 131072u);
    map.Erase(10000);
    EXPECT_EQ(map.GetBucketCount(), 131072u) << "erase never resizes";
    map.Insert(10000, FakeObject(0));
    EXPECT_EQ(map.GetBucketCount(), 2048u);
    EXPECT_EQ(map.GetDeletedCount(), 0u);
    for (int i = 0; i < 501; ++i)
        EXPECT_EQ(map.Find(10000 + 2 * i), FakeObject(i));
}

TEST(InstanceIDMapTests, ConditionalEraseKeepsAnotherObjectsEntry)
{
    InstanceIDMap map(0);
    map.Insert(-12, FakeObject(1));
    map.EraseIfMapsTo(-12, FakeObject(2));
    EXPECT_EQ(map.Find(-12), FakeObject(1));
    EXPECT_EQ(map.GetDeletedCount(), 0u);
    map.EraseIfMapsTo(-12, FakeObject(1));
    EXPECT_EQ(map.Find(-12), nullptr);
    EXPECT_EQ(map.GetDeletedCount(), 1u);
}

TEST(InstanceIDMapTests, ShrinkThresholdIsAFifthOfTheBuckets)
{
    // 64 buckets shrink below 12 live entries (64 x 0.2 = 12.8, truncated).
    struct Case
    {
        int erased;
        size_t bucketsAfter;
    };
    for (const Case& c : {Case{4, 64u}, Case{5, 64u}, Case{6, 32u}})
    {
        InstanceIDMap map(0);
        for (int i = 0; i < 17; ++i)
            map.Insert(-12 - 2 * i, FakeObject(i));
        ASSERT_EQ(map.GetBucketCount(), 64u);
        for (int i = 0; i < c.erased; ++i)
            map.Erase(-12 - 2 * i);
        map.Insert(-1000, FakeObject(1000));
        EXPECT_EQ(map.GetBucketCount(), c.bucketsAfter) << c.erased << " erased";
        EXPECT_EQ(map.GetLiveCount(), static_cast<size_t>(18 - c.erased));
    }
}

TEST(InstanceIDMapTests, EraseOfAnAbsentKeyChangesNothing)
{
    InstanceIDMap map(0);
    map.Insert(-12, FakeObject(1));
    map.Erase(-14);
    EXPECT_EQ(map.GetDeletedCount(), 0u);
    EXPECT_EQ(map.Find(-12), FakeObject(1));
}

TEST(InstanceIDMapTests, RandomOperationsAgreeWithAnOrderedMap)
{
    std::mt19937 random(1234);
    std::uniform_int_distribution<int> keys(-2000, 2000);
    std::uniform_int_distribution<int> operation(0, 2);
    InstanceIDMap map(0);
    std::map<int, Object*> reference;
    for (int step = 0; step < 20000; ++step)
    {
        const int key = keys(random) * 2;
        if (key == -2)
            continue;
        if (operation(random) == 0)
        {
            map.Erase(key);
            reference.erase(key);
        }
        else
        {
            const bool inserted = map.Insert(key, FakeObject(step));
            EXPECT_EQ(inserted, reference.emplace(key, FakeObject(step)).second);
        }
        ASSERT_EQ(map.GetLiveCount(), reference.size());
        ASSERT_LE(map.GetElementCount(), map.GetBucketCount() / 2);
    }
    for (int key = -4000; key <= 4000; key += 2)
    {
        const auto found = reference.find(key);
        ASSERT_EQ(map.Find(key), found != reference.end() ? found->second : nullptr) << key;
    }
    std::vector<std::pair<int, Object*>> entries = Entries(map);
    std::sort(entries.begin(), entries.end());
    const std::vector<std::pair<int, Object*>> expected(reference.begin(), reference.end());
    EXPECT_EQ(entries, expected);
}
}
