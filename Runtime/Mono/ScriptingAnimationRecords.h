#pragma once

// The managed holders of the animation records. The managed AnimationEvent
// points at its record and tells whether a script made it (1) or the engine
// handed it to an event function; a managed AnimationState is one per state.

#include <cstdint>

#include <mono/metadata/object.h>

struct AnimationEvent;
class AnimationState;

struct ScriptingAnimationEvent
{
    MonoObject header;
    AnimationEvent* record;
    int source;
};

inline constexpr int kScriptMadeAnimationEvent = 1;

// A new read-only managed event on the clip's own record.
MonoObject* NewDeliveredScriptingEvent(AnimationEvent& record);
// The record is gone for the managed event: it is out of scope from now on.
void DetachScriptingEvent(MonoObject* event);

// The one managed object of a state; null for null.
MonoObject* AnimationStateToScriptingObject(AnimationState* state);
// The state is gone: its managed object, held by handle, no longer points at
// it, and the handle is freed.
void DetachScriptingState(uint32_t handle);
