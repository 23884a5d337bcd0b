#include "Runtime/Mono/ScriptSampleArrays.h"

#include <mono/metadata/object.h>

#include "Runtime/Mono/MonoManager.h"

namespace
{
struct PinnedArray
{
    uint32_t handle = 0;
    uint32_t length = 0;
};
} // namespace

MonoArray* ScriptSampleArray(ScriptSampleUse use, uint32_t count)
{
    thread_local PinnedArray arrays[size_t(ScriptSampleUse::kCount)];
    PinnedArray& pinned = arrays[size_t(use)];
    if (pinned.handle != 0 && pinned.length == count)
        return reinterpret_cast<MonoArray*>(mono_gchandle_get_target(pinned.handle));
    if (pinned.handle != 0)
        mono_gchandle_free(pinned.handle);
    MonoClass* floatClass = GetMonoManager().GetCommonClasses().GetClass(kCommonSystemSingle);
    MonoArray* array = mono_array_new(mono_domain_get(), floatClass, count);
    pinned.handle = mono_gchandle_new(reinterpret_cast<MonoObject*>(array), true);
    pinned.length = count;
    return array;
}

float* ScriptSampleData(MonoArray* array)
{
    return reinterpret_cast<float*>(mono_array_addr_with_size(array, sizeof(float), 0));
}
