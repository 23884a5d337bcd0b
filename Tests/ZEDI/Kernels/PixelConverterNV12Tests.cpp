#include "ZEDI/Kernels/PixelConverterNV12.h"

#include "Tests/ZEDI/Kernels/KernelTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace ZEDI::Kit
{
namespace
{

struct Rgb
{
    int r, g, b;
    bool operator==(const Rgb&) const = default;
};

// The BT.601 video-range equations written out with float products, as a
// check of the tables.
Rgb ReferenceColour(int y, int cb, int cr)
{
    const auto product = [](int v, int offset, float factor) { return int(float(v - offset) * factor); };
    const int luma = product(y, 16, 1.164f);
    const auto clamp = [](int v) { return std::clamp(v, 0, 255); };
    return {clamp(luma + product(cr, 128, 1.596f)),
            clamp(luma + product(cb, 128, -0.391f) + product(cr, 128, -0.813f)),
            clamp(luma + product(cb, 128, 2.018f))};
}

// One 2x2 block of luma value y with chroma (cb, cr).
std::vector<uint8_t> UniformFrame(int width, int height, uint8_t y, uint8_t cb, uint8_t cr)
{
    std::vector<uint8_t> frame(size_t(width) * height * 3 / 2, y);
    for (size_t i = size_t(width) * height; i < frame.size(); i += 2)
    {
        frame[i] = cb;
        frame[i + 1] = cr;
    }
    return frame;
}

Rgb ConvertOnePixel(const PixelConverterNV12& converter, uint8_t y, uint8_t cb, uint8_t cr)
{
    const std::vector<uint8_t> frame = UniformFrame(4, 2, y, cb, cr);
    std::vector<uint8_t> rgb(4 * 2 * 3);
    EXPECT_EQ(1, converter.Convert(kPixelFormatRgb888, frame.data(), 4, 2, {1, 1}, rgb.data()));
    return {rgb[0], rgb[1], rgb[2]};
}

TEST(PixelConverterNV12, ColoursFollowTheVideoRangeEquations)
{
    const PixelConverterNV12 converter;
    EXPECT_EQ((Rgb{0, 0, 0}), ConvertOnePixel(converter, 16, 128, 128));
    EXPECT_EQ((Rgb{254, 254, 254}), ConvertOnePixel(converter, 235, 128, 128));
    EXPECT_EQ((Rgb{255, 255, 255}), ConvertOnePixel(converter, 255, 128, 128));
    EXPECT_EQ((Rgb{253, 0, 0}), ConvertOnePixel(converter, 81, 90, 240));
    EXPECT_EQ((Rgb{0, 136, 0}), ConvertOnePixel(converter, 0, 0, 0)); // B sum -276 clamps to 0
    EXPECT_EQ((Rgb{255, 126, 255}), ConvertOnePixel(converter, 255, 255, 255)); // B sum 534 clamps to 255
}

TEST(PixelConverterNV12, TablesCoverEveryChannelSum)
{
    const PixelConverterNV12 converter;
    const PixelConverterNV12::Tables t = converter.GetTables();
    for (int y = 0; y < 256; ++y)
        for (int c = 0; c < 256; ++c)
        {
            const int sums[] = {t.luma[y] + t.crToR[c], t.luma[y] + t.cbToB[c],
                                t.luma[y] + t.cbToG[c] + t.crToG[255 - c], t.luma[y] + t.cbToG[c] + t.crToG[c]};
            for (int sum : sums)
            {
                ASSERT_GE(sum, PixelConverterNV12::kClampLowest);
                ASSERT_LE(sum, PixelConverterNV12::kClampHighest);
                EXPECT_EQ(std::clamp(sum, 0, 255), t.clamp[sum]);
            }
        }
}

TEST(PixelConverterNV12, EveryLumaAndChromaPairMatchesTheEquations)
{
    const PixelConverterNV12 converter;
    // 256 luma columns by 2 rows; the chroma row carries 128 pairs, so sweep
    // the pairs over several frames.
    const int width = 256, height = 2;
    for (int start = 0; start < 256 * 256; start += 128)
    {
        std::vector<uint8_t> frame(size_t(width) * height * 3 / 2);
        for (int x = 0; x < width; ++x)
            frame[x] = frame[width + x] = uint8_t((start / 128 + x) & 255);
        for (int pair = 0; pair < 128; ++pair)
        {
            frame[2 * width + 2 * pair] = uint8_t((start + pair) >> 8);
            frame[2 * width + 2 * pair + 1] = uint8_t((start + pair) & 255);
        }
        std::vector<uint8_t> rgb(size_t(width) * height * 3);
        ASSERT_EQ(1, converter.Convert(kPixelFormatRgb888, frame.data(), width, height, {1, 1}, rgb.data()));
        for (int x = 0; x < width; ++x)
        {
            const Rgb expected = ReferenceColour(frame[x], frame[2 * width + (x & ~1)], frame[2 * width + (x | 1)]);
            const uint8_t* out = &rgb[3 * size_t(width + x)];
            ASSERT_EQ(expected, (Rgb{out[0], out[1], out[2]})) << "frame " << start << " column " << x;
        }
    }
}

TEST(PixelConverterNV12, Rgb565PacksRedHighAndStoresLittleEndian)
{
    const PixelConverterNV12 converter;
    // Y 81, Cb 90, Cr 240 gives (253, 0, 0): red 253 >> 3 = 31.
    const std::vector<uint8_t> frame = UniformFrame(4, 2, 81, 90, 240);
    std::vector<uint8_t> out(4 * 2 * 2);
    ASSERT_EQ(1, converter.Convert(kPixelFormatRgb565, frame.data(), 4, 2, {1, 1}, out.data()));
    for (size_t i = 0; i < out.size(); i += 2)
        EXPECT_EQ(0xF800, out[i] | out[i + 1] << 8);
    const std::vector<uint8_t> white = UniformFrame(4, 2, 255, 128, 128);
    ASSERT_EQ(1, converter.Convert(kPixelFormatRgb565, white.data(), 4, 2, {0.5f, 0.5f}, out.data()));
    EXPECT_EQ(0xFFFF, out[0] | out[1] << 8);
}

TEST(PixelConverterNV12, HalfSizeAveragesEachBlockWithItsChroma)
{
    const PixelConverterNV12 converter;
    const int width = 640, height = 480;
    std::vector<uint8_t> frame = Testing::RandomBytes(size_t(width) * height * 3 / 2, 21);
    frame[0] = 1; frame[1] = 2; frame[width] = 2; frame[width + 1] = 2;
    std::vector<uint8_t> grey(size_t(width / 2) * (height / 2) + 1, 0xAB);
    ASSERT_EQ(1, converter.Convert(kPixelFormatGreyscale, frame.data(), width, height, {0.5f, 0.5f}, grey.data()));
    EXPECT_EQ(1, grey[0]); // (1 + 2 + 2 + 2) >> 2
    EXPECT_EQ(0xAB, grey.back()) << "wrote past (width / 2) x (height / 2)";
    std::vector<uint8_t> rgb(size_t(width / 2) * (height / 2) * 3);
    ASSERT_EQ(1, converter.Convert(kPixelFormatRgb888, frame.data(), width, height, {0.5f, 0.5f}, rgb.data()));
    const uint8_t* chroma = frame.data() + size_t(width) * height;
    for (int y = 0; y < height / 2; y += 37)
        for (int x = 0; x < width / 2; ++x)
        {
            const uint8_t* top = &frame[size_t(2 * y) * width + 2 * x];
            const int luma = (top[0] + top[1] + top[width] + top[width + 1]) >> 2;
            ASSERT_EQ(luma, grey[size_t(y) * (width / 2) + x]);
            const Rgb expected = ReferenceColour(luma, chroma[size_t(y) * width + 2 * x], chroma[size_t(y) * width + 2 * x + 1]);
            const uint8_t* out = &rgb[3 * (size_t(y) * (width / 2) + x)];
            ASSERT_EQ(expected, (Rgb{out[0], out[1], out[2]})) << x << "," << y;
        }
}

TEST(PixelConverterNV12, HalfSizeGreyIsTheSameInEveryForm)
{
    const PixelConverterNV12 converter;
    for (int width : {4, 8, 36, 64, 100, 644})
        for (int height : {2, 6})
        {
            const std::vector<uint8_t> frame = Testing::RandomBytes(size_t(width) * height * 3 / 2, uint32_t(width));
            const auto perForm = Testing::ResultsPerIsa([&] {
                std::vector<uint8_t> grey(size_t(width / 2) * (height / 2) + 1, 0x5A);
                converter.Convert(kPixelFormatGreyscale, frame.data(), width, height, {0.5f, 0.5f}, grey.data());
                return grey;
            });
            for (const std::vector<uint8_t>& grey : perForm)
            {
                ASSERT_EQ(perForm[0], grey) << width << "x" << height;
                EXPECT_EQ(0x5A, grey.back());
            }
            for (int y = 0; y < height / 2; ++y)
                for (int x = 0; x < width / 2; ++x)
                {
                    const uint8_t* top = &frame[size_t(2 * y) * width + 2 * x];
                    ASSERT_EQ((top[0] + top[1] + top[width] + top[width + 1]) >> 2, perForm[0][y * (width / 2) + x]);
                }
        }
}

TEST(PixelConverterNV12, ColourOutputsAreTheSameInEveryForm)
{
    const PixelConverterNV12 converter;
    struct Output { uint32_t format; int bytesPerPixel; KitScale scale; };
    const Output outputs[] = {{kPixelFormatRgb565, 2, {1, 1}}, {kPixelFormatRgb888, 3, {1, 1}},
                              {kPixelFormatRgb565, 2, {0.5f, 0.5f}}, {kPixelFormatRgb888, 3, {0.5f, 0.5f}}};
    for (int width : {4, 12, 36, 37, 100, 644})
        for (const Output& output : outputs)
        {
            const int height = 6;
            const std::vector<uint8_t> frame = Testing::RandomBytes(size_t(width) * height * 3 / 2, uint32_t(width + 1));
            const int divisor = output.scale.x == 1.0f ? 1 : 2;
            const size_t bytes = size_t(width / divisor) * (height / divisor) * output.bytesPerPixel;
            const auto perForm = Testing::ResultsPerIsa([&] {
                std::vector<uint8_t> out(bytes + 1, 0x5A);
                converter.Convert(output.format, frame.data(), width, height, output.scale, out.data());
                return out;
            });
            for (const std::vector<uint8_t>& out : perForm)
            {
                ASSERT_EQ(perForm[0], out) << width << " format " << std::hex << output.format;
                EXPECT_EQ(0x5A, out.back());
            }
        }
}

TEST(PixelConverterNV12, FullSizeGreyAndNv12AreCopies)
{
    const PixelConverterNV12 converter;
    const int width = 64, height = 6;
    const std::vector<uint8_t> frame = Testing::RandomBytes(size_t(width) * height * 3 / 2, 4);
    std::vector<uint8_t> out(frame.size() + 1, 0);
    ASSERT_EQ(1, converter.Convert(kPixelFormatGreyscale, frame.data(), width, height, {1, 1}, out.data()));
    EXPECT_TRUE(std::equal(frame.begin(), frame.begin() + width * height, out.begin()));
    EXPECT_EQ(0, out[size_t(width) * height]);
    ASSERT_EQ(1, converter.Convert(kPixelFormatNv12, frame.data(), width, height, {1, 1}, out.data()));
    EXPECT_TRUE(std::equal(frame.begin(), frame.end(), out.begin()));
    EXPECT_EQ(0, out.back());
}

TEST(PixelConverterNV12, RefusesWhatItCannotProduce)
{
    const PixelConverterNV12 converter;
    EXPECT_STREQ("PixelConverterNV12", converter.GetTypeName());
    struct Case { uint32_t source, destination; KitScale scale; bool supported; };
    const uint32_t rgba8888 = 0x10001104;
    const Case cases[] = {
        {kPixelFormatNv12, kPixelFormatGreyscale, {1, 1}, true},
        {kPixelFormatNv12, kPixelFormatRgb565, {0.5f, 0.5f}, true},
        {kPixelFormatNv12, kPixelFormatRgb888, {1, 1}, true},
        {kPixelFormatNv12, kPixelFormatNv12, {1, 1}, true},
        {kPixelFormatNv12, kPixelFormatNv12, {0.5f, 0.5f}, false},
        {kPixelFormatNv12, rgba8888, {1, 1}, false},
        {kPixelFormatNv12, kPixelFormatGreyscale, {1, 0.5f}, false},
        {kPixelFormatNv12, kPixelFormatGreyscale, {0.25f, 0.25f}, false},
        {kPixelFormatGreyscale, kPixelFormatGreyscale, {1, 1}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.supported, converter.IsSupported(c.source, c.destination, c.scale))
            << std::hex << c.destination << " at " << c.scale.x << "," << c.scale.y;
    std::vector<uint8_t> frame = UniformFrame(4, 2, 50, 128, 128);
    std::vector<uint8_t> out(64, 0xEE);
    EXPECT_EQ(0, converter.Convert(rgba8888, frame.data(), 4, 2, {1, 1}, out.data()));
    EXPECT_TRUE(std::all_of(out.begin(), out.end(), [](uint8_t v) { return v == 0xEE; }));
}

} // namespace
} // namespace ZEDI::Kit
