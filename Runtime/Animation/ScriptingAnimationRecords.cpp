#include "Runtime/Animation/ScriptingAnimationRecords.h"

#include "Runtime/Animation/AnimationState.h"
#include "Runtime/Scripting/ScriptingUtility.h"

#include <mono/metadata/appdomain.h>

#include "Runtime/Mono/MonoManager.h"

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
