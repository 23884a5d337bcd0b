#include "ZEDI/Base/KitLogger.h"

#include "ZEDI/Base/KitString.h"
#include "ZEDI/Platform/KitDebugLog.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using testing::internal::CaptureStderr;
using testing::internal::GetCapturedStderr;

const char* const kStampPattern = R"(\d{4}-\d{2}-\d{2} \d{2}:\d{2}:\d{2})";

class KitLoggerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        KitLogInit();
        logger_ = GetKitLogger();
        savedLevel_ = logger_->Level();
        savedFlags_ = logger_->Flags();
        logger_->SetLevel(3);
        logger_->SetFlags(0xFFFFFFFFu, 0);
        prefix_ = "/AR(" + std::to_string(getpid()) + ") ";
        prefixPattern_ = "/AR\\(" + std::to_string(getpid()) + "\\) ";
    }
    void TearDown() override
    {
        logger_->SetLevel(savedLevel_);
        logger_->SetFlags(0xFFFFFFFFu, 0);
        logger_->SetFlags(savedFlags_, 1);
    }

    std::string Line(const char* level, const std::string& message) const { return level + prefix_ + message; }

    KitLogger* logger_ = nullptr;
    int32_t savedLevel_ = 0;
    uint32_t savedFlags_ = 0;
    std::string prefix_;
    std::string prefixPattern_;
};

TEST_F(KitLoggerTest, CreatedOnceWithLevelThreeAndTimeStampFlag)
{
    EXPECT_EQ(GetKitLogger(), logger_);
    EXPECT_EQ(savedLevel_, 3);
    EXPECT_NE(savedFlags_ & kKitLogTimeStamp, 0u);
}

TEST_F(KitLoggerTest, SetFlagsSetsAndClearsOnlyTheMaskBits)
{
    logger_->SetFlags(kKitLogPlatform, 1);
    logger_->SetFlags(kKitLogTimeStamp, 1);
    EXPECT_EQ(logger_->Flags(), 3u);
    logger_->SetFlags(kKitLogTimeStamp, 0);
    EXPECT_EQ(logger_->Flags(), 2u);
}

TEST_F(KitLoggerTest, WithoutThePlatformFlagNothingIsWritten)
{
    logger_->SetFlags(kKitLogTimeStamp, 1);
    CaptureStderr();
    logger_->Error("lost");
    logger_->InfoFormat("lost %d", 1);
    EXPECT_EQ(GetCapturedStderr(), "");
}

TEST_F(KitLoggerTest, LevelGatesEachSeverity)
{
    logger_->SetFlags(kKitLogPlatform, 1);
    struct Case {
        int32_t level;
        const char* expected;
    };
    const Case cases[] = {
        {3, "E W I e w i "},
        {2, "E W e w "},
        {1, "E e "},
        {0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        logger_->SetLevel(c.level);
        CaptureStderr();
        logger_->Error("E");
        logger_->Warning("W");
        logger_->Info("I");
        logger_->ErrorFormat("%c", 'e');
        logger_->WarningFormat("%c", 'w');
        logger_->InfoFormat("%c", 'i');
        std::istringstream lines(GetCapturedStderr());
        std::string seen;
        for (std::string line; std::getline(lines, line);) {
            seen += line.substr(line.size() - 1) + " ";
        }
        EXPECT_EQ(seen, c.expected);
    }
}

TEST_F(KitLoggerTest, SeveritiesReachThePlatformLogWithTheirNames)
{
    logger_->SetFlags(kKitLogPlatform, 1);
    CaptureStderr();
    logger_->Error("e");
    logger_->Warning("w");
    logger_->InfoFormat("ZEDI SDK version %s", "1.0");
    EXPECT_EQ(GetCapturedStderr(),
              Line("ERROR", "e\n") + Line("WARNING", "w\n") + Line("INFO", "ZEDI SDK version 1.0\n"));
}

TEST_F(KitLoggerTest, OnlyOneTrailingNewlineIsRemoved)
{
    logger_->SetFlags(kKitLogPlatform, 1);
    CaptureStderr();
    logger_->Info("two\n\n");
    logger_->InfoFormat("one%s", "\n");
    EXPECT_EQ(GetCapturedStderr(), Line("INFO", "two\n\n") + Line("INFO", "one\n"));
}

TEST_F(KitLoggerTest, TimeStampPrecedesTheMessage)
{
    logger_->SetFlags(kKitLogPlatform | kKitLogTimeStamp, 1);
    CaptureStderr();
    logger_->Warning("Failed to load data set 'x' - invalid storage type.");
    logger_->Info("");
    const std::string written = GetCapturedStderr();
    const std::regex expected("WARNING" + prefixPattern_ + kStampPattern +
                              ": Failed to load data set 'x' - invalid storage type\\.\n" + "INFO" + prefixPattern_ +
                              kStampPattern + ": \n");
    EXPECT_TRUE(std::regex_match(written, expected)) << written;
}

TEST_F(KitLoggerTest, OverlongFormattedMessageIsCutInsideTheBuffer)
{
    logger_->SetFlags(kKitLogPlatform, 1);
    const std::string message(3000, 'q');
    CaptureStderr();
    logger_->ErrorFormat("%s", message.c_str());
    const std::string written = GetCapturedStderr();
    EXPECT_LE(written.size(), 1024u);
    EXPECT_EQ(written.substr(0, 6), "ERROR/");
    EXPECT_NE(written.find("qqqq"), std::string::npos);
}

TEST_F(KitLoggerTest, MessagesFromSeveralThreadsStayWhole)
{
    logger_->SetFlags(kKitLogPlatform, 1);
    constexpr int kThreads = 4;
    constexpr int kMessages = 100;
    CaptureStderr();
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([this, t] {
            const std::string text(50, char('a' + t));
            for (int i = 0; i < kMessages; ++i) {
                logger_->InfoFormat("%s", text.c_str());
            }
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    std::istringstream lines(GetCapturedStderr());
    int count = 0;
    const std::regex whole("INFO/AR\\(\\d+\\) (a{50}|b{50}|c{50}|d{50})");
    for (std::string line; std::getline(lines, line); ++count) {
        ASSERT_TRUE(std::regex_match(line, whole)) << line;
    }
    EXPECT_EQ(count, kThreads * kMessages);
}

TEST(KitLogTimeStampTest, WritesLocalTimeInTheLibraryFormat)
{
    KitString stamp("old");
    KitLogTimeStamp(stamp);
    EXPECT_TRUE(std::regex_match(stamp.CStr(), std::regex(kStampPattern))) << stamp.CStr();
    EXPECT_EQ(stamp.Length(), 19u);
}

}  // namespace
