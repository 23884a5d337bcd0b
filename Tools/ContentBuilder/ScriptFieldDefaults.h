#pragma once

// The fields of a script component that its description leaves out: the
// values a new instance of the script's class holds, written the way the
// player reads them. The scripting runtime starts on first need, over the
// assemblies given.

#include <span>
#include <string>
#include <vector>

#include "Runtime/Mono/ScriptingCallEntry.h"

class BinaryWriteTransfer;
class MonoScript;

// The folder holding the assemblies, the engine's first among their names,
// and the internal calls a script's constructor may reach.
void SetScriptAssemblies(const std::string& managedFolder, const std::vector<std::string>& assemblyNames,
                         std::span<const ScriptingCallEntry> internalCalls);

// Writes nothing for a class the assemblies do not hold (the player reports
// it missing); false with the reason when the scripts cannot be loaded.
bool WriteScriptFieldDefaults(const MonoScript& script, BinaryWriteTransfer& transfer, std::string& error);
