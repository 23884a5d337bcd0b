#pragma once

// Native bodies of the ZorvoEngine.Profiler and
// ZorvoEngineInternal.Reproduction internal calls. This build carries neither:
// the getters answer neutral values, the setters report that, and the
// screenshot call raises.

#include <cstdint>

#include <mono/metadata/object.h>

MonoBoolean Profiler_Get_Supported();
MonoBoolean Profiler_Get_Enabled();
void Profiler_Set_Enabled(MonoBoolean value);
MonoBoolean Profiler_Get_EnableBinaryLog();
void Profiler_Set_EnableBinaryLog(MonoBoolean value);
MonoString* Profiler_Get_LogFile();
void Profiler_Set_LogFile(MonoString* file);
void Profiler_AddFramesFromFile(MonoString* file);
void Profiler_BeginSample(MonoString* name, MonoObject* targetObject);
void Profiler_BeginSampleOnly(MonoString* name);
void Profiler_EndSample();
uint32_t Profiler_Get_UsedHeapSize();
int Profiler_GetRuntimeMemorySize(MonoObject* object);
void Reproduction_CaptureScreenshot();

// The internal calls this file binds: X(managed name, native body).
#define ZORVO_PROFILER_CALLS(X) \
    X("ZorvoEngine.Profiler::get_supported", Profiler_Get_Supported) \
    X("ZorvoEngine.Profiler::get_enabled", Profiler_Get_Enabled) \
    X("ZorvoEngine.Profiler::set_enabled", Profiler_Set_Enabled) \
    X("ZorvoEngine.Profiler::get_enableBinaryLog", Profiler_Get_EnableBinaryLog) \
    X("ZorvoEngine.Profiler::set_enableBinaryLog", Profiler_Set_EnableBinaryLog) \
    X("ZorvoEngine.Profiler::get_logFile", Profiler_Get_LogFile) \
    X("ZorvoEngine.Profiler::set_logFile", Profiler_Set_LogFile) \
    X("ZorvoEngine.Profiler::AddFramesFromFile", Profiler_AddFramesFromFile) \
    X("ZorvoEngine.Profiler::BeginSample", Profiler_BeginSample) \
    X("ZorvoEngine.Profiler::BeginSampleOnly", Profiler_BeginSampleOnly) \
    X("ZorvoEngine.Profiler::EndSample", Profiler_EndSample) \
    X("ZorvoEngine.Profiler::get_usedHeapSize", Profiler_Get_UsedHeapSize) \
    X("ZorvoEngine.Profiler::GetRuntimeMemorySize", Profiler_GetRuntimeMemorySize) \
    X("ZorvoEngineInternal.Reproduction::CaptureScreenshot", Reproduction_CaptureScreenshot)
