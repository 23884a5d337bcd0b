#pragma once

// Where a capture device's pictures come from: an image sequence on disk or
// a video4linux device. A session drives one source from its capture thread;
// tests may hand a device any source of their own.

#include "Platform/Capture/CaptureTypes.h"

#include <string>
#include <vector>

namespace Capture
{
enum class ReadResult
{
    kFrame,  // the buffer holds a new packed frame
    kRetry,  // nothing yet; ask again
    kEnd,    // the source has no more frames
    kFailed  // the source broke down
};

class FrameSource
{
public:
    virtual ~FrameSource() = default;

    virtual std::string GetName() const = 0;
    virtual bool SupportsFrameSize(FrameSize size) const = 0;
    // The size that the "High" and "Photo" presets select.
    virtual FrameSize GetLargestFrameSize() const = 0;
    // The frames per second the source offers, in its own order; none for a
    // source that runs at whatever rate it is asked for.
    virtual std::vector<float> GetFrameRates() const { return {}; }
    virtual ControlModes GetControlModes() const = 0;
    // True when the control is applied; the device has checked the mode is supported.
    virtual bool ApplyControl(Control control, int mode) = 0;

    // A source that waits for its hardware paces itself; the session paces
    // the others at the frame duration.
    virtual bool IsSelfPaced() const = 0;
    virtual bool Begin(FrameSize size, FrameDuration duration) = 0;
    // Writes one packed frame of the begun size in pixelFormat (kPixelFormatNV12
    // or kPixelFormatBGRA) and its position in the source.
    virtual ReadResult ReadFrame(uint32_t pixelFormat, std::vector<uint8_t>& frame, int64_t& sequenceNumber) = 0;
    virtual void End() = 0;
};
} // namespace Capture
