#include "ZEDI/Platform/KitDebugLog.h"

#include "ZEDI/Platform/KitPlatform.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <string>

namespace {

using testing::internal::CaptureStderr;
using testing::internal::GetCapturedStderr;

class KitDebugLogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        KitLogInit();
        KitTakeError();
        pid_ = std::to_string(getpid());
    }
    std::string pid_;
};

TEST_F(KitDebugLogTest, LineCarriesLevelTagAndProcessIdentifier)
{
    CaptureStderr();
    EXPECT_EQ(KitPlatformLog(kKitLogError, "ZEDI", "value %d", 7), 0);
    EXPECT_EQ(GetCapturedStderr(), "ERROR/ZEDI(" + pid_ + ") value 7\n");
}

TEST_F(KitDebugLogTest, EveryLevelHasItsName)
{
    const std::pair<int32_t, const char*> levels[] = {
        {1, "ERROR"}, {2, "WARNING"}, {3, "DEBUG"}, {4, "INFO"}, {5, "VERBOSE"}};
    for (const auto& [level, name] : levels) {
        CaptureStderr();
        KitPlatformLog(level, "AR", "x\n");
        EXPECT_EQ(GetCapturedStderr(), std::string(name) + "/AR(" + pid_ + ") x\n");
    }
}

TEST_F(KitDebugLogTest, LevelAboveFiveFailsAndLevelZeroWritesNothing)
{
    CaptureStderr();
    EXPECT_EQ(KitPlatformLog(6, "AR", "dropped"), -1);
    EXPECT_EQ(KitTakeError(), kKitErrorOutOfRange);
    EXPECT_EQ(KitPlatformLog(kKitLogOff, "AR", "dropped"), 0);
    EXPECT_EQ(KitTakeError(), 0);
    EXPECT_EQ(GetCapturedStderr(), "");
}

TEST_F(KitDebugLogTest, MissingFormatOrTagFailsWithInvalidArgument)
{
    CaptureStderr();
    EXPECT_EQ(KitPlatformLog(kKitLogInfo, "AR", nullptr), -1);
    EXPECT_EQ(KitTakeError(), kKitErrorInvalidArgument);
    EXPECT_EQ(KitPlatformLog(kKitLogInfo, nullptr, "text"), -1);
    EXPECT_EQ(KitTakeError(), kKitErrorInvalidArgument);
    EXPECT_EQ(GetCapturedStderr(), "");
}

TEST_F(KitDebugLogTest, LongLineIsCutTo1023Characters)
{
    const std::string message(2000, 'm');
    CaptureStderr();
    KitPlatformLog(kKitLogInfo, "AR", "%s", message.c_str());
    const std::string written = GetCapturedStderr();
    ASSERT_EQ(written.size(), 1024u);
    EXPECT_EQ(written.back(), '\n');
    const std::string prefix = "INFO/AR(" + pid_ + ") ";
    EXPECT_EQ(written.substr(0, prefix.size()), prefix);
    EXPECT_EQ(written.substr(prefix.size(), 1023 - prefix.size()), message.substr(0, 1023 - prefix.size()));
}

TEST_F(KitDebugLogTest, TagIsWrittenAsTextNeverAsAConversion)
{
    CaptureStderr();
    KitPlatformLog(kKitLogWarning, "%s%n", "ok");
    EXPECT_EQ(GetCapturedStderr(), "WARNING/%s%n(" + pid_ + ") ok\n");
}

TEST_F(KitDebugLogTest, DebugLogUsesTheDebugLevelAndTheLibraryTag)
{
    CaptureStderr();
    KitPlatformDebugLog("surface %dx%d", 640, 480);
    EXPECT_EQ(GetCapturedStderr(), "DEBUG/AR(" + pid_ + ") surface 640x480\n");
}

}  // namespace
