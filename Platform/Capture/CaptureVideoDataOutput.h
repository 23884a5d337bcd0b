#pragma once

// The output of a capture session that hands every captured frame to a
// delegate, in the pixel format and at the frame duration of its settings.
// Settings may change while the session runs; the capture thread reads a
// consistent snapshot for each frame.

#include "Platform/Capture/CaptureTypes.h"

#include <mutex>

namespace Capture
{
struct VideoSettings
{
    uint32_t pixelFormat = kPixelFormatNV12;
    FrameDuration minFrameDuration;
    FrameDuration maxFrameDuration;
    SampleBufferDelegate* delegate = nullptr;
};

class VideoDataOutput
{
public:
    static bool IsPixelFormatSupported(uint32_t pixelFormat);

    void SetAlwaysDiscardsLateVideoFrames(bool discard);
    bool GetAlwaysDiscardsLateVideoFrames() const;
    // The delegate is called on the session's capture thread; null stops delivery.
    void SetSampleBufferDelegate(SampleBufferDelegate* delegate);
    // False, settings unchanged, for a format the output cannot deliver.
    bool SetPixelFormat(uint32_t pixelFormat);
    uint32_t GetPixelFormat() const;

    // Frame durations are set on the output's video connection.
    bool IsMinFrameDurationSupported() const { return true; }
    void SetMinFrameDuration(FrameDuration duration);
    void SetMaxFrameDuration(FrameDuration duration);
    FrameDuration GetMinFrameDuration() const;

    VideoSettings Snapshot() const;

private:
    mutable std::mutex m_Mutex;
    VideoSettings m_Settings;
    bool m_DiscardsLateFrames = true;
};
} // namespace Capture
