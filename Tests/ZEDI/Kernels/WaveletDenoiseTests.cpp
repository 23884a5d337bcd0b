#include "ZEDI/Kernels/WaveletDenoise.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace ZEDI::Kit
{
namespace
{

double Variance(const std::vector<uint8_t>& v)
{
    double sum = 0, sq = 0;
    for (uint8_t x : v)
    {
        sum += x;
        sq += static_cast<double>(x) * x;
    }
    const double mean = sum / v.size();
    return sq / v.size() - mean * mean;
}

TEST(WaveletDenoise, ConstantPlanesComeOutUnchanged)
{
    for (uint8_t value : {0, 1, 77, 128, 254, 255})
    {
        for (const auto& size : {std::pair{32, 24}, std::pair{37, 19}, std::pair{5, 3}})
        {
            const int w = size.first, h = size.second;
            std::vector<uint8_t> plane(w * h, value), out1(w * h, 9), out2(w * h, 9);
            DenoiseWavelet3(plane.data(), plane.data(), nullptr, w, h, w, out1.data(), out2.data(), nullptr);
            EXPECT_EQ(out1, plane) << int(value) << " " << w << "x" << h;
            EXPECT_EQ(out2, plane) << int(value) << " " << w << "x" << h;
        }
    }
}

TEST(WaveletDenoise, ReducesNoiseOnAFlatPlaneAndSkipsNullPlanes)
{
    const int w = 64, h = 48;
    std::mt19937 rng(3);
    std::normal_distribution<double> noise(0.0, 8.0);
    std::vector<uint8_t> noisy(w * h);
    for (auto& v : noisy)
        v = static_cast<uint8_t>(std::clamp(128.0 + noise(rng), 0.0, 255.0));
    std::vector<uint8_t> out(w * h), untouched(w * h, 5);
    DenoiseWavelet3(noisy.data(), nullptr, noisy.data(), w, h, w, out.data(), untouched.data(), nullptr);
    EXPECT_LT(Variance(out), 0.5 * Variance(noisy));
    EXPECT_EQ(untouched, std::vector<uint8_t>(w * h, 5));
}

TEST(WaveletDenoise, KeepsAStrongEdge)
{
    const int w = 64, h = 32;
    std::vector<uint8_t> plane(w * h), out(w * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            plane[y * w + x] = x < 32 ? 40 : 210;
    DenoiseWavelet3(plane.data(), nullptr, nullptr, w, h, w, out.data(), nullptr, nullptr);
    EXPECT_NEAR(out[16 * w + 8], 40, 6);
    EXPECT_NEAR(out[16 * w + 56], 210, 6);
    EXPECT_GT(out[16 * w + 34] - out[16 * w + 29], 100);
}

} // namespace
} // namespace ZEDI::Kit
