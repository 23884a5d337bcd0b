#include "Platform/Capture/CaptureController.h"

#include <cstdlib>
#include <limits>

namespace Capture
{
namespace
{
// The fixed preset whose size is nearest the request; "High" (the camera's
// own size) without a request or when none fits the source.
std::string NearestPreset(const FrameSource& source, int width, int height)
{
    if (width <= 0 || height <= 0)
        return kSessionPresetHigh;
    std::string nearest = kSessionPresetHigh;
    long long best = std::numeric_limits<long long>::max();
    for (const char* preset : {kSessionPresetLow, kSessionPresetMedium, kSessionPreset640x480,
                               kSessionPreset1280x720, kSessionPreset1920x1080, kSessionPresetHigh})
    {
        const std::optional<FrameSize> size = PresetFrameSize(preset, source);
        if (!size || !source.SupportsFrameSize(*size))
            continue;
        const long long distance = std::llabs((long long)size->width - width) + std::llabs((long long)size->height - height);
        if (distance < best)
        {
            best = distance;
            nearest = preset;
        }
    }
    return nearest;
}
} // namespace

Controller::Controller(std::shared_ptr<Device> device, int requestedWidth, int requestedHeight,
                       int requestedFrameRate)
    : m_Output(std::make_shared<VideoDataOutput>())
{
    m_Output->SetPixelFormat(kPixelFormatBGRA);
    if (requestedFrameRate > 0)
        m_Output->SetMinFrameDuration({1, requestedFrameRate});
    m_Output->SetSampleBufferDelegate(this);
    const std::string preset = NearestPreset(device->GetSource(), requestedWidth, requestedHeight);
    m_Session.AddInput(std::move(device));
    m_Session.AddOutput(m_Output);
    m_Session.SetSessionPreset(preset);
}

Controller::~Controller()
{
    m_Session.StopRunning();
}

bool Controller::Start()
{
    return m_Session.StartRunning();
}

void Controller::Pause()
{
    m_Session.StopRunning();
}

bool Controller::TakeNewFrame(BgraFrame& frame)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    if (!m_HasNew)
        return false;
    std::swap(frame, m_Newest);
    m_HasNew = false;
    return true;
}

void Controller::DidOutputSampleBuffer(const SampleBuffer& buffer)
{
    if (buffer.pixelFormat != kPixelFormatBGRA || buffer.width <= 0 || buffer.height <= 0 ||
        buffer.dataSize < size_t(buffer.width) * size_t(buffer.height) * 4)
        return;
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Newest.size = {buffer.width, buffer.height};
    m_Newest.pixels.assign(buffer.data, buffer.data + size_t(buffer.width) * size_t(buffer.height) * 4);
    m_HasNew = true;
}
} // namespace Capture
