#include "Runtime/Animation/CompressedAnimationCurve.h"

#include <vector>

#include <gtest/gtest.h>

#include "Runtime/Animation/AnimationClipRecords.h"
#include "Tests/Runtime/Serialize/TransferTestHelpers.h"

namespace
{
using RotationKey = Keyframe<Quaternionf>;

QuaternionCurve MakeRotationCurve(const std::vector<RotationKey>& keys)
{
    QuaternionCurve curve;
    curve.path = "Root/Arm";
    curve.curve.AssignKeys(keys.data(), keys.data() + keys.size());
    curve.curve.SetInfinityCodes(kCurveInfinityRepeat, kCurveInfinityPingPong);
    return curve;
}

QuaternionCurve RoundTrip(const QuaternionCurve& source, CompressedAnimationCurve& compressed)
{
    compressed.CompressQuatCurve(source);
    // Through the stored bytes too, so the record's transfer is part of the trip.
    const std::vector<uint8_t> bytes = WriteToBytes(compressed);
    CompressedAnimationCurve read;
    EXPECT_EQ(ReadFromBytes(read, bytes), bytes.size());
    QuaternionCurve back;
    EXPECT_TRUE(read.DecompressQuatCurve(back));
    return back;
}

TEST(CompressedAnimationCurveTest, KeyTimesAreHundredthsFromTheEarliestKey)
{
    struct Case
    {
        std::vector<float> times;
        std::vector<float> stored;
    };
    const Case cases[] = {
        {{0.0f, 0.016f, 1.0f}, {0.0f, 0.01f, 1.0f}},
        {{-0.5f, 1.0f}, {0.0f, 1.5f}},
        {{0.25f, 0.5f, 100.0f}, {0.25f, 0.5f, 100.0f}},
    };
    for (const Case& c : cases)
    {
        std::vector<RotationKey> keys;
        for (float t : c.times)
            keys.push_back(RotationKey(t, Quaternionf::identity));
        CompressedAnimationCurve compressed;
        const QuaternionCurve back = RoundTrip(MakeRotationCurve(keys), compressed);
        ASSERT_EQ(back.curve.GetKeyCount(), static_cast<int>(c.stored.size()));
        for (size_t k = 0; k < c.stored.size(); ++k)
            EXPECT_FLOAT_EQ(back.curve.GetKey(static_cast<int>(k)).time, c.stored[k]) << k;
        EXPECT_EQ(back.path, "Root/Arm");
        EXPECT_EQ(back.curve.GetPreInfinityCode(), kCurveInfinityRepeat);
        EXPECT_EQ(back.curve.GetPostInfinityCode(), kCurveInfinityPingPong);
    }
}

TEST(CompressedAnimationCurveTest, SlopesAreStoredOnceWhenInAndOutAgree)
{
    const Quaternionf q(0.6f, 0.0f, 0.0f, 0.8f);
    const Quaternionf in(0.5f, -0.25f, 1.0f, -1.0f);
    const Quaternionf out(-0.75f, 0.25f, 0.0f, 0.5f);
    struct Case
    {
        Quaternionf secondOut;
        uint32_t slopesPerKey;
    };
    for (const Case& c : {Case{in, 4}, Case{out, 8}})
    {
        const std::vector<RotationKey> keys = {{0, q, in, in}, {1, q, in, c.secondOut}};
        CompressedAnimationCurve compressed;
        const QuaternionCurve back = RoundTrip(MakeRotationCurve(keys), compressed);
        EXPECT_EQ(compressed.m_Slopes.m_NumItems, c.slopesPerKey * 2);
        EXPECT_EQ(compressed.m_Slopes.m_BitSize, 6);
        // 6 bits over the range [-1, 1], truncated: within one step of 2/63.
        const float step = 2.0f / 63.0f;
        for (int k = 0; k < 2; ++k)
            for (int i = 0; i < 4; ++i)
            {
                EXPECT_NEAR(back.curve.GetKey(k).inSlope[i], keys[k].inSlope[i], step) << k << i;
                EXPECT_NEAR(back.curve.GetKey(k).outSlope[i], keys[k].outSlope[i], step) << k << i;
            }
        // x follows the dropped w, so it has 9 bits: steps of 2 / 511.
        EXPECT_NEAR(back.curve.GetKey(1).value.x, 0.6f, 2.0f / 511);
        EXPECT_NEAR(back.curve.GetKey(1).value.w, 0.8f, 4e-3f);
    }
}

TEST(CompressedAnimationCurveTest, AnEmptyCurveHasNoItems)
{
    CompressedAnimationCurve compressed;
    const QuaternionCurve back = RoundTrip(MakeRotationCurve({}), compressed);
    EXPECT_EQ(compressed.m_Times.m_NumItems, 0u);
    EXPECT_EQ(compressed.m_Values.m_NumItems, 0u);
    EXPECT_EQ(compressed.m_Slopes.m_NumItems, 0u);
    EXPECT_EQ(back.curve.GetKeyCount(), 0);
}

TEST(CompressedAnimationCurveTest, CountsThatDisagreeAreRefused)
{
    const std::vector<RotationKey> keys = {{0, Quaternionf::identity}, {1, Quaternionf::identity}};
    CompressedAnimationCurve good;
    good.CompressQuatCurve(MakeRotationCurve(keys));
    struct Case
    {
        const char* what;
        void (*breakIt)(CompressedAnimationCurve&);
    };
    const Case cases[] = {
        {"more times than values", [](CompressedAnimationCurve& c) { c.m_Times.m_NumItems = 3; }},
        {"values without bytes", [](CompressedAnimationCurve& c) { c.m_Values.m_Data.resize(4); }},
        {"slopes neither 4 nor 8 per key", [](CompressedAnimationCurve& c) { c.m_Slopes.m_NumItems = 12; }},
        {"a width above 32", [](CompressedAnimationCurve& c) { c.m_Times.m_BitSize = 40; }},
        {"slope bytes missing", [](CompressedAnimationCurve& c) { c.m_Slopes.m_Data.clear(); }},
    };
    for (const Case& c : cases)
    {
        CompressedAnimationCurve broken = good;
        c.breakIt(broken);
        QuaternionCurve target = MakeRotationCurve({{5, Quaternionf::identity}});
        EXPECT_FALSE(broken.DecompressQuatCurve(target)) << c.what;
        EXPECT_EQ(target.curve.GetKeyCount(), 1) << c.what;
    }
}

TEST(CompressedAnimationCurveTest, StoredFieldOrder)
{
    CompressedAnimationCurve compressed;
    compressed.CompressQuatCurve(MakeRotationCurve({{0, Quaternionf::identity}}));
    const TypeTree tree = BuildTypeTree(compressed);
    std::vector<std::string> names;
    for (const TypeTree& child : tree.m_Children)
        names.push_back(child.m_Name);
    EXPECT_EQ(names, (std::vector<std::string>{"m_Path", "m_Times", "m_Values", "m_Slopes", "m_PreInfinity",
                                               "m_PostInfinity"}));
    EXPECT_EQ(tree.m_Type, "CompressedAnimationCurve");
    EXPECT_EQ(TypeTree::FindChild(tree, "m_Values")->m_Type, "PackedBitVector");
}
} // namespace
