#include "Runtime/GameCode/ScriptingComponentBridge.h"

namespace
{
ScriptingComponentBridge* g_ScriptingComponentBridge = nullptr;
}

void SetScriptingComponentBridge(ScriptingComponentBridge* bridge)
{
    g_ScriptingComponentBridge = bridge;
}

ScriptingComponentBridge* GetScriptingComponentBridge()
{
    return g_ScriptingComponentBridge;
}
