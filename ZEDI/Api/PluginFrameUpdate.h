#pragma once
// The managed bridge's once-a-frame call: the newest state's trackables,
// virtual buttons and camera images written into the bridge's own arrays,
// with poses in the engine's convention for the screen's orientation; and
// the matching projection.

#include "ZEDI/Api/PluginRecords.h"

#include <cstdint>

namespace ZEDI
{
class CameraCalibration;

struct FrameRecords
{
    TrackableData* trackables;
    int32_t trackableCount;
    VirtualButtonData* buttons;
    int32_t buttonCount;
    ImageHeaderData* images;
    int32_t imageCount;
};

// The number of active trackables less those dropped for a NaN pose.
int32_t UpdateFrame(const FrameRecords& records, int32_t screenOrientation, bool bindVideoBackground);
// Column-major projection of the camera's calibration, turned for the screen.
void ProjectionForScreen(float nearPlane, float farPlane, int32_t screenOrientation, float* projection);
// The camera layer's projection for the calibration, column by column; 16 zeros without one.
void GetProjectionMatrix44(const CameraCalibration& calibration, float nearPlane, float farPlane, float* projection);
}
