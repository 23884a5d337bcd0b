#pragma once
// The natural-feature detector, given a data set built from a target's
// picture as zedi-dataset builds it, beside OpenCV's usual pipeline for the
// same job (ORB features, brute-force Hamming matching with Lowe's ratio
// test, a RANSAC homography of 5 px), on the same 640 x 480 frames; a
// rendered scene and the real photograph pairs both are judged on, each
// photograph with the homography taken as the truth. Corners are top-left, top-right, bottom-right, bottom-left
// of the target as seen upright, in frame pixels unless said otherwise.

#include "Tests/Tools/ZediTrack/PhotographFrames.h"
#include "Tests/ZEDI/ImageTargets/CameraFrameRenderer.h"
#include "Tools/DataSetBuilder/DataSetBuilder.h"
#include "ZEDI/Base/KitStorage.h"
#include "ZEDI/Base/KitZipStorage.h"
#include "ZEDI/Features/DetectionCore.h"
#include "ZEDI/Features/KitCameraModelDerived.h"
#include "ZEDI/Features/TargetDescription.h"
#include "ZEDI/ImageTargets/DataSets/DetectorNFT4DataSet.h"
#include "ZEDI/ImageTargets/Detection/DetectorNFT4Engine.h"
#include "ZEDI/Markers/PgmFile.h"

#include <opencv2/calib3d.hpp>
#include <opencv2/features2d.hpp>
#include <opencv2/video/tracking.hpp>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

// A data set built into a temporary folder and loaded, with the zip storage
// its archive is read through; the folder goes with it.
class BuiltDataSet {
public:
    BuiltDataSet()
    {
        char pattern[] = "/tmp/zedi-detector-XXXXXX";
        folder_ = mkdtemp(pattern) != nullptr ? std::string(pattern) + "/" : std::string();
        GetKitStorageManager()->AddStorage(&zip_);
    }
    ~BuiltDataSet()
    {
        GetKitStorageManager()->RemoveStorage(&zip_);
        if (!folder_.empty()) {
            std::filesystem::remove_all(folder_);
        }
    }
    BuiltDataSet(const BuiltDataSet&) = delete;
    BuiltDataSet& operator=(const BuiltDataSet&) = delete;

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
            !ZEDI::Kit::QueryInterfaceAs<ZEDI::Kit::IDataSet>(&dataSet_)->Load(
                KitNamedValue(KitString((folder_ + request.name + ".xml").c_str()), kKitStoragePlainPath))) {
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

inline void PrepareDetector(DetectorNFT4Engine* engine, const PinholeCamera& camera, TargetSet* targets)
{
    engine->BuildCore();
    engine->SetCalibration(
        KitPinholeCameraModel(float(camera.width), float(camera.height), camera.fx, camera.fy, camera.cx, camera.cy));
    engine->SetTargetList(targets);
}

// Where a pose puts a target's corners; the rotation is by rows.
inline PhotoCorners ProjectedCorners(const float rotation[9], const float translation[3], const float size[2],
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

// The corners of the engine's only detection, or none when it found no
// target or more than one.
inline PhotoCorners DetectedCorners(const DetectorNFT4Engine& engine, const PinholeCamera& camera)
{
    const DetectionCore* core = engine.GetCore();
    if (core->detections.Count() != 1) {
        return {};
    }
    const TargetDescription& target = *core->detections[0];
    return ProjectedCorners(target.rotation, target.translation, target.size, camera);
}

constexpr int kOrbFeatures = 500;
constexpr double kOrbInlierPixels = 5.0;
// Fewer RANSAC inliers than this count as no detection, as in the detector.
constexpr int kOrbMinInliers = 13;

struct OrbFeatures {
    std::vector<cv::KeyPoint> points;
    cv::Mat descriptors;
};

inline OrbFeatures DetectOrb(cv::ORB& orb, const cv::Mat& image)
{
    OrbFeatures features;
    orb.detectAndCompute(image, cv::noArray(), features.points, features.descriptors);
    return features;
}

// The matches of a frame's ORB features to a target's that pass the ratio
// test: the target's points and the frame's.
inline void OrbMatches(const cv::BFMatcher& matcher, const OrbFeatures& frame, const OrbFeatures& target,
                       std::vector<cv::Point2f>* from, std::vector<cv::Point2f>* to)
{
    std::vector<std::vector<cv::DMatch>> pairs;
    matcher.knnMatch(frame.descriptors, target.descriptors, pairs, 2);
    RatioTestPoints(pairs, 0.8f, frame.points, target.points, to, from);
}

// OpenCV's fit of a target's picture into the frame from such matches: the
// RANSAC homography, and the pose of its inliers by solvePnP with the
// picture spread over the target's size (x right, y up, from its centre).
struct OpenCvFit {
    // The homography's corners and the pose's; both empty when the
    // homography has too little support, the pose's when solvePnP fails.
    PhotoCorners homographyCorners;
    PhotoCorners poseCorners;
};

inline OpenCvFit FitWithOpenCv(const std::vector<cv::Point2f>& from, const std::vector<cv::Point2f>& to,
                            cv::Size picture, const float size[2], const PinholeCamera& camera)
{
    OpenCvFit fit;
    if (from.size() < 4) {
        return fit;
    }
    cv::Mat inliers;
    const cv::Mat homography = cv::findHomography(from, to, cv::RANSAC, kOrbInlierPixels, inliers);
    if (homography.empty() || cv::countNonZero(inliers) < kOrbMinInliers) {
        return fit;
    }
    fit.homographyCorners = MapCorners(cv::Matx33d(homography), PictureCorners(picture));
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
        return fit;
    }
    cv::Matx33d r;
    cv::Rodrigues(rvec, r);
    float rotation[9];
    for (int i = 0; i < 9; ++i) {
        rotation[i] = float(r.val[i]);
    }
    const float translation[3] = {float(tvec.at<double>(0)), float(tvec.at<double>(1)), float(tvec.at<double>(2))};
    fit.poseCorners = ProjectedCorners(rotation, translation, size, camera);
    return fit;
}

// Noise pictures as the targets of one data set, and a frame rendered by
// the camera that shows the first, 0.2 wide, tilted by 20 and turned by 10
// degrees at 0.45 over a noise background, with its true corners.
class RenderedScene {
public:
    static constexpr int kPictureWidth = 320;
    static constexpr int kPictureHeight = 240;
    static constexpr float kTargetWidth = 0.2f;

    // Why the data set of the pictures cannot be had, or empty.
    std::string Load(int targetCount)
    {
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
            return failure;
        }
        const TargetPose pose = FacingPose(20.0f, 10.0f, {0.01f, -0.005f, 0.45f});
        frame = RenderTargetFrame(camera, NoisePicture(camera.width, camera.height, 99), pictures[0], kPictureWidth,
                                  kPictureHeight, size, pose);
        levels = std::make_unique<FramePyramid>(frame, camera.width, camera.height);
        truth = ProjectedCorners(pose.rotation.data(), pose.translation.data(), size, camera);
        return std::string();
    }

    const PinholeCamera camera{};
    const float size[2] = {kTargetWidth, kTargetWidth * kPictureHeight / kPictureWidth};
    BuiltDataSet dataSet;
    std::vector<std::vector<uint8_t>> pictures;
    std::vector<uint8_t> frame;
    std::unique_ptr<FramePyramid> levels;
    PhotoCorners truth;
};

// A real photograph pair: a target's picture and a photograph showing it,
// with the homography from the one to the other that stands as the truth.
struct PhotographPair {
    const char* name;
    const char* picture;
    const char* photograph;
};

// The graffiti wall seen 30-40 degrees off-axis, against the homography
// published with it; the box on a cluttered table, which has none, against
// OpenCV's SIFT homography refined by dense alignment.
inline void PrintTo(const PhotographPair& pair, std::ostream* out)
{
    *out << pair.name;
}

inline const PhotographPair kPhotographPairs[] = {
    {"graffiti", "graf1.png", "graf3.png"},
    {"box", "box.png", "box_in_scene.png"},
};

// SIFT's homography refined by dense alignment of the picture's pixels to
// the photograph's (OpenCV's enhanced correlation coefficient); zero when
// either fails.
inline cv::Matx33d AlignedSiftHomography(const cv::Mat& picture, const cv::Mat& photograph)
{
    const cv::Matx33d sift = SiftHomography(picture, photograph);
    if (cv::norm(sift) == 0.0) {
        return sift;
    }
    cv::Matx33f warp = sift * (1.0 / sift(2, 2));
    cv::Mat aligned(warp);
    const cv::TermCriteria until(cv::TermCriteria::COUNT + cv::TermCriteria::EPS, 200, 1e-7);
    if (!(cv::findTransformECC(picture, photograph, aligned, cv::MOTION_HOMOGRAPHY, until, cv::noArray(), 5) > 0)) {
        return cv::Matx33d::zeros();
    }
    return cv::Matx33d(aligned);
}

// One pair as the camera sees it: the photograph framed at 640 x 480 with
// its pyramid, the truth, and a camera whose focal length fits the truth
// (the renderer's camera when the truth gives none).
class PhotographScene {
public:
    // Why the pair cannot be used, or empty.
    std::string Load(const PhotographPair& pair)
    {
        picture = ReadPhotograph(pair.picture);
        const cv::Mat photograph = ReadPhotograph(pair.photograph);
        if (picture.empty() || photograph.empty()) {
            return std::string("no ") + pair.picture + " or " + pair.photograph + " in " + kPhotographFolder +
                   " (opencv-doc)";
        }
        truth = std::string(pair.photograph) == "graf3.png" ? PublishedGraffitiHomography()
                                                            : AlignedSiftHomography(picture, photograph);
        if (cv::norm(truth) == 0.0) {
            return std::string("no homography of ") + pair.name;
        }
        frame = FramePhotograph(photograph, &framing);
        pixels.assign(frame.datastart, frame.dataend);
        levels = std::make_unique<FramePyramid>(pixels, frame.cols, frame.rows);
        const double focal = FocalFromHomography(truth, PictureCentre(picture.size())) * framing.scale;
        if (std::isfinite(focal)) {
            camera.fx = camera.fy = float(focal);
        }
        camera.cx = float(camera.width - 1) / 2;
        camera.cy = float(camera.height - 1) / 2;
        size[0] = kTargetWidth;
        size[1] = kTargetWidth * float(picture.rows) / float(picture.cols);
        return std::string();
    }

    // The data-set request of the pair's picture.
    DataSetBuilder::DataSetRequest Request(const PhotographPair& pair) const
    {
        DataSetBuilder::DataSetRequest request;
        request.name = pair.name;
        request.targets.push_back({pair.name, kPhotographFolder + "/" + pair.picture, kTargetWidth, {}});
        return request;
    }

    // The mean distance of corners in the frame from the true ones, in the
    // photograph's pixels; -1 for no corners.
    double CornerError(const PhotoCorners& inFrame) const
    {
        if (inFrame.empty()) {
            return -1;
        }
        PhotoCorners inPhotograph;
        for (const cv::Point2d& corner : inFrame) {
            inPhotograph.push_back(framing.ToPhoto(corner));
        }
        return MeanCornerDistance(inPhotograph, MapCorners(truth, PictureCorners(picture.size())));
    }

    // The corner error of solvePnP's pose from exact correspondences, the
    // truth's image of a 10 pixel grid of the picture: what a pose with
    // this camera can reach at best.
    double PoseFloor() const
    {
        std::vector<cv::Point2f> from;
        std::vector<cv::Point2f> to;
        for (int y = 0; y < picture.rows; y += 10) {
            for (int x = 0; x < picture.cols; x += 10) {
                from.emplace_back(float(x), float(y));
                to.emplace_back(framing.ToFrame(MapCorners(truth, {cv::Point2d(x, y)})[0]));
            }
        }
        return CornerError(FitWithOpenCv(from, to, picture.size(), size, camera).poseCorners);
    }

    static constexpr float kTargetWidth = 0.2f;
    cv::Mat picture;
    cv::Matx33d truth;
    cv::Mat frame;
    PhotoFraming framing;
    std::vector<uint8_t> pixels;
    std::unique_ptr<FramePyramid> levels;
    PinholeCamera camera;
    float size[2] = {};
};

// ORB's side of a photograph pair: the picture's features computed once,
// the frame's and the fit on every run.
class OrbDetector {
public:
    explicit OrbDetector(const cv::Mat& picture, int features = kOrbFeatures)
        : orb_(cv::ORB::create(features)), picture_(DetectOrb(*orb_, picture)), pictureSize_(picture.size())
    {
    }

    OpenCvFit Detect(const PhotographScene& scene) const
    {
        std::vector<cv::Point2f> from;
        std::vector<cv::Point2f> to;
        OrbMatches(matcher_, DetectOrb(*orb_, scene.frame), picture_, &from, &to);
        return FitWithOpenCv(from, to, pictureSize_, scene.size, scene.camera);
    }

private:
    cv::Ptr<cv::ORB> orb_;
    OrbFeatures picture_;
    cv::Size pictureSize_;
    cv::BFMatcher matcher_{cv::NORM_HAMMING};
};
