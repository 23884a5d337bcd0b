#include "Runtime/Bindings/AnimationClipBindings.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <mono/metadata/appdomain.h>

#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Animation/AnimationCurve.h"
#include "Runtime/Mono/ScriptingAnimationRecords.h"
#include "Runtime/Bindings/BindingResolution.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/Scripting/ScriptingExceptions.h"
#include "Runtime/Scripting/ScriptingUtility.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/SettingValueCheck.h"

namespace
{
using ScriptCurve = AnimationCurve<float>;
using FloatKey = Keyframe<float>;

constexpr int kScriptClassID = 114;
const char* const kEventOutOfScope = "Animation Event is out of scope";

// The native curve of a managed AnimationCurve; never null while the object lives.
ScriptCurve*& CurveSlot(MonoObject* self)
{
    return reinterpret_cast<ScriptCurve*&>(reinterpret_cast<ScriptingNativeRecordHolder*>(self)->nativePointer);
}

ScriptCurve& CurveOf(MonoObject* self)
{
    return *CurveSlot(self);
}

// A script curve takes no key without a number, however it comes: added, such
// a key would smooth its neighbours' slopes into not-a-number too, and any
// such key makes the curve evaluate to not-a-number around it.
bool KeyToTakeHoldsNumbers(const FloatKey& key, const char* action)
{
    if (KeyHoldsNumbers(key))
        return true;
    ErrorString(FormatString("Can't %s key because it has a time, value or slope that is not a number.", action));
    return false;
}

bool KeyIndexValid(const ScriptCurve& curve, int index)
{
    if (index >= 0 && index < curve.GetKeyCount())
        return true;
    RaiseOutOfRangeException("%s", "");
    return false;
}

void AssignSortedKeys(ScriptCurve& curve, MonoArray* keys)
{
    std::vector<FloatKey> copy;
    if (keys != nullptr)
    {
        const size_t count = mono_array_length(keys);
        const FloatKey* first = reinterpret_cast<const FloatKey*>(mono_array_addr_with_size(keys, sizeof(FloatKey), 0));
        copy.assign(first, first + count);
    }
    const int numberless = FirstKeyWithoutNumbers(copy);
    if (numberless >= 0)
    {
        ErrorString(FormatString("Can't set keys because key %d has a time, value or slope that is not a number.",
                                 numberless));
        return;
    }
    std::sort(copy.begin(), copy.end(), [](const FloatKey& a, const FloatKey& b) { return a.time < b.time; });
    curve.AssignKeys(copy.data(), copy.data() + copy.size());
    curve.ResetEvaluationCache();
}

ScriptingAnimationEvent* EventOf(MonoObject* self)
{
    return reinterpret_cast<ScriptingAnimationEvent*>(self);
}

// The record behind a managed event for reading; raises "out of scope" without one.
AnimationEvent* ReadableEvent(MonoObject* self)
{
    AnimationEvent* record = self != nullptr ? EventOf(self)->record : nullptr;
    if (record == nullptr)
        RaiseNullExceptionWithMessage("%s", kEventOutOfScope);
    return record;
}

// For writing the event must be a script's own, then in scope.
AnimationEvent* WritableEvent(MonoObject* self)
{
    if (self == nullptr || EventOf(self)->source != kScriptMadeAnimationEvent)
    {
        RaiseZorvoException("AnimationEvents sent by an Animation Event callback may not modify the AnimationEvent data");
        return nullptr;
    }
    return ReadableEvent(self);
}

template<class Read>
auto ReadEvent(MonoObject* self, Read read)
{
    AnimationEvent* record = ReadableEvent(self);
    return record != nullptr ? read(*record) : decltype(read(*record))();
}

template<class Write>
void WriteEvent(MonoObject* self, Write write)
{
    if (AnimationEvent* record = WritableEvent(self))
        write(*record);
}
} // namespace

void AnimationClip_CtorAnimationClip(MonoObject* self)
{
    auto* clip = static_cast<AnimationClip*>(
        ProduceObject<AnimationClip>(kMemBaseObject, "Runtime/Bindings/AnimationClipBindings", __LINE__));
    Object::AllocateAndAssignInstanceID(clip);
    clip->Reset();
    CreateScriptingObjectForObject(self, clip);
    clip->AfterLoad(Zorvo::kInstantiateOrCreateFromCode);
}

float AnimationClip_Get_Length(MonoObject* self)
{
    return ReadSelf<AnimationClip>(self, [](AnimationClip& clip) { return clip.GetRange().second; });
}

float AnimationClip_Get_FrameRate(MonoObject* self)
{
    return ReadSelf<AnimationClip>(self, [](const AnimationClip& clip) { return clip.GetSampleRate(); });
}

int AnimationClip_Get_WrapMode(MonoObject* self)
{
    return ReadSelf<AnimationClip>(self, [](const AnimationClip& clip) { return clip.GetWrapMode(); });
}

void AnimationClip_Set_WrapMode(MonoObject* self, int mode)
{
    WriteSelf<AnimationClip>(self, [mode](AnimationClip& clip) { clip.SetWrapMode(mode); });
}

void AnimationClip_INTERNAL_Get_LocalBounds(MonoObject* self, AABB* value)
{
    *value = ReadSelf<AnimationClip>(self, [](const AnimationClip& clip) { return clip.GetBounds(); });
}

void AnimationClip_INTERNAL_Set_LocalBounds(MonoObject* self, const AABB* value)
{
    WriteSelf<AnimationClip>(self, [value](AnimationClip& clip) { clip.SetBounds(*value); });
}

void AnimationClip_SetCurve(MonoObject* self, MonoString* relativePath, MonoReflectionType* type,
                            MonoString* propertyName, MonoObject* curve)
{
    if (type == nullptr)
    {
        RaiseNullExceptionWithMessage("%s", "(null)");
        return;
    }
    const int classID = ScriptingClassToClassID(GetScriptingClassFromSystemType(type));
    PPtr<MonoScript> script;
    if (classID == kScriptClassID)
    {
        MonoScript* found = GetMonoManager().FindMonoScriptWithClass(GetScriptingClassFromSystemType(type));
        if (found == nullptr)
        {
            ErrorString("The script class couldn't be found");
            return;
        }
        script = PPtr<MonoScript>(found);
    }
    AnimationClip* clip = ResolveSelf<AnimationClip>(self);
    if (clip == nullptr)
        return;
    clip->SetCurve(ScriptingStringToCpp(relativePath), classID, script, ScriptingStringToCpp(propertyName),
                   curve != nullptr ? CurveSlot(curve) : nullptr);
}

void AnimationClip_INTERNAL_CALL_ClearCurves(MonoObject* self)
{
    WriteSelf<AnimationClip>(self, [](AnimationClip& clip) { clip.ClearCurves(); });
}

void AnimationClip_INTERNAL_CALL_EnsureQuaternionContinuity(MonoObject* self)
{
    WriteSelf<AnimationClip>(self, [](AnimationClip& clip) { clip.EnsureQuaternionContinuity(); });
}

void AnimationClip_AddEvent(MonoObject* self, MonoObject* event)
{
    AnimationClip* clip = ResolveSelf<AnimationClip>(self);
    if (clip == nullptr)
        return;
    if (event == nullptr)
    {
        RaiseNullException();
        return;
    }
    if (AnimationEvent* record = ReadableEvent(event))
    {
        if (!std::isfinite(record->time))
        {
            ErrorStringObject("AnimationClip.AddEvent: the event's time of '" + record->functionName +
                                  "' is not a finite number; the event is not added.",
                              clip->GetInstanceID());
            return;
        }
        clip->AddEvent(*record);
    }
}

void AnimationCurve_Init(MonoObject* self, MonoArray* keys)
{
    CurveSlot(self) = new ScriptCurve();
    if (keys != nullptr)
        AssignSortedKeys(CurveOf(self), keys);
}

void AnimationCurve_Cleanup(MonoObject* self)
{
    delete CurveSlot(self);
    CurveSlot(self) = nullptr;
}

float AnimationCurve_Evaluate(MonoObject* self, float time)
{
    return CurveOf(self).Evaluate(time);
}

int AnimationCurve_Get_Length(MonoObject* self)
{
    return CurveOf(self).GetKeyCount();
}

int AnimationCurve_AddKey(MonoObject* self, float time, float value)
{
    return KeyToTakeHoldsNumbers(FloatKey(time, value), "add") ? CurveOf(self).AddKey(time, value) : -1;
}

int AnimationCurve_INTERNAL_CALL_AddKey_Internal(MonoObject* self, const FloatKey* key)
{
    return KeyToTakeHoldsNumbers(*key, "add") ? CurveOf(self).AddKey(*key) : -1;
}

int AnimationCurve_INTERNAL_CALL_MoveKey(MonoObject* self, int index, const FloatKey* key)
{
    ScriptCurve& curve = CurveOf(self);
    if (!KeyIndexValid(curve, index))
        return 0;
    return KeyToTakeHoldsNumbers(*key, "move") ? curve.MoveKey(index, *key) : index;
}

void AnimationCurve_RemoveKey(MonoObject* self, int index)
{
    ScriptCurve& curve = CurveOf(self);
    if (KeyIndexValid(curve, index))
        curve.RemoveKeys(index, index + 1);
}

void AnimationCurve_SetKeys(MonoObject* self, MonoArray* keys)
{
    AssignSortedKeys(CurveOf(self), keys);
}

MonoArray* AnimationCurve_GetKeys(MonoObject* self)
{
    const ScriptCurve& curve = CurveOf(self);
    const int count = curve.GetKeyCount();
    MonoArray* array = mono_array_new(mono_domain_get(), GetMonoManager().GetCommonClasses().GetClass(kCommonKeyframe),
                                      static_cast<uintptr_t>(count));
    if (array == nullptr)
        return nullptr;
    for (int i = 0; i < count; ++i)
        mono_array_set(array, FloatKey, i, curve.GetKey(i));
    return array;
}

FloatKey AnimationCurve_GetKey_Internal(MonoObject* self, int index)
{
    const ScriptCurve& curve = CurveOf(self);
    return KeyIndexValid(curve, index) ? curve.GetKey(index) : FloatKey();
}

void AnimationCurve_SmoothTangents(MonoObject* self, int index, float weight)
{
    ScriptCurve& curve = CurveOf(self);
    if (KeyIndexValid(curve, index) && AcceptFiniteArguments(&weight, 1, "AnimationCurve.SmoothTangents"))
        curve.SmoothTangents(index, weight);
}

int AnimationCurve_Get_PreWrapMode(MonoObject* self)
{
    return CurveOf(self).GetPreInfinity();
}

void AnimationCurve_Set_PreWrapMode(MonoObject* self, int mode)
{
    CurveOf(self).SetPreInfinity(mode);
}

int AnimationCurve_Get_PostWrapMode(MonoObject* self)
{
    return CurveOf(self).GetPostInfinity();
}

void AnimationCurve_Set_PostWrapMode(MonoObject* self, int mode)
{
    CurveOf(self).SetPostInfinity(mode);
}

void AnimationEvent_CtorAnimationEvent(MonoObject* self)
{
    EventOf(self)->record = new AnimationEvent();
    EventOf(self)->source = kScriptMadeAnimationEvent;
}

void AnimationEvent_Destroy(MonoObject* self)
{
    // Delivered events point at a clip's record, which they never own.
    if (EventOf(self)->source == kScriptMadeAnimationEvent)
        delete EventOf(self)->record;
    EventOf(self)->record = nullptr;
}

float AnimationEvent_Get_Time(MonoObject* self)
{
    return ReadEvent(self, [](const AnimationEvent& event) { return event.time; });
}

void AnimationEvent_Set_Time(MonoObject* self, float value)
{
    WriteEvent(self, [value](AnimationEvent& event) { event.time = value; });
}

MonoString* AnimationEvent_Get_FunctionName(MonoObject* self)
{
    return ReadEvent(self, [](const AnimationEvent& event) { return StdStringToScripting(event.functionName); });
}

void AnimationEvent_Set_FunctionName(MonoObject* self, MonoString* value)
{
    WriteEvent(self, [value](AnimationEvent& event) { event.functionName = ScriptingStringToCpp(value); });
}

MonoString* AnimationEvent_Get_StringParameter(MonoObject* self)
{
    return ReadEvent(self, [](const AnimationEvent& event) { return StdStringToScripting(event.data); });
}

void AnimationEvent_Set_StringParameter(MonoObject* self, MonoString* value)
{
    WriteEvent(self, [value](AnimationEvent& event) { event.data = ScriptingStringToCpp(value); });
}

float AnimationEvent_Get_FloatParameter(MonoObject* self)
{
    return ReadEvent(self, [](const AnimationEvent& event) { return event.floatParameter; });
}

void AnimationEvent_Set_FloatParameter(MonoObject* self, float value)
{
    WriteEvent(self, [value](AnimationEvent& event) { event.floatParameter = value; });
}

int AnimationEvent_Get_IntParameter(MonoObject* self)
{
    return ReadEvent(self, [](const AnimationEvent& event) { return event.intParameter; });
}

void AnimationEvent_Set_IntParameter(MonoObject* self, int value)
{
    WriteEvent(self, [value](AnimationEvent& event) { event.intParameter = value; });
}

int AnimationEvent_Get_MessageOptions(MonoObject* self)
{
    return ReadEvent(self, [](const AnimationEvent& event) { return event.messageOptions; });
}

void AnimationEvent_Set_MessageOptions(MonoObject* self, int value)
{
    WriteEvent(self, [value](AnimationEvent& event) { event.messageOptions = value; });
}

MonoObject* AnimationEvent_Get_ObjectReferenceParameter(MonoObject* self)
{
    return ReadEvent(self, [](const AnimationEvent& event) {
        return ObjectToScriptingObject(static_cast<Object*>(event.objectReferenceParameter));
    });
}

void AnimationEvent_Set_ObjectReferenceParameter(MonoObject* self, MonoObject* value)
{
    Object* object = ScriptingObjectToObject(value);
    WriteEvent(self, [object](AnimationEvent& event) { event.objectReferenceParameter = PPtr<Object>(object); });
}

MonoObject* AnimationEvent_Get_AnimationState(MonoObject* self)
{
    return ReadEvent(self, [](const AnimationEvent& event) { return AnimationStateToScriptingObject(event.stateSender); });
}
