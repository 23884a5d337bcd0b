// The state record: time mapping by wrap mode, the end of once-played states
// with and without their fade-out, weight fades and the mixing filter.

#include <limits>

#include <gtest/gtest.h>

#include "Tests/Runtime/Animation/AnimationTestFixture.h"
#include "Tests/Support/LogRecorder.h"
#include "Tests/Support/MemberValueWalk.h"

namespace
{
constexpr int kTransformClassID = 4;

struct WrapCase
{
    int mode;
    double time;
    float expected;
};

TEST(WrapTimeForModeTest, MapsTimesOutsideTheRangeByMode)
{
    const AnimationRange range{0.5f, 1.5f};
    const WrapCase cases[] = {
        {kWrapLoop, 1.75, 0.75f},     {kWrapLoop, 0.25, 1.25f},     {kWrapOnce, 2.0, 1.5f},
        {kWrapOnce, 0.0, 0.5f},       {kWrapHoldEnd, 9.0, 1.5f},    {kWrapPingPong, 1.75, 1.25f},
        {kWrapPingPong, 2.75, 0.75f}, {kWrapDefault, 2.0, 2.0f},    {kWrapLoop, 1.0, 1.0f},
        {kWrapLoop, 1.5, 0.5f},
    };
    for (const WrapCase& c : cases)
        EXPECT_NEAR(WrapTimeForMode(c.time, range, c.mode), c.expected, 1e-5f) << "mode " << c.mode << " time " << c.time;
}

class AnimationStateTest : public AnimationTest
{
protected:
    AnimationState& PlayingState(int wrapMode)
    {
        AnimationClip& clip = MakeClip("move", "", kTransformClassID, "m_LocalPosition.x", 0.0f, 1.0f);
        Transform& transform = MakeTransform("animated");
        m_Animation = &MakeAnimation(transform, {&clip});
        AnimationState& state = *m_Animation->GetState("move");
        state.SetWrapMode(wrapMode);
        state.SetEnabled(true);
        state.SetWeightImmediate(1.0f, false);
        return state;
    }

    // Updates in steps of 0.125 s (exact in binary) up to the time; true when some update stopped the state.
    bool RunTo(AnimationState& state, double& now, double until)
    {
        bool stopped = false;
        while (now < until - 1e-9)
        {
            now += 0.125;
            SetNow(now);
            stopped = state.Update(now, *m_Animation) || stopped;
        }
        return stopped;
    }

    Animation* m_Animation = nullptr;
};

// A wrap mode between or past the enum's values, given to the component stored or from a script, or to one of
// its states: refused by name, the mode kept.
TEST_F(AnimationStateTest, WrapModesOutsideTheEnumAreRefusedEitherWay)
{
    LogRecorder log;
    using A = Animation;
    WalkChoices<A>(log, SettingWalk<A>("Animation", [this]() -> A& {
                       AnimationClip& clip = MakeClip("move", "", kTransformClassID, "m_LocalPosition.x", 0.0f, 1.0f);
                       return MakeAnimation(MakeTransform("animated"), {&clip});
                   }),
                   {{"m_WrapMode", "wrapMode", [](A& a, int v) { a.SetWrapMode(v); },
                     [](const A& a) { return a.GetWrapMode(); }, kWrapLoop, kWrapPingPong, {3, 5, 77}}});

    AnimationState& state = PlayingState(kWrapPingPong);
    for (int mode : {3, 16, -1})
    {
        state.SetWrapMode(mode);
        EXPECT_EQ(state.GetWrapMode(), kWrapPingPong);
        EXPECT_EQ(log.Count("AnimationState.wrapMode must be one of 0, 1, 2, 4, 8, not " + std::to_string(mode) +
                            "; it keeps its value."),
                  1u);
    }
    m_Animation->SetWrapMode(77);
    EXPECT_EQ(state.GetWrapMode(), kWrapPingPong) << "a refused component mode reaches its states";
}

TEST_F(AnimationStateTest, AOnceStateStopsInTheUpdateThatPassesTheClipEnd)
{
    AnimationState& state = PlayingState(kWrapOnce);
    double now = 0.0;
    EXPECT_FALSE(RunTo(state, now, 0.875));
    EXPECT_TRUE(state.IsEnabled());
    SetNow(now + 0.25);
    EXPECT_TRUE(state.Update(now + 0.25, *m_Animation));
    EXPECT_FALSE(state.IsEnabled());
    EXPECT_EQ(state.GetTime(), 0.0);
}

TEST_F(AnimationStateTest, TheAutomaticFadeOutStartsItsLengthBeforeTheEnd)
{
    AnimationState& state = PlayingState(kWrapOnce);
    state.SetAutoFadeOutLength(0.5f);
    double now = 0.0;
    RunTo(state, now, 0.5);
    EXPECT_FLOAT_EQ(state.GetWeight(), 1.0f);
    // The update to 0.625 fades for the 0.125 s past 0.5 and then for its own 0.125 s.
    RunTo(state, now, 0.625);
    EXPECT_FLOAT_EQ(state.GetWeight(), 0.5f);
    EXPECT_FALSE(RunTo(state, now, 0.875));
    EXPECT_TRUE(state.IsEnabled());
    EXPECT_TRUE(RunTo(state, now, 1.0));
    EXPECT_FALSE(state.IsEnabled());
}

TEST_F(AnimationStateTest, HoldEndKeepsTheClipTimeAtTheEndAndNeverStops)
{
    AnimationState& state = PlayingState(kWrapHoldEnd);
    double now = 0.0;
    EXPECT_FALSE(RunTo(state, now, 3.0));
    EXPECT_TRUE(state.IsEnabled());
    EXPECT_NEAR(state.GetTime(), 3.0, 1e-4);
    EXPECT_FLOAT_EQ(state.GetClipTime(), 1.0f);
}

TEST_F(AnimationStateTest, LoopAndPingPongWrapTheClipTimeWhileTheTimeRunsOn)
{
    AnimationState& loop = PlayingState(kWrapLoop);
    double now = 0.0;
    RunTo(loop, now, 1.25);
    EXPECT_FLOAT_EQ(loop.GetClipTime(), 0.25f);
    loop.SetWrapMode(kWrapPingPong);
    EXPECT_FLOAT_EQ(loop.GetClipTime(), 0.75f);
    loop.SetSpeed(-1.0f);
    RunTo(loop, now, 1.625);
    EXPECT_EQ(loop.GetTime(), 0.875);
    EXPECT_FLOAT_EQ(loop.GetClipTime(), 0.875f);
}

TEST_F(AnimationStateTest, FadesAimAtTheTargetAtTheirRate)
{
    AnimationState& state = PlayingState(kWrapLoop);
    // Towards the weight it already has: done at the next step.
    state.SetWeightTarget(1.0f, 0.5f, false);
    EXPECT_FLOAT_EQ(state.GetFadeRate(), 100000.0f);
    state.SetWeightTarget(0.0f, 0.5f, false);
    EXPECT_FLOAT_EQ(state.GetFadeRate(), -2.0f);
    // A slower fade to the same target keeps the faster rate.
    state.SetWeightTarget(0.0f, 1.0f, false);
    EXPECT_FLOAT_EQ(state.GetFadeRate(), -2.0f);
    double now = 0.0;
    RunTo(state, now, 0.25);
    EXPECT_FLOAT_EQ(state.GetWeight(), 0.5f);
    // Short fades are immediate: the next step reaches the target.
    state.SetWeightTarget(1.0f, 0.001f, false);
    RunTo(state, now, 0.375);
    EXPECT_FLOAT_EQ(state.GetWeight(), 1.0f);
    EXPECT_FALSE(state.IsFading());
}

TEST_F(AnimationStateTest, AFadeThatStopsTheStateReportsIt)
{
    AnimationState& state = PlayingState(kWrapLoop);
    state.SetWeightTarget(0.0f, 0.25f, true);
    double now = 0.0;
    // Reaching the target exactly completes one step later.
    EXPECT_FALSE(RunTo(state, now, 0.25));
    EXPECT_TRUE(RunTo(state, now, 0.375));
    EXPECT_FALSE(state.IsEnabled());
    EXPECT_FLOAT_EQ(state.GetWeight(), 0.0f);
}

TEST_F(AnimationStateTest, MixingTransformsFilterByInstanceAndHierarchy)
{
    AnimationState& state = PlayingState(kWrapLoop);
    Transform& arm = MakeTransform("arm");
    Transform& hand = MakeTransform("hand", &arm);
    Transform& leg = MakeTransform("leg");
    EXPECT_TRUE(state.ShouldMixTransform(&leg));
    state.AddMixingTransform(arm, true);
    // A second add keeps the first flag.
    state.AddMixingTransform(arm, false);
    EXPECT_TRUE(state.ShouldMixTransform(&arm));
    EXPECT_TRUE(state.ShouldMixTransform(&hand));
    EXPECT_FALSE(state.ShouldMixTransform(&leg));
    state.AddMixingTransform(leg, false);
    EXPECT_TRUE(state.ShouldMixTransform(&leg));
    state.RemoveMixingTransform(arm);
    EXPECT_FALSE(state.ShouldMixTransform(&hand));
    EXPECT_NE(state.GetDirtyMask() & AnimationState::kRebind, 0);
}

TEST_F(AnimationStateTest, TheStopTimeFollowsTheWrapModeAndTheDirection)
{
    AnimationState& state = PlayingState(kWrapOnce);
    EXPECT_EQ(state.GetStopTime(), 1.0f);
    state.SetSpeed(-1.0f);
    EXPECT_EQ(state.GetStopTime(), 0.0f);
    state.SetWrapMode(kWrapLoop);
    EXPECT_EQ(state.GetStopTime(), -std::numeric_limits<float>::infinity());
    state.SetSpeed(1.0f);
    EXPECT_EQ(state.GetStopTime(), std::numeric_limits<float>::infinity());
}
} // namespace
