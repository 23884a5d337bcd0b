#pragma once
// Start-up and shut-down of the AR library's platform layer as a whole.

// KitPlatformInit, then the rendering extension state; -1 with code 6 when
// either fails.
int KitPlatformStart();
// Resets the rendering-API record, then creates in order the camera module,
// the error code, the caches folder, the debug log's process identifier, the
// stage timers and the framebuffer query, stopping at the first failure
// (code 3, -1; the earlier steps stay done). A second start-up without a
// shut-down fails at the camera module.
int KitPlatformInit();
// Releases the rendering extension state (with the cached store identifier)
// and the camera module; always 0.
int KitPlatformShutdown();
