#include "Runtime/Mono/ScriptingCalls.h"

#include <mono/metadata/loader.h>

#include "Runtime/Mono/ScriptingCallList.h"

namespace
{
const ScriptingCallEntry kScriptingCalls[] = {
#define ZORVO_SCRIPTING_CALL_ENTRY(name, body) {name, reinterpret_cast<const void*>(&body)},
    ZORVO_SCRIPTING_CALLS(ZORVO_SCRIPTING_CALL_ENTRY)
#undef ZORVO_SCRIPTING_CALL_ENTRY
};
}

std::span<const ScriptingCallEntry> GetAllScriptingCalls()
{
    return kScriptingCalls;
}

void RegisterAllScriptingCalls()
{
    for (const ScriptingCallEntry& entry : kScriptingCalls)
        mono_add_internal_call(entry.name, entry.body);
}
