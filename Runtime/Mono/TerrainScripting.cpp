#include "Runtime/Mono/TerrainScripting.h"

#include "Runtime/Camera/Camera.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Scripting/CommonScriptingClasses.h"
#include "Runtime/Scripting/ScriptingInvocation.h"

namespace
{
// An exception inside the call is logged by the invocation; the camera's culling goes on.
void CullAllTerrains(int cullingMask)
{
    MonoManager* manager = GetMonoManagerPtr();
    MonoMethod* method = manager != nullptr ? manager->GetCommonClasses().GetMethod(kCommonCullAllTerrains) : nullptr;
    if (method == nullptr)
        return;
    void* arguments[] = {&cullingMask};
    InvokeStaticScriptingMethodWrapper(method, arguments);
}
}

void InstallTerrainCulling()
{
    SetTerrainCullingFunction(&CullAllTerrains);
}
