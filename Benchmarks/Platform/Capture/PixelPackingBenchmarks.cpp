// The folder camera's BGRA to NV12 packing of a 640 x 480 frame: ours
// against libyuv's ARGBToNV12 (the same byte order, BT.601 video range, 2 x 2
// chroma means) and against our block-by-block routine, in the same
// iterations; and a grey picture file decoded into a frame against the same
// decode by libdeflate. Counters: "ratio" ours over the reference.

#include <benchmark/benchmark.h>
#include <libdeflate.h>
#include <libyuv/convert_from_argb.h>
#include <png.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include <unistd.h>

#include "Benchmarks/Platform/PairedTiming.h"
#include "Platform/Capture/CaptureImageFile.h"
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
        [&] { Capture::BgraToNv12(bgra.data(), kSize, plain.data(), Capture::PackingForm::Plain); });
    benchmark::DoNotOptimize(vector.data());
    benchmark::DoNotOptimize(plain.data());
}
BENCHMARK(BgraToNv12VsBlockByBlock);
}

namespace
{
// A grey camera picture as the demo's sequence has them: a textured print
// with sensor noise, written by libpng at its default settings.
std::string WriteGreyCameraPicture()
{
    const std::string path = "/tmp/zorvo-grey-camera-" + std::to_string(getpid()) + ".png";
    std::vector<uint8_t> levels(size_t(kSize.width) * size_t(kSize.height));
    std::mt19937 random(9);
    std::normal_distribution<float> noise(0.0f, 3.0f);
    for (int y = 0; y < kSize.height; ++y)
        for (int x = 0; x < kSize.width; ++x)
            levels[size_t(y) * kSize.width + x] =
                uint8_t(std::clamp(70.0f + 50.0f * ((x / 17 + y / 29) % 3) + noise(random), 0.0f, 255.0f));
    png_image image;
    std::memset(&image, 0, sizeof(image));
    image.version = PNG_IMAGE_VERSION;
    image.width = uint32_t(kSize.width);
    image.height = uint32_t(kSize.height);
    image.format = PNG_FORMAT_GRAY;
    png_image_write_to_file(&image, path.c_str(), 0, levels.data(), 0, nullptr);
    return path;
}

// The PNG filters of one row of one byte a pixel, undone in place against
// the row above (zeros for the first).
void UnfilterGreyRow(uint8_t filter, uint8_t* row, const uint8_t* above, size_t width)
{
    for (size_t x = 0; x < width; ++x)
    {
        const int left = x > 0 ? row[x - 1] : 0, up = above[x], upLeft = x > 0 ? above[x - 1] : 0;
        int predicted = 0;
        switch (filter)
        {
        case 1: predicted = left; break;
        case 2: predicted = up; break;
        case 3: predicted = (left + up) / 2; break;
        case 4:
        {
            const int p = left + up - upLeft, pa = std::abs(p - left), pb = std::abs(p - up), pc = std::abs(p - upLeft);
            predicted = pa <= pb && pa <= pc ? left : pb <= pc ? up : upLeft;
            break;
        }
        default: break;
        }
        row[x] = uint8_t(row[x] + predicted);
    }
}

// A grey PNG decoded by libdeflate: the file read once, its image data
// inflated and the rows unfiltered, then packed as the folder camera packs.
void DecodeWithLibdeflate(const std::string& path, libdeflate_decompressor* decompressor, std::vector<uint8_t>& file,
                          std::vector<uint8_t>& deflated, std::vector<uint8_t>& inflated, std::vector<uint8_t>& levels,
                          std::vector<uint8_t>& nv12)
{
    std::FILE* stream = std::fopen(path.c_str(), "rb");
    file.resize(1 << 22);
    file.resize(std::fread(file.data(), 1, file.size(), stream));
    std::fclose(stream);
    deflated.clear();
    for (size_t at = 8; at + 12 <= file.size();)
    {
        const uint32_t length = uint32_t(file[at]) << 24 | uint32_t(file[at + 1]) << 16 | uint32_t(file[at + 2]) << 8 |
                                file[at + 3];
        if (std::memcmp(&file[at + 4], "IDAT", 4) == 0)
            deflated.insert(deflated.end(), file.begin() + at + 8, file.begin() + at + 8 + length);
        at += 12 + length;
    }
    size_t written = 0;
    libdeflate_zlib_decompress(decompressor, deflated.data(), deflated.size(), inflated.data(), inflated.size(),
                               &written);
    const size_t width = size_t(kSize.width), height = size_t(kSize.height);
    const std::vector<uint8_t> zeros(width, 0);
    for (size_t y = 0; y < height && (y + 1) * (width + 1) <= written; ++y)
    {
        uint8_t* row = &levels[y * width];
        std::memcpy(row, &inflated[y * (width + 1) + 1], width);
        UnfilterGreyRow(inflated[y * (width + 1)], row, y > 0 ? row - width : zeros.data(), width);
    }
    Capture::GreyToNv12(levels.data(), kSize, nv12.data());
}

// A grey picture file to an NV12 camera frame, as the folder camera does on
// a picture it has not kept, against the same picture decoded by libdeflate.
void GreyPictureToNv12VsLibdeflateDecoder(benchmark::State& state)
{
    const std::string path = WriteGreyCameraPicture();
    std::vector<uint8_t> nv12(Capture::PackedFrameBytes(Capture::kPixelFormatNV12, kSize.width, kSize.height));
    std::vector<uint8_t> referenceNv12(nv12.size()), levels(size_t(kSize.width) * size_t(kSize.height));
    Capture::BgraPicture bgra;
    Capture::GreyPicture grey;
    bool isGrey = false;
    libdeflate_decompressor* decompressor = libdeflate_alloc_decompressor();
    std::vector<uint8_t> file, deflated, inflated(size_t(kSize.width + 1) * size_t(kSize.height));
    TimeAgainstReference(
        state,
        [&] {
            Capture::ReadImageFileKeepingGrey(path, bgra, grey, isGrey);
            Capture::GreyToNv12(grey.pixels.data(), grey.size, nv12.data());
            benchmark::DoNotOptimize(nv12.data());
        },
        [&] {
            DecodeWithLibdeflate(path, decompressor, file, deflated, inflated, levels, referenceNv12);
            benchmark::DoNotOptimize(referenceNv12.data());
        });
    libdeflate_free_decompressor(decompressor);
    std::remove(path.c_str());
    if (!isGrey)
        state.SkipWithError("the picture was not read as grey");
    else if (nv12 != referenceNv12)
        state.SkipWithError("the decoders delivered different frames");
}
}
BENCHMARK(GreyPictureToNv12VsLibdeflateDecoder);
