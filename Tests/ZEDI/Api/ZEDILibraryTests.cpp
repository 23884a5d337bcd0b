#include "ZEDI/Api/ZEDILibrary.h"
#include "ZEDI/Include/CameraDevice.h"

#include "Platform/Capture/CaptureDeviceList.h"
#include "Tests/ZEDI/Platform/KitFileTestFolders.h"
#include "ZEDI/Base/KitLogger.h"
#include "ZEDI/Kernels/StartupState.h"
#include "ZEDI/Api/PluginExports.h"
#include "ZEDI/Api/ZEDIZorvoPlayer.h"
#include "ZEDI/Host/KitExtensions.h"
#include "ZEDI/Host/KitRendering.h"
#include "ZEDI/Analytics/AnalyticsDeviceInfo.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>
#include <unistd.h>

namespace
{
struct StartFlagsCase
{
    int32_t flags;
    uint32_t renderingApi;
    int32_t viewRotation;
};

class ZEDIStartFlags : public ::testing::TestWithParam<StartFlagsCase>
{
protected:
    KitFileTestFolders folders_;
};

TEST_P(ZEDIStartFlags, ChooseTheRenderingApiAndTheViewRotation)
{
    ASSERT_EQ(ZEDI::setInitParameters(GetParam().flags), 0);
    ASSERT_EQ(ZEDI::init(), ZEDI::kInitDone);
    EXPECT_EQ(KitGetRenderingApi()->code, GetParam().renderingApi);
    EXPECT_EQ(arRenderingGetRenderViewRotation(), GetParam().viewRotation);
    ZEDI::deinit();
}

INSTANTIATE_TEST_SUITE_P(
    Flags, ZEDIStartFlags,
    ::testing::Values(StartFlagsCase{3, kKitRenderingApiGles1, ZEDI::kViewRotationLandscapeRight},
                      // The start-up glue hands an unspecified API on as ES 2.0.
                      StartFlagsCase{0, kKitRenderingApiGles2, ZEDI::kViewRotationLandscapeRight},
                      StartFlagsCase{2 | 4 | 16, kKitRenderingApiGles2, ZEDI::kViewRotationPortrait},
                      StartFlagsCase{2 | 8 | 16, kKitRenderingApiGles2, ZEDI::kViewRotationLandscapeLeft},
                      StartFlagsCase{2 | 16, kKitRenderingApiGles2, ZEDI::kViewRotationPortraitUpsideDown}));

TEST(ZEDILibrary, StartFillsTheAnalyticsVersionsAndStopAllowsARestart)
{
    KitFileTestFolders folders;
    ZEDI::setHint(ZEDI::kHintEngineVersion, static_cast<int32_t>(ZEDI::EncodeVersion(3, 4, 5)));
    ZEDI::setInitParameters(2);
    ASSERT_EQ(ZEDI::init(), ZEDI::kInitDone);
    const ZEDI::Kit::AnalyticsDeviceInfo& info = *ZEDI::Kit::GetAnalyticsDeviceInfo();
    EXPECT_EQ(info.libraryVersion, "1.5.8");
    EXPECT_EQ(info.libraryVersionNumber, 0x01050800u);
    EXPECT_EQ(info.softwareEnvVersion, "3.4.5");
    EXPECT_EQ(info.softwareEnvType, ZEDI::GetWrapperInfo().playerTypeName());
    ZEDI::deinit();
    ZEDI::deinit();
    EXPECT_FALSE(ZEDI::IsInitialised()) << "a second shut-down is harmless";
    ASSERT_EQ(ZEDI::init(), ZEDI::kInitDone);
    EXPECT_TRUE(ZEDI::IsInitialised());
    ZEDI::deinit();
}

// On a device without a camera the library starts quietly; only asking for
// the camera gives the library's message.
TEST(ZEDILibrary, WithoutACameraTheStartSucceedsAndTheCameraSaysThereIsNone)
{
    KitFileTestFolders folders;
    const std::vector<std::shared_ptr<Capture::Device>> cameras = Capture::VideoDevices();
    Capture::RemoveAllVideoDevices();
    KitLogger* logger = GetKitLogger();
    const uint32_t flags = logger->Flags();
    logger->SetFlags(kKitLogPlatform, 1);
    testing::internal::CaptureStderr();
    const int result = ZEDI::init();
    const std::string startLog = testing::internal::GetCapturedStderr();
    testing::internal::CaptureStderr();
    const bool cameraStarted = ZEDI::CameraDevice::getInstance().init();
    const std::string cameraLog = testing::internal::GetCapturedStderr();
    logger->SetFlags(0xFFFFFFFFu, 0);
    logger->SetFlags(flags, 1);
    ZEDI::deinit();
    for (const std::shared_ptr<Capture::Device>& camera : cameras)
        Capture::AddVideoDevice(camera);
    EXPECT_EQ(result, ZEDI::kInitDone);
    EXPECT_EQ(startLog.find("no valid camera"), std::string::npos) << startLog;
    EXPECT_FALSE(cameraStarted);
    EXPECT_NE(cameraLog.find("Failed to initialize because this device has no valid camera."), std::string::npos)
        << cameraLog;
}

// One start-up mutex guards the initialised state: a reader waits while
// another thread holds it.
TEST(ZEDILibrary, TheInitialisedStateIsReadUnderTheLibrarysInitMutex)
{
    KitMutexHandle* mutex = ZEDI::Kit::KitInitMutex();
    ASSERT_NE(mutex, nullptr);
    ASSERT_EQ(KitMutexLock(mutex), 0);
    std::atomic<bool> answered{false};
    std::thread reader([&answered] {
        ZEDI::IsInitialised();
        answered = true;
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_FALSE(answered.load()) << "read without the init mutex";
    KitMutexUnlock(mutex);
    reader.join();
    EXPECT_TRUE(answered.load());
}

TEST(ZEDILibrary, VersionAndAlpha)
{
    EXPECT_STREQ(ZEDI::getVersion(), "1.5.8");
    EXPECT_FALSE(ZEDI::requiresAlpha());
    EXPECT_EQ(zediRequiresAlpha(), 0);
}

TEST(ZEDILibrary, PrivateHintsStoreTheWrapperInfoAndAnswerZero)
{
    ZEDI::WrapperInfo& wrapper = ZEDI::GetWrapperInfo();
    const ZEDI::WrapperInfo before = wrapper;
    EXPECT_FALSE(ZEDI::setHint(ZEDI::kHintPlayerType, 12345));
    EXPECT_FALSE(ZEDI::setHint(ZEDI::kHintWrapperType, 12345));
    EXPECT_STREQ(wrapper.playerTypeName(), before.playerTypeName()) << "only the guard value is taken";
    EXPECT_STREQ(wrapper.wrapperTypeName(), before.wrapperTypeName());

    EXPECT_EQ(zediSetHint(static_cast<int32_t>(ZEDI::kHintEngineVersion), (2 << 24) | (0 << 16) | (7 << 8)), 0);
    EXPECT_EQ(wrapper.engineVersion, "2.0.7");
    EXPECT_FALSE(ZEDI::setHint(ZEDI::kHintExtensionVersion, 0x01050A00));
    EXPECT_EQ(wrapper.extensionVersion, "1.5.10");
    EXPECT_FALSE(ZEDI::setHint(0xCCCCC004u, 1));
    EXPECT_FALSE(ZEDI::setHint(1, 1)) << "the image tracker's hints need the image tracker";

    EXPECT_FALSE(ZEDI::setHint(ZEDI::kHintPlayerType, ZEDI::kPlayerTypeGuard));
    EXPECT_STREQ(wrapper.playerTypeName(), "zorvoPlayer");
    wrapper = before;
}

TEST(ZEDILibrary, EngineVersionExportLogsAndSendsTheEncodedVersion)
{
    KitFileTestFolders folders;
    ZEDIZorvoPlayer::getInstance()->init(nullptr, 20);
    testing::internal::CaptureStdout();
    EXPECT_EQ(setZorvoVersionNative(2, 0, 7), 0);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Setting Zorvo version 2.0.7\n");
    EXPECT_EQ(ZEDI::GetWrapperInfo().engineVersion, "2.0.7");
    setZorvoVersionNative(4, 0x1FF, 0x102);
    EXPECT_EQ(ZEDI::GetWrapperInfo().engineVersion, "4.255.2") << "minor and change keep their low bytes";
    ZEDIZorvoPlayer::destroyInstance();
}

// Keeps the test's standard error stream across a redirection.
class SavedStandardError
{
public:
    SavedStandardError() : saved_(::dup(STDERR_FILENO)) {}
    ~SavedStandardError()
    {
        std::fflush(stderr);
        ::dup2(saved_, STDERR_FILENO);
        ::close(saved_);
    }

private:
    int saved_;
};

TEST(ZEDILibrary, LogFolderInTheCachesTakesTheStandardErrorStream)
{
    KitFileTestFolders folders;
    const std::filesystem::path logFolder = folders.Caches() / "log";
    {
        SavedStandardError saved;
        ZEDI::setInitParameters(2);
        EXPECT_EQ(ZEDI::GetInitParameters(), 2);
    }
    EXPECT_FALSE(std::filesystem::exists(logFolder)) << "without the folder nothing is made";

    std::filesystem::create_directories(logFolder);
    {
        SavedStandardError saved;
        ZEDI::setInitParameters(6);
        std::fputs("to the file\n", stderr);
    }
    std::vector<std::filesystem::path> files(std::filesystem::directory_iterator(logFolder), {});
    ASSERT_EQ(files.size(), 1u);
    const std::string name = files[0].filename().string();
    EXPECT_EQ(name.rfind("console-", 0), 0u);
    EXPECT_EQ(name.size(), std::string("console-YYYYMMDD_HHMMSS.log").size()) << name;
    std::ifstream file(files[0]);
    std::stringstream contents;
    contents << file.rdbuf();
    EXPECT_EQ(contents.str(), "to the file\n");
    EXPECT_EQ(ZEDI::GetInitParameters(), 6);
}

}  // namespace
