#include "Runtime/Animation/AnimationEventDispatch.h"

#include "Runtime/Animation/Animation.h"
#include "Runtime/Animation/AnimationScriptFunctions.h"
#include "Runtime/BaseClasses/GameObject.h"

bool FireAnimationEvent(AnimationEvent& event, AnimationState& state, Animation& component)
{
    Zorvo::GameObject* gameObject = component.GetGameObjectPtr();
    if (gameObject == nullptr || !gameObject->IsActive())
        return false;
    const AnimationScriptFunctions* scripts = GetAnimationScriptFunctions();
    if (scripts == nullptr)
        return true;
    // The component, its state and the object's script list stay in use
    // around each call.
    const char* const forbiddenBefore = GetDestroyImmediateForbiddenDuring();
    SetDestroyImmediateForbidden("animation event callbacks");
    scripts->deliverEvent(event, state, *gameObject);
    SetDestroyImmediateForbidden(forbiddenBefore);
    return true;
}
