#include "Runtime/Mono/FinalizerExceptionLog.h"

#include <cstdint>

#include <mono/metadata/loader.h>
#include <mono/metadata/object.h>
#include <mono/metadata/profiler.h>

#include "Runtime/Mono/MonoUtility.h"

namespace
{
// The finalizer being run on this thread, and the exception that the
// runtime's own call of it caught, while nothing was thrown or caught after.
thread_local bool t_InFinalizer = false;
thread_local uint32_t t_EscapedHandle = 0;

void ForgetEscaped()
{
    if (t_EscapedHandle != 0)
        mono_gchandle_free(t_EscapedHandle);
    t_EscapedHandle = 0;
}

void FinalizerStarts(MonoProfiler*, MonoObject*)
{
    t_InFinalizer = true;
    ForgetEscaped();
}

// A throw after such a catch shows that it was a call inside the finalizer
// (an invoke through reflection, say) whose exception goes on as another.
void ExceptionThrown(MonoProfiler*, MonoObject*)
{
    if (t_InFinalizer)
        ForgetEscaped();
}

void ClauseRuns(MonoProfiler*, MonoMethod* method, uint32_t, MonoExceptionEnum type, MonoObject* exception)
{
    // Finally and fault clauses run on the way out and end nothing. What
    // leaves the finalizer is caught last by the runtime's call of it, a
    // wrapper it makes without a metadata token; whatever finally clauses
    // threw and caught on the way, that is the exception no script caught.
    if (!t_InFinalizer || type != MONO_EXCEPTION_CLAUSE_NONE)
        return;
    ForgetEscaped();
    if (mono_method_get_token(method) == 0)
        t_EscapedHandle = mono_gchandle_new(exception, false);
}

void FinalizerReturned(MonoProfiler*, MonoObject*)
{
    t_InFinalizer = false;
    if (t_EscapedHandle == 0)
        return;
    MonoObject* exception = mono_gchandle_get_target(t_EscapedHandle);
    ForgetEscaped();
    if (exception != nullptr)
        LogException(exception, 0, "A finalizer threw an exception no script caught: ");
}
} // namespace

void InstallFinalizerExceptionLog()
{
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    mono_profiler_enable_clauses();
    MonoProfilerHandle handle = mono_profiler_create(nullptr);
    mono_profiler_set_gc_finalizing_object_callback(handle, FinalizerStarts);
    mono_profiler_set_exception_throw_callback(handle, ExceptionThrown);
    mono_profiler_set_exception_clause_callback(handle, ClauseRuns);
    mono_profiler_set_gc_finalized_object_callback(handle, FinalizerReturned);
}
