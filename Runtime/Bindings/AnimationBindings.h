#pragma once

// Native bodies of the ZorvoEngine.Animation and ZorvoEngine.AnimationState
// internal calls: playing, fading, queueing and stopping states, the
// component's settings and culling, and the state records' properties.

#include <mono/metadata/object.h>

#include "Runtime/Geometry/AABB.h"

MonoObject* Animation_Get_Clip(MonoObject* self);
void Animation_Set_Clip(MonoObject* self, MonoObject* clip);
bool Animation_Get_PlayAutomatically(MonoObject* self);
void Animation_Set_PlayAutomatically(MonoObject* self, bool value);
int Animation_Get_WrapMode(MonoObject* self);
void Animation_Set_WrapMode(MonoObject* self, int mode);
bool Animation_Get_IsPlaying(MonoObject* self);
bool Animation_Get_AnimatePhysics(MonoObject* self);
void Animation_Set_AnimatePhysics(MonoObject* self, bool value);
int Animation_Get_CullingType(MonoObject* self);
void Animation_Set_CullingType(MonoObject* self, int type);
bool Animation_Get_AnimateOnlyIfVisible(MonoObject* self);
void Animation_Set_AnimateOnlyIfVisible(MonoObject* self, bool value);
void Animation_INTERNAL_Get_LocalBounds(MonoObject* self, AABB* value);
void Animation_INTERNAL_Set_LocalBounds(MonoObject* self, const AABB* value);
bool Animation_Play(MonoObject* self, MonoString* name, int mode);
bool Animation_PlayDefaultAnimation(MonoObject* self, int mode);
void Animation_CrossFade(MonoObject* self, MonoString* name, float fadeLength, int mode);
void Animation_Blend(MonoObject* self, MonoString* name, float targetWeight, float fadeLength);
MonoObject* Animation_PlayQueued(MonoObject* self, MonoString* name, int queue, int mode);
MonoObject* Animation_CrossFadeQueued(MonoObject* self, MonoString* name, float fadeLength, int queue, int mode);
void Animation_INTERNAL_CALL_Stop(MonoObject* self);
void Animation_Internal_StopByName(MonoObject* self, MonoString* name);
void Animation_INTERNAL_CALL_Rewind(MonoObject* self);
void Animation_Internal_RewindByName(MonoObject* self, MonoString* name);
void Animation_INTERNAL_CALL_Sample(MonoObject* self);
bool Animation_IsPlaying(MonoObject* self, MonoString* name);
MonoObject* Animation_GetState(MonoObject* self, MonoString* name);
int Animation_GetStateCount(MonoObject* self);
MonoObject* Animation_GetStateAtIndex(MonoObject* self, int index);
int Animation_GetClipCount(MonoObject* self);
void Animation_AddClip(MonoObject* self, MonoObject* clip, MonoString* newName, int firstFrame, int lastFrame,
                       bool addLoopFrame);
void Animation_RemoveClip(MonoObject* self, MonoObject* clip);
void Animation_RemoveClip2(MonoObject* self, MonoString* name);
void Animation_INTERNAL_CALL_SyncLayer(MonoObject* self, int layer);

bool AnimationState_Get_Enabled(MonoObject* self);
void AnimationState_Set_Enabled(MonoObject* self, bool value);
float AnimationState_Get_Weight(MonoObject* self);
void AnimationState_Set_Weight(MonoObject* self, float value);
int AnimationState_Get_WrapMode(MonoObject* self);
void AnimationState_Set_WrapMode(MonoObject* self, int value);
float AnimationState_Get_Time(MonoObject* self);
void AnimationState_Set_Time(MonoObject* self, float value);
float AnimationState_Get_NormalizedTime(MonoObject* self);
void AnimationState_Set_NormalizedTime(MonoObject* self, float value);
float AnimationState_Get_Speed(MonoObject* self);
void AnimationState_Set_Speed(MonoObject* self, float value);
float AnimationState_Get_NormalizedSpeed(MonoObject* self);
void AnimationState_Set_NormalizedSpeed(MonoObject* self, float value);
float AnimationState_Get_Length(MonoObject* self);
int AnimationState_Get_Layer(MonoObject* self);
void AnimationState_Set_Layer(MonoObject* self, int value);
MonoObject* AnimationState_Get_Clip(MonoObject* self);
MonoString* AnimationState_Get_Name(MonoObject* self);
void AnimationState_Set_Name(MonoObject* self, MonoString* value);
int AnimationState_Get_BlendMode(MonoObject* self);
void AnimationState_Set_BlendMode(MonoObject* self, int value);
void AnimationState_AddMixingTransform(MonoObject* self, MonoObject* transform, bool recursive);
void AnimationState_RemoveMixingTransform(MonoObject* self, MonoObject* transform);

void GameObject_SampleAnimation(MonoObject* self, MonoObject* clip, float time);
// Only reports that it is no longer supported.
void GameObject_PlayAnimation(MonoObject* self, MonoObject* clip);

// The internal calls this file binds: X(managed name, native body).
#define ZORVO_ANIMATION_CALLS(X) \
    X("ZorvoEngine.Animation::get_clip", Animation_Get_Clip) \
    X("ZorvoEngine.Animation::set_clip", Animation_Set_Clip) \
    X("ZorvoEngine.Animation::get_playAutomatically", Animation_Get_PlayAutomatically) \
    X("ZorvoEngine.Animation::set_playAutomatically", Animation_Set_PlayAutomatically) \
    X("ZorvoEngine.Animation::get_wrapMode", Animation_Get_WrapMode) \
    X("ZorvoEngine.Animation::set_wrapMode", Animation_Set_WrapMode) \
    X("ZorvoEngine.Animation::get_isPlaying", Animation_Get_IsPlaying) \
    X("ZorvoEngine.Animation::get_animatePhysics", Animation_Get_AnimatePhysics) \
    X("ZorvoEngine.Animation::set_animatePhysics", Animation_Set_AnimatePhysics) \
    X("ZorvoEngine.Animation::get_cullingType", Animation_Get_CullingType) \
    X("ZorvoEngine.Animation::set_cullingType", Animation_Set_CullingType) \
    X("ZorvoEngine.Animation::get_animateOnlyIfVisible", Animation_Get_AnimateOnlyIfVisible) \
    X("ZorvoEngine.Animation::set_animateOnlyIfVisible", Animation_Set_AnimateOnlyIfVisible) \
    X("ZorvoEngine.Animation::INTERNAL_get_localBounds", Animation_INTERNAL_Get_LocalBounds) \
    X("ZorvoEngine.Animation::INTERNAL_set_localBounds", Animation_INTERNAL_Set_LocalBounds) \
    X("ZorvoEngine.Animation::Play", Animation_Play) \
    X("ZorvoEngine.Animation::PlayDefaultAnimation", Animation_PlayDefaultAnimation) \
    X("ZorvoEngine.Animation::CrossFade", Animation_CrossFade) \
    X("ZorvoEngine.Animation::Blend", Animation_Blend) \
    X("ZorvoEngine.Animation::PlayQueued", Animation_PlayQueued) \
    X("ZorvoEngine.Animation::CrossFadeQueued", Animation_CrossFadeQueued) \
    X("ZorvoEngine.Animation::INTERNAL_CALL_Stop", Animation_INTERNAL_CALL_Stop) \
    X("ZorvoEngine.Animation::Internal_StopByName", Animation_Internal_StopByName) \
    X("ZorvoEngine.Animation::INTERNAL_CALL_Rewind", Animation_INTERNAL_CALL_Rewind) \
    X("ZorvoEngine.Animation::Internal_RewindByName", Animation_Internal_RewindByName) \
    X("ZorvoEngine.Animation::INTERNAL_CALL_Sample", Animation_INTERNAL_CALL_Sample) \
    X("ZorvoEngine.Animation::IsPlaying", Animation_IsPlaying) \
    X("ZorvoEngine.Animation::GetState", Animation_GetState) \
    X("ZorvoEngine.Animation::GetStateCount", Animation_GetStateCount) \
    X("ZorvoEngine.Animation::GetStateAtIndex", Animation_GetStateAtIndex) \
    X("ZorvoEngine.Animation::GetClipCount", Animation_GetClipCount) \
    X("ZorvoEngine.Animation::AddClip", Animation_AddClip) \
    X("ZorvoEngine.Animation::RemoveClip", Animation_RemoveClip) \
    X("ZorvoEngine.Animation::RemoveClip2", Animation_RemoveClip2) \
    X("ZorvoEngine.Animation::INTERNAL_CALL_SyncLayer", Animation_INTERNAL_CALL_SyncLayer) \
    X("ZorvoEngine.AnimationState::get_enabled", AnimationState_Get_Enabled) \
    X("ZorvoEngine.AnimationState::set_enabled", AnimationState_Set_Enabled) \
    X("ZorvoEngine.AnimationState::get_weight", AnimationState_Get_Weight) \
    X("ZorvoEngine.AnimationState::set_weight", AnimationState_Set_Weight) \
    X("ZorvoEngine.AnimationState::get_wrapMode", AnimationState_Get_WrapMode) \
    X("ZorvoEngine.AnimationState::set_wrapMode", AnimationState_Set_WrapMode) \
    X("ZorvoEngine.AnimationState::get_time", AnimationState_Get_Time) \
    X("ZorvoEngine.AnimationState::set_time", AnimationState_Set_Time) \
    X("ZorvoEngine.AnimationState::get_normalizedTime", AnimationState_Get_NormalizedTime) \
    X("ZorvoEngine.AnimationState::set_normalizedTime", AnimationState_Set_NormalizedTime) \
    X("ZorvoEngine.AnimationState::get_speed", AnimationState_Get_Speed) \
    X("ZorvoEngine.AnimationState::set_speed", AnimationState_Set_Speed) \
    X("ZorvoEngine.AnimationState::get_normalizedSpeed", AnimationState_Get_NormalizedSpeed) \
    X("ZorvoEngine.AnimationState::set_normalizedSpeed", AnimationState_Set_NormalizedSpeed) \
    X("ZorvoEngine.AnimationState::get_length", AnimationState_Get_Length) \
    X("ZorvoEngine.AnimationState::get_layer", AnimationState_Get_Layer) \
    X("ZorvoEngine.AnimationState::set_layer", AnimationState_Set_Layer) \
    X("ZorvoEngine.AnimationState::get_clip", AnimationState_Get_Clip) \
    X("ZorvoEngine.AnimationState::get_name", AnimationState_Get_Name) \
    X("ZorvoEngine.AnimationState::set_name", AnimationState_Set_Name) \
    X("ZorvoEngine.AnimationState::get_blendMode", AnimationState_Get_BlendMode) \
    X("ZorvoEngine.AnimationState::set_blendMode", AnimationState_Set_BlendMode) \
    X("ZorvoEngine.AnimationState::AddMixingTransform", AnimationState_AddMixingTransform) \
    X("ZorvoEngine.AnimationState::RemoveMixingTransform", AnimationState_RemoveMixingTransform) \
    X("ZorvoEngine.GameObject::SampleAnimation", GameObject_SampleAnimation) \
    X("ZorvoEngine.GameObject::PlayAnimation", GameObject_PlayAnimation)
