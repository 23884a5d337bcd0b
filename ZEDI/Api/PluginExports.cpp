#include "ZEDI/Api/PluginExports.h"

#include "ZEDI/Api/PluginFrameUpdate.h"
#include "ZEDI/Api/PluginRecords.h"
#include "ZEDI/Api/ZEDILibrary.h"
#include "ZEDI/Api/ZEDIZorvoPlayer.h"
#include "ZEDI/Include/CameraDevice.h"
#include "ZEDI/Include/MarkerTracker.h"
#include "ZEDI/Include/Renderer.h"
#include "ZEDI/Include/TrackerManager.h"

#include <algorithm>
#include <cstring>

int32_t zediRequiresAlpha()
{
    PluginTrace(__func__);
    return ZEDI::requiresAlpha() ? 1 : 0;
}

int32_t zediSetHint(int32_t hint, int32_t value)
{
    PluginTrace(__func__);
    return ZEDI::setHint(static_cast<uint32_t>(hint), value) ? 1 : 0;
}

int32_t getInitErrorCode()
{
    PluginTrace(__func__);
    return StoredInitErrorCode();
}

int32_t isRendererDirty()
{
    PluginTrace(__func__);
    return TakeRendererDirty();
}

int32_t setZorvoVersionNative(int32_t major, int32_t minor, int32_t change)
{
    PluginTrace(__func__);
    PluginLog("Setting Zorvo version %d.%d.%d", major, minor, change);
    const uint32_t encoded = ZEDI::EncodeVersion(static_cast<uint32_t>(major), static_cast<uint32_t>(minor),
                                                 static_cast<uint32_t>(change));
    return ZEDI::setHint(ZEDI::kHintEngineVersion, static_cast<int32_t>(encoded)) ? 1 : 0;
}

int32_t getSurfaceOrientation()
{
    PluginTrace(__func__);
    return PlatformSurfaceOrientation();
}

namespace
{
ZEDI::MarkerTracker* MarkerTrackerOrNull()
{
    return static_cast<ZEDI::MarkerTracker*>(ZEDI::TrackerManager::getInstance().getTracker(ZEDI::kTrackerMarker));
}

// The marker for which test answers true, scanning in index order; the last
// match when last is set.
template <typename Test>
ZEDI::Marker* FindMarker(const ZEDI::MarkerTracker& tracker, bool last, Test test)
{
    ZEDI::Marker* found = nullptr;
    for (int32_t i = 0; i < tracker.getNumMarkers(); ++i)
    {
        ZEDI::Marker* marker = tracker.getMarker(i);
        if (marker != nullptr && test(*marker))
        {
            found = marker;
            if (!last)
                break;
        }
    }
    return found;
}

const char* const kTrackerNames[] = {"Image Tracker", "Marker Tracker"};

const char* TrackerName(int32_t type)
{
    return type == ZEDI::kTrackerImage || type == ZEDI::kTrackerMarker ? kTrackerNames[type] : "Unknown Tracker type";
}
}

int32_t cameraDeviceInitCamera()
{
    PluginTrace(__func__);
    return ZEDI::CameraDevice::getInstance().init() ? 1 : 0;
}

int32_t cameraDeviceDeinitCamera()
{
    PluginTrace(__func__);
    return ZEDI::CameraDevice::getInstance().deinit() ? 1 : 0;
}

int32_t cameraDeviceStartCamera()
{
    PluginTrace(__func__);
    return ZEDI::CameraDevice::getInstance().start() ? 1 : 0;
}

int32_t cameraDeviceStopCamera()
{
    PluginTrace(__func__);
    return ZEDI::CameraDevice::getInstance().stop() ? 1 : 0;
}

int32_t cameraDeviceGetNumVideoModes()
{
    PluginTrace(__func__);
    return ZEDI::CameraDevice::getInstance().getNumVideoModes();
}

void cameraDeviceGetVideoMode(int32_t index, void* mode)
{
    PluginTrace(__func__);
    const ZEDI::VideoMode videoMode = ZEDI::CameraDevice::getInstance().getVideoMode(index);
    if (mode != nullptr)
        *static_cast<ZEDI::VideoModeData*>(mode) = {videoMode.width, videoMode.height, videoMode.frameRate};
}

int32_t cameraDeviceSelectVideoMode(int32_t index)
{
    PluginTrace(__func__);
    return ZEDI::CameraDevice::getInstance().selectVideoMode(index) ? 1 : 0;
}

int32_t cameraDeviceSetFlashTorchMode(int32_t on)
{
    PluginTrace(__func__);
    return ZEDI::CameraDevice::getInstance().setFlashTorchMode(on != 0) ? 1 : 0;
}

int32_t cameraDeviceSetFocusMode(int32_t mode)
{
    PluginTrace(__func__);
    return ZEDI::CameraDevice::getInstance().setFocusMode(mode) ? 1 : 0;
}

int32_t zediSetFrameFormat(int32_t format, int32_t enabled)
{
    PluginTrace(__func__);
    return ZEDI::setFrameFormat(format, enabled == 1) ? 1 : 0;
}

int32_t zediGetBitsPerPixel(int32_t format)
{
    PluginTrace(__func__);
    return ZEDI::getBitsPerPixel(format);
}

int32_t zediGetBufferSize(int32_t width, int32_t height, int32_t format)
{
    PluginTrace(__func__);
    return ZEDI::getBufferSize(width, height, format);
}

int32_t markerTrackerStart()
{
    PluginTrace(__func__);
    ZEDI::MarkerTracker* tracker = MarkerTrackerOrNull();
    if (tracker == nullptr)
    {
        PluginLog("Error: Marker Tracker does not exist.");
        return 0;
    }
    return tracker->start() ? 1 : 0;
}

void markerTrackerStop()
{
    PluginTrace(__func__);
    ZEDI::MarkerTracker* tracker = MarkerTrackerOrNull();
    if (tracker == nullptr)
    {
        PluginLog("Error: Marker Tracker could not be stopped.");
        return;
    }
    tracker->stop();
}

int32_t markerTrackerCreateMarker(int32_t markerId, const char* name, float size)
{
    PluginTrace(__func__);
    ZEDI::MarkerTracker* tracker = MarkerTrackerOrNull();
    if (tracker == nullptr)
    {
        PluginLog("Error: Marker Tracker not ready. Could not create Marker.");
        return -1;
    }
    const ZEDI::Marker* marker = tracker->createFrameMarker(markerId, name, ZEDI::Vec2F{{size, size}});
    // A marker may be made without a name; "%s" must not be given null.
    const char* shown = name == nullptr ? "" : name;
    if (marker == nullptr)
    {
        PluginLog("Failed to create Marker: %d, %s, %fx%f.", markerId, shown, size, size);
        return -1;
    }
    PluginLog("Successfully created Marker: %d, %s, %fx%f.", markerId, shown, size, size);
    return marker->getId();
}

int32_t markerTrackerDestroyMarker(int32_t trackableId)
{
    PluginTrace(__func__);
    ZEDI::MarkerTracker* tracker = MarkerTrackerOrNull();
    if (tracker == nullptr)
    {
        PluginLog("Error: Marker Tracker not ready. Could not destroy Marker.");
        return 0;
    }
    ZEDI::Marker* marker =
        FindMarker(*tracker, false, [trackableId](const ZEDI::Marker& m) { return m.getId() == trackableId; });
    if (marker == nullptr)
    {
        PluginLog("Warning: Failed to destroy Marker. Marker with trackable ID %d does not exist.", trackableId);
        return 0;
    }
    return tracker->destroyMarker(marker) ? 1 : 0;
}

int32_t markerTrackerGetNumMarkers()
{
    PluginTrace(__func__);
    const ZEDI::MarkerTracker* tracker = MarkerTrackerOrNull();
    return tracker == nullptr ? 0 : tracker->getNumMarkers();
}

int32_t markerGetId(const char* name)
{
    PluginTrace(__func__);
    const ZEDI::MarkerTracker* tracker = MarkerTrackerOrNull();
    if (tracker == nullptr)
    {
        PluginLog("Error: Marker Tracker not ready. Could not get ID.");
        return -1;
    }
    if (name == nullptr)
        return -1;
    const ZEDI::Marker* marker =
        FindMarker(*tracker, true, [name](const ZEDI::Marker& m) { return std::strcmp(m.getName(), name) == 0; });
    return marker == nullptr ? -1 : marker->getId();
}

int32_t markerSetSize(int32_t index, const float* size)
{
    PluginTrace(__func__);
    const ZEDI::MarkerTracker* tracker = MarkerTrackerOrNull();
    ZEDI::Marker* marker = tracker == nullptr ? nullptr : tracker->getMarker(index);
    if (marker == nullptr || size == nullptr)
        return 0;
    return marker->setSize(ZEDI::Vec2F{{size[0], size[1]}}) ? 1 : 0;
}

int32_t trackerManagerInitTracker(int32_t type)
{
    PluginTrace(__func__);
    if (ZEDI::TrackerManager::getInstance().initTracker(type) != nullptr)
        return 1;
    PluginLog("Error: %s could not be initialized.", TrackerName(type));
    return 0;
}

int32_t trackerManagerDeinitTracker(int32_t type)
{
    PluginTrace(__func__);
    if (ZEDI::TrackerManager::getInstance().deinitTracker(type))
        return 1;
    PluginLog("Error: %s could not be deinitialized.", TrackerName(type));
    return 0;
}

int32_t updateZEDI(void* trackableData, int32_t trackableCount, void* buttonData, int32_t buttonCount,
                   void* imageHeaders, int32_t imageHeaderCount, int32_t screenOrientation,
                   int32_t bindVideoBackground)
{
    PluginTrace(__func__);
    const ZEDI::FrameRecords records = {
        static_cast<ZEDI::TrackableData*>(trackableData), trackableData == nullptr ? 0 : trackableCount,
        static_cast<ZEDI::VirtualButtonData*>(buttonData), buttonData == nullptr ? 0 : buttonCount,
        static_cast<ZEDI::ImageHeaderData*>(imageHeaders), imageHeaders == nullptr ? 0 : imageHeaderCount};
    return ZEDI::UpdateFrame(records, screenOrientation, bindVideoBackground != 0);
}

int32_t getProjectionGL(float nearPlane, float farPlane, float* projection, int32_t screenOrientation)
{
    PluginTrace(__func__);
    float matrix[16];
    ZEDI::ProjectionForScreen(nearPlane, farPlane, screenOrientation, matrix);
    if (projection != nullptr)
        std::copy(matrix, matrix + 16, projection);
    return 0;
}

void rendererSetVideoBackgroundCfg(const void* config)
{
    PluginTrace(__func__);
    if (config == nullptr)
        return;
    const auto& record = *static_cast<const ZEDI::VideoBGCfgData*>(config);
    ZEDI::VideoBackgroundConfig background;
    background.enabled = record.enabled != 0;
    background.synchronous = record.synchronous != 0;
    background.position = {{record.position.x, record.position.y}};
    background.size = {{record.size.x, record.size.y}};
    ZEDI::Renderer::getInstance().setVideoBackgroundConfig(background);
}

void rendererGetVideoBackgroundCfg(void* config)
{
    PluginTrace(__func__);
    if (config == nullptr)
        return;
    const ZEDI::VideoBackgroundConfig& background = ZEDI::Renderer::getInstance().getVideoBackgroundConfig();
    *static_cast<ZEDI::VideoBGCfgData*>(config) = {
        background.enabled ? 1 : 0, background.synchronous ? 1 : 0,
        {background.position.data[0], background.position.data[1]}, {background.size.data[0], background.size.data[1]}};
}

int32_t rendererGetVideoBackgroundTextureInfo(void* info)
{
    PluginTrace(__func__);
    const ZEDI::VideoBackgroundTextureInfo& texture = ZEDI::Renderer::getInstance().getVideoBackgroundTextureInfo();
    if (info != nullptr)
        *static_cast<ZEDI::VideoTextureInfo*>(info) = {{texture.textureSize.data[0], texture.textureSize.data[1]},
                                                       {texture.imageSize.data[0], texture.imageSize.data[1]}};
    return texture.textureSize.data[0] != 0 ? 1 : 0;
}

int32_t rendererIsVideoBackgroundTextureInfoAvailable()
{
    PluginTrace(__func__);
    return ZEDI::Renderer::getInstance().getVideoBackgroundTextureInfo().textureSize.data[0] != 0 ? 1 : 0;
}

int32_t rendererSetVideoBackgroundTextureID(int32_t textureId)
{
    PluginTrace(__func__);
    return ZEDI::Renderer::getInstance().setVideoBackgroundTextureID(textureId) ? 1 : 0;
}
