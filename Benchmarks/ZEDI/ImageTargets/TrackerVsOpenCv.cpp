// The tracker's step for one target from one 640 x 480 frame into the next
// against OpenCV's pyramidal Lucas-Kanade flow of the same number of points
// between the two frames followed by an iterative pose fit. Both start from
// the last frame's pose and use prebuilt four-level pyramids. "ours_err_deg"
// and "opencv_err_deg" are the rotation errors of the poses found.

#include "Benchmarks/ZEDI/PairedTiming.h"
#include "Tests/ZEDI/ImageTargets/TrackerViews.h"
#include "ZEDI/Features/KitCameraModelDerived.h"
#include "ZEDI/Graph/GreyHalving.h"
#include "ZEDI/ImageTargets/Tracking/NFT4TrackingEngine.h"
#include "ZEDI/ImageTargets/DataSets/TargetPreparation.h"
#include "ZEDI/ImageTargets/DataSets/TargetTrackingState.h"
#include "ZEDI/ImageTargets/DataSets/TrackerImageTarget.h"

#include <opencv2/calib3d.hpp>
#include <opencv2/imgproc.hpp>
#include <opencv2/video/tracking.hpp>

#include <cstring>
#include <vector>

namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 480;
constexpr int kLevels = 4;

// Blurred noise stretched to the full grey range: texture at every scale.
std::vector<uint8_t> Texture(int width, int height, int seed, double blur)
{
    cv::Mat noise(height, width, CV_32F);
    cv::theRNG().state = uint64_t(seed);
    cv::randn(noise, 0.0, 1.0);
    cv::GaussianBlur(noise, noise, cv::Size(0, 0), blur);
    cv::normalize(noise, noise, 0, 255, cv::NORM_MINMAX);
    cv::Mat grey;
    noise.convertTo(grey, CV_8U);
    return std::vector<uint8_t>(grey.datastart, grey.dataend);
}

struct Scene
{
    KitCameraModel camera;
    std::vector<uint8_t> picture;
    TrackerImageTarget target{"cover", std::array<float, 2>{0.2f, 0.15f}.data()};
    KitPose34f before = ViewPose(0.10f, 0.05f, 0.000f, 0.0f, 0.5f);
    KitPose34f after = ViewPose(0.11f, 0.055f, 0.002f, 0.0f, 0.5f);
    std::vector<uint8_t> frames[2];
    KitImage8 levels[kLevels];
    std::vector<cv::Point3f> objectPoints;
    std::vector<cv::Point2f> imagePoints;
    std::vector<cv::Mat> pyramids[2];

    Scene()
    {
        camera = KitPinholeCameraModel(kWidth, kHeight, 800, 800, 320, 240);
        picture = Texture(256, 192, 41, 1.5);
        KitImage8 texture{picture.data(), 256, 192, 0, 16};
        BuildTargetPyramid(&target, texture);
        std::vector<cv::Point2f> corners;
        const cv::Mat pictureMat(192, 256, CV_8U, picture.data());
        cv::goodFeaturesToTrack(pictureMat, corners, 400, 0.01, 6);
        std::vector<KeypointPosition> keypoints;
        for (const cv::Point2f& corner : corners) {
            keypoints.push_back({uint16_t(corner.x), uint16_t(corner.y)});
        }
        const float pictureSize[2] = {256, 192};
        std::vector<KeypointRecord> records;
        MakeKeypointRecords(pictureSize, keypoints, target.size, &records);
        target.SetKeypointRecords(records);

        const std::vector<uint8_t> background = Texture(kWidth, kHeight, 42, 0.7);
        const float size[2] = {0.2f, 0.15f};
        frames[0] = RenderTargetFrame(PinholeCamera{}, background, picture, 256, 192, size, AsTargetPose(before));
        frames[1] = RenderTargetFrame(PinholeCamera{}, background, picture, 256, 192, size, AsTargetPose(after));
        levels[0].Resize(kWidth, kHeight, 16);
        std::memcpy(levels[0].data, frames[1].data(), frames[1].size());
        for (int level = 1; level < kLevels; ++level) {
            levels[level].Resize(levels[level - 1].width / 2, levels[level - 1].height / 2, 16);
            ZEDI::Kit::HalveGreyImage(levels[level - 1].data, levels[level - 1].width, levels[level - 1].height,
                                      levels[level].data);
        }
        // OpenCV follows as many keypoints as our final pass matches.
        for (size_t i = 0; i < records.size() && objectPoints.size() < 100; i += 2) {
            const float* p = records[i].position;
            const float z = before.r[6] * p[0] + before.r[7] * p[1] + before.t[2];
            objectPoints.emplace_back(p[0], p[1], 0.0f);
            imagePoints.emplace_back(800.0f * (before.r[0] * p[0] + before.r[1] * p[1] + before.t[0]) / z + 320.0f,
                                     800.0f * (before.r[3] * p[0] + before.r[4] * p[1] + before.t[1]) / z + 240.0f);
        }
        for (int i = 0; i < 2; ++i) {
            const cv::Mat frame(kHeight, kWidth, CV_8U, frames[i].data());
            cv::buildOpticalFlowPyramid(frame, pyramids[i], cv::Size(15, 15), kLevels - 1);
        }
    }
    ~Scene()
    {
        for (KitImage8& level : levels) {
            level.Release();
        }
    }
};

void PoseToVectors(const KitPose34f& pose, cv::Mat* rvec, cv::Mat* tvec)
{
    const cv::Mat rotation(3, 3, CV_32F, const_cast<float*>(pose.r));
    cv::Mat rotation64;
    rotation.convertTo(rotation64, CV_64F);
    cv::Rodrigues(rotation64, *rvec);
    *tvec = (cv::Mat_<double>(3, 1) << pose.t[0], pose.t[1], pose.t[2]);
}

void TrackerStepVsOpticalFlowAndPose(benchmark::State& state)
{
    static Scene scene;
    NFT4TrackingEngine engine;
    engine.SetCamera(scene.camera);
    TargetTrackingState* tracked = scene.target.trackingState.get();
    const cv::Mat K = (cv::Mat_<double>(3, 3) << 800, 0, 320, 0, 800, 240, 0, 0, 1);
    cv::Mat rvec;
    cv::Mat tvec;
    std::vector<cv::Point2f> followed;
    std::vector<uint8_t> status;
    std::vector<float> errors;
    TimePair(
        state,
        [&] {
            engine.BeginFrame(NFT4Frame{kLevels, scene.levels});
            tracked->currentPose = scene.before;
            tracked->consecutiveTrackedFrames = 20;
            benchmark::DoNotOptimize(engine.TrackState(tracked, nullptr));
        },
        [&] {
            cv::calcOpticalFlowPyrLK(scene.pyramids[0], scene.pyramids[1], scene.imagePoints, followed, status, errors,
                                     cv::Size(15, 15), kLevels - 1);
            PoseToVectors(scene.before, &rvec, &tvec);
            cv::solvePnP(scene.objectPoints, followed, K, cv::noArray(), rvec, tvec, true, cv::SOLVEPNP_ITERATIVE);
        });
    cv::Mat rotation;
    cv::Rodrigues(rvec, rotation);
    KitPose34f theirs;
    for (int i = 0; i < 9; ++i) {
        theirs.r[i] = float(rotation.at<double>(i / 3, i % 3));
    }
    state.counters["ours_err_deg"] = RotationAngleBetween(tracked->currentPose, scene.after) * 57.29578f;
    state.counters["opencv_err_deg"] = RotationAngleBetween(theirs, scene.after) * 57.29578f;
}

BENCHMARK(TrackerStepVsOpticalFlowAndPose)->Unit(benchmark::kMicrosecond);

} // namespace
