#pragma once
// The public camera device over the registry's default camera, and the
// calibration object over that camera's internal calibration.

#include "ZEDI/Include/CameraDevice.h"

struct KitCameraModel;

namespace ZEDI {

namespace Kit {
class CameraDeviceImpl;
}

class CameraCalibrationFront final : public CameraCalibration {
public:
    explicit CameraCalibrationFront(const KitCameraModel* calibration) : calibration_(calibration) {}
    virtual ~CameraCalibrationFront() = default;

    Vec2F getSize() const override;
    Vec2F getFocalLength() const override;
    Vec2F getPrincipalPoint() const override;
    Vec4F getDistortionParameters() const override;
    const KitCameraModel* getInternalCalibration() const { return calibration_; }

private:
    const KitCameraModel* calibration_;
};

class CameraDeviceFront final : public CameraDevice {
public:
    CameraDeviceFront() = default;
    CameraDeviceFront(const CameraDeviceFront&) = delete;
    CameraDeviceFront& operator=(const CameraDeviceFront&) = delete;

    bool init() override;
    bool deinit() override;
    bool start() override;
    bool stop() override;
    int32_t getNumVideoModes() override;
    VideoMode getVideoMode(int32_t index) override;
    bool selectVideoMode(int32_t index) override;
    const CameraCalibration& getCameraCalibration() override;
    bool setFlashTorchMode(bool on) override;
    bool setFocusMode(int32_t mode) override;

    int32_t getSelectedVideoModeIndex() const { return selectedMode_; }

private:
    Kit::CameraDeviceImpl* camera_ = nullptr;
    CameraCalibrationFront* calibration_ = nullptr;
    int32_t selectedMode_ = -1;
};

// The camera registry's default camera, or null.
Kit::CameraDeviceImpl* CurrentCamera();

// Internal format code of the camera layer for a public format (none for an unknown one).
uint32_t InternalPixelFormat(int32_t format);
// Public format of an internal code (both YUV orders read as YUV).
int32_t PublicPixelFormat(uint32_t internalFormat);

}  // namespace ZEDI
