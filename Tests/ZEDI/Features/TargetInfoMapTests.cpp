#include "ZEDI/Features/TargetInfoMap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {

TargetInfo Info(const char* key, const char* identifier, int32_t width)
{
    TargetInfo info;
    info.key = KitString(key);
    info.name = KitString(key);
    info.targetIdentifier = KitString(identifier);
    info.unpaddedWidth = width;
    return info;
}

std::vector<std::string> Keys(const TargetInfoMap& map)
{
    std::vector<std::string> keys;
    for (const TargetInfo& entry : map.Entries()) {
        keys.emplace_back(entry.key.CStr());
    }
    return keys;
}

TEST(TargetInfoMap, KeepsOneEntryPerKeyInStrcmpOrder)
{
    TargetInfoMap map;
    map.Put(Info("stones", "a1", 10));
    map.Put(Info("chips", "b2", 20));
    TargetInfo* tarmac = map.Put(Info("tarmac", "c3", 30));
    EXPECT_STREQ(tarmac->targetIdentifier.CStr(), "c3");
    map.Put(Info("Zebra", "d4", 40)); // capitals sort before lower case
    map.Put(Info("", "e5", 50));
    EXPECT_EQ(Keys(map), (std::vector<std::string>{"", "Zebra", "chips", "stones", "tarmac"}));

    TargetInfo* replaced = map.Put(Info("chips", "f6", 60));
    EXPECT_EQ(map.Entries().size(), 5u);
    EXPECT_EQ(replaced, &map.Entries()[2]);
    EXPECT_STREQ(replaced->targetIdentifier.CStr(), "f6");
    EXPECT_EQ(replaced->unpaddedWidth, 60);
    EXPECT_EQ(replaced->unpaddedHeight, -1);

    for (int i = 0; i < 40; ++i) {
        map.Put(Info(("t" + std::to_string(100 + i)).c_str(), "x", i));
    }
    EXPECT_EQ(map.Entries().size(), 45u);
    EXPECT_TRUE(std::is_sorted(map.Entries().begin(), map.Entries().end(),
                               [](const TargetInfo& a, const TargetInfo& b) {
                                   return std::strcmp(a.key.CStr(), b.key.CStr()) < 0;
                               }));
    EXPECT_STREQ(map.Entries()[2].targetIdentifier.CStr(), "f6") << "entries keep their strings as they move";
}

} // namespace
