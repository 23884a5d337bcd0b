#pragma once

// A capture session: one device as input, one video data output, a preset
// that picks the frame size, and a capture thread of its own that reads the
// device's frames at the output's frame duration (or on the player's frame
// clock, see CaptureFrameClock.h) and hands them to the
// output's delegate one at a time. Configuration calls come from one thread.

#include "Platform/Capture/CaptureDevice.h"
#include "Platform/Capture/CaptureSessionPresets.h"
#include "Platform/Capture/CaptureVideoDataOutput.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace Capture
{
class Session
{
public:
    Session() = default;
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // A session takes one input and one output.
    bool CanAddInput(const std::shared_ptr<Device>& device) const;
    void AddInput(std::shared_ptr<Device> device);
    bool CanAddOutput(const std::shared_ptr<VideoDataOutput>& output) const;
    void AddOutput(std::shared_ptr<VideoDataOutput> output);

    // Needs an input whose source can produce the preset's size.
    bool CanSetSessionPreset(const std::string& preset) const;
    // A running session switches its source to the new size before its next frame.
    bool SetSessionPreset(const std::string& preset);
    std::string GetSessionPreset() const;

    // False (and not running) when there is no input or output, or the
    // source cannot begin at the preset's size.
    bool StartRunning();
    // Waits for the frame in delivery, then ends the source. Refused (false)
    // on the capture thread, which cannot wait for itself.
    bool StopRunning();
    bool IsRunning() const;
    // True once the running source broke down (device lost, no picture
    // readable): no more frames come until the session starts again.
    bool HasFailed() const;
    // True on the session's own capture thread (inside a delegate call).
    bool IsCaptureThread() const;

private:
    // pacedFrames: the frames the player had begun at the start (see CaptureFrameClock.h).
    void CaptureLoop(FrameSize size, FrameDuration duration, uint64_t pacedFrames);
    // Waits until the time or a stop; false on a stop.
    bool WaitUntil(std::chrono::steady_clock::time_point time);
    bool IsStopRequested() const;
    void MarkFailed(const FrameSource& source);

    std::shared_ptr<Device> m_Input;
    std::shared_ptr<VideoDataOutput> m_Output;
    std::string m_Preset = kSessionPresetHigh;

    mutable std::mutex m_Mutex; // the preset and the stop request, shared with the capture thread
    std::condition_variable m_Wake;
    bool m_StopRequested = false;
    bool m_Running = false;
    bool m_Failed = false;
    std::thread m_Thread;
    // Set by the capture thread itself before its first frame: a delegate stopping the session from the
    // first frame may run before the starting thread has stored m_Thread.
    std::atomic<std::thread::id> m_CaptureThreadID;
};
} // namespace Capture
