// A script plays the player's camera (a picture folder) into a WebCamTexture,
// reads its pixels back and draws it over the screen.

#include "Tests/Platform/Capture/TestImageSequence.h"
#include "Tests/Platform/GLES/TestPNG.h"
#include "Tests/Scenarios/ScenarioFixture.h"

namespace
{
constexpr int kWidth = 64;
constexpr int kHeight = 48;
constexpr RGB kWhite{255, 255, 255};

class WebCamTextureScenarioTest : public ScenarioTest
{
protected:
    // One picture: red top left, green top right, yellow bottom left, white bottom right.
    std::string QuadrantCamera()
    {
        const std::string folder = m_Folder.File("camera");
        std::filesystem::create_directories(folder);
        std::vector<uint8_t> rgb(size_t(kWidth) * kHeight * 3);
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
            {
                const RGB colour = y < kHeight / 2 ? (x < kWidth / 2 ? kRed : kGreen)
                                                   : (x < kWidth / 2 ? kYellow : kWhite);
                for (size_t c = 0; c < 3; ++c)
                    rgb[(size_t(y) * kWidth + size_t(x)) * 3 + c] = uint8_t(colour[c]);
            }
        WriteRgbPng(folder + "/picture.png", kWidth, kHeight, rgb);
        return folder;
    }

    // A camera clearing to blue with the script on it.
    nlohmann::json DrawingBundle() { return ScriptedCameraBundle("WebCamDrawer"); }
};
} // namespace

TEST_F(WebCamTextureScenarioTest, APictureFolderPlaysIntoAWebCamTextureThatIsReadAndDrawn)
{
    MakeBundle(DrawingBundle());
    ProcessResult run;
    const std::vector<std::string> frames = CaptureFrames(20, run, {"--frame-clock", "--camera", QuadrantCamera()});
    ASSERT_EQ(run.exitStatus, 0) << run.Text();
    EXPECT_GE(run.Find("webcam devices 1 front False"), 0) << run.Text();
    EXPECT_GE(run.Find("webcam requested 0 0 0 named as the first True"), 0) << run.Text();
    EXPECT_GE(run.Find("webcam before play 16x16 False"), 0) << run.Text();
    EXPECT_GE(run.Find("Cannot get pixels when webcam is not running"), 0) << run.Text();
    EXPECT_GE(run.Find("Cannot find webcam device no such camera."), 0) << run.Text();
    EXPECT_GE(run.Find("missing camera playing True 30 pixel 0 0 0 0"), 0) << run.Text();

    EXPECT_GE(run.Find("webcam picture 64x48 3072"), 0) << run.Text();
    EXPECT_GE(run.Find("webcam bottom left 255 255 0 255 bottom right 255 255 255 255"), 0) << run.Text();
    EXPECT_GE(run.Find("webcam top left 255 0 0 255 top right 0 255 0 255"), 0) << run.Text();
    EXPECT_GE(run.Find("Input color array length needs to match width * height, but 3 != 64 * 48"), 0) << run.Text();
    EXPECT_GE(run.Find("webcam wrong length True"), 0) << run.Text();

    ASSERT_FALSE(frames.empty()) << run.Text();
    const DecodedPNG frame = ReadPNGAsRGB(frames.back());
    ASSERT_TRUE(frame.ok) << frames.back();
    const int w = frame.width, h = frame.height;
    EXPECT_EQ(PixelAt(frame, w / 4, h / 4), kRed) << run.Text();
    EXPECT_EQ(PixelAt(frame, w * 3 / 4, h / 4), kGreen);
    EXPECT_EQ(PixelAt(frame, w / 4, h * 3 / 4), kYellow);
    EXPECT_EQ(PixelAt(frame, w * 3 / 4, h * 3 / 4), kWhite);
}
