#include "ZEDI/Host/CameraModule.h"

#include "Platform/Capture/CaptureFrameClock.h"

#include "ZEDI/Host/KitCaptureFormatTable.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

// Sections: finding and setting up a camera, modes, the camera functions,
// capabilities and parameters.

namespace {

int Fail(int32_t code)
{
    KitSetError(code);
    return -1;
}

// Zero or unknown handle: code 4; missing argument: code 2.
CameraInfo* CameraWithArgument(KitCameraHandle handle, const void* argument)
{
    if (handle == 0) {
        KitSetError(kKitErrorInvalidHandle);
        return nullptr;
    }
    if (argument == nullptr) {
        KitSetError(kKitErrorInvalidArgument);
        return nullptr;
    }
    return KitCameraFromHandle(handle);
}

bool IsDirection(uint32_t code)
{
    return code == kKitCameraDirectionDefault || code == kKitCameraDirectionBack || code == kKitCameraDirectionFront;
}

}  // namespace

// ---- Finding and setting up a camera ------------------------------------------

int32_t KitCameraFind(const KitCameraSelector& selector)
{
    if (!IsDirection(selector.direction)) {
        return Fail(kKitErrorInvalidArgument);
    }
    CameraModule* module = KitCameraModule();
    const uint32_t count = module == nullptr ? 0 : module->cameraCount;
    for (uint32_t j = 0; j < count; ++j) {
        const CameraInfo& camera = *module->cameraInfoCache[j];
        const bool matches =
            selector.direction == kKitCameraDirectionDefault || camera.direction == selector.direction;
        if (matches && (selector.index < 0 || int32_t(j) == selector.index)) {
            return int32_t(j);
        }
    }
    return Fail(kKitErrorFailed);
}

// A new session's own preset may have no size in the device's size list, or
// one other than the frames its input delivers, so outputs could not be sized
// against its mode; it starts at the first listed preset its input can take.
static void KitCameraStartAtKnownPreset(CameraInfo& camera)
{
    KitCameraImageSizes sizes = {};
    if (KitQueryCameraImageSizes(&sizes) == 0) {
        return;
    }
    for (uint32_t i = 0; i < sizes.count; ++i) {
        if (camera.captureSession->SetSessionPreset(sizes.presetNames[i])) {
            break;
        }
    }
}

bool KitCameraSetupSession(CameraInfo& camera)
{
    if (camera.captureCamera == nullptr) {
        camera.captureCamera = camera.device;
    }
    const bool freshSession = camera.captureSession == nullptr;
    if (freshSession) {
        camera.captureSession = std::make_unique<Capture::Session>();
    }
    bool ok = true;
    if (camera.captureInput == nullptr) {
        if (camera.captureSession->CanAddInput(camera.captureCamera)) {
            camera.captureSession->AddInput(camera.captureCamera);
            camera.captureInput = camera.captureCamera;
        } else {
            KitSetError(kKitErrorFailed);
            ok = false;
        }
    }
    if (camera.captureOutput == nullptr) {
        camera.captureOutput = std::make_shared<Capture::VideoDataOutput>();
        camera.captureOutput->SetAlwaysDiscardsLateVideoFrames(true);
        camera.captureOutput->SetSampleBufferDelegate(&camera);
        camera.captureOutput->SetPixelFormat(Capture::kPixelFormatNV12);
    }
    if (!camera.captureOutputAdded) {
        if (camera.captureSession->CanAddOutput(camera.captureOutput)) {
            camera.captureSession->AddOutput(camera.captureOutput);
            camera.captureOutputAdded = true;
        } else {
            KitSetError(kKitErrorFailed);
            ok = false;
        }
    }
    ok = ok && camera.captureInput != nullptr;
    if (ok && freshSession) {
        KitCameraStartAtKnownPreset(camera);
    }
    return ok;
}

// ---- Modes ------------------------------------------------------------------------

int KitCameraApplyMode(CameraInfo& camera, const KitCameraMode& mode)
{
    if (camera.captureSession == nullptr || camera.captureOutput == nullptr) {
        KitSetError(kKitErrorFailed);
        return 1;
    }
    bool ok = true;
    const uint32_t captureFormat = KitCaptureFormatOfLibraryFormat(mode.pixelFormat);
    if (mode.frameRate != 0.0f) {
        const Capture::FrameDuration duration = {1000, int32_t(mode.frameRate * 1000.0f)};
        if (camera.captureOutput->IsMinFrameDurationSupported()) {
            camera.captureOutput->SetMinFrameDuration(duration);
            camera.captureOutput->SetMaxFrameDuration(duration);
        } else {
            ok = false;
        }
    }
    std::string preset;
    KitCameraImageSizes sizes = {};
    if (mode.presetName != nullptr) {
        preset = mode.presetName;
    } else if (KitQueryCameraImageSizes(&sizes) != 0) {
        for (uint32_t i = 0; i < sizes.count; ++i) {
            if (sizes.sizes[i].width == mode.width && sizes.sizes[i].height == mode.height) {
                preset = sizes.presetNames[i];
                break;
            }
        }
    }
    if (!preset.empty()) {
        if (camera.captureSession->CanSetSessionPreset(preset)) {
            camera.captureSession->SetSessionPreset(preset);
        } else {
            KitSetError(kKitErrorFailed);
            ok = false;
        }
    }
    if (captureFormat != 0 && !camera.captureOutput->SetPixelFormat(captureFormat)) {
        KitSetError(kKitErrorFailed);
        ok = false;
    }
    return ok ? 0 : 1;
}

int KitCameraReadMode(const CameraInfo& camera, KitCameraMode& mode)
{
    if (camera.captureSession == nullptr || camera.captureOutput == nullptr) {
        return 0;
    }
    const std::string preset = camera.captureSession->GetSessionPreset();
    const uint32_t needed = uint32_t(preset.size() + 1);
    if (mode.presetNameCapacity != 0) {
        if (mode.presetName == nullptr || mode.presetNameCapacity < needed) {
            mode.width = mode.height = 0;
            mode.reserved = 0;
            return 0;
        }
        std::memcpy(mode.presetName, preset.c_str(), needed);
    } else {
        mode.presetNameCapacity = needed;
    }
    mode.width = mode.height = 0;
    KitCameraImageSizes sizes = {};
    if (KitQueryCameraImageSizes(&sizes) == 0) {
        return 0;
    }
    // Only names that have a size in this device's list count.
    uint32_t match = 0;
    while (match < sizes.count && preset != sizes.presetNames[match]) {
        ++match;
    }
    if (match == sizes.count) {
        return 0;
    }
    mode.width = sizes.sizes[match].width;
    mode.height = sizes.sizes[match].height;
    mode.pixelFormat = KitLibraryFormatOfCaptureFormat(camera.captureOutput->GetPixelFormat());
    const Capture::FrameDuration duration = camera.captureOutput->GetMinFrameDuration();
    mode.frameRate = duration.value > 0 ? float(int64_t(duration.timescale) / duration.value) : 0.0f;
    mode.reserved = 0;
    return 1;
}

// ---- The camera functions -----------------------------------------------------------

int KitCameraGetDescriptionByIndex(int32_t index, KitCameraDescription* description)
{
    if (description == nullptr) {
        return Fail(kKitErrorInvalidArgument);
    }
    CameraModule* module = KitCameraModule();
    if (module == nullptr || index < 0 || uint32_t(index) >= module->cameraCount) {
        return Fail(kKitErrorInvalidHandle);
    }
    const CameraInfo& camera = *module->cameraInfoCache[uint32_t(index)];
    description->index = index;
    description->direction = camera.direction;
    description->type = camera.type;
    description->customData = camera.customData;
    description->customDataSize = camera.sizeCustomData;
    return 0;
}

int KitCameraGetDescription(KitCameraHandle handle, KitCameraDescription* description)
{
    if (description == nullptr) {
        return Fail(kKitErrorInvalidArgument);
    }
    if (KitCameraFromHandle(handle) == nullptr) {
        return -1;
    }
    return KitCameraGetDescriptionByIndex(int32_t(handle - kKitCameraHandleBase), description);
}

KitCameraHandle KitCameraOpen(const KitCameraSelector* selector, const KitCameraMode* mode)
{
    if (selector == nullptr) {
        KitSetError(kKitErrorInvalidArgument);
        return 0;
    }
    const int32_t position = KitCameraFind(*selector);
    if (position < 0) {
        return 0;
    }
    CameraInfo& camera = *KitCameraModule()->cameraInfoCache[uint32_t(position)];
    if (camera.status.load() != kKitCameraClosed || !KitCameraSetupSession(camera) ||
        (mode != nullptr && KitCameraApplyMode(camera, *mode) != 0)) {
        return 0;
    }
    KitCameraBindConverters(camera);
    KitCameraInvalidateFrames(camera);
    camera.status.store(kKitCameraOpened);
    return camera.Handle();
}

int KitCameraSetMode(KitCameraHandle handle, const KitCameraMode* mode, const void*)
{
    CameraInfo* camera = CameraWithArgument(handle, mode);
    if (camera == nullptr || KitCameraApplyMode(*camera, *mode) != 0) {
        return -1;
    }
    KitCameraBindConverters(*camera);
    KitCameraInvalidateFrames(*camera);
    return 0;
}

int KitCameraGetMode(KitCameraHandle handle, KitCameraMode* mode)
{
    CameraInfo* camera = CameraWithArgument(handle, mode);
    return camera != nullptr && KitCameraReadMode(*camera, *mode) != 0 ? 0 : -1;
}

int KitCameraStart(KitCameraHandle handle)
{
    CameraInfo* camera = KitCameraFromHandle(handle);
    if (camera == nullptr) {
        return -1;
    }
    if (camera->captureSession == nullptr) {
        return Fail(kKitErrorInvalidState);
    }
    if (!camera->captureSession->IsRunning()) {
        // Running before the first frame arrives, so that frame is not dropped.
        const uint32_t previous = camera->status.exchange(kKitCameraRunning);
        if (!camera->captureSession->StartRunning()) {
            camera->status.store(previous);
            return Fail(kKitErrorFailed);
        }
    }
    camera->status.store(kKitCameraRunning);
    return 0;
}

int KitCameraPacedByPlayerFrames()
{
    return Capture::FrameClock::Shared().IsOn() ? 1 : 0;
}

int KitCameraStop(KitCameraHandle handle)
{
    CameraInfo* camera = KitCameraFromHandle(handle);
    if (camera == nullptr) {
        return -1;
    }
    if (camera->captureSession == nullptr || !camera->captureSession->IsRunning()) {
        return 0;
    }
    // A frame callback would wait here for its own delivery.
    if (camera->captureSession->IsCaptureThread()) {
        return Fail(kKitErrorInvalidState);
    }
    KitMutexLock(camera->quitMutex);
    camera->status.store(kKitCameraOpened);
    camera->captureSession->StopRunning();
    KitMutexUnlock(camera->quitMutex);
    return 0;
}

int KitCameraHasFailed(KitCameraHandle handle)
{
    const CameraInfo* camera = KitCameraFromHandle(handle);
    if (camera == nullptr) {
        return -1;
    }
    return camera->captureSession != nullptr && camera->captureSession->HasFailed() ? 1 : 0;
}

int KitCameraClose(KitCameraHandle handle)
{
    CameraInfo* camera = KitCameraFromHandle(handle);
    if (camera == nullptr) {
        return -1;
    }
    camera->status.store(kKitCameraClosed);
    return 0;
}

// ---- Capabilities and parameters ------------------------------------------------------

uint32_t KitCameraProbeFormats(CameraInfo& camera, uint32_t* formats)
{
    uint32_t* list = KitCameraModule()->supportedCameraFormats;
    if (list[0] == kKitCameraPixelNone) {
        // A camera not yet opened is probed on an output of its own.
        Capture::VideoDataOutput spare;
        Capture::VideoDataOutput& output = camera.captureOutput != nullptr ? *camera.captureOutput : spare;
        const uint32_t remembered = output.GetPixelFormat();
        uint32_t count = 0;
        for (const KitCaptureFormatRow& row : KitCaptureFormatTable) {
            if (output.SetPixelFormat(row.captureFormat)) {
                list[count++] = row.libraryFormat;
                list[count] = kKitCameraPixelNone;
            }
        }
        output.SetPixelFormat(remembered);
    }
    uint32_t count = 0;
    for (; list[count] != kKitCameraPixelNone; ++count) {
        if (formats != nullptr) {
            formats[count] = list[count];
        }
    }
    return count;
}

int KitCameraGetCapabilities(KitCameraHandle handle, KitCameraCapabilities* capabilities)
{
    CameraInfo* camera = CameraWithArgument(handle, capabilities);
    if (camera == nullptr) {
        return -1;
    }
    int result = 0;
    KitCameraImageSizes sizes = {};
    capabilities->sizeCount = 0;
    if (KitQueryCameraImageSizes(&sizes) != 0) {
        capabilities->sizeCount = sizes.count;
        if (capabilities->sizes != nullptr) {
            std::memcpy(capabilities->sizes, sizes.sizes, sizeof(KitCameraImageSize) * sizes.count);
        }
    } else {
        result = Fail(kKitErrorFailed);
    }
    const Capture::Device& device = *camera->device;
    const std::vector<float> rates = device.GetSource().GetFrameRates();
    capabilities->frameRateCount = uint32_t(rates.size());
    if (capabilities->frameRates != nullptr) {
        std::copy(rates.begin(), rates.end(), capabilities->frameRates);
    }
    capabilities->formatCount = KitCameraProbeFormats(*camera, capabilities->formats);

    using Capture::Control;
    const auto supports = [&device](Control control, int mode) { return device.IsModeSupported(control, mode); };
    const bool hasTorch = device.HasTorch();
    camera->setCapabilityBit(2, kKitCameraParameterTorch, hasTorch);
    camera->setCapabilityBit(2, kKitCameraParameterFocus, true);
    camera->setCapabilityBit(2, kKitCameraParameterExposure, true);
    camera->setCapabilityBit(2, kKitCameraParameterWhiteBalance, true);
    camera->setCapabilityBit(1, kKitCameraParameterTorch, hasTorch);
    camera->setCapabilityBit(0, kKitCameraTorchOff, supports(Control::kTorch, Capture::kTorchOff));
    camera->setCapabilityBit(0, kKitCameraTorchOn, supports(Control::kTorch, Capture::kTorchOn));
    camera->setCapabilityBit(0, kKitCameraTorchAuto, supports(Control::kTorch, Capture::kTorchAuto));

    camera->setCapabilityBit(0, kKitCameraFocusNormal, true);
    bool settable = camera->setCapabilityBit(0, kKitCameraFocusFixed, supports(Control::kFocus, Capture::kFocusLocked));
    settable |= camera->setCapabilityBit(0, kKitCameraFocusTriggerAuto,
                                         supports(Control::kFocus, Capture::kFocusAutoFocus));
    settable |= camera->setCapabilityBit(0, kKitCameraFocusContinuousAuto,
                                         supports(Control::kFocus, Capture::kFocusContinuousAutoFocus));
    camera->setCapabilityBit(1, kKitCameraParameterFocus, settable);

    settable = camera->setCapabilityBit(0, kKitCameraExposureLocked,
                                        supports(Control::kExposure, Capture::kExposureLocked));
    settable |= camera->setCapabilityBit(0, kKitCameraExposureAuto,
                                         supports(Control::kExposure, Capture::kExposureAutoExpose));
    settable |= camera->setCapabilityBit(0, kKitCameraExposureContinuous,
                                         supports(Control::kExposure, Capture::kExposureContinuousAutoExposure));
    camera->setCapabilityBit(1, kKitCameraParameterExposure, settable);

    camera->setCapabilityBit(0, kKitCameraWhiteBalanceLocked,
                             supports(Control::kWhiteBalance, Capture::kWhiteBalanceLocked));
    settable = camera->setCapabilityBit(0, kKitCameraWhiteBalanceAuto,
                                        supports(Control::kWhiteBalance, Capture::kWhiteBalanceAuto));
    settable |= camera->setCapabilityBit(0, kKitCameraWhiteBalanceContinuous,
                                         supports(Control::kWhiteBalance, Capture::kWhiteBalanceContinuous));
    camera->setCapabilityBit(1, kKitCameraParameterWhiteBalance, settable);

    capabilities->queryable = camera->paramsQueryable;
    capabilities->settable = camera->paramsSettable;
    capabilities->values = camera->paramValues;
    return result;
}

int KitCameraSetParameter(KitCameraHandle handle, uint32_t parameter, const uint32_t* value)
{
    CameraInfo* camera = CameraWithArgument(handle, value);
    if (camera == nullptr) {
        return -1;
    }
    switch (parameter) {
        case kKitCameraParameterTorch:
            return camera->setTorchMode(*value);
        case kKitCameraParameterFocus:
            return camera->setFocusMode(*value);
        case kKitCameraParameterExposure:
            return camera->setExposureMode(*value);
        case kKitCameraParameterWhiteBalance:
            return camera->setWhiteBalanceMode(*value);
        default:
            return -1;
    }
}
