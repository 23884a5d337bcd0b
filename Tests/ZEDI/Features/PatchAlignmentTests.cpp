#include "ZEDI/Features/KitAffine2f.h"
#include "ZEDI/Features/PatchAlignment.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

namespace
{

TEST(KitAffine2f, ComposeAppliesTheSecondFirstAndMayWriteOverItsFirstInput)
{
    const KitAffine2f scale{2, 0, 0, 3, 1, 1};  // x' = 2x + 1, y' = 3y + 1
    const KitAffine2f turn{0, -1, 1, 0, 5, 7};  // quarter turn, then (5, 7)
    KitAffine2f out;
    KitAffine2f::Compose(out, scale, turn);
    const float expected[6] = {0, -2, 3, 0, 11, 22};
    const float actual[6] = {out.m00, out.m01, out.m10, out.m11, out.tx, out.ty};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(expected[i], actual[i]) << i;
    KitAffine2f::Compose(out, out, turn);
    EXPECT_EQ(-2.0f, out.m00);
    EXPECT_EQ(0.0f, out.m01);
    EXPECT_EQ(0.0f * 5.0f + -2.0f * 7.0f + 11.0f, out.tx);
    EXPECT_EQ(3.0f * 5.0f + 22.0f, out.ty);
}

// A patch of w x h with its differences and full spans.
struct Patch
{
    int32_t width, height;
    std::vector<uint8_t> warped, reference;
    std::vector<int16_t> dx, dy;
    KitArray<PatchRowSpan> spans;

    Patch(int32_t w, int32_t h) : width(w), height(h), warped(size_t(w * h)), reference(size_t(w * h)),
                                  dx(size_t(w * h)), dy(size_t(w * h))
    {
        for (int32_t i = 0; i < h; ++i)
            spans.Append(PatchRowSpan{0, w});
    }

    int32_t Accumulate(float* normal, float* rhs, float* errorSum)
    {
        const KitImage8 w{warped.data(), width, height, 0, 1};
        const KitImage8 t{reference.data(), width, height, 0, 1};
        const KitImage16 gx{dx.data(), width, height, 0, 2};
        const KitImage16 gy{dy.data(), width, height, 0, 2};
        return AccumulatePatchNormalEquations(w, spans, t, gx, gy, normal, rhs, errorSum);
    }
};

TEST(PatchNormalEquations, SumsTheWrittenOutTermsOverTheColumnsWithSampledNeighbours)
{
    Patch patch(9, 7);
    std::mt19937 random(5);
    std::uniform_int_distribution<int> grey(0, 255), difference(-300, 300);
    for (size_t k = 0; k < patch.warped.size(); ++k)
    {
        patch.warped[k] = uint8_t(grey(random));
        patch.reference[k] = uint8_t(grey(random));
        patch.dx[k] = int16_t(difference(random));
        patch.dy[k] = int16_t(difference(random));
    }
    patch.spans[2] = PatchRowSpan{3, 8};  // limits rows 1..3
    patch.spans[5] = PatchRowSpan{0, 4};  // limits rows 4..6

    double normal[9] = {}, rhs[3] = {}, errorSum = 0.0;
    int32_t expectedCount = 0;
    const auto at = [&](const auto& image, int32_t i, int32_t j) { return double(image[size_t(i * 9 + j)]); };
    for (int32_t i = 1; i < 6; ++i)
    {
        const int32_t start = std::max({patch.spans[i - 1].first, patch.spans[i + 1].first, patch.spans[i].first + 1});
        const int32_t end = std::min({patch.spans[i - 1].last, patch.spans[i + 1].last, patch.spans[i].last - 1});
        for (int32_t j = start; j < end; ++j, ++expectedCount)
        {
            const double gx = (at(patch.dx, i, j) + at(patch.warped, i, j + 1) - at(patch.warped, i, j - 1)) / 255;
            const double gy = (at(patch.dy, i, j) + at(patch.warped, i + 1, j) - at(patch.warped, i - 1, j)) / 255;
            const double e = (at(patch.warped, i, j) - at(patch.reference, i, j)) / 255;
            const double jacobian[3] = {gx, gy, gy * (j - 4.5) - (i - 3.5) * gx};
            for (int a = 0; a < 3; ++a)
            {
                rhs[a] += jacobian[a] * e;
                for (int b = a; b < 3; ++b)
                    normal[3 * a + b] += jacobian[a] * jacobian[b];
            }
            errorSum += std::fabs(e);
        }
    }
    ASSERT_GT(expectedCount, 0);

    float normalF[9] = {}, rhsF[3] = {}, errorF = 0.0f;
    EXPECT_EQ(expectedCount, patch.Accumulate(normalF, rhsF, &errorF));
    for (int k = 0; k < 9; ++k)
    {
        if (k / 3 > k % 3)
            EXPECT_EQ(0.0f, normalF[k]) << "only the upper triangle is written, " << k;
        else
            EXPECT_NEAR(normal[k], normalF[k], 1e-4 * (1.0 + std::fabs(normal[k]))) << k;
    }
    for (int k = 0; k < 3; ++k)
        EXPECT_NEAR(rhs[k], rhsF[k], 1e-4 * (1.0 + std::fabs(rhs[k]))) << k;
    EXPECT_NEAR(errorSum, errorF, 1e-4 * errorSum);
}

TEST(PatchNormalEquations, PatchesWithoutUsableColumnsLeaveTheSumsAlone)
{
    struct Case
    {
        const char* what;
        int32_t height;
        PatchRowSpan middle;
    };
    const Case cases[] = {
        {"two rows", 2, PatchRowSpan{0, 6}},
        {"one row", 1, PatchRowSpan{0, 6}},
        {"middle row empty", 3, PatchRowSpan{0, 0}},
        {"middle row two columns", 3, PatchRowSpan{2, 4}},
    };
    for (const Case& c : cases)
    {
        Patch patch(6, c.height);
        for (size_t k = 0; k < patch.warped.size(); ++k)
            patch.warped[k] = uint8_t(k * 37);
        if (c.height > 1)
            patch.spans[1] = c.middle;
        float normal[9] = {1, 2, 3, 4, 5, 6, 7, 8, 9}, rhs[3] = {1, 2, 3}, errorSum = 4.0f;
        EXPECT_EQ(0, patch.Accumulate(normal, rhs, &errorSum)) << c.what;
        for (int k = 0; k < 9; ++k)
            EXPECT_EQ(float(k + 1), normal[k]) << c.what;
        EXPECT_EQ(3.0f, rhs[2]) << c.what;
        EXPECT_EQ(4.0f, errorSum) << c.what;
    }
}

TEST(PatchNormalEquations, IdenticalPatchesWithoutDifferencesGiveNoRightHandSide)
{
    Patch patch(8, 6);
    for (int32_t i = 0; i < 6; ++i)
        for (int32_t j = 0; j < 8; ++j)
            patch.warped[size_t(i * 8 + j)] = patch.reference[size_t(i * 8 + j)] = uint8_t(10 * j + 3 * i * i);
    float normal[9] = {}, rhs[3] = {}, errorSum = 0.0f;
    EXPECT_EQ(4 * 6, patch.Accumulate(normal, rhs, &errorSum));
    EXPECT_EQ(0.0f, rhs[0]);
    EXPECT_EQ(0.0f, rhs[1]);
    EXPECT_EQ(0.0f, rhs[2]);
    EXPECT_EQ(0.0f, errorSum);
    EXPECT_GT(normal[0], 0.0f);
    EXPECT_GT(normal[4], 0.0f);
}

} // namespace
