#pragma once

// Native threads other than the main thread attach to the scripting runtime
// through a table of four slots before they call managed code.

#include <mono/metadata/threads.h>

constexpr int kScriptingThreadSlotCount = 4;

// The calling thread's handle, or null when the four slots belong to other threads.
MonoThread* AcquireScriptingThreadSlot(MonoDomain* domain);
// True when the calling thread held a slot; the last release detaches it.
bool ReleaseScriptingThreadSlot();
