#include "Runtime/Animation/AnimationScriptFunctions.h"

namespace
{
const AnimationScriptFunctions* s_ScriptFunctions = nullptr;
}

void SetAnimationScriptFunctions(const AnimationScriptFunctions* functions)
{
    s_ScriptFunctions = functions;
}

const AnimationScriptFunctions* GetAnimationScriptFunctions()
{
    return s_ScriptFunctions;
}
