// Homography and pose fitting on synthetic correspondences with noise and
// outliers, ours beside cv::findHomography(RANSAC) and cv::solvePnPRansac on
// the same scenes. The argument is the outlier share in percent. Counters:
// "inliers" (support of the returned model), "wrong" (outliers in that
// support), "error" (homography: worst transfer distance of the target's
// corners; pose: rotation error in degrees) and, for poses, "translation"
// (translation error). Both fitters get one thread and a fixed random seed.

#include "ZEDI/Features/HomographyRansac.h"
#include "ZEDI/Features/PoseRansac.h"

#include "Tests/ZEDI/Features/SyntheticCorrespondences.h"

#include <benchmark/benchmark.h>
#include <opencv2/calib3d.hpp>
#include <opencv2/core.hpp>

#include <cmath>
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

template <typename Indices>
double WrongShare(const SyntheticScene& scene, const Indices& indices, benchmark::State& state)
{
    double wrong = 0;
    for (const auto index : indices)
        wrong += scene.outlier[static_cast<size_t>(index)] ? 1 : 0;
    state.counters["inliers"] = static_cast<double>(indices.size());
    state.counters["wrong"] = wrong;
    return wrong;
}

struct IndexView
{
    const IndexList& list;
    const uint32_t* begin() const { return list.begin(); }
    const uint32_t* end() const { return list.end(); }
    size_t size() const { return list.Count(); }
};

void OurHomography(benchmark::State& state)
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
    for (auto _ : state)
    {
        fitter.Random().Seed(7);
        found = fitter.Estimate(points, h, kPoints);
        benchmark::DoNotOptimize(h);
    }
    WrongShare(scene, IndexView{fitter.RefinedInliers()}, state);
    state.counters["error"] = found ? CornerTransferDistance(h, scene.homography) : -1.0;
}

void CvHomography(benchmark::State& state)
{
    const SyntheticScene scene = PlanarScene(state.range(0));
    std::vector<cv::Point2f> plane, image;
    for (const PlanarCorrespondence& c : scene.planar)
    {
        plane.emplace_back(c.x, c.y);
        image.emplace_back(c.X, c.Y);
    }
    cv::Mat h;
    std::vector<uchar> mask;
    for (auto _ : state)
    {
        cv::setRNGSeed(7);
        h = cv::findHomography(plane, image, cv::RANSAC, kThreshold, mask);
        benchmark::DoNotOptimize(h.data);
    }
    std::vector<uint32_t> inliers;
    for (uint32_t i = 0; i < mask.size(); ++i)
    {
        if (mask[i] != 0)
            inliers.push_back(i);
    }
    WrongShare(scene, inliers, state);
    if (h.empty())
    {
        state.counters["error"] = -1.0;
        return;
    }
    float hf[9];
    for (int i = 0; i < 9; ++i)
        hf[i] = static_cast<float>(h.at<double>(i / 3, i % 3) / h.at<double>(2, 2));
    state.counters["error"] = CornerTransferDistance(hf, scene.homography);
}

void PoseCounters(const SyntheticScene& scene, const KitPose34f& pose, bool found, benchmark::State& state)
{
    state.counters["error"] = found ? RotationDistance(pose, scene.pose) * 180.0 / 3.14159265358979 : -1.0;
    state.counters["translation"] = found ? TranslationDistance(pose, scene.pose) : -1.0;
}

void OurPose(benchmark::State& state)
{
    const SyntheticScene scene = SpatialScene(state.range(0));
    const SpatialCorrespondences points{scene.spatial.data(), kPoints};
    PoseRansac<SpatialCorrespondences> fitter;
    // The detector's pose-stage settings.
    fitter.confidence = 0.98f;
    fitter.initialOutlierRatio = 0.75f;
    fitter.minIterations = 50;
    fitter.minInliers = 18;
    fitter.distanceThreshold = kThreshold;
    KitPose34f pose;
    bool found = false;
    for (auto _ : state)
    {
        fitter.Random().Seed(7);
        found = fitter.RankAndEstimate(points, kPoints, kPoints / 3, &pose);
        benchmark::DoNotOptimize(pose);
    }
    WrongShare(scene, IndexView{fitter.RefinedInliers()}, state);
    PoseCounters(scene, pose, found, state);
}

void CvPose(benchmark::State& state)
{
    const SyntheticScene scene = SpatialScene(state.range(0));
    std::vector<cv::Point3f> target;
    std::vector<cv::Point2f> image;
    for (const SpatialCorrespondence& c : scene.spatial)
    {
        target.emplace_back(c.X, c.Y, c.Z);
        image.emplace_back(c.u, c.v);
    }
    const cv::Mat camera = cv::Mat::eye(3, 3, CV_64F);
    cv::Mat rvec, tvec;
    std::vector<int> inliers;
    bool found = false;
    for (auto _ : state)
    {
        cv::setRNGSeed(7);
        found = cv::solvePnPRansac(target, image, camera, cv::noArray(), rvec, tvec, false, 1000, kThreshold, 0.98,
                                   inliers, cv::SOLVEPNP_AP3P);
        benchmark::DoNotOptimize(rvec.data);
    }
    WrongShare(scene, inliers, state);
    KitPose34f pose;
    pose.SetIdentity();
    if (found)
    {
        cv::Mat r;
        cv::Rodrigues(rvec, r);
        for (int i = 0; i < 9; ++i)
            pose.r[i] = static_cast<float>(r.at<double>(i / 3, i % 3));
        for (int i = 0; i < 3; ++i)
            pose.t[i] = static_cast<float>(tvec.at<double>(i));
    }
    PoseCounters(scene, pose, found, state);
}

void OutlierShares(benchmark::internal::Benchmark* b)
{
    for (const int64_t percent : {0, 30, 50, 70})
        b->Arg(percent);
    b->Unit(benchmark::kMicrosecond);
}

} // namespace

BENCHMARK(OurHomography)->Apply(OutlierShares);
BENCHMARK(CvHomography)->Apply(OutlierShares);
BENCHMARK(OurPose)->Apply(OutlierShares);
BENCHMARK(CvPose)->Apply(OutlierShares);
