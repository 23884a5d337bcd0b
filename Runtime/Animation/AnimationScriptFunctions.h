#pragma once

// What playback needs of the scripting runtime above it: clip events call
// script functions, curves write script fields inside the scripts' managed
// instances, and a state's managed object outlives the state. The scripting
// runtime installs its functions when it starts; without them no event
// reaches a script and no script field binds.

#include <cstddef>
#include <cstdint>

struct AnimationEvent;
class AnimationState;
namespace Zorvo
{
class Component;
class GameObject;
}

struct AnimationScriptFunctions
{
    // Calls the event's function on every script of the game object that has it.
    void (*deliverEvent)(AnimationEvent& event, AnimationState& state, Zorvo::GameObject& gameObject);
    // The bytes of the component's managed instance; false when it is no
    // script or has no instance.
    bool (*getScriptInstance)(Zorvo::Component& component, const char*& begin, size_t& size);
    // The state is gone: the managed object its handle holds no longer reaches it.
    void (*releaseStateObject)(uint32_t handle);
};

// Null uninstalls; the table must outlive its installation.
void SetAnimationScriptFunctions(const AnimationScriptFunctions* functions);
// Null while none are installed.
const AnimationScriptFunctions* GetAnimationScriptFunctions();
