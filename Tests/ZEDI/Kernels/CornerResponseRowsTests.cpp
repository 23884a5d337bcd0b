#include "ZEDI/Kernels/CornerResponseRows.h"

#include "Tests/ZEDI/Kernels/KernelTestSupport.h"

#include <gtest/gtest.h>

#include <climits>
#include <random>
#include <vector>

namespace ZEDI::Kit
{
namespace
{

constexpr int32_t kWeights[5] = {1, 4, 6, 4, 1};

// A strip of n columns with a one-pixel border on every side.
struct Strip
{
    int32_t width;
    int32_t height;
    std::vector<uint8_t> pixels;

    const uint8_t* Row(int32_t y) const { return pixels.data() + (y + 1) * width + 1; }
};

// The rows' responses the four kernels give, run as the detector runs them:
// products into a ring, each row's vertical sum once the ring is full.
std::vector<std::vector<int32_t>> Responses(const Strip& strip, int32_t n)
{
    std::vector<GradientProductRow> ring(kProductRingRows);
    std::vector<std::vector<int32_t>> responses;
    for (int32_t y = 0; y < strip.height - 2; ++y)
    {
        ComputeGradientProducts(strip.Row(y), strip.width, &ring[y % kProductRingRows], n);
        if (y < 4)
            continue;
        StructureSumRow sums;
        SmoothProductsVertical(ring.data(), (y + 1) % kProductRingRows, &sums, n);
        SmoothProductsHorizontal(&sums, n);
        std::vector<int32_t> out(kCornerStripWidth, 0x5A5A5A5A);
        CornerResponseRow(&sums, out.data(), n);
        responses.push_back(out);
    }
    return responses;
}

// The same response straight from the pixels.
int32_t ReferenceResponse(const Strip& strip, int32_t top, int32_t j)
{
    int64_t s[3] = {};
    for (int32_t a = 0; a < 5; ++a)
    {
        for (int32_t b = 0; b < 5; ++b)
        {
            const uint8_t* p = strip.Row(top + a) + j + b;
            const int32_t gx = (int32_t(p[-1]) - int32_t(p[1])) >> 1;
            const int32_t gy = (int32_t(p[-strip.width]) - int32_t(p[strip.width])) >> 1;
            const int32_t w = kWeights[a] * kWeights[b];
            s[0] += w * gx * gx;
            s[1] += w * gx * gy;
            s[2] += w * gy * gy;
        }
    }
    const int64_t xx = s[0] >> 8, xy = s[1] >> 8, yy = s[2] >> 8;
    return int32_t(xx * yy - xy * xy - (((xx + yy) * (xx + yy)) >> 4));
}

TEST(CornerResponseRows, MatchTheResponseComputedStraightFromThePixels)
{
    for (int32_t n : {5, 17, 128})
    {
        Strip strip{n + 2, 14, Testing::RandomBytes(size_t(n + 2) * 14, uint32_t(n))};
        const auto responses = Responses(strip, n);
        for (size_t r = 0; r < responses.size(); ++r)
        {
            for (int32_t j = 0; j < n - 4; ++j)
                ASSERT_EQ(responses[r][j], ReferenceResponse(strip, int32_t(r), j)) << n << " " << r << " " << j;
            EXPECT_EQ(responses[r][n - 4], 0x5A5A5A5A) << "only n - 4 responses are written";
        }
    }
}

TEST(CornerResponseRows, FlatImagesGiveNothingAndStepsGiveNegativeResponses)
{
    Strip flat{20, 12, std::vector<uint8_t>(240, 77)};
    for (const auto& row : Responses(flat, 18))
        for (int32_t j = 0; j < 14; ++j)
            EXPECT_EQ(row[j], 0);

    Strip step{20, 12, std::vector<uint8_t>(240, 10)};
    for (int32_t y = 0; y < 12; ++y)
        for (int32_t x = 10; x < 20; ++x)
            step.pixels[size_t(y * 20 + x)] = 200;
    const auto rows = Responses(step, 18);
    StructureSumRow sums{};
    std::vector<GradientProductRow> ring(kProductRingRows);
    for (int32_t y = 0; y < 5; ++y)
        ComputeGradientProducts(step.Row(y), 20, &ring[y], 18);
    SmoothProductsVertical(ring.data(), 0, &sums, 18);
    SmoothProductsHorizontal(&sums, 18);
    for (int32_t j = 0; j < 14; ++j)
    {
        EXPECT_EQ(sums.xy[j], 0);
        EXPECT_EQ(sums.yy[j], 0);
    }
    EXPECT_GT(sums.xx[6], 0);
    EXPECT_LT(rows[0][6], 0) << "an edge, not a corner";
}

TEST(CornerResponseRows, ABrightPixelGivesTheArithmeticShiftOfItsDifference)
{
    std::vector<uint8_t> pixels(3 * 8, 0);
    pixels[8 + 2] = 255;  // the strip's second column of the middle row
    GradientProductRow row;
    ComputeGradientProducts(pixels.data() + 8 + 1, 8, &row, 3);
    EXPECT_EQ(row.xx[0], 16384);  // gx = -255 >> 1 = -128
    EXPECT_EQ(row.xx[1], 0);
    EXPECT_EQ(row.xx[2], 16129);  // gx = 255 >> 1 = 127
    EXPECT_EQ(row.xy[0], 0);
}

// The strict 5 x 5 maxima of the centre row in every form against a plain
// search, over ranges that do not fill whole vectors, values with many ties
// (a tie is no maximum) and values at the ends of the range. Each row holds
// exactly the columns the test may read, so a form reading past them shows
// under the sanitizers.
TEST(CornerResponseRows, StrictMaximaOfEveryFormAreThoseOfAPlainSearch)
{
    struct Case
    {
        int32_t begin;
        int32_t end;
        int32_t low;
        int32_t high;
        int32_t threshold;
    };
    const Case cases[] = {
        {2, 2, 0, 9, 0},           {2, 9, 0, 3, 1},         {2, 10, 0, 3, 0},     {3, 30, 0, 5, 2},
        {2, 122, -4, 4, INT_MIN},  {5, 77, 0, 1000, 500},   {2, 122, 0, 2, 3},    {2, 121, INT_MIN, INT_MAX, 0},
        {7, 64, INT_MAX - 3, INT_MAX, INT_MAX}, {2, 50, INT_MIN, INT_MIN + 2, INT_MIN},
    };
    std::mt19937 random(11);
    for (const Case& c : cases)
    {
        std::uniform_int_distribution<int32_t> values(c.low, c.high);
        std::vector<std::vector<int32_t>> lines(kProductRingRows, std::vector<int32_t>(size_t(c.end + 2)));
        for (auto& line : lines)
            for (int32_t& v : line)
                v = values(random);
        const int32_t* rows[kProductRingRows];
        for (int32_t dy = 0; dy < kProductRingRows; ++dy)
            rows[dy] = lines[size_t(dy)].data();
        std::vector<int32_t> expected;
        for (int32_t i = c.begin; i < c.end; ++i)
        {
            const int32_t value = rows[2][i];
            int32_t above = 0;
            for (int32_t dy = 0; dy < kProductRingRows; ++dy)
                for (int32_t dx = -2; dx <= 2; ++dx)
                    above += (dy != 2 || dx != 0) && rows[dy][i + dx] >= value ? 1 : 0;
            if (value >= c.threshold && above == 0)
                expected.push_back(i);
        }
        Testing::ForEachKernelIsa([&](KernelIsa isa) {
            std::vector<int32_t> columns(size_t(c.end - c.begin) + 1, -1);
            const int32_t count = StrictMaximaRow(rows, c.begin, c.end, c.threshold, columns.data());
            columns.resize(size_t(count));
            EXPECT_EQ(columns, expected) << c.begin << ".." << c.end << " level " << int(isa);
        });
    }
}

} // namespace
} // namespace ZEDI::Kit
