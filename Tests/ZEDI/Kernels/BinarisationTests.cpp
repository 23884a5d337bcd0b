#include "ZEDI/Kernels/Binarisation.h"

#include "Tests/ZEDI/Kernels/KernelTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <vector>

namespace ZEDI::Kit
{
namespace
{

using Testing::ForEachKernelIsa;
using Testing::RandomBytes;

// Ramps whose thresholds leave 0..255 on either side, cross zero, and wrap
// around the 32-bit range, over lengths around every vector step and tail,
// in place and into a row of their own that leaves the grey row as it was.
TEST(Binarisation, RampThresholdsOutsideTheGreyRangeAndWrappingSums)
{
    struct Ramp
    {
        int32_t start;
        int32_t step;
    };
    const Ramp ramps[] = {{0, 0},
                          {-5 << 16, 1 << 15},
                          {250 << 16, 1 << 16},
                          {3 << 16, -(1 << 15)},
                          {INT32_MAX - (20 << 16), 1 << 16},
                          {INT32_MIN + 7, -(1 << 14)},
                          {127 << 16, 12345}};
    const int32_t lengths[] = {0, 1, 7, 8, 9, 15, 16, 17, 24, 31, 32, 33, 40, 47};
    ForEachKernelIsa([&](KernelIsa isa) {
        for (const Ramp ramp : ramps)
        {
            for (const int32_t count : lengths)
            {
                for (const bool inPlace : {true, false})
                {
                    std::vector<uint8_t> pixels = RandomBytes(size_t(count) + 1, uint32_t(count + ramp.step));
                    const std::vector<uint8_t> grey = pixels;
                    std::vector<uint8_t> separate(size_t(count) + 1, 99);
                    std::vector<uint8_t>& binary = inPlace ? pixels : separate;
                    std::vector<uint8_t> thresholds(size_t(count) + 1, 77);
                    BinariseRowAgainstRamp(pixels.data(), binary.data(), thresholds.data(), count, ramp.start,
                                           ramp.step);
                    for (int32_t i = 0; i < count; ++i)
                    {
                        const int64_t sum = int64_t(ramp.start) + int64_t(i) * ramp.step;
                        const int32_t threshold = int32_t(uint32_t(uint64_t(sum))) >> 16;
                        const bool bright = threshold >= 0 && threshold < grey[size_t(i)];
                        ASSERT_EQ(binary[size_t(i)], bright ? 255 : 0) << "start " << ramp.start << " step "
                                                                       << ramp.step << " pixel " << i << " level "
                                                                       << int(isa) << (inPlace ? " in place" : "");
                        ASSERT_EQ(thresholds[size_t(i)], uint8_t(threshold)) << i << " level " << int(isa);
                    }
                    EXPECT_EQ(binary[size_t(count)], inPlace ? grey[size_t(count)] : 99) << "past the row";
                    EXPECT_EQ(thresholds[size_t(count)], 77) << "past the row";
                    EXPECT_TRUE(inPlace || pixels == grey) << "the grey row changed, level " << int(isa);
                }
            }
        }
    });
}

// A band of cells side by side over the same rows, each against its own
// ramps, against the closed form pixel by pixel: cells of widths around the
// vector steps and tails, more of them than one vector of ramps holds (the
// first eight wide enough for a vector each),
// ramps that leave 0..255 and wrap, a reciprocal too wide for 32 bits among
// them, in place and into images of their own; the bytes past the band's
// last cell stay as they were.
TEST(Binarisation, BandsOfCellsMatchTheClosedFormRampOfEachRow)
{
    const int32_t widths[] = {40, 8, 17, 9, 16, 33, 24, 47, 1, 15, 7, 41, 40};
    constexpr int32_t kRows = 6;
    constexpr int32_t kMargin = 3;
    int32_t bandWidth = 0;
    for (const int32_t w : widths)
        bandWidth += w;
    const size_t stride = size_t(bandWidth + kMargin);
    for (const bool wideReciprocal : {false, true})
    {
        ForEachKernelIsa([&](KernelIsa isa) {
            for (const bool inPlace : {true, false})
            {
                std::vector<uint8_t> pixels = RandomBytes(stride * kRows, uint32_t(bandWidth) + (inPlace ? 1 : 2));
                const std::vector<uint8_t> grey = pixels;
                std::vector<uint8_t> separate(stride * kRows, 99);
                std::vector<uint8_t>& binary = inPlace ? pixels : separate;
                std::vector<uint8_t> thresholds(stride * kRows, 77);
                std::vector<RampRows> cells;
                const std::vector<uint8_t> corners = RandomBytes(4 * std::size(widths), 5);
                int32_t x = 0;
                for (size_t c = 0; c < std::size(widths); ++c)
                {
                    // Corners from -40 to 295 grey levels, and the last cell's
                    // left side starting just short of the 32-bit wrap.
                    const auto level = [&](size_t k) { return (int32_t(corners[4 * c + k]) * 4 / 3 - 40) * 65536; };
                    const int32_t w = widths[c];
                    const bool last = c + 1 == std::size(widths);
                    RampRows cell{};
                    cell.grey = pixels.data() + x;
                    cell.binary = binary.data() + x;
                    cell.thresholds = thresholds.data() + x;
                    cell.stride = stride;
                    cell.count = w;
                    cell.rows = kRows;
                    cell.left = last ? INT32_MAX - (2 << 16) : level(0);
                    cell.dLeft = (level(2) - level(0)) / kRows;
                    cell.right = level(1);
                    cell.dRight = (level(3) - level(1)) / kRows;
                    cell.reciprocal = wideReciprocal && c == 2 ? int64_t(1) << 33 : (int64_t(1) << 32) / (w << 16);
                    cells.push_back(cell);
                    x += w;
                }
                BinariseBandAgainstRamps(cells.data(), int32_t(cells.size()));
                x = 0;
                for (const RampRows& cell : cells)
                {
                    for (int32_t r = 0; r < kRows; ++r)
                    {
                        const uint32_t left = uint32_t(cell.left) + uint32_t(r) * uint32_t(cell.dLeft);
                        const uint32_t right = uint32_t(cell.right) + uint32_t(r) * uint32_t(cell.dRight);
                        const int64_t product = int64_t(int32_t(right - left)) * cell.reciprocal;
                        const uint32_t step = uint32_t(uint64_t(product) >> 16);
                        for (int32_t i = 0; i < cell.count; ++i)
                        {
                            const size_t at = size_t(r) * stride + size_t(x + i);
                            const int32_t threshold = int32_t(left + uint32_t(i) * step) >> 16;
                            const bool bright = threshold >= 0 && threshold < grey[at];
                            ASSERT_EQ(binary[at], bright ? 255 : 0)
                                << "cell at " << x << " row " << r << " pixel " << i << " level " << int(isa);
                            ASSERT_EQ(thresholds[at], uint8_t(threshold))
                                << "cell at " << x << " row " << r << " pixel " << i << " level " << int(isa);
                        }
                    }
                    x += cell.count;
                }
                for (int32_t r = 0; r < kRows; ++r)
                {
                    for (int32_t i = bandWidth; i < bandWidth + kMargin; ++i)
                    {
                        const size_t at = size_t(r) * stride + size_t(i);
                        EXPECT_EQ(binary[at], inPlace ? grey[at] : 99) << "past the band";
                        EXPECT_EQ(thresholds[at], 77) << "past the band";
                    }
                }
                EXPECT_TRUE(inPlace || pixels == grey) << "the grey rows changed, level " << int(isa);
            }
        });
    }
}

// The largest windows and offsets whose products still fit 16 bits, on
// noise and on the extremes of grey, against sums of the whole window; rows
// around the vector widths and rows long enough that the running sums along
// them wrap past 65535. The scratch starts at offsets across a vector, and
// nothing around it is written; the copy holds the verdicts too.
TEST(Binarisation, WindowMeansAtTheLimitOfTheirSixteenBitSums)
{
    struct Window
    {
        int32_t radius;
        int32_t offset;
    };
    const Window windows[] = {{0, 0}, {1, 3}, {7, 36}, {4, 200}, {7, 0}};
    struct Size
    {
        int32_t width;
        int32_t height;
    };
    const Size sizes[] = {{1, 1}, {5, 3}, {16, 9}, {37, 21}, {70, 18}, {8, 4}, {24, 5}, {33, 6}, {100, 17}, {131, 3}};
    ForEachKernelIsa([&](KernelIsa isa) {
        for (const Window window : windows)
        {
            for (const Size size : sizes)
            {
                for (const int fill : {-1, 0, 255})
                {
                    std::vector<uint8_t> grey = RandomBytes(size_t(size.width) * size_t(size.height), 5);
                    if (fill >= 0)
                        std::fill(grey.begin(), grey.end(), uint8_t(fill));
                    constexpr size_t kGuard = 16;
                    constexpr uint16_t kUntouched = 0xABCD;
                    const size_t shift = size_t(size.width + window.radius + fill) % kGuard;
                    const size_t scratchSize = WindowMeanScratchSize(size.width);
                    std::vector<uint16_t> scratch(scratchSize + 2 * kGuard, kUntouched);
                    std::vector<uint8_t> out(grey.size(), 77);
                    std::vector<uint8_t> copy(grey.size(), 66);
                    ASSERT_TRUE(BinariseBelowWindowMean(grey.data(), size.width, size.height, window.radius,
                                                        window.offset, scratch.data() + shift, out.data(),
                                                        copy.data()));
                    for (size_t k = 0; k < scratch.size(); ++k)
                    {
                        if (k < shift || k >= shift + scratchSize)
                        {
                            ASSERT_EQ(scratch[k], kUntouched) << "scratch written at " << k << " of "
                                                              << scratchSize << " from " << shift;
                        }
                    }
                    EXPECT_EQ(copy, out) << "radius " << window.radius << " width " << size.width;
                    for (int32_t y = 0; y < size.height; ++y)
                    {
                        for (int32_t x = 0; x < size.width; ++x)
                        {
                            int64_t sum = 0;
                            int64_t count = 0;
                            for (int32_t v = std::max(0, y - window.radius);
                                 v <= std::min(size.height - 1, y + window.radius); ++v)
                            {
                                for (int32_t u = std::max(0, x - window.radius);
                                     u <= std::min(size.width - 1, x + window.radius); ++u)
                                {
                                    sum += grey[size_t(v) * size_t(size.width) + size_t(u)];
                                    ++count;
                                }
                            }
                            const size_t at = size_t(y) * size_t(size.width) + size_t(x);
                            const bool dark = (grey[at] + window.offset) * count < sum;
                            ASSERT_EQ(out[at], dark ? 0 : 255) << "radius " << window.radius << " offset "
                                                               << window.offset << " at " << x << "," << y
                                                               << " level " << int(isa);
                        }
                    }
                }
            }
        }
    });
}

// Windows whose sums or products could pass 65535 are refused untouched.
TEST(Binarisation, WindowsTooLargeForSixteenBitsAreRefused)
{
    const std::vector<uint8_t> grey(40 * 30, 200);
    std::vector<uint16_t> scratch(WindowMeanScratchSize(40));
    std::vector<uint8_t> out(grey.size(), 77);
    EXPECT_FALSE(BinariseBelowWindowMean(grey.data(), 40, 30, 8, 0, scratch.data(), out.data()));
    EXPECT_FALSE(BinariseBelowWindowMean(grey.data(), 40, 30, 7, 37, scratch.data(), out.data()));
    EXPECT_FALSE(BinariseBelowWindowMean(grey.data(), 40, 30, -1, 0, scratch.data(), out.data()));
    EXPECT_FALSE(BinariseBelowWindowMean(grey.data(), 40, 30, 1, -1, scratch.data(), out.data()));
    EXPECT_TRUE(std::all_of(out.begin(), out.end(), [](uint8_t v) { return v == 77; }));
}

// Levels at and beyond both ends of the grey range, on runs that end inside
// and at the vector steps, and on runs of whole 16-pixel halves that a
// 32-pixel step ends inside of, on rows long enough to hold more steps than
// the vector form makes bounds for at once; on one row and on three rows with
// a gap between them that stays untouched.
TEST(Binarisation, DarkPixelsStayDarkOnlyBelowTheLevelOfTheirRun)
{
    const int32_t kinds[] = {-5, 0, 1, 128, 255, 256, 300, 17, 200};
    constexpr int32_t kRuns = 70;
    std::vector<int32_t> levels(kRuns);
    for (int32_t k = 0; k < kRuns; ++k)
        levels[size_t(k)] = kinds[size_t(k) % std::size(kinds)];
    constexpr int32_t kGap = 5;
    ForEachKernelIsa([&](KernelIsa isa) {
        for (const int32_t run : {1, 5, 16, 32, 33, 48})
        {
            for (const int32_t rows : {1, 3})
            {
                const int32_t count = std::min(run * kRuns, run * (kRuns - 1) + run / 2 + 1);
                const size_t stride = size_t(count + kGap);
                const size_t pixels = stride * size_t(rows);
                const std::vector<uint8_t> grey = RandomBytes(pixels, uint32_t(run));
                std::vector<uint8_t> verdicts = RandomBytes(pixels, uint32_t(run) + 1);
                for (uint8_t& v : verdicts)
                    v = v < 128 ? 0 : 255;
                std::vector<uint8_t> out(pixels, 77);
                KeepDarkBelowLevels(grey.data(), verdicts.data(), count, rows, stride, levels.data(), run,
                                    out.data());
                for (size_t at = 0; at < pixels; ++at)
                {
                    const int32_t x = int32_t(at % stride);
                    const bool dark = x < count && verdicts[at] == 0 && grey[at] < levels[size_t(x / run)];
                    ASSERT_EQ(out[at], x >= count ? 77 : dark ? 0 : 255)
                        << "run " << run << " rows " << rows << " pixel " << at << " level " << int(isa);
                }
            }
        }
    });
}

} // namespace
} // namespace ZEDI::Kit
