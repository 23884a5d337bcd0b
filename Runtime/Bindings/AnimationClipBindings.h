#pragma once

// Native bodies of the ZorvoEngine.AnimationClip, ZorvoEngine.AnimationCurve
// and ZorvoEngine.AnimationEvent internal calls: clips made and filled by
// scripts, float curves owned by managed objects, and event records that are
// either a script's own or a clip's, read-only, while its function runs.

#include <mono/metadata/object.h>

#include "Runtime/Animation/Keyframe.h"
#include "Runtime/Geometry/AABB.h"

void AnimationClip_CtorAnimationClip(MonoObject* self);
float AnimationClip_Get_Length(MonoObject* self);
float AnimationClip_Get_FrameRate(MonoObject* self);
int AnimationClip_Get_WrapMode(MonoObject* self);
void AnimationClip_Set_WrapMode(MonoObject* self, int mode);
void AnimationClip_INTERNAL_Get_LocalBounds(MonoObject* self, AABB* value);
void AnimationClip_INTERNAL_Set_LocalBounds(MonoObject* self, const AABB* value);
void AnimationClip_SetCurve(MonoObject* self, MonoString* relativePath, MonoReflectionType* type,
                            MonoString* propertyName, MonoObject* curve);
void AnimationClip_INTERNAL_CALL_ClearCurves(MonoObject* self);
void AnimationClip_INTERNAL_CALL_EnsureQuaternionContinuity(MonoObject* self);
void AnimationClip_AddEvent(MonoObject* self, MonoObject* event);

void AnimationCurve_Init(MonoObject* self, MonoArray* keys);
void AnimationCurve_Cleanup(MonoObject* self);
float AnimationCurve_Evaluate(MonoObject* self, float time);
int AnimationCurve_Get_Length(MonoObject* self);
int AnimationCurve_AddKey(MonoObject* self, float time, float value);
int AnimationCurve_INTERNAL_CALL_AddKey_Internal(MonoObject* self, const Keyframe<float>* key);
int AnimationCurve_INTERNAL_CALL_MoveKey(MonoObject* self, int index, const Keyframe<float>* key);
void AnimationCurve_RemoveKey(MonoObject* self, int index);
void AnimationCurve_SetKeys(MonoObject* self, MonoArray* keys);
MonoArray* AnimationCurve_GetKeys(MonoObject* self);
Keyframe<float> AnimationCurve_GetKey_Internal(MonoObject* self, int index);
void AnimationCurve_SmoothTangents(MonoObject* self, int index, float weight);
int AnimationCurve_Get_PreWrapMode(MonoObject* self);
void AnimationCurve_Set_PreWrapMode(MonoObject* self, int mode);
int AnimationCurve_Get_PostWrapMode(MonoObject* self);
void AnimationCurve_Set_PostWrapMode(MonoObject* self, int mode);

void AnimationEvent_CtorAnimationEvent(MonoObject* self);
void AnimationEvent_Destroy(MonoObject* self);
float AnimationEvent_Get_Time(MonoObject* self);
void AnimationEvent_Set_Time(MonoObject* self, float value);
MonoString* AnimationEvent_Get_FunctionName(MonoObject* self);
void AnimationEvent_Set_FunctionName(MonoObject* self, MonoString* value);
MonoString* AnimationEvent_Get_StringParameter(MonoObject* self);
void AnimationEvent_Set_StringParameter(MonoObject* self, MonoString* value);
float AnimationEvent_Get_FloatParameter(MonoObject* self);
void AnimationEvent_Set_FloatParameter(MonoObject* self, float value);
int AnimationEvent_Get_IntParameter(MonoObject* self);
void AnimationEvent_Set_IntParameter(MonoObject* self, int value);
int AnimationEvent_Get_MessageOptions(MonoObject* self);
void AnimationEvent_Set_MessageOptions(MonoObject* self, int value);
MonoObject* AnimationEvent_Get_ObjectReferenceParameter(MonoObject* self);
void AnimationEvent_Set_ObjectReferenceParameter(MonoObject* self, MonoObject* value);
MonoObject* AnimationEvent_Get_AnimationState(MonoObject* self);

// The internal calls this file binds: X(managed name, native body).
#define ZORVO_ANIMATION_CLIP_CALLS(X) \
    X("ZorvoEngine.AnimationClip::.ctor", AnimationClip_CtorAnimationClip) \
    X("ZorvoEngine.AnimationClip::get_length", AnimationClip_Get_Length) \
    X("ZorvoEngine.AnimationClip::get_frameRate", AnimationClip_Get_FrameRate) \
    X("ZorvoEngine.AnimationClip::get_wrapMode", AnimationClip_Get_WrapMode) \
    X("ZorvoEngine.AnimationClip::set_wrapMode", AnimationClip_Set_WrapMode) \
    X("ZorvoEngine.AnimationClip::INTERNAL_get_localBounds", AnimationClip_INTERNAL_Get_LocalBounds) \
    X("ZorvoEngine.AnimationClip::INTERNAL_set_localBounds", AnimationClip_INTERNAL_Set_LocalBounds) \
    X("ZorvoEngine.AnimationClip::SetCurve", AnimationClip_SetCurve) \
    X("ZorvoEngine.AnimationClip::INTERNAL_CALL_ClearCurves", AnimationClip_INTERNAL_CALL_ClearCurves) \
    X("ZorvoEngine.AnimationClip::INTERNAL_CALL_EnsureQuaternionContinuity", \
      AnimationClip_INTERNAL_CALL_EnsureQuaternionContinuity) \
    X("ZorvoEngine.AnimationClip::AddEvent", AnimationClip_AddEvent) \
    X("ZorvoEngine.AnimationCurve::Init", AnimationCurve_Init) \
    X("ZorvoEngine.AnimationCurve::Cleanup", AnimationCurve_Cleanup) \
    X("ZorvoEngine.AnimationCurve::Evaluate", AnimationCurve_Evaluate) \
    X("ZorvoEngine.AnimationCurve::get_length", AnimationCurve_Get_Length) \
    X("ZorvoEngine.AnimationCurve::AddKey", AnimationCurve_AddKey) \
    X("ZorvoEngine.AnimationCurve::INTERNAL_CALL_AddKey_Internal", AnimationCurve_INTERNAL_CALL_AddKey_Internal) \
    X("ZorvoEngine.AnimationCurve::INTERNAL_CALL_MoveKey", AnimationCurve_INTERNAL_CALL_MoveKey) \
    X("ZorvoEngine.AnimationCurve::RemoveKey", AnimationCurve_RemoveKey) \
    X("ZorvoEngine.AnimationCurve::SetKeys", AnimationCurve_SetKeys) \
    X("ZorvoEngine.AnimationCurve::GetKeys", AnimationCurve_GetKeys) \
    X("ZorvoEngine.AnimationCurve::GetKey_Internal", AnimationCurve_GetKey_Internal) \
    X("ZorvoEngine.AnimationCurve::SmoothTangents", AnimationCurve_SmoothTangents) \
    X("ZorvoEngine.AnimationCurve::get_preWrapMode", AnimationCurve_Get_PreWrapMode) \
    X("ZorvoEngine.AnimationCurve::set_preWrapMode", AnimationCurve_Set_PreWrapMode) \
    X("ZorvoEngine.AnimationCurve::get_postWrapMode", AnimationCurve_Get_PostWrapMode) \
    X("ZorvoEngine.AnimationCurve::set_postWrapMode", AnimationCurve_Set_PostWrapMode) \
    X("ZorvoEngine.AnimationEvent::.ctor", AnimationEvent_CtorAnimationEvent) \
    X("ZorvoEngine.AnimationEvent::Destroy", AnimationEvent_Destroy) \
    X("ZorvoEngine.AnimationEvent::get_time", AnimationEvent_Get_Time) \
    X("ZorvoEngine.AnimationEvent::set_time", AnimationEvent_Set_Time) \
    X("ZorvoEngine.AnimationEvent::get_functionName", AnimationEvent_Get_FunctionName) \
    X("ZorvoEngine.AnimationEvent::set_functionName", AnimationEvent_Set_FunctionName) \
    X("ZorvoEngine.AnimationEvent::get_stringParameter", AnimationEvent_Get_StringParameter) \
    X("ZorvoEngine.AnimationEvent::set_stringParameter", AnimationEvent_Set_StringParameter) \
    X("ZorvoEngine.AnimationEvent::get_data", AnimationEvent_Get_StringParameter) \
    X("ZorvoEngine.AnimationEvent::set_data", AnimationEvent_Set_StringParameter) \
    X("ZorvoEngine.AnimationEvent::get_floatParameter", AnimationEvent_Get_FloatParameter) \
    X("ZorvoEngine.AnimationEvent::set_floatParameter", AnimationEvent_Set_FloatParameter) \
    X("ZorvoEngine.AnimationEvent::get_intParameter", AnimationEvent_Get_IntParameter) \
    X("ZorvoEngine.AnimationEvent::set_intParameter", AnimationEvent_Set_IntParameter) \
    X("ZorvoEngine.AnimationEvent::get_messageOptions", AnimationEvent_Get_MessageOptions) \
    X("ZorvoEngine.AnimationEvent::set_messageOptions", AnimationEvent_Set_MessageOptions) \
    X("ZorvoEngine.AnimationEvent::get_objectReferenceParameter", AnimationEvent_Get_ObjectReferenceParameter) \
    X("ZorvoEngine.AnimationEvent::set_objectReferenceParameter", AnimationEvent_Set_ObjectReferenceParameter) \
    X("ZorvoEngine.AnimationEvent::get_animationState", AnimationEvent_Get_AnimationState)
