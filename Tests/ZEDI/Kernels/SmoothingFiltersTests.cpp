#include "ZEDI/Kernels/SmoothingFilters.h"

#include "Tests/ZEDI/Kernels/KernelTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace ZEDI::Kit
{
namespace
{

// Direct two-dimensional sums, written independently of the kernels.
template <typename Pixel>
std::vector<Pixel> ReferenceBlur(const std::vector<Pixel>& source, int width, int height, const std::vector<int>& row,
                                 int shift, bool border, Pixel fill)
{
    const int radius = int(row.size()) / 2;
    std::vector<Pixel> out(source.size(), fill);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
        {
            const bool interior = x >= radius && x < width - radius && y >= radius && y < height - radius;
            if (!interior && !border)
                continue;
            int64_t sum = 0, weights = 0;
            for (int i = 0; i < int(row.size()); ++i)
                for (int j = 0; j < int(row.size()); ++j)
                {
                    const int sx = x - radius + j, sy = y - radius + i;
                    if (sx < 0 || sy < 0 || sx >= width || sy >= height)
                        continue;
                    sum += int64_t(row[i]) * row[j] * source[sy * width + sx];
                    weights += int64_t(row[i]) * row[j];
                }
            out[y * width + x] = Pixel(interior ? sum >> shift : sum / weights);
        }
    return out;
}

const std::vector<int> kRow3 = {1, 2, 1};
const std::vector<int> kRow5 = {1, 4, 6, 4, 1};
const std::vector<int> kRow11 = {1, 10, 45, 120, 210, 252, 210, 120, 45, 10, 1};

TEST(SmoothingFilters, BlursMatchTheDirectSumsInsideAndOnTheFrame)
{
    struct Size { int width, height; };
    for (const Size size : {Size{3, 3}, Size{5, 7}, Size{9, 4}, Size{10, 4}, Size{11, 11}, Size{13, 12}, Size{17, 5},
                            Size{300, 17}})
    {
        const size_t n = size_t(size.width) * size.height;
        const std::vector<uint8_t> source = Testing::RandomBytes(n, uint32_t(size.width));
        for (int border : {0, 1})
        {
            std::vector<uint8_t> out(n, 7);
            Testing::ForEachKernelIsa([&](KernelIsa isa) {
                std::fill(out.begin(), out.end(), 7);
                Gaussian3x3U8(source.data(), size.width, size.height, out.data(), border);
                EXPECT_EQ(ReferenceBlur(source, size.width, size.height, kRow3, 4, border == 1, uint8_t(7)), out)
                    << size.width << " isa " << int(isa);
            });
            if (size.width >= 5 && size.height >= 5)
            {
                std::fill(out.begin(), out.end(), 7);
                Gaussian5x5U8(source.data(), size.width, size.height, out.data(), border);
                EXPECT_EQ(ReferenceBlur(source, size.width, size.height, kRow5, 8, border == 1, uint8_t(7)), out);
            }
            if (size.width >= 11 && size.height >= 11)
            {
                std::fill(out.begin(), out.end(), 7);
                Gaussian11x11U8(source.data(), size.width, size.height, out.data(), border);
                EXPECT_EQ(ReferenceBlur(source, size.width, size.height, kRow11, 20, border == 1, uint8_t(7)), out);
            }
        }
    }
}

TEST(SmoothingFilters, SignedBlursShiftDownInsideAndDivideTowardZeroOnTheFrame)
{
    const int width = 9, height = 8;
    std::vector<int16_t> source16(width * height);
    std::vector<int32_t> source32(width * height);
    const std::vector<uint8_t> noise = Testing::RandomBytes(source16.size(), 3);
    for (size_t i = 0; i < source16.size(); ++i)
    {
        source16[i] = int16_t((noise[i] - 128) * 100);
        source32[i] = (noise[i] - 128) * 1000000;
    }
    std::vector<int16_t> out16(source16.size(), 0);
    Gaussian5x5S16(source16.data(), width, height, out16.data(), 1);
    EXPECT_EQ(ReferenceBlur(source16, width, height, kRow5, 8, true, int16_t(0)), out16);
    std::vector<int32_t> out32(source32.size(), 0);
    Gaussian5x5S32(source32.data(), width, height, out32.data(), 1);
    EXPECT_EQ(ReferenceBlur(source32, width, height, kRow5, 8, true, int32_t(0)), out32);

    // -1 everywhere: the interior sum -256 shifts to -1, a frame sum divides to -1.
    const std::vector<int16_t> minusOne(25, -1);
    std::vector<int16_t> out(25, 0);
    Gaussian5x5S16(minusOne.data(), 5, 5, out.data(), 1);
    EXPECT_TRUE(std::all_of(out.begin(), out.end(), [](int16_t v) { return v == -1; }));
    // A single -1 among zeros: interior rounds toward minus infinity, the frame toward zero.
    std::vector<int16_t> single(25, 0);
    single[12] = -1;
    Gaussian5x5S16(single.data(), 5, 5, out.data(), 1);
    EXPECT_EQ(-1, out[12]);
    EXPECT_EQ(0, out[0]);
}

TEST(SmoothingFilters, SingleBrightPixelAndConstantImages)
{
    std::vector<uint8_t> dot(25, 0), out(25, 0);
    dot[12] = 255;
    Gaussian3x3U8(dot.data(), 5, 5, out.data(), 0);
    EXPECT_EQ(63, out[12]);
    EXPECT_EQ(31, out[7]);
    EXPECT_EQ(31, out[11]);
    EXPECT_EQ(15, out[6]);
    EXPECT_EQ(15, out[18]);
    const std::vector<uint8_t> constant(15 * 14, 77);
    for (auto blur : {&Gaussian3x3U8, &Gaussian5x5U8, &Gaussian11x11U8})
    {
        std::vector<uint8_t> result(constant.size(), 0);
        blur(constant.data(), 15, 14, result.data(), 1);
        EXPECT_EQ(constant, result);
    }
}

TEST(SmoothingFilters, ImagesSmallerThanTheKernelStayInsideTheirBuffers)
{
    const int width = 5, height = 7;
    const std::vector<uint8_t> source = Testing::RandomBytes(width * height, 4);
    // One guard byte on each side of the destination.
    std::vector<uint8_t> guarded(width * height + 2, 0xEE);
    Gaussian11x11U8(source.data(), width, height, guarded.data() + 1, 1);
    EXPECT_EQ(0xEE, guarded.front());
    EXPECT_EQ(0xEE, guarded.back());
    const std::vector<uint8_t> expected = ReferenceBlur(source, width, height, kRow11, 20, true, uint8_t(0));
    EXPECT_TRUE(std::equal(expected.begin(), expected.end(), guarded.begin() + 1));
}

TEST(SmoothingFilters, BorderFlagOtherThanOneLeavesTheFrame)
{
    const std::vector<uint8_t> source = Testing::RandomBytes(64, 8);
    std::vector<uint8_t> out(64, 9);
    Gaussian5x5U8(source.data(), 8, 8, out.data(), 2);
    for (int i = 0; i < 8; ++i)
    {
        EXPECT_EQ(9, out[i]);
        EXPECT_EQ(9, out[8 * i + 1]);
        EXPECT_EQ(9, out[8 * i + 7]);
    }
}

TEST(SmoothingFilters, RowFormWritesTheSameRowAsTheImageBlur)
{
    const int width = 21, height = 6;
    const std::vector<uint8_t> source = Testing::RandomBytes(width * height, 5);
    std::vector<uint8_t> image(source.size(), 0), rows(3 * width, 0xCC);
    Gaussian3x3U8(source.data(), width, height, image.data(), 0);
    Gaussian3x3RowU8(source.data(), rows.data(), width, 3, 2);
    EXPECT_EQ(0xCC, rows[2 * width]);
    EXPECT_EQ(0xCC, rows[3 * width - 1]);
    for (int x = 1; x < width - 1; ++x)
        EXPECT_EQ(image[3 * width + x], rows[2 * width + x]);
}

TEST(SmoothingFilters, MedianIsTheExactMedianOfNine)
{
    for (int width : {3, 4, 17})
    {
        const int height = 5;
        const std::vector<uint8_t> source = Testing::RandomBytes(width * height, uint32_t(width));
        std::vector<uint8_t> out(source.size(), 3);
        Median3x3U8(source.data(), width, height, out.data());
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
            {
                if (x == 0 || y == 0 || x == width - 1 || y == height - 1)
                {
                    EXPECT_EQ(3, out[y * width + x]);
                    continue;
                }
                std::vector<uint8_t> window;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx)
                        window.push_back(source[(y + dy) * width + x + dx]);
                std::nth_element(window.begin(), window.begin() + 4, window.end());
                EXPECT_EQ(window[4], out[y * width + x]);
            }
    }
    std::vector<uint8_t> outlier(25, 40), out(25, 0);
    outlier[12] = 255;
    Median3x3U8(outlier.data(), 5, 5, out.data());
    EXPECT_EQ(40, out[12]);
    std::vector<uint8_t> untouched(10, 1);
    Median3x3U8(outlier.data(), 5, 2, untouched.data());
    EXPECT_TRUE(std::all_of(untouched.begin(), untouched.end(), [](uint8_t v) { return v == 1; }));
}

} // namespace
} // namespace ZEDI::Kit
