// The natural-feature detector's unbudgeted detection of one 640x480 frame
// that shows the first target of a data set of 1 or 10 targets, beside the
// usual OpenCV pipeline for the same job: ORB (500 features) on the frame,
// brute-force Hamming matching with the ratio test against every target's
// ORB descriptors, a RANSAC homography (5 px) for the target with the most
// matches and the pose of its inliers by solvePnP. Counters: "ratio" our
// time over OpenCV's, each side's time per frame, the targets each found and
// the mean distance of each side's posed corners from the true ones, in
// pixels (-1 for a side that found nothing). One thread.
//
// The same on a real photograph pair when Debian's opencv-doc is installed:
// the graffiti wall graf1.png as the target, found in graf3.png (the wall
// 30-40 degrees off-axis) scaled into the 640x480 frame, with both sides'
// mean corner error in graf3's pixels against the published homography.

#include "Tests/Tools/ZediTrack/PhotographFrames.h"
#include "Tests/ZEDI/ImageTargets/CameraFrameRenderer.h"
#include "Tools/DataSetBuilder/DataSetBuilder.h"
#include "ZEDI/Markers/PgmFile.h"
#include "ZEDI/Base/KitStorage.h"
#include "ZEDI/Base/KitZipStorage.h"
#include "ZEDI/Features/DetectionCore.h"
#include "ZEDI/Features/KitCameraModelDerived.h"
#include "ZEDI/Features/TargetDescription.h"
#include "ZEDI/ImageTargets/DataSets/DetectorNFT4DataSet.h"
#include "ZEDI/ImageTargets/Detection/DetectorNFT4Engine.h"

#include "../PairedTiming.h"

#include <benchmark/benchmark.h>
#include <opencv2/calib3d.hpp>
#include <opencv2/features2d.hpp>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr int kPictureWidth = 320;
constexpr int kPictureHeight = 240;
constexpr float kTargetWidth = 0.2f;

// A data set built into a temporary folder and loaded for one run, with the
// zip storage its archive is read through; the folder goes with it.
class BenchmarkDataSet {
public:
    BenchmarkDataSet()
    {
        char pattern[] = "/tmp/zedi-detector-bench-XXXXXX";
        folder_ = mkdtemp(pattern) != nullptr ? std::string(pattern) + "/" : std::string();
        GetKitStorageManager()->AddStorage(&zip_);
    }
    ~BenchmarkDataSet()
    {
        GetKitStorageManager()->RemoveStorage(&zip_);
        if (!folder_.empty()) {
            std::filesystem::remove_all(folder_);
        }
    }
    BenchmarkDataSet(const BenchmarkDataSet&) = delete;
    BenchmarkDataSet& operator=(const BenchmarkDataSet&) = delete;

    // Empty when the folder could not be made.
    const std::string& Folder() const { return folder_; }
    // Builds the request's data set into the folder and loads it; why not, or empty.
    std::string Load(DataSetBuilder::DataSetRequest request)
    {
        if (folder_.empty()) {
            return "no temporary directory";
        }
        request.outputFolder = folder_;
        std::string error;
        if (!DataSetBuilder::BuildDataSet(request, &error) ||
            !dataSet_.GuardedLoad(KitNamedValue(KitString((folder_ + request.name + ".xml").c_str()),
                                                kKitStoragePlainPath))) {
            return "the data set cannot be built: " + error;
        }
        return std::string();
    }
    TargetSet* Targets() const { return dataSet_.Targets(); }

private:
    std::string folder_;
    KitZipStorage zip_;
    DetectorNFT4_DataSet dataSet_;
};

KitCameraModel Calibration(const PinholeCamera& camera)
{
    return KitPinholeCameraModel(float(camera.width), float(camera.height), camera.fx, camera.fy, camera.cx, camera.cy);
}

void PrepareEngine(DetectorNFT4Engine* engine, const PinholeCamera& camera, TargetSet* targets)
{
    engine->BuildCore();
    engine->SetCalibration(Calibration(camera));
    engine->SetTargetList(targets);
}

constexpr int kOrbFeatures = 500;

// Where a pose puts a target's corners (top-left, top-right, bottom-right,
// bottom-left as seen upright), in frame pixels; the rotation is by rows.
PhotoCorners ProjectedCorners(const float rotation[9], const float translation[3], const float size[2],
                              const PinholeCamera& camera)
{
    const float model[4][2] = {
        {-size[0] / 2, size[1] / 2}, {size[0] / 2, size[1] / 2}, {size[0] / 2, -size[1] / 2}, {-size[0] / 2, -size[1] / 2}};
    PhotoCorners corners;
    for (const auto& point : model) {
        const float* r = rotation;
        const float x = r[0] * point[0] + r[1] * point[1] + translation[0];
        const float y = r[3] * point[0] + r[4] * point[1] + translation[1];
        const float z = r[6] * point[0] + r[7] * point[1] + translation[2];
        corners.emplace_back(camera.cx + camera.fx * x / z, camera.cy + camera.fy * y / z);
    }
    return corners;
}

PhotoCorners DetectedCorners(const TargetDescription& target, const PinholeCamera& camera)
{
    return ProjectedCorners(target.rotation, target.translation, target.size, camera);
}

// OpenCV's pose of a target from matches of its picture's pixels to frame
// pixels: the RANSAC homography's inliers through solvePnP, the picture
// spread over the target's size (x right, y up, from its centre) as the
// renderer spreads it. The posed corners, or none when either step fails.
PhotoCorners OpenCvPosedCorners(const std::vector<cv::Point2f>& from, const std::vector<cv::Point2f>& to,
                                cv::Size picture, const float size[2], const PinholeCamera& camera)
{
    if (from.size() < 4) {
        return {};
    }
    cv::Mat inliers;
    if (cv::findHomography(from, to, cv::RANSAC, 5.0, inliers).empty() || cv::countNonZero(inliers) < 13) {
        return {};
    }
    std::vector<cv::Point3f> object;
    std::vector<cv::Point2f> image;
    for (size_t i = 0; i < from.size(); ++i) {
        if (inliers.at<uint8_t>(int(i)) != 0) {
            object.emplace_back(((from[i].x + 0.5f) / float(picture.width) - 0.5f) * size[0],
                                (0.5f - (from[i].y + 0.5f) / float(picture.height)) * size[1], 0.0f);
            image.push_back(to[i]);
        }
    }
    const cv::Matx33d k(camera.fx, 0, camera.cx, 0, camera.fy, camera.cy, 0, 0, 1);
    cv::Mat rvec;
    cv::Mat tvec;
    if (!cv::solvePnP(object, image, k, cv::noArray(), rvec, tvec, false, cv::SOLVEPNP_ITERATIVE)) {
        return {};
    }
    cv::Matx33d r;
    cv::Rodrigues(rvec, r);
    float rotation[9];
    for (int i = 0; i < 9; ++i) {
        rotation[i] = float(r.val[i]);
    }
    const float translation[3] = {float(tvec.at<double>(0)), float(tvec.at<double>(1)), float(tvec.at<double>(2))};
    return ProjectedCorners(rotation, translation, size, camera);
}

struct OrbFeatures {
    std::vector<cv::KeyPoint> points;
    cv::Mat descriptors;
};

OrbFeatures DetectOrb(cv::ORB& orb, const cv::Mat& image)
{
    OrbFeatures features;
    orb.detectAndCompute(image, cv::noArray(), features.points, features.descriptors);
    return features;
}

// OpenCV's matches of a frame's ORB features to a target's that pass the
// ratio test: the target's points and the frame's.
void OrbMatches(const cv::BFMatcher& matcher, const OrbFeatures& frame, const OrbFeatures& target,
                std::vector<cv::Point2f>* from, std::vector<cv::Point2f>* to)
{
    std::vector<std::vector<cv::DMatch>> pairs;
    matcher.knnMatch(frame.descriptors, target.descriptors, pairs, 2);
    RatioTestPoints(pairs, 0.8f, frame.points, target.points, to, from);
}

void DetectorFrame(benchmark::State& state)
{
    const int targetCount = int(state.range(0));
    BenchmarkDataSet dataSet;
    std::vector<std::vector<uint8_t>> pictures;
    DataSetBuilder::DataSetRequest request;
    request.name = "targets";
    for (int i = 0; i < targetCount && !dataSet.Folder().empty(); ++i) {
        pictures.push_back(NoisePicture(kPictureWidth, kPictureHeight, uint32_t(31 + i)));
        const std::string path = dataSet.Folder() + "target" + std::to_string(i) + ".pgm";
        ZEDI::Kit::WritePgm(path.c_str(), pictures.back().data(), kPictureWidth, kPictureHeight);
        request.targets.push_back({"target" + std::to_string(i), path, kTargetWidth, {}});
    }
    const std::string failure = dataSet.Load(request);
    if (!failure.empty()) {
        state.SkipWithError(failure.c_str());
        return;
    }

    const PinholeCamera camera;
    const float size[2] = {kTargetWidth, kTargetWidth * kPictureHeight / kPictureWidth};
    const TargetPose pose = FacingPose(20.0f, 10.0f, {0.01f, -0.005f, 0.45f});
    const std::vector<uint8_t> frame = RenderTargetFrame(camera, NoisePicture(camera.width, camera.height, 99),
                                                         pictures[0], kPictureWidth, kPictureHeight, size, pose);
    const FramePyramid levels(frame, camera.width, camera.height);
    DetectorNFT4Engine engine;
    PrepareEngine(&engine, camera, dataSet.Targets());

    cv::Ptr<cv::ORB> orb = cv::ORB::create(kOrbFeatures);
    std::vector<OrbFeatures> targets;
    for (std::vector<uint8_t>& picture : pictures) {
        targets.push_back(DetectOrb(*orb, cv::Mat(kPictureHeight, kPictureWidth, CV_8UC1, picture.data())));
    }
    cv::Mat frameImage(camera.height, camera.width, CV_8UC1, const_cast<uint8_t*>(frame.data()));
    cv::BFMatcher matcher(cv::NORM_HAMMING);
    size_t theirsTarget = 0;
    PhotoCorners theirs;

    TimePair(
        state, [&] { engine.DetectFresh(levels.Levels(), 3, nullptr, 0.0f); },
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
            theirs = OpenCvPosedCorners(bestFrom, bestTo, cv::Size(kPictureWidth, kPictureHeight), size, camera);
        });
    const PhotoCorners truth = ProjectedCorners(pose.rotation.data(), pose.translation.data(), size, camera);
    const DetectionCore* core = engine.GetCore();
    const bool oursFound = core->detections.Count() == 1;
    const bool theirsFound = !theirs.empty() && theirsTarget == 0;
    state.counters["ours_found"] = double(engine.GetDetectionCount());
    state.counters["opencv_found"] = theirsFound ? 1 : 0;
    state.counters["ours_corner_px"] =
        oursFound ? MeanCornerDistance(DetectedCorners(*core->detections[0], camera), truth) : -1;
    state.counters["opencv_corner_px"] = theirsFound ? MeanCornerDistance(theirs, truth) : -1;
}

BENCHMARK(DetectorFrame)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);

void DetectorPhotograph(benchmark::State& state)
{
    const cv::Mat target = ReadPhotograph("graf1.png");
    const cv::Mat photo = ReadPhotograph("graf3.png");
    const cv::Matx33d published = PublishedGraffitiHomography();
    if (target.empty() || photo.empty() || cv::norm(published) == 0.0) {
        state.SkipWithError(("no graffiti photographs in " + kPhotographFolder + " (opencv-doc)").c_str());
        return;
    }
    BenchmarkDataSet dataSet;
    DataSetBuilder::DataSetRequest request;
    request.name = "graffiti";
    request.targets.push_back({"graf1", kPhotographFolder + "/graf1.png", kTargetWidth, {}});
    const std::string failure = dataSet.Load(request);
    if (!failure.empty()) {
        state.SkipWithError(failure.c_str());
        return;
    }

    PhotoFraming framing;
    const cv::Mat frameImage = FramePhotograph(photo, &framing);
    const std::vector<uint8_t> frame(frameImage.datastart, frameImage.dataend);
    const FramePyramid levels(frame, frameImage.cols, frameImage.rows);
    // The focal length that fits the pair, as the photograph tests find it.
    PinholeCamera camera;
    camera.fx = camera.fy = float(FocalFromHomography(published, PictureCentre(target.size())) * framing.scale);
    camera.cx = float(camera.width - 1) / 2;
    camera.cy = float(camera.height - 1) / 2;
    DetectorNFT4Engine engine;
    PrepareEngine(&engine, camera, dataSet.Targets());

    cv::Ptr<cv::ORB> orb = cv::ORB::create(kOrbFeatures);
    const OrbFeatures targetFeatures = DetectOrb(*orb, target);
    cv::BFMatcher matcher(cv::NORM_HAMMING);
    const float size[2] = {kTargetWidth, kTargetWidth * float(target.rows) / float(target.cols)};
    PhotoCorners theirs;

    TimePair(
        state, [&] { engine.DetectFresh(levels.Levels(), 3, nullptr, 0.0f); },
        [&] {
            std::vector<cv::Point2f> from;
            std::vector<cv::Point2f> to;
            OrbMatches(matcher, DetectOrb(*orb, frameImage), targetFeatures, &from, &to);
            theirs = OpenCvPosedCorners(from, to, target.size(), size, camera);
        });

    // Mean corner errors in graf3's pixels; -1 for a side that found nothing.
    const PhotoCorners truth = MapCorners(published, PictureCorners(target.size()));
    const auto errorOf = [&](const PhotoCorners& inFrame) {
        PhotoCorners inPhoto;
        for (const cv::Point2d& corner : inFrame) {
            inPhoto.push_back(framing.ToPhoto(corner));
        }
        return MeanCornerDistance(inPhoto, truth);
    };
    const DetectionCore* core = engine.GetCore();
    const bool oursFound = core->detections.Count() == 1;
    state.counters["ours_found"] = oursFound ? 1 : 0;
    state.counters["opencv_found"] = theirs.empty() ? 0 : 1;
    state.counters["ours_corner_px"] = oursFound ? errorOf(DetectedCorners(*core->detections[0], camera)) : -1;
    state.counters["opencv_corner_px"] = theirs.empty() ? -1 : errorOf(theirs);
    state.counters["focal_px"] = camera.fx;
}

BENCHMARK(DetectorPhotograph)->Unit(benchmark::kMillisecond);

}  // namespace
