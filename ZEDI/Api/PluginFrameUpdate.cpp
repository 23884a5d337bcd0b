#include "ZEDI/Api/PluginFrameUpdate.h"

#include "ZEDI/Api/CameraDeviceFront.h"
#include "ZEDI/Api/PluginPoseConversion.h"
#include "ZEDI/Api/ZEDIZorvoPlayer.h"
#include "ZEDI/Camera/CameraDeviceRegistry.h"
#include "ZEDI/Include/ImageTarget.h"
#include "ZEDI/Include/Renderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace ZEDI
{
namespace
{
bool HasNaN(const Matrix34F& pose)
{
    return std::any_of(pose.data, pose.data + 12, [](float value) { return std::isnan(value); });
}

// Returns the running result after the trackable's status check.
int32_t WriteTrackable(const Trackable& trackable, int32_t screenOrientation, TrackableData& record, int32_t result)
{
    record.id = trackable.getId();
    record.status = trackable.getStatus();
    if (record.status == kStatusTracked || record.status == kStatusDetected)
    {
        PluginTrace(record.status == kStatusTracked ? "Status: TRACKED" : "Status: DETECTED");
        if (HasNaN(trackable.getPose()))
        {
            PluginTrace("NaN Matrix found!");
            record.status = kStatusNotFound;
            --result;
        }
    }
    record.pose = ToEnginePose(trackable.getPose().data, screenOrientation);
    return result;
}

void CopyImages(const Frame& frame, ImageHeaderData* headers, int32_t headerCount)
{
    for (int32_t h = 0; h < headerCount; ++h)
    {
        ImageHeaderData& header = headers[h];
        for (int32_t i = 0; i < frame.getNumImages(); ++i)
        {
            const Image* image = frame.getImage(i);
            if (image == nullptr || image->getFormat() != header.format)
                continue;
            header.reallocate =
                header.bufferWidth != image->getBufferWidth() || header.bufferHeight != image->getBufferHeight() ? 1 : 0;
            header.width = image->getWidth();
            header.height = image->getHeight();
            header.stride = image->getStride();
            header.bufferWidth = image->getBufferWidth();
            header.bufferHeight = image->getBufferHeight();
            if (header.reallocate == 0 && header.data != nullptr && image->getPixels() != nullptr)
            {
                const int32_t bytes = getBufferSize(header.bufferWidth, header.bufferHeight, header.format);
                std::memcpy(header.data, image->getPixels(), size_t(std::max(bytes, 0)));
                header.updated = 1;
            }
            break;
        }
    }
}
}

int32_t UpdateFrame(const FrameRecords& records, int32_t screenOrientation, bool bindVideoBackground)
{
    Renderer& renderer = Renderer::getInstance();
    const State state = renderer.begin();
    if (bindVideoBackground)
        renderer.bindVideoBackground(0);
    else
        renderer.drawVideoBackground();

    int32_t result = state.getNumActiveTrackables();
    for (int32_t j = 0; j < records.trackableCount; ++j)
    {
        records.trackables[j].id = -1;
        records.trackables[j].status = kStatusNotFound;
    }
    // The buttons of all image targets, packed one after the other.
    int32_t button = 0;
    for (int32_t j = 0; j < state.getNumTrackables() && j < records.trackableCount; ++j)
    {
        const Trackable* trackable = state.getTrackable(j);
        result = WriteTrackable(*trackable, screenOrientation, records.trackables[j], result);
        if (trackable->getType() != kTrackableImageTarget)
            continue;
        const auto* target = static_cast<const ImageTarget*>(trackable);
        for (int32_t k = 0; k < target->getNumVirtualButtons() && button < records.buttonCount; ++k, ++button)
        {
            const VirtualButton* live = target->getVirtualButton(k);
            records.buttons[button] = {live->getId(), live->isPressed() ? 1 : 0};
        }
    }
    // A frame and its image fronts are made on request: only when scripts asked for images.
    if (records.imageCount > 0)
        CopyImages(state.getFrame(), records.images, records.imageCount);
    renderer.end();
    return result;
}

void GetProjectionMatrix44(const CameraCalibration& calibration, float nearPlane, float farPlane, float* projection)
{
    std::fill(projection, projection + 16, 0.0f);
    const auto& front = static_cast<const CameraCalibrationFront&>(calibration);
    if (front.getInternalCalibration() != nullptr)
        Kit::GetCameraDeviceRegistry()->getProjectionMatrix(projection, front.getInternalCalibration(), nearPlane,
                                                             farPlane);
}

void ProjectionForScreen(float nearPlane, float farPlane, int32_t screenOrientation, float* projection)
{
    float matrix[16];
    GetProjectionMatrix44(CameraDevice::getInstance().getCameraCalibration(), nearPlane, farPlane, matrix);
    for (int k = 4; k < 12; ++k)
        matrix[k] = -matrix[k];
    float angle = 0.0f;
    if (OrientationAngle(screenOrientation, &angle))
        RotateAboutZ(angle, matrix, false);
    std::copy(matrix, matrix + 16, projection);
}
}
