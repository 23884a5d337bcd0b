#pragma once
// The AR library's global entry points: start-up parameters, the start-up
// step, shut-down, the surface and pause/resume reactions, the version and
// the hints. Main thread only.

#include <cstdint>

namespace ZEDI
{
// Start-up flags: 1 OpenGL ES 1.1, 2 OpenGL ES 2.0; rotation 4 portrait,
// 8 landscape left, 16 portrait upside down, none landscape right.
constexpr int32_t kInitFlagGLES11 = 1;
constexpr int32_t kInitFlagGLES20 = 2;
constexpr int32_t kInitFlagRotatePortrait = 4;
constexpr int32_t kInitFlagRotateLandscapeLeft = 8;
constexpr int32_t kInitFlagRotatePortraitUpsideDown = 16;

// Results of init: 100 started, 0..99 progress, -1 failed, -2 device not supported.
constexpr int32_t kInitDone = 100;
constexpr int32_t kInitError = -1;
constexpr int32_t kInitDeviceNotSupported = -2;

// Stores the flags; when "ZEDI/log" exists in the caches folder the
// standard error stream is reopened on a console log file there. 0.
int setInitParameters(int32_t flags);
int init();
void deinit();
void onSurfaceCreated();
void onSurfaceChanged(int32_t width, int32_t height);
void onPause();
void onResume();
void setRotationFlags(int32_t flags);
const char* getVersion();
bool requiresAlpha();
bool setHint(uint32_t hint, int32_t value);
}
