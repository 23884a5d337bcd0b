#pragma once
// The public camera: the device singleton, its calibration and video modes,
// the public pixel formats and the frame-format switch.

#include "ZEDI/Include/Vectors.h"

#include <cstdint>

namespace ZEDI {

// Public pixel formats.
constexpr int32_t kPixelFormatUnknown = 0;
constexpr int32_t kPixelFormatRGB565 = 1;
constexpr int32_t kPixelFormatRGB888 = 2;
constexpr int32_t kPixelFormatGray = 4;
constexpr int32_t kPixelFormatYUV = 8;

struct VideoMode {
    int32_t width = 0;
    int32_t height = 0;
    float frameRate = 0.0f;
};

// Zeros for a camera that was never initialised.
class CameraCalibration {
public:
    virtual Vec2F getSize() const = 0;
    virtual Vec2F getFocalLength() const = 0;
    virtual Vec2F getPrincipalPoint() const = 0;
    virtual Vec4F getDistortionParameters() const = 0;

protected:
    ~CameraCalibration() = default;
};

// Main thread only. Without an internal camera every operation answers
// false, 0 or zeros.
class CameraDevice {
public:
    static CameraDevice& getInstance();

    virtual bool init() = 0;
    // True also when nothing was initialised.
    virtual bool deinit() = 0;
    virtual bool start() = 0;
    virtual bool stop() = 0;
    virtual int32_t getNumVideoModes() = 0;
    virtual VideoMode getVideoMode(int32_t index) = 0;
    virtual bool selectVideoMode(int32_t index) = 0;
    virtual const CameraCalibration& getCameraCalibration() = 0;
    virtual bool setFlashTorchMode(bool on) = 0;
    virtual bool setFocusMode(int32_t mode) = 0;

protected:
    ~CameraDevice() = default;
};

// Asks the current camera to deliver (or stop delivering) frames in a format.
bool setFrameFormat(int32_t format, bool enabled);
int32_t getBitsPerPixel(int32_t format);
// width x height x bits / 8; 0 for an unknown format.
int32_t getBufferSize(int32_t width, int32_t height, int32_t format);

}  // namespace ZEDI
