#include "Runtime/Mono/FinalizerExceptionLog.h"

#include <cstdint>

#include <mono/metadata/loader.h>
#include <mono/metadata/object.h>
#include <mono/metadata/profiler.h>

#include "Runtime/Mono/MonoUtility.h"

namespace
{
// The finalizer being run on this thread, and the exception last thrown in it
// that no catch clause has taken yet.
thread_local bool t_InFinalizer = false;
thread_local uint32_t t_UncaughtHandle = 0;

void ForgetUncaught()
{
    if (t_UncaughtHandle != 0)
        mono_gchandle_free(t_UncaughtHandle);
    t_UncaughtHandle = 0;
}

void FinalizerStarts(MonoProfiler*, MonoObject*)
{
    t_InFinalizer = true;
    ForgetUncaught();
}

void ExceptionThrown(MonoProfiler*, MonoObject* exception)
{
    if (!t_InFinalizer)
        return;
    ForgetUncaught();
    t_UncaughtHandle = mono_gchandle_new(exception, false);
}

void ClauseRuns(MonoProfiler*, MonoMethod* method, uint32_t, MonoExceptionEnum type, MonoObject* exception)
{
    // Finally and fault clauses run on the way out; only a catch ends the
    // exception, and not the one of the runtime's own call of the finalizer,
    // a wrapper it makes without a metadata token.
    if (t_InFinalizer && type == MONO_EXCEPTION_CLAUSE_NONE && mono_method_get_token(method) != 0 &&
        t_UncaughtHandle != 0 && mono_gchandle_get_target(t_UncaughtHandle) == exception)
        ForgetUncaught();
}

void FinalizerReturned(MonoProfiler*, MonoObject*)
{
    t_InFinalizer = false;
    if (t_UncaughtHandle == 0)
        return;
    MonoObject* exception = mono_gchandle_get_target(t_UncaughtHandle);
    ForgetUncaught();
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
