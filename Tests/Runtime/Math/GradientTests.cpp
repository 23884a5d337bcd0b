#include "Runtime/Math/Gradient.h"

#include "Tests/Runtime/Math/TestTransfer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{
GradientNEW BlackToWhite()
{
    GradientNEW g;
    g.GetKey(0) = ColorRGBA32(0, 0, 0, 255);
    g.GetKey(1) = ColorRGBA32(255, 255, 255, 255);
    return g;
}
}

TEST(GradientTest, TimeEncoding)
{
    EXPECT_EQ(0, NormalizedToWord(0.0f));
    EXPECT_EQ(65535, NormalizedToWord(1.0f));
    EXPECT_EQ(0, NormalizedToWord(-3.0f));
    EXPECT_EQ(65535, NormalizedToWord(7.0f));
    EXPECT_EQ(0, NormalizedToWord(std::nanf("")));
    EXPECT_EQ(32768, NormalizedToWord(0.5f));
    EXPECT_EQ(1.0f, WordToNormalized(65535));
    EXPECT_EQ(0.0f, WordToNormalized(0));
}

TEST(GradientTest, KeyWeight)
{
    EXPECT_FLOAT_EQ(0.25f, GradientKeyWeight(0.0f, 1.0f, 0.25f));
    EXPECT_EQ(0.0f, GradientKeyWeight(0.5f, 1.0f, 0.25f));
    // Coincident keys divide by 0.0001 instead of zero.
    EXPECT_FLOAT_EQ(0x1p-14f / 0.0001f, GradientKeyWeight(0.5f, 0.5f, 0.5f + 0x1p-14f));
}

TEST(GradientTest, DefaultIsOpaqueWhiteEverywhere)
{
    const GradientNEW g;
    for (float t : {-1.0f, 0.0f, 0.3f, 1.0f, 2.0f})
        EXPECT_EQ(ColorRGBA32(255, 255, 255, 255), g.Evaluate(t)) << t;
}

TEST(GradientTest, NoKeysGiveWhite)
{
    GradientNEW g = BlackToWhite();
    g.GetKey(0).a = 0;
    g.SetNumColorKeys(0);
    EXPECT_EQ(ColorRGBA32(255, 255, 255, 128), g.Evaluate(0.5f));
    g.SetNumColorKeys(2);
    g.SetNumAlphaKeys(0);
    EXPECT_EQ(ColorRGBA32(128, 128, 128, 255), g.Evaluate(0.5f));
}

TEST(GradientTest, InterpolatesColourAndAlphaFromTheirOwnKeys)
{
    GradientNEW g = BlackToWhite();
    EXPECT_EQ(ColorRGBA32(128, 128, 128, 255), g.Evaluate(0.5f));
    EXPECT_EQ(ColorRGBA32(255, 255, 255, 255), g.Evaluate(1.0f));
    EXPECT_EQ(ColorRGBA32(0, 0, 0, 255), g.Evaluate(0.0f));

    // Alpha keys at their own times: fully transparent until 0.5, then up.
    g.GetKey(0).a = 0;
    g.GetAlphaTime(0) = NormalizedToWord(0.5f);
    EXPECT_EQ(0, g.Evaluate(0.25f).a);
    EXPECT_EQ(64, g.Evaluate(0.25f).r); // 0.25 * 255 + 0.5, truncated
}

TEST(GradientTest, KeysBeforeTheFirstAndAfterTheLastTime)
{
    GradientNEW g = BlackToWhite();
    g.GetColorTime(0) = NormalizedToWord(0.2f);
    g.GetColorTime(1) = NormalizedToWord(0.8f);
    EXPECT_EQ(ColorRGBA32(0, 0, 0, 255), g.Evaluate(0.1f));
    EXPECT_EQ(ColorRGBA32(255, 255, 255, 255), g.Evaluate(0.9f));
    // At a key's own time the strict test passes it over: that key's colour.
    EXPECT_EQ(ColorRGBA32(0, 0, 0, 255), g.Evaluate(0.2f));
}

TEST(GradientTest, CountsAboveEightAreClamped)
{
    GradientNEW g;
    g.SetNumColorKeys(200);
    g.SetNumAlphaKeys(9);
    EXPECT_EQ(8, g.GetNumColorKeys());
    EXPECT_EQ(8, g.GetNumAlphaKeys());
}

TEST(GradientTest, StoredFormIsSixtyEightBytes)
{
    GradientNEW g;
    g.GetKey(0) = ColorRGBA32(0x11, 0x22, 0x33, 0x44);
    g.GetKey(7) = ColorRGBA32(0xA1, 0xA2, 0xA3, 0xA4); // beyond the counts, still stored
    g.GetColorTime(1) = 0x1234;
    g.GetAlphaTime(2) = 0xBEEF;
    g.SetNumColorKeys(3);

    TestBinaryWriter writer;
    g.Transfer(writer);

    const std::vector<uint8_t> expected = {
        0x11, 0x22, 0x33, 0x44,                         // key0 rgba
        0xFF, 0xFF, 0xFF, 0xFF,                         // key1
        0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,             // key2 .. key4
        0, 0, 0, 0, 0, 0, 0, 0,                         // key5, key6
        0xA1, 0xA2, 0xA3, 0xA4,                         // key7
        0x00, 0x00, 0x34, 0x12, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, // ctime0 .. ctime7
        0x00, 0x00, 0xFF, 0xFF, 0xEF, 0xBE, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, // atime0 .. atime7
        0x03,                                           // m_NumColorKeys
        0x02,                                           // m_NumAlphaKeys
        0x00, 0x00,                                     // alignment
    };
    EXPECT_EQ(expected, writer.bytes);
    ASSERT_EQ(34u, writer.names.size()); // 8 keys with their rgba, 16 times, 2 counts
    EXPECT_EQ("key0", writer.names[0]);
    EXPECT_EQ("rgba", writer.names[1]);
    EXPECT_EQ("key7", writer.names[14]);
    EXPECT_EQ("ctime0", writer.names[16]);
    EXPECT_EQ("atime7", writer.names[31]);
    EXPECT_EQ("m_NumColorKeys", writer.names[32]);
    EXPECT_EQ("m_NumAlphaKeys", writer.names[33]);
}

TEST(GradientTest, LoadingRestoresAllKeysAndClampsCounts)
{
    GradientNEW source = BlackToWhite();
    source.GetKey(5) = ColorRGBA32(1, 2, 3, 4);
    TestBinaryWriter writer;
    source.Transfer(writer);

    TestBinaryReader reader{writer.bytes};
    reader.bytes[64] = 250; // m_NumColorKeys from a damaged file
    GradientNEW loaded;
    loaded.Transfer(reader);
    EXPECT_EQ(68u, reader.position);
    EXPECT_EQ(ColorRGBA32(1, 2, 3, 4), loaded.GetKey(5));
    EXPECT_EQ(8, loaded.GetNumColorKeys());
    EXPECT_EQ(2, loaded.GetNumAlphaKeys());
    // Evaluation stays within the eight keys.
    EXPECT_EQ(255, loaded.Evaluate(1.0f).a);
}

// The branch-free form the particle modules use gives the same bytes as the key search.
TEST(GradientTest, TheTwoKeyFormMatchesTheKeySearch)
{
    struct Case
    {
        uint16_t time0, time1;
    };
    for (const Case& c : {Case{0, 65535}, Case{16000, 50000}, Case{30000, 30000}, Case{0, 0}, Case{65535, 65535}})
    {
        GradientNEW g;
        g.GetKey(0) = ColorRGBA32(250, 10, 128, 255);
        g.GetKey(1) = ColorRGBA32(3, 200, 77, 9);
        g.GetColorTime(0) = g.GetAlphaTime(0) = c.time0;
        g.GetColorTime(1) = g.GetAlphaTime(1) = c.time1;
        const GradientSampler sampler(g);
        GradientSampler::TwoKeys keys;
        ASSERT_TRUE(sampler.GetTwoKeys(keys));
        std::vector<float> times = {-1.0f, 0.0f, 1.0f, 2.0f, std::nanf(""), WordToNormalized(c.time0), WordToNormalized(c.time1)};
        for (int i = 0; i <= 1000; ++i)
            times.push_back(static_cast<float>(i) / 1000.0f);
        for (float t : times)
            EXPECT_EQ(GradientSampler::Evaluate(keys, t), g.Evaluate(t)) << c.time0 << " " << c.time1 << " at " << t;
    }
    // Alpha keys at other times, or keys out of order, take the search.
    GradientNEW apart = BlackToWhite();
    apart.GetAlphaTime(1) = 40000;
    GradientSampler::TwoKeys keys;
    EXPECT_FALSE(GradientSampler(apart).GetTwoKeys(keys));
    GradientNEW reversed = BlackToWhite();
    reversed.GetColorTime(0) = reversed.GetAlphaTime(0) = 60000;
    reversed.GetColorTime(1) = reversed.GetAlphaTime(1) = 100;
    EXPECT_FALSE(GradientSampler(reversed).GetTwoKeys(keys));
}
