#include "Platform/Foundation/UserDefaults.h"

#include "Tests/Platform/Foundation/TemporaryFolder.h"

#include <cmath>
#include <filesystem>

#include <gtest/gtest.h>

namespace
{
class UserDefaultsTest : public testing::Test
{
protected:
    std::string Path() const { return m_Folder.File("Library/Preferences/defaults.plist"); }

    TemporaryFolder m_Folder;
};
} // namespace

TEST_F(UserDefaultsTest, ValuesSurviveSynchronizeAndReload)
{
    {
        UserDefaults defaults(Path());
        defaults.SetInt("Screenmanager Resolution Width", 960);
        defaults.SetInt("Screenmanager Is Fullscreen mode", 0);
        defaults.SetFloat("volume", 0.1f);
        defaults.SetFloat("tiny", std::nextafter(1.0f, 2.0f));
        defaults.SetString("name", "  Zoë <&> ");
        ASSERT_TRUE(defaults.Synchronize());
    }
    const UserDefaults reloaded(Path());
    EXPECT_EQ(reloaded.GetInt("Screenmanager Resolution Width"), 960);
    EXPECT_TRUE(reloaded.HasKey("Screenmanager Is Fullscreen mode"));
    EXPECT_EQ(reloaded.GetFloat("volume"), 0.1f);
    EXPECT_EQ(reloaded.GetFloat("tiny"), std::nextafter(1.0f, 2.0f));
    EXPECT_EQ(reloaded.GetString("name"), "  Zoë <&> ");
    EXPECT_FALSE(std::filesystem::exists(Path() + ".tmp"));
}

TEST_F(UserDefaultsTest, WrongTypeOrMissingKeyGivesTheFallback)
{
    UserDefaults defaults(Path());
    defaults.SetString("text", "5");
    EXPECT_EQ(defaults.GetInt("text", -1), -1);
    EXPECT_EQ(defaults.GetFloat("text", 2.0f), 2.0f);
    EXPECT_EQ(defaults.GetString("absent", "none"), "none");
}

TEST_F(UserDefaultsTest, UnsynchronizedChangesAreNotWritten)
{
    {
        UserDefaults defaults(Path());
        defaults.SetInt("kept", 1);
        ASSERT_TRUE(defaults.Synchronize());
        defaults.SetInt("lost", 2);
        defaults.DeleteKey("kept");
    }
    const UserDefaults reloaded(Path());
    EXPECT_EQ(reloaded.GetInt("kept"), 1);
    EXPECT_FALSE(reloaded.HasKey("lost"));
}

TEST_F(UserDefaultsTest, DeleteAllEmptiesTheFile)
{
    {
        UserDefaults defaults(Path());
        defaults.SetInt("a", 1);
        ASSERT_TRUE(defaults.Synchronize());
        defaults.DeleteAll();
        ASSERT_TRUE(defaults.Synchronize());
    }
    EXPECT_FALSE(UserDefaults(Path()).HasKey("a"));
}

TEST_F(UserDefaultsTest, DamagedFileGivesEmptyDefaultsAndIsReplacedOnWrite)
{
    m_Folder.Write("Library/Preferences/defaults.plist", "<plist><dict><key>a</key><integer>1");
    UserDefaults defaults(Path());
    EXPECT_FALSE(defaults.HasKey("a"));
    defaults.SetInt("b", 2);
    ASSERT_TRUE(defaults.Synchronize());
    EXPECT_EQ(UserDefaults(Path()).GetInt("b"), 2);
}

TEST_F(UserDefaultsTest, BooleansWrittenByOtherToolsReadAsIntegers)
{
    m_Folder.Write("Library/Preferences/defaults.plist",
                   "<plist><dict><key>on</key><true/><key>off</key><false/><key>big</key><integer>4294967297</integer></dict></plist>");
    const UserDefaults defaults(Path());
    EXPECT_EQ(defaults.GetInt("on", -1), 1);
    EXPECT_EQ(defaults.GetInt("off", -1), 0);
    EXPECT_EQ(defaults.GetFloat("on", -1.0f), -1.0f);
    EXPECT_EQ(defaults.GetInt("big"), 1);
}

TEST_F(UserDefaultsTest, NonDictionaryFileGivesEmptyDefaults)
{
    m_Folder.Write("Library/Preferences/defaults.plist", "<plist><array><integer>1</integer></array></plist>");
    EXPECT_FALSE(UserDefaults(Path()).HasKey("0"));
}

TEST_F(UserDefaultsTest, FailedWriteKeepsTheChangesPending)
{
    // A folder in place of the file makes the rename fail, for root too.
    m_Folder.Write("Library/Preferences/defaults.plist/blocker", "x");
    UserDefaults defaults(Path());
    defaults.SetInt("a", 2);
    EXPECT_FALSE(defaults.Synchronize());
    EXPECT_FALSE(std::filesystem::exists(Path() + ".tmp"));
    std::filesystem::remove_all(Path());
    EXPECT_TRUE(defaults.Synchronize());
    EXPECT_EQ(UserDefaults(Path()).GetInt("a"), 2);
}

// D10: XML cannot carry most control characters as they are, and the text
// reader stopped at a NUL; every string, key or value, comes back exactly.
TEST_F(UserDefaultsTest, StringsWithControlCharactersComeBackExactly)
{
    using namespace std::string_literals;
    std::string everyControl;
    for (int c = 0; c < 0x20; ++c)
        everyControl += char(c);
    everyControl += '\x7f';
    const std::string values[] = {
        "\0\x01</string><string>x"s, everyControl, "tail\0"s,
        "\r\n\t cr lf ", "\xef\xbf\xbe \xf0\x9f\x98\x80"};
    {
        UserDefaults defaults(Path());
        for (size_t i = 0; i < std::size(values); ++i)
        {
            defaults.SetString("value " + std::to_string(i), values[i]);
            defaults.SetString(values[i] + " key", "keyed " + std::to_string(i));
        }
        ASSERT_TRUE(defaults.Synchronize());
    }
    const UserDefaults reloaded(Path());
    for (size_t i = 0; i < std::size(values); ++i)
    {
        EXPECT_EQ(reloaded.GetString("value " + std::to_string(i), "missing"), values[i]) << i;
        EXPECT_EQ(reloaded.GetString(values[i] + " key", "missing"), "keyed " + std::to_string(i)) << i;
    }
}
