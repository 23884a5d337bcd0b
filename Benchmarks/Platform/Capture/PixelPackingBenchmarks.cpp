// The folder camera's BGRA to NV12 packing of a 640 x 480 frame: ours
// against libyuv's ARGBToNV12 (the same byte order, BT.601 video range, 2 x 2
// chroma means) and against our block-by-block routine, in the same
// iterations. Counters: "ratio" ours over the reference.

#include <benchmark/benchmark.h>
#include <libyuv/convert_from_argb.h>

#include <chrono>
#include <random>
#include <vector>

#include "Benchmarks/Platform/PairedTiming.h"
#include "Platform/Capture/CapturePixelPacking.h"

namespace
{
constexpr Capture::FrameSize kSize = {640, 480};

std::vector<uint8_t> NoisyFrame()
{
    std::vector<uint8_t> bgra(size_t(kSize.width) * size_t(kSize.height) * 4);
    std::mt19937 random(5);
    for (uint8_t& byte : bgra)
        byte = uint8_t(random());
    return bgra;
}

void BgraToNv12VsLibyuv(benchmark::State& state)
{
    const std::vector<uint8_t> bgra = NoisyFrame();
    const size_t lumaBytes = size_t(kSize.width) * size_t(kSize.height);
    std::vector<uint8_t> ours(lumaBytes * 3 / 2), theirs(lumaBytes * 3 / 2);
    TimeAgainstReference(
        state, [&] { Capture::BgraToNv12(bgra.data(), kSize, ours.data()); },
        [&] {
            libyuv::ARGBToNV12(bgra.data(), kSize.width * 4, theirs.data(), kSize.width, theirs.data() + lumaBytes,
                               kSize.width, kSize.width, kSize.height);
        });
    benchmark::DoNotOptimize(ours.data());
    benchmark::DoNotOptimize(theirs.data());
}
BENCHMARK(BgraToNv12VsLibyuv);

void BgraToNv12VsBlockByBlock(benchmark::State& state)
{
    const std::vector<uint8_t> bgra = NoisyFrame();
    std::vector<uint8_t> vector(size_t(kSize.width) * size_t(kSize.height) * 3 / 2), plain(vector.size());
    TimeAgainstReference(
        state, [&] { Capture::BgraToNv12(bgra.data(), kSize, vector.data()); },
        [&] { Capture::BgraToNv12Plain(bgra.data(), kSize, plain.data()); });
    benchmark::DoNotOptimize(vector.data());
    benchmark::DoNotOptimize(plain.data());
}
BENCHMARK(BgraToNv12VsBlockByBlock);
}
