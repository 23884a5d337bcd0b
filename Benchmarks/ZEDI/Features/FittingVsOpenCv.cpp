// Homography and pose fitting on synthetic correspondences with noise and
// outliers, ours beside cv::findHomography(RANSAC) and cv::solvePnPRansac on
// the same scenes, both timed in each iteration ("ratio": our time over
// OpenCV's). The argument is the outlier share in percent. Counters per side
// ("_ours", "_cv"): "inliers" (support of the returned model), "wrong"
// (outliers in that support), "error" (homography: worst transfer distance of
// the target's corners; pose: rotation error in degrees) and, for poses,
// "translation" (translation error). Both fitters get one thread and a fixed
// random seed.

#include "ZEDI/Features/HomographyRansac.h"
#include "ZEDI/Features/PoseRansac.h"

#include "Tests/ZEDI/Features/SyntheticCorrespondences.h"

#include "../PairedTiming.h"

#include <benchmark/benchmark.h>
#include <opencv2/calib3d.hpp>
#include <opencv2/core.hpp>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace
{

constexpr uint32_t kPoints = 300;
constexpr float kNoise = 0.0005f;       // about a quarter pixel at f = 500
constexpr float kThreshold = 5.0f / 500.0f; // 5 pixels, as the detector uses

SyntheticScene PlanarScene(int64_t outlierPercent)
{
    return MakeScene(SyntheticPose(0.5f, -0.3f, 0.2f, 0.05f, -0.04f, 2.5f), kPoints,
                     static_cast<float>(outlierPercent) / 100.0f, kNoise, 0.0f, 101);
}

SyntheticScene SpatialScene(int64_t outlierPercent)
{
    return MakeScene(SyntheticPose(0.4f, 0.3f, -0.5f, -0.1f, 0.05f, 3.0f), kPoints,
                     static_cast<float>(outlierPercent) / 100.0f, kNoise, 0.4f, 102);
}

// The support of a returned model and how many outliers it holds.
template <typename Indices>
void Support(const SyntheticScene& scene, const Indices& indices, const std::string& side, benchmark::State& state)
{
    double wrong = 0;
    for (const auto index : indices)
        wrong += scene.outlier[static_cast<size_t>(index)] ? 1 : 0;
    state.counters["inliers" + side] = static_cast<double>(indices.size());
    state.counters["wrong" + side] = wrong;
}

struct IndexView
{
    const IndexList& list;
    const uint32_t* begin() const { return list.begin(); }
    const uint32_t* end() const { return list.end(); }
    size_t size() const { return list.Count(); }
};

std::vector<uint32_t> MaskIndices(const std::vector<uchar>& mask)
{
    std::vector<uint32_t> indices;
    for (uint32_t i = 0; i < mask.size(); ++i)
    {
        if (mask[i] != 0)
            indices.push_back(i);
    }
    return indices;
}

void HomographyVsFindHomography(benchmark::State& state)
{
    const SyntheticScene scene = PlanarScene(state.range(0));
    const PlanarCorrespondences points{scene.planar.data(), kPoints};
    HomographyRansac<PlanarCorrespondences> fitter;
    fitter.distanceThreshold = kThreshold;
    fitter.minIterations = 50;
    for (uint32_t i = 0; i < kPoints; ++i)
        fitter.Indices().Append(i);
    float h[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    bool found = false;
    std::vector<cv::Point2f> plane, image;
    for (const PlanarCorrespondence& c : scene.planar)
    {
        plane.emplace_back(c.x, c.y);
        image.emplace_back(c.X, c.Y);
    }
    cv::Mat cvH;
    std::vector<uchar> mask;
    TimePair(
        state,
        [&] {
            fitter.Random().Seed(7);
            found = fitter.Estimate(points, h, kPoints);
            benchmark::DoNotOptimize(h);
        },
        [&] {
            cv::setRNGSeed(7);
            cvH = cv::findHomography(plane, image, cv::RANSAC, kThreshold, mask);
            benchmark::DoNotOptimize(cvH.data);
        });
    Support(scene, IndexView{fitter.RefinedInliers()}, "_ours", state);
    state.counters["error_ours"] = found ? CornerTransferDistance(h, scene.homography) : -1.0;
    Support(scene, MaskIndices(mask), "_cv", state);
    if (cvH.empty())
    {
        state.counters["error_cv"] = -1.0;
        return;
    }
    float hf[9];
    for (int i = 0; i < 9; ++i)
        hf[i] = static_cast<float>(cvH.at<double>(i / 3, i % 3) / cvH.at<double>(2, 2));
    state.counters["error_cv"] = CornerTransferDistance(hf, scene.homography);
}

void PoseCounters(const SyntheticScene& scene, const KitPose34f& pose, bool found, const std::string& side,
                  benchmark::State& state)
{
    state.counters["error" + side] = found ? RotationDistance(pose, scene.pose) * 180.0 / 3.14159265358979 : -1.0;
    state.counters["translation" + side] = found ? TranslationDistance(pose, scene.pose) : -1.0;
}

// The detector's pose-stage settings.
constexpr uint32_t kMinHypotheses = 50;
constexpr uint32_t kWindow = 40;

struct PoseFitter
{
    PoseFitter()
    {
        fitter.confidence = 0.98f;
        fitter.initialOutlierRatio = 0.75f;
        fitter.minIterations = kMinHypotheses;
        fitter.minInliers = 18;
        fitter.windowSize = kWindow;
        fitter.distanceThreshold = kThreshold;
    }
    bool Fit(const SyntheticScene& scene)
    {
        fitter.Random().Seed(7);
        const bool found = fitter.RankAndEstimate(SpatialCorrespondences{scene.spatial.data(), kPoints}, kPoints,
                                                  kPoints / 3, &pose);
        benchmark::DoNotOptimize(pose);
        return found;
    }
    PoseRansac<SpatialCorrespondences> fitter;
    KitPose34f pose;
};

struct OpenCvPoints
{
    explicit OpenCvPoints(const SyntheticScene& scene)
    {
        for (const SpatialCorrespondence& c : scene.spatial)
        {
            target.emplace_back(c.X, c.Y, c.Z);
            image.emplace_back(c.u, c.v);
        }
    }
    std::vector<cv::Point3f> target;
    std::vector<cv::Point2f> image;
    const cv::Mat camera = cv::Mat::eye(3, 3, CV_64F);
};

KitPose34f OpenCvPose(const cv::Mat& rvec, const cv::Mat& tvec)
{
    KitPose34f pose;
    cv::Mat r;
    cv::Rodrigues(rvec, r);
    for (int i = 0; i < 9; ++i)
        pose.r[i] = static_cast<float>(r.at<double>(i / 3, i % 3));
    for (int i = 0; i < 3; ++i)
        pose.t[i] = static_cast<float>(tvec.at<double>(i));
    return pose;
}

void PoseVsSolvePnPRansac(benchmark::State& state)
{
    const SyntheticScene scene = SpatialScene(state.range(0));
    PoseFitter ours;
    const OpenCvPoints cvPoints(scene);
    bool found = false;
    cv::Mat rvec, tvec;
    std::vector<int> inliers;
    bool cvFound = false;
    TimePair(
        state, [&] { found = ours.Fit(scene); },
        [&] {
            cv::setRNGSeed(7);
            cvFound = cv::solvePnPRansac(cvPoints.target, cvPoints.image, cvPoints.camera, cv::noArray(), rvec,
                                         tvec, false, 1000, kThreshold, 0.98, inliers, cv::SOLVEPNP_AP3P);
            benchmark::DoNotOptimize(rvec.data);
        });
    Support(scene, IndexView{ours.fitter.RefinedInliers()}, "_ours", state);
    PoseCounters(scene, ours.pose, found, "_ours", state);
    Support(scene, inliers, "_cv", state);
    KitPose34f cvPose;
    cvPose.SetIdentity();
    if (cvFound)
        cvPose = OpenCvPose(rvec, tvec);
    PoseCounters(scene, cvPose, cvFound, "_cv", state);
}

// Without outliers solvePnPRansac stops after its first sample, while ours
// draws the detector's floor of 50 hypotheses and refines: the pair is timed
// as each is called, and the two poses must agree.
void PoseWithoutOutliersVsSolvePnPRansac(benchmark::State& state)
{
    const SyntheticScene scene = SpatialScene(0);
    PoseFitter ours;
    const OpenCvPoints cvPoints(scene);
    bool found = false;
    cv::Mat rvec, tvec;
    std::vector<int> inliers;
    bool cvFound = false;
    TimePair(
        state, [&] { found = ours.Fit(scene); },
        [&] {
            cv::setRNGSeed(7);
            cvFound = cv::solvePnPRansac(cvPoints.target, cvPoints.image, cvPoints.camera, cv::noArray(), rvec,
                                         tvec, false, 1000, kThreshold, 0.98, inliers, cv::SOLVEPNP_AP3P);
            benchmark::DoNotOptimize(rvec.data);
        });
    Support(scene, IndexView{ours.fitter.RefinedInliers()}, "_ours", state);
    PoseCounters(scene, ours.pose, found, "_ours", state);
    Support(scene, inliers, "_cv", state);
    if (!found || !cvFound)
    {
        state.SkipWithError("a side found no pose on a scene without outliers");
        return;
    }
    const KitPose34f cvPose = OpenCvPose(rvec, tvec);
    PoseCounters(scene, cvPose, cvFound, "_cv", state);
    // The same pose within what the noise allows: a tenth of a degree, a
    // thousandth of the distance.
    const double degrees = RotationDistance(ours.pose, cvPose) * 180.0 / 3.14159265358979;
    const double translation = TranslationDistance(ours.pose, cvPose);
    state.counters["difference_degrees"] = degrees;
    if (degrees > 0.1 || translation > 0.003)
        state.SkipWithError("the two poses differ");
}

void OutlierShares(benchmark::internal::Benchmark* b)
{
    for (const int64_t percent : {0, 30, 50, 70})
        b->Arg(percent);
    b->Unit(benchmark::kMicrosecond);
}

void PoseOutlierShares(benchmark::internal::Benchmark* b)
{
    for (const int64_t percent : {30, 50, 70})
        b->Arg(percent);
    b->Unit(benchmark::kMicrosecond);
}

} // namespace

BENCHMARK(HomographyVsFindHomography)->Apply(OutlierShares);
BENCHMARK(PoseVsSolvePnPRansac)->Apply(PoseOutlierShares);
BENCHMARK(PoseWithoutOutliersVsSolvePnPRansac)->Unit(benchmark::kMicrosecond);
