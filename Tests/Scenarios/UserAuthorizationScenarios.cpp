// A script's request for the camera through the real player: the dialog is
// drawn with the GUI and answered by a tap, and the answer holds for a later
// request; a device the user allowed is granted without asking.

#include <algorithm>
#include <cstdlib>
#include <string>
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

// The input's times are seconds of the clock on the wall, the script's waits
// seconds of game time, and how many frames pass in a second depends on the
// machine's load: so the answer is tapped every half second from one second
// on for as long as any run may take, each dialog takes the first tap after
// it comes up, and the run ends when the script quits, not after a number of
// frames. A tap once the dialogs are answered falls on the scene, which has
// nothing to tap.
std::string TapsAt(int x, int y)
{
    std::string taps;
    for (int tenths = 10; tenths <= 6000; tenths += 5)
        taps += std::to_string(tenths / 10.0) + " touch 1 began " + std::to_string(x) + " " + std::to_string(y) + "\n" +
                std::to_string(tenths / 10.0 + 0.1) + " touch 1 ended " + std::to_string(x) + " " + std::to_string(y) +
                "\n";
    return taps;
}

// A cap far above the frames the script takes to quit, which are fewest on a
// loaded machine (each frame, its capture included, then takes longer).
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
        const std::string answer = c.granted ? "True" : "False";
        EXPECT_TRUE(run.Has("request 1 done at once False")) << run.Text();
        EXPECT_TRUE(run.Has("answer 1: camera " + answer + ", scene repaints while asking 0")) << run.Text();
        EXPECT_TRUE(run.Has("after answer 1: dialogs 0")) << run.Text();
        EXPECT_TRUE(run.Has(std::string("request 2 done at once ") + (c.granted ? "True" : "False"))) << run.Text();
        // Asked again only when denied; a granted request's operation is done and resumes a frame later.
        const std::string second = "answer 2: camera " + answer + ", scene repaints while asking ";
        EXPECT_TRUE(c.granted ? run.FindPrefix(second) >= 0 : run.Has(second + "0")) << run.Text();
        EXPECT_TRUE(run.Has("after answer 2: dialogs 0")) << run.Text();
        EXPECT_LT(run.FindPrefix("Error"), 0) << run.Text();

        // Up while asking, at the window's place, in the frames before the tap (how many depends on the
        // machine's speed); gone once answered.
        ASSERT_GT(frames.size(), 20u);
        EXPECT_TRUE(std::any_of(frames.begin(), frames.end(), [](const std::string& file) {
            const DecodedPNG asking = ReadPNGAsRGB(file);
            return asking.ok && !IsFieldBlue(asking, 130, 405) && !IsFieldBlue(asking, 510, 555) &&
                   IsFieldBlue(asking, 124, 400) && IsFieldBlue(asking, 517, 562);
        }));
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
