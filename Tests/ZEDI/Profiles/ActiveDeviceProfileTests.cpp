#include "ZEDI/Profiles/ActiveDeviceProfile.h"

#include "Platform/Capture/CaptureDeviceList.h"
#include "Platform/Capture/CaptureImageSequenceSource.h"
#include "Tests/Platform/Capture/TestImageSequence.h"
#include "ZEDI/Platform/KitPlatform.h"
#include "ZEDI/Profiles/DeviceProfile.h"
#include "ZEDI/Profiles/ProfileCamera.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace ZEDI;

using namespace ZEDI::Kit;
using Capture::DevicePosition;

namespace {

std::unique_ptr<CameraEntry> EntryFor(std::initializer_list<int32_t> directions)
{
    auto entry = std::make_unique<CameraEntry>();
    for (int32_t direction : directions) {
        entry->AddDirection(direction);
    }
    return entry;
}

class ActiveDeviceProfileTest : public ::testing::Test {
protected:
    ActiveDeviceProfileTest() { document_->AddRef(); }
    ~ActiveDeviceProfileTest() override
    {
        KitReleaseSlot(profile_);
        KitReleaseSlot(document_);
        KitCameraModuleDestroy();
        Capture::RemoveAllVideoDevices();
        if (!folder_.empty()) {
            std::filesystem::remove_all(folder_);
        }
    }

    void Cameras(std::initializer_list<DevicePosition> positions)
    {
        folder_ = MakeSequenceFolder("profile-camera", 1, 64, 48);
        for (DevicePosition position : positions) {
            Capture::ImageSequenceOptions options;
            options.folder = folder_;
            Capture::AddVideoDevice(
                std::make_shared<Capture::Device>(Capture::ImageSequenceSource::Create(options), position));
        }
        ASSERT_EQ(KitCameraModuleCreate(), 0);
        KitTakeError();
    }

    void Profile(const char* name = "Default", int32_t kestrel = 0)
    {
        profile_ = new ActiveDeviceProfile(document_, name, kestrel);
        profile_->AddRef();
    }

    std::string folder_;

    std::vector<int32_t> ListedIndices()
    {
        std::vector<int32_t> indices;
        for (const KitCameraDescription& camera : profile_->GetCameras()) {
            indices.push_back(camera.index);
        }
        return indices;
    }

    DeviceProfile* document_ = new DeviceProfile();
    ActiveDeviceProfile* profile_ = nullptr;
};

}  // namespace

TEST_F(ActiveDeviceProfileTest, ListsTheFirstBackAndFrontCamerasAnEntryMatches)
{
    Cameras({DevicePosition::kBack, DevicePosition::kUnspecified, DevicePosition::kBack, DevicePosition::kFront});
    document_->cameraEntries.push_back(EntryFor({kCameraDirectionAny}));
    Profile();
    EXPECT_EQ(ListedIndices(), (std::vector<int32_t>{0, 3}));

    document_->cameraEntries[0] = EntryFor({kCameraDirectionBack});
    ASSERT_TRUE(profile_->RefreshCameras());
    EXPECT_EQ(ListedIndices(), (std::vector<int32_t>{0}));

    document_->cameraEntries[0] = EntryFor({kCameraDirectionFront});
    ASSERT_TRUE(profile_->RefreshCameras());
    EXPECT_EQ(ListedIndices(), (std::vector<int32_t>{3}));
}

TEST_F(ActiveDeviceProfileTest, NoCameraWithoutAMatchingEntry)
{
    Cameras({DevicePosition::kUnspecified});
    document_->cameraEntries.push_back(EntryFor({kCameraDirectionBack}));
    Profile();
    EXPECT_FALSE(profile_->RefreshCameras());
    EXPECT_TRUE(profile_->GetCameras().empty());
    EXPECT_EQ(profile_->OpenCamera(kKitCameraHandleBase), -1);
}

TEST_F(ActiveDeviceProfileTest, OpeningGivesOneCameraPerHandleWithACaptureModePerSet)
{
    Cameras({DevicePosition::kBack, DevicePosition::kUnspecified});
    document_->cameraEntries.push_back(EntryFor({kCameraDirectionAny}));
    for (int i = 0; i < 2; ++i) {
        document_->performanceSets.push_back(std::make_unique<PerformanceSet>());
    }
    Profile();
    EXPECT_FALSE(profile_->HasCamera(kKitCameraHandleBase));
    EXPECT_EQ(profile_->OpenCamera(kKitCameraHandleBase + 1), 0);
    EXPECT_EQ(profile_->OpenCamera(kKitCameraHandleBase), 1);
    EXPECT_EQ(profile_->OpenCamera(kKitCameraHandleBase + 1), 0);
    EXPECT_EQ(profile_->OpenCamera(kKitCameraHandleBase + 2), -1);
    EXPECT_EQ(profile_->OpenCamera(0), -1);
    EXPECT_TRUE(profile_->HasCamera(kKitCameraHandleBase));
    EXPECT_FALSE(profile_->HasCamera(kKitCameraHandleBase + 2));

    ProfileCamera* camera = profile_->GetCamera(KitCameraDescription{0, 0, 0, nullptr, 0});
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(camera->GetInfo().direction, uint32_t(kKitCameraDirectionBack));
    ASSERT_EQ(camera->GetCaptureModeCount(), 2u);
    ProfileCaptureMode* mode = camera->GetCaptureMode(1);
    EXPECT_EQ(mode->GetRecord(), document_->performanceSets[1].get());
    KitReleaseSlot(mode);
    KitReleaseSlot(camera);
    EXPECT_EQ(profile_->GetCameraAt(2), nullptr);
    EXPECT_EQ(profile_->GetCameraAt(-1), nullptr);
    EXPECT_EQ(profile_->FindCamera(KitCameraDescription{5, 0, 0, nullptr, 0}), -1);
}

TEST_F(ActiveDeviceProfileTest, SupportAccelerationAndTiling)
{
    document_->deviceName = KitString("Phone X");
    Profile("Phone X");
    EXPECT_TRUE(profile_->IsDeviceSupported());
    document_->supported = 0;
    EXPECT_FALSE(profile_->IsDeviceSupported());
    document_->supported = 1;
    KitReleaseSlot(profile_);

    Profile("Phone XL");
    EXPECT_FALSE(profile_->IsDeviceSupported());
    KitReleaseSlot(profile_);
    Profile("Default", 1);
    EXPECT_TRUE(profile_->IsDeviceSupported());

    const struct {
        int32_t kestrel;
        int32_t acceleration;
        int32_t tiling;
        int32_t expectedAcceleration;
        int32_t expectedTiling;
    } cases[] = {
        {0, 0, kProfileFeatureAuto, 1, kProfileFeatureAuto},
        {1, 0, kProfileFeatureAuto, 0, kProfileFeatureOff},
        {1, 4, kProfileFeatureOn, 4, kProfileFeatureOn},
        {0, 2, kProfileFeatureOff, 2, kProfileFeatureOff},
    };
    for (const auto& c : cases) {
        KitReleaseSlot(profile_);
        document_->acceleration = c.acceleration;
        document_->tiling = c.tiling;
        Profile("Default", c.kestrel);
        EXPECT_EQ(profile_->GetAccelerationMode(), c.expectedAcceleration);
        EXPECT_EQ(profile_->GetTilingMode(), c.expectedTiling);
    }
}

TEST_F(ActiveDeviceProfileTest, BuiltInProfile)
{
    KitReleaseSlot(document_);
    ActiveDeviceProfile profile;
    EXPECT_EQ(profile.GetVersion(), 0.0f);
    EXPECT_STREQ(profile.GetDeviceName().CStr(), "default");
    EXPECT_TRUE(profile.IsDeviceSupported());
    EXPECT_EQ(profile.GetAccelerationMode(), 1);
    EXPECT_EQ(profile.GetTilingMode(), kProfileFeatureOff);
    EXPECT_EQ(profile.GetNpotTextureMode(), kProfileFeatureAuto);
}

TEST_F(ActiveDeviceProfileTest, ApplyCalibration)
{
    struct Calibration {
        int32_t width;
        int32_t height;
        float focal;
    };
    const struct Case {
        const char* label;
        int32_t capture[2];
        int32_t detection[2];
        int32_t tracking[2];
        std::vector<Calibration> calibrations;
        bool applied;
        float focal;
    } cases[] = {
        {"exact", {640, 480}, {320, 240}, {640, 480}, {{1280, 720, 1}, {640, 480, 2}, {320, 240, 3}}, true, 2},
        {"last usable wins", {640, 480}, {320, 240}, {320, 240}, {{160, 120, 1}, {1280, 720, 2}, {640, 480, 3}}, true, 3},
        {"other aspect only", {640, 480}, {320, 240}, {640, 480}, {{1280, 720, 1}}, false, 0},
        {"odd capture scale", {960, 720}, {320, 240}, {320, 240}, {{320, 240, 1}}, false, 0},
        {"sizes of two aspects", {640, 480}, {320, 180}, {640, 480}, {{640, 480, 1}}, false, 0},
        {"tracking larger than capture", {320, 240}, {320, 240}, {640, 480}, {{320, 240, 1}}, false, 0},
        {"no calibrations", {640, 480}, {640, 480}, {640, 480}, {}, false, 0},
        {"zero sizes", {0, 0}, {0, 0}, {0, 0}, {{640, 480, 1}}, false, 0},
    };
    document_->performanceSets.push_back(std::make_unique<PerformanceSet>());
    Profile();
    for (const Case& c : cases) {
        PerformanceSet& set = *document_->performanceSets[0];
        set = PerformanceSet();
        set.captureWidth = c.capture[0];
        set.captureHeight = c.capture[1];
        set.detectionWidth = c.detection[0];
        set.detectionHeight = c.detection[1];
        set.trackingWidth = c.tracking[0];
        set.trackingHeight = c.tracking[1];
        CameraEntry entry;
        for (const Calibration& calibration : c.calibrations) {
            auto record = std::make_unique<CalibrationEntry>();
            record->width = calibration.width;
            record->height = calibration.height;
            record->focalLength[0] = calibration.focal;
            entry.calibrations.push_back(std::move(record));
        }
        EXPECT_EQ(profile_->ApplyCalibration(entry), c.applied) << c.label;
        EXPECT_EQ(set.calibration.focalLength[0], c.focal) << c.label;
    }
}
