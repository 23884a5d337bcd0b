#include "ZEDI/Kernels/FixedPoint.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <random>
#include <vector>

namespace ZEDI::Kit
{
namespace
{

TEST(FixedPoint, FloatToFixedTruncatesAndWrapsWithoutSaturation)
{
    struct Case { float value; int32_t expected; };
    const Case cases[] = {
        {1.0f, 65536}, {-2.5f, -163840}, {0.0f, 0}, {-0.0f, 0}, {1e-7f, 0},
        {40000.0f, -1673527296}, // low 32 bits of 40000 * 65536
        {65536.0f, 0}, {1e12f, 0}, {0.75f, 49152}, {-1.0f / 65536.0f, -1},
        {INFINITY, 0}, {-INFINITY, 0}, {NAN, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, FloatToFixed(16, c.value)) << c.value;
    EXPECT_EQ(int64_t(1) << 32, FloatToFixed64(32, 1.0f));
    EXPECT_EQ(-(int64_t(3) << 31), FloatToFixed64(32, -1.5f));
    EXPECT_EQ(int64_t(40000) << 32, FloatToFixed64(32, 40000.0f)); // fits in 64 bits
}

// Against the exact product's low 32 bits, truncated toward zero, for floats
// of every exponent and sign and for scales from none to 31 fraction bits:
// inside and outside the 32-bit range, and the values next to its ends.
TEST(FixedPoint, FloatToFixedIsTheLowBitsOfTheTruncatedProduct)
{
    const auto expected = [](int32_t fractionBits, float value) {
        if (!std::isfinite(value))
            return int32_t(0);
        const double product = std::trunc(std::ldexp(double(value), fractionBits));
        const double low = std::fmod(std::fabs(product), 4294967296.0);
        const uint32_t magnitude = uint32_t(low);
        return int32_t(product < 0 ? 0u - magnitude : magnitude);
    };
    std::mt19937 rng(11);
    std::vector<float> values = {2147483520.0f / 65536.0f, -32768.0f, 32768.0f, std::nextafter(32768.0f, 0.0f),
                                 std::nextafter(-32768.0f, 0.0f), 1.4e-45f, -1.4e-45f};
    for (int i = 0; i < 200000; ++i)
    {
        // Exponents spread evenly: from the denormals to far beyond 2^32.
        const uint32_t bits = (rng() & 0x807FFFFFu) | (uint32_t(rng() % 200) << 23);
        values.push_back(std::bit_cast<float>(bits));
    }
    for (const int32_t fractionBits : {0, 1, 8, 16, 24, 30, 31})
        for (const float value : values)
            ASSERT_EQ(FloatToFixed(fractionBits, value), expected(fractionBits, value))
                << value << " with " << fractionBits << " fraction bits";
}

TEST(FixedPoint, FixedToFloatIsExactForRepresentableValues)
{
    EXPECT_EQ(1.0f, FixedToFloat(16, 65536));
    EXPECT_EQ(-1.5f, FixedToFloat(16, -98304));
    EXPECT_EQ(0u, std::bit_cast<uint32_t>(FixedToFloat(16, 0)));
    EXPECT_EQ(-32768.0f, FixedToFloat(16, INT32_MIN));
    // Mantissa bits beyond 24 are cut, not rounded.
    EXPECT_EQ(16777216.0f, FixedToFloat(0, 16777217));
    EXPECT_EQ(16777218.0f, FixedToFloat(0, 16777219)); // nearest would be 16777220
    std::mt19937 rng(7);
    for (int i = 0; i < 1000; ++i)
    {
        const int32_t v = int32_t(rng() >> 8) - (1 << 23); // 24 significant bits at most
        EXPECT_EQ(float(v) / 65536.0f, FixedToFloat(16, v)) << v;
    }
}

TEST(FixedPoint, CountLeadingZerosMatchesTheBuiltin)
{
    EXPECT_EQ(32, CountLeadingZeros32(0));
    EXPECT_EQ(64, CountLeadingZeros64(0));
    for (int bit = 0; bit < 64; ++bit)
    {
        const uint64_t v = uint64_t(1) << bit;
        EXPECT_EQ(__builtin_clzll(v), CountLeadingZeros64(v | (v >> 1)));
        if (bit < 32)
        {
            EXPECT_EQ(__builtin_clz(uint32_t(v)), CountLeadingZeros32(uint32_t(v)));
        }
    }
}

TEST(FixedPoint, ReciprocalIsCloseToTheTrueValueAndKeepsTheSign)
{
    EXPECT_EQ(65536, FixedReciprocal(65536));
    EXPECT_EQ(0x7FFFFFFF, FixedReciprocal(0));
    std::mt19937 rng(3);
    for (int i = 0; i < 2000; ++i)
    {
        const int32_t x = int32_t(rng() % (200 << 16)) + (1 << 14); // 0.25 .. 200
        const double expected = 65536.0 * 65536.0 / x;
        const int32_t result = FixedReciprocal(x);
        EXPECT_NEAR(expected, result, expected * 2e-3 + 2) << x;
        EXPECT_EQ(-result, FixedReciprocal(-x));
    }
}

TEST(FixedPoint, InvSqrtIsCloseToTheTrueValue)
{
    EXPECT_EQ(0x7FFFFFFF, FixedInvSqrt(0));
    EXPECT_EQ(65536, FixedInvSqrt(65536));
    EXPECT_NEAR(32768, FixedInvSqrt(262144), 2);
    std::mt19937 rng(5);
    for (int i = 0; i < 2000; ++i)
    {
        const int32_t x = int32_t(rng() % (1000u << 16)) + (1 << 12); // 1/16 .. 1000
        const double expected = 65536.0 / std::sqrt(x / 65536.0);
        EXPECT_NEAR(expected, FixedInvSqrt(x), expected * 3e-3 + 2) << x;
    }
}

TEST(FixedPoint, Reciprocal64FollowsNewtonInQ32)
{
    EXPECT_EQ(INT64_MAX, FixedReciprocal64(0));
    EXPECT_EQ(int64_t(1) << 32, FixedReciprocal64(int64_t(1) << 32));
    EXPECT_EQ(int64_t(1) << 31, FixedReciprocal64(int64_t(1) << 33));
    EXPECT_EQ(-(int64_t(1) << 31), FixedReciprocal64(-(int64_t(1) << 33)));
    std::mt19937_64 rng(11);
    for (int i = 0; i < 1000; ++i)
    {
        const int64_t x = int64_t(rng() % (int64_t(1000) << 32)) + (int64_t(1) << 28);
        const double expected = 18446744073709551616.0 / double(x);
        EXPECT_NEAR(expected, double(FixedReciprocal64(x)), expected * 1e-6 + 16) << x;
    }
}

TEST(FixedPoint, IntegerSqrtIsTheExactFloor)
{
    const uint32_t exact[][2] = {{0, 0}, {1, 1}, {3, 1}, {4, 2}, {65535, 255}, {65536, 256},
                                 {0xFFFFFFFFu, 65535}, {0xFFFE0001u, 65535}, {0xFFFE0000u, 65534}};
    for (const auto& c : exact)
        EXPECT_EQ(c[1], IntegerSqrt(c[0])) << c[0];
    std::mt19937 rng(13);
    for (int i = 0; i < 20000; ++i)
    {
        const uint32_t v = rng();
        const uint64_t r = IntegerSqrt(v);
        EXPECT_LE(r * r, v);
        EXPECT_GT((r + 1) * (r + 1), v);
    }
}

TEST(FixedPoint, SinCosFollowsTheQuadrantsAndWraps)
{
    int32_t s, c;
    FixedSinCos(0, &s, &c, true);
    EXPECT_EQ(0, s);
    EXPECT_EQ(65535, c);
    FixedSinCos(102943, &s, &c, true);
    EXPECT_EQ(65535, s);
    EXPECT_NEAR(0, c, 16);
    FixedSinCos(-102943, &s, &c, true);
    EXPECT_EQ(-65535, s);
    int32_t s0, c0;
    FixedSinCos(411775, &s0, &c0, true);
    EXPECT_EQ(0, s0);
    EXPECT_EQ(65535, c0);
    for (int32_t angle = -3 * 411775; angle <= 3 * 411775; angle += 4099)
    {
        const double radians = angle / 65536.0;
        // The 2-pi constant is truncated, so far angles drift by a little.
        const double tolerance = 24 + std::fabs(radians) * 2;
        EXPECT_NEAR(std::sin(radians) * 65536.0, FixedSin(angle), tolerance) << angle;
        EXPECT_NEAR(std::cos(radians) * 65536.0, FixedCos(angle), tolerance) << angle;
        FixedSinCos(angle, &s, &c, false);
        EXPECT_NEAR(std::sin(radians) * 65536.0, s, tolerance + 60) << angle;
        EXPECT_LE(std::abs(s), 65535);
        EXPECT_LE(std::abs(c), 65535);
    }
}

} // namespace
} // namespace ZEDI::Kit
