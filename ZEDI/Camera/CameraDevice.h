#pragma once
// The library's handle on one device camera: opening it creates the camera's
// "Camera" node in the shared processing graph (through its camera context),
// opens the capture layer's camera behind it, publishes the calibration into
// the graph's attribute store, and starts and stops the capture.

#include "ZEDI/Base/KitString.h"
#include "ZEDI/Base/KitTypeRegistry.h"
#include "ZEDI/Host/KitCamera.h"
#include "ZEDI/Features/KitCameraModel.h"

#include <cstdint>

namespace ZEDI::Kit {

class CameraContext;
class CameraDeviceImpl;
class ActiveDeviceProfile;
class GraphCore;
class INode;

struct KitVideoModeInfo {
    int32_t width;
    int32_t height;
    int32_t frameRate;
    int32_t firstModeValue;
    int32_t secondModeValue;
};

enum KitFocusMode : int32_t {
    kKitFocusModeNormal = 0,
    kKitFocusModeTriggerAuto = 1,
    kKitFocusModeContinuousAuto = 2,
    kKitFocusModeInfinity = 3,
    kKitFocusModeMacro = 4,
};

// What the tracking core asks of a camera device.
class CameraNodeProvider {
public:
    virtual INode* createCameraNode(GraphCore* graph) = 0;
    virtual CameraDeviceImpl* getCameraDevice() = 0;

protected:
    ~CameraNodeProvider() = default;
};

class CameraDevice : public BaseType {
    KIT_DECLARE_TYPE();

public:
    virtual bool init() = 0;
    virtual bool deinit() = 0;
    virtual bool start() = 0;
    virtual bool stop() = 0;
    virtual int32_t getNumVideoModes() = 0;
    virtual KitVideoModeInfo getVideoMode(int32_t index) = 0;
    virtual bool selectVideoMode(int32_t index) = 0;
    virtual const KitCameraModel* getCalibration() const = 0;
    virtual bool setFlashTorchMode(bool on) = 0;
    virtual bool setFocusMode(int32_t mode) = 0;
    virtual bool setFrameFormat(uint32_t format, bool enabled) = 0;
};

class CameraDeviceImpl : public CameraDevice, public CameraNodeProvider {
    KIT_DECLARE_TYPE();

public:
    // The profile is not owned and may be none.
    CameraDeviceImpl(const KitCameraDescription& description, const char* name, ActiveDeviceProfile* profile);
    // Neither stops the capture nor touches the context.
    ~CameraDeviceImpl() override = default;

    bool init() override;
    bool deinit() override;
    bool start() override;
    bool stop() override;
    int32_t getNumVideoModes() override;
    KitVideoModeInfo getVideoMode(int32_t index) override;
    // -1 selects the camera node's default mode.
    bool selectVideoMode(int32_t index) override;
    // -1 before the camera is initialised.
    int32_t getSelectedVideoMode();
    const KitCameraModel* getCalibration() const override { return &calibration_; }
    bool setFlashTorchMode(bool on) override;
    bool setFocusMode(int32_t mode) override;
    bool setFrameFormat(uint32_t format, bool enabled) override;
    INode* createCameraNode(GraphCore* graph) override;
    CameraDeviceImpl* getCameraDevice() override { return this; }
    // The rendering view's rotation code, 0 without the platform extension.
    virtual int32_t getRenderViewRotation();

    const KitCameraDescription& getDescription() const { return description_; }
    const KitString& getName() const { return name_; }
    void setDeviceProfile(ActiveDeviceProfile* profile) { deviceProfile_ = profile; }
    bool isStarted() const { return started_; }
    // Started, but its capture broke down for good: no frame comes any more.
    bool hasFailed() const;
    bool isTorchSupported() const { return torchSupported_; }
    bool isAutofocusSupported() const { return autofocusSupported_; }
    bool isFocusSupported() const { return focusSupported_; }

private:
    void detectCapabilities();
    void publishCalibration(GraphCore* graph, const float size[2], const float principal[2], const float focal[2],
                            const float distortion[4]);
    void withdrawCalibration(GraphCore* graph);

    CameraContext* context_ = nullptr;
    KitCameraDescription description_;
    KitCameraModel calibration_;
    KitString name_;
    ActiveDeviceProfile* deviceProfile_;
    bool started_ = false;
    uintptr_t cameraHandle_ = 0;
    bool torchSupported_ = false;
    bool autofocusSupported_ = false;
    bool focusSupported_ = false;
};

}  // namespace ZEDI::Kit
