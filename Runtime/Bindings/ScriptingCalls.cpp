#include "Runtime/Bindings/ScriptingCalls.h"

#include "Runtime/Bindings/ScriptingCallList.h"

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
