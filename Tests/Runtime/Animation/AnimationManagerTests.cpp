// The animation manager: frame updates advance the components without
// animate-physics, fixed steps the others; switching the flag moves a linked
// component between the lists at once, and a component without clips is
// never linked. Culling decides what the manager holds: by renderers with
// none in the hierarchy nothing, with one another component culls by the
// component always; bounds from clips without bounds are the zero box, and
// user bounds switch the culling type.

#include <map>

#include <gtest/gtest.h>

#include "Runtime/Animation/AnimationManager.h"
#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/Filters/Mesh/MeshRenderer.h"
#include "Runtime/Input/TimeManager.h"
#include "Tests/Runtime/Animation/AnimationTestFixture.h"
#include "Tests/Support/LogRecorder.h"

namespace
{
constexpr int kTransformClassID = 4;

class AnimationManagerTest : public AnimationTest
{
protected:
    void SetUp() override
    {
        RegisterClass_AnimationManager();
        RegisterClass_MeshRenderer();
        AnimationTest::SetUp();
        m_Manager = static_cast<AnimationManager*>(
            CreateObjectFromClassID(AnimationManager::kClassID, 0, kMemBaseObject, CreateLocked));
        m_Objects.insert(m_Objects.begin() + 1, m_Manager);
        SetManagerInContext(ManagerContext::kAnimationManager, m_Manager);
    }

    void TearDown() override
    {
        AnimationTest::TearDown();
        SetManagerInContext(ManagerContext::kAnimationManager, nullptr);
    }

    // A looping slide of x from 0 to 10 over ten seconds on a new transform, playing.
    Animation& Slider(const char* name, bool animatePhysics, Transform* parent = nullptr, int cullingType = 0)
    {
        AnimationClip& slide = MakeClip("slide", "", kTransformClassID, "m_LocalPosition.x", 0.0f, 10.0f, 10.0f);
        slide.SetWrapMode(kWrapLoop);
        Transform& transform = MakeTransform(name, parent);
        Animation& animation = AddTestComponent<Animation>(transform);
        m_Animated[&animation] = &transform;
        animation.SetAnimatePhysics(animatePhysics);
        animation.SetCullingType(cullingType);
        animation.SetClips({PPtr<AnimationClip>(&slide)});
        animation.RebuildStates();
        animation.Play("slide", 0);
        return animation;
    }

    float X(Animation& animation) { return m_Animated[&animation]->GetLocalPosition().x; }

    static bool Lists(List<Animation>& list, Animation& animation)
    {
        for (ListNode<Animation>& node : list)
            if (&*node == &animation)
                return true;
        return false;
    }

    // Every fixed step up to the time manager's current time.
    void RunFixedSteps()
    {
        while (m_Time->StepFixedTime())
            m_Manager->Update();
    }

    AnimationManager* m_Manager = nullptr;
    std::map<Animation*, Transform*> m_Animated;
};

TEST_F(AnimationManagerTest, FrameUpdatesAndFixedStepsEachAdvanceTheirOwnList)
{
    Animation& frame = Slider("frame", false);
    Animation& physics = Slider("physics", true);
    ASSERT_TRUE(Lists(m_Manager->GetFrameAnimations(), frame));
    ASSERT_TRUE(Lists(m_Manager->GetPhysicsAnimations(), physics));

    SetNow(0.5);
    m_Manager->Update();
    EXPECT_FLOAT_EQ(X(frame), 0.5f);
    EXPECT_FLOAT_EQ(X(physics), 0.0f);

    SetNow(0.8);
    RunFixedSteps();
    EXPECT_FLOAT_EQ(X(frame), 0.5f);
    EXPECT_NEAR(X(physics), 0.8f, 0.021f);

    m_Manager->Update();
    EXPECT_FLOAT_EQ(X(frame), 0.8f);
}

TEST_F(AnimationManagerTest, AnimatePhysicsMovesALinkedComponentAtOnceAndOnlyStoresOtherwise)
{
    Animation& moved = Slider("moved", false);
    moved.SetAnimatePhysics(true);
    EXPECT_FALSE(Lists(m_Manager->GetFrameAnimations(), moved));
    EXPECT_TRUE(Lists(m_Manager->GetPhysicsAnimations(), moved));
    SetNow(0.5);
    m_Manager->Update();
    EXPECT_FLOAT_EQ(X(moved), 0.0f);
    RunFixedSteps();
    EXPECT_NEAR(X(moved), 0.5f, 0.021f);

    // No clips: never linked, whatever the flag.
    Animation& empty = AddTestComponent<Animation>(MakeTransform("empty"));
    empty.RebuildStates();
    empty.SetAnimatePhysics(true);
    EXPECT_TRUE(empty.GetAnimatePhysics());
    EXPECT_FALSE(empty.GetManagerNode().IsInList());
    EXPECT_EQ(empty.GetStateCount(), 0);
    EXPECT_FALSE(empty.IsPlaying());
}
TEST_F(AnimationManagerTest, RendererCullingHoldsNothingWithoutRenderersAndYieldsToAnEarlierOwner)
{
    Animation& bare = Slider("bare", false, nullptr, 1);
    EXPECT_FALSE(bare.IsVisible());
    EXPECT_FALSE(bare.GetManagerNode().IsInList());
    SetNow(0.5);
    m_Manager->Update();
    EXPECT_FLOAT_EQ(X(bare), 0.0f);

    // The child's component owns the child's renderer first; the parent's gives up culling.
    Animation& yielding = Slider("yielding", false);
    Transform& child = MakeTransform("child", m_Animated[&yielding]);
    AddTestComponent<MeshRenderer>(child);
    Animation& owner = AddTestComponent<Animation>(child);
    owner.SetCullingType(1);
    owner.SetClips({PPtr<AnimationClip>(&MakeClip("bend", "", kTransformClassID, "m_LocalPosition.y", 0, 1))});
    owner.RebuildStates();
    EXPECT_EQ(owner.GetCullingType(), 1);
    LogRecorder log;
    yielding.SetCullingType(1);
    EXPECT_EQ(yielding.GetCullingType(), 0);
    EXPECT_EQ(log.Count("Multiple visibility culling animations in the same hierarchy, animation culling for animation "
                        "component in yielding will be turned off."),
              1u);
    EXPECT_TRUE(yielding.GetManagerNode().IsInList());
    SetNow(1.0);
    m_Manager->Update();
    EXPECT_FLOAT_EQ(X(yielding), 0.5f);
    EXPECT_FLOAT_EQ(X(bare), 0.0f);
}

TEST_F(AnimationManagerTest, ClipBoundsWithoutBoundsAreTheZeroBoxAndUserBoundsSwitchTheType)
{
    Animation& animation = Slider("bounded", false, nullptr, 2);
    const AABB clipBounds = animation.GetLocalBounds();
    EXPECT_EQ(clipBounds.GetCenter(), Vector3f::zero);
    EXPECT_EQ(clipBounds.GetExtent(), Vector3f::zero);
    animation.SetUserBounds(AABB(Vector3f(0, 1, 0), Vector3f(2, 2, 2)));
    EXPECT_EQ(animation.GetCullingType(), 3);
    EXPECT_EQ(animation.GetLocalBounds().GetCenter(), Vector3f(0, 1, 0));
    EXPECT_EQ(animation.GetLocalBounds().GetExtent(), Vector3f(2, 2, 2));
}
} // namespace
