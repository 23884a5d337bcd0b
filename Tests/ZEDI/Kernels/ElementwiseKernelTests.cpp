#include "ZEDI/Kernels/AlignedBuffers.h"
#include "ZEDI/Kernels/ElementwiseKernels.h"

#include "Tests/ZEDI/Kernels/KernelTestSupport.h"

#include <gtest/gtest.h>

namespace ZEDI::Kit
{
namespace
{

using Testing::RandomBytes;
using Testing::ResultsPerIsa;

TEST(ThresholdBinary, LimitIsClampedTo255AndFormsAgree)
{
    const auto src = RandomBytes(37 * 3, 4);
    struct Case
    {
        uint32_t threshold;
        uint8_t limit;
    };
    for (const Case c : {Case{0, 0}, Case{128, 128}, Case{300, 255}})
    {
        for (const auto& out : ResultsPerIsa([&] {
                 std::vector<uint8_t> dst(src.size(), 1);
                 ThresholdBinary(src.data(), 37, 3, dst.data(), c.threshold);
                 return dst;
             }))
            for (size_t i = 0; i < src.size(); ++i)
                ASSERT_EQ(out[i], src[i] >= c.limit ? 255 : 0) << c.threshold << " at " << i;
    }
}

TEST(SubtractSaturate, NeverGoesBelowZeroInAnyForm)
{
    const auto a = RandomBytes(53, 1), b = RandomBytes(53, 2);
    for (const auto& out : ResultsPerIsa([&] {
             std::vector<uint8_t> dst(53);
             SubtractSaturate(a.data(), b.data(), 53, 1, dst.data());
             return dst;
         }))
        for (size_t i = 0; i < a.size(); ++i)
            ASSERT_EQ(out[i], a[i] > b[i] ? a[i] - b[i] : 0);
}

TEST(PatchDifferences, HalvedDifferenceStaysInASignedByte)
{
    const uint8_t a[3] = {255, 0, 1};
    const uint8_t b[3] = {0, 255, 0};
    int8_t out[3] = {};
    PatchHalfDiffU8(a, b, 3, 0, 1, out);
    EXPECT_EQ(out[0], 127);
    EXPECT_EQ(out[1], -127);
    EXPECT_EQ(out[2], 0);
}

TEST(PatchDifferences, StridedInputsGivePackedOutput)
{
    const uint8_t a[8] = {10, 20, 99, 99, 30, 40, 99, 99};
    const uint8_t b[8] = {1, 2, 0, 0, 3, 4, 0, 0};
    float out[4] = {};
    PatchDiffU8ToF32(a, b, 2, 4, 2, out);
    EXPECT_FLOAT_EQ(out[0], 9.0f);
    EXPECT_FLOAT_EQ(out[3], 36.0f);

    const float fa[4] = {1.5f, 2.5f, 3.5f, 4.5f};
    const float fb[4] = {0.5f, 0.5f, 0.5f, 0.5f};
    float fout[4] = {};
    PatchDiffF32(fa, fb, 2, 0, 2, fout);
    EXPECT_FLOAT_EQ(fout[3], 4.0f);
}

// Every width around the vector steps, packed and strided: each form gives
// the scalar values, and a float difference written over its first input
// still subtracts the original values.
TEST(PatchDifferences, EveryFormAndWidthGivesTheScalarValues)
{
    for (int32_t width = 1; width <= 13; ++width)
        for (int32_t extra : {0, 3})
        {
            const int32_t height = 5, stride = width + extra;
            const std::vector<uint8_t> a = Testing::RandomBytes(static_cast<size_t>(stride) * height, 7 + width);
            const std::vector<uint8_t> b = Testing::RandomBytes(static_cast<size_t>(stride) * height, 90 + width);
            std::vector<float> fa(a.begin(), a.end()), fb(b.begin(), b.end());
            const auto expected = [&](int32_t x, int32_t y) {
                return float(a[size_t(y) * stride + x]) - float(b[size_t(y) * stride + x]);
            };
            Testing::ForEachKernelIsa([&](KernelIsa isa) {
                std::vector<float> out(static_cast<size_t>(width) * height, -999.0f);
                PatchDiffU8ToF32(a.data(), b.data(), width, stride, height, out.data());
                std::vector<float> floats(static_cast<size_t>(width) * height, -999.0f);
                PatchDiffF32(fa.data(), fb.data(), width, stride, height, floats.data());
                for (int32_t y = 0; y < height; ++y)
                    for (int32_t x = 0; x < width; ++x)
                    {
                        ASSERT_EQ(out[size_t(y) * width + x], expected(x, y)) << width << " " << int(isa);
                        ASSERT_EQ(floats[size_t(y) * width + x], expected(x, y)) << width << " " << int(isa);
                    }
                if (extra != 0)
                    return;
                std::vector<float> inPlace = fa;
                PatchDiffF32(inPlace.data(), fb.data(), width, 0, height, inPlace.data());
                for (size_t i = 0; i < inPlace.size(); ++i)
                    ASSERT_EQ(inPlace[i], fa[i] - fb[i]) << width << " " << int(isa);
            });
        }
}

TEST(AlignedAlloc, ReturnsAlignedMemoryForEveryPowerOfTwo)
{
    for (size_t alignment : {1u, 2u, 16u, 64u, 128u})
    {
        void* p = AlignedAlloc(100, alignment);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(reinterpret_cast<uintptr_t>(p) % alignment, 0u);
        const uint8_t distance = static_cast<uint8_t*>(p)[-1];
        EXPECT_GE(distance, 2);
        EXPECT_LE(distance, alignment + 1);
        AlignedFree(p);
    }
    AlignedFree(nullptr);
}

TEST(LockedBuffer, KeepReusesTheBlockAndReleaseEmptiesIt)
{
    LockedBuffer buffer{0, 0, nullptr, nullptr};
    ASSERT_EQ(LockedBuffer::Resize(&buffer, 1000, true), 1);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(buffer.aligned) % 16, 0u);
    EXPECT_EQ(buffer.capacity, 1000u);
    void* first = buffer.aligned;
    ASSERT_EQ(LockedBuffer::Resize(&buffer, 500, true), 1);
    EXPECT_EQ(buffer.aligned, first);
    EXPECT_EQ(buffer.size, 500u);
    EXPECT_EQ(buffer.capacity, 1000u);
    ASSERT_EQ(LockedBuffer::Resize(&buffer, 2000, true), 1);
    EXPECT_EQ(buffer.capacity, 2000u);
    ASSERT_EQ(LockedBuffer::Resize(&buffer, 100, false), 1);
    EXPECT_EQ(buffer.capacity, 100u);
    LockedBuffer::Release(&buffer);
    EXPECT_EQ(buffer.raw, nullptr);
    EXPECT_EQ(buffer.capacity, 0u);
}

} // namespace
} // namespace ZEDI::Kit
