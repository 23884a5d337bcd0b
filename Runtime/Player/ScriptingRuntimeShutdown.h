#pragma once

// The player's clean-up ends the scripting runtime, which sits above the
// player (its bindings read and write player state). The runtime installs its
// shutdown here when it starts, so the player does not link it.

using ScriptingRuntimeShutdownFunction = void (*)();

// Null uninstalls.
void SetScriptingRuntimeShutdown(ScriptingRuntimeShutdownFunction shutdown);
// Calls the installed shutdown; nothing when no runtime was started.
void ShutdownInstalledScriptingRuntime();
