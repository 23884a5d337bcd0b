#pragma once
// The rendering extension functions of the platform layer, reached by name
// through the extension table: render modes, frame-rate limits, render
// requests, the fixed-function projection and the render-view rotation.
// 0 on success, -1 with a platform error code on failure unless stated;
// those that need the extension state fail with code 5 before it exists.

#include <cstdint>

class ZEDIExt;

enum KitRenderMode : uint32_t {
    kKitRenderModeApplication = 0,  // the application renders by itself
    kKitRenderModeLibrary = 2,      // the library's render thread calls the view
};

// 1 for modes 0 and 2; 0 with code 2 otherwise.
int arRenderingIsModeSupported(uint32_t mode);
int arRenderingGetMode(uint32_t* mode);
// 0 stops the render thread and lets the view go; 2 finds the application's
// GL view (code 6 when there is none) and starts the render thread.
int arRenderingSetMode(uint32_t mode);
// Mode 1 is synchronous at the first rate; any other mode is free at the second. Always 0.
int arRenderingSetFpsLimits(uint32_t mode, int32_t synchronousFps, int32_t freeFps);
// 1: the render function is a method name.
int arRenderingGetFunctionIdentifierType();
int arRenderingSetFunctionIdentifier(const char* name);
// Wakes the waiting render thread when synchronous; dropped while it renders. Always 0.
int arRenderingRequestRender();
// OpenGL ES 1.x only: loads the matrix into the projection stack; code 6 otherwise.
int arRenderingSetProjection(const float* matrix);
int32_t arRenderingSetRenderViewRotation(int32_t rotation);
int32_t arRenderingGetRenderViewRotation();

// Creates the extension state once; -1 when it cannot be created.
int KitRenderingExtCreate();
// Releases the extension state and the cached market identifier; 0.
int KitRenderingExtDestroy();
// The extension state, or null outside start-up and shut-down.
ZEDIExt* KitRenderingExt();
