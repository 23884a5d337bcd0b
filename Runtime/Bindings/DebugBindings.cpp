#include "Runtime/Bindings/DebugBindings.h"

#include "Runtime/Mono/MonoUtility.h"
#include "Runtime/Scripting/ScriptingUtility.h"
#include "Runtime/Settings/BuildSettings.h"
#include "Runtime/Utilities/LogAssert.h"

namespace
{
constexpr const char* kSourcePath = "Runtime/Mono/DebugBindings";

int ScriptLogMode(int level)
{
    switch (level)
    {
    case 0:
        return kLogFlagScriptingLog;
    case 1:
        return kLogFlagScriptingWarning;
    default:
        return kLogFlagScriptingError;
    }
}
}

void Debug_Internal_Log(int level, MonoString* message, MonoObject* context)
{
    // The instance ID comes straight from the handle, so a destroyed context still names its object.
    const int instanceID = context != nullptr ? reinterpret_cast<ScriptingObjectWrapper*>(context)->instanceID : 0;
    ReportMessage(ScriptingStringToCpp(message), 0, kSourcePath, __LINE__, ScriptLogMode(level), instanceID);
}

MonoBoolean Debug_Get_IsDebugBuild()
{
    return GetBuildSettings().isDebugBuild;
}

void Debug_INTERNAL_CALL_DrawLine(const Vector3f*, const Vector3f*, const ColorRGBAf*, float, MonoBoolean)
{
}

void Debug_Break()
{
}

void Debug_DebugBreak()
{
}

void ScriptingStartup_LogThreadException_Internal(MonoObject* exception)
{
    if (exception != nullptr)
        LogScriptThreadException(exception);
}
