#include <gtest/gtest.h>

#include <jpeglib.h>
#include <png.h>
#include <zlib.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "Runtime/Graphics/Image/TextureFormat.h"
#include "Runtime/Graphics/Image/ImageCodecs.h"
#include "Tests/Support/LogRecorder.h"

namespace
{
std::vector<uint8_t> EncodeRGBA32(int width, int height, std::vector<uint8_t> pixels)
{
    ImageReference image(width, height, width * 4, kTexFormatRGBA32, pixels.data());
    std::vector<uint8_t> file;
    EXPECT_TRUE(EncodeImageToPNG(image, file));
    return file;
}

// Rewrites the header's width and height and its checksum.
std::vector<uint8_t> WithHeaderSize(std::vector<uint8_t> file, uint32_t width, uint32_t height)
{
    const size_t ihdr = 12;
    for (int i = 0; i < 4; ++i)
    {
        file[ihdr + 4 + i] = static_cast<uint8_t>(width >> (24 - 8 * i));
        file[ihdr + 8 + i] = static_cast<uint8_t>(height >> (24 - 8 * i));
    }
    const uint32_t crc = static_cast<uint32_t>(crc32(0, file.data() + ihdr, 17));
    for (int i = 0; i < 4; ++i)
        file[ihdr + 17 + i] = static_cast<uint8_t>(crc >> (24 - 8 * i));
    return file;
}

// A JPEG made by the library itself, rows given top first.
std::vector<uint8_t> EncodeJPEG(int width, int height, int components, const std::vector<uint8_t>& topFirst)
{
    jpeg_compress_struct compressor{};
    jpeg_error_mgr errors{};
    compressor.err = jpeg_std_error(&errors);
    jpeg_create_compress(&compressor);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&compressor, &buffer, &size);
    compressor.image_width = width;
    compressor.image_height = height;
    compressor.input_components = components;
    compressor.in_color_space = components == 3 ? JCS_RGB : JCS_GRAYSCALE;
    jpeg_set_defaults(&compressor);
    jpeg_set_quality(&compressor, 100, TRUE);
    jpeg_start_compress(&compressor, TRUE);
    while (compressor.next_scanline < compressor.image_height)
    {
        JSAMPROW row = const_cast<JSAMPROW>(topFirst.data() + compressor.next_scanline * width * components);
        jpeg_write_scanlines(&compressor, &row, 1);
    }
    jpeg_finish_compress(&compressor);
    std::vector<uint8_t> file(buffer, buffer + size);
    jpeg_destroy_compress(&compressor);
    std::free(buffer);
    return file;
}

void ExpectNear(const uint8_t* pixel, std::initializer_list<int> expected)
{
    int channel = 0;
    for (int value : expected)
        EXPECT_NEAR(pixel[channel++], value, 3) << "channel " << channel - 1;
}

void AppendBytes(png_structp png, png_bytep data, png_size_t count)
{
    std::vector<uint8_t>& bytes = *static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
    bytes.insert(bytes.end(), data, data + count);
}

// A 2 x 1 8-bit grey PNG whose transparency chunk makes grey value 10 clear.
std::vector<uint8_t> GreyWithTransparency()
{
    std::vector<uint8_t> bytes;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_set_write_fn(png, &bytes, AppendBytes, nullptr);
    png_set_IHDR(png, info, 2, 1, 8, PNG_COLOR_TYPE_GRAY, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_color_16 transparent{};
    transparent.gray = 10;
    png_set_tRNS(png, info, nullptr, 0, &transparent);
    png_write_info(png, info);
    png_byte row[2] = {10, 200};
    png_write_row(png, row);
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return bytes;
}

TEST(PNGCodec, RoundTripKeepsPixelsAndStoresTheFileTopDown)
{
    // 3 x 2; stored row 0 is the bottom of the picture.
    const std::vector<uint8_t> stored = {
        1, 2, 3, 4,     5, 6, 7, 8,     9, 10, 11, 12,
        13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 255};
    const std::vector<uint8_t> file = EncodeRGBA32(3, 2, stored);

    png_image reader{};
    reader.version = PNG_IMAGE_VERSION;
    ASSERT_NE(png_image_begin_read_from_memory(&reader, file.data(), file.size()), 0);
    reader.format = PNG_FORMAT_RGBA;
    std::vector<uint8_t> topFirst(PNG_IMAGE_SIZE(reader));
    ASSERT_NE(png_image_finish_read(&reader, nullptr, topFirst.data(), 0, nullptr), 0);
    EXPECT_EQ(std::vector<uint8_t>(topFirst.begin(), topFirst.begin() + 12), std::vector<uint8_t>(stored.begin() + 12, stored.end()));

    DecodedImage decoded;
    ASSERT_TRUE(DecodePNGImage(file.data(), file.size(), decoded));
    EXPECT_EQ(decoded.width, 3);
    EXPECT_EQ(decoded.height, 2);
    EXPECT_EQ(decoded.format, kTexFormatARGB32);
    EXPECT_EQ(std::vector<uint8_t>(decoded.pixels.begin(), decoded.pixels.begin() + 4), (std::vector<uint8_t>{4, 1, 2, 3}));
    EXPECT_EQ(std::vector<uint8_t>(decoded.pixels.end() - 4, decoded.pixels.end()), (std::vector<uint8_t>{255, 21, 22, 23}));
}

TEST(PNGCodec, OpaqueImagesAreWrittenAsRGBAndReadBackOpaque)
{
    std::vector<uint8_t> rgb = {10, 20, 30, 40, 50, 60};
    ImageReference image(2, 1, 6, kTexFormatRGB24, rgb.data());
    std::vector<uint8_t> file;
    ASSERT_TRUE(EncodeImageToPNG(image, file));
    EXPECT_EQ(file[25], PNG_COLOR_TYPE_RGB);
    DecodedImage decoded;
    ASSERT_TRUE(DecodePNGImage(file.data(), file.size(), decoded));
    EXPECT_EQ(decoded.pixels, (std::vector<uint8_t>{255, 10, 20, 30, 255, 40, 50, 60}));
}

TEST(PNGCodec, GreyWithTransparencyChunkGetsAlphaFromTheChunk)
{
    const std::vector<uint8_t> file = GreyWithTransparency();
    DecodedImage decoded;
    ASSERT_TRUE(DecodePNGImage(file.data(), file.size(), decoded));
    EXPECT_EQ(decoded.format, kTexFormatARGB32);
    EXPECT_EQ(decoded.pixels, (std::vector<uint8_t>{0, 10, 10, 10, 255, 200, 200, 200}));
}

TEST(PNGCodec, EncodingRefusesImagesWithoutBlittablePixels)
{
    std::vector<uint8_t> bytes(16, 0);
    std::vector<uint8_t> file;
    EXPECT_FALSE(EncodeImageToPNG(ImageReference(1, 1, 4, kTexFormatRGBA32, nullptr), file));
    EXPECT_FALSE(EncodeImageToPNG(ImageReference(1, 1, 16, 6, bytes.data()), file));
    EXPECT_FALSE(EncodeImageToPNG(ImageReference(4, 4, 8, kTexFormatDXT1, bytes.data()), file));
}

TEST(PNGCodec, BadFilesFailCleanly)
{
    const std::vector<uint8_t> valid = EncodeRGBA32(4, 4, std::vector<uint8_t>(64, 0x80));
    const std::vector<uint8_t> huge = WithHeaderSize(valid, 16384, 16383);
    struct BadFile
    {
        const char* name;
        std::vector<uint8_t> bytes;
    };
    const BadFile cases[] = {
        {"empty", {}},
        {"seven signature bytes", std::vector<uint8_t>(valid.begin(), valid.begin() + 7)},
        {"not a PNG", std::vector<uint8_t>(64, 0x42)},
        {"truncated", std::vector<uint8_t>(valid.begin(), valid.begin() + valid.size() / 2)},
        {"header only", std::vector<uint8_t>(valid.begin(), valid.begin() + 33)},
        {"side over the library cap", WithHeaderSize(valid, 70000, 4)},
        {"pixel count over the cap", WithHeaderSize(valid, 65536, 65536)},
        {"side longer than a texture's", EncodeRGBA32(kMaxTextureSide + 1, 1,
                                                      std::vector<uint8_t>((kMaxTextureSide + 1) * 4, 0x80))},
        {"header only, 16384 x 16383", std::vector<uint8_t>(huge.begin(), huge.begin() + 33)},
        {"zero width", WithHeaderSize(valid, 0, 4)},
    };
    for (const BadFile& bad : cases)
    {
        DecodedImage decoded;
        EXPECT_FALSE(DecodePNGImage(bad.bytes.data(), bad.bytes.size(), decoded)) << bad.name;
        EXPECT_TRUE(decoded.pixels.empty()) << bad.name;
        EXPECT_EQ(decoded.width, 0) << bad.name;
    }
}

TEST(JPEGCodec, ColourImageDecodesToRGB24WithRowsBottomUp)
{
    // 16 x 16: top half red, bottom half blue.
    std::vector<uint8_t> topFirst;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            topFirst.insert(topFirst.end(), {uint8_t(y < 8 ? 255 : 0), 0, uint8_t(y < 8 ? 0 : 255)});
    const std::vector<uint8_t> file = EncodeJPEG(16, 16, 3, topFirst);
    DecodedImage decoded;
    ASSERT_TRUE(DecodeJPEGImage(file.data(), file.size(), decoded));
    EXPECT_EQ(decoded.width, 16);
    EXPECT_EQ(decoded.height, 16);
    EXPECT_EQ(decoded.format, kTexFormatRGB24);
    ASSERT_EQ(decoded.pixels.size(), 16u * 16 * 3);
    ExpectNear(decoded.pixels.data(), {0, 0, 255});
    ExpectNear(decoded.pixels.data() + 15 * 16 * 3, {255, 0, 0});
}

TEST(JPEGCodec, GreyImageFillsAllThreeChannels)
{
    const std::vector<uint8_t> file = EncodeJPEG(8, 8, 1, std::vector<uint8_t>(64, 100));
    DecodedImage decoded;
    ASSERT_TRUE(DecodeJPEGImage(file.data(), file.size(), decoded));
    ASSERT_EQ(decoded.pixels.size(), 8u * 8 * 3);
    ExpectNear(decoded.pixels.data() + 9 * 3, {100, 100, 100});
}

TEST(JPEGCodec, TruncatedFileDecodesWhatArrivedAndLogs)
{
    std::vector<uint8_t> topFirst(64 * 64 * 3);
    for (size_t i = 0; i < topFirst.size(); ++i)
        topFirst[i] = static_cast<uint8_t>(i * 7);
    const std::vector<uint8_t> file = EncodeJPEG(64, 64, 3, topFirst);
    LogRecorder logs;
    DecodedImage decoded;
    ASSERT_TRUE(DecodeJPEGImage(file.data(), file.size() * 2 / 3, decoded));
    EXPECT_EQ(decoded.width, 64);
    EXPECT_EQ(decoded.pixels.size(), 64u * 64 * 3);
    EXPECT_FALSE(logs.Logs().empty());
}

TEST(JPEGCodec, DataTheLibraryRejectsFails)
{
    const std::vector<uint8_t> file = EncodeJPEG(8, 8, 3, std::vector<uint8_t>(8 * 8 * 3, 50));
    const std::vector<uint8_t> notJPEG(64, 0x42);
    const std::vector<uint8_t> headerCut(file.begin(), file.begin() + 20);
    LogRecorder logs;
    for (const std::vector<uint8_t>* bad : {&notJPEG, &headerCut})
    {
        DecodedImage decoded;
        EXPECT_FALSE(DecodeJPEGImage(bad->data(), bad->size(), decoded));
        EXPECT_TRUE(decoded.pixels.empty());
    }
    DecodedImage decoded;
    EXPECT_FALSE(DecodeJPEGImage(nullptr, 0, decoded));
}

TEST(JPEGCodec, OversizedDimensionsFailBeforeDecoding)
{
    std::vector<uint8_t> file = EncodeJPEG(8, 8, 3, std::vector<uint8_t>(8 * 8 * 3, 50));
    // The frame header after its 0xFFC0 marker: length, precision, height, width.
    size_t frame = 0;
    while (frame + 1 < file.size() && !(file[frame] == 0xFF && file[frame + 1] == 0xC0))
        ++frame;
    ASSERT_LT(frame + 9, file.size());
    for (size_t offset : {frame + 5, frame + 7})
    {
        file[offset] = 0x40;
        file[offset + 1] = 0x00;
    }
    DecodedImage decoded;
    EXPECT_FALSE(DecodeJPEGImage(file.data(), file.size(), decoded));
    EXPECT_TRUE(decoded.pixels.empty());
}

TEST(JPEGCodec, ASideLongerThanATexturesFailsBeforeDecoding)
{
    const int width = kMaxTextureSide + 1;
    const std::vector<uint8_t> file = EncodeJPEG(width, 8, 1, std::vector<uint8_t>(static_cast<size_t>(width) * 8, 9));
    DecodedImage decoded;
    EXPECT_FALSE(DecodeJPEGImage(file.data(), file.size(), decoded));
    EXPECT_TRUE(decoded.pixels.empty());
    const std::vector<uint8_t> largest = EncodeJPEG(kMaxTextureSide, 8, 1,
                                                    std::vector<uint8_t>(static_cast<size_t>(width - 1) * 8, 9));
    EXPECT_TRUE(DecodeJPEGImage(largest.data(), largest.size(), decoded));
}

TEST(ImagePlaceholder, IsAnUprightRedQuestionMarkOnWhite)
{
    const DecodedImage image = MakePlaceholderImage();
    EXPECT_EQ(image.width, 8);
    EXPECT_EQ(image.height, 8);
    EXPECT_EQ(image.format, kTexFormatRGB24);
    ASSERT_EQ(image.pixels.size(), 192u);
    const char* const rows[8] = {
        "...RR...", "...RR...", "........", "...RR...",
        "....RR..", ".RR..RR.", ".RR..RR.", "..RRRR.."};
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
        {
            const uint8_t* pixel = image.pixels.data() + (y * 8 + x) * 3;
            const bool red = rows[y][x] == 'R';
            EXPECT_EQ(pixel[0], 255);
            EXPECT_EQ(pixel[1], red ? 0 : 255) << x << "," << y;
            EXPECT_EQ(pixel[2], red ? 0 : 255) << x << "," << y;
        }
}
}

// A small file may declare a picture that costs gigabytes to load: its size is refused by name from the header,
// before any pixel memory is taken, past the cap or past the memory the machine has free.
TEST(PNGCodec, AHeaderDeclaringMoreThanTheMachineCanHoldIsRefusedByItsSize)
{
    LogRecorder log;
    const std::vector<uint8_t> valid = EncodeRGBA32(4, 4, std::vector<uint8_t>(64, 0x80));
    const std::vector<uint8_t> bomb = WithHeaderSize(valid, 9000, 9000);
    DecodedImage decoded;
    EXPECT_FALSE(DecodePNGImage(bomb.data(), bomb.size(), decoded));
    EXPECT_TRUE(decoded.pixels.empty());
    EXPECT_EQ(log.Count("A 9000 x 9000 PNG image has more than the 67108864 pixels an image may decode to; it is not "
                        "decoded."),
              1u);

    EXPECT_EQ(DecodedImageRefusal("JPEG", 4000, 4000, 100),
              "A 4000 x 4000 JPEG image needs about 244 MB to load, more than the 100 MB this machine has free; it is "
              "not decoded.");
    EXPECT_EQ(DecodedImageRefusal("PNG", 4000, 4000, 0), "");
    EXPECT_EQ(DecodedImageRefusal("PNG", 8192, 8191, 4096), "");
}
