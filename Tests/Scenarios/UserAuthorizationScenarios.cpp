// A script's request for the camera through the real player: the dialog is
// drawn with the GUI and answered by a tap, and the answer holds for a later
// request; a device the user allowed is granted without asking.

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

std::string TapAt(double time, int x, int y)
{
    return std::to_string(time) + " touch 1 began " + std::to_string(x) + " " + std::to_string(y) + "\n" +
           std::to_string(time + 0.1) + " touch 1 ended " + std::to_string(x) + " " + std::to_string(y) + "\n";
}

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
    const std::string deny = TapAt(1.0, 82, 266);
    const std::string allow = TapAt(1.0, 238, 266);
    const std::string alwaysAllow = TapAt(1.0, 189, 266);
    const std::string denyTwice = deny + TapAt(3.0, 82, 266);
    for (const TapCase& c : {TapCase{"deny", denyTwice.c_str(), false}, TapCase{"allow", allow.c_str(), true},
                             TapCase{"always allow", alwaysAllow.c_str(), true}})
    {
        SCOPED_TRACE(c.name);
        MakeBundle(ScriptedCameraBundle("AuthorizationTapRequester", 5));
        m_Folder.Write("input.txt", std::string(kTapBeside) + c.taps);
        ProcessResult run;
        const std::vector<std::string> frames = CaptureFrames(160, run, {"--input", m_Folder.File("input.txt")});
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

        // Up while asking, at the window's place; gone once answered.
        ASSERT_GT(frames.size(), 20u);
        const DecodedPNG asking = ReadPNGAsRGB(frames[10]);
        ASSERT_TRUE(asking.ok);
        EXPECT_FALSE(IsFieldBlue(asking, 130, 405));
        EXPECT_FALSE(IsFieldBlue(asking, 510, 555));
        EXPECT_TRUE(IsFieldBlue(asking, 124, 400));
        EXPECT_TRUE(IsFieldBlue(asking, 517, 562));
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
