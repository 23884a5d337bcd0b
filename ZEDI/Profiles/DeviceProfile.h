#pragma once
// The in-memory device-profile document: the device's facts, its performance
// sets (one capture, preview, render and processing setup per performance
// mode) and its camera entries with their calibrations. The document owns all
// its records; profile objects and cameras only view them.

#include "ZEDI/Base/KitObject.h"
#include "ZEDI/Base/KitString.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace ZEDI::Kit {

inline constexpr int32_t kPerformanceModeDefault = -1;
inline constexpr int32_t kPerformanceModeSpeed = -2;
inline constexpr int32_t kPerformanceModeQuality = -3;
inline constexpr uint32_t kPerformanceSetMaxModes = 3;

inline constexpr uint32_t kCameraFeaturesAlways = 0x30000000;
inline constexpr uint32_t kCameraFeatureAutofocus = 0x20;
inline constexpr uint32_t kCameraFeatureFlash = 0x2;
inline constexpr uint32_t kCameraFeatureExposure = 0x2000;
inline constexpr uint32_t kCameraFeatureWhiteBalance = 0x20000;
inline constexpr uint32_t kCameraFeaturesNewEntry = kCameraFeaturesAlways | kCameraFeatureAutofocus | kCameraFeatureFlash;

inline constexpr int32_t kCameraDirectionAny = 0;
inline constexpr int32_t kCameraDirectionBack = 1;
inline constexpr int32_t kCameraDirectionFront = 2;
inline constexpr uint32_t kCameraEntryMaxDirections = 2;

// Platform pixel-format codes the profile stores.
inline constexpr int32_t kProfilePixelFormatUnknown = 0x10001100;
inline constexpr int32_t kProfilePixelFormatRgb565 = 0x10001102;
inline constexpr int32_t kProfilePixelFormatRgb888 = 0x10001103;
inline constexpr int32_t kProfilePixelFormatBgra32 = 0x10001106;
inline constexpr int32_t kProfilePixelFormatNv12 = 0x10001107;
inline constexpr int32_t kProfilePixelFormatNv21 = 0x10001109;
inline constexpr int32_t kProfilePixelFormatYv12 = 0x1000110A;

// GPU feature settings.
inline constexpr int32_t kProfileFeatureOn = 0;
inline constexpr int32_t kProfileFeatureOff = 1;
inline constexpr int32_t kProfileFeatureAuto = 2;

struct CalibrationEntry {
    float principalPoint[2] = {0.0f, 0.0f};
    float focalLength[2] = {0.0f, 0.0f};
    float radialDistortion[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    int32_t width = 0;
    int32_t height = 0;
};

struct PerformanceSet {
    bool SupportsMode(int32_t mode) const;
    // False when the set already serves as many modes as it can hold.
    bool AddMode(int32_t mode);

    int32_t modeCount = 0;
    int32_t modes[kPerformanceSetMaxModes] = {0, 0, 0};
    int32_t captureWidth = 0;
    int32_t captureHeight = 0;
    float frameRate = 0.0f;
    int32_t pixelFormat = kProfilePixelFormatNv21;
    int32_t rotate = 0;
    int32_t renderRateLimit = 30;
    int32_t renderThreshold = 15;
    CalibrationEntry calibration;
    KitString preset;
    int32_t previewWidth = 0;
    int32_t previewHeight = 0;
    int32_t detectionWidth = 0;
    int32_t detectionHeight = 0;
    int32_t trackingWidth = 0;
    int32_t trackingHeight = 0;
    int32_t renderMethod = 0;
};

struct CameraEntry {
    bool HasDirection(int32_t direction) const;
    // False when both direction slots are taken.
    bool AddDirection(int32_t direction);

    uint32_t features = kCameraFeaturesNewEntry;
    int32_t directionCount = 0;
    int32_t directions[kCameraEntryMaxDirections] = {0, 0};
    std::vector<std::unique_ptr<CalibrationEntry>> calibrations;
};

class DeviceProfile : public Object {
    KIT_DECLARE_TYPE();

public:
    float version = 1.0f;
    std::vector<std::unique_ptr<PerformanceSet>> performanceSets;
    int32_t supported = 1;
    int32_t refreshRate = 0;
    KitString deviceName;
    KitString requestUrl;
    int32_t acceleration = 0;
    int32_t tiling = kProfileFeatureOff;
    int32_t npotTexture = kProfileFeatureAuto;
    std::vector<std::unique_ptr<CameraEntry>> cameraEntries;

    // The records that stay are overwritten in place: capture modes of
    // cameras opened earlier view them and then show the new values.
    void ReplacePerformanceSets(std::vector<PerformanceSet> sets);
};

}  // namespace ZEDI::Kit
