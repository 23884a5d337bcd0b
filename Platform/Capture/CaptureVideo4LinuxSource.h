#pragma once

// A video4linux camera (/dev/videoN) captured as YUYV 4:2:2 through
// memory-mapped streaming buffers and repacked as NV12 or BGRA. Torch,
// focus, exposure and white balance map to the device's controls where it has them.

#include "Platform/Capture/CaptureFrameSource.h"

#include <memory>
#include <string>
#include <vector>

namespace Capture
{
class Video4LinuxSource final : public FrameSource
{
public:
    // Null when the path is not a streaming video-capture device with YUYV frames.
    static std::unique_ptr<Video4LinuxSource> Open(const std::string& path);
    ~Video4LinuxSource() override;

    std::string GetName() const override { return m_Name; }
    bool SupportsFrameSize(FrameSize size) const override;
    FrameSize GetLargestFrameSize() const override;
    std::vector<float> GetFrameRates() const override { return m_FrameRates; }
    ControlModes GetControlModes() const override { return m_Controls; }
    bool ApplyControl(Control control, int mode) override;
    bool IsSelfPaced() const override { return true; }
    bool Begin(FrameSize size, FrameDuration duration) override;
    ReadResult ReadFrame(uint32_t pixelFormat, std::vector<uint8_t>& frame, int64_t& sequenceNumber) override;
    void End() override;

private:
    struct MappedBuffer
    {
        void* address = nullptr;
        size_t length = 0;
    };

    explicit Video4LinuxSource(int descriptor) : m_Descriptor(descriptor) {}
    bool HasControl(uint32_t id) const;
    bool SetControl(uint32_t id, int32_t value);
    void ReadControls();

    int m_Descriptor;
    std::string m_Name;
    std::vector<FrameSize> m_Sizes;
    std::vector<float> m_FrameRates;
    ControlModes m_Controls;
    std::vector<MappedBuffer> m_Buffers;
    FrameSize m_Size;
    bool m_Streaming = false;
    int64_t m_Sequence = 0;
};
} // namespace Capture
