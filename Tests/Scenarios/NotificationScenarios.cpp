// A script schedules a local notification and reads the remote one the
// input script delivers.

#include <fstream>

#include "Tests/Scenarios/ScenarioFixture.h"

TEST_F(ScenarioTest, ALocalNotificationFiresAndARemoteOneIsRead)
{
    const std::string input = m_Folder.File("input.txt");
    std::ofstream(input)
        << "0.3 devicetoken 0a0bff\n"
           "1.4 registrationerror The push service is unreachable\n"
           "0.5 remotepayload <plist><dict><key>aps</key><dict><key>alert</key><dict><key>body</key>"
           "<string>Your castle is under attack</string><key>show-view</key><false/></dict>"
           "<key>badge</key><integer>3</integer><key>sound</key><string>horn.caf</string></dict>"
           "<key>castle</key><string>north</string><key>since</key><date>2012-05-01T10:00:00Z</date>"
           "<key>seed</key><data>AAEC</data><key>wave</key><integer>5000000000</integer></dict></plist>\n";
    MakeBundle(ScriptBundle({"NotificationReader"}));
    const ProcessResult run = RunPlayer({"--frames", "900", "--frame-clock", "--input", input});
    ASSERT_EQ(run.exitStatus, 0) << run.Text();
    EXPECT_TRUE(run.Has("scheduled: 1")) << run.Text();
    EXPECT_TRUE(run.Has("presented now: 1 Right now, Open, UILocalNotificationDefaultSoundName, has action False"))
        << run.Text();
    EXPECT_TRUE(run.Has("token before the answer: True, types Badge, Alert")) << run.Text();
    EXPECT_TRUE(run.Has("device token: 0A-0B-FF, error none")) << run.Text();
    EXPECT_TRUE(run.Has("registration error: The push service is unreachable")) << run.Text();
    EXPECT_TRUE(run.Has("after unregistering: None, token none, error none")) << run.Text();
    EXPECT_TRUE(run.Has("integer key: Invalid key/value type.")) << run.Text();
    EXPECT_TRUE(run.Has("past the end: Index out of bounds.")) << run.Text();
    EXPECT_TRUE(run.Has("local fired after a second: True")) << run.Text();
    EXPECT_TRUE(run.Has("local: Time to play, badge 2, calendar JapaneseCalendar")) << run.Text();
    EXPECT_TRUE(run.Has("local info: level Int32 3, name String cave, ratio Single 0.5, seed ArrayList Byte 9 8, "
                        "when DateTime 2013-02-03T04:05:06, wide Int64 -5000000000"))
        << run.Text();
    EXPECT_TRUE(run.Has("after clearing: 0, scheduled 0")) << run.Text();
    EXPECT_TRUE(run.Has("remote: Your castle is under attack, has action False, badge 3, sound horn.caf"))
        << run.Text();
    EXPECT_TRUE(run.Has("remote info: castle String north, seed ArrayList Byte 0 1 2, since DateTime "
                        "2012-05-01T10:00:00, wave Int64 5000000000"))
        << run.Text();
}
