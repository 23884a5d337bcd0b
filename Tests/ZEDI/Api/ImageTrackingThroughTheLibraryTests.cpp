// The started library tracking an image target in the pictures of its back
// camera, read from the per-frame states it builds: a target is found in
// the first frame that shows it, also when that frame is the only one.

#include "Platform/Capture/CaptureDeviceList.h"
#include "Platform/Capture/CaptureImageSequenceSource.h"
#include "Tests/Support/TestSigningKeys.h"
#include "Tests/ZEDI/ImageTargets/ImageTargetFiles.h"
#include "Tests/ZEDI/ImageTargets/TrackerViews.h"
#include "Tests/ZEDI/Platform/KitFileTestFolders.h"
#include "Tools/DataSetBuilder/DataSetBuilder.h"
#include "Tools/Sequence/DemoSequence.h"
#include "ZEDI/Api/StateUpdater.h"
#include "ZEDI/Include/CameraDevice.h"
#include "ZEDI/Include/DataSet.h"
#include "ZEDI/Include/ImageTracker.h"
#include "ZEDI/Include/State.h"
#include "ZEDI/Include/TrackerManager.h"
#include "ZEDI/Include/ZEDI.h"
#include "ZEDI/Platform/KitCrypto.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr int kPictureWidth = 256;
constexpr int kPictureHeight = 192;
constexpr float kTargetWidth = 0.2f;
constexpr float kTargetHeight = kTargetWidth * float(kPictureHeight) / float(kPictureWidth);

// Per frame the library tracked: the depth of the target when it was active.
class FrameStates final : public ZEDI::StateUpdater::Callback {
public:
    void onUpdate(const ZEDI::State& state) override
    {
        if (state.getFrame().getNumImages() <= 0) {
            return;
        }
        std::optional<float> depth;
        for (int32_t i = 0; i < state.getNumActiveTrackables(); ++i) {
            const ZEDI::Trackable* trackable = state.getActiveTrackable(i);
            if (std::string(trackable->getName()) == "cover") {
                depth = trackable->getPose().data[11];
            }
        }
        std::lock_guard<std::mutex> lock(mutex_);
        depths_.push_back(depth);
        changed_.notify_all();
    }

    // The frames' depths once count frames were tracked, or fewer after a
    // generous wait.
    std::vector<std::optional<float>> Await(size_t count)
    {
        std::unique_lock<std::mutex> lock(mutex_);
        changed_.wait_for(lock, std::chrono::seconds(60), [&] { return depths_.size() >= count; });
        return depths_;
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<std::optional<float>> depths_;
};

class ImageTrackingThroughTheLibraryTest : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override
    {
        const std::string root = folders_.Bundle().string() + "/";
        const std::vector<uint8_t> picture = BlobPicture(kPictureWidth, kPictureHeight, 41);
        WriteFile(root + "cover.pgm", PgmFile(picture, kPictureWidth, kPictureHeight));
        std::string error;
        ASSERT_TRUE(DataSetBuilder::BuildDataSet({"set", {{"cover", root + "cover.pgm", kTargetWidth, {}}}, {}, root},
                                                 &error, TestPublisherKeys().privateKey))
            << error;
        dataSetPath_ = root + "set.xml";
        ASSERT_EQ(KitSetPublisherKeyFile(TestPublisherKeys().publicKey.c_str()), 0);

        // The same view of the target in every picture, at half a metre.
        const PinholeCamera camera = SequenceCamera();
        const float size[2] = {kTargetWidth, kTargetHeight};
        std::filesystem::create_directories(root + "frames");
        for (int i = 0; i < GetParam(); ++i) {
            const std::vector<uint8_t> frame =
                RenderTargetFrame(camera, PixelNoise(camera.width, camera.height, 900 + uint32_t(i)), picture,
                                  kPictureWidth, kPictureHeight, size, AsTargetPose(ViewPose(0.1f, 0.0f, 0.0f, 0.0f, kDepth)));
            char name[32];
            std::snprintf(name, sizeof(name), "frames/%03d.pgm", i);
            WriteFile(root + name, PgmFile(frame, camera.width, camera.height));
        }
        Capture::ImageSequenceOptions options;
        options.folder = root + "frames";
        options.loop = false;
        Capture::SetMachineIdentifier("iPhone3,1");
        Capture::AddVideoDevice(std::make_shared<Capture::Device>(Capture::ImageSequenceSource::Create(options),
                                                                  Capture::DevicePosition::kBack));
    }

    void TearDown() override
    {
        ZEDI::CameraDevice::getInstance().stop();
        ZEDI::StateUpdater::getInstance().setCallback(nullptr);
        ZEDI::deinit();
        KitSetPublisherKey(nullptr);
        Capture::RemoveAllVideoDevices();
        Capture::SetMachineIdentifier("");
    }

    static void WriteFile(const std::string& path, const std::vector<uint8_t>& bytes)
    {
        std::ofstream file(path, std::ios::binary);
        file.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }

    // Starts the library, the image tracker over the data set and the camera.
    void Start()
    {
        ASSERT_EQ(ZEDI::init(), ZEDI::kInitDone);
        auto* tracker = static_cast<ZEDI::ImageTracker*>(
            ZEDI::TrackerManager::getInstance().initTracker(ZEDI::kTrackerImage));
        ASSERT_NE(tracker, nullptr);
        ZEDI::DataSet* dataSet = tracker->createDataSet();
        ASSERT_NE(dataSet, nullptr);
        ASSERT_TRUE(dataSet->load(dataSetPath_.c_str(), ZEDI::kStorageAbsolute));
        ASSERT_TRUE(tracker->activateDataSet(dataSet));
        ZEDI::CameraDevice& camera = ZEDI::CameraDevice::getInstance();
        ASSERT_TRUE(camera.init());
        ASSERT_TRUE(tracker->start());
        ZEDI::StateUpdater::getInstance().setCallback(&states_);
        ASSERT_TRUE(camera.start());
    }

    static constexpr float kDepth = 0.5f;
    KitFileTestFolders folders_;
    std::string dataSetPath_;
    FrameStates states_;
};

TEST_P(ImageTrackingThroughTheLibraryTest, TheTargetIsFoundInTheFirstFrameThatShowsIt)
{
    Start();
    const std::vector<std::optional<float>> depths = states_.Await(size_t(GetParam()));
    ASSERT_EQ(depths.size(), size_t(GetParam()));
    for (size_t frame = 0; frame < depths.size(); ++frame) {
        if (!depths[frame].has_value()) {
            ADD_FAILURE() << "not found in frame " << frame;
            continue;
        }
        EXPECT_NEAR(*depths[frame], kDepth, 0.02f * kDepth) << "frame " << frame;
    }
}

// A single photograph, and the first frames of a sequence.
INSTANTIATE_TEST_SUITE_P(Pictures, ImageTrackingThroughTheLibraryTest, ::testing::Values(1, 3),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return info.param == 1 ? std::string("OnePicture") : std::string("ThreePictures");
                         });

}  // namespace
