// Animation reaches scripts through the functions the scripting runtime
// installs when it starts: clip events call script functions, curves write
// script fields, and a state's managed object lets go of a destroyed state.

#include <gtest/gtest.h>

#include <mono/metadata/class.h>
#include <mono/metadata/object.h>

#include "Runtime/Animation/Animation.h"
#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Animation/AnimationState.h"
#include "Runtime/GameCode/GameObjectUtility.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/Mono/ScriptingAnimationRecords.h"
#include "Runtime/Scripting/ScriptingUtility.h"
#include "Tests/Runtime/Mono/ScriptComponentFixture.h"

namespace
{
// Before main, so the environment's registration of all classes includes them.
const bool s_AnimationClassesRegistered = (RegisterClass_AnimationClip(), RegisterClass_Animation(), true);

constexpr int kTransformClassID = 4;
constexpr int kScriptClassID = 114;

class AnimationScriptingTest : public ScriptingTest::ScriptComponentFixture
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(s_AnimationClassesRegistered);
        ScriptComponentFixture::SetUp();
        Zorvo::GameObject* gameObject =
            CreateGameObjectWithHideFlags("animated", true, HideNone, {"Transform", "Animation"});
        ASSERT_NE(gameObject, nullptr);
        m_GameObjects.push_back(gameObject->GetInstanceID());
        m_GameObject = gameObject;
        m_Animation = gameObject->FindComponentExact<Animation>();
        ASSERT_NE(m_Animation, nullptr);
        m_Script = &AddScript(*gameObject, "AnimatedRecorder");
    }

    void TearDown() override
    {
        ScriptComponentFixture::TearDown();
        for (AnimationClip* clip : m_Clips)
            DestroySingleObject(clip);
        m_Clips.clear();
    }

    // A once clip "walk" of one second; its curve slides the field or the position from 0 to 10.
    AnimationClip& MakeClip(int classID, PPtr<MonoScript> script, const char* attribute)
    {
        auto* clip = static_cast<AnimationClip*>(
            CreateObjectFromClassID(AnimationClip::kClassID, 0, kMemBaseObject, CreateLocked));
        m_Clips.push_back(clip);
        clip->Reset();
        clip->SetName("walk");
        clip->AfterLoad(0);
        clip->SetWrapMode(kWrapOnce);
        const Keyframe<float> keys[] = {{0.0f, 0.0f, 10.0f, 10.0f}, {1.0f, 10.0f, 10.0f, 10.0f}};
        AnimationCurve<float> curve;
        curve.AssignKeys(keys, keys + 2);
        clip->SetCurve("", classID, script, attribute, &curve);
        return *clip;
    }

    void Hold(AnimationClip& clip)
    {
        m_Animation->SetClips({PPtr<AnimationClip>(&clip)});
        m_Animation->RebuildStates();
    }

    float Speed()
    {
        MonoObject* instance = m_Script->GetInstance();
        MonoClassField* field = mono_class_get_field_from_name(mono_object_get_class(instance), "speed");
        float value = -1.0f;
        mono_field_get_value(instance, field, &value);
        return value;
    }

    Zorvo::GameObject* m_GameObject = nullptr;
    Animation* m_Animation = nullptr;
    MonoBehaviour* m_Script = nullptr;
    std::vector<AnimationClip*> m_Clips;
};

TEST_F(AnimationScriptingTest, ClipEventsCallTheFunctionsOfTheAnimatedScripts)
{
    AnimationClip& clip = MakeClip(kTransformClassID, PPtr<MonoScript>(), "m_LocalPosition.x");
    clip.AddEvent(
        {.time = 0.25f, .functionName = "OnStep", .data = {}, .objectReferenceParameter = {}, .floatParameter = 2.5f});
    clip.AddEvent(
        {.time = 0.5f, .functionName = "OnLook", .data = {}, .objectReferenceParameter = {}, .intParameter = 7});
    clip.AddEvent({.time = 0.75f, .functionName = "NoSuchFunction", .data = {}, .objectReferenceParameter = {}});
    Hold(clip);
    TakeTrace();

    ASSERT_TRUE(m_Animation->Play("walk", 0));
    m_Animation->UpdateAnimation(0.375);
    EXPECT_EQ(TakeTrace(), "step 2.5");
    m_Animation->UpdateAnimation(1.0);
    EXPECT_EQ(TakeTrace(), "look walk 7") << "a function no script has is skipped";
}

TEST_F(AnimationScriptingTest, ACurveOfAScriptFieldWritesTheManagedField)
{
    AnimationClip& clip = MakeClip(kScriptClassID, PPtr<MonoScript>(ScriptFor("AnimatedRecorder")), "speed");
    Animation::SampleAnimation(*m_GameObject, clip, 0.25f, kWrapOnce);
    EXPECT_FLOAT_EQ(Speed(), 2.5f);
    Animation::SampleAnimation(*m_GameObject, clip, 0.75f, kWrapOnce);
    EXPECT_FLOAT_EQ(Speed(), 7.5f);
}

TEST_F(AnimationScriptingTest, AStateManagedObjectNoLongerReachesItsDestroyedState)
{
    AnimationClip& clip = MakeClip(kTransformClassID, PPtr<MonoScript>(), "m_LocalPosition.x");
    Hold(clip);
    AnimationState* state = m_Animation->GetState("walk");
    MonoObject* managed = AnimationStateToScriptingObject(state);
    ASSERT_NE(managed, nullptr);
    EXPECT_EQ(AnimationStateToScriptingObject(state), managed) << "one managed object per state";
    ASSERT_EQ(reinterpret_cast<ScriptingNativeRecordHolder*>(managed)->nativePointer, state);

    m_Animation->RemoveClip(clip);
    EXPECT_EQ(reinterpret_cast<ScriptingNativeRecordHolder*>(managed)->nativePointer, nullptr);
}
} // namespace
