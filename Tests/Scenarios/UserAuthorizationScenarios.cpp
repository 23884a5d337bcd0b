// A script's request for the camera through the real player: the dialog is
// drawn with the GUI and answered by a tap, and the answer holds for a later
// request; a device the user allowed is granted without asking.

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "Tests/Platform/GLES/TestPNG.h"
#include "Tests/Scenarios/ScenarioFixture.h"

namespace
{
class UserAuthorizationScenarioTest : public ScenarioTest
{
protected:
    void TearDown() override { unsetenv("ZORVO_AUTHORIZED_DEVICES"); }
};

// The dialog's window, 385 x 155 centred on the 640 x 960 pixel screen, is at
// (128, 403); its buttons' row is 532 pixels down. Touches are in points,
// half the pixels.
constexpr const char* kTapBeside = "0.5 touch 1 began 40 100\n0.6 touch 1 ended 40 100\n";

struct TapCase
{
    const char* name;
    const char* taps;
    bool granted;
};

// On the frame clock the input's times count frames: the first answer is
// tapped at frame 30, the second dialog, when there is one, comes up a second
// of game time after the first is answered and is tapped at frame 90; when
// granted, that tap falls on the scene, which has nothing to tap.
std::string TapsAt(int x, int y)
{
    std::string taps;
    for (const auto& [down, up] : {std::pair{"1.0", "1.1"}, std::pair{"3.0", "3.1"}})
        taps += std::string(down) + " touch 1 began " + std::to_string(x) + " " + std::to_string(y) + "\n" + up +
                " touch 1 ended " + std::to_string(x) + " " + std::to_string(y) + "\n";
    return taps;
}

// A cap far above the frames the script takes to quit.
constexpr int kFramesUntilQuit = 2000;

bool IsFieldBlue(const DecodedPNG& frame, int x, int y)
{
    const RGB pixel = PixelAt(frame, x, y);
    return pixel[0] < 30 && pixel[1] < 30 && pixel[2] > 220;
}

// A tap beside the window answers nothing; a tap on a button answers the
// request, closes the dialog, and the answer holds for the next request:
// granted, it finishes at once; denied, the dialog asks again.
TEST_F(UserAuthorizationScenarioTest, TheDialogIsAnsweredByATapAndItsAnswerHoldsForTheNextRequest)
{
    unsetenv("ZORVO_AUTHORIZED_DEVICES");
    const std::string deny = TapsAt(82, 266);
    const std::string allow = TapsAt(238, 266);
    const std::string alwaysAllow = TapsAt(189, 266);
    for (const TapCase& c : {TapCase{"deny", deny.c_str(), false}, TapCase{"allow", allow.c_str(), true},
                             TapCase{"always allow", alwaysAllow.c_str(), true}})
    {
        SCOPED_TRACE(c.name);
        MakeBundle(ScriptedCameraBundle("AuthorizationTapRequester", 5));
        m_Folder.Write("input.txt", std::string(kTapBeside) + c.taps);
        ProcessResult run;
        const std::vector<std::string> frames =
            CaptureFrames(kFramesUntilQuit, run, {"--frame-clock", "--input", m_Folder.File("input.txt")});
        ASSERT_EQ(run.exitStatus, 0) << run.Text();
        // Asked again only when denied; a granted request's operation is done
        // and resumes a frame later, after the scene's GUI has drawn once.
        const std::string answer = c.granted ? "True" : "False";
        const std::vector<std::string> expected = {
            "request 1 at frame 1 done at once False",
            "answer 1 at frame 34: camera " + answer + ", scene repaints while asking 0",
            "after answer 1: dialogs 0",
            "request 2 at frame 65 done at once " + answer,
            c.granted ? "answer 2 at frame 66: camera True, scene repaints while asking 1"
                      : "answer 2 at frame 94: camera False, scene repaints while asking 0",
            "after answer 2: dialogs 0",
        };
        std::vector<std::string> reported;
        for (const std::string& line : run.lines)
            if (line.starts_with("request ") || line.starts_with("answer ") || line.starts_with("after answer "))
                reported.push_back(line);
        EXPECT_EQ(reported, expected) << run.Text();
        EXPECT_LT(run.FindPrefix("Error"), 0) << run.Text();

        // Up while asking, at the window's place, through the tap beside it
        // and until the answer; gone once answered, and up again for the
        // second request only when denied.
        const auto asking = [&](size_t frame) {
            const DecodedPNG picture = ReadPNGAsRGB(frames.at(frame));
            return picture.ok && !IsFieldBlue(picture, 130, 405) && !IsFieldBlue(picture, 510, 555) &&
                   IsFieldBlue(picture, 124, 400) && IsFieldBlue(picture, 517, 562);
        };
        ASSERT_EQ(frames.size(), c.granted ? 97u : 125u) << run.Text();
        for (const auto& [frame, up] : {std::pair{size_t(10), true}, std::pair{size_t(25), true},
                                        std::pair{size_t(50), false}, std::pair{size_t(80), !c.granted}})
            EXPECT_EQ(asking(frame), up) << "frame " << frame;
        const DecodedPNG answered = ReadPNGAsRGB(frames.back());
        ASSERT_TRUE(answered.ok);
        EXPECT_TRUE(IsFieldBlue(answered, 320, 480));
    }
}

TEST_F(UserAuthorizationScenarioTest, AnAllowedDeviceIsGrantedWithoutAsking)
{
    setenv("ZORVO_AUTHORIZED_DEVICES", "camera", 1);
    MakeBundle(ScriptBundle({"AuthorizationRequester"}));
    const ProcessResult run = RunPlayer({"--frames", "120"});
    ASSERT_EQ(run.exitStatus, 0) << run.Text();
    EXPECT_TRUE(run.Has("authorization answered: done True, camera True, microphone False, dialogs 0")) << run.Text();
    EXPECT_LT(run.FindPrefix("still open"), 0) << run.Text();
}
}
