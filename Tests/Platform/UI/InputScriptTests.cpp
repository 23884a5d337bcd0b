#include "Platform/UI/InputScript.h"

#include "Platform/UI/HardwareKeyboard.h"

#include <gtest/gtest.h>

using namespace std::string_literals;

TEST(InputScript, ReadsEveryFieldOfAnEvent)
{
    InputScript script;
    ASSERT_TRUE(ParseInputScript("  # comment\n\n"
                                 "0.5 touch 7 moved 1.5 -2 3\r\n"
                                 "1 accel 0.25 -1 9.5\n"
                                 "2 orientation 6\n"
                                 "3 devicetoken 00ff10\n"
                                 "4 keyboard text  two  spaces \n"
                                 "5 keyboard return\n"
                                 "6 localnotification Time to play\n"
                                 "7 remotenotification New level\n"
                                 "8 key down left shift\n"
                                 "9 key up space\n"
                                 "launch localnotification Opened\n",
                                 "test", script));
    ASSERT_EQ(script.events.size(), 10u);
    const ScriptedEvent& touch = script.events[0];
    EXPECT_EQ(touch.type, ScriptedEventType::Touch);
    EXPECT_DOUBLE_EQ(touch.time, 0.5);
    EXPECT_EQ(touch.touch.identity, 7);
    EXPECT_EQ(touch.touch.phase, TouchPhase::Moved);
    EXPECT_EQ(touch.touch.location, (Point{1.5f, -2.0f}));
    EXPECT_EQ(touch.touch.tapCount, 3);
    EXPECT_DOUBLE_EQ(script.events[1].acceleration.z, 9.5);
    EXPECT_EQ(script.events[2].orientation, 6);
    EXPECT_EQ(script.events[3].bytes, (std::vector<uint8_t>{0x00, 0xff, 0x10}));
    EXPECT_EQ(script.events[4].text, " two  spaces ");
    EXPECT_EQ(script.events[5].type, ScriptedEventType::KeyboardReturn);
    EXPECT_EQ(script.events[6].localNotification.alertBody, "Time to play");
    const PropertyListValue* alert = script.events[7].remotePayload.at("aps").Find("alert");
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->AsString(), "New level");
    EXPECT_EQ(script.events[8].type, ScriptedEventType::HardwareKey);
    EXPECT_EQ(script.events[8].text, "left shift");
    EXPECT_TRUE(script.events[8].keyDown);
    EXPECT_EQ(script.events[9].text, "space");
    EXPECT_FALSE(script.events[9].keyDown);
    ASSERT_TRUE(script.launchOptions.localNotification);
    EXPECT_EQ(script.launchOptions.localNotification->alertBody, "Opened");
    EXPECT_FALSE(script.launchOptions.remoteNotification);
}

TEST(InputScript, LifeCycleWordsMapToTheirEvents)
{
    InputScript script;
    ASSERT_TRUE(ParseInputScript("0 resign\n0 active\n0 background\n0 foreground\n0 memorywarning\n0 contextlost\n0 terminate\n",
                                 "test", script));
    const std::vector<ScriptedEventType> expected = {
        ScriptedEventType::ResignActive,    ScriptedEventType::BecomeActive,  ScriptedEventType::EnterBackground,
        ScriptedEventType::EnterForeground, ScriptedEventType::MemoryWarning, ScriptedEventType::GraphicsContextLost,
        ScriptedEventType::Terminate};
    ASSERT_EQ(script.events.size(), expected.size());
    for (size_t index = 0; index < expected.size(); ++index)
        EXPECT_EQ(script.events[index].type, expected[index]) << index;
}

struct BadLineCase
{
    const char* name;
    std::string line;
};

class InputScriptBadLine : public testing::TestWithParam<BadLineCase>
{
};

TEST_P(InputScriptBadLine, IsRefusedAndLeavesTheScriptUntouched)
{
    InputScript script;
    script.events.resize(1);
    EXPECT_FALSE(ParseInputScript(std::string("0 resign\n") + GetParam().line + "\n", "test", script));
    EXPECT_EQ(script.events.size(), 1u);
    EXPECT_EQ(script.events[0].type, ScriptedEventType::Touch);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, InputScriptBadLine,
    testing::Values(BadLineCase{"NegativeTime", "-1 resign"},
                    BadLineCase{"TimeNotANumber", "soon resign"},
                    BadLineCase{"InfiniteTime", "inf resign"},
                    BadLineCase{"MissingEvent", "3"},
                    BadLineCase{"UnknownEvent", "0 shake"},
                    BadLineCase{"WordsAfterSimpleEvent", "0 resign now"},
                    BadLineCase{"UnknownPhase", "0 touch 1 pressed 1 2"},
                    BadLineCase{"TouchWithoutY", "0 touch 1 began 1"},
                    BadLineCase{"ZeroTaps", "0 touch 1 began 1 2 0"},
                    BadLineCase{"NaNAcceleration", "0 accel nan 0 0"},
                    BadLineCase{"OrientationOutOfRange", "0 orientation 7"},
                    BadLineCase{"OddHexToken", "0 devicetoken abc"},
                    BadLineCase{"NonHexToken", "0 devicetoken zz"},
                    BadLineCase{"SignedHexToken", "0 devicetoken -1"},
                    BadLineCase{"KeyboardWithoutAction", "0 keyboard"},
                    BadLineCase{"KeyWithoutName", "0 key down"},
                    BadLineCase{"KeyWithoutAction", "0 key space"},
                    BadLineCase{"LaunchTouch", "launch touch 1 began 1 2"},
                    BadLineCase{"LocationFixInInput", "0 fix 1 2 3 4 5"},
                    BadLineCase{"PayloadNotADictionary", "0 remotepayload <plist><array/></plist>"},
                    BadLineCase{"PayloadNotAPropertyList", "0 remotepayload {\"aps\": {}}"},
                    // A NUL inside a word ends the C string early; the word as read must be the number.
                    BadLineCase{"NulInTime", "1\0 resign"s},
                    BadLineCase{"NulInTouchIdentity", "0 touch 1\0 began 1 1"s},
                    BadLineCase{"NulInCoordinate", "0 touch 1 began 1\0 1"s},
                    BadLineCase{"NulInTapCount", "0 touch 1 began 1 1 2\0"s},
                    BadLineCase{"NulInHexToken", "0 devicetoken ab\0c"s}),
    [](const testing::TestParamInfo<BadLineCase>& info) { return std::string(info.param.name); });

TEST(InputScript, D3_ALineOrAFileBeyondTheLimitsIsRefused)
{
    InputScript script;
    const std::string text(16u << 20, 'x');
    EXPECT_TRUE(ParseInputScript("0 keyboard text " + text.substr(32) + "\n", "test", script));
    EXPECT_FALSE(ParseInputScript("0 keyboard text " + text + "\n", "test", script));
    // An endless file is read only up to the limit.
    EXPECT_FALSE(ReadInputScriptFile("/dev/zero", script));
}

TEST(LocationScript, ReadsFixesHeadingsAndErrors)
{
    std::vector<ScriptedEvent> events;
    ASSERT_TRUE(ParseLocationScript("# walk\n0.5 fix 48.8584 -2.5 35 12 8\n1 heading 350 355.5 1 -2 3\n2 locationerror\n",
                                    "walk", events));
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].type, ScriptedEventType::LocationFix);
    EXPECT_DOUBLE_EQ(events[0].time, 0.5);
    EXPECT_EQ(events[0].reading, (std::array<double, 5>{48.8584, -2.5, 35.0, 12.0, 8.0}));
    EXPECT_EQ(events[1].type, ScriptedEventType::Heading);
    EXPECT_EQ(events[1].reading, (std::array<double, 5>{350.0, 355.5, 1.0, -2.0, 3.0}));
    EXPECT_EQ(events[2].type, ScriptedEventType::LocationError);
    // The largest float still reads.
    ASSERT_TRUE(ParseLocationScript("0 fix 0 0 -3.4e38 3.4e38 1\n0 heading 360 -360 3.4e38 0 -3.4e38\n", "walk", events));
    EXPECT_EQ(events.size(), 2u);
}

TEST(LocationScript, RefusesBadLinesAndOtherEvents)
{
    for (const char* line : {"0 fix 1 2 3 4", "0 fix 91 0 0 1 1", "0 fix 0 -181 0 1 1", "0 heading 1 2 3 4 nan",
                             "0 locationerror now", "0 resign", "launch fix 1 2 3 4 5", "-1 fix 1 2 3 4 5",
                             // Beyond a float: endless for the scripts.
                             "0 fix 0 0 -1e300 1 1", "0 fix 0 0 0 1e39 1", "0 fix 0 0 0 1 -3.5e38",
                             "0 heading 1e300 0 0 0 0", "0 heading 0 -1e308 0 0 0", "0 heading 0 0 0 0 4e38"})
    {
        std::vector<ScriptedEvent> events(1);
        EXPECT_FALSE(ParseLocationScript(std::string(line) + "\n", "walk", events)) << line;
        EXPECT_EQ(events.size(), 1u) << line;
    }
}

TEST(LocationScript, ANulInsideANumberIsRefused)
{
    std::vector<ScriptedEvent> events;
    EXPECT_FALSE(ParseLocationScript("0 fix 1\0 2 3 4 5\n"s, "walk", events));
    EXPECT_TRUE(events.empty());
}

TEST(ScriptFiles, AFolderIsNotAScriptFile)
{
    const std::string folder = testing::TempDir();
    std::vector<ScriptedEvent> events;
    testing::internal::CaptureStderr();
    EXPECT_FALSE(ReadLocationScriptFile(folder, events));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "location file " + folder + " is a folder, not a file\n");
    InputScript script;
    testing::internal::CaptureStderr();
    EXPECT_FALSE(ReadInputScriptFile(folder, script));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "input script " + folder + " is a folder, not a file\n");
}

TEST(InputScript, ARemotePayloadIsAPropertyListOnTheLine)
{
    InputScript script;
    ASSERT_TRUE(ParseInputScript("1 remotepayload <plist><dict><key>aps</key><dict><key>badge</key><integer>3</integer>"
                                 "</dict><key>seed</key><data>AAEC</data></dict></plist>\n"
                                 "launch remotepayload <plist><dict/></plist>\n",
                                 "test", script));
    ASSERT_EQ(script.events.size(), 1u);
    EXPECT_EQ(script.events[0].type, ScriptedEventType::RemoteNotification);
    EXPECT_EQ(script.events[0].remotePayload.at("aps").Find("badge")->AsInteger(), 3);
    EXPECT_EQ(script.events[0].remotePayload.at("seed").AsData(), (PropertyListValue::Data{0, 1, 2}));
    ASSERT_TRUE(script.launchOptions.remoteNotification);
    EXPECT_TRUE(script.launchOptions.remoteNotification->empty());
}

// Values the line reads but no device gives are refused with the file, the
// line and the reason, whichever reader takes them.
TEST(ScriptFiles, ValuesNoDeviceGivesAreRefusedByLine)
{
    HardwareKeyboard::Shared().SetNameCheck([](const std::string& name) { return name == "space" || name == "left shift"; });
    struct Case
    {
        bool location;
        const char* line;
        const char* reason; // null: taken
    };
    const Case cases[] = {
        {false, "0 touch 99999999999 began 1 1", "touch id must lie within the range of a 32-bit integer"},
        {false, "0 touch -2147483649 began 1 1", "touch id must lie within the range of a 32-bit integer"},
        {false, "0 touch 2147483647 began 1 1", nullptr},
        {false, "0 key down nosuchkey", "not a key name of the input settings"},
        {false, "0 key up left shift", nullptr},
        {true, "0 fix 10 10 0 -5 -5", "accuracies must be 0 or more metres"},
        {true, "0 fix 10 10 0 5 -0.5", "accuracies must be 0 or more metres"},
        {true, "0 fix 10 10 0 0 0", nullptr},
        {true, "0 heading 1e30 1e30 0 0 0", "magnetic and true heading must lie in -360..360 degrees"},
        {true, "0 heading 10 361 0 0 0", "magnetic and true heading must lie in -360..360 degrees"},
        {true, "0 heading 359 -1 0 0 0", nullptr},
    };
    for (const Case& c : cases)
    {
        const std::string text = std::string("# second line is the case\n") + c.line + "\n";
        testing::internal::CaptureStderr();
        InputScript script;
        std::vector<ScriptedEvent> events;
        const bool taken = c.location ? ParseLocationScript(text, "walk.txt", events) : ParseInputScript(text, "input.txt", script);
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_EQ(taken, c.reason == nullptr) << c.line;
        EXPECT_EQ(said, c.reason == nullptr ? std::string()
                                            : std::string(c.location ? "walk.txt" : "input.txt") + " line 2: " + c.reason + "\n")
            << c.line;
    }
    HardwareKeyboard::Shared().SetNameCheck(nullptr);
}
