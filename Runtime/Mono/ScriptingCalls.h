#pragma once

// Registration of the internal calls with the scripting runtime.

#include <span>

struct ScriptingCallEntry
{
    const char* name;
    const void* body;
};

std::span<const ScriptingCallEntry> GetAllScriptingCalls();

// Registers every entry once; right after the root domain exists.
void RegisterAllScriptingCalls();
