// The cost a captured frame puts on the player's main thread: our PNG writer
// against libpng's simplified writer at its default settings on the same
// 640 x 960 picture, the writer's row filter against libyuv's alpha drop and
// a vectorised difference writing the same bytes, and a frame handed to the
// write queue against one written in place. Counters: "ratio" ours over the
// reference.

#include <benchmark/benchmark.h>
#include <png.h>
#include <zlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <libyuv/convert_from_argb.h>
#include <unistd.h>

#include "Benchmarks/Platform/PairedTiming.h"
#include "Platform/GLES/GLESPNGWriter.h"
#include "Platform/GLES/PNGRowFilter.h"
#include "Platform/GLES/PNGWriteQueue.h"

namespace
{
constexpr int kWidth = 640;
constexpr int kHeight = 960;

// A camera picture as the demo shows it: grey texture with sensor noise in
// the upper part, flat scene colours and a dark bar below.
std::vector<uint8_t> DemoLikeFrame()
{
    std::vector<uint8_t> rgba(static_cast<size_t>(kWidth) * kHeight * 4);
    std::mt19937 random(7);
    std::normal_distribution<float> noise(0.0f, 2.0f);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
        {
            uint8_t* pixel = &rgba[(static_cast<size_t>(y) * kWidth + x) * 4];
            float grey = 0.0f;
            if (y < 800)
                grey = 90.0f + 60.0f * ((x / 23 + y / 31) % 3) + 0.05f * x + noise(random);
            const bool ball = (x - 320) * (x - 320) + (y - 400) * (y - 400) < 60 * 60;
            pixel[0] = ball ? 40 : static_cast<uint8_t>(std::clamp(grey, 0.0f, 255.0f));
            pixel[1] = ball ? 170 : pixel[0];
            pixel[2] = ball ? 160 : pixel[0];
            pixel[3] = 255;
        }
    return rgba;
}

std::string BenchmarkPath(const char* name)
{
    return "/tmp/zorvo-capture-bench-" + std::to_string(getpid()) + "-" + name;
}

// libpng with the writer's own settings: RGB from RGBA, the sub filter,
// deflate's fastest level.
bool WriteWithLibpng(const std::string& path, const std::vector<uint8_t>& rgba)
{
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr)
        return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    std::vector<png_bytep> rows(kHeight);
    for (int row = 0; row < kHeight; ++row)
        rows[row] = const_cast<png_bytep>(&rgba[static_cast<size_t>(row) * kWidth * 4]);
    png_init_io(png, file);
    png_set_compression_level(png, Z_BEST_SPEED);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_SUB);
    png_set_IHDR(png, info, kWidth, kHeight, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_BASE,
                 PNG_FILTER_TYPE_BASE);
    png_set_rows(png, info, rows.data());
    png_write_png(png, info, PNG_TRANSFORM_STRIP_FILLER_AFTER, nullptr);
    png_destroy_write_struct(&png, &info);
    return std::fclose(file) == 0;
}

long FileBytes(const std::string& path)
{
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr)
        return 0;
    std::fseek(file, 0, SEEK_END);
    const long size = std::ftell(file);
    std::fclose(file);
    return size;
}

// The same frame, filter and deflate level through both encoders; the
// counters give both files' sizes.
void PNGWriterVsLibpng(benchmark::State& state)
{
    const std::vector<uint8_t> frame = DemoLikeFrame();
    const std::string ours = BenchmarkPath("ours.png"), reference = BenchmarkPath("reference.png");
    std::string error;
    TimeAgainstReference(
        state, [&] { benchmark::DoNotOptimize(GLES::WriteRGBAPixelsToPNG(ours, kWidth, kHeight, frame.data(), error)); },
        [&] { benchmark::DoNotOptimize(WriteWithLibpng(reference, frame)); });
    state.counters["ours_KB"] = static_cast<double>(FileBytes(ours)) / 1024.0;
    state.counters["reference_KB"] = static_cast<double>(FileBytes(reference)) / 1024.0;
    std::remove(ours.c_str());
    std::remove(reference.c_str());
}
BENCHMARK(PNGWriterVsLibpng)->Unit(benchmark::kMillisecond);

// The reference's second pass: the sub filter over packed RGB, a loop the
// compiler vectorises.
__attribute__((optimize("O3"))) void SubtractLeftPixels(const uint8_t* rgb, size_t bytes, uint8_t* out)
{
    for (size_t at = 0; at < 3 && at < bytes; ++at)
        out[at] = rgb[at];
    for (size_t at = 3; at < bytes; ++at)
        out[at] = static_cast<uint8_t>(rgb[at] - rgb[at - 3]);
}

void SubFilterVsLibyuvAndVectorLoop(benchmark::State& state)
{
    const std::vector<uint8_t> frame = DemoLikeFrame();
    const size_t rowBytes = static_cast<size_t>(kWidth) * 3;
    std::vector<uint8_t> ours(rowBytes * kHeight), packed(rowBytes * kHeight), reference(rowBytes * kHeight);
    TimeAgainstReference(
        state,
        [&] {
            for (int y = 0; y < kHeight; ++y)
                GLES::SubFilterOpaqueRow(&frame[static_cast<size_t>(y) * kWidth * 4], kWidth, &ours[y * rowBytes]);
            benchmark::DoNotOptimize(ours.data());
        },
        [&] {
            // libyuv's "ARGB" and "RGB24" name the bytes from the last: it keeps the first three in order.
            libyuv::ARGBToRGB24(frame.data(), kWidth * 4, packed.data(), static_cast<int>(rowBytes), kWidth, kHeight);
            for (int y = 0; y < kHeight; ++y)
                SubtractLeftPixels(&packed[y * rowBytes], rowBytes, &reference[y * rowBytes]);
            benchmark::DoNotOptimize(reference.data());
        });
    if (ours != reference)
        state.SkipWithError("the filter and the reference wrote different bytes");
}
BENCHMARK(SubFilterVsLibyuvAndVectorLoop)->Unit(benchmark::kMicrosecond);

// The main thread's part of a captured frame at the demo's pace: handing the
// pixels to the queue (which waits only when its writers fall behind) against
// encoding them in place. The frame's pause between them is not timed.
void QueuedCaptureVsInline(benchmark::State& state)
{
    using Clock = std::chrono::steady_clock;
    const std::vector<uint8_t> frame = DemoLikeFrame();
    GLES::PNGWriteQueue queue;
    const std::string queued = BenchmarkPath("queued.png"), inlined = BenchmarkPath("inline.png");
    std::string error;
    double queuedSeconds = 0.0, inlineSeconds = 0.0;
    for (auto _ : state)
    {
        const auto t0 = Clock::now();
        std::vector<uint8_t> pixels = queue.TakeBuffer();
        pixels.assign(frame.begin(), frame.end());
        queue.Submit(queued, std::move(pixels), kWidth, kHeight);
        const auto t1 = Clock::now();
        benchmark::DoNotOptimize(GLES::WriteRGBAPixelsToPNG(inlined, kWidth, kHeight, frame.data(), error));
        const auto t2 = Clock::now();
        queuedSeconds += std::chrono::duration<double>(t1 - t0).count();
        inlineSeconds += std::chrono::duration<double>(t2 - t1).count();
        std::this_thread::sleep_for(std::chrono::milliseconds(33));
    }
    queue.Flush();
    state.counters["ratio"] = inlineSeconds > 0.0 ? queuedSeconds / inlineSeconds : 0.0;
    state.counters["ours_ms"] = benchmark::Counter(queuedSeconds * 1e3, benchmark::Counter::kAvgIterations);
    state.counters["reference_ms"] = benchmark::Counter(inlineSeconds * 1e3, benchmark::Counter::kAvgIterations);
    std::remove(queued.c_str());
    std::remove(inlined.c_str());
}
BENCHMARK(QueuedCaptureVsInline)->Unit(benchmark::kMillisecond)->Iterations(30);
}
