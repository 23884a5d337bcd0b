#include "ZEDI/Kernels/WindowSums.h"

#include "Tests/ZEDI/Kernels/KernelTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

namespace ZEDI::Kit
{
namespace
{

// Window lengths around every vector step and tail, and the usual 11 x 11.
constexpr size_t kLengths[] = {1, 3, 4, 5, 7, 8, 9, 15, 16, 17, 23, 24, 25, 31, 33, 64, 81, 121};

struct Windows
{
    std::vector<float> d, gx, gy;
    std::vector<int8_t> d8, gx8, gy8;
};

Windows MakeWindows(size_t n, uint32_t seed)
{
    std::mt19937 rng(seed);
    std::uniform_real_distribution<float> value(-40.0f, 40.0f);
    std::uniform_int_distribution<int> byte(-128, 127);
    Windows w;
    for (size_t i = 0; i < n; ++i)
    {
        w.d.push_back(value(rng));
        w.gx.push_back(value(rng));
        w.gy.push_back(value(rng));
        w.d8.push_back(static_cast<int8_t>(byte(rng)));
        w.gx8.push_back(static_cast<int8_t>(byte(rng)));
        w.gy8.push_back(static_cast<int8_t>(byte(rng)));
    }
    return w;
}

// Every value of the window counts once, whatever form adds it: the float
// forms agree with the in-order sums to rounding, the 8-bit ones exactly.
TEST(WindowSums, EveryFormAddsEveryValueOnce)
{
    for (size_t n : kLengths)
    {
        const Windows w = MakeWindows(n, static_cast<uint32_t>(n));
        double xx = 0, xy = 0, yy = 0, bx = 0, by = 0, absolute = 0;
        for (size_t i = 0; i < n; ++i)
        {
            xx += double(w.gx[i]) * w.gx[i];
            xy += double(w.gx[i]) * w.gy[i];
            yy += double(w.gy[i]) * w.gy[i];
            bx += double(w.d[i]) * w.gx[i];
            by += double(w.d[i]) * w.gy[i];
            absolute += std::fabs(double(w.d[i]));
        }
        // A few float roundings of the largest partial sums.
        const float tolerance = 1e-5f * static_cast<float>(n) * 1600.0f;
        Testing::ForEachKernelIsa([&](KernelIsa isa) {
            const TensorSums t = WindowTensorSums(w.gx.data(), w.gy.data(), n);
            EXPECT_NEAR(t.xx, xx, tolerance) << n << " isa " << int(isa);
            EXPECT_NEAR(t.xy, xy, tolerance) << n << " isa " << int(isa);
            EXPECT_NEAR(t.yy, yy, tolerance) << n << " isa " << int(isa);
            const MismatchSums m = WindowMismatchSums(w.d.data(), w.gx.data(), w.gy.data(), n);
            EXPECT_NEAR(m.x, bx, tolerance) << n << " isa " << int(isa);
            EXPECT_NEAR(m.y, by, tolerance) << n << " isa " << int(isa);
            EXPECT_NEAR(WindowAbsoluteSum(w.d.data(), n), absolute, tolerance) << n << " isa " << int(isa);

            int64_t xx8 = 0, xy8 = 0, yy8 = 0, bx8 = 0, by8 = 0, absolute8 = 0;
            for (size_t i = 0; i < n; ++i)
            {
                xx8 += w.gx8[i] * w.gx8[i];
                xy8 += w.gx8[i] * w.gy8[i];
                yy8 += w.gy8[i] * w.gy8[i];
                bx8 += w.d8[i] * w.gx8[i];
                by8 += w.d8[i] * w.gy8[i];
                absolute8 += std::abs(int(w.d8[i]));
            }
            const TensorSums t8 = WindowTensorSums(w.gx8.data(), w.gy8.data(), n);
            EXPECT_EQ(t8.xx, float(xx8)) << n;
            EXPECT_EQ(t8.xy, float(xy8)) << n;
            EXPECT_EQ(t8.yy, float(yy8)) << n;
            const MismatchSums m8 = WindowMismatchSums(w.d8.data(), w.gx8.data(), w.gy8.data(), n);
            EXPECT_EQ(m8.x, float(bx8)) << n;
            EXPECT_EQ(m8.y, float(by8)) << n;
            EXPECT_EQ(WindowAbsoluteSum(w.d8.data(), n), float(absolute8)) << n;
        });
    }
}

// The scalar form adds in window order: a large value first swallows the
// small ones after it, exactly as a plain loop does.
TEST(WindowSums, ScalarFormKeepsTheWindowOrder)
{
    std::vector<float> d(9, 1.0f), g(9, 1.0f);
    d[0] = 16777216.0f;  // 2^24: adding 1 to it changes nothing in float
    ForceKernelIsa(KernelIsa::Scalar);
    const float mismatch = WindowMismatchSums(d.data(), g.data(), g.data(), d.size()).x;
    const float absolute = WindowAbsoluteSum(d.data(), d.size());
    ForceKernelIsa(BestSupportedKernelIsa());
    EXPECT_EQ(mismatch, 16777216.0f);
    EXPECT_EQ(absolute, 16777216.0f);
}

} // namespace
} // namespace ZEDI::Kit
