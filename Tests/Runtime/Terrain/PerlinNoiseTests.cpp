#include "Runtime/Terrain/PerlinNoise.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{
// The published 2002 reference, in three dimensions and double precision, as the oracle.
struct Reference
{
    int p[512];
    Reference()
    {
        for (int i = 0; i < 256; ++i)
            p[256 + i] = p[i] = kPerlinPermutation[i];
    }
    static double fade(double t) { return t * t * t * (t * (t * 6 - 15) + 10); }
    static double lerp(double t, double a, double b) { return a + t * (b - a); }
    static double grad(int hash, double x, double y, double z)
    {
        int h = hash & 15;
        double u = h < 8 ? x : y, v = h < 4 ? y : h == 12 || h == 14 ? x : z;
        return ((h & 1) == 0 ? u : -u) + ((h & 2) == 0 ? v : -v);
    }
    double noise(double x, double y, double z) const
    {
        int X = (int)std::floor(x) & 255, Y = (int)std::floor(y) & 255, Z = (int)std::floor(z) & 255;
        x -= std::floor(x);
        y -= std::floor(y);
        z -= std::floor(z);
        double u = fade(x), v = fade(y), w = fade(z);
        int A = p[X] + Y, AA = p[A] + Z, AB = p[A + 1] + Z, B = p[X + 1] + Y, BA = p[B] + Z, BB = p[B + 1] + Z;
        return lerp(w,
                    lerp(v, lerp(u, grad(p[AA], x, y, z), grad(p[BA], x - 1, y, z)),
                         lerp(u, grad(p[AB], x, y - 1, z), grad(p[BB], x - 1, y - 1, z))),
                    lerp(v, lerp(u, grad(p[AA + 1], x, y, z - 1), grad(p[BA + 1], x - 1, y, z - 1)),
                         lerp(u, grad(p[AB + 1], x, y - 1, z - 1), grad(p[BB + 1], x - 1, y - 1, z - 1))));
    }
};
}

TEST(PerlinNoise, MatchesThePublishedReferenceAtZEqualZero)
{
    const Reference reference;
    for (int i = 0; i < 2000; ++i)
    {
        const float x = i * 0.1373f, y = i * 0.0791f + 0.37f;
        EXPECT_NEAR(PerlinNoise::Noise2(x, y), reference.noise(x, y, 0.0), 2e-5) << x << ", " << y;
    }
}

TEST(PerlinNoise, IsZeroOnTheLatticeMirroredAndPeriodic)
{
    EXPECT_NEAR(PerlinNoise::Noise01(3.0f, 7.0f), 0.69f / 1.483f, 1e-7f);
    EXPECT_NEAR(PerlinNoise::Noise01(0.0f, 0.0f), 0.4653f, 1e-4f);
    const float points[][2] = {{1.3f, 2.7f}, {10.25f, 0.5f}, {200.9f, 17.1f}};
    for (const auto& p : points)
    {
        const float n = PerlinNoise::Noise01(p[0], p[1]);
        EXPECT_EQ(PerlinNoise::Noise01(-p[0], p[1]), n);
        EXPECT_EQ(PerlinNoise::Noise01(p[0], -p[1]), n);
        EXPECT_NEAR(PerlinNoise::Noise01(p[0] + 256.0f, p[1]), n, 1e-4f);
        EXPECT_NEAR(PerlinNoise::Noise01(p[0], p[1] + 512.0f), n, 1e-4f);
    }
}

TEST(PerlinNoise, HugeInfiniteAndNaNInputGiveAValueInRange)
{
    const float inf = std::numeric_limits<float>::infinity();
    const float cases[][2] = {{1e30f, 2.5f}, {3.5f, -3e38f}, {inf, 0.5f}, {0.5f, -inf}, {NAN, 1.5f}, {2.5f, NAN},
                              {2147483648.0f, 1.0f}};
    for (const auto& c : cases)
    {
        const float n = PerlinNoise::Noise01(c[0], c[1]);
        EXPECT_TRUE(n >= 0.0f && n <= 1.0f) << c[0] << ", " << c[1] << " -> " << n;
    }
    // 2^24 + 0.5 rounds to 2^24, a multiple of 256: the lattice cell 0.
    EXPECT_EQ(PerlinNoise::Noise01(16777216.0f, 0.25f), PerlinNoise::Noise01(0.0f, 0.25f));
}
