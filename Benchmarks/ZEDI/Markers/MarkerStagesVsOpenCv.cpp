// The frame-marker stages against the OpenCV functions that do the same job,
// on the same rendered 640 x 480 frames in one run: the tracker (as the
// marker tracker node sets it up) per frame against ArUco's detection and
// pose at the same poses, on frames without a marker and on a frame of small
// smeared rings, and what each added marker costs either, the thresholder
// against adaptiveThreshold, fiducial detection against findContours with
// approxPolyDP, and the pose of one marker against
// solvePnP's planar-square solver on the same four corners, the two poses
// checked to agree. "ratio" is our time over OpenCV's; pose errors are the mean
// translation error in percent of the distance. Everything runs on one thread,
// and times are the thread's processor time, so that other work on a shared
// machine does not count against either side.

#include "ZEDI/Markers/FiducialDetectorRect.h"
#include "ZEDI/Markers/InteriorSampling.h"
#include "ZEDI/Markers/MarkerDetector.h"
#include "ZEDI/Markers/MarkerTrackerNode.h"
#include "ZEDI/Markers/RingFit.h"
#include "ZEDI/Markers/Target.h"
#include "ZEDI/Markers/TargetManager.h"
#include "ZEDI/Markers/TrackerMain.h"
#include "Tests/ZEDI/Markers/TestPipeline.h"
#include "Tools/MarkerRender/Library/ArucoMarker.h"
#include "Tools/MarkerRender/Library/ClutterScene.h"
#include "Tools/MarkerRender/Library/EvaluationScenes.h"

#include "../PairedTiming.h"

#include <benchmark/benchmark.h>
#include <opencv2/aruco.hpp>
#include <opencv2/calib3d.hpp>
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <vector>

namespace {

using namespace ZEDI;

using namespace ZEDI::Kit;

constexpr float kMarkerSize = 80;

struct Scene {
    std::vector<RenderedMarker> ours;
    std::vector<RenderedMarker> aruco;
    std::vector<uint8_t> oursFrame;
    std::vector<uint8_t> arucoFrame;
    // Where the frame does not show the markers at their poses (tiled
    // windows), their outlines in it, clockwise.
    std::vector<std::array<PointF, 4>> outlines;
};

// count markers on a grid filling the frame, each slightly tilted and turned,
// with room between them for the white margin both kinds need around them;
// or on the first cells of the grid that cells markers would fill, so
// that they are as small as that many would be.
constexpr int32_t kMostMarkers = 32;

const Scene& MakeScene(int32_t count, int32_t cells = 0)
{
    cells = std::max(cells, count);
    static std::vector<std::unique_ptr<Scene>> scenes((kMostMarkers + 1) * (kMostMarkers + 1));
    std::unique_ptr<Scene>& scene = scenes[size_t(count * (kMostMarkers + 1) + cells)];
    if (scene) {
        return *scene;
    }
    scene = std::make_unique<Scene>();
    const PinholeCamera camera;
    const int32_t columns = cells == 1 ? 1 : cells <= 6 ? 3 : 5;
    const int32_t rows = (cells + columns - 1) / columns;
    const float cellPixels = std::min(640.0f / float(columns), 480.0f / float(rows));
    const float z = camera.fx * kMarkerSize / (0.6f * cellPixels);
    for (int32_t i = 0; i < count; ++i) {
        const float px = (float(i % columns) + 0.5f) * 640.0f / float(columns) - 320;
        const float py = (float(i / columns) + 0.5f) * 480.0f / float(rows) - 240;
        RenderedMarker marker;
        marker.kind = RenderedKind::FrameId;
        marker.id = 10 + 7 * i;
        marker.size = kMarkerSize;
        marker.pose = MarkerPose(px * z / camera.fx, py * z / camera.fy, z, float(5 + 3 * (i % 4)), float(7 * i));
        scene->ours.push_back(marker);
        scene->aruco.push_back(ArucoInPlaceOf(marker, i));
    }
    scene->oursFrame = RenderMarkers(camera, scene->ours, 2.0f);
    scene->arucoFrame = RenderMarkers(camera, scene->aruco, 2.0f);
    return *scene;
}

float TranslationErrorPercent(const Matrix34F& truth, float x, float y, float z)
{
    const float dx = x - truth.m[0][3], dy = y - truth.m[1][3], dz = z - truth.m[2][3];
    return 100 * std::sqrt(dx * dx + dy * dy + dz * dz) / truth.m[2][3];
}

cv::Mat Intrinsics()
{
    return (cv::Mat_<double>(3, 3) << 800, 0, 320, 0, 800, 240, 0, 0, 1);
}

// The tracker as the marker tracker node sets it up, searching for the
// frame markers of `rendered`.
class NodeTracker {
public:
    explicit NodeTracker(const std::vector<RenderedMarker>& rendered) : tracker(TrackerMain::Create(nullptr, nullptr))
    {
        const PinholeCamera camera;
        const float size[2] = {float(camera.width), float(camera.height)};
        const float focal[2] = {camera.fx, camera.fy};
        const float principal[2] = {camera.cx, camera.cy};
        const float distortion[5] = {};
        targets = RegisterTrackingStages(*tracker);
        if (targets == nullptr || RegisterCameraModel(*tracker, size, focal, principal, distortion) == nullptr ||
            RegisterFrameIdDetector(*tracker) == nullptr) {
            targets = nullptr;
            return;
        }
        for (const RenderedMarker& marker : rendered) {
            const float side[2] = {kMarkerSize, kMarkerSize};
            markers.emplace_back(MarkerFrameSimpleId::Create(marker.id, side));
            targets->CreateSingleMarkerTarget("marker", markers.back().get());
        }
    }
    ~NodeTracker()
    {
        if (targets != nullptr) {
            targets->DestroyAllTargets();
        }
        delete tracker;
    }
    NodeTracker(const NodeTracker&) = delete;
    NodeTracker& operator=(const NodeTracker&) = delete;

    // The pose of marker i when its target was found in the last frame.
    const Matrix34F* FoundPose(size_t i) const
    {
        for (Target* target : *targets->GetFoundTargets()) {
            if (target->IsKindOf(TargetSingleMarker::GetClassType()) &&
                static_cast<TargetSingleMarker*>(target)->GetMarker() == markers[i].get()) {
                return &target->GetRawPose();
            }
        }
        return nullptr;
    }

    TrackerMain* tracker;
    TargetManagerDefault* targets = nullptr;
    std::vector<std::unique_ptr<Marker>> markers;
};

// Both detectors with pose on their frames, ours searching for the markers
// of `ours`; `aruco` holds the truth of ArUco's identifiers.
class DetectionPair {
public:
    DetectionPair(const std::vector<uint8_t>& oursFrame, const std::vector<uint8_t>& arucoFrame,
                  const std::vector<RenderedMarker>& ours, const std::vector<RenderedMarker>& aruco)
        : ours_(ours), aruco_(aruco), tracker_(ours), image_(640, 480, 0),
          arucoMat_(480, 640, CV_8UC1, const_cast<uint8_t*>(arucoFrame.data())),
          parameters_(cv::aruco::DetectorParameters::create()), k_(Intrinsics()),
          distortion_(cv::Mat::zeros(1, 5, CV_64F))
    {
        std::copy(oursFrame.begin(), oursFrame.end(), image_.Get().Data());
    }

    bool Ready() const { return tracker_.targets != nullptr; }

    void Ours()
    {
        // Each frame is detected afresh, as ArUco does: a frame begun
        // here leaves the tracker's own nothing to follow.
        tracker_.targets->BeginFrame();
        tracker_.tracker->Track(&image_.Get(), now_ += 1000);
    }

    void Theirs()
    {
        cv::aruco::detectMarkers(arucoMat_, ArucoDictionary(), corners_, ids_, parameters_);
        cv::aruco::estimatePoseSingleMarkers(corners_, kMarkerSize, k_, distortion_, rvecs_, tvecs_);
    }

    // The markers each side found in its last frame.
    int32_t OursFound() const { return Found(nullptr); }
    std::vector<int32_t> OursFoundIds() const
    {
        std::vector<int32_t> found;
        for (size_t i = 0; i < tracker_.markers.size(); ++i) {
            if (tracker_.FoundPose(i) != nullptr) {
                found.push_back(ours_[i].id);
            }
        }
        return found;
    }
    const std::vector<int>& TheirsFoundIds() const { return ids_; }
    int32_t TheirsFound() const { return int32_t(ids_.size()); }

    // What each side found in its last frame and their mean translation errors.
    void Count(benchmark::State& state) const
    {
        double oursError = 0;
        const int32_t oursFound = Found(&oursError);
        double theirsError = 0;
        int32_t theirsTrue = 0;
        for (size_t i = 0; i < ids_.size(); ++i) {
            if (size_t(ids_[i]) < aruco_.size()) {
                const Matrix34F& truth = aruco_[size_t(ids_[i])].pose;
                theirsError +=
                    TranslationErrorPercent(truth, float(tvecs_[i][0]), float(tvecs_[i][1]), float(tvecs_[i][2]));
                ++theirsTrue;
            }
        }
        state.counters["ours_found"] = oursFound;
        state.counters["opencv_found"] = double(ids_.size());
        state.counters["ours_err_pct"] = oursFound > 0 ? oursError / oursFound : 0;
        state.counters["opencv_err_pct"] = theirsTrue > 0 ? theirsError / theirsTrue : 0;
    }

private:
    int32_t Found(double* error) const
    {
        int32_t found = 0;
        for (size_t i = 0; i < tracker_.markers.size(); ++i) {
            if (const Matrix34F* pose = tracker_.FoundPose(i)) {
                if (error != nullptr) {
                    *error += TranslationErrorPercent(ours_[i].pose, pose->m[0][3], pose->m[1][3], pose->m[2][3]);
                }
                ++found;
            }
        }
        return found;
    }

    const std::vector<RenderedMarker>& ours_;
    const std::vector<RenderedMarker>& aruco_;
    NodeTracker tracker_;
    TestImage image_;
    cv::Mat arucoMat_;
    cv::Ptr<cv::aruco::DetectorParameters> parameters_;
    cv::Mat k_;
    cv::Mat distortion_;
    std::vector<int> ids_;
    std::vector<std::vector<cv::Point2f>> corners_;
    std::vector<cv::Vec3d> rvecs_;
    std::vector<cv::Vec3d> tvecs_;
    uint32_t now_ = 0;
};

void TimeDetection(benchmark::State& state, const std::vector<uint8_t>& oursFrame,
                   const std::vector<uint8_t>& arucoFrame, const std::vector<RenderedMarker>& ours,
                   const std::vector<RenderedMarker>& aruco)
{
    DetectionPair pair(oursFrame, arucoFrame, ours, aruco);
    if (!pair.Ready()) {
        state.SkipWithError("the tracker's stages were not registered");
        return;
    }
    TimePair(state, [&] { pair.Ours(); }, [&] { pair.Theirs(); });
    pair.Count(state);
}

void PipelineVsAruco(benchmark::State& state)
{
    const Scene& scene = MakeScene(int32_t(state.range(0)));
    TimeDetection(state, scene.oursFrame, scene.arucoFrame, scene.ours, scene.aruco);
}

// As many markers as the first argument, each as small as the grid of the
// second makes them: the cost per added marker at one size, apart from what
// the markers' size adds to each.
void PipelineAtOneSizeVsAruco(benchmark::State& state)
{
    const Scene& scene = MakeScene(int32_t(state.range(0)), int32_t(state.range(1)));
    TimeDetection(state, scene.oursFrame, scene.arucoFrame, scene.ours, scene.aruco);
}

// What each marker adds to a frame, at the size that as many markers on
// the grid have: the time of the frame with all of them less that of the
// frame with the first alone, per added marker, ours and ArUco's timed in
// the same iterations. Both must find every marker on both frames, or the
// difference would not be that of the markers.
void PipelinePerAddedMarkerVsAruco(benchmark::State& state)
{
    const int32_t count = int32_t(state.range(0));
    const Scene& many = MakeScene(count);
    const Scene& one = MakeScene(1, count);
    DetectionPair manyPair(many.oursFrame, many.arucoFrame, many.ours, many.aruco);
    DetectionPair onePair(one.oursFrame, one.arucoFrame, one.ours, one.aruco);
    if (!manyPair.Ready() || !onePair.Ready()) {
        state.SkipWithError("the tracker's stages were not registered");
        return;
    }
    cv::setNumThreads(1);
    double seconds[2][2] = {};
    for (auto _ : state) {
        const double t0 = ThreadSeconds();
        manyPair.Ours();
        const double t1 = ThreadSeconds();
        onePair.Ours();
        const double t2 = ThreadSeconds();
        manyPair.Theirs();
        const double t3 = ThreadSeconds();
        onePair.Theirs();
        const double t4 = ThreadSeconds();
        seconds[0][0] += t1 - t0;
        seconds[0][1] += t2 - t1;
        seconds[1][0] += t3 - t2;
        seconds[1][1] += t4 - t3;
    }
    if (manyPair.OursFound() != count || onePair.OursFound() != 1 || manyPair.TheirsFound() != count ||
        onePair.TheirsFound() != 1) {
        state.SkipWithError("a side missed a marker");
        return;
    }
    const double added = double(count - 1) * double(state.iterations());
    const double oursAdded = (seconds[0][0] - seconds[0][1]) / added;
    const double theirsAdded = (seconds[1][0] - seconds[1][1]) / added;
    state.counters["ours_added_us"] = oursAdded * 1e6;
    state.counters["opencv_added_us"] = theirsAdded * 1e6;
    state.counters["added_ratio"] = theirsAdded > 0 ? oursAdded / theirsAdded : 0;
    state.counters["ours_us"] = seconds[0][0] * 1e6 / double(state.iterations());
    state.counters["opencv_us"] = seconds[1][0] * 1e6 / double(state.iterations());
}

// Frames without a marker: ours searches for the five markers of the
// five-marker scene and so runs every pass, the local ones included, as it
// does while a target is lost. Both sides get the same frame: clutter of
// natural-scene statistics (0), or a sheet with a shadow across it (1).
void PipelineWithoutMarkersVsAruco(benchmark::State& state)
{
    const PinholeCamera camera;
    std::vector<uint8_t> frame;
    if (state.range(0) == 0) {
        frame = RenderClutterScene(camera.width, camera.height, 1000);
    } else {
        std::vector<EvaluationView> views = MakeEvaluationViews(camera, 64, 7);
        const auto shadowed = std::find_if(views.begin(), views.end(), [](const EvaluationView& view) {
            return view.shadow > 0 && view.blobCount > 0;
        });
        if (shadowed == views.end()) {
            state.SkipWithError("no shadowed view");
            return;
        }
        frame = RenderEvaluationView(camera, *shadowed, nullptr);
    }
    TimeDetection(state, frame, frame, MakeScene(5).ours, {});
}

// Both binarise the frame into an image of their own, 0 or 255 a pixel, each
// pixel against the grey level of about 40 x 40 pixels around it: ours from
// the histograms of its 40 x 40 tiles (and it keeps the threshold map too),
// OpenCV's from the mean of a 41 x 41 window, the nearest odd side.
void ThresholderVsAdaptiveThreshold(benchmark::State& state)
{
    const Scene& scene = MakeScene(5);
    TestOwner owner;
    std::unique_ptr<ThresholderNonUniform> thresholder(ThresholderNonUniform::Create());
    thresholder->SetOwner(&owner);
    TestImage image(640, 480, 0);
    std::copy(scene.oursFrame.begin(), scene.oursFrame.end(), image.Get().Data());
    const cv::Mat frame(480, 640, CV_8UC1, const_cast<uint8_t*>(scene.oursFrame.data()));
    cv::Mat binary;
    TimePair(
        state, [&] { thresholder->Threshold(&image.Get(), false); },
        [&] { cv::adaptiveThreshold(frame, binary, 255, cv::ADAPTIVE_THRESH_MEAN_C, cv::THRESH_BINARY, 41, 5); });
}

// Both find each marker's outline as one quadrilateral from the binarised
// frame: ours walks the outlines of dark blobs, OpenCV traces the outer
// contours (the marker border's inner outline, a second quadrilateral per
// marker, is not asked of it) and fits polygons to them.
void FiducialsVsFindContours(benchmark::State& state)
{
    const Scene& scene = MakeScene(int32_t(state.range(0)));
    TestOwner owner;
    std::unique_ptr<ThresholderNonUniform> thresholder(ThresholderNonUniform::Create());
    thresholder->SetOwner(&owner);
    TestImage image(640, 480, 0);
    std::copy(scene.oursFrame.begin(), scene.oursFrame.end(), image.Get().Data());
    thresholder->Threshold(&image.Get(), false);
    const KitImage& binary = *thresholder->GetThresholdedImage();
    // Our detector marks the outlines it walks, so both sides start from a fresh copy.
    TestImage working(640, 480, 0);
    std::unique_ptr<FiducialDetectorRect> fiducials(FiducialDetectorRect::Create());
    fiducials->SetOwner(&owner);
    const cv::Mat binaryMat(480, 640, CV_8UC1, binary.Data());
    cv::Mat inverted;
    std::vector<std::vector<cv::Point>> contours;
    std::vector<cv::Point> polygon;
    size_t quads = 0;
    TimePair(
        state,
        [&] {
            std::copy(binary.Data(), binary.Data() + 640 * 480, working.Get().Data());
            fiducials->Detect(&working.Get(), false, nullptr);
        },
        [&] {
            // Dark blobs are the foreground of findContours.
            cv::bitwise_not(binaryMat, inverted);
            cv::findContours(inverted, contours, cv::RETR_EXTERNAL, cv::CHAIN_APPROX_NONE);
            quads = 0;
            for (const auto& contour : contours) {
                if (contour.size() < 40) {
                    continue;
                }
                cv::approxPolyDP(contour, polygon, double(contour.size()) * 0.03, true);
                if (polygon.size() == 4 && cv::isContourConvex(polygon)) {
                    ++quads;
                }
            }
        });
    state.counters["ours_quads"] = fiducials->GetFiducials().Count();
    state.counters["opencv_quads"] = double(quads);
}

void PoseVsSolvePnP(benchmark::State& state)
{
    const PinholeCamera camera;
    RenderedMarker marker;
    marker.size = kMarkerSize;
    marker.pose = MarkerPose(20, -15, 450, 30, 25, 10);
    float projected[4][2];
    ProjectMarkerCorners(camera, marker, projected);
    // Corners as a detector reports them: a quarter pixel off.
    const float offsets[4][2] = {{0.25f, -0.2f}, {-0.15f, 0.25f}, {0.2f, 0.1f}, {-0.25f, -0.1f}};
    Point2F image[4];
    PointF corners[4];
    std::vector<cv::Point2f> imagePoints;
    for (int k = 0; k < 4; ++k) {
        image[k] = Point2F{projected[k][0] + offsets[k][0], projected[k][1] + offsets[k][1]};
        corners[k] = PointF{image[k].x, image[k].y};
        imagePoints.emplace_back(image[k].x, image[k].y);
    }
    Point3F model[4];
    RectangleModelCorners(kMarkerSize, kMarkerSize, model, 0);
    // The same corners for solvePnP, in the order its square solver takes them.
    std::vector<cv::Point3f> objectPoints;
    for (const Point3F& corner : model) {
        objectPoints.emplace_back(corner.x, corner.y, corner.z);
    }
    const float k[9] = {800, 0, 320, 0, 800, 240, 0, 0, 1};
    const float kInverse[9] = {1.0f / 800, 0, -0.4f, 0, 1.0f / 800, -0.3f, 0, 0, 1};
    const cv::Mat intrinsics = Intrinsics();
    const cv::Mat distortion = cv::Mat::zeros(1, 5, CV_64F);
    Matrix34F pose{};
    cv::Mat rvec;
    cv::Mat tvec;
    TimePair(
        state,
        [&] {
            float h[9];
            HomographyFromCorners(corners, h);
            pose = PoseFromHomography(h, kInverse, kMarkerSize, kMarkerSize);
            ChooseInPlaneRotation(pose, model, image, 4, k);
            benchmark::DoNotOptimize(RefinePoseGaussNewton(pose, model, image, 4, k, 0.5f));
        },
        [&] { cv::solvePnP(objectPoints, imagePoints, intrinsics, distortion, rvec, tvec, false, cv::SOLVEPNP_IPPE_SQUARE); },
        100);
    state.counters["ours_err_pct"] = TranslationErrorPercent(marker.pose, pose.m[0][3], pose.m[1][3], pose.m[2][3]);
    state.counters["opencv_err_pct"] = TranslationErrorPercent(marker.pose, float(tvec.at<double>(0)),
                                                               float(tvec.at<double>(1)), float(tvec.at<double>(2)));
    // Both poses from the same four corners must agree.
    cv::Mat r;
    cv::Rodrigues(rvec, r);
    Matrix34F theirs{};
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            theirs.m[i][j] = float(r.at<double>(i, j));
        }
        theirs.m[i][3] = float(tvec.at<double>(i));
    }
    // The angle of ours^T theirs from its trace.
    double trace = 0;
    for (int i = 0; i < 3; ++i) {
        for (int k = 0; k < 3; ++k) {
            trace += double(pose.m[k][i]) * double(theirs.m[k][i]);
        }
    }
    const double degrees = std::acos(std::clamp((trace - 1) / 2, -1.0, 1.0)) * 180 / 3.14159265358979;
    const float apartPct = TranslationErrorPercent(theirs, pose.m[0][3], pose.m[1][3], pose.m[2][3]);
    state.counters["difference_degrees"] = degrees;
    state.counters["difference_pct"] = apartPct;
    // Within what quarter-pixel corner offsets on a side of about 140 px
    // allow: half a degree, a fifth of a percent of the distance. The other
    // solution of a planar square, or a corner order turned, lies degrees off.
    if (degrees > 0.5 || apartPct > 0.2f) {
        state.SkipWithError("the two poses differ");
    }
}

// Small rings smeared along one direction, each read through the check that
// measures the smear and fits every identifier under it: the motion views
// of 16 and 20 pixels at 0 and 45 degrees (seed 9700) smeared by two pixels
// or more, a window about each marker of its own picture tiled into one
// frame, every identifier configured as the evaluation has it. ArUco gets
// the same windows of its twins' pictures. Counters: the shown markers each
// side found, and ours reported that no window shows.
constexpr int32_t kSmearedColumns = 5;
constexpr int32_t kSmearedRows = 4;

const Scene& MakeSmearedScene()
{
    static std::unique_ptr<Scene> scene;
    if (scene) {
        return *scene;
    }
    scene = std::make_unique<Scene>();
    const PinholeCamera camera;
    const int32_t tileWidth = camera.width / kSmearedColumns;
    const int32_t tileHeight = camera.height / kSmearedRows;
    scene->oursFrame.assign(size_t(camera.width) * size_t(camera.height), 0);
    scene->arucoFrame = scene->oursFrame;
    size_t tile = 0;
    for (const float side : {16.0f, 20.0f}) {
        for (const float tilt : {0.0f, 45.0f}) {
            for (const EvaluationView& view : MakeFamilyBucketViews(camera, PictureFamily::Motion, side, tilt, 10, 9700)) {
                if (view.motionLength < 2 || tile == size_t(kSmearedColumns * kSmearedRows) ||
                    std::any_of(scene->ours.begin(), scene->ours.end(),
                                [&](const RenderedMarker& shown) { return shown.id == view.marker.id; })) {
                    continue;
                }
                const RenderedMarker twin = ArucoInPlaceOf(view.marker, view.marker.id % kEvaluationIdCount);
                const std::vector<uint8_t> ours = RenderEvaluationView(camera, view, &view.marker);
                const std::vector<uint8_t> aruco = RenderEvaluationView(camera, view, &twin);
                float corners[4][2];
                ProjectMarkerCorners(camera, view.marker, corners);
                const float cx = (corners[0][0] + corners[1][0] + corners[2][0] + corners[3][0]) / 4;
                const float cy = (corners[0][1] + corners[1][1] + corners[2][1] + corners[3][1]) / 4;
                const int32_t sx = std::clamp(int32_t(cx) - tileWidth / 2, 0, camera.width - tileWidth);
                const int32_t sy = std::clamp(int32_t(cy) - tileHeight / 2, 0, camera.height - tileHeight);
                const int32_t tx = int32_t(tile % kSmearedColumns) * tileWidth;
                const int32_t ty = int32_t(tile / kSmearedColumns) * tileHeight;
                for (int32_t y = 0; y < tileHeight; ++y) {
                    const size_t from = size_t(sy + y) * size_t(camera.width) + size_t(sx);
                    const size_t to = size_t(ty + y) * size_t(camera.width) + size_t(tx);
                    std::copy_n(ours.begin() + ptrdiff_t(from), tileWidth, scene->oursFrame.begin() + ptrdiff_t(to));
                    std::copy_n(aruco.begin() + ptrdiff_t(from), tileWidth, scene->arucoFrame.begin() + ptrdiff_t(to));
                }
                scene->ours.push_back(view.marker);
                scene->aruco.push_back(twin);
                std::array<PointF, 4> outline;
                for (size_t k = 0; k < 4; ++k) {
                    outline[k] = PointF{corners[k][0] - float(sx - tx), corners[k][1] - float(sy - ty)};
                }
                if (!IsStrictlyConvex(outline.data())) {
                    std::swap(outline[1], outline[3]);
                }
                scene->outlines.push_back(outline);
                ++tile;
            }
        }
    }
    return *scene;
}

void PipelineOnSmearedSmallRingsVsAruco(benchmark::State& state)
{
    const Scene& scene = MakeSmearedScene();
    std::vector<RenderedMarker> configured(kFrameIdCount);
    for (int32_t id = 0; id < kFrameIdCount; ++id) {
        configured[size_t(id)].id = id;
    }
    const std::vector<RenderedMarker> noTruth;
    DetectionPair pair(scene.oursFrame, scene.arucoFrame, configured, noTruth);
    if (!pair.Ready()) {
        state.SkipWithError("the tracker's stages were not registered");
        return;
    }
    TimePair(state, [&] { pair.Ours(); }, [&] { pair.Theirs(); });
    const auto shown = [](const std::vector<RenderedMarker>& markers, int32_t id) {
        return std::any_of(markers.begin(), markers.end(), [&](const RenderedMarker& marker) { return marker.id == id; });
    };
    int32_t oursFound = 0;
    int32_t oursOther = 0;
    for (const int32_t id : pair.OursFoundIds()) {
        ++(shown(scene.ours, id) ? oursFound : oursOther);
    }
    int32_t theirsFound = 0;
    for (const int id : pair.TheirsFoundIds()) {
        theirsFound += int32_t(shown(scene.aruco, id));
    }
    state.counters["rings"] = double(scene.ours.size());
    state.counters["ours_found"] = oursFound;
    state.counters["ours_other"] = oursOther;
    state.counters["opencv_found"] = theirsFound;
}

// The smear check alone on the same rings at their true outlines: the smear
// that explains each ring as the shown identifier, then every identifier
// fitted under it. OpenCV has nothing alike: times are absolute. Counters:
// the rings whose smear was measured, and those of them that the fit under
// it read as the identifier shown.
void SmearCheckOnSmallRings(benchmark::State& state)
{
    const Scene& scene = MakeSmearedScene();
    TestOwner owner;
    GreyConverter& converter = *owner.GetGreyConverter();
    TestImage image(640, 480, 0);
    std::copy(scene.oursFrame.begin(), scene.oursFrame.end(), image.Get().Data());
    FrameIds all;
    all.set();
    int32_t smeared = 0;
    int32_t read = 0;
    for (auto _ : state) {
        smeared = 0;
        read = 0;
        for (size_t r = 0; r < scene.ours.size(); ++r) {
            RingSmear smear;
            if (!MeasureRingSmear(image.Get(), scene.outlines[r].data(), converter, scene.ours[r].id, smear)) {
                continue;
            }
            ++smeared;
            int32_t fitted = -1;
            float margin = 0;
            read += int32_t(FitRingSmeared(image.Get(), scene.outlines[r].data(), converter, &all, smear, fitted,
                                           margin) &&
                            fitted == scene.ours[r].id);
        }
    }
    state.counters["rings"] = double(scene.ours.size());
    state.counters["smeared"] = smeared;
    state.counters["read_under_smear"] = read;
}

BENCHMARK(PipelineVsAruco)->Arg(1)->Arg(5)->Arg(8)->Arg(20)->Arg(kMostMarkers)->Unit(benchmark::kMicrosecond);
BENCHMARK(PipelineAtOneSizeVsAruco)
    ->Args({1, 20})
    ->Args({20, 20})
    ->Args({1, kMostMarkers})
    ->Args({8, kMostMarkers})
    ->Args({kMostMarkers, kMostMarkers})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(PipelinePerAddedMarkerVsAruco)
    ->Arg(5)
    ->Arg(8)
    ->Arg(20)
    ->Arg(kMostMarkers)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(PipelineWithoutMarkersVsAruco)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(PipelineOnSmearedSmallRingsVsAruco)->Unit(benchmark::kMicrosecond);
BENCHMARK(SmearCheckOnSmallRings)->Unit(benchmark::kMicrosecond);
BENCHMARK(ThresholderVsAdaptiveThreshold)->Unit(benchmark::kMicrosecond);
BENCHMARK(FiducialsVsFindContours)->Arg(1)->Arg(20)->Unit(benchmark::kMicrosecond);
BENCHMARK(PoseVsSolvePnP)->Unit(benchmark::kMicrosecond);

}  // namespace
