#pragma once

// Every internal call the engine binds. Each bindings header lists its own
// calls; the registration table and the check against ZorvoEngine.dll derive
// from this union of them.

#include "Runtime/Mono/GameObjectBindings.h"
#include "Runtime/Mono/MathBindings.h"
#include "Runtime/Mono/MonoBehaviourBindings.h"
#include "Runtime/Mono/ObjectBindings.h"
#include "Runtime/Mono/TransformBindings.h"

#define ZORVO_SCRIPTING_CALLS(X) \
    ZORVO_OBJECT_CALLS(X) \
    ZORVO_GAMEOBJECT_CALLS(X) \
    ZORVO_TRANSFORM_CALLS(X) \
    ZORVO_MONOBEHAVIOUR_CALLS(X) \
    ZORVO_MATH_CALLS(X)
