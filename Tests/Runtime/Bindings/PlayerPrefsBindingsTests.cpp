#include <cstdlib>
#include <memory>
#include <string>

#include <gtest/gtest.h>
#include <mono/metadata/appdomain.h>

#include "Platform/Foundation/UserDefaults.h"
#include "Runtime/Settings/PlayerPrefs.h"
#include "Runtime/Settings/UserDefaultsPlayerPrefs.h"
#include "Runtime/Utilities/File.h"
#include "Tests/Runtime/Mono/ScriptingTestEnvironment.h"

namespace
{
using ScriptingTest::CallStatic;
using ScriptingTest::CallStaticForString;

constexpr const char* kScenarios = "PreferenceScenarios";

MonoString* Text(const char* text)
{
    return text != nullptr ? mono_string_new(mono_domain_get(), text) : nullptr;
}

// Preferences in user defaults over a file of the test's own folder.
class PreferencesFromScript : public ::testing::Test
{
protected:
    void SetUp() override
    {
        char folder[] = "/tmp/zorvo-prefs-XXXXXX";
        ASSERT_NE(mkdtemp(folder), nullptr);
        m_Folder = folder;
        m_File = m_Folder + "/defaults.plist";
        m_Defaults = std::make_unique<UserDefaults>(m_File);
        m_Store = std::make_unique<UserDefaultsPlayerPrefs>(*m_Defaults);
        PlayerPrefs::SetStore(m_Store.get());
    }

    void TearDown() override
    {
        PlayerPrefs::SetStore(nullptr);
        m_Store.reset();
        m_Defaults.reset();
        DeletePathRecursively(m_Folder);
    }

    static void Set(const char* method, const char* key, void* value)
    {
        void* arguments[] = {Text(key), value};
        CallStatic(kScenarios, method, arguments);
    }

    static std::string Read(const char* key)
    {
        void* arguments[] = {Text(key)};
        return CallStaticForString(kScenarios, "Read", arguments);
    }

    std::string m_Folder;
    std::string m_File;
    std::unique_ptr<UserDefaults> m_Defaults;
    std::unique_ptr<UserDefaultsPlayerPrefs> m_Store;
};

TEST_F(PreferencesFromScript, EachValueIsReadBackOnlyAsItsOwnType)
{
    int three = 3;
    float oneAndHalf = 1.5f;
    Set("SetInt", "count", &three);
    Set("SetFloat", "volume", &oneAndHalf);
    Set("SetString", "name", Text("Zoë"));
    const struct
    {
        const char* key;
        const char* expected; // int with default 7 / float with default 2.5 / string with default "none" / has
    } cases[] = {
        {"count", "3/2.5/none/has"},
        {"volume", "7/1.5/none/has"},
        {"name", "7/2.5/Zoë/has"},
        {"missing", "7/2.5/none/absent"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Read(c.key), c.expected) << c.key;
    void* missing[] = {Text("missing")};
    EXPECT_EQ(CallStaticForString(kScenarios, "ReadWithoutDefaults", missing), "0/0/[]");
}

TEST_F(PreferencesFromScript, ASetReplacesAValueOfAnyType)
{
    int three = 3;
    Set("SetInt", "slot", &three);
    Set("SetString", "slot", Text("text"));
    EXPECT_EQ(Read("slot"), "7/2.5/text/has");
    float half = 0.5f;
    Set("SetFloat", "slot", &half);
    EXPECT_EQ(Read("slot"), "7/0.5/none/has");
}

TEST_F(PreferencesFromScript, NullKeyAndValueAreEmptyStrings)
{
    int five = 5;
    Set("SetInt", nullptr, &five);
    EXPECT_EQ(Read(""), "5/2.5/none/has");
    Set("SetString", "blank", nullptr);
    EXPECT_EQ(Read("blank"), "7/2.5//has");
}

TEST_F(PreferencesFromScript, DeleteAllRemovesTheEngineKeysToo)
{
    ASSERT_TRUE(PlayerPrefs::SetInt("Screenmanager Resolution Width", 1024));
    int one = 1;
    Set("SetInt", "first", &one);
    Set("SetInt", "second", &one);
    void* first[] = {Text("first")};
    CallStatic(kScenarios, "DeleteKey", first);
    EXPECT_EQ(Read("first"), "7/2.5/none/absent");
    EXPECT_EQ(Read("second"), "1/2.5/none/has");

    CallStatic(kScenarios, "DeleteAll", nullptr);
    EXPECT_EQ(Read("second"), "7/2.5/none/absent");
    EXPECT_FALSE(PlayerPrefs::HasKey("Screenmanager Resolution Width"));
}

TEST_F(PreferencesFromScript, SaveWritesTheTypedValuesToStorage)
{
    int three = 3;
    float quarter = 0.25f;
    Set("SetInt", "count", &three);
    Set("SetFloat", "volume", &quarter);
    EXPECT_FALSE(FileExists(m_File)) << "nothing is written before Save";
    CallStatic(kScenarios, "Save", nullptr);
    ASSERT_TRUE(FileExists(m_File));

    UserDefaults reread(m_File);
    EXPECT_EQ(reread.GetInt("count", -1), 3);
    EXPECT_EQ(reread.GetFloat("count", -1.0f), -1.0f) << "an integer stays an integer";
    EXPECT_EQ(reread.GetFloat("volume", -1.0f), 0.25f);
}

TEST_F(PreferencesFromScript, ARefusedWriteRaisesTheWriteException)
{
    PlayerPrefs::SetStore(nullptr);
    int value = 4;
    void* arguments[] = {Text("key"), &value};
    EXPECT_EQ(CallStaticForString(kScenarios, "SetIntOutcome", arguments),
              "PlayerPrefsWriteException: Could not store preference value");
    PlayerPrefs::SetStore(m_Store.get());
    EXPECT_EQ(CallStaticForString(kScenarios, "SetIntOutcome", arguments), "ok");
    EXPECT_EQ(Read("key"), "4/2.5/none/has");
}
}
