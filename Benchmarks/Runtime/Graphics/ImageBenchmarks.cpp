// Image work of the texture code on 512 x 512 and 1024 x 1024 images:
// format conversion and point or filtered resampling against pixman, the
// mip-chain build, DXT pixel reads, PVRTC decoding throughput, and PNG decoding against
// libpng's own simplified reader.

#include <cstdint>
#include <cstring>
#include <vector>

#include <benchmark/benchmark.h>
#include <pixman.h>
#include <png.h>

#include "Benchmarks/Platform/PairedTiming.h"
#include "Platform/Blit/Blitter.h"
#include "Runtime/Graphics/Image/ImageConversion.h"
#include "Runtime/Graphics/Image/TextureFormat.h"
#include "Runtime/Graphics/Image/ImageBlit.h"
#include "Runtime/Graphics/Image/ImageCodecs.h"
#include "Runtime/Graphics/Image/ImageDecompression.h"
#include "Runtime/Graphics/Image/ImagePixels.h"
#include "Runtime/Graphics/Image/PVRTCDecoder.h"
#include "Tests/Platform/Foundation/NoiseBytes.h"

namespace
{
// A smooth picture with some detail, RGBA32 bytes.
std::vector<uint8_t> MakePicture(int side)
{
    std::vector<uint8_t> pixels(static_cast<size_t>(side) * side * 4);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
        {
            uint8_t* p = &pixels[(static_cast<size_t>(y) * side + x) * 4];
            p[0] = static_cast<uint8_t>(x * 255 / side);
            p[1] = static_cast<uint8_t>(y * 255 / side);
            p[2] = static_cast<uint8_t>((x ^ y) & 0xFF);
            p[3] = 255;
        }
    return pixels;
}

ImageReference View(std::vector<uint8_t>& pixels, int side, int format)
{
    return ImageReference(side, side, GetRowBytesFromWidthAndFormat(side, format), format, pixels.data());
}

void SetPixelCounter(benchmark::State& state, int64_t pixelsPerIteration)
{
    state.counters["MPix"] = benchmark::Counter(static_cast<double>(pixelsPerIteration) * state.iterations() / 1e6,
                                                  benchmark::Counter::kIsRate);
}

// RGBA32 bytes are a8b8g8r8 words on this little-endian host.
pixman_image_t* PixmanImage(std::vector<uint8_t>& pixels, int side, pixman_format_code_t format, int bytesPerPixel)
{
    return pixman_image_create_bits(format, side, side, reinterpret_cast<uint32_t*>(pixels.data()), side * bytesPerPixel);
}

// A captured frame's read-back turned top-down in place (640 x 960 RGBA, the
// phone's screen), against one copy of the same bytes: the plain limit.
void ReadBackRowsFlippedVsCopy(benchmark::State& state)
{
    const size_t rowBytes = 640 * 4;
    const size_t rows = 960;
    std::vector<uint8_t> frame = NoiseBytes(rowBytes * rows, 7u);
    std::vector<uint8_t> copied(frame.size());
    const Blit::PixelFormat rgba(32, 0x000000FFu, 0x0000FF00u, 0x00FF0000u, 0xFF000000u);
    TimeAgainstReference(
        state,
        [&] {
            Blit::FlipVertical({640, static_cast<int>(rows), static_cast<int>(rowBytes), rgba, frame.data()});
            benchmark::DoNotOptimize(frame.data());
        },
        [&] {
            std::memcpy(copied.data(), frame.data(), copied.size());
            benchmark::DoNotOptimize(copied.data());
        });
    SetPixelCounter(state, static_cast<int64_t>(rows) * 640);
}

// Both sides in the same iterations; the "ratio" counter is ours over pixman's.
// pixman's fast path packs these bytes into b5g6r5 (its r5g6b5 from this
// source takes the general path): the same work with the channels' places
// swapped, and the reference to meet.
void ConvertToRGB565VsPixman(benchmark::State& state)
{
    const int side = static_cast<int>(state.range(0));
    std::vector<uint8_t> source = MakePicture(side);
    std::vector<uint8_t> destination(static_cast<size_t>(side) * side * 2);
    std::vector<uint8_t> pixmanDestination(destination.size());
    const ImageReference from = View(source, side, kTexFormatRGBA32);
    ImageReference to = View(destination, side, kTexFormatRGB565);
    pixman_image_t* pixmanFrom = PixmanImage(source, side, PIXMAN_a8b8g8r8, 4);
    pixman_image_t* pixmanTo = PixmanImage(pixmanDestination, side, PIXMAN_b5g6r5, 2);
    TimeAgainstReference(
        state,
        [&] {
            BlitImage(from, to, ImageBlitMode::kCopy);
            benchmark::DoNotOptimize(destination.data());
        },
        [&] {
            pixman_image_composite32(PIXMAN_OP_SRC, pixmanFrom, nullptr, pixmanTo, 0, 0, 0, 0, 0, 0, side, side);
            benchmark::DoNotOptimize(pixmanDestination.data());
        });
    pixman_image_unref(pixmanFrom);
    pixman_image_unref(pixmanTo);
    SetPixelCounter(state, static_cast<int64_t>(side) * side);
}

// Resampling to three quarters of the side, as uploads of non-power-of-two
// images do, against pixman's filter of the same kind.
void ResampleVsPixman(benchmark::State& state, ImageBlitMode mode, pixman_filter_t filter)
{
    const int side = static_cast<int>(state.range(0));
    const int target = side * 3 / 4;
    std::vector<uint8_t> source = MakePicture(side);
    std::vector<uint8_t> destination(static_cast<size_t>(target) * target * 4);
    std::vector<uint8_t> pixmanDestination(destination.size());
    const ImageReference from = View(source, side, kTexFormatRGBA32);
    ImageReference to = View(destination, target, kTexFormatRGBA32);
    pixman_image_t* pixmanFrom = PixmanImage(source, side, PIXMAN_a8b8g8r8, 4);
    pixman_image_t* pixmanTo = PixmanImage(pixmanDestination, target, PIXMAN_a8b8g8r8, 4);
    pixman_transform_t transform;
    pixman_transform_init_scale(&transform, pixman_double_to_fixed(4.0 / 3.0), pixman_double_to_fixed(4.0 / 3.0));
    pixman_image_set_transform(pixmanFrom, &transform);
    pixman_image_set_filter(pixmanFrom, filter, nullptr, 0);
    TimeAgainstReference(
        state,
        [&] {
            BlitImage(from, to, mode);
            benchmark::DoNotOptimize(destination.data());
        },
        [&] {
            pixman_image_composite32(PIXMAN_OP_SRC, pixmanFrom, nullptr, pixmanTo, 0, 0, 0, 0, 0, 0, target, target);
            benchmark::DoNotOptimize(pixmanDestination.data());
        });
    pixman_image_unref(pixmanFrom);
    pixman_image_unref(pixmanTo);
    SetPixelCounter(state, static_cast<int64_t>(target) * target);
}

void ResamplePointVsPixman(benchmark::State& state)
{
    ResampleVsPixman(state, ImageBlitMode::kPoint, PIXMAN_FILTER_NEAREST);
}

void ResampleFilteredVsPixman(benchmark::State& state)
{
    ResampleVsPixman(state, ImageBlitMode::kFiltered, PIXMAN_FILTER_BILINEAR);
}

void BuildMipChain(benchmark::State& state)
{
    const int side = static_cast<int>(state.range(0));
    int64_t chainBytes = 0;
    CalculateMipMapsSize(side, side, kTexFormatRGBA32, chainBytes);
    std::vector<uint8_t> chain(static_cast<size_t>(chainBytes));
    const std::vector<uint8_t> picture = MakePicture(side);
    std::copy(picture.begin(), picture.end(), chain.begin());
    for (auto _ : state)
    {
        CreateMipMap(chain.data(), side, side, kTexFormatRGBA32);
        benchmark::DoNotOptimize(chain.data());
    }
    SetPixelCounter(state, static_cast<int64_t>(side) * side);
}

// A square image of noise blocks: every mode and colour kind appears.
std::vector<uint8_t> NoiseBlocks(int side, int format)
{
    return NoiseBytes(static_cast<size_t>(CalculateImageSize(side, side, format)), 2463534242u);
}

void DecodePVRTC(benchmark::State& state, int format)
{
    constexpr int kSide = 512;
    const std::vector<uint8_t> blocks = NoiseBlocks(kSide, format);
    std::vector<uint8_t> rgba(static_cast<size_t>(kSide) * kSide * 4);
    for (auto _ : state)
    {
        DecompressPVRTC(format, kSide, kSide, blocks.data(), rgba.data());
        benchmark::DoNotOptimize(rgba.data());
    }
    SetPixelCounter(state, static_cast<int64_t>(kSide) * kSide);
}

// Reading a DXT5 level as float colours: the rectangle read decodes each
// block once; the single-pixel loop beside it decodes a block per pixel, as
// rectangle reads used to.
void ReadDXTPixels(benchmark::State& state, bool rectangle)
{
    constexpr int kSide = 256;
    const std::vector<uint8_t> blocks = NoiseBlocks(kSide, kTexFormatDXT5);
    std::vector<ColorRGBAf> colours(static_cast<size_t>(kSide) * kSide);
    for (auto _ : state)
    {
        if (rectangle)
            ImageGetPixels(blocks.data(), kSide, kSide, kTexFormatDXT5, 0, 0, kSide, kSide, colours.data());
        else
            for (int y = 0; y < kSide; ++y)
                for (int x = 0; x < kSide; ++x)
                    colours[static_cast<size_t>(y) * kSide + x] =
                        ColorRGBAf(ImageGetPixel(blocks.data(), kSide, kSide, kTexFormatDXT5, kImageWrapClamp, x, y));
        benchmark::DoNotOptimize(colours.data());
    }
    SetPixelCounter(state, static_cast<int64_t>(kSide) * kSide);
}

void ReadDXTPixelsByRectangle(benchmark::State& state) { ReadDXTPixels(state, true); }
void ReadDXTPixelsOneByOne(benchmark::State& state) { ReadDXTPixels(state, false); }

void DecodePVRTC2Bit(benchmark::State& state) { DecodePVRTC(state, kTexFormatPVRTC_RGBA2); }
void DecodePVRTC4Bit(benchmark::State& state) { DecodePVRTC(state, kTexFormatPVRTC_RGBA4); }

std::vector<uint8_t> MakePNG(int side)
{
    std::vector<uint8_t> pixels = MakePicture(side);
    std::vector<uint8_t> png;
    EncodeImageToPNG(View(pixels, side, kTexFormatRGBA32), png);
    return png;
}

void DecodePNG(benchmark::State& state)
{
    const std::vector<uint8_t> png = MakePNG(static_cast<int>(state.range(0)));
    for (auto _ : state)
    {
        DecodedImage image;
        if (!DecodePNGImage(png.data(), png.size(), image))
            state.SkipWithError("decode failed");
        benchmark::DoNotOptimize(image.pixels.data());
    }
    SetPixelCounter(state, state.range(0) * state.range(0));
}

void DecodePNGSimplified(benchmark::State& state)
{
    const std::vector<uint8_t> png = MakePNG(static_cast<int>(state.range(0)));
    std::vector<uint8_t> pixels;
    for (auto _ : state)
    {
        png_image image{};
        image.version = PNG_IMAGE_VERSION;
        if (!png_image_begin_read_from_memory(&image, png.data(), png.size()))
            state.SkipWithError("header failed");
        image.format = PNG_FORMAT_ARGB;
        pixels.resize(PNG_IMAGE_SIZE(image));
        // A negative stride gives bottom-up rows, as textures store them.
        if (!png_image_finish_read(&image, nullptr, pixels.data(), -static_cast<png_int_32>(PNG_IMAGE_ROW_STRIDE(image)),
                                   nullptr))
            state.SkipWithError("decode failed");
        benchmark::DoNotOptimize(pixels.data());
    }
    SetPixelCounter(state, state.range(0) * state.range(0));
}
}

BENCHMARK(ReadBackRowsFlippedVsCopy);
BENCHMARK(ConvertToRGB565VsPixman)->Arg(512)->Arg(1024);
BENCHMARK(ResamplePointVsPixman)->Arg(512)->Arg(1024);
BENCHMARK(ResampleFilteredVsPixman)->Arg(512)->Arg(1024);
BENCHMARK(BuildMipChain)->Arg(512)->Arg(1024);
BENCHMARK(ReadDXTPixelsByRectangle);
BENCHMARK(ReadDXTPixelsOneByOne);
BENCHMARK(DecodePVRTC2Bit);
BENCHMARK(DecodePVRTC4Bit);
BENCHMARK(DecodePNG)->Arg(512)->Arg(1024);
BENCHMARK(DecodePNGSimplified)->Arg(512)->Arg(1024);
