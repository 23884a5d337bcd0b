#include "ZEDI/Kernels/ImageStatistics.h"
#include "ZEDI/Kernels/ImageStatisticsForms.h"

#include "Tests/ZEDI/Kernels/KernelTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <algorithm>
#include <functional>
#include <iterator>
#include <random>
#include <vector>

namespace ZEDI::Kit
{
namespace
{

TEST(RegionMeanVariance, UnbiasedVarianceAndNanForOnePixel)
{
    const uint8_t image[] = {0, 0, 0, 0, 2, 4, 0, 6, 8};
    float mean = 0.0f, variance = 0.0f;
    RegionMeanVariance(image, 3, 1, 1, 2, 2, &mean, &variance);
    EXPECT_FLOAT_EQ(mean, 5.0f);
    EXPECT_FLOAT_EQ(variance, (9.0f + 1.0f + 1.0f + 9.0f) / 3.0f);

    RegionMeanVariance(image, 3, 2, 2, 1, 1, &mean, &variance);
    EXPECT_FLOAT_EQ(mean, 8.0f);
    EXPECT_TRUE(std::isnan(variance));

    RegionMeanVariance(image, 3, 0, 0, 2, 0, &mean, &variance);
    EXPECT_TRUE(std::isnan(mean));
    EXPECT_EQ(variance, 0.0f);
}

TEST(RegionHistogram, ClearsEveryCounterFirst)
{
    const uint8_t image[] = {0, 0, 255, 7};
    std::vector<int32_t> histogram(256, 99);
    RegionHistogram256(image, 2, 0, 0, 2, 2, histogram.data());
    for (int v = 0; v < 256; ++v)
        EXPECT_EQ(histogram[v], v == 0 ? 2 : (v == 7 || v == 255 ? 1 : 0)) << v;
}

// Rectangles of every width about a vector's, whose rows' rests take tails
// of each length, with and without a half vector's rest before them, of
// heights that fill the last vector of tails or not and tall enough that the
// byte tallies must be flushed, of one level to one past the narrow range,
// low and at the top of the byte range, in a larger image whose pixels beside
// the rectangle hold its darkest level (counted in error by a wrong mask) or
// lie far outside its range (which would widen it): under each form the
// counts of the pixel-by-pixel walk are added and the darkest level returned
// where the form takes the rectangle, and nothing otherwise.
TEST(RegionHistogram, NarrowRangesAddTheCountsOfEachLevel)
{
    struct Case
    {
        int32_t width;
        int32_t height;
        int32_t first;
        int32_t levels;
    };
    const Case cases[] = {{32, 300, 0, 1},    {33, 40, 100, 8},   {40, 40, 130, 9},   {40, 300, 200, 17},
                          {63, 130, 224, 32}, {64, 7, 1, 33},     {95, 1, 250, 6},    {100, 41, 60, 32},
                          {31, 20, 90, 4},    {40, 40, 0, 256},   {47, 200, 231, 25}, {128, 3, 17, 16},
                          {48, 37, 70, 20},   {33, 3, 140, 12},   {57, 5, 30, 2},     {44, 1, 5, 3},
                          {108, 9, 40, 24},   {160, 5, 120, 31}};
    std::mt19937 random(3);
    Testing::ForEachKernelIsa([&](KernelIsa isa) {
        for (size_t c = 0; c < std::size(cases); ++c)
        {
            const Case& k = cases[c];
            const int32_t stride = k.width + 9;
            const uint8_t outside = c % 2 == 0 ? uint8_t(k.first) : uint8_t(k.first + 128);
            std::vector<uint8_t> image(size_t(stride) * size_t(k.height + 2), outside);
            std::vector<uint32_t> expected(256);
            for (size_t v = 0; v < expected.size(); ++v)
                expected[v] = uint32_t(v * 7);
            std::vector<uint32_t> counts = expected;
            std::vector<uint32_t> walked = expected;
            int32_t darkest = 255;
            int32_t brightest = 0;
            for (int32_t y = 1; y <= k.height; ++y)
                for (int32_t x = 4; x < 4 + k.width; ++x)
                {
                    const uint8_t value = uint8_t(k.first + int32_t(random() % uint32_t(k.levels)));
                    image[size_t(y) * size_t(stride) + size_t(x)] = value;
                    ++walked[value];
                    darkest = std::min<int32_t>(darkest, value);
                    brightest = std::max<int32_t>(brightest, value);
                }
            const int32_t found = AddNarrowRegionHistogram(image.data() + stride + 4, size_t(stride), k.width,
                                                           k.height, counts.data());
            const bool narrow = brightest - darkest < kNarrowGreyLevels;
            const bool taken = narrow && k.width >= 32 && isa >= KernelIsa::Avx2;
            EXPECT_EQ(found, taken ? darkest : -1) << "case " << c << " level " << int(isa);
            EXPECT_EQ(counts, taken ? walked : expected) << "case " << c << " level " << int(isa);
        }
    });
}

TEST(IntegralTables, WholeImageAndWindowTables)
{
    const uint8_t image[] = {1, 2, 3, 4};
    std::vector<int32_t> table(9, -1);
    IntegralImage(image, 2, 2, table.data());
    EXPECT_EQ(table, (std::vector<int32_t>{0, 0, 0, 0, 1, 3, 0, 4, 10}));

    std::vector<uint8_t> big(20 * 20);
    for (size_t i = 0; i < big.size(); ++i)
        big[i] = static_cast<uint8_t>(i * 7);
    std::vector<int32_t> sums(13 * 13, -1), squares(13 * 13, -1);
    WindowIntegralTables12x12(big.data(), 20, 12345, 3, 5, sums.data(), squares.data());
    int32_t s = 0, q = 0;
    for (int y = 5; y < 17; ++y)
        for (int x = 3; x < 15; ++x)
        {
            s += big[y * 20 + x];
            q += big[y * 20 + x] * big[y * 20 + x];
        }
    EXPECT_EQ(sums[13 * 13 - 1], s);
    EXPECT_EQ(squares[13 * 13 - 1], q);
    for (int i = 0; i < 13; ++i)
    {
        EXPECT_EQ(sums[i], 0);
        EXPECT_EQ(squares[i * 13], 0);
    }
}

TEST(IntegralTables, EveryFormMatchesTheDefinitionOnEdgeSizes)
{
    // Widths around the 16-pixel vector, single rows and columns; full bytes
    // give the largest partial sums.
    const std::pair<int, int> sizes[] = {{1, 1}, {1, 9}, {15, 1}, {16, 2}, {17, 3}, {31, 5}, {33, 7}, {640, 4}};
    for (const auto& [w, h] : sizes)
        for (const bool full : {false, true})
        {
            const auto image = full ? std::vector<uint8_t>(static_cast<size_t>(w * h), 255)
                                    : Testing::RandomBytes(static_cast<size_t>(w * h), 11 + w);
            std::vector<int32_t> expected(static_cast<size_t>((w + 1) * (h + 1)), 0);
            for (int y = 1; y <= h; ++y)
                for (int x = 1; x <= w; ++x)
                    for (int j = 0; j < y; ++j)
                        for (int i = 0; i < x; ++i)
                            expected[y * (w + 1) + x] += image[j * w + i];
            for (const auto& table : Testing::ResultsPerIsa([&, w = w, h = h] {
                     std::vector<int32_t> out(expected.size(), -1);
                     IntegralImage(image.data(), w, h, out.data());
                     return out;
                 }))
                EXPECT_EQ(table, expected) << w << "x" << h;
        }
}

// Odd widths on both sides of the 16-pixel block, single rows and columns,
// and frames large enough for the running sums to pass 16 bits; random and
// full bytes. Each table against the scalar one, which must hold the total.
void ExpectScalarTablesOnAvx512Sizes(const std::function<std::vector<int32_t>(const std::vector<uint8_t>&, int, int)>& table)
{
    const std::pair<int, int> sizes[] = {{1, 1},   {1, 17},  {3, 5},    {15, 3},   {17, 1},    {31, 9},
                                         {47, 13}, {63, 2},  {65, 33},  {129, 7},  {641, 481}, {1283, 721}};
    for (const auto& [w, h] : sizes)
        for (const bool full : {false, true})
        {
            const auto image = full ? std::vector<uint8_t>(static_cast<size_t>(w * h), 255)
                                    : Testing::RandomBytes(static_cast<size_t>(w * h), 29 + w * h);
            ForceKernelIsa(KernelIsa::Scalar);
            std::vector<int32_t> scalar(static_cast<size_t>((w + 1) * (h + 1)), -1);
            IntegralImage(image.data(), w, h, scalar.data());
            ForceKernelIsa(BestSupportedKernelIsa());
            int64_t total = 0;
            for (const uint8_t pixel : image)
                total += pixel;
            EXPECT_EQ(scalar.back(), total) << w << "x" << h;
            EXPECT_EQ(table(image, w, h), scalar) << w << "x" << h << (full ? " full" : " random");
        }
}

std::vector<int32_t> IntegralTableAt(const std::vector<uint8_t>& image, int w, int h, KernelIsa isa)
{
    ForceKernelIsa(isa);
    std::vector<int32_t> out(static_cast<size_t>((w + 1) * (h + 1)), -1);
    IntegralImage(image.data(), w, h, out.data());
    ForceKernelIsa(BestSupportedKernelIsa());
    return out;
}

TEST(IntegralTables, Avx512FormEqualsTheScalarFormOnRandomAndFullImages)
{
    if (BestSupportedKernelIsa() < KernelIsa::Avx512)
        GTEST_SKIP() << "the processor has no AVX-512 byte and word instructions";
    ExpectScalarTablesOnAvx512Sizes([](const std::vector<uint8_t>& image, int w, int h) {
        return IntegralTableAt(image, w, h, KernelIsa::Avx512);
    });
}

// The AVX-512 form's arithmetic, run on any processor through its portable twin.
TEST(IntegralTables, Avx512ArithmeticEqualsTheScalarFormThroughItsPortableTwin)
{
    ExpectScalarTablesOnAvx512Sizes([](const std::vector<uint8_t>& image, int w, int h) {
        ForceIntegralRowAvx512Twin(true);
        std::vector<int32_t> out = IntegralTableAt(image, w, h, KernelIsa::Sse2);
        ForceIntegralRowAvx512Twin(false);
        return out;
    });
}

TEST(IntegralTables, WindowTablesAgreeInEveryForm)
{
    const auto image = Testing::RandomBytes(40 * 30, 3);
    const auto results = Testing::ResultsPerIsa([&] {
        std::vector<int32_t> sums(19 * 19, -1), squares(19 * 19, -1), small(13 * 13, -1), smallSquares(13 * 13, -1);
        WindowIntegralTables18x18(image.data(), 40, 0, 5, 7, sums.data(), squares.data());
        WindowIntegralTables12x12(image.data(), 40, 0, 27, 17, small.data(), smallSquares.data());
        return std::vector<std::vector<int32_t>>{sums, squares, small, smallSquares};
    });
    for (const auto& r : results)
        EXPECT_EQ(r, results.front());
}

TEST(VectorSums, PatchOfFullBytesAndLengthTakenAsSixteenBits)
{
    std::vector<uint8_t> patch(64, 255);
    uint16_t sum = 0;
    int32_t squares = 0;
    PatchSumAndSquares8x8(patch.data(), &sum, &squares);
    EXPECT_EQ(sum, 64 * 255);
    EXPECT_EQ(squares, 64 * 255 * 255);

    std::vector<uint8_t> data(65536, 1);
    int32_t s = -1, q = -1;
    SumAndSquares(data.data(), 65536, &s, &q);
    EXPECT_EQ(s, 0);
    EXPECT_EQ(q, 0);
    SumAndSquares(data.data(), 65537, &s, &q);
    EXPECT_EQ(s, 1);
}

} // namespace
} // namespace ZEDI::Kit
