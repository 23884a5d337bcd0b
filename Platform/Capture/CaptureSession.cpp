#include "Platform/Capture/CaptureSession.h"

#include "Platform/Capture/CaptureFrameClock.h"

#include <pthread.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <vector>

namespace Capture
{
namespace
{
std::chrono::nanoseconds DurationOf(FrameDuration duration)
{
    if (duration.value <= 0 || duration.timescale <= 0)
        return std::chrono::nanoseconds(1000000000 / 30);
    return std::chrono::nanoseconds(duration.value * 1000000000 / duration.timescale);
}
} // namespace

Session::~Session()
{
    StopRunning();
}

bool Session::CanAddInput(const std::shared_ptr<Device>& device) const
{
    return device != nullptr && m_Input == nullptr;
}

void Session::AddInput(std::shared_ptr<Device> device)
{
    if (CanAddInput(device))
        m_Input = std::move(device);
}

bool Session::CanAddOutput(const std::shared_ptr<VideoDataOutput>& output) const
{
    return output != nullptr && m_Output == nullptr;
}

void Session::AddOutput(std::shared_ptr<VideoDataOutput> output)
{
    if (CanAddOutput(output))
        m_Output = std::move(output);
}

bool Session::CanSetSessionPreset(const std::string& preset) const
{
    if (m_Input == nullptr)
        return false;
    const std::optional<FrameSize> size = PresetFrameSize(preset, m_Input->GetSource());
    return size && m_Input->GetSource().SupportsFrameSize(*size);
}

bool Session::SetSessionPreset(const std::string& preset)
{
    if (!CanSetSessionPreset(preset))
        return false;
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Preset = preset;
    m_Wake.notify_all();
    return true;
}

std::string Session::GetSessionPreset() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Preset;
}

bool Session::StartRunning()
{
    if (IsRunning())
        return true;
    if (m_Input == nullptr || m_Output == nullptr)
        return false;
    FrameSource& source = m_Input->GetSource();
    const std::optional<FrameSize> size = PresetFrameSize(GetSessionPreset(), source);
    const FrameDuration duration = m_Output->GetMinFrameDuration();
    if (!size || !source.SupportsFrameSize(*size) || !source.Begin(*size, duration))
        return false;
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_StopRequested = false;
        m_Failed = false;
        m_Running = true;
    }
    // Counted from here: a frame begun while the thread starts is not lost,
    // and waits for its picture.
    FrameClock& frameClock = FrameClock::Shared();
    const uint64_t firstFrame = source.IsSelfPaced() ? frameClock.GetFrames() : frameClock.StartPacing();
    m_Thread = std::thread(&Session::CaptureLoop, this, *size, duration, firstFrame);
    pthread_setname_np(m_Thread.native_handle(), "camera");
    return true;
}

bool Session::StopRunning()
{
    if (IsCaptureThread())
        return false;
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        if (!m_Running)
            return true;
        m_StopRequested = true;
    }
    m_Wake.notify_all();
    FrameClock::Shared().Wake();
    m_Thread.join();
    m_CaptureThreadID = std::thread::id();
    m_Input->GetSource().End();
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Running = false;
    return true;
}

bool Session::IsRunning() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Running;
}

bool Session::HasFailed() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Failed;
}

void Session::MarkFailed(const FrameSource& source)
{
    std::fprintf(stderr, "Capture: %s stopped delivering pictures\n", source.GetName().c_str());
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Failed = true;
}

bool Session::IsCaptureThread() const
{
    return m_CaptureThreadID.load() == std::this_thread::get_id();
}

bool Session::IsStopRequested() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_StopRequested;
}

bool Session::WaitUntil(std::chrono::steady_clock::time_point time)
{
    std::unique_lock<std::mutex> lock(m_Mutex);
    return !m_Wake.wait_until(lock, time, [this] { return m_StopRequested; });
}

void Session::CaptureLoop(FrameSize size, FrameDuration duration, uint64_t pacedFrames)
{
    m_CaptureThreadID = std::this_thread::get_id();
    FrameSource& source = m_Input->GetSource();
    std::vector<uint8_t> frame;
    std::chrono::steady_clock::time_point next = std::chrono::steady_clock::now();
    FrameClock& frameClock = FrameClock::Shared();
    const bool onFrameClock = frameClock.IsOn() && !source.IsSelfPaced();
    // The pictures' times count from a whole second, so that the same
    // frames give the same times' fractions on every run.
    const uint64_t firstFrame = pacedFrames;
    const double pacingEpoch = std::floor(
        std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count());
    // However the loop ends, the player waits for no more pictures from it.
    struct PacingEnd
    {
        FrameClock& clock;
        bool on;
        ~PacingEnd() { End(); }
        void End()
        {
            if (on)
                clock.StopPacing();
            on = false;
        }
    } pacingEnd{frameClock, onFrameClock};
    bool producing = true;
    while (producing)
    {
        const VideoSettings settings = m_Output->Snapshot();
        // A preset change, or a new rate on a source that paces itself, restarts the source.
        const std::optional<FrameSize> wanted = PresetFrameSize(GetSessionPreset(), source);
        if (wanted && (*wanted != size || (source.IsSelfPaced() && settings.minFrameDuration != duration)))
        {
            source.End();
            size = *wanted;
            duration = settings.minFrameDuration;
            if (!source.Begin(size, duration))
            {
                std::fprintf(stderr, "Capture: %s cannot deliver %dx%d\n", source.GetName().c_str(), size.width,
                             size.height);
                MarkFailed(source);
                break;
            }
        }
        if (onFrameClock)
        {
            // A picture for each frame begun since the start, those behind caught up.
            if (!frameClock.WaitPast(pacedFrames++, [this] { return IsStopRequested(); }))
                return;
        }
        else if (!source.IsSelfPaced())
        {
            if (!WaitUntil(next))
                return;
            next += DurationOf(settings.minFrameDuration);
            next = std::max(next, std::chrono::steady_clock::now());
        }
        int64_t sequenceNumber = 0;
        switch (source.ReadFrame(settings.pixelFormat, frame, sequenceNumber))
        {
        case ReadResult::kFrame:
            if (settings.delegate != nullptr)
            {
                SampleBuffer buffer;
                buffer.width = size.width;
                buffer.height = size.height;
                buffer.pixelFormat = settings.pixelFormat;
                buffer.data = frame.data();
                buffer.dataSize = frame.size();
                buffer.sequenceNumber = sequenceNumber;
                if (onFrameClock)
                    buffer.presentationSeconds =
                        pacingEpoch + double(pacedFrames - 1 - firstFrame) / FrameClock::kFramesPerSecond;
                settings.delegate->DidOutputSampleBuffer(buffer);
            }
            break;
        case ReadResult::kRetry:
            break;
        case ReadResult::kEnd:
            producing = false;
            break;
        case ReadResult::kFailed:
            MarkFailed(source);
            producing = false;
            break;
        }
        if (onFrameClock)
            frameClock.PicturesHandedOn(pacedFrames);
        std::lock_guard<std::mutex> lock(m_Mutex);
        producing = producing && !m_StopRequested;
    }
    pacingEnd.End();
    // Out of frames: stay running, idle, until stopped.
    std::unique_lock<std::mutex> lock(m_Mutex);
    m_Wake.wait(lock, [this] { return m_StopRequested; });
}
} // namespace Capture
