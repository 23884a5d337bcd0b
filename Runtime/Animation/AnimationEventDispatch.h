#pragma once

// Delivery of one clip event to the scripts of the animated game object.

struct AnimationEvent;
class AnimationState;
class Animation;

// Calls the event's function on every script of the component's game object
// that has it, through the scripting runtime's installed functions; false
// (nothing delivered) while the game object is inactive.
bool FireAnimationEvent(AnimationEvent& event, AnimationState& state, Animation& component);
