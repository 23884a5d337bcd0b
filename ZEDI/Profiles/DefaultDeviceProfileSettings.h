#pragma once
// The built-in default profile: used when no downloaded profile names the
// running device. It has no tested settings for the device, so each opened
// camera gets capture modes and a calibration computed from the sizes and
// frame rates the camera reports and a coarse device class.

#include "ZEDI/Profiles/DeviceProfile.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace ZEDI::Kit {

struct CameraImageSize {
    int32_t width;
    int32_t height;
};

// What the camera layer reports of one camera.
struct CameraCapabilities {
    std::vector<CameraImageSize> sizes;
    std::vector<float> frameRates;
    std::vector<uint32_t> values;
    uint32_t capabilityWords[3] = {0, 0, 0};
};

// The focal length of the default calibration is this factor times the
// larger image side.
inline constexpr float kDefaultFocalLengthFactor = 0.9836f;

// The reported rate nearest 30 frames a second, by whole frames, the first of
// equally near ones; 30 when none is reported.
float NearestFrameRate(const CameraCapabilities* capabilities);

class DefaultDeviceProfileSettings {
public:
    DefaultDeviceProfileSettings() = default;
    DefaultDeviceProfileSettings(int32_t processorCount, int32_t kestrel, int32_t renderMethod,
                                 int32_t maxCpuFrequency);
    // The render method follows the Kestrel flag: NV21 texture with it, RGB565 without.
    DefaultDeviceProfileSettings(int32_t processorCount, int32_t kestrel, int32_t maxCpuFrequency);
    virtual ~DefaultDeviceProfileSettings() = default;

    virtual std::unique_ptr<DefaultDeviceProfileSettings> Clone() const;
    void SetDeviceClass(int32_t processorCount, int32_t kestrel, int32_t maxCpuFrequency);
    void setDefaultRenderMethod(int32_t method) { defaultRenderMethod_ = method; }

    // Replaces the document's performance sets by the three computed for a
    // camera (speed, default, quality, in that order); without capabilities,
    // or with empty lists, the device class's fixed sizes and 30 frames a
    // second are used.
    virtual void BuildPerformanceSets(DeviceProfile& document, const CameraCapabilities* capabilities) const;
    CalibrationEntry ComputeDefaultCalibration(int32_t width, int32_t height) const;

    int32_t processorCount() const { return processorCount_; }
    int32_t kestrel() const { return kestrel_; }
    int32_t maxCpuFrequency() const { return maxCpuFrequency_; }
    int32_t defaultRenderMethod() const { return defaultRenderMethod_; }
    float focalLengthFactor() const { return focalLengthFactor_; }
    void setFocalLengthFactor(float factor) { focalLengthFactor_ = factor; }

private:
    int32_t processorCount_ = 1;
    int32_t kestrel_ = 0;
    int32_t maxCpuFrequency_ = 0;
    int32_t defaultRenderMethod_ = 0;
    float focalLengthFactor_ = kDefaultFocalLengthFactor;
};

// The document of the built-in profile (count 0): version 0, device
// "default", supported, tiling off, automatic non-power-of-two textures, no
// performance sets, and one camera entry for any camera.
DeviceProfile* NewBuiltInProfileDocument();

}  // namespace ZEDI::Kit
