#pragma once

// One camera of the camera module: its capture session with its device,
// input and output, its parameters and capability masks, and what frame
// delivery keeps: the copy of the last captured frame, the outputs, the
// reusable frame slots, the callbacks and their four mutexes.
//
// Lock order: quitMutex, frameInfoArrayMutex, callbackArrayMutex,
// outputInfoArrayMutex. The outputs' converters belong to the camera and
// change only under outputInfoArrayMutex. Frame callbacks run with only
// quitMutex held, since they take graph and tracker locks and release frames.

#include "Platform/Capture/CaptureSession.h"
#include "ZEDI/Host/KitCamera.h"
#include "ZEDI/Platform/KitPlatform.h"

#include <atomic>
#include <memory>
#include <vector>

class CameraOutputInfo {
public:
    KitCameraHandle cameraHandle = 0;
    int32_t refCount = 0;
    ZEDI::Kit::KitScale scale = {1.0f, 1.0f};
    uint32_t imgFormat = kKitCameraPixelNone;
    ZEDI::Kit::PixelConverter* pixelConverter = nullptr;  // owned by the camera's converter list
};

// A reusable frame slot.
class CameraFrameInfo {
public:
    explicit CameraFrameInfo(KitCameraHandle handle);
    ~CameraFrameInfo();
    CameraFrameInfo(const CameraFrameInfo&) = delete;
    CameraFrameInfo& operator=(const CameraFrameInfo&) = delete;

    // Releases every image buffer, image record and the image array.
    void cleanCameraFrame();

    int32_t refCount = 0;  // callbacks that still hold the frame
    bool outputDirty = true;
    KitCameraFrame* frame;
};

struct CameraCallbackWrapper {
    KitCameraCallback cameraCallback;
    void* cameraCallbackData;
};

class CameraInfo final : public Capture::SampleBufferDelegate {
public:
    // initWithDevice:atIndex:
    CameraInfo(std::shared_ptr<Capture::Device> device, int32_t index);
    ~CameraInfo() override;
    CameraInfo(const CameraInfo&) = delete;
    CameraInfo& operator=(const CameraInfo&) = delete;

    KitCameraHandle Handle() const { return KitCameraHandle(deviceIndex) + kKitCameraHandleBase; }

    // Type 2 queryable, 1 settable, 0 value; answers value.
    bool setCapabilityBit(uint32_t paramType, uint32_t code, bool value);

    // Setters answer 0 when set (or when the configuration lock is refused),
    // -1 for a mode the device does not support; getters write the library value.
    int setTorchMode(uint32_t value);
    int setFocusMode(uint32_t value);
    int setExposureMode(uint32_t value);
    int setWhiteBalanceMode(uint32_t value);
    int getTorchMode(uint32_t* value) const;
    int getFocusMode(uint32_t* value) const;
    int getExposureMode(uint32_t* value) const;
    int getWhiteBalanceMode(uint32_t* value) const;

    // captureOutput:didOutputSampleBuffer:fromConnection:, on the capture thread.
    void DidOutputSampleBuffer(const Capture::SampleBuffer& buffer) override;

    int32_t deviceIndex;
    std::atomic<uint32_t> status{kKitCameraClosed};  // read by the capture thread
    uint32_t direction;
    uint32_t type = kKitCameraType;
    uint32_t sizeCustomData = 0;
    void* customData = nullptr;
    KitMutexHandle* outputInfoArrayMutex;
    KitMutexHandle* frameInfoArrayMutex;
    KitMutexHandle* callbackArrayMutex;
    KitMutexHandle* quitMutex;
    uint32_t imageWidth = 0;
    uint32_t imageHeight = 0;

    std::shared_ptr<Capture::Device> device;  // the module's device at deviceIndex
    std::shared_ptr<Capture::Device> captureCamera;
    std::unique_ptr<Capture::Session> captureSession;
    std::shared_ptr<Capture::Device> captureInput;  // set once the session took it
    std::shared_ptr<Capture::VideoDataOutput> captureOutput;
    bool captureOutputAdded = false;

    std::vector<CameraCallbackWrapper> cameraCallbackArray;
    // The callbacks of the frame being delivered, and whether one is: the
    // list is busy until its callbacks have returned. Under callbackArrayMutex.
    std::vector<CameraCallbackWrapper> deliveryCallbacks;
    bool delivering = false;
    std::vector<std::unique_ptr<CameraOutputInfo>> outputInfoArray;
    std::vector<std::unique_ptr<CameraFrameInfo>> frameInfoArray;
    std::vector<std::unique_ptr<ZEDI::Kit::PixelConverter>> pixelConverters;
    int32_t frameIndex = -1;
    uint32_t paramValues = 0;
    uint32_t paramsSettable = 0;
    uint32_t paramsQueryable = 0;

private:
    int SetControlMode(Capture::Control control, int mode);
    CameraFrameInfo* ChooseFrameSlot(bool& isNew);
    void RebuildFrameSlot(CameraFrameInfo& slot);
    // Converts the delivered packed frame into the slot's images.
    void ConvertOutputs(CameraFrameInfo& slot, const uint8_t* packedFrame);
};
