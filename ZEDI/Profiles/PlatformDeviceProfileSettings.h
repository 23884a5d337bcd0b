#pragma once
// The built-in profile's settings on this platform: each camera gets one
// capture size for all three performance sets, the size nearest to a pixel
// count chosen by the processor count alone, drawn as an NV12 texture, with
// the camera's own preset names when the platform offers them.

#include "ZEDI/Profiles/DefaultDeviceProfileSettings.h"

namespace ZEDI::Kit {

inline constexpr int32_t kRenderMethodNv12Texture = 4;
// The focal-length factor the library's start-up gives these settings.
inline constexpr float kPlatformFocalLengthFactor = 1.0643f;

class PlatformDeviceProfileSettings : public DefaultDeviceProfileSettings {
public:
    using DefaultDeviceProfileSettings::DefaultDeviceProfileSettings;

    std::unique_ptr<DefaultDeviceProfileSettings> Clone() const override;
    // The sets' render method is the NV12 texture whatever the settings say.
    void BuildPerformanceSets(DeviceProfile& document, const CameraCapabilities* capabilities) const override;
};

}  // namespace ZEDI::Kit
