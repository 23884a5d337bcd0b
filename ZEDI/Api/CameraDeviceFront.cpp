#include "ZEDI/Api/CameraDeviceFront.h"

#include "ZEDI/Api/StateUpdater.h"

#include "ZEDI/Base/KitImage.h"
#include "ZEDI/Base/KitLogger.h"
#include "ZEDI/Camera/CameraDevice.h"
#include "ZEDI/Camera/CameraDeviceRegistry.h"
#include "ZEDI/Features/KitCameraModel.h"
#include "ZEDI/Analytics/AnalyticsLogCalls.h"
#include "ZEDI/Analytics/AnalyticsTrackableRegistry.h"

namespace ZEDI {

namespace {

struct FormatEntry {
    int32_t format;
    uint32_t internalFormat;
};

constexpr FormatEntry kFormats[] = {
    {kPixelFormatRGB565, kKitPixelRgb565},
    {kPixelFormatRGB888, kKitPixelRgb888},
    {kPixelFormatGray, kKitPixelGrey8},
    {kPixelFormatYUV, kKitPixelPlanar12A},
};

const FormatEntry* FindFormat(int32_t format)
{
    for (const FormatEntry& entry : kFormats) {
        if (entry.format == format) {
            return &entry;
        }
    }
    return nullptr;
}

Vec2F Pair(float first, float second)
{
    return {{first, second}};
}

}  // namespace

Vec2F CameraCalibrationFront::getSize() const
{
    return calibration_ == nullptr ? Vec2F() : Pair(calibration_->imageWidth, calibration_->imageHeight);
}

Vec2F CameraCalibrationFront::getFocalLength() const
{
    return calibration_ == nullptr ? Vec2F() : Pair(calibration_->fx, calibration_->fy);
}

Vec2F CameraCalibrationFront::getPrincipalPoint() const
{
    return calibration_ == nullptr ? Vec2F() : Pair(calibration_->cx, calibration_->cy);
}

Vec4F CameraCalibrationFront::getDistortionParameters() const
{
    if (calibration_ == nullptr) {
        return {};
    }
    const float* d = calibration_->distortion;
    return {{d[0], d[1], d[2], d[3]}};
}

CameraDevice& CameraDevice::getInstance()
{
    static CameraDeviceFront* instance = new CameraDeviceFront();
    return *instance;
}

bool CameraDeviceFront::init()
{
    if (camera_ != nullptr) {
        deinit();
    }
    camera_ = CurrentCamera();
    if (camera_ == nullptr) {
        GetKitLogger()->Error("Failed to initialize because this device has no valid camera.");
        return false;
    }
    delete calibration_;
    calibration_ = new CameraCalibrationFront(camera_->getCalibration());
    selectedMode_ = -1;
    return camera_->init();
}

bool CameraDeviceFront::deinit()
{
    bool result = true;
    if (camera_ != nullptr) {
        result = camera_->deinit();
        StateUpdater::getInstance().resetState();
    }
    camera_ = nullptr;
    return result;
}

bool CameraDeviceFront::start()
{
    if (camera_ == nullptr) {
        return false;
    }
    const Kit::KitVideoModeInfo mode = camera_->getVideoMode(camera_->getSelectedVideoMode());
    Kit::LogCameraStart(255, uint16_t(mode.width), uint16_t(mode.height), uint8_t(mode.firstModeValue),
                        uint8_t(mode.secondModeValue));
    return camera_->start();
}

bool CameraDeviceFront::stop()
{
    if (camera_ == nullptr) {
        return false;
    }
    const bool stopped = camera_->stop();
    Kit::LogCameraStop();
    Kit::AnalyticsTrackableRegistry::getInstance().clear();
    return stopped;
}

int32_t CameraDeviceFront::getNumVideoModes()
{
    return camera_ == nullptr ? 0 : camera_->getNumVideoModes();
}

VideoMode CameraDeviceFront::getVideoMode(int32_t index)
{
    if (camera_ == nullptr) {
        return {};
    }
    const Kit::KitVideoModeInfo mode = camera_->getVideoMode(index);
    return {mode.width, mode.height, float(mode.frameRate)};
}

bool CameraDeviceFront::selectVideoMode(int32_t index)
{
    if (camera_ == nullptr || !camera_->selectVideoMode(index)) {
        return false;
    }
    selectedMode_ = index;
    return true;
}

const CameraCalibration& CameraDeviceFront::getCameraCalibration()
{
    if (calibration_ != nullptr) {
        return *calibration_;
    }
    GetKitLogger()->Error("CameraDevice::getCameraCalibration(): Failed to get camera calibration because the camera "
                          "is not initialized.");
    static const CameraCalibrationFront empty(nullptr);
    return empty;
}

bool CameraDeviceFront::setFlashTorchMode(bool on)
{
    return camera_ != nullptr && camera_->setFlashTorchMode(on);
}

bool CameraDeviceFront::setFocusMode(int32_t mode)
{
    return camera_ != nullptr && camera_->setFocusMode(mode);
}

Kit::CameraDeviceImpl* CurrentCamera()
{
    return Kit::GetCameraDeviceRegistry()->getCamera(Kit::CameraDeviceRegistry::kDefaultCameraKey);
}

uint32_t InternalPixelFormat(int32_t format)
{
    const FormatEntry* entry = FindFormat(format);
    return entry == nullptr ? kKitPixelUnknown : entry->internalFormat;
}

int32_t PublicPixelFormat(uint32_t internalFormat)
{
    if (internalFormat == kKitPixelPlanar12B) {
        return kPixelFormatYUV;
    }
    for (const FormatEntry& entry : kFormats) {
        if (entry.internalFormat == internalFormat) {
            return entry.format;
        }
    }
    return kPixelFormatUnknown;
}

bool setFrameFormat(int32_t format, bool enabled)
{
    Kit::CameraDeviceImpl* camera = CurrentCamera();
    return camera != nullptr && camera->setFrameFormat(InternalPixelFormat(format), enabled);
}

int32_t getBitsPerPixel(int32_t format)
{
    return int32_t(PixelFormatBitsPerPixel(InternalPixelFormat(format)));
}

int32_t getBufferSize(int32_t width, int32_t height, int32_t format)
{
    return int32_t(int64_t(width) * height * getBitsPerPixel(format) / 8);
}

}  // namespace ZEDI
