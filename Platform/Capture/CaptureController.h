#pragma once

// A camera's capture for a texture: a session over one device at the preset
// nearest the requested size, delivering BGRA, of which only the newest
// picture is kept for the main thread to take.

#include "Platform/Capture/CaptureSession.h"

#include <memory>
#include <mutex>
#include <vector>

namespace Capture
{
struct BgraFrame
{
    FrameSize size;
    std::vector<uint8_t> pixels; // 4 bytes a pixel, rows packed, top row first
};

class Controller final : public SampleBufferDelegate
{
public:
    // A width or height of 0 asks for the camera's own size, a rate of 0 for its own rate.
    Controller(std::shared_ptr<Device> device, int requestedWidth, int requestedHeight, int requestedFrameRate);
    ~Controller() override;
    Controller(const Controller&) = delete;
    Controller& operator=(const Controller&) = delete;

    bool Start();
    // Stops delivery; the last picture stays.
    void Pause();

    // The newest picture since the last call, swapped into frame; false when none arrived.
    bool TakeNewFrame(BgraFrame& frame);

    void DidOutputSampleBuffer(const SampleBuffer& buffer) override;

private:
    std::shared_ptr<VideoDataOutput> m_Output;
    std::mutex m_Mutex; // the newest picture, written on the capture thread
    BgraFrame m_Newest;
    bool m_HasNew = false;
    Session m_Session; // last: it stops before the rest goes
};
} // namespace Capture
