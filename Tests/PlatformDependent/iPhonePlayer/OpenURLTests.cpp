#include "PlatformDependent/iPhonePlayer/OpenURL.h"

#include <cerrno>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Tests/Support/LogRecorder.h"

namespace
{
class OpenURLTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SetURLOpenerSpawner([this](const std::vector<std::string>& arguments) {
            m_Spawned.push_back(arguments);
            return m_SpawnResult;
        });
    }

    void TearDown() override { SetURLOpenerSpawner(nullptr); }

    size_t ErrorCount(const LogRecorder& log) const
    {
        size_t errors = 0;
        for (const RecordedLog& entry : log.Logs())
            errors += entry.message.find("OpenURL") != std::string::npos ? 1 : 0;
        return errors;
    }

    std::vector<std::vector<std::string>> m_Spawned;
    int m_SpawnResult = 0;
};

TEST_F(OpenURLTest, WebAndMailLinksGoToXdgOpenAsOneArgument)
{
    // Shell syntax in the text must reach the opener verbatim, never be interpreted.
    const char* urls[] = {"http://example.org/a?b=1&c=2", "HTTPS://example.org/$(reboot);ls",
                          "mailto:someone@example.org?subject=a b", "https://example.org/`id`|cat"};
    LogRecorder log;
    for (const char* url : urls)
        OpenURL(url);
    ASSERT_EQ(m_Spawned.size(), std::size(urls));
    for (size_t i = 0; i < std::size(urls); ++i)
        EXPECT_EQ(m_Spawned[i], (std::vector<std::string>{"xdg-open", urls[i]}));
    EXPECT_EQ(ErrorCount(log), 0u);
}

TEST_F(OpenURLTest, OtherSchemesAreRefusedWithAnErrorAndNothingRuns)
{
    const char* refused[] = {"file:///etc/passwd", "javascript:alert(1)", "ftp://example.org", "-e http://x",
                             "example.org",        "http:/example.org",   "",                  " http://x"};
    for (const char* url : refused)
    {
        LogRecorder log;
        OpenURL(url);
        EXPECT_EQ(ErrorCount(log), 1u) << url;
        EXPECT_FALSE(IsOpenableURL(url)) << url;
    }
    LogRecorder log;
    OpenURL(nullptr);
    EXPECT_EQ(ErrorCount(log), 1u);
    EXPECT_TRUE(m_Spawned.empty());
}

TEST_F(OpenURLTest, AMissingOpenerIsReportedAsAnError)
{
    m_SpawnResult = ENOENT;
    LogRecorder log;
    OpenURL("https://example.org");
    ASSERT_EQ(log.Logs().size(), 1u);
    EXPECT_NE(log.Logs()[0].message.find("xdg-open is not installed"), std::string::npos) << log.Logs()[0].message;
}

TEST_F(OpenURLTest, MessagesLeaveOutCredentialsQueriesAndFragments)
{
    m_SpawnResult = ENOENT;
    for (const char* url : {"https://reader:hunter2@example.org/p?token=SECRET#part", "ftp://reader:hunter2@example.org/p?token=SECRET"})
    {
        LogRecorder log;
        OpenURL(url);
        ASSERT_EQ(log.Logs().size(), 1u) << url;
        const std::string message = log.Logs()[0].message;
        EXPECT_NE(message.find("\"" + std::string(url).substr(0, 6)), std::string::npos) << message;
        EXPECT_NE(message.find("example.org/p\""), std::string::npos) << message;
        for (const char* secret : {"hunter2", "SECRET", "#part"})
            EXPECT_EQ(message.find(secret), std::string::npos) << message;
    }
}

TEST(SpawnDetachedProcess, StartsAProgramFromPathWithoutAShell)
{
    EXPECT_EQ(SpawnDetachedProcess({"true", "http://example.org;false"}), 0);
    EXPECT_EQ(SpawnDetachedProcess({"zorvo-no-such-program-anywhere", "http://example.org"}), ENOENT);
}
} // namespace
