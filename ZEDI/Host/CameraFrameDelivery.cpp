#include "ZEDI/Host/CameraModule.h"

#include "Platform/Capture/CapturePixelPacking.h"
#include "ZEDI/Host/KitCaptureFormatTable.h"
#include "ZEDI/Kernels/PixelConverterNV12.h"
#include "ZEDI/Kernels/StageTimers.h"

#include <algorithm>

// Sections: converters and frame slots, outputs, the delivery of one
// captured frame, frame release, callbacks.

namespace {

int Fail(int32_t code)
{
    KitSetError(code);
    return -1;
}

bool SameScale(ZEDI::Kit::KitScale a, ZEDI::Kit::KitScale b)
{
    return a.x == b.x && a.y == b.y;
}

std::unique_ptr<ZEDI::Kit::PixelConverter> KitCreatePixelConverter(uint32_t sourceFormat, ZEDI::Kit::KitScale scale,
                                                              uint32_t outputFormat)
{
    if (sourceFormat != kKitCameraPixelNv12) {
        return nullptr;
    }
    auto converter = std::make_unique<ZEDI::Kit::PixelConverterNV12>();
    if (!converter->IsSupported(sourceFormat, outputFormat, scale)) {
        return nullptr;
    }
    return converter;
}

CameraInfo* CameraOfFrame(const KitCameraFrame* frame)
{
    return frame == nullptr ? nullptr : KitCameraFromHandle(frame->cameraHandle);
}

}  // namespace

// ---- Converters and frame slots ---------------------------------------------

ZEDI::Kit::PixelConverter* KitCameraFindConverter(CameraInfo& camera, uint32_t sourceFormat, ZEDI::Kit::KitScale scale,
                                             uint32_t outputFormat)
{
    ZEDI::Kit::PixelConverter* found = nullptr;
    for (const std::unique_ptr<ZEDI::Kit::PixelConverter>& converter : camera.pixelConverters) {
        if (converter->IsSupported(sourceFormat, outputFormat, scale)) {
            found = converter.get();
        }
    }
    if (found == nullptr) {
        std::unique_ptr<ZEDI::Kit::PixelConverter> created = KitCreatePixelConverter(sourceFormat, scale, outputFormat);
        if (created != nullptr) {
            found = created.get();
            camera.pixelConverters.push_back(std::move(created));
        }
    }
    return found;
}

int KitCameraBindConverters(CameraInfo& camera)
{
    KitCameraMode mode = {};
    if (KitCameraReadMode(camera, mode) == 0) {
        return 0;
    }
    // The list is emptied under the same lock the delivery converts under.
    KitMutexLock(camera.outputInfoArrayMutex);
    camera.pixelConverters.clear();
    int bound = 0;
    for (const std::unique_ptr<CameraOutputInfo>& output : camera.outputInfoArray) {
        output->pixelConverter = KitCameraFindConverter(camera, mode.pixelFormat, output->scale, output->imgFormat);
        bound |= output->pixelConverter != nullptr ? 1 : 0;
    }
    KitMutexUnlock(camera.outputInfoArrayMutex);
    return bound;
}

void KitCameraInvalidateFrames(CameraInfo& camera)
{
    KitMutexLock(camera.frameInfoArrayMutex);
    for (const std::unique_ptr<CameraFrameInfo>& slot : camera.frameInfoArray) {
        slot->outputDirty = true;
    }
    KitMutexUnlock(camera.frameInfoArrayMutex);
}

// ---- Outputs ----------------------------------------------------------------

CameraOutputInfo* KitCameraAcquireOutput(KitCameraHandle handle, const ZEDI::Kit::KitScale* scale, const uint32_t* format)
{
    if (handle == 0) {
        KitSetError(kKitErrorInvalidHandle);
        return nullptr;
    }
    if (scale == nullptr) {
        KitSetError(kKitErrorInvalidArgument);
        return nullptr;
    }
    CameraInfo* camera = KitCameraFromHandle(handle);
    if (camera == nullptr) {
        return nullptr;
    }
    KitCameraMode mode = {};
    if (KitCameraReadMode(*camera, mode) == 0) {
        KitSetError(kKitErrorFailed);
        return nullptr;
    }
    const uint32_t outputFormat = format != nullptr ? *format : mode.pixelFormat;
    CameraOutputInfo* result = nullptr;
    KitMutexLock(camera->outputInfoArrayMutex);
    for (const std::unique_ptr<CameraOutputInfo>& output : camera->outputInfoArray) {
        if (SameScale(output->scale, *scale) && output->imgFormat == outputFormat) {
            ++output->refCount;
            result = output.get();
            break;
        }
    }
    if (result == nullptr) {
        ZEDI::Kit::PixelConverter* converter = KitCameraFindConverter(*camera, mode.pixelFormat, *scale, outputFormat);
        if (converter == nullptr) {
            KitSetError(kKitErrorInvalidHandle);
        } else {
            camera->outputInfoArray.push_back(
                std::make_unique<CameraOutputInfo>(CameraOutputInfo{handle, 1, *scale, outputFormat, converter}));
            result = camera->outputInfoArray.back().get();
        }
    }
    KitMutexUnlock(camera->outputInfoArrayMutex);
    if (result != nullptr) {
        KitCameraInvalidateFrames(*camera);
    }
    return result;
}

int KitCameraReleaseOutput(CameraOutputInfo* output)
{
    CameraModule* module = KitCameraModule();
    if (output == nullptr || module == nullptr) {
        return Fail(kKitErrorInvalidHandle);
    }
    // The handle is only trusted once a camera is found to hold it.
    for (const std::unique_ptr<CameraInfo>& camera : module->cameraInfoCache) {
        if (KitMutexLock(camera->outputInfoArrayMutex) != 0) {
            return Fail(kKitErrorFailed);
        }
        auto& outputs = camera->outputInfoArray;
        const auto held = std::find_if(outputs.begin(), outputs.end(),
                                       [output](const std::unique_ptr<CameraOutputInfo>& o) { return o.get() == output; });
        const bool found = held != outputs.end();
        const bool removed = found && --output->refCount <= 0;
        if (removed) {
            outputs.erase(held);
        }
        KitMutexUnlock(camera->outputInfoArrayMutex);
        if (removed) {
            KitCameraInvalidateFrames(*camera);
        }
        if (found) {
            return 0;
        }
    }
    return Fail(kKitErrorInvalidHandle);
}

// ---- Delivery of one captured frame -------------------------------------------

CameraFrameInfo* CameraInfo::ChooseFrameSlot(bool& isNew)
{
    for (const std::unique_ptr<CameraFrameInfo>& slot : frameInfoArray) {
        if (slot->refCount == 0) {
            if (slot->outputDirty) {
                slot->cleanCameraFrame();
            }
            isNew = false;
            return slot.get();
        }
    }
    isNew = true;
    return new CameraFrameInfo(Handle());
}

void CameraInfo::RebuildFrameSlot(CameraFrameInfo& slot)
{
    KitMutexLock(outputInfoArrayMutex);
    const uint32_t count = uint32_t(outputInfoArray.size());
    KitMutexUnlock(outputInfoArrayMutex);
    slot.frame->imageCount = count;
    slot.frame->images = nullptr;
    if (count > 0) {
        slot.frame->images = new KitCameraImage*[count];
        for (uint32_t i = 0; i < count; ++i) {
            slot.frame->images[i] = new KitCameraImage{0, 0, kKitCameraPixelNone, nullptr, 0, 0};
        }
    }
    slot.outputDirty = false;
}

void CameraInfo::ConvertOutputs(CameraFrameInfo& slot, const uint8_t* packedFrame)
{
    KitCameraFrame& frame = *slot.frame;
    for (uint32_t i = 0; i < outputInfoArray.size() && i < frame.imageCount; ++i) {
        const CameraOutputInfo& output = *outputInfoArray[i];
        KitCameraImage& image = *frame.images[i];
        if (image.pixels == nullptr) {
            image.width = int32_t(float(imageWidth) * output.scale.x);
            image.height = int32_t(float(imageHeight) * output.scale.y);
            image.format = output.imgFormat;
            image.stride = int32_t(uint32_t(image.width) * KitCameraBitsPerPixel(output.imgFormat) / 8);
            image.bufferSize = uint32_t(image.stride) * uint32_t(image.height);
            image.pixels = new uint8_t[image.bufferSize];
        }
        if (output.pixelConverter != nullptr) {
            output.pixelConverter->Convert(output.imgFormat, packedFrame, int32_t(imageWidth),
                                           int32_t(imageHeight), output.scale, image.pixels);
        }
    }
}

void CameraInfo::DidOutputSampleBuffer(const Capture::SampleBuffer& buffer)
{
    ZEDI::Kit::StageTimerStop(ZEDI::Kit::kStageTimerCameraInterval);
    ZEDI::Kit::StageTimerStart(ZEDI::Kit::kStageTimerCameraInterval);
    if (status.load() != kKitCameraRunning || KitMutexTryLock(quitMutex) != 0) {
        return;
    }
    // The converters read a whole packed frame of the buffer's size.
    if (buffer.dataSize < Capture::PackedFrameBytes(buffer.pixelFormat, buffer.width, buffer.height)) {
        KitMutexUnlock(quitMutex);
        return;
    }
    // The buffer stays the session's until this returns: the outputs convert straight from it.
    ++frameIndex;

    if (KitMutexLock(frameInfoArrayMutex) != 0) {
        KitSetError(kKitErrorFailed);
        KitMutexUnlock(quitMutex);
        return;
    }
    // Images sized for another frame size would be overrun: rebuild every slot.
    if (uint32_t(buffer.width) != imageWidth || uint32_t(buffer.height) != imageHeight) {
        for (const std::unique_ptr<CameraFrameInfo>& slot : frameInfoArray) {
            slot->outputDirty = true;
        }
    }
    bool isNew = false;
    CameraFrameInfo* slot = ChooseFrameSlot(isNew);
    if (slot->outputDirty) {
        imageWidth = uint32_t(buffer.width);
        imageHeight = uint32_t(buffer.height);
        RebuildFrameSlot(*slot);
        if (isNew) {
            frameInfoArray.emplace_back(slot);
        }
    }
    KitMutexLock(callbackArrayMutex);
    slot->refCount = int32_t(cameraCallbackArray.size());
    deliveryCallbacks = cameraCallbackArray;
    delivering = true;
    KitMutexUnlock(callbackArrayMutex);
    slot->frame->frameIndex = frameIndex;
    // On the player's frame clock the picture stands at its frame's time, so
    // that what the trackers time by (keeping a marker alive, predicting a
    // pose) is the same for the same frames at any load.
    slot->frame->timestamp = buffer.presentationSeconds > 0.0 ? buffer.presentationSeconds : KitClockSeconds();
    KitMutexLock(outputInfoArrayMutex);
    ConvertOutputs(*slot, buffer.data);
    KitMutexUnlock(frameInfoArrayMutex);
    KitMutexUnlock(outputInfoArrayMutex);

    for (const CameraCallbackWrapper& callback : deliveryCallbacks) {
        callback.cameraCallback(slot->frame, callback.cameraCallbackData);
    }
    KitMutexLock(callbackArrayMutex);
    delivering = false;
    KitMutexUnlock(callbackArrayMutex);
    KitMutexUnlock(quitMutex);
}

// ---- Frame release ------------------------------------------------------------

int KitCameraReleaseFrame(KitCameraFrame* frame)
{
    if (frame == nullptr) {
        return Fail(kKitErrorInvalidArgument);
    }
    CameraInfo* camera = CameraOfFrame(frame);
    if (camera == nullptr) {
        return Fail(kKitErrorInvalidArgument);
    }
    bool found = false;
    KitMutexLock(camera->frameInfoArrayMutex);
    for (const std::unique_ptr<CameraFrameInfo>& slot : camera->frameInfoArray) {
        if (slot->frame == frame) {
            found = true;
            if (slot->refCount > 0) {
                --slot->refCount;
            }
        }
    }
    KitMutexUnlock(camera->frameInfoArrayMutex);
    return found ? 0 : Fail(kKitErrorInvalidArgument);
}

int KitCameraLockFrames(KitCameraFrame* frame, int lock)
{
    if (frame == nullptr) {
        return Fail(kKitErrorInvalidArgument);
    }
    CameraInfo* camera = CameraOfFrame(frame);
    if (camera == nullptr) {
        return -1;
    }
    return lock ? KitMutexLock(camera->frameInfoArrayMutex) : KitMutexUnlock(camera->frameInfoArrayMutex);
}

// ---- Callbacks ------------------------------------------------------------------
// They never wait for the callback list: while a frame is delivered it is busy.

namespace {

auto FindCallback(std::vector<CameraCallbackWrapper>& callbacks, KitCameraCallback callback)
{
    return std::find_if(callbacks.begin(), callbacks.end(),
                        [callback](const CameraCallbackWrapper& wrapper) { return wrapper.cameraCallback == callback; });
}

// Locks the callback list unless it is busy; a removed callback must not be
// running afterwards.
bool TryTakeCallbacks(CameraInfo& camera)
{
    if (KitMutexTryLock(camera.callbackArrayMutex) != 0) {
        return false;
    }
    if (camera.delivering) {
        KitMutexUnlock(camera.callbackArrayMutex);
        return false;
    }
    return true;
}

}  // namespace

int KitCameraRegisterCallback(KitCameraHandle handle, KitCameraCallback callback, void* userData)
{
    CameraInfo* camera = KitCameraFromHandle(handle);
    if (camera == nullptr) {
        return -1;
    }
    if (callback == nullptr) {
        return Fail(kKitErrorInvalidArgument);
    }
    if (!TryTakeCallbacks(*camera)) {
        return Fail(kKitErrorFailed);
    }
    int result = 0;
    if (FindCallback(camera->cameraCallbackArray, callback) != camera->cameraCallbackArray.end()) {
        result = Fail(kKitErrorInvalidArgument);
    } else {
        camera->cameraCallbackArray.push_back({callback, userData});
    }
    KitMutexUnlock(camera->callbackArrayMutex);
    return result;
}

int KitCameraUnregisterCallback(KitCameraHandle handle, KitCameraCallback callback)
{
    CameraInfo* camera = KitCameraFromHandle(handle);
    if (camera == nullptr) {
        return -1;
    }
    KitMutexLock(camera->frameInfoArrayMutex);
    if (!TryTakeCallbacks(*camera)) {
        KitMutexUnlock(camera->frameInfoArrayMutex);
        return Fail(kKitErrorFailed);
    }
    int result = 0;
    const auto found = FindCallback(camera->cameraCallbackArray, callback);
    if (found == camera->cameraCallbackArray.end()) {
        result = Fail(kKitErrorInvalidArgument);
    } else {
        camera->cameraCallbackArray.erase(found);
        // Frames handed to the removed callback become reusable.
        for (const std::unique_ptr<CameraFrameInfo>& slot : camera->frameInfoArray) {
            if (slot->refCount > 0) {
                --slot->refCount;
            }
        }
    }
    KitMutexUnlock(camera->callbackArrayMutex);
    KitMutexUnlock(camera->frameInfoArrayMutex);
    return result;
}

int KitCameraIsCallbackRegistered(KitCameraHandle handle, KitCameraCallback callback)
{
    CameraInfo* camera = KitCameraFromHandle(handle);
    if (camera == nullptr || !TryTakeCallbacks(*camera)) {
        return 0;
    }
    const bool registered = FindCallback(camera->cameraCallbackArray, callback) != camera->cameraCallbackArray.end();
    KitMutexUnlock(camera->callbackArrayMutex);
    return registered ? 1 : 0;
}
