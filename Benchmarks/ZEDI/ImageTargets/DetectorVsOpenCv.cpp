// The natural-feature detector's unbudgeted detection of one 640x480 frame
// that shows the first target of a data set of 1 or 10 targets, beside the
// usual OpenCV pipeline for the same job: ORB (1000 features) on the frame,
// brute-force Hamming matching with the ratio test against every target's
// ORB descriptors, and a RANSAC homography (5 px) for the target with the
// most matches. Counters: "ratio" our time over OpenCV's, each side's time
// per frame, and the targets each found. One thread.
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
#include "ZEDI/ImageTargets/DetectorNFT4DataSet.h"
#include "ZEDI/ImageTargets/DetectorNFT4Engine.h"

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
    const std::vector<uint8_t> frame =
        RenderTargetFrame(camera, NoisePicture(camera.width, camera.height, 99), pictures[0], kPictureWidth,
                          kPictureHeight, size, FacingPose(20.0f, 10.0f, {0.01f, -0.005f, 0.45f}));
    const FramePyramid levels(frame, camera.width, camera.height);
    DetectorNFT4Engine engine;
    PrepareEngine(&engine, camera, dataSet.Targets());

    cv::Ptr<cv::ORB> orb = cv::ORB::create(1000);
    std::vector<OrbFeatures> targets;
    for (std::vector<uint8_t>& picture : pictures) {
        targets.push_back(DetectOrb(*orb, cv::Mat(kPictureHeight, kPictureWidth, CV_8UC1, picture.data())));
    }
    cv::Mat frameImage(camera.height, camera.width, CV_8UC1, const_cast<uint8_t*>(frame.data()));
    cv::BFMatcher matcher(cv::NORM_HAMMING);
    int theirsFound = 0;

    TimePair(
        state, [&] { engine.DetectFresh(levels.Levels(), 3, nullptr, 0.0f); },
        [&] {
            const OrbFeatures features = DetectOrb(*orb, frameImage);
            size_t best = 0;
            std::vector<cv::Point2f> bestFrom;
            std::vector<cv::Point2f> bestTo;
            for (const OrbFeatures& target : targets) {
                std::vector<cv::Point2f> from;
                std::vector<cv::Point2f> to;
                OrbMatches(matcher, features, target, &from, &to);
                if (from.size() > best) {
                    best = from.size();
                    bestFrom.swap(from);
                    bestTo.swap(to);
                }
            }
            theirsFound = 0;
            if (bestFrom.size() >= 4) {
                cv::Mat inliers;
                const cv::Mat homography = cv::findHomography(bestFrom, bestTo, cv::RANSAC, 5.0, inliers);
                theirsFound = !homography.empty() && cv::countNonZero(inliers) >= 13 ? 1 : 0;
            }
        });
    state.counters["ours_found"] = double(engine.GetDetectionCount());
    state.counters["opencv_found"] = double(theirsFound);
}

BENCHMARK(DetectorFrame)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);

// Where the detected pose puts the target's corners, in frame pixels.
PhotoCorners DetectedCorners(const TargetDescription& target, const PinholeCamera& camera)
{
    const float model[4][2] = {{-target.size[0] / 2, target.size[1] / 2},
                               {target.size[0] / 2, target.size[1] / 2},
                               {target.size[0] / 2, -target.size[1] / 2},
                               {-target.size[0] / 2, -target.size[1] / 2}};
    PhotoCorners corners;
    for (const auto& point : model) {
        const float* r = target.rotation;
        const float* t = target.translation;
        const float x = r[0] * point[0] + r[1] * point[1] + t[0];
        const float y = r[3] * point[0] + r[4] * point[1] + t[1];
        const float z = r[6] * point[0] + r[7] * point[1] + t[2];
        corners.emplace_back(camera.cx + camera.fx * x / z, camera.cy + camera.fy * y / z);
    }
    return corners;
}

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

    cv::Ptr<cv::ORB> orb = cv::ORB::create(1000);
    const OrbFeatures targetFeatures = DetectOrb(*orb, target);
    cv::BFMatcher matcher(cv::NORM_HAMMING);
    cv::Mat theirs;

    TimePair(
        state, [&] { engine.DetectFresh(levels.Levels(), 3, nullptr, 0.0f); },
        [&] {
            std::vector<cv::Point2f> from;
            std::vector<cv::Point2f> to;
            OrbMatches(matcher, DetectOrb(*orb, frameImage), targetFeatures, &from, &to);
            theirs = from.size() >= 4 ? cv::findHomography(from, to, cv::RANSAC, 5.0) : cv::Mat();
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
    state.counters["opencv_corner_px"] =
        theirs.empty() ? -1 : errorOf(MapCorners(cv::Matx33d(theirs), PictureCorners(target.size())));
    state.counters["focal_px"] = camera.fx;
}

BENCHMARK(DetectorPhotograph)->Unit(benchmark::kMillisecond);

}  // namespace
