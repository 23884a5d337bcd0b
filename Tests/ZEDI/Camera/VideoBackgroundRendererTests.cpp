#include "Tests/ZEDI/Camera/VideoBackgroundRendererFixture.h"

#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace ZEDI::Kit {
namespace {

TEST_F(VideoBackgroundRendererTest, PlacementIsCentredOnTheScreenAndOffset)
{
    PublishFrame();
    // Half the screen, shifted right and down: x = 8 + 16, y = -8 + 16 from
    // the bottom, so rows 24 to 55 counted from the top.
    EXPECT_EQ(renderer->setVideoBackgroundConfig({8, -8, 32, 32}, camera), 8);
    const VideoBackgroundConfig config = renderer->getVideoBackgroundConfig(camera);
    EXPECT_EQ(config.positionY, -8);
    EXPECT_EQ(config.sizeWidth, 32);
    ClearDrawable();
    ASSERT_NE(BeginFrame(), nullptr);
    const std::vector<uint8_t> drawn = ReadBack();
    ExpectColour(At(drawn, 28, 28), kRed, 8, "background top left");
    ExpectColour(At(drawn, 52, 28), kGreen, 8, "background top right");
    ExpectColour(At(drawn, 28, 52), kBlue, 8, "background bottom left");
    ExpectColour(At(drawn, 52, 52), kWhite, 8, "background bottom right");
    ExpectColour(At(drawn, 20, 40), kClear, 2, "left of the background");
    ExpectColour(At(drawn, 40, 20), kClear, 2, "above the background");
    ExpectColour(At(drawn, 40, 60), kClear, 2, "below the background");
}

TEST_F(VideoBackgroundRendererTest, UnknownCamerasGetNoPlacement)
{
    auto* stranger = reinterpret_cast<CameraDeviceImpl*>(&handle);
    EXPECT_EQ(renderer->setVideoBackgroundConfig({5, 6, 7, 8}, stranger), 0);
    const VideoBackgroundConfig config = renderer->getVideoBackgroundConfig(stranger);
    EXPECT_EQ(config.positionX, 0);
    EXPECT_EQ(config.sizeHeight, 0);
}

TEST_F(VideoBackgroundRendererTest, SecondBeginFrameDrawsTheSameStateAgain)
{
    PublishFrame();
    TrackingState* first = BeginFrame();
    ASSERT_NE(first, nullptr);
    ClearDrawable();
    EXPECT_EQ(BeginFrame(), first);
    ExpectColour(At(ReadBack(), 8, 8), kRed, 8, "drawn again");

    renderer->deinit();
    EXPECT_EQ(renderer->beginFrame(camera), nullptr) << "not initialised";
}

TEST_F(VideoBackgroundRendererTest, ViewOrientationTurnsThePicture)
{
    PublishFrame();
    renderer->setViewOrientation(kKitVideoBgOrientationClockwise);
    ClearDrawable();
    ASSERT_NE(BeginFrame(), nullptr);
    const std::vector<uint8_t> drawn = ReadBack();
    ExpectColour(At(drawn, 16, 16), kBlue, 8, "top left");
    ExpectColour(At(drawn, 48, 16), kRed, 8, "top right");
    ExpectColour(At(drawn, 48, 48), kGreen, 8, "bottom right");
}

TEST_F(VideoBackgroundRendererTest, TextureUpdateUsesTheApplicationTextureOrItsOwn)
{
    PublishFrame();
    ASSERT_TRUE(renderer->setVideoTextureId(camera, kAppTexture));
    ASSERT_NE(BeginFrameWithTexture(), nullptr);
    EXPECT_EQ(BoundTexture(), kAppTexture);
    const VideoTextureInfo info = renderer->getVideoTextureInfo(camera);
    EXPECT_EQ(info.textureWidth, kCameraWidth) << "the profile asks for non-power-of-two textures";
    EXPECT_EQ(info.textureHeight, kCameraHeight);
    EXPECT_EQ(info.imageWidth, kCameraWidth);
    EXPECT_EQ(info.format, uint32_t(kKitCameraPixelRgb565));

    ASSERT_TRUE(renderer->setVideoTextureId(camera, -1));
    EXPECT_EQ(glIsTexture(kAppTexture), GL_TRUE) << "replaced only at the next update";
    ASSERT_NE(BeginFrameWithTexture(), nullptr);
    EXPECT_NE(BoundTexture(), 0);
    EXPECT_NE(BoundTexture(), kAppTexture);
    EXPECT_EQ(glIsTexture(kAppTexture), GL_FALSE);
}

// The application paints its texture black behind the renderer's back: a
// kept context does not upload the same frame again, a new one does.
TEST_F(VideoBackgroundRendererTest, StaleContextsAreMadeAgainAtTheNextUpdate)
{
    const struct {
        const char* what;
        std::function<void()> makeStale;
    } cases[] = {
        {"pause", [this] { renderer->pause(); }},
        {"pause and resume",
         [this] {
             renderer->pause();
             renderer->resume();
         }},
        {"new device profile", [this] { renderer->setDeviceProfile(profile); }},
        {"new video mode", [this] { EXPECT_TRUE(camera->selectVideoMode(0)); }},
    };
    ASSERT_TRUE(renderer->setVideoTextureId(camera, kAppTexture));
    const uint16_t black = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        PublishFrame();
        ASSERT_NE(BeginFrameWithTexture(), nullptr);
        ExpectColour(ReadTexel(kAppTexture, 0, 0).data(), kRed, 0, "first upload");
        glBindTexture(GL_TEXTURE_2D, kAppTexture);
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 1, 1, GL_RGB, GL_UNSIGNED_SHORT_5_6_5, &black);
        BeginFrameWithTexture();
        ExpectColour(ReadTexel(kAppTexture, 0, 0).data(), {0, 0, 0}, 0, "a live context is kept");
        c.makeStale();
        BeginFrameWithTexture();
        ExpectColour(ReadTexel(kAppTexture, 0, 0).data(), kRed, 0, "made again");
    }
}

TEST_F(VideoBackgroundRendererTest, SurfaceChangeDestroysAtOnceDeinitAtTheNextDraw)
{
    PublishFrame();
    ASSERT_TRUE(renderer->setVideoTextureId(camera, kAppTexture));
    ASSERT_NE(BeginFrameWithTexture(), nullptr);
    renderer->surfaceChanged(kScreen, kScreen);
    EXPECT_EQ(glIsTexture(kAppTexture), GL_FALSE);

    ASSERT_NE(BeginFrameWithTexture(), nullptr);
    EXPECT_EQ(glIsTexture(kAppTexture), GL_TRUE);
    renderer->deinit();
    EXPECT_EQ(glIsTexture(kAppTexture), GL_TRUE) << "destroyed on the GL thread's next draw";
    ASSERT_TRUE(renderer->init(profile));
    renderer->setVideoBackgroundConfig({0, 0, kScreen, kScreen}, camera);
    ASSERT_NE(BeginFrame(), nullptr);
    EXPECT_EQ(glIsTexture(kAppTexture), GL_FALSE);
}

TEST_F(VideoBackgroundRendererTest, ProfileModeChoosesTheImageScale)
{
    const struct {
        int32_t backgroundWidth;
        int32_t backgroundHeight;
        VideoTextureInfo expected;
    } cases[] = {
        {640, 480, {640, 480, 640, 480, kKitCameraPixelRgb565}},
        {320, 240, {320, 240, 320, 240, kKitCameraPixelRgb565}},
        {300, 240, {0, 0, 0, 0, kKitCameraPixelNone}},
    };
    PublishFrame();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.backgroundWidth);
        ActiveDeviceProfile* scaled = new ActiveDeviceProfile();
        scaled->AddRef();
        DeviceProfileCamera back(0, kKitCameraDirectionBack, {});
        DeviceProfileMode mode({640, 480, 30}, kKitCameraPixelNv12, 0, "AVCaptureSessionPreset640x480",
                               *profile->getCameraEntryAt(0)->getCurrentMode()->getCalibrationRecord(),
                               kKitCameraPixelRgb565);
        mode.setBackgroundSize(c.backgroundWidth, c.backgroundHeight);
        back.getModeList()->append(mode);
        scaled->appendCamera(back);

        ASSERT_TRUE(renderer->setDeviceProfile(scaled));
        BeginFrameWithTexture();
        const VideoTextureInfo info = renderer->getVideoTextureInfo(camera);
        EXPECT_EQ(info.textureWidth, c.expected.textureWidth);
        EXPECT_EQ(info.textureHeight, c.expected.textureHeight);
        EXPECT_EQ(info.imageWidth, c.expected.imageWidth);
        EXPECT_EQ(info.imageHeight, c.expected.imageHeight);
        EXPECT_EQ(info.format, c.expected.format);
        // The next case's profile makes every context stale before this one goes.
        renderer->surfaceChanged(kScreen, kScreen);
        renderer->setDeviceProfile(profile);
        KitReleaseObject(scaled);
    }
}

}  // namespace
}  // namespace ZEDI::Kit
