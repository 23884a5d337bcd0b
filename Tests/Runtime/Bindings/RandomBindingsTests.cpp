#include <cmath>
#include <vector>

#include <gtest/gtest.h>
#include <mono/metadata/object.h>

#include "Runtime/Bindings/RandomBindings.h"
#include "Tests/Runtime/Mono/ScriptingTestEnvironment.h"

// Expected values were worked out by hand from the generator's definition:
// the seeding, the xorshift step, t = (word & 0x7FFFFF) x 1.1920930e-07 with
// every float operation rounded to single precision.
namespace
{
TEST(ScriptingRandom, SeedIsTheFirstWordUntilTheFirstDraw)
{
    Random_Set_Seed(0);
    EXPECT_EQ(Random_Get_Seed(), 0);
    Random_Get_Value();
    EXPECT_EQ(Random_Get_Seed(), 1) << "x takes y = 0 x 1812433253 + 1";

    Random_Set_Seed(-7);
    EXPECT_EQ(Random_Get_Seed(), -7);
}

TEST(ScriptingRandom, UnitDrawsFromKnownSeeds)
{
    Random_Set_Seed(0);
    EXPECT_EQ(Random_Get_Value(), 0.5841396450996399f);
    EXPECT_EQ(Random_Get_Value(), 0.5840824246406555f);
    EXPECT_EQ(Random_Get_Value(), 0.6736069321632385f);
}

TEST(ScriptingRandom, ValueReachesOneAndFloatRangeThenGivesItsMinimum)
{
    // The first word of this seed has all 23 low bits set.
    Random_Set_Seed(7597963);
    EXPECT_EQ(Random_Get_Value(), 1.0f);
    Random_Set_Seed(7597963);
    EXPECT_EQ(Random_Range(5.0f, 9.0f), 5.0f);
}

TEST(ScriptingRandom, FloatRangeWeighsMinByTheDraw)
{
    Random_Set_Seed(12345);
    EXPECT_EQ(Random_Range(-2.0f, 10.0f), 2.957791805267334f);
    EXPECT_EQ(Random_Range(-2.0f, 10.0f), -0.7947268486022949f);
    EXPECT_EQ(Random_Range(-2.0f, 10.0f), 3.609802722930908f);
}

TEST(ScriptingRandom, IntRangeSequences)
{
    struct Case
    {
        int seed;
        int min;
        int max;
        std::vector<int> expected;
    };
    const Case cases[] = {
        {0, 3, 0, {2, 2, 2, 1, 3, 1}},
        {0, -5, 5, {1, 1, -3, -3, -4, 1}},
        {99, 10, -10, {-9, -9, -7, 9, 9, 9}},
        {0, 0, 1, {0, 0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases)
    {
        Random_Set_Seed(c.seed);
        std::vector<int> drawn;
        for (size_t i = 0; i < c.expected.size(); ++i)
            drawn.push_back(Random_RandomRangeInt(c.min, c.max));
        EXPECT_EQ(drawn, c.expected) << "Range(" << c.min << ", " << c.max << ") from seed " << c.seed;
    }
}

TEST(ScriptingRandom, EqualBoundsGiveTheBoundWithoutADraw)
{
    Random_Set_Seed(0);
    EXPECT_EQ(Random_RandomRangeInt(5, 5), 5);
    EXPECT_EQ(Random_Get_Value(), 0.5841396450996399f) << "the sequence did not move";
}

TEST(ScriptingRandom, IntRangeOverTheWholeIntSpanStaysInside)
{
    Random_Set_Seed(3);
    for (int i = 0; i < 100; ++i)
    {
        const int value = Random_RandomRangeInt(-2147483647 - 1, 2147483647);
        EXPECT_NE(value, 2147483647) << "the maximum is excluded";
    }
}

TEST(ScriptingRandom, SpherePointsCircleAndRotationFromAKnownSeed)
{
    // Trigonometry may differ from the hand computation in the last bit.
    constexpr float kTolerance = 1e-6f;
    Random_Set_Seed(4242);
    const Vector3f onSphere = Random_Get_OnUnitSphere();
    EXPECT_NEAR(onSphere.x, 0.8605223298072815f, kTolerance);
    EXPECT_NEAR(onSphere.y, 0.4833167493343353f, kTolerance);
    EXPECT_EQ(onSphere.z, -0.16095411777496338f);

    Random_Set_Seed(4242);
    const Vector3f inSphere = Random_Get_InsideUnitSphere();
    EXPECT_NEAR(inSphere.x, 0.8077544569969177f, kTolerance);
    EXPECT_NEAR(inSphere.y, 0.4536793828010559f, kTolerance);
    EXPECT_NEAR(inSphere.z, -0.1510842889547348f, kTolerance);

    Random_Set_Seed(4242);
    Vector2f circle(9.0f, 9.0f);
    Random_GetRandomUnitCircle(&circle);
    EXPECT_NEAR(circle.x, -0.249675452709198f, kTolerance);
    EXPECT_NEAR(circle.y, 0.1382363736629486f, kTolerance);

    // Raw draws (-0.161, -0.837, -0.654, 0.542): w is already positive.
    Random_Set_Seed(4242);
    const Quaternionf rotation = Random_Get_Rotation();
    EXPECT_NEAR(rotation.x, -0.13375200698843856f, kTolerance);
    EXPECT_NEAR(rotation.y, -0.6956303809473527f, kTolerance);
    EXPECT_NEAR(rotation.z, -0.54361634187854f, kTolerance);
    EXPECT_NEAR(rotation.w, 0.4502111133370654f, kTolerance);
}

TEST(ScriptingRandom, RotationsAreUnitWithNonNegativeW)
{
    Random_Set_Seed(1);
    for (int i = 0; i < 200; ++i)
    {
        const Quaternionf q = Random_Get_Rotation();
        EXPECT_GE(q.w, 0.0f);
        EXPECT_NEAR(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w, 1.0f, 1e-5f);
    }
}

TEST(ScriptingRandom, ScriptMembersForwardToTheDrawsTheirNamesSay)
{
    const int seed = 2024;
    void* arguments[] = {const_cast<int*>(&seed)};
    MonoArray* fromScript =
        reinterpret_cast<MonoArray*>(ScriptingTest::CallStatic("RandomScenarios", "EveryMember", arguments));
    ASSERT_NE(fromScript, nullptr);

    // The same members in the same order, natively.
    Random_Set_Seed(seed);
    std::vector<float> expected;
    expected.push_back(static_cast<float>(Random_Get_Seed()));
    expected.push_back(Random_Get_Value());
    expected.push_back(Random_Range(-1.0f, 1.0f));
    expected.push_back(static_cast<float>(Random_RandomRangeInt(0, 10)));
    expected.push_back(Random_Range(2.0f, 4.0f));
    expected.push_back(static_cast<float>(Random_RandomRangeInt(5, 1)));
    Vector2f circle(0.0f, 0.0f);
    Random_GetRandomUnitCircle(&circle);
    expected.insert(expected.end(), {circle.x, circle.y});
    const Vector3f onSphere = Random_Get_OnUnitSphere();
    expected.insert(expected.end(), {onSphere.x, onSphere.y, onSphere.z});
    const Vector3f inSphere = Random_Get_InsideUnitSphere();
    expected.insert(expected.end(), {inSphere.x, inSphere.y, inSphere.z});
    const Quaternionf rotation = Random_Get_Rotation();
    expected.insert(expected.end(), {rotation.x, rotation.y, rotation.z, rotation.w});

    ASSERT_EQ(mono_array_length(fromScript), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(mono_array_get(fromScript, float, i), expected[i]) << "member " << i;
}
}
