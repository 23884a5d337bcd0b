#include "ZEDI/Profiles/ActiveDeviceProfile.h"

#include "ZEDI/Base/KitMemory.h"
#include "ZEDI/Camera/KitCamera.h"

#include <algorithm>

namespace ZEDI {

DeviceProfileMode::DeviceProfileMode(DeviceProfileModeSize size, uint32_t pixelFormat, uint32_t kind,
                                     const char* presetName, DeviceProfileCalibration calibration,
                                     uint32_t videoFormat)
    : size_(size),
      pixelFormat_(pixelFormat),
      kind_(kind),
      presetName_(presetName),
      calibration_(calibration),
      videoFormat_(videoFormat),
      captureSize_{size.width, size.height},
      backgroundSize_{size.width, size.height}
{
}

const DeviceProfileMode* DeviceProfileModeList::getEntry(uint32_t index) const
{
    return index < modes_.size() ? &modes_[index] : nullptr;
}

bool DeviceProfileModeList::select(uint32_t index)
{
    if (index >= modes_.size()) {
        return false;
    }
    selection_ = int32_t(index);
    return true;
}

DeviceProfileCamera::DeviceProfileCamera(int32_t index, uint32_t direction, std::vector<uint32_t> supportedValues)
    : index_(index), direction_(direction), supportedValues_(std::move(supportedValues))
{
}

bool DeviceProfileCamera::isValueSupported(uint32_t value) const
{
    return std::find(supportedValues_.begin(), supportedValues_.end(), value) != supportedValues_.end();
}

const DeviceProfileMode* DeviceProfileCamera::getCurrentMode() const
{
    return modes_.getEntry(uint32_t(modes_.getSelection()));
}

bool ActiveDeviceProfile::getCameraList(uint32_t* count, KitCameraDescription** descriptions) const
{
    *count = 0;
    *descriptions = nullptr;
    if (cameras_.empty()) {
        return false;
    }
    auto* list = static_cast<KitCameraDescription*>(KitMalloc(sizeof(KitCameraDescription) * cameras_.size()));
    if (list == nullptr) {
        return false;
    }
    for (size_t i = 0; i < cameras_.size(); ++i) {
        list[i] = {cameras_[i].getIndex(), cameras_[i].getDirection(), kKitCameraType, nullptr, 0};
    }
    *count = uint32_t(cameras_.size());
    *descriptions = list;
    return true;
}

int32_t ActiveDeviceProfile::getCameraEntryIndex(const KitCameraDescription* description) const
{
    if (description == nullptr) {
        return -1;
    }
    for (size_t i = 0; i < cameras_.size(); ++i) {
        if (cameras_[i].getIndex() == description->index) {
            return int32_t(i);
        }
    }
    return -1;
}

DeviceProfileCamera* ActiveDeviceProfile::getCameraEntryAt(int32_t index)
{
    return index >= 0 && size_t(index) < cameras_.size() ? &cameras_[size_t(index)] : nullptr;
}

DeviceProfileCamera* ActiveDeviceProfile::getCameraEntry(const KitCameraDescription* description)
{
    return getCameraEntryAt(getCameraEntryIndex(description));
}

int32_t ActiveDeviceProfile::getCameraKey(uintptr_t cameraHandle) const
{
    if (cameraHandle < kKitCameraHandleBase) {
        return -1;
    }
    const KitCameraDescription description = {int32_t(cameraHandle - kKitCameraHandleBase), 0, 0, nullptr, 0};
    return getCameraEntryIndex(&description);
}

DeviceProfileModeList* ActiveDeviceProfile::getVideoModes(int32_t key)
{
    DeviceProfileCamera* camera = getCameraEntryAt(key);
    return camera == nullptr ? nullptr : camera->getModeList();
}

ActiveDeviceProfile* CreateBuiltInDeviceProfile()
{
    static constexpr DeviceProfileCalibration kVga = {{319.5f, 239.5f}, {540.0f, 540.0f}, {0.0f, 0.0f, 0.0f, 0.0f},
                                                      640, 480};
    static constexpr DeviceProfileCalibration kMedium = {{239.5f, 179.5f}, {405.0f, 405.0f}, {0.0f, 0.0f, 0.0f, 0.0f},
                                                         480, 360};
    auto* profile = new ActiveDeviceProfile();
    DeviceProfileCamera back(0, kKitCameraDirectionBack,
                             {kKitCameraTorchOff, kKitCameraTorchOn, kKitCameraFocusNormal, kKitCameraFocusTriggerAuto,
                              kKitCameraFocusContinuousAuto, kKitCameraFocusInfinity, kKitCameraFocusMacro});
    DeviceProfileCamera front(1, kKitCameraDirectionFront, {});
    for (DeviceProfileCamera* camera : {&back, &front}) {
        camera->getModeList()->append(DeviceProfileMode({640, 480, 30}, kKitCameraPixelNv12, 0,
                                                        "AVCaptureSessionPreset640x480", kVga, kKitCameraPixelRgb565));
        camera->getModeList()->append(DeviceProfileMode({480, 360, 30}, kKitCameraPixelNv12, 0,
                                                        "AVCaptureSessionPresetMedium", kMedium,
                                                        kKitCameraPixelRgb565));
    }
    profile->appendCamera(back);
    profile->appendCamera(front);
    return profile;
}

}  // namespace ZEDI
