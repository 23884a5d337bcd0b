// What playback asks of the scripting runtime goes through the functions it
// installs: clip events, script-field curves and the release of a state's
// managed object. A recording table stands in for the runtime.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Runtime/Animation/AnimationBinding.h"
#include "Runtime/Animation/AnimationEventDispatch.h"
#include "Runtime/Animation/AnimationScriptFunctions.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Tests/Runtime/Animation/AnimationTestFixture.h"

namespace
{
constexpr int kTransformClassID = 4;
constexpr int kScriptClassID = 114;

struct DeliveredEvent
{
    std::string functionName;
    int intParameter;
    AnimationState* state;
    Zorvo::GameObject* gameObject;
    std::string forbiddenDuring;
};

struct Recorder
{
    std::vector<DeliveredEvent> events;
    std::vector<uint32_t> releasedHandles;
    std::vector<Zorvo::Component*> askedForInstance;
    bool reportsInstance = false;
};

Recorder* s_Recorder = nullptr;

void RecordEvent(AnimationEvent& event, AnimationState& state, Zorvo::GameObject& gameObject)
{
    const char* forbidden = GetDestroyImmediateForbiddenDuring();
    s_Recorder->events.push_back(
        {event.functionName, event.intParameter, &state, &gameObject, forbidden != nullptr ? forbidden : ""});
}

bool RecordInstanceQuery(Zorvo::Component& component, const char*& begin, size_t& size)
{
    s_Recorder->askedForInstance.push_back(&component);
    if (!s_Recorder->reportsInstance)
        return false;
    begin = reinterpret_cast<const char*>(&component);
    size = 1;
    return true;
}

void RecordRelease(uint32_t handle)
{
    s_Recorder->releasedHandles.push_back(handle);
}

const AnimationScriptFunctions kRecordingFunctions = {&RecordEvent, &RecordInstanceQuery, &RecordRelease};

class AnimationScriptFunctionsTest : public AnimationTest
{
protected:
    void SetUp() override
    {
        AnimationTest::SetUp();
        s_Recorder = &m_Recorder;
        SetAnimationScriptFunctions(&kRecordingFunctions);
    }

    void TearDown() override
    {
        SetAnimationScriptFunctions(nullptr);
        s_Recorder = nullptr;
        AnimationTest::TearDown();
    }

    // A once clip "move" of one second with an event "Step" at half a second.
    Animation& Stepper()
    {
        AnimationClip& clip = MakeClip("move", "", kTransformClassID, "m_LocalPosition.x", 0.0f, 1.0f);
        clip.SetWrapMode(kWrapOnce);
        AnimationEvent step;
        step.time = 0.5f;
        step.functionName = "Step";
        step.intParameter = 4;
        clip.AddEvent(step);
        m_Transform = &MakeTransform("stepper");
        return MakeAnimation(*m_Transform, {&clip});
    }

    void UpdateTo(Animation& animation, double now)
    {
        SetNow(now);
        animation.UpdateAnimation(now);
    }

    Recorder m_Recorder;
    Transform* m_Transform = nullptr;
};

TEST_F(AnimationScriptFunctionsTest, APlayingStateSendsItsClipEventsToTheInstalledDelivery)
{
    Animation& animation = Stepper();
    ASSERT_TRUE(animation.Play("move", 0));
    UpdateTo(animation, 0.375);
    EXPECT_TRUE(m_Recorder.events.empty()) << "the event lies ahead";
    UpdateTo(animation, 1.0);
    ASSERT_EQ(m_Recorder.events.size(), 1u);
    const DeliveredEvent& delivered = m_Recorder.events[0];
    EXPECT_EQ(delivered.functionName, "Step");
    EXPECT_EQ(delivered.intParameter, 4);
    EXPECT_EQ(delivered.state, animation.GetState("move"));
    EXPECT_EQ(delivered.gameObject, m_Transform->GetGameObjectPtr());
    EXPECT_EQ(delivered.forbiddenDuring, "animation event callbacks") << "scripts may not destroy what delivers";
    EXPECT_EQ(GetDestroyImmediateForbiddenDuring(), nullptr) << "destroying is allowed again after the call";
}

TEST_F(AnimationScriptFunctionsTest, AnInactiveGameObjectGetsNoEvent)
{
    Animation& animation = Stepper();
    AnimationState& state = *animation.GetState("move");
    AnimationEvent event = animation.GetState("move")->GetClip()->GetEvents()[0];
    Zorvo::GameObject& gameObject = *m_Transform->GetGameObjectPtr();

    EXPECT_TRUE(FireAnimationEvent(event, state, animation));
    EXPECT_EQ(m_Recorder.events.size(), 1u);
    gameObject.SetIsActiveInternal(false);
    EXPECT_FALSE(FireAnimationEvent(event, state, animation));
    EXPECT_EQ(m_Recorder.events.size(), 1u);
    gameObject.SetIsActiveInternal(true);
}

TEST_F(AnimationScriptFunctionsTest, WithoutTheScriptingRuntimeAnEventIsDroppedQuietly)
{
    Animation& animation = Stepper();
    SetAnimationScriptFunctions(nullptr);
    ASSERT_TRUE(animation.Play("move", 0));
    UpdateTo(animation, 1.0);
    EXPECT_TRUE(m_Recorder.events.empty());
    EXPECT_EQ(GetDestroyImmediateForbiddenDuring(), nullptr);
}

TEST_F(AnimationScriptFunctionsTest, AScriptCurveBindsOnlyWhenTheRuntimeReportsAnInstance)
{
    Animation& animation = Stepper();
    struct Case
    {
        bool installed;
        bool reportsInstance;
        bool binds;
    };
    for (const Case& c : {Case{false, false, false}, Case{true, false, false}, Case{true, true, true}})
    {
        SetAnimationScriptFunctions(c.installed ? &kRecordingFunctions : nullptr);
        m_Recorder.reportsInstance = c.reportsInstance;
        m_Recorder.askedForInstance.clear();
        BoundCurve bound;
        EXPECT_EQ(BindAttribute(kScriptClassID, animation, "m_Enabled", bound), c.binds)
            << c.installed << c.reportsInstance;
        EXPECT_EQ(m_Recorder.askedForInstance, c.installed ? std::vector<Zorvo::Component*>{&animation}
                                                            : std::vector<Zorvo::Component*>{});
    }
}

TEST_F(AnimationScriptFunctionsTest, ADestroyedStateHandsItsManagedObjectBack)
{
    Animation& animation = Stepper();
    AnimationState* state = animation.GetState("move");
    *state->GetScriptingHandleSlot() = 77;
    AnimationClip* clip = state->GetClip();
    animation.RemoveClip(*clip);
    EXPECT_EQ(animation.GetState("move"), nullptr);
    EXPECT_EQ(m_Recorder.releasedHandles, std::vector<uint32_t>{77});

    // A state no script ever saw holds no handle to give back.
    Animation& other = Stepper();
    other.RemoveClip(*other.GetState("move")->GetClip());
    EXPECT_EQ(m_Recorder.releasedHandles, std::vector<uint32_t>{77});
}
} // namespace
