#include "ZEDI/Platform/KitPropertyList.h"

#include "ZEDI/Platform/KitDebugLog.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

std::string WritePropertyList(const std::string& name, const std::string& dictionaryTail)
{
    const std::filesystem::path path = std::filesystem::path(testing::TempDir()) / name;
    std::ofstream(path, std::ios::binary) << "<plist><dict><key>CFBundleIdentifier</key><string>com.example.app</string>"
                                          << dictionaryTail << "</dict></plist>";
    return path.string();
}

}  // namespace

TEST(KitPropertyListTest, ReadsATopLevelValue)
{
    const std::string path = WritePropertyList("Plain.plist", "<key>itemId</key><integer>42</integer>");
    EXPECT_EQ(KitReadPropertyListText(path, "CFBundleIdentifier"), "com.example.app");
    EXPECT_EQ(KitReadPropertyListText(path, "itemId"), "42");
    EXPECT_EQ(KitReadPropertyListText(path, "missing"), std::nullopt);
}

TEST(KitPropertyListTest, D1_DeeplyNestedFileIsRefusedWithAMessage)
{
    std::string deep;
    for (int i = 0; i < 200000; ++i) {
        deep += "<array>";
    }
    for (int i = 0; i < 200000; ++i) {
        deep += "</array>";
    }
    const std::string path = WritePropertyList("Deep.plist", "<key>x</key>" + deep);
    KitLogInit();
    testing::internal::CaptureStderr();
    EXPECT_EQ(KitReadPropertyListText(path, "CFBundleIdentifier"), std::nullopt);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("Deep.plist' is not read: its elements nest deeper than 64"), std::string::npos) << said;
}
