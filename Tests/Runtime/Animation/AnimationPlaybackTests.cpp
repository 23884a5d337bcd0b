// Playing an Animation: the state list, cross-fades and their threshold, the
// layers a play stops, queued copies, stop with waiting copies, adding and
// removing clips and the final pose of a clip that ends.

#include <climits>
#include <string>

#include <gtest/gtest.h>

#include "Tests/Runtime/Animation/AnimationTestFixture.h"

namespace
{
constexpr int kTransformClassID = 4;

class AnimationPlaybackTest : public AnimationTest
{
protected:
    // Clips "walk" (loop) and "jump" (once), both sliding x from 0 to 1.
    Animation& Walker()
    {
        AnimationClip& walk = MakeClip("walk", "", kTransformClassID, "m_LocalPosition.x", 0.0f, 1.0f);
        walk.SetWrapMode(kWrapLoop);
        AnimationClip& jump = MakeClip("jump", "", kTransformClassID, "m_LocalPosition.x", 0.0f, 1.0f);
        jump.SetWrapMode(kWrapOnce);
        m_Transform = &MakeTransform("walker");
        return MakeAnimation(*m_Transform, {&walk, &jump});
    }

    // Updates in steps of 0.125 s up to the time.
    void RunTo(Animation& animation, double until)
    {
        while (m_Now < until - 1e-9)
        {
            m_Now += 0.125;
            SetNow(m_Now);
            animation.UpdateAnimation(m_Now);
        }
    }

    Transform* m_Transform = nullptr;
    double m_Now = 0.0;
};

TEST_F(AnimationPlaybackTest, StatesAreMadeOncePerClipAndFoundByName)
{
    Animation& animation = Walker();
    EXPECT_EQ(animation.GetStateCount(), 2);
    EXPECT_EQ(animation.GetState("walk")->GetWrapMode(), kWrapLoop);
    EXPECT_EQ(animation.GetState("missing"), nullptr);
    EXPECT_EQ(animation.GetStateAtIndex(2), nullptr);
    EXPECT_FALSE(animation.IsPlaying());
    EXPECT_TRUE(animation.Play("missing", 0));
    EXPECT_FALSE(animation.IsPlaying());
}

TEST_F(AnimationPlaybackTest, ACrossFadeAtOrBelowAMillisecondSwitchesAtOnce)
{
    for (float length : {0.001f, 0.0011f})
    {
        Animation& animation = Walker();
        animation.Play("walk", 0);
        animation.CrossFade("jump", length, 0);
        AnimationState& walk = *animation.GetState("walk");
        AnimationState& jump = *animation.GetState("jump");
        if (length <= 0.001f)
        {
            EXPECT_FALSE(walk.IsEnabled());
            EXPECT_FLOAT_EQ(jump.GetWeight(), 1.0f);
        }
        else
        {
            EXPECT_TRUE(walk.IsFading());
            EXPECT_TRUE(jump.IsFading());
            EXPECT_FLOAT_EQ(jump.GetWeight(), 0.0f);
        }
    }
}

TEST_F(AnimationPlaybackTest, PlayModeZeroKeepsOtherLayersAndFourStopsThem)
{
    Animation& animation = Walker();
    animation.GetState("walk")->SetLayer(1);
    for (int mode : {0, 4})
    {
        animation.Play("walk", 0);
        animation.Play("jump", mode);
        EXPECT_EQ(animation.GetState("walk")->IsEnabled(), mode == 0) << "mode " << mode;
        EXPECT_TRUE(animation.GetState("jump")->IsEnabled());
        animation.Stop();
    }
}

TEST_F(AnimationPlaybackTest, AQueuedCopyStartsWhenTheOnceStateEndsAndGoesWhenItEnds)
{
    Animation& animation = Walker();
    animation.Play("jump", 0);
    AnimationState* copy = animation.QueueAnimationByName("jump", 0.0f, 0, 0);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetName(), "jump - Queued Clone");
    EXPECT_EQ(copy->GetSourceName(), "jump");
    EXPECT_EQ(animation.GetStateCount(), 3);
    RunTo(animation, 0.875);
    EXPECT_FALSE(copy->IsEnabled());
    // The update past the end stops the original and starts the copy.
    RunTo(animation, 1.125);
    EXPECT_FALSE(animation.GetState("jump")->IsEnabled());
    EXPECT_TRUE(copy->IsEnabled());
    EXPECT_TRUE(animation.IsPlaying("jump"));
    // The copy is deleted in the update in which it stops.
    RunTo(animation, 2.25);
    EXPECT_EQ(animation.GetStateCount(), 2);
    EXPECT_FALSE(animation.IsPlaying());
    // The final sample leaves the last pose.
    EXPECT_NEAR(m_Transform->GetLocalPosition().x, 1.0f, 1e-5f);
}

TEST_F(AnimationPlaybackTest, AQueuedCopyWaitsWhileALoopPlaysOnItsLayer)
{
    Animation& animation = Walker();
    animation.Play("walk", 0);
    AnimationState* copy = animation.QueueAnimationByName("jump", 0.0f, 0, 0);
    ASSERT_NE(copy, nullptr);
    RunTo(animation, 3.0);
    EXPECT_FALSE(copy->IsEnabled());
    animation.Stop("walk");
    RunTo(animation, 3.125);
    EXPECT_TRUE(copy->IsEnabled());
}

TEST_F(AnimationPlaybackTest, AQueuedCrossFadeStartsItsFadeLengthBeforeTheOnceStateEnds)
{
    Animation& animation = Walker();
    animation.Play("jump", 0);
    AnimationState* copy = animation.QueueAnimationByName("walk", 0.5f, 0, 0);
    ASSERT_NE(copy, nullptr);
    RunTo(animation, 0.375);
    EXPECT_FALSE(copy->IsEnabled());
    RunTo(animation, 0.5);
    EXPECT_TRUE(copy->IsEnabled());
    EXPECT_TRUE(copy->IsFading());
    EXPECT_TRUE(animation.GetState("jump")->IsEnabled());

    // With nothing playing, a queued copy starts at the next update.
    animation.Stop();
    RunTo(animation, 0.625);
    AnimationState* idle = animation.QueueAnimationByName("jump", 0.5f, 0, 0);
    ASSERT_NE(idle, nullptr);
    EXPECT_FALSE(idle->IsEnabled());
    RunTo(animation, 0.75);
    EXPECT_TRUE(idle->IsEnabled());
}

TEST_F(AnimationPlaybackTest, RemovingAClipTakesItsWaitingCopyOffTheQueue)
{
    Animation& animation = Walker();
    animation.Play("jump", 0);
    ASSERT_NE(animation.QueueAnimationByName("jump", 0.0f, 0, 0), nullptr);
    ASSERT_EQ(animation.GetStateCount(), 3);
    animation.RemoveClip(*animation.GetState("jump")->GetClip());
    EXPECT_EQ(animation.GetStateCount(), 1);
    RunTo(animation, 1.5);
    EXPECT_FALSE(animation.IsPlaying());
    EXPECT_EQ(animation.GetStateCount(), 1);
}

TEST_F(AnimationPlaybackTest, StopEmptiesTheQueueAndTheNextUpdateDeletesTheCopies)
{
    Animation& animation = Walker();
    animation.Play("walk", 0);
    animation.QueueAnimationByName("jump", 0.0f, 0, 0);
    animation.QueueAnimationByName("walk", 0.0f, 0, 0);
    EXPECT_EQ(animation.GetStateCount(), 4);
    animation.Stop();
    EXPECT_EQ(animation.GetStateCount(), 4);
    RunTo(animation, 0.125);
    EXPECT_EQ(animation.GetStateCount(), 2);
}

TEST_F(AnimationPlaybackTest, AddingUnderAnExistingNameReplacesItsClipAndState)
{
    Animation& animation = Walker();
    AnimationState* oldState = animation.GetState("walk");
    ASSERT_NE(oldState, nullptr);
    AnimationClip& run = MakeClip("walk", "", kTransformClassID, "m_LocalPosition.x", 5.0f, 6.0f);
    animation.AddClip(run, "walk", INT_MIN, INT_MAX, false);
    EXPECT_EQ(animation.GetClipCount(), 2);
    EXPECT_EQ(animation.GetStateCount(), 2);
    EXPECT_EQ(animation.GetState("walk")->GetClip(), &run);
    animation.RemoveClip("walk");
    EXPECT_EQ(animation.GetClipCount(), 1);
    EXPECT_EQ(animation.GetState("walk"), nullptr);
}

TEST_F(AnimationPlaybackTest, SyncedLayersShareOneNormalizedTime)
{
    AnimationClip& shortClip = MakeClip("short", "", kTransformClassID, "m_LocalPosition.x", 0.0f, 1.0f, 1.0f);
    AnimationClip& longClip = MakeClip("long", "", kTransformClassID, "m_LocalPosition.y", 0.0f, 1.0f, 2.0f);
    shortClip.SetWrapMode(kWrapLoop);
    longClip.SetWrapMode(kWrapLoop);
    Transform& transform = MakeTransform("synced");
    Animation& animation = MakeAnimation(transform, {&shortClip, &longClip});
    animation.Blend("short", 1.0f, 0.0f);
    animation.Blend("long", 1.0f, 0.0f);
    animation.SyncLayer(0);
    // The blends raise the weights in the first update, after that update's synchronisation.
    RunTo(animation, m_Now + 0.125);
    for (int i = 0; i < 5; ++i)
    {
        RunTo(animation, m_Now + 0.125);
        const AnimationState& a = *animation.GetState("short");
        const AnimationState& b = *animation.GetState("long");
        EXPECT_NEAR(a.GetTime() / 1.0, b.GetTime() / 2.0, 1e-5) << "update " << i;
    }
}
} // namespace
