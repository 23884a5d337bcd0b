// The camera devices over a profile document: the platform's default profile
// as the library start makes it, and a downloaded document, each over the
// fixture's two image-sequence cameras.

#include "Tests/ZEDI/Camera/CameraDeviceTestSupport.h"
#include "ZEDI/Base/KitLogger.h"
#include "ZEDI/Profiles/DeviceProfile.h"
#include "ZEDI/Profiles/PlatformDeviceProfileSettings.h"
#include "ZEDI/Profiles/ProfileCamera.h"

#include <gtest/gtest.h>

#include <cctype>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

using namespace ZEDI::Kit;

namespace {

class PlatformDefaultProfileTest : public CameraDeviceTest {
protected:
    ActiveDeviceProfile* MakeProfile() override
    {
        return new ActiveDeviceProfile(std::make_unique<PlatformDeviceProfileSettings>());
    }
};

TEST_F(PlatformDefaultProfileTest, ListsTheCapturedCamerasWithTheComputedModes)
{
    CameraDeviceRegistry* registry = GetCameraDeviceRegistry();
    ASSERT_EQ(registry->getCameraCount(), 2u);
    EXPECT_EQ(camera, registry->getCamera(0)) << "the back camera is listed first and is the default";
    EXPECT_EQ(camera->getDescription().direction, kKitCameraDirectionBack);
    EXPECT_EQ(registry->getCamera(1)->getDescription().direction, kKitCameraDirectionFront);

    DeviceProfileCamera* entry = profile->getCameraEntry(&camera->getDescription());
    ASSERT_NE(entry, nullptr);
    // The built-in camera entry grants the torch and a triggered focus only.
    EXPECT_TRUE(entry->isValueSupported(kKitCameraTorchOn));
    EXPECT_TRUE(entry->isValueSupported(kKitCameraFocusTriggerAuto));
    EXPECT_FALSE(entry->isValueSupported(kKitCameraTorchOff));
    EXPECT_FALSE(entry->isValueSupported(kKitCameraFocusMacro));

    ASSERT_EQ(entry->getModeList()->getLength(), 3u);
    for (uint32_t i = 0; i < 3; ++i) {
        const DeviceProfileMode* mode = entry->getMode(i);
        ASSERT_NE(mode, nullptr);
        // One processor: the size nearest 480 x 360 among the model's sizes.
        EXPECT_EQ(mode->getRecord().width, 480) << i;
        EXPECT_EQ(mode->getRecord().height, 360) << i;
        EXPECT_EQ(mode->getRecord().frameRate, 30) << i;
        EXPECT_EQ(mode->getPixelFormat(), kKitCameraPixelNv12) << i;
        EXPECT_EQ(mode->getVideoFormat(), kKitCameraPixelNv12) << i;
        EXPECT_EQ(mode->getKind(), kRenderTexture) << i;
        EXPECT_EQ(mode->getBackgroundSize()[0], 480) << i;
        EXPECT_EQ(mode->getBackgroundSize()[1], 360) << i;
        const DeviceProfileCalibration* calibration = mode->getCalibrationRecord();
        EXPECT_EQ(calibration->width, 480) << i;
        EXPECT_FLOAT_EQ(calibration->principalPoint[0], 240.0f) << i;
        EXPECT_FLOAT_EQ(calibration->principalPoint[1], 180.0f) << i;
        EXPECT_FLOAT_EQ(calibration->focalLength[0], 480.0f * kDefaultFocalLengthFactor) << i;
    }

    ASSERT_TRUE(camera->init());
    EXPECT_EQ(camera->getNumVideoModes(), 3);
    const KitVideoModeInfo info = camera->getVideoMode(2);
    EXPECT_EQ(info.width, 480);
    EXPECT_EQ(info.height, 360);
    EXPECT_EQ(info.frameRate, 30);
    EXPECT_EQ(info.firstModeValue, 30);
    EXPECT_EQ(info.secondModeValue, 60);
    EXPECT_EQ(camera->getCalibration()->imageWidth, 480.0f);
    EXPECT_FLOAT_EQ(camera->getCalibration()->fx, 480.0f * kDefaultFocalLengthFactor);
    ASSERT_TRUE(camera->start());
    EXPECT_FALSE(camera->isTorchSupported()) << "the pretend back camera has no torch";
}

struct ReportedRatesCase {
    const char* label;
    std::vector<float> reported;
    int32_t chosen;

    friend void PrintTo(const ReportedRatesCase& c, std::ostream* out) { *out << c.label; }
};

class ReportedFrameRateTest : public PlatformDefaultProfileTest,
                              public ::testing::WithParamInterface<ReportedRatesCase> {
protected:
    ReportedFrameRateTest() { backFrameRates = GetParam().reported; }
};

// The default profile's modes take the rate the camera reports nearest 30 a
// second, and the camera's video modes run at it.
TEST_P(ReportedFrameRateTest, TheBackCameraRunsAtItsReportedRateNearestThirty)
{
    DeviceProfileCamera* entry = profile->getCameraEntry(&camera->getDescription());
    ASSERT_NE(entry, nullptr);
    ASSERT_EQ(entry->getModeList()->getLength(), 3u);
    ASSERT_TRUE(camera->init());
    ASSERT_EQ(camera->getNumVideoModes(), 3);
    for (uint32_t i = 0; i < 3; ++i) {
        EXPECT_EQ(entry->getMode(i)->getRecord().frameRate, GetParam().chosen) << i;
        EXPECT_EQ(camera->getVideoMode(int32_t(i)).frameRate, GetParam().chosen) << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Rates, ReportedFrameRateTest,
                         ::testing::Values(ReportedRatesCase{"none", {}, 30},
                                           ReportedRatesCase{"film and fast", {24, 60}, 24},
                                           ReportedRatesCase{"fast first", {60, 24}, 24},
                                           ReportedRatesCase{"one above", {15, 24, 31}, 31},
                                           ReportedRatesCase{"exact after a near one", {31, 30}, 30}),
                         [](const ::testing::TestParamInfo<ReportedRatesCase>& info) {
                             std::string name = info.param.label;
                             for (char& c : name) {
                                 c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             }
                             return name;
                         });

TEST_F(PlatformDefaultProfileTest, EveryOpenedCameraSeesTheSetsComputedLast)
{
    // The front camera was opened last; the back camera's capture modes view
    // the same, still valid, records.
    ProfileCamera* back = profile->GetCameraAt(0);
    ASSERT_NE(back, nullptr);
    ASSERT_EQ(back->GetCaptureModeCount(), 3u);
    ProfileCaptureMode* mode = back->GetCaptureMode(0);
    EXPECT_EQ(mode->GetRecord(), profile->GetDocument()->performanceSets[0].get());
    EXPECT_EQ(mode->GetVideoSize().width, 480);
    KitReleaseSlot(mode);
    KitReleaseSlot(back);
}

// A downloaded document for back cameras only, calibrated at 640 x 480.
class DownloadedProfileTest : public CameraDeviceTest {
protected:
    ActiveDeviceProfile* MakeProfile() override
    {
        auto* document = new DeviceProfile();
        document->deviceName = KitString("iPhone3,1");
        auto set = std::make_unique<PerformanceSet>();
        set->AddMode(kPerformanceModeDefault);
        set->captureWidth = set->previewWidth = set->detectionWidth = set->trackingWidth = 640;
        set->captureHeight = set->previewHeight = set->detectionHeight = set->trackingHeight = 480;
        set->previewWidth = 320;
        set->previewHeight = 240;
        set->frameRate = 24.0f;
        set->pixelFormat = kProfilePixelFormatNv12;
        set->preset = KitString("AVCaptureSessionPreset640x480");
        set->renderMethod = 3;
        document->performanceSets.push_back(std::move(set));
        auto entry = std::make_unique<CameraEntry>();
        entry->AddDirection(kCameraDirectionBack);
        entry->features = kCameraFeaturesAlways | kCameraFeatureAutofocus;
        auto calibration = std::make_unique<CalibrationEntry>();
        *calibration = {{321.0f, 242.0f}, {600.0f, 601.0f}, {0.1f, 0.0f, 0.0f, 0.0f}, 640, 480};
        entry->calibrations.push_back(std::move(calibration));
        document->cameraEntries.push_back(std::move(entry));
        return new ActiveDeviceProfile(document, "iPhone3,1", 0);
    }
};

TEST_F(DownloadedProfileTest, ListsTheMatchedCameraWithTheEntrysCalibration)
{
    ASSERT_EQ(GetCameraDeviceRegistry()->getCameraCount(), 1u) << "no entry matches the front camera";
    DeviceProfileCamera* entry = profile->getCameraEntry(&camera->getDescription());
    ASSERT_NE(entry, nullptr);
    EXPECT_TRUE(entry->isValueSupported(kKitCameraFocusTriggerAuto));
    EXPECT_FALSE(entry->isValueSupported(kKitCameraTorchOn));
    ASSERT_EQ(entry->getModeList()->getLength(), 1u);
    const DeviceProfileMode* mode = entry->getMode(0);
    EXPECT_EQ(mode->getRecord().frameRate, 24);
    EXPECT_STREQ(mode->getPresetName().CStr(), "AVCaptureSessionPreset640x480");
    EXPECT_EQ(mode->getKind(), kRenderTextureWithCameraSurface);
    EXPECT_EQ(mode->getVideoFormat(), uint32_t(kProfilePixelFormatNv21));
    EXPECT_EQ(mode->getBackgroundSize()[0], 320) << "a half-size preview";
    EXPECT_FLOAT_EQ(mode->getCalibrationRecord()->focalLength[1], 601.0f);
    EXPECT_FLOAT_EQ(mode->getCalibrationRecord()->distortion[0], 0.1f);

    ASSERT_TRUE(camera->init());
    EXPECT_FLOAT_EQ(camera->getCalibration()->cx, 321.0f);
    EXPECT_FLOAT_EQ(camera->getCalibration()->fy, 601.0f);
}

// No capture camera at all.
class NoCaptureCameraTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(KitCameraModuleCreate(), 0); }
    void TearDown() override
    {
        GetCameraDeviceRegistry()->releaseCameras();
        KitCameraModuleDestroy();
    }
};

// Only asking for the camera reports that there is none, so a start-up
// without a camera stays quiet.
TEST_F(NoCaptureCameraTest, ADocumentProfileWithoutCameraRegistersNoneQuietly)
{
    auto* profile = new ActiveDeviceProfile(std::make_unique<PlatformDeviceProfileSettings>());
    profile->AddRef();
    const uint32_t flags = GetKitLogger()->Flags();
    GetKitLogger()->SetFlags(0xFFFFFFFFu, 0);
    GetKitLogger()->SetFlags(kKitLogPlatform, 1);
    testing::internal::CaptureStderr();
    EXPECT_TRUE(GetCameraDeviceRegistry()->initCameras(profile));
    const std::string log = testing::internal::GetCapturedStderr();
    GetKitLogger()->SetFlags(0xFFFFFFFFu, 0);
    GetKitLogger()->SetFlags(flags, 1);
    EXPECT_EQ(log, "");
    EXPECT_EQ(GetCameraDeviceRegistry()->getCameraCount(), 0u);
    KitReleaseObject(profile);
}

}  // namespace
