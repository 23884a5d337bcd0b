#pragma once

// The table of every internal call, handed to the scripting runtime when it starts.

#include <span>

#include "Runtime/Mono/ScriptingCallEntry.h"

std::span<const ScriptingCallEntry> GetAllScriptingCalls();
