#pragma once
// zedi-track's calibration for pictures of another camera, handed to the
// library the way a calibrated device's profile hands it over: a copy of the
// profile in force whose camera entry carries the calibration at the capture
// size, put in force before the camera is initialised, since the camera reads
// its calibration from the profile when it selects its video mode.

#include "Platform/Capture/CaptureTypes.h"

#include <optional>

namespace ZEDI::Kit {
class ActiveDeviceProfile;
}

struct PinholeCalibration {
    float focal[2];
    float principal[2];
};

// The size of the frames the camera will deliver, from the profile in force.
std::optional<Capture::FrameSize> HeldCaptureSize();

// The library's own calibration of a camera taking pictures of that size.
PinholeCalibration DefaultCalibration(Capture::FrameSize size);

// A new reference to the profile now in force (the caller releases it after
// the library's shut-down); null, with the reason on standard error, when the
// library holds no profile or its capture modes do not fit one calibration.
ZEDI::Kit::ActiveDeviceProfile* InstallCalibratedProfile(const PinholeCalibration& calibration);
