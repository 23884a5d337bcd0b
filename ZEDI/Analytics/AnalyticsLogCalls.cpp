#include "ZEDI/Analytics/AnalyticsLogCalls.h"

#include "ZEDI/Analytics/KitUsageEvents.h"
#include "ZEDI/Analytics/AnalyticsLogger.h"

#include <initializer_list>

namespace ZEDI::Kit {

namespace {

KitAnalyticsValue Integer(int32_t type, uint32_t value)
{
    KitAnalyticsValue result{};
    result.type = type;
    result.integer = int32_t(value);
    return result;
}

KitAnalyticsValue Uint8(uint32_t value)
{
    return Integer(kKitAnalyticsUint8, value);
}

KitAnalyticsValue Uint16(uint32_t value)
{
    return Integer(kKitAnalyticsUint16, value);
}

KitAnalyticsValue Text(const char* text)
{
    KitAnalyticsValue result{};
    result.type = kKitAnalyticsString;
    result.text = text;
    return result;
}

int Log(int32_t eventId, std::initializer_list<KitAnalyticsValue> values)
{
    if (!GetAnalyticsLogger()->IsLogging()) {
        return 0;
    }
    KitAnalyticsParams params{};
    for (const KitAnalyticsValue& value : values) {
        params.values[params.count++] = &value;
    }
    return KitAnalyticsLogEvent(eventId, &params);
}

}  // namespace

void LogSdkStart(bool zorvoPlayer)
{
    Log(kEventSdkStart, {Uint8(zorvoPlayer ? 1 : 0)});
}

int LogSdkStop()
{
    return Log(kEventSdkStop, {});
}

int LogSdkPause()
{
    return Log(kEventSdkPause, {});
}

void LogSdkResume()
{
    Log(kEventSdkResume, {});
}

void LogCameraStart(uint32_t orientation, uint32_t width, uint32_t height, uint32_t captureMode, uint32_t previewMode)
{
    Log(kEventCameraStart, {Uint8(orientation), Uint16(width), Uint16(height), Uint8(captureMode), Uint8(previewMode)});
}

int LogCameraStop()
{
    return Log(kEventCameraStop, {});
}

void LogNft4Start()
{
    Log(kEventNft4Start, {});
}

int LogNft4Stop(uint32_t trackablesLost, uint32_t mostTracked)
{
    return Log(kEventNft4Stop, {Uint16(trackablesLost), Uint16(mostTracked)});
}

void LogMarkerTrackerStart()
{
    Log(kEventMarkerTrackerStart, {});
}

int LogMarkerTrackerStop(uint32_t trackablesLost, uint32_t mostTracked)
{
    return Log(kEventMarkerTrackerStop, {Uint16(trackablesLost), Uint16(mostTracked)});
}

void LogDatasetLoad(const char* name, uint32_t setId)
{
    Log(kEventDatasetLoad, {Text(name), Uint16(setId)});
}

void LogDatasetActivate(uint32_t setId)
{
    Log(kEventDatasetActivate, {Uint16(setId)});
}

void LogDatasetDeactivate(uint32_t setId)
{
    Log(kEventDatasetDeactivate, {Uint16(setId)});
}

void LogDatasetDestroy(uint32_t setId)
{
    Log(kEventDatasetDestroy, {Uint16(setId)});
}

void LogTrackableCreate(const char* name, uint32_t type, uint32_t id, const char* targetId)
{
    Log(kEventTrackableCreate, {Text(name), Uint8(type), Uint16(id), Text(targetId)});
}

void LogTrackableDestroy(uint32_t id)
{
    Log(kEventTrackableDestroy, {Uint16(id)});
}

void LogTrackableDetected(uint32_t id)
{
    Log(kEventTrackableDetected, {Uint16(id)});
}

void LogTrackableLost(uint32_t id)
{
    Log(kEventTrackableLost, {Uint16(id)});
}

void LogVirtualButtonCreate(const char* buttonName, uint32_t buttonId, uint32_t trackableId)
{
    Log(kEventVirtualButtonCreate, {Text(buttonName), Uint16(buttonId), Uint16(trackableId)});
}

void LogVirtualButtonDestroy(uint32_t buttonId)
{
    Log(kEventVirtualButtonDestroy, {Uint16(buttonId)});
}

void LogVirtualButtonPress(uint32_t buttonId)
{
    Log(kEventVirtualButtonPress, {Uint16(buttonId)});
}

void LogVirtualButtonRelease(uint32_t buttonId)
{
    Log(kEventVirtualButtonRelease, {Uint16(buttonId)});
}

}  // namespace ZEDI::Kit
