#include "Tools/ZediTrack/FrameFeed.h"

#include "Platform/Capture/CaptureImageFile.h"
#include "Platform/Capture/CaptureImageSequenceSource.h"
#include "Platform/Capture/CapturePixelPacking.h"
#include "Platform/Capture/CaptureVideo4LinuxSource.h"
#include "Tools/ZediTrack/PictureResampling.h"

#include <cstdio>
#include <vector>

namespace {

// Each picture once, resampled to the camera's frames; the pictures share
// one calibration, so a picture of another size than the first stops the
// feed.
class PictureFiles final : public Capture::FrameSource {
public:
    PictureFiles(std::vector<std::string> files, Capture::BgraPicture first)
        : files_(std::move(files)), picture_(std::move(first)), firstSize_(picture_.size)
    {
    }

    Capture::FrameSize GetFirstSize() const { return firstSize_; }

    std::string GetName() const override { return "zedi-track pictures"; }
    bool SupportsFrameSize(Capture::FrameSize size) const override { return size.width > 0 && size.height > 0; }
    Capture::FrameSize GetLargestFrameSize() const override { return firstSize_; }
    Capture::ControlModes GetControlModes() const override { return {}; }
    bool ApplyControl(Capture::Control, int) override { return true; }
    // Tracked as fast as the library goes, not at a camera's rate.
    bool IsSelfPaced() const override { return true; }
    bool Begin(Capture::FrameSize size, Capture::FrameDuration) override
    {
        size_ = size;
        return true;
    }
    void End() override {}

    Capture::ReadResult ReadFrame(uint32_t pixelFormat, std::vector<uint8_t>& frame, int64_t& sequenceNumber) override
    {
        if (next_ == files_.size()) {
            return Capture::ReadResult::kEnd;
        }
        // The first picture was read to learn the size.
        if (next_ > 0 && !Capture::ReadImageFile(files_[next_], picture_)) {
            std::fprintf(stderr, "zedi-track: cannot read %s\n", files_[next_].c_str());
            return Capture::ReadResult::kFailed;
        }
        if (picture_.size != firstSize_) {
            std::fprintf(stderr, "zedi-track: frame %zu is %d x %d, frame 0 is %d x %d\n", next_,
                         picture_.size.width, picture_.size.height, firstSize_.width, firstSize_.height);
            return Capture::ReadResult::kFailed;
        }
        sequenceNumber = int64_t(next_++);
        const std::vector<uint8_t>& pixels =
            picture_.size == size_ ? picture_.pixels : (resampled_ = ResamplePicture(picture_, size_)).pixels;
        return Capture::PackBgra(pixels, size_, pixelFormat, frame) ? Capture::ReadResult::kFrame
                                                                    : Capture::ReadResult::kFailed;
    }

private:
    std::vector<std::string> files_;
    size_t next_ = 0;
    Capture::BgraPicture picture_;
    Capture::FrameSize firstSize_;
    Capture::BgraPicture resampled_;
    Capture::FrameSize size_;
};

std::unique_ptr<FrameFeed> OpenPictures(std::vector<std::string> files)
{
    Capture::BgraPicture first;
    if (!Capture::ReadImageFile(files.front(), first)) {
        std::fprintf(stderr, "zedi-track: cannot read %s\n", files.front().c_str());
        return nullptr;
    }
    auto pictures = std::make_unique<PictureFiles>(std::move(files), std::move(first));
    const Capture::FrameSize size = pictures->GetFirstSize();
    return std::make_unique<FrameFeed>(std::move(pictures), size);
}

}  // namespace

std::vector<std::string> FrameFeed::ListFolder(const std::string& folder)
{
    Capture::ImageSequenceOptions options;
    options.folder = folder;
    options.loop = false;
    const std::unique_ptr<Capture::ImageSequenceSource> sequence = Capture::ImageSequenceSource::Create(options);
    if (!sequence) {
        std::fprintf(stderr, "zedi-track: %s is no folder of pictures\n", folder.c_str());
        return {};
    }
    return sequence->GetFiles();
}

std::unique_ptr<FrameFeed> FrameFeed::OpenFolder(const std::string& folder)
{
    std::vector<std::string> files = ListFolder(folder);
    return files.empty() ? nullptr : OpenPictures(std::move(files));
}

std::unique_ptr<FrameFeed> FrameFeed::OpenFile(const std::string& file)
{
    return OpenPictures({file});
}

std::unique_ptr<FrameFeed> FrameFeed::OpenDevice(const std::string& path)
{
    std::unique_ptr<Capture::Video4LinuxSource> device = Capture::Video4LinuxSource::Open(path);
    if (!device) {
        std::fprintf(stderr, "zedi-track: %s is no video capture device with YUYV frames\n", path.c_str());
        return nullptr;
    }
    return std::make_unique<FrameFeed>(std::move(device), std::nullopt);
}

Capture::ReadResult FrameFeed::ReadFrame(uint32_t pixelFormat, std::vector<uint8_t>& frame, int64_t& sequenceNumber)
{
    const Capture::ReadResult result = source_->ReadFrame(pixelFormat, frame, sequenceNumber);
    if (result == Capture::ReadResult::kFrame) {
        ++frame_;
        delivered_ = std::chrono::steady_clock::now();
    } else if (result == Capture::ReadResult::kEnd || result == Capture::ReadResult::kFailed) {
        // Pictures say themselves what went wrong.
        if (result == Capture::ReadResult::kFailed && !firstSize_) {
            std::fprintf(stderr, "zedi-track: the camera stopped delivering frames\n");
        }
        std::lock_guard<std::mutex> lock(endMutex_);
        end_ = result == Capture::ReadResult::kEnd;
        endChanged_.notify_all();
    }
    return result;
}

bool FrameFeed::AwaitEnd()
{
    std::unique_lock<std::mutex> lock(endMutex_);
    endChanged_.wait(lock, [this] { return end_.has_value(); });
    return *end_;
}
