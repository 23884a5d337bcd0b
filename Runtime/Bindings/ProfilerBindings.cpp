#include "Runtime/Bindings/ProfilerBindings.h"

#include "Runtime/Scripting/ScriptingExceptions.h"
#include "Runtime/Utilities/LogAssert.h"

namespace
{
void ReportProfilerMissing()
{
    ErrorString("Profiler is not supported in this build");
}
} // namespace

MonoBoolean Profiler_Get_Supported()
{
    return false;
}

MonoBoolean Profiler_Get_Enabled()
{
    return false;
}

void Profiler_Set_Enabled(MonoBoolean)
{
    ReportProfilerMissing();
}

MonoBoolean Profiler_Get_EnableBinaryLog()
{
    return false;
}

void Profiler_Set_EnableBinaryLog(MonoBoolean)
{
    ReportProfilerMissing();
}

MonoString* Profiler_Get_LogFile()
{
    return nullptr;
}

void Profiler_Set_LogFile(MonoString*)
{
    ReportProfilerMissing();
}

void Profiler_AddFramesFromFile(MonoString*)
{
}

void Profiler_BeginSample(MonoString*, MonoObject*)
{
}

void Profiler_BeginSampleOnly(MonoString*)
{
}

void Profiler_EndSample()
{
}

uint32_t Profiler_Get_UsedHeapSize()
{
    return 0;
}

int Profiler_GetRuntimeMemorySize(MonoObject*)
{
    return 0;
}

void Reproduction_CaptureScreenshot()
{
    RaiseZorvoException("This method only works with internal development builds.");
}
