#include <limits>

#include <gtest/gtest.h>

#include "Runtime/Animation/Keyframe.h"
#include "Runtime/Bindings/AnimationClipBindings.h"
#include "Runtime/Scripting/ScriptingUtility.h"
#include "Tests/Support/LogRecorder.h"

namespace
{
constexpr float kCurveNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kCurveEndless = std::numeric_limits<float>::infinity();
const std::string kKeyRefused = "Can't add key because it has a time, value or slope that is not a number.";

// A managed curve as the bindings see it: the native curve behind the object header.
class ScriptCurveTest : public ::testing::Test
{
protected:
    void SetUp() override { AnimationCurve_Init(Self(), nullptr); }
    void TearDown() override { AnimationCurve_Cleanup(Self()); }
    MonoObject* Self() { return reinterpret_cast<MonoObject*>(&m_Holder); }

    ScriptingNativeRecordHolder m_Holder{};
};

TEST_F(ScriptCurveTest, AKeyWithoutANumberIsRefusedWithTheMessageAndTheCurveStaysSound)
{
    ASSERT_EQ(AnimationCurve_AddKey(Self(), 0.0f, 0.0f), 0);
    ASSERT_EQ(AnimationCurve_AddKey(Self(), 1.0f, 2.0f), 1);
    LogRecorder log;
    const struct
    {
        float time, value;
    } values[] = {{0.5f, kCurveNaN}, {kCurveNaN, 1.0f}, {0.5f, kCurveEndless}, {-kCurveEndless, 1.0f}};
    for (const auto& c : values)
    {
        SCOPED_TRACE(testing::Message() << c.time << " " << c.value);
        EXPECT_EQ(AnimationCurve_AddKey(Self(), c.time, c.value), -1);
    }
    const Keyframe<float> keys[] = {
        {0.5f, kCurveNaN, 0.0f, 0.0f}, {0.5f, 1.0f, kCurveNaN, 0.0f}, {0.5f, 1.0f, 0.0f, kCurveNaN}, {kCurveEndless, 1.0f, 0.0f, 0.0f}};
    for (const Keyframe<float>& key : keys)
        EXPECT_EQ(AnimationCurve_INTERNAL_CALL_AddKey_Internal(Self(), &key), -1);
    EXPECT_EQ(log.Count(kKeyRefused), std::size(values) + std::size(keys));
    EXPECT_EQ(AnimationCurve_Get_Length(Self()), 2);
    EXPECT_FLOAT_EQ(AnimationCurve_Evaluate(Self(), 0.5f), 1.0f);

    // An endless slope is a step, not a missing number.
    const Keyframe<float> step(0.5f, 5.0f, kCurveEndless, kCurveEndless);
    EXPECT_EQ(AnimationCurve_INTERNAL_CALL_AddKey_Internal(Self(), &step), 1);
    EXPECT_EQ(log.Count(kKeyRefused), std::size(values) + std::size(keys));
}

// Moving a key to a place without a number is refused the same way; the key
// stays where it was and so does its index.
TEST_F(ScriptCurveTest, MovingAKeyToAPlaceWithoutANumberIsRefusedWithTheMessage)
{
    ASSERT_EQ(AnimationCurve_AddKey(Self(), 0.0f, 0.0f), 0);
    ASSERT_EQ(AnimationCurve_AddKey(Self(), 1.0f, 2.0f), 1);
    LogRecorder log;
    const Keyframe<float> keys[] = {
        {kCurveNaN, 1.0f, 0.0f, 0.0f}, {0.5f, kCurveNaN, 0.0f, 0.0f}, {0.5f, 1.0f, kCurveNaN, 0.0f}, {0.5f, 1.0f, 0.0f, kCurveNaN}};
    for (const Keyframe<float>& key : keys)
        EXPECT_EQ(AnimationCurve_INTERNAL_CALL_MoveKey(Self(), 1, &key), 1);
    EXPECT_EQ(log.Count("Can't move key because it has a time, value or slope that is not a number."), std::size(keys));
    EXPECT_EQ(AnimationCurve_Get_Length(Self()), 2);
    EXPECT_FLOAT_EQ(AnimationCurve_Evaluate(Self(), 1.0f), 2.0f);

    const Keyframe<float> sound(-1.0f, 4.0f, 0.0f, 0.0f);
    EXPECT_EQ(AnimationCurve_INTERNAL_CALL_MoveKey(Self(), 1, &sound), 0);
    EXPECT_FLOAT_EQ(AnimationCurve_Evaluate(Self(), -1.0f), 4.0f);
}
} // namespace
