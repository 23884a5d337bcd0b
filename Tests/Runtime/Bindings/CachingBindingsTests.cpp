// The bundle cache from script: limits and free space, the expiration cap,
// the folder index and cleaning, and the members this platform answers alone.

#include <cstdlib>
#include <string>

#include <gtest/gtest.h>
#include <mono/metadata/object.h>

#include "Platform/Foundation/DataFolders.h"
#include "Runtime/Bundles/CachingManager.h"
#include "Runtime/Scripting/ScriptingUtility.h"
#include "Runtime/Threads/Thread.h"
#include "Runtime/Utilities/File.h"
#include "Runtime/Utilities/PathNameUtility.h"
#include "Tests/Runtime/Bindings/ScriptingApiFixture.h"
#include "Tests/Runtime/Mono/ScriptingTestEnvironment.h"

namespace
{
using ScriptingTest::CallStatic;
using ScriptingTest::CallStaticForString;

class CachingFromScript : public ScriptingTest::ScriptingApiFixture
{
protected:
    void SetUp() override
    {
        ScriptingApiFixture::SetUp();
        char pattern[] = "/tmp/zorvo-caching-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        m_DataRoot = pattern;
        m_PreviousDataRoot = GetDataRoot();
        SetDataRoot(m_DataRoot);
        ASSERT_TRUE(CreateDirectoryRecursive(JoinPath(m_DataRoot, "Library/ZorvoCache/Other")));
        ASSERT_TRUE(CreateDirectoryRecursive(JoinPath(m_DataRoot, "Library/ZorvoCache/Another")));
        CachingManager& manager = GetCachingManager();
        for (int attempt = 0; attempt < 2000 && !manager.IsReady(); ++attempt)
            Thread::Sleep(0.005);
        ASSERT_TRUE(manager.IsReady());
    }

    void TearDown() override
    {
        ResetCachingManager();
        SetDataRoot(m_PreviousDataRoot);
        DeletePathRecursively(m_DataRoot);
        ScriptingApiFixture::TearDown();
    }

    static void Configure(int64_t maximum, int delay, bool enabled)
    {
        MonoBoolean flag = enabled;
        void* arguments[] = {&maximum, &delay, &flag};
        CallStatic("CachingScenarios", "Configure", arguments);
    }

    std::string m_DataRoot;
    std::string m_PreviousDataRoot;
};

TEST_F(CachingFromScript, ScriptsSeeAndSetTheCachesLimits)
{
    CachingManager& manager = GetCachingManager();
    Configure(1000, 3600, true);
    EXPECT_EQ(manager.GetMaximumDiskSpace(), 1000);
    EXPECT_EQ(manager.GetExpirationDelay(), 3600);
    EXPECT_TRUE(manager.GetEnabled());
    EXPECT_EQ(CallStaticForString("CachingScenarios", "Describe", nullptr), "0 0|1000 1000|1000|3600|True|True|Another,Other");

    // Below what the cache holds, the free space is negative.
    manager.AddEntry("entry", 1500);
    Configure(1000, 12960001, false);
    EXPECT_EQ(CallStaticForString("CachingScenarios", "Describe", nullptr),
              "1500 1500|-500 -500|1000|12960000|True|False|Another,Other")
        << "the expiration delay is capped at 150 days";
}

TEST_F(CachingFromScript, CleaningANamedFolderTakesItOffTheIndex)
{
    const std::string before = CallStaticForString("CachingScenarios", "Describe", nullptr);
    ASSERT_EQ(before.substr(before.rfind('|') + 1), "Another,Other");
    void* arguments[] = {CppStringToScripting("Other"), CppStringToScripting("http://127.0.0.1/never.bundle")};
    EXPECT_EQ(CallStaticForString("CachingScenarios", "CleanAndAsk", arguments), "True|False|False|False|-1");
    EXPECT_FALSE(DirectoryExists(JoinPath(m_DataRoot, "Library/ZorvoCache/Other")));
    const std::string described = CallStaticForString("CachingScenarios", "Describe", nullptr);
    EXPECT_EQ(described.substr(described.rfind('|') + 1), "Another");
}
}
