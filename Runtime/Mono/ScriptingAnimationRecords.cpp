#include "Runtime/Mono/ScriptingAnimationRecords.h"

#include <mono/metadata/appdomain.h>

#include "Runtime/Animation/AnimationState.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Scripting/ScriptingUtility.h"

MonoObject* NewDeliveredScriptingEvent(AnimationEvent& record)
{
    MonoObject* object = mono_object_new(mono_domain_get(), GetMonoManager().GetCommonClasses().GetClass(kCommonAnimationEvent));
    if (object == nullptr)
        return nullptr;
    auto* event = reinterpret_cast<ScriptingAnimationEvent*>(object);
    event->record = &record;
    event->source = 0;
    return object;
}

void DetachScriptingEvent(MonoObject* event)
{
    reinterpret_cast<ScriptingAnimationEvent*>(event)->record = nullptr;
}

MonoObject* AnimationStateToScriptingObject(AnimationState* state)
{
    if (state == nullptr)
        return nullptr;
    return NativeRecordToScriptingObject(state, state->GetScriptingHandleSlot(),
                                         GetMonoManager().GetCommonClasses().GetClass(kCommonAnimationState));
}

void DetachScriptingState(uint32_t handle)
{
    if (MonoObject* wrapper = mono_gchandle_get_target(handle))
        reinterpret_cast<ScriptingNativeRecordHolder*>(wrapper)->nativePointer = nullptr;
    mono_gchandle_free(handle);
}
