#include "Platform/AudioKit/RecordSource.h"
#include "Platform/AudioKit/Output.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>

namespace AudioKit
{
namespace
{
class FileRecording final : public RecordSource
{
public:
    FileRecording(std::shared_ptr<const DecodedSound> file, int32_t frequency)
        : file_(std::move(file)), step_(double(file_->frequency) / double(frequency)), frequency_(frequency)
    {
    }

    uint32_t capture(float* out, uint32_t maxFrames, double seconds) override
    {
        due_ += seconds * double(frequency_);
        const uint32_t count = std::min(maxFrames, uint32_t(due_));
        due_ -= double(count);
        const size_t channels = size_t(file_->channels);
        const size_t frames = file_->samples.size() / channels;
        for (uint32_t i = 0; i < count; ++i, position_ += step_) {
            const size_t at = size_t(position_);
            if (at >= frames) {
                out[i] = 0.0f;
                continue;
            }
            const size_t next = std::min(at + 1, frames - 1);
            const float fraction = float(position_ - double(at));
            float sum = 0.0f;
            for (size_t c = 0; c < channels; ++c) {
                const float a = file_->samples[at * channels + c];
                const float b = file_->samples[next * channels + c];
                sum += fraction == 0.0f ? a : a + (b - a) * fraction;
            }
            out[i] = sum / float(channels);
        }
        return count;
    }

private:
    std::shared_ptr<const DecodedSound> file_;
    double step_;
    int32_t frequency_;
    double due_ = 0.0;
    double position_ = 0.0;
};

class DeviceRecording final : public RecordSource
{
public:
    ~DeviceRecording() override
    {
        if (device_ != nullptr) {
            alcCaptureStop(device_);
            alcCaptureCloseDevice(device_);
        }
    }

    bool open(const std::string& name, int32_t frequency, uint32_t maxFrames)
    {
        // A second of room, so that a late mixer block loses nothing.
        device_ = alcCaptureOpenDevice(name.empty() ? nullptr : name.c_str(), ALCuint(frequency), AL_FORMAT_MONO16,
                                       ALCsizei(std::max<int32_t>(frequency, int32_t(maxFrames))));
        if (device_ == nullptr) {
            return false;
        }
        pcm_.resize(maxFrames);
        alcCaptureStart(device_);
        return true;
    }

    uint32_t capture(float* out, uint32_t maxFrames, double) override
    {
        ALCint available = 0;
        alcGetIntegerv(device_, ALC_CAPTURE_SAMPLES, 1, &available);
        const uint32_t count = std::min({maxFrames, uint32_t(std::max(available, 0)), uint32_t(pcm_.size())});
        if (count > 0) {
            alcCaptureSamples(device_, pcm_.data(), ALCsizei(count));
        }
        for (uint32_t i = 0; i < count; ++i) {
            out[i] = float(pcm_[i]) / 32768.0f;
        }
        return count;
    }

private:
    ALCdevice* device_ = nullptr;
    std::vector<int16_t> pcm_;
};
} // namespace

std::unique_ptr<RecordSource> OpenFileRecording(std::shared_ptr<const DecodedSound> file, int32_t frequency)
{
    return std::make_unique<FileRecording>(std::move(file), frequency);
}

std::unique_ptr<RecordSource> OpenDeviceRecording(const std::string& device, int32_t frequency, uint32_t maxFrames,
                                                  Result* result)
{
    auto recording = std::make_unique<DeviceRecording>();
    if (!recording->open(device, frequency, maxFrames)) {
        *result = kErrRecord;
        return nullptr;
    }
    *result = kOk;
    return recording;
}

std::vector<std::string> CaptureDeviceNames()
{
    return SplitDeviceList(alcGetString(nullptr, ALC_CAPTURE_DEVICE_SPECIFIER));
}
} // namespace AudioKit
