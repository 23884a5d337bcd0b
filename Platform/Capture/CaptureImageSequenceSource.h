#pragma once

// The host's main camera: the PNG, JPEG and PGM files of a folder in name
// order, one frame each, resampled to the session's size. At the end the
// sequence starts again or the source reports its end, as configured.

#include "Platform/Capture/CaptureFrameSource.h"
#include "Platform/Capture/CaptureImageFile.h"

#include <memory>
#include <string>
#include <vector>

namespace Capture
{
struct ImageSequenceOptions
{
    std::string folder;
    bool loop = true;
    // The controls the pretend camera offers; a file has nothing to adjust.
    ControlModes controls;
};

class ImageSequenceSource final : public FrameSource
{
public:
    // Null, with the reason on standard error, when the folder holds no
    // picture or its first picture cannot be read.
    static std::unique_ptr<ImageSequenceSource> Create(const ImageSequenceOptions& options);

    const std::vector<std::string>& GetFiles() const { return m_Files; }

    std::string GetName() const override;
    bool SupportsFrameSize(FrameSize size) const override;
    FrameSize GetLargestFrameSize() const override { return m_NativeSize; }
    ControlModes GetControlModes() const override { return m_Options.controls; }
    bool ApplyControl(Control, int) override { return true; }
    bool IsSelfPaced() const override { return false; }
    bool Begin(FrameSize size, FrameDuration duration) override;
    ReadResult ReadFrame(uint32_t pixelFormat, std::vector<uint8_t>& frame, int64_t& sequenceNumber) override;
    void End() override {}

private:
    ImageSequenceSource(ImageSequenceOptions options, std::vector<std::string> files, FrameSize nativeSize);

    ImageSequenceOptions m_Options;
    std::vector<std::string> m_Files;
    FrameSize m_NativeSize;
    FrameSize m_Size;
    size_t m_Next = 0;
    int64_t m_Sequence = 0;
    BgraPicture m_Picture;
    std::vector<uint8_t> m_Resampled;
};
} // namespace Capture
