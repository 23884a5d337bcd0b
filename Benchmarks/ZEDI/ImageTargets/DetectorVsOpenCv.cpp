// The natural-feature detector's unbudgeted detection of one 640x480 frame
// that shows the first target of a data set of 1 or 10 targets, beside the
// usual OpenCV pipeline for the same job: ORB on the frame, asked for as many
// features as ours extracts from it (and as many on each target's picture),
// brute-force Hamming matching with the ratio test against every target's
// ORB descriptors, a RANSAC homography (5 px) for the target with the most
// matches and the pose of its inliers by solvePnP. Counters: "ratio" our
// time over OpenCV's, each side's time per frame, each side's frame
// features, the targets each found and the mean distance of each side's
// posed corners from the true ones, in pixels (-1 for a side that found
// nothing). One thread.
//
// The same on each real photograph pair when Debian's opencv-doc is
// installed (the graffiti wall graf1.png found in graf3.png against the
// published homography, the box found on a cluttered table against SIFT's
// homography refined by dense alignment), each photograph scaled into the
// 640x480 frame: both sides' mean corner error in the photograph's pixels,
// OpenCV's from its homography and, as "opencv_pnp_corner_px", from its
// solvePnP pose, "corner_ratio" ours over OpenCV's homography, and as
// "pose_floor_px" the error of the best pose the camera allows.

#include "Tests/ZEDI/ImageTargets/DetectorAgainstOrb.h"

#include "../PairedTiming.h"

#include <benchmark/benchmark.h>

#include <iterator>
#include <string>
#include <vector>

namespace {

// The keypoints our detector extracts from the frame: what ORB is asked for.
int FrameFeatureCount(DetectorNFT4Engine* engine, const FramePyramid& levels)
{
    engine->DetectFresh(levels.Levels(), 3, nullptr, 0.0f);
    return int(engine->GetCore()->keypoints.Count());
}

void DetectorFrame(benchmark::State& state)
{
    RenderedScene scene;
    const std::string failure = scene.Load(int(state.range(0)));
    if (!failure.empty()) {
        state.SkipWithError(failure.c_str());
        return;
    }
    const PinholeCamera& camera = scene.camera;
    DetectorNFT4Engine engine;
    PrepareDetector(&engine, camera, scene.dataSet.Targets());
    const int features = FrameFeatureCount(&engine, *scene.levels);

    cv::Ptr<cv::ORB> orb = cv::ORB::create(features);
    std::vector<OrbFeatures> targets;
    for (std::vector<uint8_t>& picture : scene.pictures) {
        targets.push_back(DetectOrb(
            *orb, cv::Mat(RenderedScene::kPictureHeight, RenderedScene::kPictureWidth, CV_8UC1, picture.data())));
    }
    cv::Mat frameImage(camera.height, camera.width, CV_8UC1, scene.frame.data());
    cv::BFMatcher matcher(cv::NORM_HAMMING);
    const cv::Size pictureSize(RenderedScene::kPictureWidth, RenderedScene::kPictureHeight);
    size_t theirsTarget = 0;
    PhotoCorners theirs;

    TimePair(
        state, [&] { engine.DetectFresh(scene.levels->Levels(), 3, nullptr, 0.0f); },
        [&] {
            const OrbFeatures features = DetectOrb(*orb, frameImage);
            std::vector<cv::Point2f> bestFrom;
            std::vector<cv::Point2f> bestTo;
            for (size_t t = 0; t < targets.size(); ++t) {
                std::vector<cv::Point2f> from;
                std::vector<cv::Point2f> to;
                OrbMatches(matcher, features, targets[t], &from, &to);
                if (from.size() > bestFrom.size()) {
                    theirsTarget = t;
                    bestFrom.swap(from);
                    bestTo.swap(to);
                }
            }
            theirs = FitWithOpenCv(bestFrom, bestTo, pictureSize, scene.size, camera).poseCorners;
        });
    const PhotoCorners ours = DetectedCorners(engine, camera);
    const bool theirsFound = !theirs.empty() && theirsTarget == 0;
    state.counters["ours_features"] = features;
    state.counters["opencv_features"] = double(DetectOrb(*orb, frameImage).points.size());
    state.counters["ours_found"] = double(engine.GetDetectionCount());
    state.counters["opencv_found"] = theirsFound ? 1 : 0;
    state.counters["ours_corner_px"] = ours.empty() ? -1 : MeanCornerDistance(ours, scene.truth);
    state.counters["opencv_corner_px"] = theirsFound ? MeanCornerDistance(theirs, scene.truth) : -1;
}

BENCHMARK(DetectorFrame)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);

void DetectorPhotograph(benchmark::State& state)
{
    const PhotographPair& pair = kPhotographPairs[state.range(0)];
    state.SetLabel(pair.name);
    PhotographScene scene;
    std::string failure = scene.Load(pair);
    BuiltDataSet dataSet;
    if (failure.empty()) {
        failure = dataSet.Load(scene.Request(pair));
    }
    if (!failure.empty()) {
        state.SkipWithError(failure.c_str());
        return;
    }
    DetectorNFT4Engine engine;
    PrepareDetector(&engine, scene.camera, dataSet.Targets());
    const int features = FrameFeatureCount(&engine, *scene.levels);
    const OrbDetector orb(scene.picture, features);
    OpenCvFit theirs;

    TimePair(
        state, [&] { engine.DetectFresh(scene.levels->Levels(), 3, nullptr, 0.0f); },
        [&] { theirs = orb.Detect(scene); });

    const double ours = scene.CornerError(DetectedCorners(engine, scene.camera));
    const double opencv = scene.CornerError(theirs.homographyCorners);
    state.counters["ours_features"] = features;
    state.counters["ours_found"] = ours < 0 ? 0 : 1;
    state.counters["opencv_found"] = opencv < 0 ? 0 : 1;
    state.counters["ours_corner_px"] = ours;
    state.counters["opencv_corner_px"] = opencv;
    state.counters["opencv_pnp_corner_px"] = scene.CornerError(theirs.poseCorners);
    state.counters["corner_ratio"] = ours >= 0 && opencv > 0 ? ours / opencv : -1;
    state.counters["pose_floor_px"] = scene.PoseFloor();
    state.counters["focal_px"] = scene.camera.fx;
}

BENCHMARK(DetectorPhotograph)->DenseRange(0, int(std::size(kPhotographPairs)) - 1)->Unit(benchmark::kMillisecond);

}  // namespace
