#include "Platform/AudioKit/Output.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <utility>
#include <vector>

namespace AudioKit
{
namespace
{
// No device: real time keeps its pace by the wall clock, NRT as fast as asked.
class NoSoundOutput final : public Output
{
public:
    NoSoundOutput(const OutputFormat& format, bool nonRealTime, bool inPlaceOfDevice = false)
        : format_(format), nonRealTime_(nonRealTime), next_(std::chrono::steady_clock::now()),
          deviceLost_(inPlaceOfDevice)
    {
    }
    bool nonRealTime() const override { return nonRealTime_; }
    void write(const float* frames, uint32_t count, float* rendered) override
    {
        std::memcpy(rendered, frames, sizeof(float) * count * uint32_t(format_.channels));
        if (!nonRealTime_) {
            next_ += std::chrono::nanoseconds(int64_t(count) * 1000000000 / format_.sampleRate);
            std::this_thread::sleep_until(next_);
        }
    }
    bool takeDeviceLost() override { return std::exchange(deviceLost_, false); }

private:
    OutputFormat format_;
    bool nonRealTime_;
    std::chrono::steady_clock::time_point next_;
    bool deviceLost_;
};

// One streamed OpenAL source fed from a queue of buffers. On the loopback
// device each block is rendered straight back into memory; on a playback
// device write waits for a processed buffer before queueing the next.
class OpenALOutput final : public Output
{
public:
    ~OpenALOutput() override
    {
        if (context_ != nullptr) {
            alcSetThreadContext(context_);
            alSourceStop(source_);
            alSourcei(source_, AL_BUFFER, 0);
            alDeleteSources(1, &source_);
            alDeleteBuffers(ALsizei(buffers_.size()), buffers_.data());
            alcSetThreadContext(nullptr);
            alcDestroyContext(context_);
        }
        if (device_ != nullptr) {
            alcCloseDevice(device_);
        }
    }

    bool open(const OutputFormat& format, bool loopback)
    {
        format_ = format;
        loopback_ = loopback;
        if (format.channels != 2 && format.channels != 1) {
            return false;
        }
        const ALCint channels = format.channels == 2 ? ALC_STEREO_SOFT : ALC_MONO_SOFT;
        if (loopback) {
            device_ = alcLoopbackOpenDeviceSOFT(nullptr);
            if (device_ == nullptr ||
                alcIsRenderFormatSupportedSOFT(device_, format.sampleRate, channels, ALC_FLOAT_SOFT) != ALC_TRUE) {
                return false;
            }
        } else {
            device_ = alcOpenDevice(nullptr);
            if (device_ == nullptr) {
                return false;
            }
        }
        // The mix is final: no head-related filtering or limiting on top of it. It plays
        // through one source without sends. OpenAL Soft 1.19 makes and zeroes 256 voices
        // for a context whatever source counts are asked (7.5 MB, about 30 KB each); only
        // the sends add to each voice (1.5 KB a send), so none are asked for.
        std::vector<ALCint> attributes = {ALC_FREQUENCY, format.sampleRate, ALC_HRTF_SOFT, ALC_FALSE,
                                          ALC_OUTPUT_LIMITER_SOFT, ALC_FALSE, ALC_MONO_SOURCES, 1,
                                          ALC_STEREO_SOURCES, 1, ALC_MAX_AUXILIARY_SENDS, 0};
        if (loopback) {
            attributes.insert(attributes.end(), {ALC_FORMAT_CHANNELS_SOFT, channels, ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT});
        }
        attributes.push_back(0);
        context_ = alcCreateContext(device_, attributes.data());
        if (context_ == nullptr || alcSetThreadContext(context_) != ALC_TRUE) {
            return false;
        }
        alGenSources(1, &source_);
        buffers_.resize(size_t(loopback ? 2 : std::max(format.numBuffers, 2)));
        alGenBuffers(ALsizei(buffers_.size()), buffers_.data());
        alSourcei(source_, AL_DIRECT_CHANNELS_SOFT, AL_TRUE);
        alSourcei(source_, AL_SOURCE_RELATIVE, AL_TRUE);
        alSourcef(source_, AL_ROLLOFF_FACTOR, 0.0f);
        free_.assign(buffers_.begin(), buffers_.end());
        const bool ready = alGetError() == AL_NO_ERROR;
        alcSetThreadContext(nullptr);
        return ready;
    }

    bool nonRealTime() const override { return loopback_; }

    void write(const float* frames, uint32_t count, float* rendered) override
    {
        if (!connected()) {
            keepPaceWithoutDevice(frames, count, rendered);
            return;
        }
        // Contexts are current per thread: the mixer thread owns this one.
        alcSetThreadContext(context_);
        reclaimBuffers();
        while (free_.empty()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            reclaimBuffers();
            if (!connected()) {
                alcSetThreadContext(nullptr);
                keepPaceWithoutDevice(frames, count, rendered);
                return;
            }
        }
        const ALuint buffer = free_.back();
        free_.pop_back();
        const ALenum layout = format_.channels == 2 ? AL_FORMAT_STEREO_FLOAT32 : AL_FORMAT_MONO_FLOAT32;
        alBufferData(buffer, layout, frames, ALsizei(sizeof(float) * count * uint32_t(format_.channels)),
                     format_.sampleRate);
        alSourceQueueBuffers(source_, 1, &buffer);
        ALint state = AL_STOPPED;
        alGetSourcei(source_, AL_SOURCE_STATE, &state);
        if (state != AL_PLAYING) {
            alSourcePlay(source_);
        }
        if (loopback_) {
            alcRenderSamplesSOFT(device_, rendered, ALCsizei(count));
        } else {
            std::memcpy(rendered, frames, sizeof(float) * count * uint32_t(format_.channels));
        }
        alcSetThreadContext(nullptr);
    }

    bool takeDeviceLost() override { return std::exchange(lostNotice_, false); }

private:
    // A playback device that went away (unplugged, its server gone) stops playing its source.
    bool connected()
    {
        if (loopback_) {
            return true;
        }
        ALCint connected = ALC_TRUE;
        alcGetIntegerv(device_, ALC_CONNECTED, 1, &connected);
        if (connected == ALC_FALSE && !gone_) {
            gone_ = true;
            lostNotice_ = true;
            next_ = std::chrono::steady_clock::now();
        }
        return !gone_;
    }

    void keepPaceWithoutDevice(const float* frames, uint32_t count, float* rendered)
    {
        std::memcpy(rendered, frames, sizeof(float) * count * uint32_t(format_.channels));
        next_ += std::chrono::nanoseconds(int64_t(count) * 1000000000 / format_.sampleRate);
        std::this_thread::sleep_until(next_);
    }

    void reclaimBuffers()
    {
        ALint processed = 0;
        alGetSourcei(source_, AL_BUFFERS_PROCESSED, &processed);
        while (processed-- > 0) {
            ALuint buffer = 0;
            alSourceUnqueueBuffers(source_, 1, &buffer);
            free_.push_back(buffer);
        }
    }

    OutputFormat format_;
    bool loopback_ = false;
    ALCdevice* device_ = nullptr;
    ALCcontext* context_ = nullptr;
    ALuint source_ = 0;
    std::vector<ALuint> buffers_;
    std::vector<ALuint> free_;
    bool gone_ = false;
    bool lostNotice_ = false;
    std::chrono::steady_clock::time_point next_;
};

std::unique_ptr<Output> OpenOpenAL(const OutputFormat& format, bool loopback)
{
    auto output = std::make_unique<OpenALOutput>();
    if (!output->open(format, loopback)) {
        return nullptr;
    }
    return output;
}
} // namespace

std::unique_ptr<Output> OpenOutput(OutputType type, const OutputFormat& format)
{
    switch (type) {
    case kOutputAutodetect:
        if (auto device = OpenOpenAL(format, false)) {
            return device;
        }
        return std::make_unique<NoSoundOutput>(format, false, true);
    case kOutputNoSound:
        return std::make_unique<NoSoundOutput>(format, false);
    case kOutputNoSoundNRT:
        return std::make_unique<NoSoundOutput>(format, true);
    case kOutputLoopbackNRT:
        return OpenOpenAL(format, true);
    }
    return nullptr;
}

std::unique_ptr<Output> OpenDefaultDevice(const OutputFormat& format)
{
    return OpenOpenAL(format, false);
}

std::vector<std::string> SplitDeviceList(const char* names)
{
    std::vector<std::string> list;
    for (const char* name = names; name != nullptr && *name != '\0'; name += std::strlen(name) + 1) {
        list.emplace_back(name);
    }
    return list;
}

namespace
{
std::vector<std::string> OutputDeviceNames()
{
    const bool enumerates = alcIsExtensionPresent(nullptr, "ALC_ENUMERATE_ALL_EXT") == ALC_TRUE;
    return SplitDeviceList(alcGetString(nullptr, enumerates ? ALC_ALL_DEVICES_SPECIFIER : ALC_DEVICE_SPECIFIER));
}
} // namespace

int32_t CountOutputDevices()
{
    return int32_t(OutputDeviceNames().size());
}

std::string OutputDeviceName(int32_t index)
{
    const std::vector<std::string> names = OutputDeviceNames();
    return index >= 0 && size_t(index) < names.size() ? names[size_t(index)] : std::string();
}

void LeaveOutPlaybackBackends()
{
    setenv("ALSOFT_DRIVERS", "null", 0);
}
} // namespace AudioKit
