#include "Tools/ZediTrack/FrameInput.h"

#include "Platform/Capture/CaptureImageFile.h"
#include "Platform/Capture/CaptureImageSequenceSource.h"
#include "Platform/Capture/CaptureVideo4LinuxSource.h"

#include <cstddef>
#include <cstdio>
#include <vector>

namespace {

class FileListInput final : public FrameInput {
public:
    explicit FileListInput(std::vector<std::string> files) : files_(std::move(files)) {}

    Next Read(GreyPicture& picture) override
    {
        if (next_ >= files_.size()) {
            return Next::End;
        }
        const std::string& file = files_[next_++];
        if (!ReadGreyPicture(file, picture)) {
            std::fprintf(stderr, "zedi-track: cannot read %s\n", file.c_str());
            return Next::Failed;
        }
        return Next::Frame;
    }

private:
    std::vector<std::string> files_;
    size_t next_ = 0;
};

class DeviceInput final : public FrameInput {
public:
    explicit DeviceInput(std::unique_ptr<Capture::Video4LinuxSource> source) : source_(std::move(source)) {}
    ~DeviceInput() override { source_->End(); }

    bool Begin()
    {
        size_ = source_->GetLargestFrameSize();
        return source_->Begin(size_, Capture::FrameDuration{});
    }

    Next Read(GreyPicture& picture) override
    {
        Capture::ReadResult result = Capture::ReadResult::kRetry;
        int64_t sequence = 0;
        while (result == Capture::ReadResult::kRetry) {
            result = source_->ReadFrame(Capture::kPixelFormatNV12, frame_, sequence);
        }
        if (result == Capture::ReadResult::kEnd) {
            return Next::End;
        }
        if (result == Capture::ReadResult::kFailed) {
            std::fprintf(stderr, "zedi-track: the camera stopped delivering frames\n");
            return Next::Failed;
        }
        // NV12 begins with the full-size grey plane.
        picture.width = size_.width;
        picture.height = size_.height;
        picture.pixels.assign(frame_.begin(), frame_.begin() + std::ptrdiff_t(size_t(size_.width) * size_t(size_.height)));
        return Next::Frame;
    }

private:
    std::unique_ptr<Capture::Video4LinuxSource> source_;
    Capture::FrameSize size_;
    std::vector<uint8_t> frame_;
};

}  // namespace

std::unique_ptr<FrameInput> FrameInput::OpenFolder(const std::string& folder)
{
    Capture::ImageSequenceOptions options;
    options.folder = folder;
    options.loop = false;
    const std::unique_ptr<Capture::ImageSequenceSource> sequence = Capture::ImageSequenceSource::Create(options);
    if (!sequence) {
        std::fprintf(stderr, "zedi-track: %s is no folder of pictures\n", folder.c_str());
        return nullptr;
    }
    return std::make_unique<FileListInput>(sequence->GetFiles());
}

std::unique_ptr<FrameInput> FrameInput::OpenFile(const std::string& file)
{
    return std::make_unique<FileListInput>(std::vector<std::string>{file});
}

std::unique_ptr<FrameInput> FrameInput::OpenDevice(const std::string& path)
{
    std::unique_ptr<Capture::Video4LinuxSource> source = Capture::Video4LinuxSource::Open(path);
    if (!source) {
        std::fprintf(stderr, "zedi-track: %s is no video capture device with YUYV frames\n", path.c_str());
        return nullptr;
    }
    auto input = std::make_unique<DeviceInput>(std::move(source));
    if (!input->Begin()) {
        std::fprintf(stderr, "zedi-track: cannot start capturing from %s\n", path.c_str());
        return nullptr;
    }
    return input;
}
