// Homography and pose fitting on synthetic correspondences with noise and
// outliers, ours beside cv::findHomography(RANSAC) and cv::solvePnPRansac on
// the same scenes, both timed in each iteration ("ratio": our time over
// OpenCV's). The argument is the outlier share in percent; without outliers
// the pose pair is timed on equal work instead (PoseWithoutOutliers...,
// below). Counters per side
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
#include <limits>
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

// solvePnPRansac with the detector's floor of hypotheses, from OpenCV's own
// pieces: without outliers solvePnPRansac stops after its first sample,
// while ours draws the detector's minimum of 50 and refines, so the two
// calls do not do the same work. Here OpenCV's side does ours: 50
// three-point samples, each cut from a shuffled order and each of its
// solutions scored on the 40 correspondences after it; the best refined on
// its support, then on the consensus of the refined pose over all
// correspondences while that consensus grows. Each refinement is the one
// solvePnPRansac ends with, solvePnP's iterative method from the pose.
class FixedHypothesesPnP
{
public:
    explicit FixedHypothesesPnP(const OpenCvPoints& points) : points_(points) {}

    // The refined support's indices; empty when no sample gave a pose.
    const std::vector<int>& Fit(cv::Mat& rvec, cv::Mat& tvec)
    {
        const int n = static_cast<int>(points_.target.size());
        cv::RNG rng(7);
        order_.resize(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i)
            order_[static_cast<size_t>(i)] = i;
        cv::randShuffle(order_, 1.0, &rng);
        support_.clear();
        double bestSum = std::numeric_limits<double>::max();
        for (uint32_t h = 0; h < kMinHypotheses; ++h)
        {
            const int s = static_cast<int>(3 * h) % (n - 2);
            Gather(order_.begin() + s, order_.begin() + s + 3);
            const int solutions =
                cv::solveP3P(target_, image_, points_.camera, cv::noArray(), rvecs_, tvecs_, cv::SOLVEPNP_AP3P);
            window_.clear();
            for (int w = 0; w < static_cast<int>(kWindow); ++w)
                window_.push_back(order_[static_cast<size_t>((s + 3 + w) % n)]);
            for (int p = 0; p < solutions; ++p)
            {
                double sum = 0.0;
                Close(window_, rvecs_[static_cast<size_t>(p)], tvecs_[static_cast<size_t>(p)], &sum);
                if (close_.size() > support_.size() || (close_.size() == support_.size() && sum < bestSum))
                {
                    std::swap(close_, support_);
                    bestSum = sum;
                    rvecs_[static_cast<size_t>(p)].copyTo(rvec);
                    tvecs_[static_cast<size_t>(p)].copyTo(tvec);
                }
            }
        }
        if (support_.empty())
            return support_;
        all_.resize(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i)
            all_[static_cast<size_t>(i)] = i;
        for (;;)
        {
            Gather(support_.begin(), support_.end());
            cv::solvePnP(target_, image_, points_.camera, cv::noArray(), rvec, tvec, true, cv::SOLVEPNP_ITERATIVE);
            double sum = 0.0;
            Close(all_, rvec, tvec, &sum);
            const bool grew = close_.size() > support_.size();
            if (close_.size() >= support_.size())
                std::swap(close_, support_);
            if (!grew)
                return support_;
        }
    }

private:
    template <typename Iterator>
    void Gather(Iterator begin, Iterator end)
    {
        target_.clear();
        image_.clear();
        for (Iterator i = begin; i != end; ++i)
        {
            target_.push_back(points_.target[static_cast<size_t>(*i)]);
            image_.push_back(points_.image[static_cast<size_t>(*i)]);
        }
    }

    // The listed correspondences the pose reprojects within the threshold
    // into close_, with the sum of their squared errors.
    void Close(const std::vector<int>& listed, const cv::Mat& rvec, const cv::Mat& tvec, double* sum)
    {
        Gather(listed.begin(), listed.end());
        cv::projectPoints(target_, rvec, tvec, points_.camera, cv::noArray(), projected_);
        close_.clear();
        for (size_t k = 0; k < listed.size(); ++k)
        {
            const double du = projected_[k].x - image_[k].x, dv = projected_[k].y - image_[k].y;
            const double error = du * du + dv * dv;
            if (error < static_cast<double>(kThreshold) * kThreshold)
            {
                close_.push_back(listed[k]);
                *sum += error;
            }
        }
    }

    const OpenCvPoints& points_;
    std::vector<int> order_, window_, all_, support_, close_;
    std::vector<cv::Point3f> target_;
    std::vector<cv::Point2f> image_, projected_;
    std::vector<cv::Mat> rvecs_, tvecs_;
};

void PoseWithoutOutliersVsSolvePnPRansac(benchmark::State& state)
{
    const SyntheticScene scene = SpatialScene(0);
    PoseFitter ours;
    const OpenCvPoints cvPoints(scene);
    FixedHypothesesPnP theirs(cvPoints);
    bool found = false;
    cv::Mat rvec, tvec;
    const std::vector<int>* inliers = nullptr;
    TimePair(
        state, [&] { found = ours.Fit(scene); },
        [&] {
            inliers = &theirs.Fit(rvec, tvec);
            benchmark::DoNotOptimize(rvec.data);
        });
    Support(scene, IndexView{ours.fitter.RefinedInliers()}, "_ours", state);
    PoseCounters(scene, ours.pose, found, "_ours", state);
    Support(scene, *inliers, "_cv", state);
    const bool cvFound = !inliers->empty();
    KitPose34f cvPose;
    cvPose.SetIdentity();
    if (cvFound)
        cvPose = OpenCvPose(rvec, tvec);
    PoseCounters(scene, cvPose, cvFound, "_cv", state);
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
