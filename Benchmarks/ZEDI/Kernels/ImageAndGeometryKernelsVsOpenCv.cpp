// Image-size, filter, statistics, detection, tracking and solver kernels
// against the OpenCV functions that do the same job, on the same frames in one
// run. Each benchmark times both sides per iteration; the counter "ratio" is
// our time over OpenCV's. Our kernels run on one thread, so OpenCV does too.

#include "ZEDI/Kernels/AreaResize.h"
#include "ZEDI/Kernels/GaussianReduce.h"
#include "ZEDI/Kernels/HarrisCorners.h"
#include "ZEDI/Kernels/HomographyEstimation.h"
#include "ZEDI/Kernels/ImageScaling.h"
#include "ZEDI/Kernels/ImageStatistics.h"
#include "ZEDI/Kernels/NeighbourhoodFilters.h"
#include "ZEDI/Kernels/OrientedFast.h"
#include "ZEDI/Kernels/PatchCorrelation.h"
#include "ZEDI/Kernels/PatchSearch.h"
#include "ZEDI/Kernels/PointTracking.h"
#include "ZEDI/Kernels/ThreePointPose.h"

#include "../PairedTiming.h"

#include <benchmark/benchmark.h>
#include <opencv2/calib3d.hpp>
#include <opencv2/core.hpp>
#include <opencv2/features2d.hpp>
#include <opencv2/imgproc.hpp>
#include <opencv2/video/tracking.hpp>

#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

namespace
{

// A textured grey frame: smooth blobs plus noise, so detectors find structure.
cv::Mat MakeFrame(int width, int height)
{
    cv::Mat frame(height, width, CV_8UC1);
    std::mt19937 rng(1234);
    std::uniform_int_distribution<int> noise(-12, 12);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
        {
            const double v = 128 + 60 * std::sin(x * 0.05) * std::cos(y * 0.07) + 40 * std::sin((x + y) * 0.013);
            frame.at<uint8_t>(y, x) = cv::saturate_cast<uint8_t>(v + noise(rng));
        }
    return frame;
}

const cv::Mat& Frame(int64_t width)
{
    static const cv::Mat vga = MakeFrame(640, 480);
    static const cv::Mat hd = MakeFrame(1280, 720);
    return width == 640 ? vga : hd;
}

// A frame of overlapping rectangles of random greys, lightly blurred, with
// noise: the corners a corner detector is for (the smooth frame has none
// that FAST at threshold 25 accepts).
cv::Mat MakeCornerFrame(int width, int height)
{
    cv::Mat frame(height, width, CV_8UC1, cv::Scalar(128));
    std::mt19937 rng(4321);
    std::uniform_int_distribution<int> grey(0, 255), x(0, width - 1), y(0, height - 1), side(8, 60);
    for (int i = 0; i < width * height / 900; ++i)
        cv::rectangle(frame, cv::Rect(x(rng), y(rng), side(rng), side(rng)), cv::Scalar(grey(rng)), cv::FILLED);
    cv::GaussianBlur(frame, frame, cv::Size(3, 3), 0.8);
    std::uniform_int_distribution<int> noise(-4, 4);
    for (int r = 0; r < height; ++r)
        for (int c = 0; c < width; ++c)
            frame.at<uint8_t>(r, c) = cv::saturate_cast<uint8_t>(frame.at<uint8_t>(r, c) + noise(rng));
    return frame;
}

const cv::Mat& CornerFrame(int64_t width)
{
    static const cv::Mat vga = MakeCornerFrame(640, 480);
    static const cv::Mat hd = MakeCornerFrame(1280, 720);
    return width == 640 ? vga : hd;
}

// Both detectors must find something, or the pair times nothing.
void FoundCounters(benchmark::State& state, double ours, double theirs)
{
    state.counters["found_ours"] = ours;
    state.counters["found_opencv"] = theirs;
    if (ours == 0 || theirs == 0)
        state.SkipWithError("a detector found nothing on the frame");
}

void GaussianReduceVsPyrDown(benchmark::State& state)
{
    const cv::Mat& frame = Frame(state.range(0));
    std::vector<uint8_t> ours(static_cast<size_t>(frame.cols / 2) * (frame.rows / 2));
    cv::Mat theirs;
    TimePair(
        state,
        [&] {
            ZEDI::Kit::ReduceGaussianU8(frame.data, frame.cols, frame.rows, ours.data());
            benchmark::DoNotOptimize(ours.data());
        },
        [&] { cv::pyrDown(frame, theirs); });
}

void AreaResizeVsInterArea(benchmark::State& state)
{
    const cv::Mat& frame = Frame(state.range(0));
    const int dstW = frame.cols * 3 / 8, dstH = frame.rows * 3 / 8;
    std::vector<uint8_t> ours(static_cast<size_t>(dstW) * dstH);
    cv::Mat theirs;
    TimePair(
        state,
        [&] {
            ZEDI::Kit::ResizeAreaU8(frame.data, frame.cols, frame.rows, ours.data(), dstW, dstH);
            benchmark::DoNotOptimize(ours.data());
        },
        [&] { cv::resize(frame, theirs, cv::Size(dstW, dstH), 0, 0, cv::INTER_AREA); });
}

void SeparableFilterVsSepFilter2D(benchmark::State& state)
{
    const cv::Mat& frame = Frame(state.range(0));
    cv::Mat wide;
    frame.convertTo(wide, CV_16S);
    const int16_t taps[13] = {120, 460, 1400, 3200, 5600, 7600, 8496, 7600, 5600, 3200, 1400, 460, 120};
    std::vector<int16_t> temp(frame.total()), ours(frame.total());
    cv::Mat kernel(1, 13, CV_32F);
    for (int i = 0; i < 13; ++i)
        kernel.at<float>(0, i) = taps[i] / 32768.0f;
    cv::Mat theirs;
    TimePair(
        state,
        [&] {
            ZEDI::Kit::SeparableFilter13S16(taps, wide.ptr<int16_t>(), frame.cols, frame.rows, temp.data(), ours.data());
            benchmark::DoNotOptimize(ours.data());
        },
        [&] { cv::sepFilter2D(wide, theirs, CV_16S, kernel, kernel); });
}

void Convolve3x3VsSobel(benchmark::State& state)
{
    const cv::Mat& frame = Frame(state.range(0));
    const int8_t sobelX[9] = {-1, 0, 1, -2, 0, 2, -1, 0, 1};
    std::vector<uint8_t> ours(frame.total());
    cv::Mat theirs;
    TimePair(
        state,
        [&] {
            ZEDI::Kit::Convolve3x3U8(sobelX, frame.data, frame.cols, frame.rows, ours.data());
            benchmark::DoNotOptimize(ours.data());
        },
        [&] { cv::Sobel(frame, theirs, CV_8U, 1, 0, 3); });
}

void IntegralImageVsIntegral(benchmark::State& state)
{
    const cv::Mat& frame = Frame(state.range(0));
    std::vector<int32_t> ours(static_cast<size_t>(frame.cols + 1) * (frame.rows + 1));
    cv::Mat theirs;
    TimePair(
        state,
        [&] {
            ZEDI::Kit::IntegralImage(frame.data, frame.cols, frame.rows, ours.data());
            benchmark::DoNotOptimize(ours.data());
        },
        [&] { cv::integral(frame, theirs, CV_32S); });
}

// Both sides do the whole job: the response (5x5 window, k = 1/16), the
// threshold, 5x5 non-maximum suppression and the list of corners.
void HarrisVsCornerHarris(benchmark::State& state)
{
    const cv::Mat& frame = CornerFrame(state.range(0));
    std::vector<uint32_t> corners(2 * 4096);
    int32_t count = 0;
    cv::Mat response, dilated, peaks, strong;
    std::vector<cv::Point> cvCorners;
    const cv::Mat window = cv::getStructuringElement(cv::MORPH_RECT, cv::Size(5, 5));
    // cornerHarris scales the response by its Sobel normalisation: the same
    // share of the strongest response stands for our integer threshold.
    double strongest = 0;
    cv::cornerHarris(frame, response, 5, 3, 1.0 / 16.0);
    cv::minMaxLoc(response, nullptr, &strongest);
    const double threshold = 0.01 * strongest;
    TimePair(
        state,
        [&] {
            ZEDI::Kit::HarrisCorners(frame.data, frame.cols, frame.rows, 0, 8, corners.data(), 4096, &count, 20000);
            benchmark::DoNotOptimize(count);
        },
        [&] {
            cv::cornerHarris(frame, response, 5, 3, 1.0 / 16.0);
            cv::dilate(response, dilated, window);
            cv::compare(response, dilated, peaks, cv::CMP_GE);
            cv::compare(response, threshold, strong, cv::CMP_GT);
            cv::bitwise_and(peaks, strong, peaks);
            cv::findNonZero(peaks, cvCorners);
        });
    FoundCounters(state, count, double(cvCorners.size()));
}

void OrientedFastVsOrb(benchmark::State& state)
{
    const cv::Mat& frame = CornerFrame(state.range(0));
    std::vector<ZEDI::Kit::OrientedFeature> features(500);
    auto orb = cv::ORB::create(500, 1.2f, 1, 13, 0, 2, cv::ORB::FAST_SCORE, 31, 25);
    std::vector<cv::KeyPoint> keypoints;
    cv::Mat descriptors;
    TimePair(
        state,
        [&] {
            int32_t threshold = 25, target = 500;
            ZEDI::Kit::DetectOrientedFeatures(frame.data, frame.cols, frame.rows, nullptr, 0, 0, &threshold, &target, 500,
                                         features.data());
            benchmark::DoNotOptimize(target);
        },
        [&] { orb->detectAndCompute(frame, cv::noArray(), keypoints, descriptors); });
    // The target comes back as the number of features written.
    int32_t threshold = 25, found = 500;
    ZEDI::Kit::DetectOrientedFeatures(frame.data, frame.cols, frame.rows, nullptr, 0, 0, &threshold, &found, 500,
                                     features.data());
    FoundCounters(state, found, double(keypoints.size()));
}

struct TrackingSetup
{
    cv::Mat prev, curr;
    std::vector<std::vector<uint8_t>> prevLevels, currLevels;
    std::vector<ZEDI::Kit::PyramidLevel> pyramid;
    std::vector<const uint8_t*> currPixels;
    std::vector<float> points;
    std::vector<cv::Point2f> cvPoints;
};

TrackingSetup MakeTracking(int64_t width, int levels)
{
    TrackingSetup t;
    t.prev = Frame(width);
    const cv::Mat shift = (cv::Mat_<double>(2, 3) << 1, 0, 2.3, 0, 1, -1.6);
    cv::warpAffine(t.prev, t.curr, shift, t.prev.size(), cv::INTER_LINEAR, cv::BORDER_REFLECT);
    t.prevLevels.emplace_back(t.prev.datastart, t.prev.dataend);
    t.currLevels.emplace_back(t.curr.datastart, t.curr.dataend);
    for (int k = 1; k < levels; ++k)
    {
        const uint32_t w = static_cast<uint32_t>(t.prev.cols >> k), h = static_cast<uint32_t>(t.prev.rows >> k);
        t.prevLevels.emplace_back(w * h);
        t.currLevels.emplace_back(w * h);
        ZEDI::Kit::DownscaleBy2U8(t.prevLevels[k - 1].data(), 2 * w, 2 * h, t.prevLevels[k].data());
        ZEDI::Kit::DownscaleBy2U8(t.currLevels[k - 1].data(), 2 * w, 2 * h, t.currLevels[k].data());
    }
    for (int k = 0; k < levels; ++k)
    {
        t.pyramid.push_back(ZEDI::Kit::PyramidLevel{t.prevLevels[k].data(), static_cast<uint32_t>(t.prev.cols >> k),
                                               static_cast<uint32_t>(t.prev.rows >> k)});
        t.currPixels.push_back(t.currLevels[k].data());
    }
    for (int y = 40; y < t.prev.rows - 40; y += 24)
        for (int x = 40; x < t.prev.cols - 40; x += 24)
        {
            t.points.insert(t.points.end(), {static_cast<float>(x), static_cast<float>(y)});
            t.cvPoints.emplace_back(static_cast<float>(x), static_cast<float>(y));
        }
    return t;
}

void LucasKanadeVsCalcOpticalFlowPyrLK(benchmark::State& state)
{
    constexpr int kLevels = 3;
    TrackingSetup t = MakeTracking(state.range(0), kLevels);
    const int32_t n = static_cast<int32_t>(t.cvPoints.size());
    std::vector<float> out(2 * n);
    std::vector<int32_t> status(n);
    std::vector<cv::Point2f> next;
    std::vector<uint8_t> cvStatus;
    std::vector<float> cvError;
    const cv::TermCriteria criteria(cv::TermCriteria::COUNT | cv::TermCriteria::EPS, 20, 0.01);
    // Both sides get their pyramids built before the timing and compute the
    // gradients inside it.
    std::vector<cv::Mat> prevPyramid, currPyramid;
    cv::buildOpticalFlowPyramid(t.prev, prevPyramid, cv::Size(11, 11), kLevels - 1, false);
    cv::buildOpticalFlowPyramid(t.curr, currPyramid, cv::Size(11, 11), kLevels - 1, false);
    TimePair(
        state,
        [&] {
            std::fill(status.begin(), status.end(), 0);
            ZEDI::Kit::TrackPointsPyramidalF32(nullptr, nullptr, nullptr, nullptr, t.pyramid.data(), t.currPixels.data(),
                                          nullptr, nullptr, t.points.data(), out.data(), status.data(), n, 11, 11, 20,
                                          kLevels, 30.0f, 0.01f, 0.0f, 0);
            benchmark::DoNotOptimize(out.data());
        },
        [&] {
            cv::calcOpticalFlowPyrLK(prevPyramid, currPyramid, t.cvPoints, next, cvStatus, cvError, cv::Size(11, 11),
                                     kLevels - 1, criteria);
        });
    state.counters["points"] = n;
}

void NccSearchVsMatchTemplate(benchmark::State& state)
{
    const cv::Mat& frame = Frame(state.range(0));
    constexpr int kRadius = 5;
    std::vector<cv::Point> centres;
    for (int y = 40; y < frame.rows - 40; y += 32)
        for (int x = 40; x < frame.cols - 40; x += 32)
            centres.emplace_back(x, y);
    std::vector<std::vector<uint8_t>> templates;
    for (const cv::Point& c : centres)
    {
        std::vector<uint8_t> t(64);
        for (int r = 0; r < 8; ++r)
            for (int k = 0; k < 8; ++k)
                t[r * 8 + k] = frame.at<uint8_t>(c.y - 3 + r, c.x - 5 + k);
        templates.push_back(std::move(t));
    }
    cv::Mat result;
    TimePair(
        state,
        [&] {
            for (size_t i = 0; i < centres.size(); ++i)
            {
                uint16_t bx, by;
                int32_t score;
                float ox, oy;
                ZEDI::Kit::NccSearchDisc8x8(templates[i].data(), frame.data, static_cast<uint16_t>(frame.cols),
                                       static_cast<uint16_t>(frame.rows), static_cast<uint16_t>(centres[i].x),
                                       static_cast<uint16_t>(centres[i].y), kRadius, &bx, &by, &score, 1, &ox, &oy);
                benchmark::DoNotOptimize(score);
            }
        },
        [&] {
            for (size_t i = 0; i < centres.size(); ++i)
            {
                const cv::Mat templ(8, 8, CV_8UC1, templates[i].data());
                const cv::Rect area(centres[i].x - kRadius - 4, centres[i].y - kRadius - 4, 2 * kRadius + 8,
                                    2 * kRadius + 8);
                cv::matchTemplate(frame(area), templ, result, cv::TM_CCOEFF_NORMED);
                double best;
                cv::Point at;
                cv::minMaxLoc(result, nullptr, &best, nullptr, &at);
                benchmark::DoNotOptimize(best);
            }
        });
}

// The patch tracker's two roads over the same frame, templates and centres:
// aligned pixels take the kernel table's disc search, the same pixels one
// byte off the generic search (the reference side here).
void PatchTrackingFastPathVsGenericSearch(benchmark::State& state)
{
    const cv::Mat& frame = Frame(state.range(0));
    constexpr int kRadius = 5;
    const size_t bytes = size_t(frame.cols) * size_t(frame.rows);
    std::vector<uint8_t> storage(bytes + 32);
    const uintptr_t start = reinterpret_cast<uintptr_t>(storage.data());
    uint8_t* aligned = storage.data() + (16 - start % 16) % 16;
    std::vector<uint8_t> offStorage(bytes + 32);
    const uintptr_t offStart = reinterpret_cast<uintptr_t>(offStorage.data());
    uint8_t* unaligned = offStorage.data() + (16 - offStart % 16) % 16 + 1;
    std::copy(frame.data, frame.data + bytes, aligned);
    std::copy(frame.data, frame.data + bytes, unaligned);
    std::vector<cv::Point> centres;
    std::vector<ZEDI::Kit::PatchTemplate> templates;
    for (int y = 40; y < frame.rows - 40; y += 32)
        for (int x = 40; x < frame.cols - 40; x += 32)
        {
            centres.emplace_back(x, y);
            ZEDI::Kit::PatchTemplate t;
            for (int r = 0; r < 8; ++r)
                for (int k = 0; k < 8; ++k)
                    t.pixels[r * 8 + k] = frame.at<uint8_t>(y - 3 + r, x - 5 + k);
            templates.push_back(t);
        }
    ZEDI::Kit::PatchSearchWorkspace workspace;
    workspace.Init();
    const auto track = [&](const uint8_t* pixels) {
        for (size_t i = 0; i < centres.size(); ++i)
        {
            float x = 0.0f, y = 0.0f;
            benchmark::DoNotOptimize(ZEDI::Kit::TrackPatch(&workspace, &templates[i], pixels, frame.cols, frame.rows,
                                                           uint16_t(centres[i].x), uint16_t(centres[i].y), kRadius,
                                                           &x, &y, true));
        }
    };
    TimePair(
        state, [&] { track(aligned); }, [&] { track(unaligned); });
}

// World points and their normalised projections under a fixed pose.
struct PoseProblem
{
    std::vector<float> world, image;
    std::vector<uint16_t> indices;
};

PoseProblem MakePoseProblem(int n, float outlierShare)
{
    std::mt19937 rng(77);
    std::uniform_real_distribution<float> u(-1.0f, 1.0f);
    const float c = std::cos(0.3f), s = std::sin(0.3f);
    PoseProblem p;
    for (int i = 0; i < n; ++i)
    {
        const float X = u(rng), Y = u(rng), Z = 0.3f * u(rng);
        const float xc = c * X + s * Z + 0.1f, yc = Y - 0.2f, zc = -s * X + c * Z + 4.0f;
        float ix = xc / zc, iy = yc / zc;
        if (i < n * outlierShare)
            ix += 0.2f * u(rng), iy += 0.2f * u(rng);
        p.world.insert(p.world.end(), {X, Y, Z});
        p.image.insert(p.image.end(), {ix, iy});
        p.indices.push_back(static_cast<uint16_t>(i));
    }
    return p;
}

void ThreePointPoseVsSolveP3P(benchmark::State& state)
{
    const PoseProblem p = MakePoseProblem(3, 0.0f);
    const ZEDI::Kit::CorrespondenceSet set{p.world.data(), p.image.data(), 3, 2, 0, p.indices.data(), 3};
    std::vector<cv::Point3f> object;
    std::vector<cv::Point2f> image;
    for (int i = 0; i < 3; ++i)
    {
        object.emplace_back(p.world[3 * i], p.world[3 * i + 1], p.world[3 * i + 2]);
        image.emplace_back(p.image[2 * i], p.image[2 * i + 1]);
    }
    const cv::Mat camera = cv::Mat::eye(3, 3, CV_64F);
    std::vector<cv::Mat> rvecs, tvecs;
    float poses[48];
    int32_t count = 0;
    TimePair(
        state,
        [&] {
            ZEDI::Kit::SolvePoseThreePoints(&set, poses, &count);
            benchmark::DoNotOptimize(count);
        },
        [&] { cv::solveP3P(object, image, camera, cv::noArray(), rvecs, tvecs, cv::SOLVEPNP_P3P); });
}

// The consensus loop of a 200-hypothesis RANSAC on both sides, over the same
// hypotheses: the homography of each of the same 200 samples of four
// correspondences, then the count of correspondences within 3 px under it.
// OpenCV's side is built from its own parts (getPerspectiveTransform,
// perspectiveTransform), since findHomography stops early once its
// confidence is reached and then refines. Counters: each side's best count.
void HomographyHypothesesVsOpenCv(benchmark::State& state)
{
    constexpr int kPoints = 400;
    constexpr int kIterations = 200;
    std::mt19937 rng(5);
    std::uniform_real_distribution<float> u(0.0f, 600.0f);
    std::uniform_real_distribution<float> jitter(-40.0f, 40.0f);
    const float h[9] = {1.05f, 0.02f, 12.0f, -0.03f, 0.98f, -7.0f, 1e-5f, 2e-5f, 1.0f};
    std::vector<float> src, dst;
    std::vector<uint16_t> all;
    std::vector<cv::Point2f> cvSrc, cvDst;
    for (int i = 0; i < kPoints; ++i)
    {
        const float x = u(rng), y = u(rng);
        const float w = h[6] * x + h[7] * y + h[8];
        float X = (h[0] * x + h[1] * y + h[2]) / w, Y = (h[3] * x + h[4] * y + h[5]) / w;
        if (i % 4 == 0)
            X += jitter(rng), Y += jitter(rng);
        src.insert(src.end(), {x, y});
        dst.insert(dst.end(), {X, Y});
        all.push_back(static_cast<uint16_t>(i));
        cvSrc.emplace_back(x, y);
        cvDst.emplace_back(X, Y);
    }
    std::mt19937 pick(9);
    std::uniform_int_distribution<int> index(0, kPoints - 1);
    std::vector<uint16_t> samples(size_t(kIterations) * 4);
    for (uint16_t& sample : samples)
        sample = static_cast<uint16_t>(index(pick));
    std::vector<uint16_t> inliers(kPoints);
    std::vector<cv::Point2f> projected(kPoints);
    int32_t ours = 0;
    int32_t theirs = 0;
    TimePair(
        state,
        [&] {
            ours = 0;
            const ZEDI::Kit::CorrespondenceSet set{src.data(), dst.data(), 2, 2, 0, all.data(), kPoints};
            for (int it = 0; it < kIterations; ++it)
            {
                const ZEDI::Kit::CorrespondenceSet four{src.data(), dst.data(), 2, 2, 0, &samples[size_t(it) * 4], 4};
                float estimate[9];
                ZEDI::Kit::EstimateHomography(&four, estimate);
                int32_t count = 0;
                ZEDI::Kit::SelectHomographyInliers(&set, estimate, 9.0f, inliers.data(), &count);
                ours = std::max(ours, count);
            }
            benchmark::DoNotOptimize(ours);
        },
        [&] {
            theirs = 0;
            for (int it = 0; it < kIterations; ++it)
            {
                const uint16_t* sample = &samples[size_t(it) * 4];
                const cv::Point2f from[4] = {cvSrc[sample[0]], cvSrc[sample[1]], cvSrc[sample[2]], cvSrc[sample[3]]};
                const cv::Point2f to[4] = {cvDst[sample[0]], cvDst[sample[1]], cvDst[sample[2]], cvDst[sample[3]]};
                cv::perspectiveTransform(cvSrc, projected, cv::getPerspectiveTransform(from, to));
                int32_t count = 0;
                for (int i = 0; i < kPoints; ++i)
                {
                    const cv::Point2f error = projected[size_t(i)] - cvDst[size_t(i)];
                    count += error.dot(error) <= 9.0f ? 1 : 0;
                }
                theirs = std::max(theirs, count);
            }
            benchmark::DoNotOptimize(theirs);
        });
    state.counters["ours_inliers"] = ours;
    state.counters["opencv_inliers"] = theirs;
}

} // namespace

BENCHMARK(GaussianReduceVsPyrDown)->Arg(640)->Arg(1280);
BENCHMARK(AreaResizeVsInterArea)->Arg(640)->Arg(1280);
BENCHMARK(SeparableFilterVsSepFilter2D)->Arg(640)->Arg(1280);
BENCHMARK(Convolve3x3VsSobel)->Arg(640)->Arg(1280);
BENCHMARK(IntegralImageVsIntegral)->Arg(640)->Arg(1280);
BENCHMARK(HarrisVsCornerHarris)->Arg(640)->Arg(1280);
BENCHMARK(OrientedFastVsOrb)->Arg(640)->Arg(1280);
BENCHMARK(LucasKanadeVsCalcOpticalFlowPyrLK)->Arg(640)->Arg(1280);
BENCHMARK(NccSearchVsMatchTemplate)->Arg(640)->Arg(1280);
BENCHMARK(PatchTrackingFastPathVsGenericSearch)->Arg(640)->Arg(1280);
BENCHMARK(ThreePointPoseVsSolveP3P);
BENCHMARK(HomographyHypothesesVsOpenCv);
