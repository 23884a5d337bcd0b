#pragma once
// zedi-track's camera: the pictures of a folder in name order, one picture,
// or a video4linux device, handed to the library as the back camera's
// frames; pictures of another size than the camera's are resampled to it. The library tracks each frame on the capture thread before the
// next is read, so the feed knows which frame a new tracking state belongs to.

#include "Platform/Capture/CaptureFrameSource.h"

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

class FrameFeed final : public Capture::FrameSource {
public:
    // Null, with the reason on standard error, when the folder holds no
    // picture, the file is no picture, or the path is no capture device.
    static std::unique_ptr<FrameFeed> OpenFolder(const std::string& folder);
    static std::unique_ptr<FrameFeed> OpenFile(const std::string& file);
    static std::unique_ptr<FrameFeed> OpenDevice(const std::string& path);
    // The pictures of a folder in name order; empty, with the reason on
    // standard error, when it holds none.
    static std::vector<std::string> ListFolder(const std::string& folder);

    // The size of the first picture is known before capturing begins, a
    // device's is not.
    FrameFeed(std::unique_ptr<Capture::FrameSource> source, std::optional<Capture::FrameSize> firstSize)
        : source_(std::move(source)), firstSize_(firstSize)
    {
    }

    std::optional<Capture::FrameSize> GetFirstFrameSize() const { return firstSize_; }

    // The number of the frame delivered last (from 0, or from the number
    // given), and when it was read.
    int64_t GetFrame() const { return frame_; }
    void NumberFramesFrom(int64_t first) { frame_ = first - 1; }
    std::chrono::steady_clock::time_point GetDeliveryTime() const { return delivered_; }

    // Blocks until the source has no more frames; false when it broke down
    // (the reason is on standard error).
    bool AwaitEnd();

    std::string GetName() const override { return source_->GetName(); }
    bool SupportsFrameSize(Capture::FrameSize size) const override { return source_->SupportsFrameSize(size); }
    Capture::FrameSize GetLargestFrameSize() const override { return source_->GetLargestFrameSize(); }
    Capture::ControlModes GetControlModes() const override { return source_->GetControlModes(); }
    bool ApplyControl(Capture::Control control, int mode) override { return source_->ApplyControl(control, mode); }
    bool IsSelfPaced() const override { return source_->IsSelfPaced(); }
    bool Begin(Capture::FrameSize size, Capture::FrameDuration duration) override
    {
        return source_->Begin(size, duration);
    }
    Capture::ReadResult ReadFrame(uint32_t pixelFormat, std::vector<uint8_t>& frame, int64_t& sequenceNumber) override;
    void End() override { source_->End(); }

private:
    std::unique_ptr<Capture::FrameSource> source_;
    std::optional<Capture::FrameSize> firstSize_;
    // Written and read on the capture thread only.
    int64_t frame_ = -1;
    std::chrono::steady_clock::time_point delivered_;
    std::mutex endMutex_;
    std::condition_variable endChanged_;
    std::optional<bool> end_;
};
