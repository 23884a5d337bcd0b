#pragma once

// The managed float arrays that the audio kit's threads hand to scripts: one
// per thread and use, pinned, and made again only when the block length
// changes, so a steady mixer allocates once. Kit threads attach to the
// scripting runtime for the length of each call.

#include <cstdint>

#include <mono/metadata/appdomain.h>
#include <mono/metadata/object.h>

#include "Runtime/Scripting/ScriptingThreadSlots.h"

enum class ScriptSampleUse
{
    kClipReader,
    kFilter,
    kCount
};

MonoArray* ScriptSampleArray(ScriptSampleUse use, uint32_t count);
float* ScriptSampleData(MonoArray* array);

// Runs call with the thread attached to domain unless it already is; nothing when no slot is free.
template<class Call>
void WithScriptingThread(MonoDomain* domain, Call call)
{
    const bool attach = mono_domain_get() == nullptr;
    if (attach && AcquireScriptingThreadSlot(domain) == nullptr)
        return;
    call();
    if (attach)
        ReleaseScriptingThreadSlot();
}
