#include "ZEDI/Kernels/Gradients.h"

#include "ZEDI/Kernels/KitImageBuffer.h"

#include <gtest/gtest.h>

#include <vector>

namespace ZEDI::Kit
{
namespace
{

std::vector<uint8_t> Ramp(int width, int height, int stride)
{
    std::vector<uint8_t> image(size_t(stride) * height, 0);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image[y * stride + x] = uint8_t(2 * x);
    return image;
}

TEST(Gradients, HorizontalRampInEveryLayout)
{
    const int width = 6, height = 5;
    const std::vector<uint8_t> ramp = Ramp(width, height, width);
    const size_t pairs = size_t(width - 2) * (height - 2);
    std::vector<int16_t> s16(2 * pairs);
    std::vector<float> f32(2 * pairs);
    GradientInterleavedS16(ramp.data(), width, height, 0, s16.data());
    GradientInterleavedF32(ramp.data(), width, height, 0, f32.data());
    for (size_t i = 0; i < pairs; ++i)
    {
        EXPECT_EQ(4, s16[2 * i]);
        EXPECT_EQ(0, s16[2 * i + 1]);
        EXPECT_EQ(4.0f, f32[2 * i]);
    }
    SobelInterleavedS16(ramp.data(), width, height, 0, s16.data());
    SobelInterleavedF32(ramp.data(), width, height, 0, f32.data());
    for (size_t i = 0; i < pairs; ++i)
    {
        EXPECT_EQ(2, s16[2 * i]);
        EXPECT_EQ(2.0f, f32[2 * i]);
        EXPECT_EQ(0.0f, f32[2 * i + 1]);
    }
    std::vector<float> source(ramp.begin(), ramp.end()), dx(width * height, -5), dy(width * height, -5);
    SobelPlanarF32F32(source.data(), width, height, 0, dx.data(), dy.data());
    EXPECT_EQ(2.0f, dx[width + 1]);
    EXPECT_EQ(-5.0f, dx[0]);
    std::vector<uint8_t> magnitude(width * height, 0);
    SobelMagnitudeU8(ramp.data(), width, height, magnitude.data());
    EXPECT_EQ(16, magnitude[2 * width + 2]);
    EXPECT_EQ(0, magnitude[0]);
}

TEST(Gradients, PlanarOutputsUseRowsOfTheWidthWhateverTheStride)
{
    const int width = 3, height = 3, stride = 8;
    std::vector<uint8_t> image(stride * height, 0);
    image[1 * stride + 2] = 100; // right of centre
    image[2 * stride + 1] = 40;  // below centre
    std::vector<int16_t> dx(9, 7), dy(9, 7);
    GradientPlanarS16(image.data(), width, height, stride, dx.data(), dy.data());
    EXPECT_EQ(100, dx[4]);
    EXPECT_EQ(40, dy[4]);
    for (int i : {0, 1, 2, 3, 5, 6, 7, 8})
        EXPECT_EQ(7, dx[i]) << i;
    std::vector<int8_t> sx(9, 7), sy(9, 7);
    SobelPlanarS8(image.data(), width, height, stride, sx.data(), sy.data());
    EXPECT_EQ(200 >> 3, sx[4]);
    EXPECT_EQ(80 >> 3, sy[4]);
    std::vector<float> fx(9, 7), fy(9, 7);
    GradientPlanarF32(image.data(), width, height, stride, fx.data(), fy.data());
    EXPECT_EQ(100.0f, fx[4]);
    SobelPlanarF32(image.data(), width, height, stride, fx.data(), fy.data());
    EXPECT_EQ(25.0f, fx[4]);
    EXPECT_EQ(7.0f, fx[3]);
}

TEST(Gradients, NegativeSobelSumsShiftTowardMinusInfinity)
{
    struct Case { int centreLeft, cornerLeft, expected; };
    // Left column (corner, centre, corner) against a zero right column.
    for (const Case c : {Case{0, 1, -1}, Case{4, 1, -2}, Case{0, 0, 0}})
    {
        const uint8_t image[9] = {uint8_t(c.cornerLeft), 0, 0, uint8_t(c.centreLeft), 0, 0, uint8_t(c.cornerLeft), 0, 0};
        int16_t dx[9] = {}, dy[9] = {};
        SobelPlanarS16(image, 3, 3, 0, dx, dy);
        EXPECT_EQ(c.expected, dx[4]) << "sum " << -(2 * c.cornerLeft + 2 * c.centreLeft);
    }
}

TEST(Gradients, MagnitudeSaturatesOnAFullStep)
{
    const uint8_t step[9] = {0, 0, 255, 0, 0, 255, 0, 0, 255};
    uint8_t out[9] = {};
    SobelMagnitudeU8(step, 3, 3, out);
    EXPECT_EQ(255, out[4]);
}

TEST(Gradients, CentralS16ResizesAndZeroesTheFrame)
{
    std::vector<uint8_t> pixels = Ramp(7, 4, 7);
    KitImage8 source{pixels.data(), 7, 4, 0, 1};
    KitImage16 dx, dy;
    dx.Resize(7, 4, 16);
    dy.Resize(7, 4, 16);
    for (int i = 0; i < 28; ++i)
        dx.data[i] = dy.data[i] = 99;
    GradientCentralS16(source, dx, dy);
    EXPECT_EQ(7, dx.width);
    EXPECT_EQ(4, dy.height);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 7; ++x)
        {
            const bool frame = x == 0 || y == 0 || x == 6 || y == 3;
            EXPECT_EQ(frame ? 0 : 4, dx.data[y * 7 + x]) << x << "," << y;
            EXPECT_EQ(0, dy.data[y * 7 + x]);
        }
    dx.Release();
    dy.Release();
}

} // namespace
} // namespace ZEDI::Kit
