// The strip-wise integer Harris corner detector (response, threshold and
// 5 x 5 strict maxima) beside cv::cornerHarris (block 5, aperture 3,
// k 1/16) followed by the same 5 x 5 maximum test with cv::dilate, on one
// textured 640x480 frame. Counters: "ratio" our time over OpenCV's, and the
// keypoints each found (for orientation only: the two responses have
// different scales, so their thresholds are not the same). One thread.

#include "ZEDI/Features/HarrisCornerDetector.h"

#include "../PairedTiming.h"

#include <benchmark/benchmark.h>
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>

#include <cmath>
#include <random>

namespace
{

cv::Mat BlockFrame(int width, int height)
{
    cv::Mat frame(height, width, CV_8UC1);
    std::mt19937 random(7);
    for (int by = 0; by < height; by += 9)
        for (int bx = 0; bx < width; bx += 9)
            frame(cv::Rect(bx, by, std::min(9, width - bx), std::min(9, height - by))) = int(random() & 0xff);
    cv::GaussianBlur(frame, frame, cv::Size(3, 3), 0.8);
    return frame;
}

void CornerKeypointsVsHarris(benchmark::State& state)
{
    cv::Mat frame = BlockFrame(640, 480);
    KitImage8 image;
    image.data = frame.data;
    image.width = frame.cols;
    image.height = frame.rows;
    HarrisCornerDetector detector;
    detector.threshold = 2000;
    cv::Mat response, dilated, peaks;
    int theirs = 0;
    TimePair(
        state,
        [&] {
            detector.Detect(image);
            benchmark::DoNotOptimize(detector.keypoints.Count());
        },
        [&] {
            cv::cornerHarris(frame, response, 5, 3, 0.0625);
            cv::dilate(response, dilated, cv::Mat::ones(5, 5, CV_8U));
            cv::compare(response, dilated, peaks, cv::CMP_GE);
            theirs = cv::countNonZero(peaks & (response > 1e-4));
        });
    state.counters["ours_keypoints"] = double(detector.keypoints.Count());
    state.counters["opencv_keypoints"] = double(theirs);
}

} // namespace

BENCHMARK(CornerKeypointsVsHarris)->Unit(benchmark::kMicrosecond);
