#include "ZEDI/Kernels/AreaResize.h"
#include "ZEDI/Kernels/GaussianReduce.h"
#include "ZEDI/Kernels/ImageScaling.h"

#include "Tests/ZEDI/Kernels/KernelTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace ZEDI::Kit
{
namespace
{

using Testing::RandomBytes;
using Testing::ResultsPerIsa;

// Reference reduce straight from the definition: every tap inside the image,
// the last column never beyond 2x + 1, divided by the weights present.
uint8_t ReferenceReducePixel(const std::vector<uint8_t>& src, int w, int h, int x, int y)
{
    static const int kW[5] = {1, 4, 6, 4, 1};
    int sum = 0, ht = 0, vt = 0;
    for (int j = -2; j <= 2; ++j)
        if (2 * y + j >= 0 && 2 * y + j < h)
            vt += kW[j + 2];
    for (int i = -2; i <= 2; ++i)
    {
        const int sx = 2 * x + i;
        if (sx < 0 || sx >= w || (x == w / 2 - 1 && sx > 2 * x + 1))
            continue;
        ht += kW[i + 2];
        for (int j = -2; j <= 2; ++j)
            if (2 * y + j >= 0 && 2 * y + j < h)
                sum += kW[i + 2] * kW[j + 2] * src[(2 * y + j) * w + sx];
    }
    if (ht == 16 && vt == 16)
        return static_cast<uint8_t>((sum + 128) >> 8);
    const float r = 1.0f / static_cast<float>(ht * vt);
    return static_cast<uint8_t>(std::floor(0.5 + sum * static_cast<double>(r)));
}

TEST(GaussianReduce, MatchesDefinitionOnEvenAndOddSizesInEveryForm)
{
    // Widths around the 16-pixel vertical and 8-output horizontal vectors;
    // full bytes give the largest 16-bit sums.
    const int sizes[][2] = {{4, 4},  {5, 7},  {17, 2},  {33, 9},  {64, 48}, {37, 25}, {2, 1},
                            {3, 20}, {36, 6}, {38, 7},  {40, 10}, {41, 11}, {96, 20}, {97, 13}};
    for (const auto& size : sizes)
        for (const bool full : {false, true})
        {
            const int w = size[0], h = size[1];
            const auto src = full ? std::vector<uint8_t>(static_cast<size_t>(w * h), 255)
                                  : RandomBytes(static_cast<size_t>(w * h), 11u + w);
            std::vector<uint8_t> expected(static_cast<size_t>((w / 2) * (h / 2)));
            for (int y = 0; y < h / 2; ++y)
                for (int x = 0; x < w / 2; ++x)
                    expected[y * (w / 2) + x] = ReferenceReducePixel(src, w, h, x, y);
            for (const auto& out : ResultsPerIsa([&] {
                     std::vector<uint8_t> dst(expected.size(), 0xAB);
                     ReduceGaussianU8(src.data(), w, h, dst.data());
                     return dst;
                 }))
                EXPECT_EQ(out, expected) << w << "x" << h;
        }
}

TEST(GaussianReduce, ConstantStaysConstantAndHeightTwoWeighsSixToFour)
{
    std::vector<uint8_t> flat(16, 77), out(4, 0);
    ReduceGaussianU8(flat.data(), 4, 4, out.data());
    EXPECT_EQ(out, std::vector<uint8_t>(4, 77));

    // Rows 0 and 1 of a 4x2 image: each output is (6 * top + 4 * bottom) / 10 horizontally weighted.
    std::vector<uint8_t> twoRows = {100, 100, 100, 100, 200, 200, 200, 200};
    std::vector<uint8_t> row(2, 0);
    ReduceGaussianU8(twoRows.data(), 4, 2, row.data());
    EXPECT_EQ(row[0], 140);
    EXPECT_EQ(row[1], 140);

    std::vector<float> flatF(16, 3.25f), outF(4, 0.0f);
    ReduceGaussianF32(flatF.data(), 4, 4, outF.data());
    for (float v : outF)
        EXPECT_NEAR(v, 3.25f, 1e-6f);
}

TEST(AreaResize, HalvesByAveragingAndLeavesEqualSizesAlone)
{
    const uint8_t row[4] = {10, 20, 30, 40};
    uint8_t out[2] = {0, 0};
    ResizeAreaU8(row, 4, 1, out, 2, 1);
    EXPECT_EQ(out[0], 15);
    EXPECT_EQ(out[1], 35);

    const uint8_t column[4] = {10, 20, 30, 40};
    ResizeAreaU8(column, 1, 4, out, 1, 2);
    EXPECT_EQ(out[0], 15);
    EXPECT_EQ(out[1], 35);

    uint8_t untouched[4] = {1, 2, 3, 4};
    ResizeAreaU8(row, 2, 2, untouched, 2, 2);
    EXPECT_EQ(untouched[0], 1);
    EXPECT_EQ(untouched[3], 4);
}

TEST(AreaResize, ReductionKeepsAConstantAndEnlargementDoesNotBrighten)
{
    std::vector<uint8_t> flat(30 * 20, 90), small(7 * 5, 0), large(61 * 45, 0);
    ResizeAreaU8(flat.data(), 30, 20, small.data(), 7, 5);
    for (uint8_t v : small)
        EXPECT_EQ(v, 90);
    ResizeAreaU8(flat.data(), 30, 20, large.data(), 61, 45);
    for (uint8_t v : large)
        EXPECT_EQ(v, 90);
}

// The resize written straight from the tap lists: per output pixel, the
// float sum of its non-zero taps in list order, row pass first.
std::vector<uint8_t> ReferenceAreaResize(const std::vector<uint8_t>& src, int sw, int sh, int dw, int dh)
{
    const auto apply = [](const AreaTapList& list, const auto& read) {
        float sum = 0.0f;
        for (int t = 0; t < list.count; ++t)
            if (list.taps[t].weight != 0.0f)
                sum += static_cast<float>(read(list.taps[t].index)) * list.taps[t].weight;
        return static_cast<uint8_t>(std::clamp(static_cast<int>(sum), 0, 255));
    };
    std::vector<uint8_t> rows = src;
    if (sw != dw)
    {
        std::vector<AreaTapList> lists;
        std::vector<AreaTap> storage;
        BuildAreaWeights(lists, sw, dw, 0.0f, storage);
        rows.assign(static_cast<size_t>(dw) * sh, 0);
        for (int y = 0; y < sh; ++y)
            for (int x = 0; x < dw; ++x)
                rows[y * dw + x] = apply(lists[x], [&](int i) { return src[y * sw + i]; });
    }
    if (sh == dh)
        return rows;
    std::vector<AreaTapList> lists;
    std::vector<AreaTap> storage;
    BuildAreaWeights(lists, sh, dh, 0.0f, storage);
    std::vector<uint8_t> out(static_cast<size_t>(dw) * dh, 0);
    for (int y = 0; y < dh; ++y)
        for (int x = 0; x < dw; ++x)
            out[y * dw + x] = apply(lists[y], [&](int i) { return rows[i * dw + x]; });
    return out;
}

TEST(AreaResize, MatchesTheTapListsOnRandomImagesOfOddSizes)
{
    struct Case
    {
        int sw, sh, dw, dh;
    };
    const Case cases[] = {{640, 480, 240, 180}, {37, 23, 11, 7},  {37, 23, 80, 51}, {50, 1, 7, 1}, {1, 50, 1, 9},
                          {33, 17, 33, 5},      {33, 17, 12, 17}, {20, 40, 35, 13}, {9, 9, 2, 3}};
    for (const Case& c : cases)
    {
        const auto src = Testing::RandomBytes(static_cast<size_t>(c.sw) * c.sh, static_cast<uint32_t>(c.sw + c.dh));
        std::vector<uint8_t> out(static_cast<size_t>(c.dw) * c.dh, 0);
        ResizeAreaU8(src.data(), c.sw, c.sh, out.data(), c.dw, c.dh);
        EXPECT_EQ(out, ReferenceAreaResize(src, c.sw, c.sh, c.dw, c.dh)) << c.sw << "x" << c.sh << " to " << c.dw
                                                                         << "x" << c.dh;
    }
}

TEST(AreaWeights, FactorTwoGivesTwoHalfTapsPerOutput)
{
    std::vector<AreaTapList> lists;
    std::vector<AreaTap> storage;
    BuildAreaWeights(lists, 8, 4, 0.0f, storage);
    ASSERT_EQ(lists.size(), 4u);
    for (int i = 0; i < 4; ++i)
    {
        float total = 0.0f;
        for (int t = 0; t < lists[i].count; ++t)
        {
            const AreaTap tap = lists[i].taps[t];
            if (tap.weight != 0.0f)
            {
                EXPECT_TRUE(tap.index == 2 * i || tap.index == 2 * i + 1);
                EXPECT_FLOAT_EQ(tap.weight, 0.5f);
            }
            total += tap.weight;
        }
        EXPECT_FLOAT_EQ(total, 1.0f);
    }
}

TEST(Downscale, HalvingRoundsDownAndRejectsOddSizes)
{
    const uint8_t src[4] = {1, 2, 3, 4};
    uint8_t dst[1] = {0};
    EXPECT_EQ(DownscaleBy2U8(src, 2, 2, dst), 0);
    EXPECT_EQ(dst[0], 2);
    uint8_t guard[2] = {9, 9};
    EXPECT_EQ(DownscaleBy2U8(src, 3, 2, guard), 1);
    EXPECT_EQ(guard[0], 9);
}

TEST(Downscale, HalvingFormsAgreeOnEveryEvenWidth)
{
    for (int w : {2, 14, 16, 18, 32, 46})
    {
        const int h = 6;
        const auto src = RandomBytes(static_cast<size_t>(w * h), 5u + w);
        std::vector<uint8_t> expected(static_cast<size_t>(w / 2 * h / 2));
        for (int y = 0; y < h / 2; ++y)
            for (int x = 0; x < w / 2; ++x)
                expected[y * (w / 2) + x] = static_cast<uint8_t>(
                    (src[2 * y * w + 2 * x] + src[2 * y * w + 2 * x + 1] + src[(2 * y + 1) * w + 2 * x] +
                     src[(2 * y + 1) * w + 2 * x + 1]) >> 2);
        for (const auto& out : ResultsPerIsa([&] {
                 std::vector<uint8_t> dst(expected.size());
                 DownscaleBy2U8(src.data(), w, h, dst.data());
                 return dst;
             }))
            EXPECT_EQ(out, expected) << w;
    }
}

TEST(Downscale, QuarteringSumsSixteenPixels)
{
    std::vector<uint8_t> block(16, 255);
    block[0] = 0;  // sum 3825
    uint8_t dst = 0;
    EXPECT_EQ(DownscaleBy4U8(block.data(), 4, 4, &dst), 0);
    EXPECT_EQ(dst, 3825 >> 4);
    std::vector<uint8_t> wide(24, 0);
    EXPECT_EQ(DownscaleBy4U8(wide.data(), 6, 4, &dst), 1);
}

TEST(Upscale, DoublingTwoByTwoAndConstants)
{
    const uint8_t a = 10, b = 200, c = 60, d = 130;
    const uint8_t src[4] = {a, b, c, d};
    uint8_t dst[16] = {};
    UpscaleBy2U8(src, 2, 2, dst);
    EXPECT_EQ(dst[0], (36 * a + 12 * b + 12 * c + 4 * d + 32) >> 6);
    EXPECT_EQ(dst[15], d);

    std::vector<uint8_t> flat(5 * 3, 201), big(10 * 6, 0);
    UpscaleBy2U8(flat.data(), 5, 3, big.data());
    EXPECT_EQ(big, std::vector<uint8_t>(60, 201));
}

TEST(Pyramid, LevelCountOneFillsOnlyLevelZeroAndMissingBufferStops)
{
    const auto src = RandomBytes(16 * 8, 3);
    PyramidLevel one[1] = {{nullptr, 0, 0}};
    EXPECT_EQ(BuildPyramidU8(src.data(), 16, 8, 1, one), 0);
    EXPECT_EQ(one[0].pixels, src.data());
    EXPECT_EQ(one[0].width, 16u);

    std::vector<uint8_t> level1(8 * 4, 0);
    PyramidLevel three[3] = {{nullptr, 0, 0}, {level1.data(), 0, 0}, {nullptr, 0, 0}};
    EXPECT_EQ(BuildPyramidU8(src.data(), 16, 8, 3, three), -1);
    std::vector<uint8_t> expected(8 * 4);
    ReduceGaussianU8(src.data(), 16, 8, expected.data());
    EXPECT_EQ(level1, expected);
    EXPECT_EQ(three[2].width, 4u);
    EXPECT_EQ(three[2].height, 2u);
}

} // namespace
} // namespace ZEDI::Kit
