#include "ZEDI/Api/ZEDIZorvoPlayer.h"

#include "Platform/Capture/CaptureDeviceList.h"
#include "Tests/ZEDI/Platform/KitFileTestFolders.h"
#include "ZEDI/Api/PluginExports.h"
#include "ZEDI/Api/ZEDILibrary.h"
#include "ZEDI/Host/KitExtensions.h"
#include "ZEDI/Host/KitRendering.h"
#include "ZEDI/ConfigService/ConfigRequestContext.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
class ZEDIZorvoPlayerTest : public ::testing::Test
{
protected:
    void TearDown() override { ZEDIZorvoPlayer::destroyInstance(); }

    // Starts the player, answering the start-up's result and what it printed.
    static int32_t InitCapturing(const char* orientationName, std::string& printed)
    {
        testing::internal::CaptureStdout();
        const int32_t result = ZEDIZorvoPlayer::getInstance()->init(orientationName, 20);
        printed = testing::internal::GetCapturedStdout();
        return result;
    }

    KitFileTestFolders folders_;
};

struct FlagsCase
{
    const char* name;
    int32_t glesVersion;
    int32_t flags;
};

class ZEDIInitFlags : public ::testing::TestWithParam<FlagsCase>
{
};

TEST_P(ZEDIInitFlags, FollowTheInfoPlistOrientation)
{
    EXPECT_EQ(ZEDI::InitFlagsForOrientationName(GetParam().name, GetParam().glesVersion), GetParam().flags);
}

INSTANTIATE_TEST_SUITE_P(Names, ZEDIInitFlags,
                         ::testing::Values(FlagsCase{"UIInterfaceOrientationPortrait", 20, 6},
                                           FlagsCase{"UIInterfaceOrientationLandscapeLeft", 20, 10},
                                           FlagsCase{"UIInterfaceOrientationPortraitUpsideDown", 20, 18},
                                           FlagsCase{"UIInterfaceOrientationLandscapeRight", 20, 2},
                                           FlagsCase{"uiinterfaceorientationportrait", 20, 2},
                                           FlagsCase{"", 20, 2}, FlagsCase{nullptr, 20, 2},
                                           FlagsCase{"UIInterfaceOrientationPortrait", 11, 5},
                                           FlagsCase{"UIInterfaceOrientationLandscapeLeft", 11, 9},
                                           FlagsCase{nullptr, 11, 1}));

TEST(ZEDIRotationFlags, MapInterfaceOrientations)
{
    EXPECT_EQ(ZEDI::RotationFlagsForOrientation(1), 4);
    EXPECT_EQ(ZEDI::RotationFlagsForOrientation(2), 16);
    EXPECT_EQ(ZEDI::RotationFlagsForOrientation(3), 0);
    EXPECT_EQ(ZEDI::RotationFlagsForOrientation(4), 8);
    EXPECT_EQ(ZEDI::RotationFlagsForOrientation(0), -1);
    EXPECT_EQ(ZEDI::RotationFlagsForOrientation(5), -1);
}

TEST_F(ZEDIZorvoPlayerTest, IsOnePlayerUntilDestroyed)
{
    EXPECT_FALSE(ZEDIZorvoPlayer::hasInstance());
    ZEDIZorvoPlayer* player = ZEDIZorvoPlayer::getInstance();
    EXPECT_EQ(ZEDIZorvoPlayer::getInstance(), player);
    ZEDIZorvoPlayer::destroyInstance();
    EXPECT_FALSE(ZEDIZorvoPlayer::hasInstance());
    ZEDIZorvoPlayer::destroyInstance();
    EXPECT_FALSE(ZEDIZorvoPlayer::hasInstance()) << "destroying no player does nothing";
}

TEST_F(ZEDIZorvoPlayerTest, InitStartsTheLibraryAsTheEnginePlayer)
{
    std::string printed;
    EXPECT_EQ(InitCapturing("UIInterfaceOrientationLandscapeLeft", printed), 100);
    EXPECT_EQ(printed, "ZEDI Extension version 1.5.10\n");
    EXPECT_TRUE(ZEDI::IsInitialised());
    EXPECT_EQ(ZEDI::GetInitParameters(), 10);
    EXPECT_EQ(KitGetRenderingApi()->code, kKitRenderingApiGles2);
    EXPECT_EQ(arRenderingGetRenderViewRotation(), ZEDI::kViewRotationLandscapeLeft);
    EXPECT_EQ(getInitErrorCode(), 0);
    EXPECT_STREQ(ZEDI::GetWrapperInfo().playerTypeName(), "zorvoPlayer");
    EXPECT_STREQ(ZEDI::GetWrapperInfo().wrapperTypeName(), "zorvoWrapper");
    EXPECT_EQ(ZEDI::GetWrapperInfo().extensionVersion, "1.5.10");
    EXPECT_NE(ZEDI::GetHeldDeviceProfile(), nullptr);
    EXPECT_TRUE(ZEDI::Kit::HasConfigRequestContext());

    ZEDIZorvoPlayer::destroyInstance();
    EXPECT_FALSE(ZEDI::IsInitialised());
    EXPECT_EQ(ZEDI::GetHeldDeviceProfile(), nullptr);
    EXPECT_FALSE(ZEDI::Kit::HasConfigRequestContext());
    EXPECT_EQ(KitRenderingExt(), nullptr) << "the platform layer is shut down";
}

// A camera the shell was asked for and could not open fails the start-up
// with -1, which the bridge reads; a host that has no camera and was asked
// for none still starts.
TEST_F(ZEDIZorvoPlayerTest, ACameraAskedForAndMissingFailsTheStartUp)
{
    std::string printed;
    Capture::SetRequestedCameraMissing(true);
    EXPECT_EQ(InitCapturing("UIInterfaceOrientationPortrait", printed), -1);
    Capture::SetRequestedCameraMissing(false);
    EXPECT_FALSE(ZEDI::IsInitialised());
    EXPECT_EQ(getInitErrorCode(), -1);
    ZEDIZorvoPlayer::destroyInstance();

    EXPECT_EQ(InitCapturing("UIInterfaceOrientationPortrait", printed), 100);
    EXPECT_TRUE(ZEDI::IsInitialised());
    ZEDIZorvoPlayer::destroyInstance();
}

TEST_F(ZEDIZorvoPlayerTest, OrientationIsStoredMarksTheRendererDirtyAndRotates)
{
    EXPECT_EQ(getSurfaceOrientation(), 0) << "no platform before init";
    std::string printed;
    ASSERT_EQ(InitCapturing(nullptr, printed), 100);
    EXPECT_EQ(arRenderingGetRenderViewRotation(), ZEDI::kViewRotationLandscapeRight) << "a null name: flags 2";
    ZEDIZorvoPlayer* player = ZEDIZorvoPlayer::getInstance();
    EXPECT_EQ(isRendererDirty(), 0);

    player->setOrientation(1);
    EXPECT_EQ(getSurfaceOrientation(), 1);
    EXPECT_EQ(arRenderingGetRenderViewRotation(), ZEDI::kViewRotationPortrait);
    EXPECT_EQ(isRendererDirty(), 1);
    EXPECT_EQ(isRendererDirty(), 0) << "the call lowers the flag";

    player->setOrientation(3);
    EXPECT_EQ(getSurfaceOrientation(), 3);
    EXPECT_EQ(arRenderingGetRenderViewRotation(), ZEDI::kViewRotationLandscapeRight) << "rotation flag 0";
    EXPECT_EQ(isRendererDirty(), 1);

    player->setOrientation(2);
    EXPECT_EQ(arRenderingGetRenderViewRotation(), ZEDI::kViewRotationPortraitUpsideDown);
    player->setOrientation(4);
    EXPECT_EQ(arRenderingGetRenderViewRotation(), ZEDI::kViewRotationLandscapeLeft);
    player->setOrientation(7);
    EXPECT_EQ(getSurfaceOrientation(), 7);
    EXPECT_EQ(arRenderingGetRenderViewRotation(), ZEDI::kViewRotationLandscapeLeft) << "other codes leave the rotation";
    EXPECT_EQ(isRendererDirty(), 1);

    ZEDIZorvoPlayer::destroyInstance();
    EXPECT_EQ(getSurfaceOrientation(), 0) << "the platform object went with the player";
    testing::internal::CaptureStdout();
    PluginLog("dropped %d", 1);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
}

TEST_F(ZEDIZorvoPlayerTest, SurfaceAndPauseReachTheLibraryOnlyOnceStarted)
{
    ZEDIZorvoPlayer* player = ZEDIZorvoPlayer::getInstance();
    player->setSurfaceSize(320, 480);
    player->pause(true);
    EXPECT_EQ(ZEDI::GetSurfaceSize().width, 0) << "before start-up the calls do nothing";
    EXPECT_FALSE(ZEDI::Kit::HasConfigRequestContext());

    std::string printed;
    ASSERT_EQ(InitCapturing("UIInterfaceOrientationPortrait", printed), 100);
    player->setSurfaceSize(640, 960);
    EXPECT_EQ(ZEDI::GetSurfaceSize().width, 640);
    EXPECT_EQ(ZEDI::GetSurfaceSize().height, 960);
    player->pause(true);
    player->pause(false);
    EXPECT_TRUE(ZEDI::IsInitialised()) << "pause and resume keep the library started";
    EXPECT_NE(ZEDI::GetHeldDeviceProfile(), nullptr) << "an equal profile on resume keeps the held one";

    ZEDIZorvoPlayer::destroyInstance();
    EXPECT_EQ(ZEDI::GetSurfaceSize().width, 0);
}

TEST_F(ZEDIZorvoPlayerTest, SecondInitReplacesThePlatformObject)
{
    std::string printed;
    ASSERT_EQ(InitCapturing(nullptr, printed), 100);
    ZEDIZorvoPlayer::getInstance()->setOrientation(4);
    ZEDI::deinit();
    ASSERT_EQ(InitCapturing(nullptr, printed), 100);
    EXPECT_EQ(getSurfaceOrientation(), 0) << "a fresh platform object";
}

}  // namespace
