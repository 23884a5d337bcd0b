// FAST-9 with scores and NV12 conversion against the OpenCV functions that do
// the same job, on the same synthetic 640x480 and 1280x720 frames in one run.
// Each iteration times both sides in the thread's processor time; the
// counter "ratio" is our time over OpenCV's. Before timing, the FAST corner
// sets are compared with cv::FAST (no suppression, same threshold; OpenCV
// also stays 3 pixels from the edge). Our kernels run on one thread, so
// OpenCV does too.

#include "ZEDI/Kernels/Fast9.h"
#include "ZEDI/Kernels/PixelConverterNV12.h"

#include "../PairedTiming.h"

#include <benchmark/benchmark.h>
#include <opencv2/core.hpp>
#include <opencv2/features2d.hpp>
#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cmath>
#include <random>
#include <set>
#include <utility>
#include <vector>

namespace
{

// Rectangles over a soft gradient with sensor-like noise: corners of both
// polarities at many contrasts.
cv::Mat MakeGreyFrame(int width, int height)
{
    cv::Mat frame(height, width, CV_8UC1);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            frame.at<uint8_t>(y, x) = uint8_t(90 + 50 * std::sin(x * 0.01) * std::cos(y * 0.013));
    std::mt19937 rng(width);
    for (int i = 0; i < width * height / 2000; ++i)
    {
        const int w = 8 + int(rng() % 60), h = 8 + int(rng() % 60);
        cv::rectangle(frame, cv::Rect(int(rng() % width), int(rng() % height), w, h),
                      cv::Scalar(double(rng() % 256)), cv::FILLED);
    }
    cv::Mat noise(height, width, CV_8SC1);
    cv::randn(noise, 0, 4);
    cv::Mat noisy;
    cv::add(frame, noise, noisy, cv::noArray(), CV_8UC1);
    return noisy;
}

// The grey frame as luma, with chroma from a second pattern.
cv::Mat MakeNv12Frame(const cv::Mat& grey)
{
    cv::Mat nv12(grey.rows * 3 / 2, grey.cols, CV_8UC1);
    grey.copyTo(nv12.rowRange(0, grey.rows));
    for (int r = 0; r < grey.rows / 2; ++r)
        for (int c = 0; c < grey.cols; ++c)
            nv12.at<uint8_t>(grey.rows + r, c) = uint8_t(128 + 100 * std::sin((c + 3 * r) * 0.02 + (c & 1)));
    return nv12;
}

struct Frames
{
    cv::Mat grey;
    cv::Mat nv12;
};

const Frames& FramesOfWidth(int64_t width)
{
    static const Frames vga = [] { cv::Mat g = MakeGreyFrame(640, 480); return Frames{g, MakeNv12Frame(g)}; }();
    static const Frames hd = [] { cv::Mat g = MakeGreyFrame(1280, 720); return Frames{g, MakeNv12Frame(g)}; }();
    return width == 640 ? vga : hd;
}

void Fast9WithScoresVsCvFast(benchmark::State& state)
{
    const cv::Mat& grey = FramesOfWidth(state.range(0)).grey;
    const int threshold = int(state.range(1));
    const int capacity = grey.cols * grey.rows / 9;
    std::vector<uint32_t> points(2 * size_t(capacity));
    std::vector<int32_t> scores(capacity);
    int32_t count = 0;
    std::vector<cv::KeyPoint> keypoints;

    ZEDI::Kit::FastDetectAndScoreKernel(grey.data, grey.cols, grey.rows, threshold, 3, points.data(), scores.data(),
                                   capacity, &count, 0);
    cv::FAST(grey, keypoints, threshold, false, cv::FastFeatureDetector::TYPE_9_16);
    std::set<std::pair<int, int>> ours, theirs;
    for (int i = 0; i < count; ++i)
        ours.insert({int(points[2 * i]), int(points[2 * i + 1])});
    for (const cv::KeyPoint& k : keypoints)
        theirs.insert({int(k.pt.x), int(k.pt.y)});
    std::vector<std::pair<int, int>> different;
    std::set_symmetric_difference(ours.begin(), ours.end(), theirs.begin(), theirs.end(),
                                  std::back_inserter(different));
    if (!different.empty())
        state.SkipWithError("corner sets differ from cv::FAST");

    TimePair(
        state,
        [&] {
            ZEDI::Kit::FastDetectAndScoreKernel(grey.data, grey.cols, grey.rows, threshold, 3, points.data(),
                                           scores.data(), capacity, &count, 0);
            benchmark::DoNotOptimize(scores.data());
        },
        [&] { cv::FAST(grey, keypoints, threshold, false, cv::FastFeatureDetector::TYPE_9_16); });
    state.counters["corners"] = double(count);
    state.counters["mismatches"] = double(different.size());
}
BENCHMARK(Fast9WithScoresVsCvFast)->ArgsProduct({{640, 1280}, {10, 20, 40}})->Unit(benchmark::kMicrosecond);

void Nv12ToGreyVsCvtColor(benchmark::State& state)
{
    const cv::Mat& nv12 = FramesOfWidth(state.range(0)).nv12;
    const int width = nv12.cols, height = nv12.rows * 2 / 3;
    const ZEDI::Kit::PixelConverterNV12 converter;
    std::vector<uint8_t> ours(size_t(width) * height);
    cv::Mat theirs;
    TimePair(
        state,
        [&] {
            converter.Convert(ZEDI::Kit::kPixelFormatGreyscale, nv12.data, width, height, {1, 1}, ours.data());
            benchmark::DoNotOptimize(ours.data());
        },
        [&] { cv::cvtColor(nv12, theirs, cv::COLOR_YUV2GRAY_NV12); });
}
BENCHMARK(Nv12ToGreyVsCvtColor)->Arg(640)->Arg(1280)->Unit(benchmark::kMicrosecond);

void Nv12ToRgbVsCvtColor(benchmark::State& state)
{
    const cv::Mat& nv12 = FramesOfWidth(state.range(0)).nv12;
    const int width = nv12.cols, height = nv12.rows * 2 / 3;
    const ZEDI::Kit::PixelConverterNV12 converter;
    std::vector<uint8_t> ours(size_t(width) * height * 3);
    cv::Mat theirs;
    TimePair(
        state,
        [&] {
            converter.Convert(ZEDI::Kit::kPixelFormatRgb888, nv12.data, width, height, {1, 1}, ours.data());
            benchmark::DoNotOptimize(ours.data());
        },
        [&] { cv::cvtColor(nv12, theirs, cv::COLOR_YUV2RGB_NV12); });
}
BENCHMARK(Nv12ToRgbVsCvtColor)->Arg(640)->Arg(1280)->Unit(benchmark::kMicrosecond);

// Half-size grey in the same pass against OpenCV's two steps.
void Nv12ToHalfGreyVsCvtColorAndResize(benchmark::State& state)
{
    const cv::Mat& nv12 = FramesOfWidth(state.range(0)).nv12;
    const int width = nv12.cols, height = nv12.rows * 2 / 3;
    const ZEDI::Kit::PixelConverterNV12 converter;
    std::vector<uint8_t> ours(size_t(width / 2) * (height / 2));
    cv::Mat grey, theirs;
    TimePair(
        state,
        [&] {
            converter.Convert(ZEDI::Kit::kPixelFormatGreyscale, nv12.data, width, height, {0.5f, 0.5f}, ours.data());
            benchmark::DoNotOptimize(ours.data());
        },
        [&] {
            cv::cvtColor(nv12, grey, cv::COLOR_YUV2GRAY_NV12);
            cv::resize(grey, theirs, cv::Size(width / 2, height / 2), 0, 0, cv::INTER_AREA);
        });
}
BENCHMARK(Nv12ToHalfGreyVsCvtColorAndResize)->Arg(640)->Arg(1280)->Unit(benchmark::kMicrosecond);

} // namespace
