#include "ZEDI/Profiles/ProfileCamera.h"

#include "ZEDI/Profiles/DeviceProfile.h"

#include <gtest/gtest.h>

using namespace ZEDI;

using namespace ZEDI::Kit;

namespace {

PerformanceSet SetFor(std::initializer_list<int32_t> modes)
{
    PerformanceSet set;
    for (int32_t mode : modes) {
        set.AddMode(mode);
    }
    return set;
}

class ProfileCameraTest : public ::testing::Test {
protected:
    ~ProfileCameraTest() override { KitReleaseSlot(camera_); }

    void Open(std::vector<PerformanceSet>* sets)
    {
        camera_ = new ProfileCamera(&entry_, KitCameraDescription{0, kKitCameraDirectionBack, 0, nullptr, 0});
        camera_->AddRef();
        if (sets != nullptr) {
            for (const PerformanceSet& set : *sets) {
                camera_->AddCaptureMode(new ProfileCaptureMode(&set));
            }
        }
    }

    // The position of the mode a request gives, or -1.
    int32_t Position(ProfileCaptureMode* mode, const std::vector<PerformanceSet>& sets)
    {
        int32_t position = -1;
        for (size_t i = 0; mode != nullptr && i < sets.size(); ++i) {
            if (mode->GetRecord() == &sets[i]) {
                position = int32_t(i);
            }
        }
        KitReleaseSlot(mode);
        return position;
    }

    CameraEntry entry_;
    ProfileCamera* camera_ = nullptr;
};

}  // namespace

TEST_F(ProfileCameraTest, RequestsByPositionAndByPerformanceMode)
{
    std::vector<PerformanceSet> sets = {SetFor({kPerformanceModeDefault}),
                                        SetFor({kPerformanceModeSpeed, kPerformanceModeQuality}),
                                        SetFor({kPerformanceModeSpeed})};
    Open(&sets);
    ASSERT_EQ(camera_->GetCaptureModeCount(), 3u);
    const struct {
        int32_t request;
        int32_t position;
    } cases[] = {{-2, 1}, {-1, 0}, {-3, 1}, {0, 0}, {2, 2}, {3, -1}, {-4, -1}, {-5, -1}};
    for (const auto& c : cases) {
        EXPECT_EQ(Position(camera_->GetCaptureMode(c.request), sets), c.position) << c.request;
    }
    EXPECT_EQ(Position(camera_->SelectCaptureMode(-3), sets), 1);
    EXPECT_EQ(camera_->GetSelectedRequest(), -3);
    EXPECT_EQ(Position(camera_->GetSelectedCaptureMode(), sets), 1);
    EXPECT_EQ(Position(camera_->SelectCaptureMode(7), sets), -1);
    EXPECT_EQ(camera_->GetSelectedRequest(), kNoCaptureModeSelected);
}

TEST_F(ProfileCameraTest, NothingSelectedWithoutModes)
{
    Open(nullptr);
    EXPECT_EQ(camera_->SelectCaptureMode(-1), nullptr);
    EXPECT_EQ(camera_->GetSelectedRequest(), kNoCaptureModeSelected);
    EXPECT_EQ(camera_->GetSelectedCaptureMode(), nullptr);
}

TEST_F(ProfileCameraTest, FeaturesOfTheEntry)
{
    Open(nullptr);
    EXPECT_TRUE(camera_->HasFeatures(0x22));
    EXPECT_TRUE(camera_->HasFeatures(0x30000000));
    EXPECT_FALSE(camera_->HasFeatures(0x2000));
    entry_.features |= kCameraFeatureExposure;
    EXPECT_TRUE(camera_->HasFeatures(0x2022));

    ProfileCamera detached(nullptr, KitCameraDescription{});
    EXPECT_FALSE(detached.HasFeatures(0));
}

TEST(ProfileCaptureMode, RenderFormatsAndTextureKinds)
{
    const struct {
        int32_t method;
        uint32_t format;
        uint32_t kind;
    } cases[] = {
        {0, 0x10001102, kRenderTexture},
        {1, 0x10001109, kRenderTexture},
        {2, 0x10001109, kRenderTexture},
        {3, 0x10001109, kRenderTextureWithCameraSurface},
        {4, 0x10001107, kRenderTexture},
        {5, 0x10001100, kRenderTextureNone},
        {6, 0x10001102, kRenderTextureWithCameraSurface},
        {7, 0x10001100, kRenderTextureNone},
        {9, 0x10001100, kRenderTextureNone},
    };
    for (const auto& c : cases) {
        PerformanceSet set;
        set.renderMethod = c.method;
        const ProfileCaptureMode mode(&set);
        EXPECT_EQ(mode.GetRenderPixelFormat(), c.format) << c.method;
        EXPECT_EQ(mode.GetRenderTextureKind(), c.kind) << c.method;
    }
}

TEST(ProfileCaptureMode, ValuesOfItsSetAndEmptyValuesWithout)
{
    PerformanceSet set = SetFor({kPerformanceModeQuality});
    set.captureWidth = 1280;
    set.captureHeight = 720;
    set.frameRate = 24.0f;
    set.previewWidth = 640;
    set.previewHeight = 360;
    set.detectionWidth = 320;
    set.detectionHeight = 180;
    set.trackingWidth = 640;
    set.trackingHeight = 360;
    set.rotate = 90;
    set.preset = KitString("hd");
    set.calibration.width = 1280;
    const ProfileCaptureMode mode(&set);
    EXPECT_TRUE(mode.SupportsPerformanceMode(kPerformanceModeQuality));
    EXPECT_FALSE(mode.SupportsPerformanceMode(kPerformanceModeDefault));
    EXPECT_EQ(mode.GetVideoSize().width, 1280);
    EXPECT_EQ(mode.GetVideoSize().height, 720);
    EXPECT_FLOAT_EQ(mode.GetFrameRate(), 24.0f);
    EXPECT_EQ(mode.GetPreviewSize().height, 360);
    EXPECT_EQ(mode.GetDetectionSize().width, 320);
    EXPECT_EQ(mode.GetTrackingSize().height, 360);
    EXPECT_EQ(mode.GetRotation(), 90);
    EXPECT_EQ(mode.GetRenderRateLimit(), 30);
    EXPECT_EQ(mode.GetRenderThreshold(), 15);
    EXPECT_EQ(mode.GetPixelFormat(), kProfilePixelFormatNv21);
    EXPECT_STREQ(mode.GetPreset().CStr(), "hd");
    ASSERT_NE(mode.GetCalibration(), nullptr);
    EXPECT_EQ(mode.GetCalibration()->width, 1280);

    const ProfileCaptureMode empty(nullptr);
    EXPECT_FALSE(empty.SupportsPerformanceMode(kPerformanceModeDefault));
    EXPECT_EQ(empty.GetRecord(), nullptr);
    EXPECT_EQ(empty.GetCalibration(), nullptr);
    EXPECT_EQ(empty.GetPixelFormat(), 0);
    EXPECT_EQ(empty.GetRenderRateLimit(), 0);
    EXPECT_EQ(empty.GetRenderMethod(), -1);
    EXPECT_EQ(empty.GetRenderPixelFormat(), 0x10001100u);
    EXPECT_EQ(empty.GetRenderTextureKind(), kRenderTextureNone);
    EXPECT_EQ(empty.GetPreviewSize().width, 0);
    EXPECT_EQ(empty.GetPreset().Length(), 0u);
}
