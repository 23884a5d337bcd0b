#include "ZEDI/Api/ZEDIZorvoPlayer.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
class ZEDIZorvoPlayerTest : public ::testing::Test
{
protected:
    void TearDown() override { ZEDIZorvoPlayer::destroyInstance(); }
};

struct FlagsCase
{
    const char* name;
    int32_t flags;
};

class ZEDIInitFlags : public ::testing::TestWithParam<FlagsCase>
{
};

TEST_P(ZEDIInitFlags, FollowTheInfoPlistOrientation)
{
    EXPECT_EQ(ZEDI::InitFlagsForOrientationName(GetParam().name), GetParam().flags);
}

INSTANTIATE_TEST_SUITE_P(Names, ZEDIInitFlags,
                         ::testing::Values(FlagsCase{"UIInterfaceOrientationPortrait", 6},
                                           FlagsCase{"UIInterfaceOrientationLandscapeLeft", 10},
                                           FlagsCase{"UIInterfaceOrientationPortraitUpsideDown", 18},
                                           FlagsCase{"UIInterfaceOrientationLandscapeRight", 2},
                                           FlagsCase{"uiinterfaceorientationportrait", 2}, FlagsCase{"", 2},
                                           FlagsCase{nullptr, 2}));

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

TEST_F(ZEDIZorvoPlayerTest, InitMakesThePlatformAndHandsOverTheFlags)
{
    EXPECT_EQ(GetPlatform(), nullptr);
    testing::internal::CaptureStdout();
    EXPECT_EQ(ZEDIZorvoPlayer::getInstance()->init("UIInterfaceOrientationLandscapeLeft"), 100);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "ZEDI Extension version 1.5.10\n");
    EXPECT_NE(GetPlatform(), nullptr);
    EXPECT_EQ(ZEDI::GetLibraryRequests().initFlags, 10);
}

TEST_F(ZEDIZorvoPlayerTest, OrientationIsStoredMarksTheRendererDirtyAndRotates)
{
    EXPECT_EQ(getSurfaceOrientation(), 0) << "no platform before init";
    ZEDIZorvoPlayer* player = ZEDIZorvoPlayer::getInstance();
    testing::internal::CaptureStdout();
    player->init(nullptr);
    testing::internal::GetCapturedStdout();
    isRendererDirty();
    player->setOrientation(3);
    EXPECT_EQ(getSurfaceOrientation(), 3);
    EXPECT_EQ(ZEDI::GetLibraryRequests().rotationFlags, 0);
    EXPECT_EQ(isRendererDirty(), 1);
    EXPECT_EQ(isRendererDirty(), 0) << "reading lowers the flag";
    player->setOrientation(2);
    EXPECT_EQ(ZEDI::GetLibraryRequests().rotationFlags, 16);
    player->setOrientation(7);
    EXPECT_EQ(getSurfaceOrientation(), 7);
    EXPECT_EQ(ZEDI::GetLibraryRequests().rotationFlags, 16) << "other codes leave the rotation";
    EXPECT_EQ(isRendererDirty(), 1);
}

TEST_F(ZEDIZorvoPlayerTest, PauseAndSurfaceReachTheLibraryAndDestroyForgetsThem)
{
    ZEDIZorvoPlayer* player = ZEDIZorvoPlayer::getInstance();
    testing::internal::CaptureStdout();
    player->init("UIInterfaceOrientationPortrait");
    testing::internal::GetCapturedStdout();
    player->setSurfaceSize(640, 960);
    player->pause(true);
    EXPECT_TRUE(ZEDI::GetLibraryRequests().paused);
    EXPECT_EQ(ZEDI::GetLibraryRequests().surfaceWidth, 640);
    EXPECT_EQ(ZEDI::GetLibraryRequests().surfaceHeight, 960);
    player->pause(false);
    EXPECT_FALSE(ZEDI::GetLibraryRequests().paused);

    player->setOrientation(1);
    ZEDIZorvoPlayer::destroyInstance();
    EXPECT_EQ(GetPlatform(), nullptr);
    EXPECT_EQ(getSurfaceOrientation(), 0);
    EXPECT_EQ(ZEDI::GetLibraryRequests().initFlags, 0);
    testing::internal::CaptureStdout();
    PluginLog("dropped %d", 1);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "") << "no platform, no log lines";
}
}
