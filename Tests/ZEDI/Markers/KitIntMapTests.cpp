#include "ZEDI/Markers/KitIntMap.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using ZEDI::Kit::KitIntMap;

std::vector<int32_t> Keys(const KitIntMap& map)
{
    std::vector<int32_t> keys;
    for (const KitIntMap::Entry& entry : map) {
        keys.push_back(entry.key);
    }
    return keys;
}

TEST(KitIntMapTest, KeysStaySortedAndUniqueInSignedOrder)
{
    KitIntMap map;
    int values[3];
    *map.FindOrInsert(5) = &values[0];
    *map.FindOrInsert(-3) = &values[1];
    void** again = map.FindOrInsert(5);
    *map.FindOrInsert(7) = &values[2];
    EXPECT_EQ(Keys(map), (std::vector<int32_t>{-3, 5, 7}));
    EXPECT_EQ(*again, &values[0]) << "a second lookup finds the first entry's value";
    EXPECT_EQ(map.Find(-3), &values[1]);
    EXPECT_EQ(map.Find(6), nullptr);
}

TEST(KitIntMapTest, NewEntryStartsWithoutValue)
{
    KitIntMap map;
    EXPECT_EQ(*map.FindOrInsert(INT32_MIN), nullptr);
    EXPECT_EQ(*map.FindOrInsert(INT32_MAX), nullptr);
    EXPECT_EQ(Keys(map), (std::vector<int32_t>{INT32_MIN, INT32_MAX}));
}

TEST(KitIntMapTest, SeventeenthEntryGrowsTheMapAndKeepsEveryEntry)
{
    KitIntMap map;
    int values[17];
    for (int32_t i = 16; i >= 0; --i) {
        *map.FindOrInsert(i * 10) = &values[i];
    }
    EXPECT_EQ(map.Count(), 17u);
    EXPECT_EQ(map.Capacity(), 32u);
    for (int32_t i = 0; i < 17; ++i) {
        EXPECT_EQ(map.Find(i * 10), &values[i]) << i;
    }
    map.Clear();
    EXPECT_EQ(map.Count(), 0u);
    EXPECT_EQ(map.Capacity(), 32u) << "clearing keeps the block";
}

}  // namespace
