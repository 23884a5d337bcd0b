#pragma once

// Vocabulary of the host capture layer: device positions, the adjustable
// controls and their modes, capture pixel formats, frame durations and the
// sample buffers a capture session hands to its delegate.

#include <cstddef>
#include <cstdint>

namespace Capture
{
constexpr uint32_t FourCharCode(char a, char b, char c, char d)
{
    return (uint32_t(uint8_t(a)) << 24) | (uint32_t(uint8_t(b)) << 16) | (uint32_t(uint8_t(c)) << 8) |
           uint32_t(uint8_t(d));
}

// Capture pixel formats a video data output can deliver.
inline constexpr uint32_t kPixelFormatNV12 = FourCharCode('4', '2', '0', 'v'); // Y plane, then CbCr pairs
inline constexpr uint32_t kPixelFormatBGRA = FourCharCode('B', 'G', 'R', 'A');

enum class DevicePosition
{
    kUnspecified,
    kBack,
    kFront
};

enum class Control
{
    kTorch,
    kFocus,
    kExposure,
    kWhiteBalance
};
inline constexpr int kControlCount = 4;

// Modes per control; each control's first mode is what a device without
// that control is fixed at.
enum TorchMode : int
{
    kTorchOff = 0,
    kTorchOn = 1,
    kTorchAuto = 2
};
enum FocusMode : int
{
    kFocusLocked = 0,
    kFocusAutoFocus = 1,
    kFocusContinuousAutoFocus = 2
};
enum ExposureMode : int
{
    kExposureLocked = 0,
    kExposureAutoExpose = 1,
    kExposureContinuousAutoExposure = 2
};
enum WhiteBalanceMode : int
{
    kWhiteBalanceLocked = 0,
    kWhiteBalanceAuto = 1,
    kWhiteBalanceContinuous = 2
};

inline constexpr uint32_t ModeBit(int mode) { return 1u << mode; }

// Supported modes per control, one bit per mode (ModeBit).
struct ControlModes
{
    uint32_t supported[kControlCount] = {ModeBit(kTorchOff), ModeBit(kFocusLocked), ModeBit(kExposureLocked),
                                         ModeBit(kWhiteBalanceLocked)};
};

// value / timescale seconds.
struct FrameDuration
{
    int64_t value = 1;
    int32_t timescale = 30;

    bool operator==(const FrameDuration&) const = default;
};

struct FrameSize
{
    int32_t width = 0;
    int32_t height = 0;

    bool operator==(const FrameSize&) const = default;
};

// One captured picture. The planes lie one after the other from data on,
// rows packed (stride = width bytes per plane row for NV12, 4 x width for BGRA).
struct SampleBuffer
{
    int32_t width = 0;
    int32_t height = 0;
    uint32_t pixelFormat = 0;
    const uint8_t* data = nullptr;
    size_t dataSize = 0;
    int64_t sequenceNumber = 0; // position in the source, counting from 0
    // When the picture stands, in seconds since the epoch: on the player's
    // frame clock its frame's time, a thirtieth of a second after the one
    // before; 0 on the wall clock, where a picture stands when it arrives.
    double presentationSeconds = 0.0;
};

// Receives sample buffers on the session's capture thread, one at a time;
// the buffer is valid only during the call.
class SampleBufferDelegate
{
public:
    virtual ~SampleBufferDelegate() = default;
    virtual void DidOutputSampleBuffer(const SampleBuffer& buffer) = 0;
};
} // namespace Capture
