#include "Runtime/Player/ScriptingRuntimeShutdown.h"

namespace
{
ScriptingRuntimeShutdownFunction s_Shutdown = nullptr;
}

void SetScriptingRuntimeShutdown(ScriptingRuntimeShutdownFunction shutdown)
{
    s_Shutdown = shutdown;
}

void ShutdownInstalledScriptingRuntime()
{
    if (s_Shutdown != nullptr)
        s_Shutdown();
}
