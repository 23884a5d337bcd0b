#include "ZEDI/Profiles/DefaultDeviceProfileSettings.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace ZEDI::Kit {

namespace {

enum SetIndex { kSpeedSet = 0, kDefaultSet = 1, kQualitySet = 2, kSetCount = 3 };

const int32_t kSetModes[kSetCount] = {kPerformanceModeSpeed, kPerformanceModeDefault, kPerformanceModeQuality};

struct SizeTarget {
    int32_t pixels;
    CameraImageSize fallback;
};

constexpr SizeTarget kTarget800 = {384000, {800, 480}};
constexpr SizeTarget kTarget640 = {307200, {640, 480}};
constexpr SizeTarget kTarget480 = {153600, {480, 320}};
constexpr SizeTarget kTarget320 = {76800, {320, 240}};
constexpr uint32_t kFastCpuFrequency = 810;
constexpr int32_t kFullProcessingPixels = 307200;
constexpr float kDefaultFrameRate = 30.0f;

int64_t Pixels(const CameraImageSize& size)
{
    return int64_t(size.width) * size.height;
}

CameraImageSize Half(const CameraImageSize& size)
{
    return {size.width / 2, size.height / 2};
}

// The first of the equally near sizes wins.
CameraImageSize NearestSize(const SizeTarget& target, const CameraCapabilities* capabilities)
{
    if (capabilities == nullptr || capabilities->sizes.empty()) {
        return target.fallback;
    }
    CameraImageSize best = capabilities->sizes.front();
    int64_t bestDistance = std::llabs(target.pixels - Pixels(best));
    for (const CameraImageSize& size : capabilities->sizes) {
        const int64_t distance = std::llabs(target.pixels - Pixels(size));
        if (distance < bestDistance) {
            best = size;
            bestDistance = distance;
        }
    }
    return best;
}

}  // namespace

float NearestFrameRate(const CameraCapabilities* capabilities)
{
    if (capabilities == nullptr || capabilities->frameRates.empty()) {
        return kDefaultFrameRate;
    }
    auto distance = [](float rate) { return std::fabs(std::trunc(kDefaultFrameRate - rate)); };
    float best = capabilities->frameRates.front();
    for (float rate : capabilities->frameRates) {
        if (distance(rate) < distance(best)) {
            best = rate;
        }
    }
    return best;
}

DefaultDeviceProfileSettings::DefaultDeviceProfileSettings(int32_t processorCount, int32_t kestrel,
                                                           int32_t renderMethod, int32_t maxCpuFrequency)
    : processorCount_(processorCount),
      kestrel_(kestrel),
      maxCpuFrequency_(maxCpuFrequency),
      defaultRenderMethod_(renderMethod)
{
}

DefaultDeviceProfileSettings::DefaultDeviceProfileSettings(int32_t processorCount, int32_t kestrel,
                                                           int32_t maxCpuFrequency)
    : DefaultDeviceProfileSettings(processorCount, kestrel, kestrel != 0 ? 1 : 0, maxCpuFrequency)
{
}

std::unique_ptr<DefaultDeviceProfileSettings> DefaultDeviceProfileSettings::Clone() const
{
    return std::make_unique<DefaultDeviceProfileSettings>(*this);
}

void DefaultDeviceProfileSettings::SetDeviceClass(int32_t processorCount, int32_t kestrel, int32_t maxCpuFrequency)
{
    processorCount_ = processorCount;
    kestrel_ = kestrel;
    maxCpuFrequency_ = maxCpuFrequency;
}

void DefaultDeviceProfileSettings::BuildPerformanceSets(DeviceProfile& document,
                                                        const CameraCapabilities* capabilities) const
{
    const bool singleProcessor = uint32_t(processorCount_) <= 1;
    const bool fastSingle =
        singleProcessor && (kestrel_ != 0 || uint32_t(maxCpuFrequency_) > kFastCpuFrequency);
    SizeTarget targets[kSetCount] = {kTarget320, kTarget320, kTarget320};
    if (!singleProcessor) {
        std::fill(targets, targets + kSetCount, kestrel_ != 0 ? kTarget800 : kTarget640);
    } else if (fastSingle) {
        targets[kDefaultSet] = kTarget480;
        targets[kQualitySet] = kTarget640;
    }

    CameraImageSize capture[kSetCount];
    CameraImageSize preview[kSetCount];
    CameraImageSize detection[kSetCount];
    CameraImageSize tracking[kSetCount];
    for (int i = 0; i < kSetCount; ++i) {
        capture[i] = NearestSize(targets[i], capabilities);
        preview[i] = detection[i] = tracking[i] = capture[i];
    }
    if (fastSingle && kestrel_ == 0) {
        if (Pixels(capture[kSpeedSet]) < Pixels(capture[kDefaultSet]) / 2) {
            preview[kDefaultSet] = Half(capture[kDefaultSet]);
        }
        if (Pixels(capture[kDefaultSet]) < Pixels(capture[kQualitySet]) / 2) {
            preview[kQualitySet] = Half(capture[kQualitySet]);
        }
    }
    if (singleProcessor) {
        if (Pixels(capture[kSpeedSet]) >= kFullProcessingPixels) {
            detection[kSpeedSet] = tracking[kSpeedSet] = Half(capture[kSpeedSet]);
        }
        if (Pixels(capture[kDefaultSet]) >= kFullProcessingPixels) {
            tracking[kDefaultSet] = Half(capture[kDefaultSet]);
        }
    }
    const float frameRate = NearestFrameRate(capabilities);

    std::vector<PerformanceSet> sets(kSetCount);
    for (int i = 0; i < kSetCount; ++i) {
        PerformanceSet& set = sets[size_t(i)];
        set.AddMode(kSetModes[i]);
        set.captureWidth = capture[i].width;
        set.captureHeight = capture[i].height;
        set.previewWidth = preview[i].width;
        set.previewHeight = preview[i].height;
        set.detectionWidth = detection[i].width;
        set.detectionHeight = detection[i].height;
        set.trackingWidth = tracking[i].width;
        set.trackingHeight = tracking[i].height;
        set.frameRate = frameRate;
        set.calibration = ComputeDefaultCalibration(capture[i].width, capture[i].height);
        set.renderMethod = defaultRenderMethod_;
    }
    document.ReplacePerformanceSets(std::move(sets));
}

CalibrationEntry DefaultDeviceProfileSettings::ComputeDefaultCalibration(int32_t width, int32_t height) const
{
    CalibrationEntry calibration;
    calibration.principalPoint[0] = float(width) * 0.5f;
    calibration.principalPoint[1] = float(height) * 0.5f;
    const float focal = float(std::max(width, height)) * focalLengthFactor_;
    calibration.focalLength[0] = focal;
    calibration.focalLength[1] = focal;
    calibration.width = width;
    calibration.height = height;
    return calibration;
}

DeviceProfile* NewBuiltInProfileDocument()
{
    auto* document = new DeviceProfile();
    document->version = 0.0f;
    document->deviceName = KitString("default");
    auto entry = std::make_unique<CameraEntry>();
    entry->AddDirection(kCameraDirectionAny);
    document->cameraEntries.push_back(std::move(entry));
    return document;
}

}  // namespace ZEDI::Kit
