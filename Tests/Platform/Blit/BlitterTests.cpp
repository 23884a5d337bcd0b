#include "Platform/Blit/Blitter.h"

#include <gtest/gtest.h>

#include <iterator>
#include <vector>

#include "Platform/Blit/LayoutConverter.h"

#include "Tests/Platform/Foundation/NoiseBytes.h"

namespace
{
using namespace Blit;

const PixelFormat kAlpha8(8, 0, 0, 0, 0xFF);
const PixelFormat kARGB4444(16, 0xF00, 0xF0, 0xF, 0xF000);
const PixelFormat kRGB24(24, 0xFF, 0xFF00, 0xFF0000, 0);
const PixelFormat kRGBA32(32, 0xFF, 0xFF00, 0xFF0000, 0xFF000000);
const PixelFormat kARGB32(32, 0xFF00, 0xFF0000, 0xFF000000, 0xFF);
const PixelFormat kRGB565(16, 0xF800, 0x07E0, 0x001F, 0);
const PixelFormat kBGRA32(32, 0xFF0000, 0xFF00, 0xFF, 0xFF000000);

Surface MakeSurface(std::vector<uint8_t>& bytes, int width, int height, const PixelFormat& format, int padding = 0)
{
    const int pitch = width * format.BytesPerPixel() + padding;
    if (bytes.size() < static_cast<size_t>(pitch) * height)
        bytes.resize(static_cast<size_t>(pitch) * height, 0xEE);
    return {width, height, pitch, format, bytes.data()};
}

struct ConversionCase
{
    const char* name;
    const PixelFormat* source;
    std::vector<uint8_t> input;
    const PixelFormat* destination;
    std::vector<uint8_t> expected;
};

class Conversion : public testing::TestWithParam<ConversionCase> {};

TEST_P(Conversion, OnePixelIsConvertedByteExact)
{
    const ConversionCase& test = GetParam();
    std::vector<uint8_t> input = test.input;
    std::vector<uint8_t> output(test.expected.size(), 0xEE);
    const Surface source = MakeSurface(input, 1, 1, *test.source);
    const Surface destination = MakeSurface(output, 1, 1, *test.destination);
    ASSERT_TRUE(BlitSurface(source, destination, BlitMode::kCopy));
    EXPECT_EQ(output, test.expected);
}

INSTANTIATE_TEST_SUITE_P(Layouts, Conversion, testing::Values(
    ConversionCase{"RGBA32ToARGB32", &kRGBA32, {0x11, 0x22, 0x33, 0x44}, &kARGB32, {0x44, 0x11, 0x22, 0x33}},
    ConversionCase{"ARGB32ToRGBA32", &kARGB32, {0x44, 0x11, 0x22, 0x33}, &kRGBA32, {0x11, 0x22, 0x33, 0x44}},
    ConversionCase{"RGBA32ToBGRA32", &kRGBA32, {0x11, 0x22, 0x33, 0x44}, &kBGRA32, {0x33, 0x22, 0x11, 0x44}},
    ConversionCase{"RGBA32ToRGB24DropsAlpha", &kRGBA32, {0x11, 0x22, 0x33, 0x44}, &kRGB24, {0x11, 0x22, 0x33}},
    ConversionCase{"RGB24ToRGBA32IsOpaque", &kRGB24, {1, 2, 3}, &kRGBA32, {1, 2, 3, 255}},
    ConversionCase{"Alpha8ToRGBA32IsWhite", &kAlpha8, {0x7F}, &kRGBA32, {255, 255, 255, 0x7F}},
    ConversionCase{"RGBA32ToAlpha8KeepsAlpha", &kRGBA32, {1, 2, 3, 0x9A}, &kAlpha8, {0x9A}},
    ConversionCase{"RGBA32ToARGB4444", &kRGBA32, {0x11, 0x22, 0x33, 0x44}, &kARGB4444, {0x23, 0x41}},
    ConversionCase{"ARGB4444ToRGBA32", &kARGB4444, {0x23, 0x41}, &kRGBA32, {0x11, 0x22, 0x33, 0x44}},
    ConversionCase{"RGBA32ToRGB565", &kRGBA32, {0xFF, 0x80, 0x00, 0xFF}, &kRGB565, {0x00, 0xFC}},
    ConversionCase{"RGB565ToRGBA32", &kRGB565, {0x00, 0xFC}, &kRGBA32, {255, 130, 0, 255}},
    ConversionCase{"RGB565BlueToBGRA32", &kRGB565, {0x1F, 0x00}, &kBGRA32, {255, 0, 0, 255}}),
    [](const testing::TestParamInfo<ConversionCase>& info) { return std::string(info.param.name); });

TEST(PixelFormat, LayoutsThatCannotBeBlittedAreInvalid)
{
    EXPECT_FALSE(PixelFormat().IsValid());
    EXPECT_FALSE(PixelFormat(12, 0xF, 0xF0, 0xF00, 0).IsValid());
    EXPECT_FALSE(PixelFormat(16, 0xF0F, 0, 0, 0).IsValid());
    EXPECT_FALSE(PixelFormat(16, 0xFF0000, 0, 0, 0).IsValid());
    EXPECT_FALSE(PixelFormat(32, 0xFFF, 0, 0, 0).IsValid());
    EXPECT_TRUE(kARGB4444.IsValid());
}

TEST(Blitter, NothingIsWrittenWhenASurfaceCannotBeBlitted)
{
    std::vector<uint8_t> input(4, 1);
    std::vector<uint8_t> output(4, 0xEE);
    const Surface source = MakeSurface(input, 1, 1, kRGBA32);
    const Surface destination = MakeSurface(output, 1, 1, kRGBA32);
    const Surface noData{1, 1, 4, kRGBA32, nullptr};
    const Surface empty{0, 1, 4, kRGBA32, input.data()};
    const Surface floatLayout{1, 1, 16, PixelFormat(), input.data()};
    for (const Surface& bad : {noData, empty, floatLayout})
    {
        EXPECT_FALSE(BlitSurface(bad, destination, BlitMode::kCopy));
        EXPECT_FALSE(BlitSurface(source, bad, BlitMode::kFiltered));
        EXPECT_FALSE(BlitSurfaceAt(bad, destination, 0, 0));
    }
    EXPECT_EQ(output, std::vector<uint8_t>(4, 0xEE));
}

TEST(Blitter, CopyConvertsOnlyTheCoveredAreaAndHonoursPitch)
{
    // 3 x 2 Alpha8 source with two padding bytes a row into 2 x 3.
    std::vector<uint8_t> input = {1, 2, 3, 0, 0, 4, 5, 6, 0, 0};
    std::vector<uint8_t> output;
    const Surface source = MakeSurface(input, 3, 2, kAlpha8, 2);
    const Surface destination = MakeSurface(output, 2, 3, kAlpha8);
    ASSERT_TRUE(BlitSurface(source, destination, BlitMode::kCopy));
    EXPECT_EQ(output, (std::vector<uint8_t>{1, 2, 4, 5, 0xEE, 0xEE}));
}

TEST(Blitter, BlitAtPlacesTheSourceAndClipsToTheDestination)
{
    std::vector<uint8_t> input = {1, 2, 3, 4};
    std::vector<uint8_t> output;
    const Surface source = MakeSurface(input, 2, 2, kAlpha8);
    const Surface destination = MakeSurface(output, 3, 3, kAlpha8);
    ASSERT_TRUE(BlitSurfaceAt(source, destination, 2, 1));
    EXPECT_EQ(output, (std::vector<uint8_t>{0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 1, 0xEE, 0xEE, 3}));
    ASSERT_TRUE(BlitSurfaceAt(source, destination, -1, -1));
    EXPECT_EQ(output, (std::vector<uint8_t>{4, 0xEE, 0xEE, 0xEE, 0xEE, 1, 0xEE, 0xEE, 3}));
}

struct ResampleCase
{
    const char* name;
    BlitMode mode;
    int sourceWidth;
    int sourceHeight;
    std::vector<uint8_t> input;
    int destinationWidth;
    int destinationHeight;
    std::vector<uint8_t> expected;
};

class Resample : public testing::TestWithParam<ResampleCase> {};

TEST_P(Resample, ProducesTheExpectedAlphaValues)
{
    const ResampleCase& test = GetParam();
    std::vector<uint8_t> input = test.input;
    std::vector<uint8_t> output;
    const Surface source = MakeSurface(input, test.sourceWidth, test.sourceHeight, kAlpha8);
    const Surface destination = MakeSurface(output, test.destinationWidth, test.destinationHeight, kAlpha8);
    ASSERT_TRUE(BlitSurface(source, destination, test.mode));
    EXPECT_EQ(output, test.expected);
}

INSTANTIATE_TEST_SUITE_P(Modes, Resample, testing::Values(
    ResampleCase{"FilteredHalvesA2x2BlockToItsRoundedAverage", BlitMode::kFiltered, 2, 2, {0, 10, 20, 31}, 1, 1, {15}},
    ResampleCase{"FilteredHalvesEachBlock", BlitMode::kFiltered, 4, 2, {0, 4, 100, 100, 8, 4, 200, 201}, 2, 1, {4, 150}},
    ResampleCase{"FilteredHalvesATallColumn", BlitMode::kFiltered, 1, 2, {10, 21}, 1, 1, {16}},
    ResampleCase{"FilteredUpscaleInterpolatesBetweenCentres", BlitMode::kFiltered, 2, 1, {0, 255}, 4, 1, {0, 64, 191, 255}},
    ResampleCase{"PointDownscalePicksNearestCentres", BlitMode::kPoint, 4, 1, {1, 2, 3, 4}, 2, 1, {2, 4}},
    ResampleCase{"PointUpscaleRepeatsPixels", BlitMode::kPoint, 2, 2, {1, 2, 3, 4}, 4, 2, {1, 1, 2, 2, 3, 3, 4, 4}}),
    [](const testing::TestParamInfo<ResampleCase>& info) { return std::string(info.param.name); });

TEST(Blitter, FilteredHalvingAveragesEveryChannelAcrossLayouts)
{
    std::vector<uint8_t> input = {
        0, 0, 0, 255,      255, 0, 0, 255,
        0, 255, 0, 1,      0, 0, 255, 0};
    std::vector<uint8_t> output;
    const Surface source = MakeSurface(input, 2, 2, kRGBA32);
    const Surface destination = MakeSurface(output, 1, 1, kARGB32);
    ASSERT_TRUE(BlitSurface(source, destination, BlitMode::kFiltered));
    // (0+255+0+0)/4 = 63.75, (255+255+1+0)/4 = 127.75: rounded to nearest.
    EXPECT_EQ(output, (std::vector<uint8_t>{128, 64, 64, 64}));
}

// Equal layouts resample through their own byte paths; they must give what
// resampling into another layout and converting back gives, padded rows included.
struct SameLayoutCase
{
    const char* name;
    const PixelFormat* layout;
    BlitMode mode;
};

class SameLayoutResample : public testing::TestWithParam<SameLayoutCase> {};

TEST_P(SameLayoutResample, MatchesTheConvertingPath)
{
    const SameLayoutCase& test = GetParam();
    const PixelFormat& layout = *test.layout;
    const PixelFormat& other = &layout == &kRGBA32 ? kARGB32 : kRGBA32;
    std::vector<uint8_t> input;
    const Surface source = MakeSurface(input, 7, 5, layout, 3);
    for (size_t i = 0; i < input.size(); ++i)
        input[i] = static_cast<uint8_t>(i * 37 + (i >> 3) * 11);
    std::vector<uint8_t> direct;
    std::vector<uint8_t> through;
    std::vector<uint8_t> back;
    const Surface directly = MakeSurface(direct, 5, 4, layout, 2);
    const Surface otherLayout = MakeSurface(through, 5, 4, other);
    const Surface convertedBack = MakeSurface(back, 5, 4, layout, 2);
    ASSERT_TRUE(BlitSurface(source, directly, test.mode));
    ASSERT_TRUE(BlitSurface(source, otherLayout, test.mode));
    ASSERT_TRUE(BlitSurface(otherLayout, convertedBack, BlitMode::kCopy));
    EXPECT_EQ(direct, back);
}

INSTANTIATE_TEST_SUITE_P(Layouts, SameLayoutResample, testing::Values(
    SameLayoutCase{"RGBA32Filtered", &kRGBA32, BlitMode::kFiltered},
    SameLayoutCase{"RGBA32Point", &kRGBA32, BlitMode::kPoint},
    SameLayoutCase{"RGB24Filtered", &kRGB24, BlitMode::kFiltered},
    SameLayoutCase{"RGB24Point", &kRGB24, BlitMode::kPoint},
    SameLayoutCase{"BGRA32Filtered", &kBGRA32, BlitMode::kFiltered},
    SameLayoutCase{"RGB565Point", &kRGB565, BlitMode::kPoint},
    SameLayoutCase{"ARGB4444Filtered", &kARGB4444, BlitMode::kFiltered}),
    [](const testing::TestParamInfo<SameLayoutCase>& info) { return std::string(info.param.name); });

TEST(Blitter, FlipVerticalReversesRowsAndLeavesPadding)
{
    std::vector<uint8_t> bytes = {1, 2, 9, 3, 4, 9, 5, 6, 9};
    const Surface surface = MakeSurface(bytes, 2, 3, kAlpha8, 1);
    FlipVertical(surface);
    EXPECT_EQ(bytes, (std::vector<uint8_t>{5, 6, 9, 3, 4, 9, 1, 2, 9}));
}
}

namespace
{
// Each destination pixel converted alone through the layouts' unpack and pack.
std::vector<uint8_t> ConvertEachPixel(const std::vector<uint8_t>& pixels, int count, const PixelFormat& from,
                                      const PixelFormat& to)
{
    std::vector<uint8_t> converted(static_cast<size_t>(count) * to.BytesPerPixel());
    for (int i = 0; i < count; ++i)
    {
        uint8_t rgba[4];
        from.Unpack(&pixels[static_cast<size_t>(i) * from.BytesPerPixel()], rgba);
        to.Pack(rgba, &converted[static_cast<size_t>(i) * to.BytesPerPixel()]);
    }
    return converted;
}

const PixelFormat* const kLayouts[] = {&kAlpha8, &kARGB4444, &kRGB24, &kRGBA32, &kARGB32, &kRGB565, &kBGRA32};
}

// Copies and point resamples between any two layouts give, pixel for pixel,
// what unpacking and packing each pixel gives.
TEST(Blitter, ConversionsMatchPerPixelUnpackAndPackForEveryLayoutPair)
{
    constexpr int kWidth = 37;
    constexpr int kHeight = 5;
    for (const PixelFormat* from : kLayouts)
        for (const PixelFormat* to : kLayouts)
        {
            std::vector<uint8_t> input =
                NoiseBytes(static_cast<size_t>(kWidth) * kHeight * from->BytesPerPixel(), 99991u);
            const Surface source = MakeSurface(input, kWidth, kHeight, *from);
            std::vector<uint8_t> copied;
            ASSERT_TRUE(BlitSurface(source, MakeSurface(copied, kWidth, kHeight, *to), BlitMode::kCopy));
            EXPECT_EQ(copied, ConvertEachPixel(input, kWidth * kHeight, *from, *to))
                << from->BytesPerPixel() << " to " << to->BytesPerPixel() << " bytes, copy";

            // A point resample in the source's own layout picks the pixels; converting them must agree.
            std::vector<uint8_t> picked;
            std::vector<uint8_t> sampled;
            ASSERT_TRUE(BlitSurface(source, MakeSurface(picked, 23, 7, *from), BlitMode::kPoint));
            ASSERT_TRUE(BlitSurface(source, MakeSurface(sampled, 23, 7, *to), BlitMode::kPoint));
            EXPECT_EQ(sampled, ConvertEachPixel(picked, 23 * 7, *from, *to))
                << from->BytesPerPixel() << " to " << to->BytesPerPixel() << " bytes, point";
        }
}

struct FilterSizeCase
{
    int sourceWidth;
    int sourceHeight;
    int destinationWidth;
    int destinationHeight;
};

class FilteredWords : public testing::TestWithParam<FilterSizeCase> {};

// Four-byte pixels of one layout filter on their own path; the same picture
// through the general path (into another channel order) must match it byte
// for byte once the channels are put back.
TEST_P(FilteredWords, MatchTheGeneralFilterInEveryChannel)
{
    const FilterSizeCase& c = GetParam();
    std::vector<uint8_t> input = NoiseBytes(static_cast<size_t>(c.sourceWidth) * c.sourceHeight * 4, 2463534242u);
    const Surface source = MakeSurface(input, c.sourceWidth, c.sourceHeight, kRGBA32);
    std::vector<uint8_t> same;
    std::vector<uint8_t> reordered;
    ASSERT_TRUE(BlitSurface(source, MakeSurface(same, c.destinationWidth, c.destinationHeight, kRGBA32), BlitMode::kFiltered));
    ASSERT_TRUE(BlitSurface(source, MakeSurface(reordered, c.destinationWidth, c.destinationHeight, kBGRA32), BlitMode::kFiltered));
    EXPECT_EQ(same, ConvertEachPixel(reordered, c.destinationWidth * c.destinationHeight, kBGRA32, kRGBA32));
}

INSTANTIATE_TEST_SUITE_P(Sizes, FilteredWords, testing::Values(
    FilterSizeCase{64, 48, 48, 36},    // three quarters
    FilterSizeCase{33, 17, 16, 8},     // halving an odd size
    FilterSizeCase{5, 3, 13, 7},       // upscaling: taps clamp at both edges
    FilterSizeCase{2, 2, 1, 1},
    FilterSizeCase{2, 9, 3, 2},        // the narrowest source of the pair loads
    FilterSizeCase{1, 4, 3, 2}));      // one column: no pair to load

namespace
{
// Four-byte layouts, one without alpha (its channel reads 255), into every
// kind of two-byte layout the narrowing covers.
const PixelFormat kRGBX32(32, 0xFF, 0xFF00, 0xFF0000, 0);
const PixelFormat kRGBA5551(16, 0x1F, 0x3E0, 0x7C00, 0x8000);
const PixelFormat kLuminanceAlpha16(16, 0xFF, 0, 0, 0xFF00);
const PixelFormat* const kFourByteLayouts[] = {&kRGBA32, &kARGB32, &kBGRA32, &kRGBX32};
const PixelFormat* const kTwoByteLayouts[] = {&kRGB565, &kARGB4444, &kRGBA5551, &kLuminanceAlpha16};
}

// Every vector form this processor runs, and the plain one, converts a row
// as unpacking and packing each pixel does; 61 pixels leave a tail to each
// narrower form.
TEST(LayoutConverter, EveryFormNarrowsFourByteRowsAsEachPixelAlone)
{
    constexpr int kCount = 61;
    for (size_t f = 0; f < std::size(kFourByteLayouts); ++f)
        for (size_t t = 0; t < std::size(kTwoByteLayouts); ++t)
        {
            const PixelFormat& from = *kFourByteLayouts[f];
            const PixelFormat& to = *kTwoByteLayouts[t];
            const std::vector<uint8_t> input = NoiseBytes(static_cast<size_t>(kCount) * 4, 4099u);
            const std::vector<uint8_t> expected = ConvertEachPixel(input, kCount, from, to);
            for (int form = static_cast<int>(VectorForm::Plain); form <= static_cast<int>(BestVectorForm()); ++form)
            {
                LayoutConverter converter;
                ASSERT_TRUE(converter.Prepare(from, to, static_cast<VectorForm>(form)));
                std::vector<uint8_t> converted(static_cast<size_t>(kCount) * 2);
                converter.ConvertRow(input.data(), kCount, converted.data());
                EXPECT_EQ(converted, expected) << "form " << form << ", layouts " << f << " to " << t;
            }
        }
}
