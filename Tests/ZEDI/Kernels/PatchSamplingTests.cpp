#include "ZEDI/Kernels/PatchSampling.h"

#include "Tests/ZEDI/Kernels/KernelTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <utility>
#include <vector>

namespace ZEDI::Kit
{
namespace
{

TEST(PatchSampling, RotationByZeroAndByAQuarterTurn)
{
    const std::vector<uint8_t> source = Testing::RandomBytes(25 * 25, 17);
    std::vector<uint8_t> patch(17 * 17), again(17 * 17);
    RotatedPatch17x17U8(source.data(), patch.data(), 0);
    for (int v = 0; v < 17; ++v)
        for (int u = 0; u < 17; ++u)
            ASSERT_EQ(source[(v + 4) * 25 + u + 4], patch[v * 17 + u]);
    for (int angle : {1022, 1023, 1, -1, -1024, 2048})
    {
        RotatedPatch17x17U8(source.data(), again.data(), angle);
        EXPECT_EQ(patch, again) << angle;
    }
    RotatedPatch17x17U8(source.data(), again.data(), 256);
    // Destination (u, v) reads the source at (-v, u) about the centre.
    for (int v = -8; v <= 8; ++v)
        for (int u = -8; u <= 8; ++u)
            ASSERT_EQ(source[(12 + u) * 25 + 12 - v], again[(v + 8) * 17 + u + 8]) << u << "," << v;
}

TEST(PatchSampling, EveryAngleStaysInsideTheSourcePatch)
{
    // Out-of-range reads would pick up the guard bytes around the patch.
    std::vector<uint8_t> guarded(25 * 25 + 2 * 64, 255);
    std::fill(guarded.begin() + 64, guarded.begin() + 64 + 625, uint8_t(10));
    std::vector<uint8_t> patch(17 * 17);
    for (int angle = 0; angle < 1024; ++angle)
    {
        RotatedPatch17x17U8(guarded.data() + 64, patch.data(), angle);
        ASSERT_TRUE(std::all_of(patch.begin(), patch.end(), [](uint8_t v) { return v == 10; })) << angle;
    }
}

TEST(PatchSampling, RotatedPatchIsTheSameInEveryFormAtEveryAngle)
{
    const std::vector<uint8_t> source = Testing::RandomBytes(25 * 25, 77);
    for (int angle = 0; angle < 1024; ++angle)
    {
        const auto results = Testing::ResultsPerIsa([&] {
            std::vector<uint8_t> patch(17 * 17, 0);
            RotatedPatch17x17U8(source.data(), patch.data(), angle);
            return patch;
        });
        for (const auto& r : results)
            ASSERT_EQ(r, results.front()) << angle;
    }
}

TEST(PatchSampling, FlatPatchHasNoDescriptor)
{
    const std::vector<uint8_t> flat(289, 128);
    int8_t descriptor[36];
    std::fill(descriptor, descriptor + 36, int8_t(5));
    int32_t length = -7;
    EXPECT_EQ(-1, PatchDescriptor36(flat.data(), descriptor, &length));
    EXPECT_EQ(-7, length);
    EXPECT_TRUE(std::all_of(descriptor, descriptor + 36, [](int8_t v) { return v == 5; }));
}

TEST(PatchSampling, HorizontalRampFillsOnlyTheXValues)
{
    std::vector<uint8_t> ramp(289);
    for (int y = 0; y < 17; ++y)
        for (int x = 0; x < 17; ++x)
            ramp[y * 17 + x] = uint8_t(10 * x);
    int8_t descriptor[36];
    int32_t length = 0;
    ASSERT_EQ(0, PatchDescriptor36(ramp.data(), descriptor, &length));
    int largest = 0, squares = 0;
    for (int i = 0; i < 36; ++i)
    {
        if (i % 4 == 1 || i % 4 == 3)
            EXPECT_EQ(0, descriptor[i]) << i;
        else
            EXPECT_GT(descriptor[i], 0) << i;
        largest = std::max(largest, std::abs(int(descriptor[i])));
        squares += descriptor[i] * descriptor[i];
    }
    EXPECT_GE(largest, 126);
    EXPECT_LE(largest, 127);
    EXPECT_EQ(squares, length);
}

TEST(PatchSampling, EnergyInOneCellIsClipped)
{
    std::vector<uint8_t> patch(289, 0);
    // A bright block in the middle cell only (patch rows and columns 6..10).
    for (int y = 7; y <= 9; ++y)
        for (int x = 7; x <= 9; ++x)
            patch[y * 17 + x] = 250;
    int8_t descriptor[36];
    int32_t length = 0;
    ASSERT_EQ(0, PatchDescriptor36(patch.data(), descriptor, &length));
    // The middle cell's absolute sums hit the clip limit and scale to 127.
    EXPECT_EQ(127, descriptor[4 * 4 + 2]);
    EXPECT_EQ(127, descriptor[4 * 4 + 3]);
}

// Random and strongly clipped patches, with the largest differences at the
// last row and column the cells read: every form gives the scalar descriptor.
TEST(PatchSampling, DescriptorIsTheSameInEveryForm)
{
    for (uint32_t seed = 0; seed < 40; ++seed)
    {
        std::vector<uint8_t> patch = Testing::RandomBytes(17 * 17, 300 + seed);
        if (seed % 4 == 1)
            for (int i = 0; i < 17 * 17; ++i)
                patch[i] = (i % 17 + i / 17) % 2 == 0 ? 255 : 0;
        if (seed % 4 == 2)
            for (int i = 0; i < 17; ++i)
                patch[16 * 17 + i] = patch[i * 17 + 16] = 255;
        const auto results = Testing::ResultsPerIsa([&] {
            std::vector<int8_t> descriptor(36, 0);
            int32_t length = -1;
            const int32_t result = PatchDescriptor36(patch.data(), descriptor.data(), &length);
            descriptor.push_back(int8_t(result));
            return std::make_pair(descriptor, length);
        });
        for (const auto& r : results)
            EXPECT_EQ(r, results.front()) << seed;
    }
}

TEST(PatchSampling, ShiftBilinearCopiesAndShifts)
{
    const int width = 9, height = 4, stride = 12;
    const std::vector<uint8_t> source = Testing::RandomBytes(stride * (height + 1), 23);
    std::vector<uint8_t> out(width * height);
    ShiftBilinearU8(source.data(), width, stride, height, 0, 0, out.data());
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            EXPECT_EQ(source[y * stride + x], out[y * width + x]);
    ShiftBilinearU8(source.data(), width, stride, height, 128, 128, out.data());
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            EXPECT_EQ(source[(y + 1) * stride + x + 1], out[y * width + x]);
    std::vector<float> exact(width * height);
    ShiftBilinearF32(source.data(), width, stride, height, 0.5f, 0.25f, exact.data());
    ShiftBilinearU8(source.data(), width, stride, height, 64, 32, out.data());
    for (int i = 0; i < width * height; ++i)
        EXPECT_NEAR(exact[i], out[i], 2.0f) << i; // the 8-bit form truncates twice
    ShiftBilinearF32(source.data(), width, 0, 1, 0.0f, 0.0f, exact.data());
    EXPECT_EQ(float(source[3]), exact[3]);
}

TEST(PatchSampling, FloatShiftIsBitExactInEveryForm)
{
    // Widths around the 4-value vector, including a single column; the source
    // is exactly one column and one row larger than the destination.
    for (const int width : {1, 3, 4, 5, 8, 11, 13})
        for (const float weights : {0.0f, 0.37f, 0.999f})
        {
            const int height = 5, stride = width + 1;
            const std::vector<uint8_t> source = Testing::RandomBytes(size_t(stride * (height + 1)), 40 + width);
            const auto results = Testing::ResultsPerIsa([&] {
                std::vector<float> out(size_t(width * height), -1.0f);
                ShiftBilinearF32(source.data(), width, stride, height, weights, 1.0f - weights, out.data());
                return out;
            });
            for (const auto& r : results)
                EXPECT_EQ(r, results.front()) << width << " " << weights;
        }
}

} // namespace
} // namespace ZEDI::Kit
