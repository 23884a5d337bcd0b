#include "ZEDI/Profiles/PlatformDeviceProfileSettings.h"

#include "ZEDI/Host/KitCamera.h"
#include "ZEDI/Host/KitExtensions.h"

#include <cstdlib>
#include <cstring>

namespace ZEDI::Kit {

namespace {

using ImageSizesFunction = int (*)(KitCameraImageSizes* sizes);

constexpr int32_t kSetModes[] = {kPerformanceModeSpeed, kPerformanceModeDefault, kPerformanceModeQuality};

// The camera's preset name of the size at index; empty when the platform
// has none.
std::string PresetName(size_t index)
{
    const char* extensions = arGetString(kKitStringExtensions);
    if (extensions == nullptr || std::strstr(extensions, kKitExtensionZedi) == nullptr) {
        return std::string();
    }
    auto function = reinterpret_cast<ImageSizesFunction>(LookupExtensionFunction("arCameraGetAvailableCameraImageSizes"));
    KitCameraImageSizes sizes = {};
    if (function == nullptr || function(&sizes) != 0 || sizes.presetNames == nullptr || index >= sizes.count ||
        sizes.presetNames[index] == nullptr) {
        return std::string();
    }
    return sizes.presetNames[index];
}

}  // namespace

std::unique_ptr<DefaultDeviceProfileSettings> PlatformDeviceProfileSettings::Clone() const
{
    return std::make_unique<PlatformDeviceProfileSettings>(*this);
}

void PlatformDeviceProfileSettings::BuildPerformanceSets(DeviceProfile& document,
                                                         const CameraCapabilities* capabilities) const
{
    const bool single = processorCount() < 2;
    const int64_t target = single ? 480 * 360 : 640 * 480;
    CameraImageSize chosen = single ? CameraImageSize{480, 360} : CameraImageSize{640, 480};
    std::string preset;
    if (capabilities != nullptr && !capabilities->sizes.empty()) {
        size_t index = 0;
        int64_t best = -1;
        for (size_t i = 0; i < capabilities->sizes.size(); ++i) {
            const CameraImageSize& size = capabilities->sizes[i];
            const int64_t difference = std::llabs(int64_t(size.width) * size.height - target);
            if (best < 0 || difference < best) {
                best = difference;
                index = i;
            }
        }
        chosen = capabilities->sizes[index];
        preset = PresetName(index);
    }
    const CalibrationEntry calibration = ComputeDefaultCalibration(chosen.width, chosen.height);
    // A camera that cannot run at 30 frames a second runs at its nearest rate.
    const float frameRate = NearestFrameRate(capabilities);
    std::vector<PerformanceSet> sets;
    for (const int32_t mode : kSetModes) {
        PerformanceSet& set = sets.emplace_back();
        set.AddMode(mode);
        set.captureWidth = set.previewWidth = set.detectionWidth = set.trackingWidth = chosen.width;
        set.captureHeight = set.previewHeight = set.detectionHeight = set.trackingHeight = chosen.height;
        set.frameRate = frameRate;
        set.pixelFormat = kProfilePixelFormatNv12;
        set.rotate = 0;
        set.renderRateLimit = 30;
        set.renderThreshold = 15;
        set.calibration = calibration;
        set.preset = KitString(preset.c_str());
        set.renderMethod = kRenderMethodNv12Texture;
    }
    document.ReplacePerformanceSets(std::move(sets));
}

}  // namespace ZEDI::Kit
