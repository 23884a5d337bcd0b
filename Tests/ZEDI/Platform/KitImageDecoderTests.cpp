#include "ZEDI/Platform/KitImageDecoder.h"

#include "ZEDI/Platform/KitCameraImage.h"
#include "ZEDI/Platform/KitPixelFormat.h"
#include "ZEDI/Platform/KitPlatform.h"

#include <gtest/gtest.h>
#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <jpeglib.h>

namespace {

using Bytes = std::vector<uint8_t>;

Bytes Gradient(int width, int height, int channels)
{
    Bytes pixels(size_t(width) * height * channels);
    for (size_t i = 0; i < pixels.size(); ++i) {
        pixels[i] = uint8_t(i * 37 + i / 7);
    }
    return pixels;
}

Bytes WritePng(int width, int height, uint32_t format, const Bytes& pixels)
{
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = png_uint_32(width);
    image.height = png_uint_32(height);
    image.format = format;
    png_alloc_size_t size = 0;
    EXPECT_NE(png_image_write_to_memory(&image, nullptr, &size, 0, pixels.data(), 0, nullptr), 0);
    Bytes file(size);
    EXPECT_NE(png_image_write_to_memory(&image, file.data(), &size, 0, pixels.data(), 0, nullptr), 0);
    file.resize(size);
    return file;
}

// A flat-coloured RGB JPEG of the given size.
Bytes WriteJpeg(int width, int height, uint8_t red, uint8_t green, uint8_t blue)
{
    jpeg_compress_struct encoder;
    jpeg_error_mgr errors;
    encoder.err = jpeg_std_error(&errors);
    jpeg_create_compress(&encoder);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&encoder, &buffer, &size);
    encoder.image_width = JDIMENSION(width);
    encoder.image_height = JDIMENSION(height);
    encoder.input_components = 3;
    encoder.in_color_space = JCS_RGB;
    jpeg_set_defaults(&encoder);
    jpeg_set_quality(&encoder, 95, TRUE);
    jpeg_start_compress(&encoder, TRUE);
    Bytes row(size_t(width) * 3);
    for (int x = 0; x < width; ++x) {
        row[size_t(x) * 3] = red;
        row[size_t(x) * 3 + 1] = green;
        row[size_t(x) * 3 + 2] = blue;
    }
    while (encoder.next_scanline < encoder.image_height) {
        JSAMPROW line = row.data();
        jpeg_write_scanlines(&encoder, &line, 1);
    }
    jpeg_finish_compress(&encoder);
    Bytes file(buffer, buffer + size);
    jpeg_destroy_compress(&encoder);
    std::free(buffer);
    return file;
}

Bytes Text(const std::string& text)
{
    return Bytes(text.begin(), text.end());
}

const Bytes kPgmPixels = {0, 1, 2, 3, 250, 251, 254, 255};

Bytes BinaryPgm()
{
    Bytes file = Text("P5\n# written by the library\n4 2\n255\n");
    file.insert(file.end(), kPgmPixels.begin(), kPgmPixels.end());
    return file;
}

struct Decoded {
    int result;
    int32_t code;
    KitCameraImage image;
};

Decoded Decode(const Bytes& file, KitCameraImage image, int allocate, uint32_t alignment, int headerOnly)
{
    KitTakeError();
    const int result = KitDecodeImage(&image, file.data(), file.size(), 0, allocate, alignment, headerOnly);
    return {result, KitTakeError(), image};
}

Bytes PixelsOf(const KitCameraImage& image)
{
    return Bytes(image.pixels, image.pixels + image.bufferSize);
}

}  // namespace

TEST(KitImageDecoderTest, PngHeaderOnlyGivesSizeFormatAndLengthWithoutPixels)
{
    struct Case {
        uint32_t pngFormat;
        int channels;
        uint32_t expectedFormat;
    };
    const Case cases[] = {{PNG_FORMAT_RGB, 3, kKitPixelRgb888},
                          {PNG_FORMAT_RGBA, 4, kKitPixelRgba8888},
                          {PNG_FORMAT_GRAY, 1, kKitPixelUnknown}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.channels);
        const Bytes file = WritePng(5, 3, c.pngFormat, Gradient(5, 3, c.channels));
        const Decoded header = Decode(file, KitCameraImage{}, 0, 16, 1);
        ASSERT_EQ(header.result, 0);
        EXPECT_EQ(header.image.width, 5);
        EXPECT_EQ(header.image.height, 3);
        EXPECT_EQ(header.image.format, c.expectedFormat);
        EXPECT_EQ(header.image.bufferSize, uint32_t(5 * 3 * c.channels));
        EXPECT_EQ(header.image.pixels, nullptr);
    }
}

TEST(KitImageDecoderTest, PngPixelsDecodeIntoANewAlignedBufferOrTheCallersBuffer)
{
    const Bytes pixels = Gradient(7, 5, 4);
    const Bytes file = WritePng(7, 5, PNG_FORMAT_RGBA, pixels);
    const Decoded allocated = Decode(file, KitCameraImage{}, 1, 64, 0);
    ASSERT_EQ(allocated.result, 0);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(allocated.image.pixels) % 64, 0u);
    EXPECT_EQ(PixelsOf(allocated.image), pixels);
    KitSystemAlignedFree(allocated.image.pixels);

    Bytes own(pixels.size() + 4, 0xEE);
    KitCameraImage caller{};
    caller.pixels = own.data();
    caller.bufferSize = uint32_t(pixels.size());
    caller.stride = 99;
    const Decoded into = Decode(file, caller, 0, 1, 0);
    ASSERT_EQ(into.result, 0);
    EXPECT_EQ(into.image.pixels, own.data());
    EXPECT_EQ(Bytes(own.begin(), own.begin() + long(pixels.size())), pixels);
    EXPECT_EQ(own[pixels.size()], 0xEE);
    EXPECT_EQ(into.image.stride, 99);
}

TEST(KitImageDecoderTest, CallerBufferSmallerThanThePixelsIsRefused)
{
    const Bytes rgb = WritePng(4, 4, PNG_FORMAT_RGB, Gradient(4, 4, 3));
    for (const Bytes& file : {rgb, BinaryPgm()}) {
        Bytes own(64, 0xEE);
        KitCameraImage caller{};
        caller.pixels = own.data();
        caller.bufferSize = 7;
        const Decoded refused = Decode(file, caller, 0, 1, 0);
        EXPECT_EQ(refused.result, -1);
        EXPECT_EQ(refused.code, kKitErrorInvalidState);
        EXPECT_EQ(own, Bytes(64, 0xEE));
    }
}

TEST(KitImageDecoderTest, JpegHeaderAndPixels)
{
    const Bytes file = WriteJpeg(640, 480, 200, 100, 50);
    const Decoded header = Decode(file, KitCameraImage{}, 0, 16, 1);
    ASSERT_EQ(header.result, 0);
    EXPECT_EQ(header.image.width, 640);
    EXPECT_EQ(header.image.height, 480);
    EXPECT_EQ(header.image.format, uint32_t(kKitPixelRgb888));
    EXPECT_EQ(header.image.bufferSize, 640u * 480u * 3u);
    EXPECT_EQ(header.image.pixels, nullptr);

    const Decoded decoded = Decode(file, KitCameraImage{}, 1, 16, 0);
    ASSERT_EQ(decoded.result, 0);
    for (size_t i : {size_t(0), size_t(640 * 240 + 320), size_t(640 * 480 - 1)}) {
        EXPECT_NEAR(decoded.image.pixels[i * 3], 200, 3);
        EXPECT_NEAR(decoded.image.pixels[i * 3 + 1], 100, 3);
        EXPECT_NEAR(decoded.image.pixels[i * 3 + 2], 50, 3);
    }
    KitSystemAlignedFree(decoded.image.pixels);
}

TEST(KitImageDecoderTest, DamagedPngDataFailsAndFreesItsBuffer)
{
    Bytes file = WritePng(16, 16, PNG_FORMAT_RGB, Gradient(16, 16, 3));
    file.resize(file.size() - 40);
    const Decoded damaged = Decode(file, KitCameraImage{}, 1, 16, 0);
    EXPECT_EQ(damaged.result, -1);
    EXPECT_EQ(damaged.code, kKitErrorInvalidState);
    EXPECT_EQ(damaged.image.pixels, nullptr);
}

TEST(KitImageDecoderTest, BinaryAndAsciiPgmGiveTheSameGreyImage)
{
    const Bytes ascii = Text("P2\n# written by the library\n4 2\n255\n0 1 2 3\n250 251\n254 255\n");
    for (const Bytes& file : {BinaryPgm(), ascii}) {
        const Decoded decoded = Decode(file, KitCameraImage{}, 1, 16, 0);
        ASSERT_EQ(decoded.result, 0);
        EXPECT_EQ(decoded.image.width, 4);
        EXPECT_EQ(decoded.image.height, 2);
        EXPECT_EQ(decoded.image.stride, 4);
        EXPECT_EQ(decoded.image.bufferSize, 8u);
        EXPECT_EQ(decoded.image.format, uint32_t(kKitPixelGrey8));
        EXPECT_EQ(PixelsOf(decoded.image), kPgmPixels);
        KitSystemAlignedFree(decoded.image.pixels);
    }
    const Decoded header = Decode(BinaryPgm(), KitCameraImage{}, 0, 16, 1);
    ASSERT_EQ(header.result, 0);
    EXPECT_EQ(header.image.bufferSize, 8u);
    EXPECT_EQ(header.image.pixels, nullptr);
}

TEST(KitImageDecoderTest, AsciiPgmKeepsTheLowByteAndSplitsLongDigitRuns)
{
    // 300 keeps its low byte; a run of 17 digits is read as 15 digits and 2.
    const Bytes file = Text("P2\n# c\n3 1\n255\n300,123456789012345" "42\n");
    const Decoded decoded = Decode(file, KitCameraImage{}, 1, 1, 0);
    ASSERT_EQ(decoded.result, 0);
    EXPECT_EQ(PixelsOf(decoded.image), (Bytes{uint8_t(300 & 0xFF), uint8_t(123456789012345ULL & 0xFF), 42}));
    KitSystemAlignedFree(decoded.image.pixels);
}

TEST(KitImageDecoderTest, PgmHeadersAreReadAsTheLibrarysReaderReadsThem)
{
    const struct {
        const char* what;
        const char* header;
    } cases[] = {
        {"no comment line", "P5\n4 2\n255\n"},
        {"sides on two lines", "P5\n4\n2\n255\n"},
        {"comments on several lines", "P5\n# one\n\n# two\n4 2 # sides\n255\n"},
        {"maximum of which three characters count", "P5\n4 2\n2550\n"},
    };
    for (const auto& c : cases) {
        Bytes file = Text(c.header);
        file.insert(file.end(), kPgmPixels.begin(), kPgmPixels.end());
        const Decoded decoded = Decode(file, KitCameraImage{}, 1, 16, 0);
        ASSERT_EQ(decoded.result, 0) << c.what;
        EXPECT_EQ(decoded.image.width, 4) << c.what;
        EXPECT_EQ(decoded.image.height, 2) << c.what;
        EXPECT_EQ(PixelsOf(decoded.image), kPgmPixels) << c.what;
        KitSystemAlignedFree(decoded.image.pixels);
    }
}

TEST(KitImageDecoderTest, OnlyTheLowThirtyTwoBitsOfTheLengthCount)
{
    const Bytes file = BinaryPgm();
    KitCameraImage image{};
    const uint64_t length = (uint64_t(1) << 32) | file.size();
    ASSERT_EQ(KitDecodeImage(&image, file.data(), length, 0, 1, 8, 0), 0);
    EXPECT_EQ(PixelsOf(image), kPgmPixels);
    KitSystemAlignedFree(image.pixels);
}

TEST(KitImageDecoderTest, RefusalsAndTheirCodes)
{
    uint8_t pixels[16] = {};
    KitCameraImage withPixels{};
    withPixels.pixels = pixels;
    withPixels.bufferSize = sizeof(pixels);
    const Bytes pgm = BinaryPgm();

    struct Case {
        const char* what;
        Bytes file;
        KitCameraImage image;
        int allocate;
        uint32_t alignment;
        int headerOnly;
    };
    Bytes truncated = pgm;
    truncated.resize(truncated.size() - 1);
    const Case cases[] = {
        {"alignment 3", pgm, withPixels, 0, 3, 0},
        {"alignment 512", pgm, withPixels, 0, 512, 0},
        {"alignment 0", pgm, withPixels, 0, 0, 0},
        {"nowhere to write", pgm, KitCameraImage{}, 0, 16, 0},
        {"bad magic", Text("P6\n# c\n4 2\n255\n12345678"), withPixels, 0, 16, 0},
        {"not an image", Text("hello world"), withPixels, 0, 16, 0},
        {"too wide", Text("P5\n# c\n100001 1\n255\n"), withPixels, 0, 16, 1},
        {"negative", Text("P5\n# c\n-1 1\n255\n"), withPixels, 0, 16, 1},
        {"maximum not 255", Text("P5\n# c\n4 2\n254\n12345678"), withPixels, 0, 16, 0},
        {"no size", Text("P5\n# c\nfour two\n255\n12345678"), withPixels, 0, 16, 0},
        {"missing lines", Text("P5\n# c\n4 2\n"), withPixels, 0, 16, 1},
        {"short binary data", truncated, withPixels, 0, 16, 0},
        {"short ascii data", Text("P2\n# c\n4 2\n255\n1 2 3 4 5 6 7\n"), withPixels, 0, 16, 0},
        {"a comment line without its mark", Text("P5\nc\n4 2\n255\n12345678"), withPixels, 0, 16, 0},
        {"more pixels than bytes, header only", Text("P5\n100000 100000\n255\nab"), withPixels, 0, 16, 1},
    };
    for (const Case& c : cases) {
        const Decoded refused = Decode(c.file, c.image, c.allocate, c.alignment, c.headerOnly);
        EXPECT_EQ(refused.result, -1) << c.what;
        EXPECT_EQ(refused.code, kKitErrorInvalidState) << c.what;
    }
    KitTakeError();
    EXPECT_EQ(KitDecodeImage(nullptr, pgm.data(), pgm.size(), 0, 1, 16, 0), -1);
    EXPECT_EQ(KitTakeError(), kKitErrorInvalidArgument);
    EXPECT_EQ(KitDecodeImage(&withPixels, nullptr, pgm.size(), 0, 1, 16, 0), -1);
    EXPECT_EQ(KitTakeError(), kKitErrorInvalidState);
    EXPECT_EQ(KitDecodeImage(&withPixels, pgm.data(), 0, 0, 1, 16, 0), -1);
    EXPECT_EQ(KitTakeError(), kKitErrorInvalidState);
    // The alignment is checked before the record.
    EXPECT_EQ(KitDecodeImage(nullptr, pgm.data(), pgm.size(), 0, 1, 3, 0), -1);
    EXPECT_EQ(KitTakeError(), kKitErrorInvalidState);
}
