#include "ZEDI/Host/CameraInfo.h"

#include <bit>

namespace {

struct ValueMode {
    uint32_t value;
    int mode;
};

// Reading a mode back takes the first row with it: locked focus reads as "fixed".
const ValueMode kTorchValues[] = {
    {kKitCameraTorchOff, Capture::kTorchOff},
    {kKitCameraTorchOn, Capture::kTorchOn},
    {kKitCameraTorchAuto, Capture::kTorchAuto},
};
const ValueMode kFocusValues[] = {
    {kKitCameraFocusFixed, Capture::kFocusLocked},
    {kKitCameraFocusNormal, Capture::kFocusLocked},
    {kKitCameraFocusTriggerAuto, Capture::kFocusAutoFocus},
    {kKitCameraFocusContinuousAuto, Capture::kFocusContinuousAutoFocus},
    {kKitCameraFocusMacro, Capture::kFocusLocked},
    {kKitCameraFocusInfinity, Capture::kFocusLocked},
};
const ValueMode kExposureValues[] = {
    {kKitCameraExposureLocked, Capture::kExposureLocked},
    {kKitCameraExposureAuto, Capture::kExposureAutoExpose},
    {kKitCameraExposureContinuous, Capture::kExposureContinuousAutoExposure},
};
const ValueMode kWhiteBalanceValues[] = {
    {kKitCameraWhiteBalanceLocked, Capture::kWhiteBalanceLocked},
    {kKitCameraWhiteBalanceAuto, Capture::kWhiteBalanceAuto},
    {kKitCameraWhiteBalanceContinuous, Capture::kWhiteBalanceContinuous},
};

// A value outside the parameter's rows selects the parameter's first mode.
template <size_t N>
int ModeOfValue(const ValueMode (&rows)[N], uint32_t value)
{
    for (const ValueMode& row : rows) {
        if (row.value == value) {
            return row.mode;
        }
    }
    return 0;
}

template <size_t N>
int ValueOfMode(const ValueMode (&rows)[N], int mode, uint32_t* value)
{
    for (const ValueMode& row : rows) {
        if (row.mode == mode) {
            *value = row.value;
            return 0;
        }
    }
    return -1;
}

uint32_t DirectionOf(Capture::DevicePosition position)
{
    switch (position) {
        case Capture::DevicePosition::kBack:
            return kKitCameraDirectionBack;
        case Capture::DevicePosition::kFront:
            return kKitCameraDirectionFront;
        case Capture::DevicePosition::kUnspecified:
            break;
    }
    return kKitCameraDirectionDefault;
}

}  // namespace

CameraFrameInfo::CameraFrameInfo(KitCameraHandle handle) : frame(new KitCameraFrame{handle, 0, 0.0, 0, nullptr})
{
}

CameraFrameInfo::~CameraFrameInfo()
{
    cleanCameraFrame();
    delete frame;
}

void CameraFrameInfo::cleanCameraFrame()
{
    for (uint32_t i = 0; i < frame->imageCount; ++i) {
        delete[] frame->images[i]->pixels;
        delete frame->images[i];
    }
    delete[] frame->images;
    frame->images = nullptr;
    frame->imageCount = 0;
}

CameraInfo::CameraInfo(std::shared_ptr<Capture::Device> captureDevice, int32_t index)
    : deviceIndex(index),
      direction(DirectionOf(captureDevice->GetPosition())),
      outputInfoArrayMutex(KitMutexCreate()),
      frameInfoArrayMutex(KitMutexCreate()),
      callbackArrayMutex(KitMutexCreate()),
      quitMutex(KitMutexCreate()),
      device(std::move(captureDevice))
{
}

CameraInfo::~CameraInfo()
{
    // No delivery may run into the members below while they go.
    if (captureSession != nullptr) {
        captureSession->StopRunning();
    }
    if (captureOutput != nullptr) {
        captureOutput->SetSampleBufferDelegate(nullptr);
    }
    frameInfoArray.clear();
    KitMutexDestroy(outputInfoArrayMutex);
    KitMutexDestroy(frameInfoArrayMutex);
    KitMutexDestroy(callbackArrayMutex);
    KitMutexDestroy(quitMutex);
}

bool CameraInfo::setCapabilityBit(uint32_t paramType, uint32_t code, bool value)
{
    uint32_t* mask = nullptr;
    uint32_t category = 0x20000000;
    switch (paramType) {
        case 0:
            mask = &paramValues;
            category = 0x30000000;
            break;
        case 1:
            mask = &paramsSettable;
            break;
        case 2:
            mask = &paramsQueryable;
            break;
        default:
            return value;
    }
    const uint32_t bare = code & ~category;
    if (bare == 0) {
        return value;
    }
    const uint32_t bit = uint32_t(std::bit_width(bare) - 1);
    if (value) {
        *mask |= 1u << bit;
    } else {
        *mask &= ~(1u << bit);
    }
    return value;
}

int CameraInfo::SetControlMode(Capture::Control control, int mode)
{
    if (!device->LockForConfiguration()) {
        return 0;
    }
    const int result = device->SetMode(control, mode) ? 0 : -1;
    device->UnlockForConfiguration();
    return result;
}

int CameraInfo::setTorchMode(uint32_t value)
{
    return SetControlMode(Capture::Control::kTorch, ModeOfValue(kTorchValues, value));
}

int CameraInfo::setFocusMode(uint32_t value)
{
    return SetControlMode(Capture::Control::kFocus, ModeOfValue(kFocusValues, value));
}

int CameraInfo::setExposureMode(uint32_t value)
{
    return SetControlMode(Capture::Control::kExposure, ModeOfValue(kExposureValues, value));
}

int CameraInfo::setWhiteBalanceMode(uint32_t value)
{
    return SetControlMode(Capture::Control::kWhiteBalance, ModeOfValue(kWhiteBalanceValues, value));
}

int CameraInfo::getTorchMode(uint32_t* value) const
{
    return ValueOfMode(kTorchValues, device->GetMode(Capture::Control::kTorch), value);
}

int CameraInfo::getFocusMode(uint32_t* value) const
{
    return ValueOfMode(kFocusValues, device->GetMode(Capture::Control::kFocus), value);
}

int CameraInfo::getExposureMode(uint32_t* value) const
{
    return ValueOfMode(kExposureValues, device->GetMode(Capture::Control::kExposure), value);
}

int CameraInfo::getWhiteBalanceMode(uint32_t* value) const
{
    return ValueOfMode(kWhiteBalanceValues, device->GetMode(Capture::Control::kWhiteBalance), value);
}
