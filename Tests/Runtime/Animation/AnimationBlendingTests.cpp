// Sampling an Animation: weights within and across layers, rotations of
// opposite hemispheres, additive states, the general path past 32 active
// states, single-key curves and bindings that find no target.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Tests/Runtime/Animation/AnimationTestFixture.h"

namespace
{
constexpr int kTransformClassID = 4;

class AnimationBlendingTest : public AnimationTest
{
protected:
    // A clip holding x at the value for all of its second.
    AnimationClip& HoldX(const std::string& name, float value)
    {
        return MakeClip(name, "", kTransformClassID, "m_LocalPosition.x", value, value);
    }

    void Enable(Animation& animation, const std::string& name, float weight, int layer = 0)
    {
        AnimationState* state = animation.GetState(name);
        ASSERT_NE(state, nullptr) << name;
        state->SetEnabled(true);
        state->SetWeight(weight);
        state->SetLayer(layer);
    }
};

struct LayerCase
{
    const char* description;
    float weightA;
    int layerA;
    float weightB;
    int layerB;
    float expectedX;
};

TEST_F(AnimationBlendingTest, WeightsShareWithinALayerAndUpperLayersTakeTheirPartFirst)
{
    // a holds x = 0, b holds x = 10.
    const LayerCase cases[] = {
        {"one layer 0.3 / 0.7", 0.3f, 0, 0.7f, 0, 7.0f},
        {"one layer normalises 0.1 / 0.1", 0.1f, 0, 0.1f, 0, 5.0f},
        {"upper layer at full weight wins", 1.0f, 0, 1.0f, 1, 10.0f},
        {"upper layer at a quarter", 1.0f, 0, 0.25f, 1, 2.5f},
    };
    for (const LayerCase& c : cases)
    {
        AnimationClip& a = HoldX("a", 0.0f);
        AnimationClip& b = HoldX("b", 10.0f);
        Transform& transform = MakeTransform(c.description);
        Animation& animation = MakeAnimation(transform, {&a, &b});
        Enable(animation, "a", c.weightA, c.layerA);
        Enable(animation, "b", c.weightB, c.layerB);
        animation.Sample();
        EXPECT_NEAR(transform.GetLocalPosition().x, c.expectedX, 1e-4f) << c.description;
    }
}

TEST_F(AnimationBlendingTest, APropertyOnlyOneStateAnimatesTakesThatStateFully)
{
    AnimationClip& a = HoldX("a", 4.0f);
    AnimationClip& b = MakeClip("b", "", kTransformClassID, "m_LocalScale.y", 3.0f, 3.0f);
    Transform& transform = MakeTransform("animated");
    Animation& animation = MakeAnimation(transform, {&a, &b});
    Enable(animation, "a", 0.3f);
    Enable(animation, "b", 0.7f);
    animation.Sample();
    EXPECT_NEAR(transform.GetLocalPosition().x, 4.0f, 1e-5f);
    EXPECT_NEAR(transform.GetLocalScale().y, 3.0f, 1e-5f);
}

TEST_F(AnimationBlendingTest, RotationsOfOppositeHemispheresBlendWithoutFlipping)
{
    // The same half turn about y as q and as -q: the blend must stay that turn.
    const float s = 0.70710678f;
    AnimationClip& plus = MakeClip("plus", "", kTransformClassID, "m_LocalRotation.y", s, s);
    AddCurve(plus, "", kTransformClassID, "m_LocalRotation.w", s, s);
    AnimationClip& minus = MakeClip("minus", "", kTransformClassID, "m_LocalRotation.y", -s, -s);
    AddCurve(minus, "", kTransformClassID, "m_LocalRotation.w", -s, -s);
    Transform& transform = MakeTransform("turned");
    Animation& animation = MakeAnimation(transform, {&plus, &minus});
    Enable(animation, "plus", 0.5f);
    Enable(animation, "minus", 0.5f);
    animation.Sample();
    const Quaternionf rotation = transform.GetLocalRotation();
    EXPECT_NEAR(std::fabs(rotation.y), s, 1e-5f);
    EXPECT_NEAR(std::fabs(rotation.w), s, 1e-5f);
    EXPECT_GT(rotation.y * rotation.w, 0.0f);
}

TEST_F(AnimationBlendingTest, AnAdditiveStateAtItsFirstKeyLeavesThePose)
{
    AnimationClip& base = HoldX("base", 2.0f);
    AnimationClip& extra = MakeClip("extra", "", kTransformClassID, "m_LocalPosition.x", 5.0f, 7.0f);
    Transform& transform = MakeTransform("additive");
    Animation& animation = MakeAnimation(transform, {&base, &extra});
    Enable(animation, "base", 1.0f);
    Enable(animation, "extra", 0.5f);
    animation.GetState("extra")->SetBlendMode(kAnimationAdditive);
    animation.Sample();
    EXPECT_NEAR(transform.GetLocalPosition().x, 2.0f, 1e-5f);
    // Half a second on, the curve is 1 above its first key: half of that is added.
    animation.GetState("extra")->SetTime(0.5f);
    animation.Sample();
    EXPECT_NEAR(transform.GetLocalPosition().x, 2.5f, 1e-5f);
}

TEST_F(AnimationBlendingTest, MoreThanThirtyTwoActiveStatesBlendThroughTheGeneralPath)
{
    for (int count : {32, 40})
    {
        std::vector<AnimationClip*> clips;
        float sum = 0.0f;
        for (int i = 0; i < count; ++i)
        {
            clips.push_back(&HoldX("state" + std::to_string(i), static_cast<float>(i)));
            sum += static_cast<float>(i);
        }
        Transform& transform = MakeTransform("many" + std::to_string(count));
        Animation& animation = AddTestComponent<Animation>(transform);
        std::vector<PPtr<AnimationClip>> references(clips.begin(), clips.end());
        animation.SetClips(references);
        animation.RebuildStates();
        for (int i = 0; i < count; ++i)
            Enable(animation, "state" + std::to_string(i), 1.0f);
        animation.Sample();
        EXPECT_NEAR(transform.GetLocalPosition().x, sum / static_cast<float>(count), 1e-3f) << count << " states";
    }
}

TEST_F(AnimationBlendingTest, ASingleKeyCurveIsBoundButNeverSampled)
{
    AnimationClip& single = MakeClip("single", "", kTransformClassID, "m_LocalPosition.y", 0.0f, 0.0f);
    single.ClearCurves();
    const Keyframe<float> key{0.0f, 9.0f, 0.0f, 0.0f};
    AnimationCurve<float> curve;
    curve.AssignKeys(&key, &key + 1);
    single.SetCurve("", kTransformClassID, PPtr<MonoScript>(), "m_LocalPosition.y", &curve);
    Transform& transform = MakeTransform("untouched");
    Animation& animation = MakeAnimation(transform, {&single});
    Enable(animation, "single", 1.0f);
    animation.Sample();
    EXPECT_EQ(transform.GetLocalPosition().y, 0.0f);
    EXPECT_FALSE(animation.GetBindings().empty());
}

TEST_F(AnimationBlendingTest, AComponentWithNoBoundCurveWritesNothingAndSendsNoMessage)
{
    AnimationClip& clip = MakeClip("lost", "no/such/child", kTransformClassID, "m_LocalPosition.x", 1.0f, 2.0f);
    Transform& transform = MakeTransform("untouched");
    TransformChangeListener& listener = AddListener(transform);
    Animation& animation = MakeAnimation(transform, {&clip});
    Enable(animation, "lost", 1.0f);
    listener.receivedMasks.clear();
    animation.Sample();
    EXPECT_EQ(transform.GetLocalPosition().x, 0.0f);
    EXPECT_TRUE(animation.GetBindings().empty());
    EXPECT_TRUE(listener.receivedMasks.empty());
}

TEST_F(AnimationBlendingTest, SamplingTellsTheTopmostAnimatedTransformOfItsChannels)
{
    AnimationClip& clip = MakeClip("arm", "elbow", kTransformClassID, "m_LocalPosition.x", 1.0f, 2.0f);
    AddCurve(clip, "", kTransformClassID, "m_LocalRotation.w", 1.0f, 1.0f);
    Transform& root = MakeTransform("root");
    Transform& elbow = MakeTransform("elbow", &root);
    TransformChangeListener& listener = AddListener(root);
    Animation& animation = MakeAnimation(root, {&clip});
    Enable(animation, "arm", 1.0f);
    listener.receivedMasks.clear();
    animation.Sample();
    EXPECT_NEAR(elbow.GetLocalPosition().x, 1.0f, 1e-5f);
    ASSERT_EQ(listener.receivedMasks.size(), 1u);
    EXPECT_EQ(listener.receivedMasks[0], kTransformChannelPosition | kTransformChannelRotation);
}
} // namespace
