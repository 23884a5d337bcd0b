#pragma once
// One call per usage event. Each turns its arguments into the event's
// values and hands them to the event writer, but only while analytics is
// logging; nothing is recorded otherwise, or for values that do not match
// the event's definition. The calls with a result give 1 when the event was
// recorded.

#include <cstdint>

namespace ZEDI::Kit {

enum AnalyticsEventId : int32_t {
    kEventReferenceTime = 0,
    kEventNft4Start = 5,
    kEventNft4Stop = 6,
    kEventMarkerTrackerStart = 7,
    kEventMarkerTrackerStop = 8,
    kEventTrackableDestroy = 10,
    kEventTrackableDetected = 11,
    kEventTrackableLost = 12,
    kEventSdkStart = 17,
    kEventSdkStop = 18,
    kEventCameraStart = 19,
    kEventCameraStop = 20,
    kEventTrackableCreate = 21,
    kEventVirtualButtonCreate = 22,
    kEventSdkPause = 23,
    kEventSdkResume = 24,
    kEventDatasetLoad = 25,
    kEventDatasetActivate = 26,
    kEventDatasetDeactivate = 27,
    kEventDatasetDestroy = 28,
    kEventVirtualButtonDestroy = 29,
    kEventVirtualButtonPress = 30,
    kEventVirtualButtonRelease = 31,
};

// 1 under the engine plug-in, 0 for a native application.
void LogSdkStart(bool zorvoPlayer);
int LogSdkStop();
int LogSdkPause();
void LogSdkResume();
void LogCameraStart(uint32_t orientation, uint32_t width, uint32_t height, uint32_t captureMode, uint32_t previewMode);
int LogCameraStop();
void LogNft4Start();
int LogNft4Stop(uint32_t trackablesLost, uint32_t mostTracked);
void LogMarkerTrackerStart();
int LogMarkerTrackerStop(uint32_t trackablesLost, uint32_t mostTracked);
void LogDatasetLoad(const char* name, uint32_t setId);
void LogDatasetActivate(uint32_t setId);
void LogDatasetDeactivate(uint32_t setId);
void LogDatasetDestroy(uint32_t setId);
void LogTrackableCreate(const char* name, uint32_t type, uint32_t id, const char* targetId);
void LogTrackableDestroy(uint32_t id);
void LogTrackableDetected(uint32_t id);
void LogTrackableLost(uint32_t id);
void LogVirtualButtonCreate(const char* buttonName, uint32_t buttonId, uint32_t trackableId);
void LogVirtualButtonDestroy(uint32_t buttonId);
void LogVirtualButtonPress(uint32_t buttonId);
void LogVirtualButtonRelease(uint32_t buttonId);

}  // namespace ZEDI::Kit
