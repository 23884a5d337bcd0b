#pragma once

// The host's main camera: the PNG, JPEG and PGM files of a folder in name
// order, one frame each, resampled to the session's size. At the end the
// sequence starts again or the source reports its end, as configured. A
// looping sequence whose packed frames all fit a budget is decoded and packed
// once; a file written since is read again. A file that holds the same bytes
// as the one before (a picture shown for several frames) is not decoded again.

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
    // The rates the pretend camera reports; none: any rate asked for.
    std::vector<float> frameRates;
    // About 140 packed 640 x 480 NV12 frames.
    size_t keptBytesBudget = 64u << 20;
};

class ImageSequenceSource final : public FrameSource
{
public:
    // Null, with the reason on standard error, when the folder holds no
    // picture or its first picture cannot be read.
    static std::unique_ptr<ImageSequenceSource> Create(const ImageSequenceOptions& options);

    const std::vector<std::string>& GetFiles() const { return m_Files; }
    size_t GetKeptBytes() const { return m_KeptBytes; }
    // How many pictures were decoded so far.
    size_t GetDecodedPictures() const { return m_DecodedPictures; }

    std::string GetName() const override;
    bool SupportsFrameSize(FrameSize size) const override;
    FrameSize GetLargestFrameSize() const override { return m_NativeSize; }
    std::vector<float> GetFrameRates() const override { return m_Options.frameRates; }
    ControlModes GetControlModes() const override { return m_Options.controls; }
    bool ApplyControl(Control, int) override { return true; }
    bool IsSelfPaced() const override { return false; }
    bool Begin(FrameSize size, FrameDuration duration) override;
    ReadResult ReadFrame(uint32_t pixelFormat, std::vector<uint8_t>& frame, int64_t& sequenceNumber) override;
    void End() override {}

private:
    // A picture's packed frame and the file it was read from as it was then.
    struct PackedPicture
    {
        std::vector<uint8_t> bytes;
        int64_t writtenNanoseconds = 0;
        int64_t fileSize = -1;
    };

    ImageSequenceSource(ImageSequenceOptions options, std::vector<std::string> files, FrameSize nativeSize);
    // Reads, resamples and packs a picture; false when it cannot be read.
    bool ReadPicture(size_t index, uint32_t pixelFormat, std::vector<uint8_t>& frame);
    bool TakeKeptPicture(size_t index, std::vector<uint8_t>& frame) const;
    void KeepPicture(size_t index, const std::vector<uint8_t>& frame);

    ImageSequenceOptions m_Options;
    std::vector<std::string> m_Files;
    FrameSize m_NativeSize;
    FrameSize m_Size;
    size_t m_Next = 0;
    int64_t m_Sequence = 0;
    BgraPicture m_Picture;
    GreyPicture m_Grey;
    bool m_PictureIsGrey = false;
    std::vector<uint8_t> m_Resampled;
    // Kept for one delivery format and size at a time.
    std::vector<PackedPicture> m_Kept;
    uint32_t m_KeptFormat = 0;
    FrameSize m_KeptSize{};
    size_t m_KeptBytes = 0;
    bool m_Keeping = false;
    // The last file read and the frame packed from it.
    std::vector<uint8_t> m_FileBytes;
    std::vector<uint8_t> m_LastFileBytes;
    std::vector<uint8_t> m_LastFrame;
    size_t m_DecodedPictures = 0;
};
} // namespace Capture
