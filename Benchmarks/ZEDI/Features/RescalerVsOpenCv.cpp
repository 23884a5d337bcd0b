// The filtered image rescaler (Lanczos-3, tables prepared once) beside
// cv::resize(INTER_LANCZOS4) on the same textured frame, 640x480 to 453x339
// and 1280x720 to 906x509. Counter "ratio": our time over OpenCV's. One thread.

#include "ZEDI/Features/ImageRescaler.h"

#include "../PairedTiming.h"

#include <benchmark/benchmark.h>
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>

#include <cmath>
#include <random>

namespace
{

cv::Mat TexturedFrame(int width, int height)
{
    cv::Mat frame(height, width, CV_8UC1);
    std::mt19937 random(99);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            frame.at<uint8_t>(y, x) = cv::saturate_cast<uint8_t>(
                128 + 60 * std::sin(x * 0.05) * std::cos(y * 0.07) + int(random() % 25) - 12);
    return frame;
}

void RescalerVsLanczos(benchmark::State& state)
{
    const int width = int(state.range(0));
    const int height = width == 640 ? 480 : 720;
    const int dstWidth = width * 453 / 640;
    const int dstHeight = height * 339 / 480;
    cv::Mat frame = TexturedFrame(width, height);
    cv::Mat ours(dstHeight, dstWidth, CV_8UC1);
    cv::Mat theirs;
    KitImage8 source;
    source.data = frame.data;
    source.width = width;
    source.height = height;
    KitImage8 destination;
    destination.data = ours.data;
    destination.width = dstWidth;
    destination.height = dstHeight;
    ImageRescaler rescaler;
    rescaler.Prepare(width, height, dstWidth, dstHeight, kRescaleLanczos3);
    TimePair(
        state,
        [&] {
            rescaler.Apply(source, &destination);
            benchmark::DoNotOptimize(ours.data);
        },
        [&] { cv::resize(frame, theirs, cv::Size(dstWidth, dstHeight), 0, 0, cv::INTER_LANCZOS4); });
}

} // namespace

BENCHMARK(RescalerVsLanczos)->Arg(640)->Arg(1280)->Unit(benchmark::kMicrosecond);
