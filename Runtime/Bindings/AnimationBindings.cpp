#include "Runtime/Bindings/AnimationBindings.h"

#include "Runtime/Animation/Animation.h"
#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Animation/AnimationState.h"
#include "Runtime/Mono/ScriptingAnimationRecords.h"
#include "Runtime/Bindings/BindingResolution.h"
#include "Runtime/Graphics/Transform.h"
#include "Runtime/Scripting/ScriptingExceptions.h"
#include "Runtime/Scripting/ScriptingUtility.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/SettingValueCheck.h"

namespace
{
// The state record behind a managed AnimationState; raises without one.
AnimationState* ResolveState(MonoObject* self)
{
    AnimationState* state =
        self != nullptr ? static_cast<AnimationState*>(reinterpret_cast<ScriptingNativeRecordHolder*>(self)->nativePointer)
                        : nullptr;
    if (state == nullptr)
        RaiseNullExceptionWithMessage("%s", "");
    return state;
}

template<class Read>
auto ReadState(MonoObject* self, Read read)
{
    AnimationState* state = ResolveState(self);
    return state != nullptr ? read(*state) : decltype(read(*state))();
}

template<class Write>
void WriteState(MonoObject* self, Write write)
{
    if (AnimationState* state = ResolveState(self))
        write(*state);
}

std::string Text(MonoString* text)
{
    return ScriptingStringToCpp(text);
}
} // namespace

MonoObject* Animation_Get_Clip(MonoObject* self)
{
    return ReadSelf<Animation>(self, [](const Animation& animation) {
        return ObjectToScriptingObject(static_cast<AnimationClip*>(animation.GetClip()));
    });
}

void Animation_Set_Clip(MonoObject* self, MonoObject* clip)
{
    const int instanceID = clip != nullptr ? reinterpret_cast<ScriptingObjectWrapper*>(clip)->instanceID : 0;
    WriteSelf<Animation>(self, [instanceID](Animation& animation) {
        PPtr<AnimationClip> reference;
        reference.SetInstanceID(instanceID);
        animation.SetClip(reference);
    });
}

bool Animation_Get_PlayAutomatically(MonoObject* self)
{
    return ReadSelf<Animation>(self, [](const Animation& animation) { return animation.GetPlayAutomatically(); });
}

void Animation_Set_PlayAutomatically(MonoObject* self, bool value)
{
    WriteSelf<Animation>(self, [value](Animation& animation) { animation.SetPlayAutomatically(value); });
}

int Animation_Get_WrapMode(MonoObject* self)
{
    return ReadSelf<Animation>(self, [](const Animation& animation) { return animation.GetWrapMode(); });
}

void Animation_Set_WrapMode(MonoObject* self, int mode)
{
    WriteSelf<Animation>(self, [mode](Animation& animation) { animation.SetWrapMode(mode); });
}

bool Animation_Get_IsPlaying(MonoObject* self)
{
    return ReadSelf<Animation>(self, [](const Animation& animation) { return animation.IsPlaying(); });
}

bool Animation_Get_AnimatePhysics(MonoObject* self)
{
    return ReadSelf<Animation>(self, [](const Animation& animation) { return animation.GetAnimatePhysics(); });
}

void Animation_Set_AnimatePhysics(MonoObject* self, bool value)
{
    WriteSelf<Animation>(self, [value](Animation& animation) { animation.SetAnimatePhysics(value); });
}

int Animation_Get_CullingType(MonoObject* self)
{
    return ReadSelf<Animation>(self, [](const Animation& animation) { return animation.GetCullingType(); });
}

void Animation_Set_CullingType(MonoObject* self, int type)
{
    WriteSelf<Animation>(self, [type](Animation& animation) { animation.SetCullingType(type); });
}

bool Animation_Get_AnimateOnlyIfVisible(MonoObject* self)
{
    return ReadSelf<Animation>(self, [](const Animation& animation) {
        return animation.GetCullingType() == kCullingBasedOnRenderers;
    });
}

void Animation_Set_AnimateOnlyIfVisible(MonoObject* self, bool value)
{
    WriteSelf<Animation>(self, [value](Animation& animation) {
        animation.SetCullingType(value ? kCullingBasedOnRenderers : kCullingAlwaysAnimate);
    });
}

void Animation_INTERNAL_Get_LocalBounds(MonoObject* self, AABB* value)
{
    *value = ReadSelf<Animation>(self, [](const Animation& animation) { return animation.GetLocalBounds(); });
}

void Animation_INTERNAL_Set_LocalBounds(MonoObject* self, const AABB* value)
{
    WriteSelf<Animation>(self, [value](Animation& animation) { animation.SetUserBounds(*value); });
}

bool Animation_Play(MonoObject* self, MonoString* name, int mode)
{
    return ReadSelf<Animation>(self, [&](Animation& animation) { return animation.Play(Text(name), mode); });
}

bool Animation_PlayDefaultAnimation(MonoObject* self, int mode)
{
    return ReadSelf<Animation>(self, [mode](Animation& animation) { return animation.PlayDefaultAnimation(mode); });
}

void Animation_CrossFade(MonoObject* self, MonoString* name, float fadeLength, int mode)
{
    if (!AcceptFiniteArguments(&fadeLength, 1, "Animation.CrossFade"))
        return;
    WriteSelf<Animation>(self, [&](Animation& animation) { animation.CrossFade(Text(name), fadeLength, mode); });
}

void Animation_Blend(MonoObject* self, MonoString* name, float targetWeight, float fadeLength)
{
    const float numbers[] = {targetWeight, fadeLength};
    if (!AcceptFiniteArguments(numbers, 2, "Animation.Blend"))
        return;
    WriteSelf<Animation>(self, [&](Animation& animation) { animation.Blend(Text(name), targetWeight, fadeLength); });
}

MonoObject* Animation_PlayQueued(MonoObject* self, MonoString* name, int queue, int mode)
{
    return Animation_CrossFadeQueued(self, name, 0.0f, queue, mode);
}

MonoObject* Animation_CrossFadeQueued(MonoObject* self, MonoString* name, float fadeLength, int queue, int mode)
{
    if (!AcceptFiniteArguments(&fadeLength, 1, "Animation.CrossFadeQueued"))
        return nullptr;
    return ReadSelf<Animation>(self, [&](Animation& animation) {
        return AnimationStateToScriptingObject(animation.QueueAnimationByName(Text(name), fadeLength, queue, mode));
    });
}

void Animation_INTERNAL_CALL_Stop(MonoObject* self)
{
    WriteSelf<Animation>(self, [](Animation& animation) { animation.Stop(); });
}

void Animation_Internal_StopByName(MonoObject* self, MonoString* name)
{
    WriteSelf<Animation>(self, [&](Animation& animation) { animation.Stop(Text(name)); });
}

void Animation_INTERNAL_CALL_Rewind(MonoObject* self)
{
    WriteSelf<Animation>(self, [](Animation& animation) { animation.Rewind(); });
}

void Animation_Internal_RewindByName(MonoObject* self, MonoString* name)
{
    WriteSelf<Animation>(self, [&](Animation& animation) { animation.Rewind(Text(name)); });
}

void Animation_INTERNAL_CALL_Sample(MonoObject* self)
{
    WriteSelf<Animation>(self, [](Animation& animation) { animation.Sample(); });
}

bool Animation_IsPlaying(MonoObject* self, MonoString* name)
{
    return ReadSelf<Animation>(self, [&](const Animation& animation) { return animation.IsPlaying(Text(name)); });
}

MonoObject* Animation_GetState(MonoObject* self, MonoString* name)
{
    return ReadSelf<Animation>(self, [&](Animation& animation) { return AnimationStateToScriptingObject(animation.GetState(Text(name))); });
}

int Animation_GetStateCount(MonoObject* self)
{
    return ReadSelf<Animation>(self, [](Animation& animation) { return animation.GetStateCount(); });
}

MonoObject* Animation_GetStateAtIndex(MonoObject* self, int index)
{
    return ReadSelf<Animation>(self, [index](Animation& animation) -> MonoObject* {
        AnimationState* state = animation.GetStateAtIndex(index);
        if (state == nullptr)
        {
            RaiseZorvoException("Animation State out of bounds!");
            return nullptr;
        }
        return AnimationStateToScriptingObject(state);
    });
}

int Animation_GetClipCount(MonoObject* self)
{
    return ReadSelf<Animation>(self, [](const Animation& animation) { return animation.GetClipCount(); });
}

void Animation_AddClip(MonoObject* self, MonoObject* clip, MonoString* newName, int firstFrame, int lastFrame,
                       bool addLoopFrame)
{
    Animation* animation = ResolveSelf<Animation>(self);
    if (animation == nullptr)
        return;
    AnimationClip* resolved = ResolveSelf<AnimationClip>(clip);
    if (resolved == nullptr)
        return;
    animation->AddClip(*resolved, Text(newName), firstFrame, lastFrame, addLoopFrame);
}

void Animation_RemoveClip(MonoObject* self, MonoObject* clip)
{
    Animation* animation = ResolveSelf<Animation>(self);
    if (animation == nullptr)
        return;
    if (AnimationClip* resolved = ResolveSelf<AnimationClip>(clip))
        animation->RemoveClip(*resolved);
}

void Animation_RemoveClip2(MonoObject* self, MonoString* name)
{
    WriteSelf<Animation>(self, [&](Animation& animation) { animation.RemoveClip(Text(name)); });
}

void Animation_INTERNAL_CALL_SyncLayer(MonoObject* self, int layer)
{
    WriteSelf<Animation>(self, [layer](Animation& animation) { animation.SyncLayer(layer); });
}

bool AnimationState_Get_Enabled(MonoObject* self)
{
    return ReadState(self, [](const AnimationState& state) { return state.IsEnabled(); });
}

void AnimationState_Set_Enabled(MonoObject* self, bool value)
{
    WriteState(self, [value](AnimationState& state) { state.SetEnabled(value); });
}

float AnimationState_Get_Weight(MonoObject* self)
{
    return ReadState(self, [](const AnimationState& state) { return state.GetWeight(); });
}

void AnimationState_Set_Weight(MonoObject* self, float value)
{
    if (!AcceptSettingValue(value, true, "AnimationState", "weight", 0))
        return;
    WriteState(self, [value](AnimationState& state) { state.SetWeight(value); });
}

int AnimationState_Get_WrapMode(MonoObject* self)
{
    return ReadState(self, [](const AnimationState& state) { return state.GetWrapMode(); });
}

void AnimationState_Set_WrapMode(MonoObject* self, int value)
{
    WriteState(self, [value](AnimationState& state) { state.SetWrapMode(value); });
}

float AnimationState_Get_Time(MonoObject* self)
{
    return ReadState(self, [](const AnimationState& state) { return static_cast<float>(state.GetTime()); });
}

void AnimationState_Set_Time(MonoObject* self, float value)
{
    if (!AcceptSettingValue(value, true, "AnimationState", "time", 0))
        return;
    WriteState(self, [value](AnimationState& state) { state.SetTime(value); });
}

float AnimationState_Get_NormalizedTime(MonoObject* self)
{
    return ReadState(self, [](const AnimationState& state) {
        return static_cast<float>(state.GetTime() / static_cast<double>(state.GetLength()));
    });
}

void AnimationState_Set_NormalizedTime(MonoObject* self, float value)
{
    if (!AcceptSettingValue(value, true, "AnimationState", "normalizedTime", 0))
        return;
    WriteState(self, [value](AnimationState& state) { state.SetTime(value * state.GetLength()); });
}

float AnimationState_Get_Speed(MonoObject* self)
{
    return ReadState(self, [](const AnimationState& state) { return state.GetSpeed(); });
}

void AnimationState_Set_Speed(MonoObject* self, float value)
{
    if (!AcceptSettingValue(value, true, "AnimationState", "speed", 0))
        return;
    WriteState(self, [value](AnimationState& state) { state.SetSpeed(value); });
}

float AnimationState_Get_NormalizedSpeed(MonoObject* self)
{
    return ReadState(self, [](const AnimationState& state) { return state.GetSpeed() / state.GetLength(); });
}

void AnimationState_Set_NormalizedSpeed(MonoObject* self, float value)
{
    if (!AcceptSettingValue(value, true, "AnimationState", "normalizedSpeed", 0))
        return;
    WriteState(self, [value](AnimationState& state) { state.SetSpeedDirect(value * state.GetLength()); });
}

float AnimationState_Get_Length(MonoObject* self)
{
    return ReadState(self, [](const AnimationState& state) { return state.GetLength(); });
}

int AnimationState_Get_Layer(MonoObject* self)
{
    return ReadState(self, [](const AnimationState& state) { return state.GetLayer(); });
}

void AnimationState_Set_Layer(MonoObject* self, int value)
{
    WriteState(self, [value](AnimationState& state) { state.SetLayer(value); });
}

MonoObject* AnimationState_Get_Clip(MonoObject* self)
{
    return ReadState(self, [](const AnimationState& state) { return ObjectToScriptingObject(state.GetClip()); });
}

MonoString* AnimationState_Get_Name(MonoObject* self)
{
    return ReadState(self, [](const AnimationState& state) { return StdStringToScripting(state.GetName()); });
}

void AnimationState_Set_Name(MonoObject* self, MonoString* value)
{
    WriteState(self, [value](AnimationState& state) { state.SetName(Text(value)); });
}

int AnimationState_Get_BlendMode(MonoObject* self)
{
    return ReadState(self, [](const AnimationState& state) { return state.GetBlendMode(); });
}

void AnimationState_Set_BlendMode(MonoObject* self, int value)
{
    WriteState(self, [value](AnimationState& state) { state.SetBlendMode(value); });
}

void AnimationState_AddMixingTransform(MonoObject* self, MonoObject* transform, bool recursive)
{
    AnimationState* state = ResolveState(self);
    if (state == nullptr)
        return;
    if (Transform* resolved = ResolveSelf<Transform>(transform))
        state->AddMixingTransform(*resolved, recursive);
}

void AnimationState_RemoveMixingTransform(MonoObject* self, MonoObject* transform)
{
    AnimationState* state = ResolveState(self);
    if (state == nullptr)
        return;
    if (Transform* resolved = ResolveSelf<Transform>(transform))
        state->RemoveMixingTransform(*resolved);
}

void GameObject_SampleAnimation(MonoObject* self, MonoObject* clip, float time)
{
    Zorvo::GameObject* gameObject = ResolveSelf<Zorvo::GameObject>(self);
    if (gameObject == nullptr)
        return;
    if (AnimationClip* resolved = ResolveSelf<AnimationClip>(clip))
        Animation::SampleAnimation(*gameObject, *resolved, time, resolved->GetWrapMode());
}

void GameObject_PlayAnimation(MonoObject*, MonoObject*)
{
    ErrorString("gameObject.PlayAnimation(); is not supported anymore. Use animation.Stop();");
}
