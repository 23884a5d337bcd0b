#pragma once
// The C functions the managed AR bridge calls by name ("__Internal"): the
// player executable exports them. Booleans travel as 0 or 1.

#include <cstdint>

#define ZEDI_PLUGIN_EXPORT extern "C" __attribute__((visibility("default"), used))

ZEDI_PLUGIN_EXPORT int32_t zediRequiresAlpha();
ZEDI_PLUGIN_EXPORT int32_t zediSetHint(int32_t hint, int32_t value);
ZEDI_PLUGIN_EXPORT int32_t getInitErrorCode();
// The renderer-dirty flag, lowered by the call.
ZEDI_PLUGIN_EXPORT int32_t isRendererDirty();
// Logs the version and hands it to the library as the engine version hint.
ZEDI_PLUGIN_EXPORT int32_t setZorvoVersionNative(int32_t major, int32_t minor, int32_t change);
ZEDI_PLUGIN_EXPORT int32_t getSurfaceOrientation();
