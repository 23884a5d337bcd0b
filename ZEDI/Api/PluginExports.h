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

// Data sets, their image targets and virtual buttons, and the image tracker.
// A data set handle is what imageTrackerCreateDataSet answered; a handle the
// image tracker did not make, or has destroyed, counts as none.
ZEDI_PLUGIN_EXPORT int32_t dataSetExists(const char* path, int32_t storageType);
ZEDI_PLUGIN_EXPORT int32_t dataSetLoad(const char* path, int32_t storageType, void* dataSet);
ZEDI_PLUGIN_EXPORT int32_t dataSetGetNumTrackables(void* dataSet);
ZEDI_PLUGIN_EXPORT int32_t dataSetGetNumTrackableType(int32_t type, void* dataSet);
// records: ImageTargetData (type 1) or MultiTargetData (type 2).
ZEDI_PLUGIN_EXPORT int32_t dataSetGetTrackablesOfType(int32_t type, void* records, int32_t capacity, void* dataSet);
ZEDI_PLUGIN_EXPORT int32_t dataSetGetTrackableName(void* dataSet, int32_t trackableId, char* name, int32_t capacity);
ZEDI_PLUGIN_EXPORT int32_t trackableGetId(const char* name, void* dataSet);
// size: two floats.
ZEDI_PLUGIN_EXPORT int32_t imageTargetSetSize(void* dataSet, const char* targetName, const float* size);
// area: a RectangleData record.
ZEDI_PLUGIN_EXPORT int32_t imageTargetCreateVirtualButton(void* dataSet, const char* targetName, const char* buttonName,
                                                          const void* area);
ZEDI_PLUGIN_EXPORT int32_t imageTargetDestroyVirtualButton(void* dataSet, const char* targetName,
                                                           const char* buttonName);
ZEDI_PLUGIN_EXPORT int32_t imageTargetGetNumVirtualButtons(void* dataSet, const char* targetName);
// buttons: VirtualButtonData records, areas: RectangleData records.
ZEDI_PLUGIN_EXPORT int32_t imageTargetGetVirtualButtons(void* buttons, void* areas, int32_t capacity, void* dataSet,
                                                        const char* targetName);
ZEDI_PLUGIN_EXPORT int32_t imageTargetGetVirtualButtonName(void* dataSet, const char* targetName, int32_t index,
                                                           char* name, int32_t capacity);
ZEDI_PLUGIN_EXPORT int32_t virtualButtonGetId(void* dataSet, const char* targetName, const char* buttonName);
ZEDI_PLUGIN_EXPORT int32_t virtualButtonSetEnabled(void* dataSet, const char* targetName, const char* buttonName,
                                                   int32_t enabled);
ZEDI_PLUGIN_EXPORT int32_t virtualButtonIsEnabled(void* dataSet, const char* targetName, const char* buttonName);
ZEDI_PLUGIN_EXPORT int32_t virtualButtonSetSensitivity(void* dataSet, const char* targetName, const char* buttonName,
                                                       int32_t sensitivity);
// area: a RectangleData record.
ZEDI_PLUGIN_EXPORT int32_t virtualButtonSetAreaRectangle(void* dataSet, const char* targetName, const char* buttonName,
                                                         const void* area);
ZEDI_PLUGIN_EXPORT int32_t dataSetGetNumVirtualButtons(void* dataSet);
ZEDI_PLUGIN_EXPORT int32_t imageTrackerStart();
ZEDI_PLUGIN_EXPORT void imageTrackerStop();
// The new data set's handle, or null.
ZEDI_PLUGIN_EXPORT void* imageTrackerCreateDataSet();
ZEDI_PLUGIN_EXPORT int32_t imageTrackerDestroyDataSet(void* dataSet);
ZEDI_PLUGIN_EXPORT int32_t imageTrackerActivateDataSet(void* dataSet);
ZEDI_PLUGIN_EXPORT int32_t imageTrackerDeactivateDataSet(void* dataSet);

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
