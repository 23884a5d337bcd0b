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

// Camera device.
ZEDI_PLUGIN_EXPORT int32_t cameraDeviceInitCamera();
ZEDI_PLUGIN_EXPORT int32_t cameraDeviceDeinitCamera();
ZEDI_PLUGIN_EXPORT int32_t cameraDeviceStartCamera();
ZEDI_PLUGIN_EXPORT int32_t cameraDeviceStopCamera();
ZEDI_PLUGIN_EXPORT int32_t cameraDeviceGetNumVideoModes();
// mode: a VideoModeData record.
ZEDI_PLUGIN_EXPORT void cameraDeviceGetVideoMode(int32_t index, void* mode);
ZEDI_PLUGIN_EXPORT int32_t cameraDeviceSelectVideoMode(int32_t index);
ZEDI_PLUGIN_EXPORT int32_t cameraDeviceSetFlashTorchMode(int32_t on);
ZEDI_PLUGIN_EXPORT int32_t cameraDeviceSetFocusMode(int32_t mode);
ZEDI_PLUGIN_EXPORT int32_t zediSetFrameFormat(int32_t format, int32_t enabled);
ZEDI_PLUGIN_EXPORT int32_t zediGetBitsPerPixel(int32_t format);
ZEDI_PLUGIN_EXPORT int32_t zediGetBufferSize(int32_t width, int32_t height, int32_t format);

// Marker tracker and frame markers.
ZEDI_PLUGIN_EXPORT int32_t markerTrackerStart();
ZEDI_PLUGIN_EXPORT void markerTrackerStop();
// The new marker's trackable id, or -1.
ZEDI_PLUGIN_EXPORT int32_t markerTrackerCreateMarker(int32_t markerId, const char* name, float size);
ZEDI_PLUGIN_EXPORT int32_t markerTrackerDestroyMarker(int32_t trackableId);
ZEDI_PLUGIN_EXPORT int32_t markerTrackerGetNumMarkers();
// The trackable id of the last marker of that name, or -1.
ZEDI_PLUGIN_EXPORT int32_t markerGetId(const char* name);
// size: two floats.
ZEDI_PLUGIN_EXPORT int32_t markerSetSize(int32_t index, const float* size);

// Tracker manager.
ZEDI_PLUGIN_EXPORT int32_t trackerManagerInitTracker(int32_t type);
ZEDI_PLUGIN_EXPORT int32_t trackerManagerDeinitTracker(int32_t type);

// Per-frame update and projection.
ZEDI_PLUGIN_EXPORT int32_t updateZEDI(void* trackableData, int32_t trackableCount, void* buttonData,
                                      int32_t buttonCount, void* imageHeaders, int32_t imageHeaderCount,
                                      int32_t screenOrientation, int32_t bindVideoBackground);
ZEDI_PLUGIN_EXPORT int32_t getProjectionGL(float nearPlane, float farPlane, float* projection,
                                           int32_t screenOrientation);

// Renderer and video background; the records are VideoBGCfgData and VideoTextureInfo.
ZEDI_PLUGIN_EXPORT void rendererSetVideoBackgroundCfg(const void* config);
ZEDI_PLUGIN_EXPORT void rendererGetVideoBackgroundCfg(void* config);
ZEDI_PLUGIN_EXPORT int32_t rendererGetVideoBackgroundTextureInfo(void* info);
ZEDI_PLUGIN_EXPORT int32_t rendererIsVideoBackgroundTextureInfoAvailable();
ZEDI_PLUGIN_EXPORT int32_t rendererSetVideoBackgroundTextureID(int32_t textureId);
