#include "Runtime/Terrain/ImposterRenderTexture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{
TEST(ImposterRenderTexture, TheTextureWidthIsThePowerOfTwoNearestTheStripsSum)
{
    struct Case
    {
        std::vector<float> ratios;
        int width;
    };
    const Case cases[] = {
        {{0.5f, 1.0f, 2.0f}, 512},  // 129 + 257 + 257 = 643: nearer 512 than 1024
        {{1.0f}, 256},              // 257
        {{1.0f, 1.0f, 1.0f}, 1024}, // 771: nearer 1024
        {std::vector<float>(20, 1.0f), 2048},
        // Flat meshes (no height) get no strip rather than an infinite one.
        {{std::numeric_limits<float>::infinity(), std::nanf("")}, 2},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ImposterRenderTexture::CalculateWidth(c.ratios), c.width) << c.ratios.size();
}

TEST(ImposterRenderTexture, EveryPrototypeGetsAStripInsetByOneTexel)
{
    const std::vector<Rectf> areas = ImposterRenderTexture::CalculateAreas({0.5f, 1.0f, 2.0f}, 512);
    ASSERT_EQ(areas.size(), 3u);
    const float texel = 1.0f / 512.0f;
    const float shares[3] = {128.0f / 643.0f, 256.0f / 643.0f, 256.0f / 643.0f};
    float start = 0.0f;
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_FLOAT_EQ(areas[i].x, start + texel);
        EXPECT_FLOAT_EQ(areas[i].width, shares[i] - 2.0f * texel);
        EXPECT_EQ(areas[i].y, 0.0f);
        EXPECT_EQ(areas[i].height, 1.0f);
        start += shares[i];
    }
}

TEST(ImposterRenderTexture, AngleFactorsTakeTheXAngleInDegrees)
{
    struct Case
    {
        float degrees;
        float a1;
        float a2;
    };
    const float cos10 = std::cos(10.0f * 3.14159265359f / 180.0f);
    const float cos65 = std::cos(65.0f * 3.14159265359f / 180.0f);
    const Case cases[] = {{30.0f, 1.0f - std::cos(30.0f * 3.14159265359f / 180.0f), 0.1f},
                          {65.0f, 1.0f - cos65, 0.5f},
                          {350.0f, 1.0f - cos10, 0.1f},
                          {0.0f, 0.0f, 0.1f},
                          {90.0f, 1.0f, 1.0f}};
    for (const Case& c : cases)
    {
        float a1 = -1.0f, a2 = -1.0f;
        ImposterRenderTexture::CalculateAngleFactors(c.degrees, a1, a2);
        EXPECT_NEAR(a1, c.a1, 1e-5f) << c.degrees;
        EXPECT_NEAR(a2, c.a2, 1e-5f) << c.degrees;
    }
}

TEST(ImposterRenderTexture, OnlyATurnOfATenthOfADegreeRendersAgain)
{
    constexpr float kDegree = 3.14159265359f / 180.0f;
    constexpr float kInfinity = std::numeric_limits<float>::infinity();
    struct Case
    {
        float x, y, rememberedX, rememberedY;
        bool same;
    };
    const Case cases[] = {
        {0.05f * kDegree, 0.0f, 0.0f, 0.0f, true},
        {0.2f * kDegree, 0.0f, 0.0f, 0.0f, false},
        {0.0f, 0.2f * kDegree, 0.0f, 0.0f, false},
        // Across the wrap from just under 2 pi to just over 0.
        {0.02f * kDegree, 0.0f, 359.98f * kDegree, 0.0f, true},
        {0.0f, 0.0f, kInfinity, 0.0f, false},
        {0.0f, 0.0f, 0.0f, kInfinity, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ImposterRenderTexture::IsSameView(c.x, c.y, c.rememberedX, c.rememberedY), c.same)
            << c.x << " " << c.rememberedX;
}
}
