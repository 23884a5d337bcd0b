// The kit's mixer against OpenAL Soft doing the same work: 100 looping mono
// 44.1 kHz sources placed around a listener, mixed to 48 kHz stereo in
// 1,024-frame blocks (ours through its own mixer thread, OpenAL Soft through
// its loopback device). "ratio" is our time per block over OpenAL Soft's.

#include "Benchmarks/Platform/PairedTiming.h"
#include "Platform/AudioKit/AudioKit.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <cmath>
#include <string>
#include <vector>

namespace
{
constexpr int kVoices = 100;
constexpr int kRate = 48000;
constexpr int kSoundRate = 44100;
constexpr uint32_t kBlock = 1024;

std::vector<int16_t> Tone(int voice)
{
    std::vector<int16_t> samples(kSoundRate);
    const float frequency = 200.0f + 10.0f * float(voice);
    for (size_t i = 0; i < samples.size(); ++i) {
        samples[i] = int16_t(8000.0f * std::sin(2.0f * float(M_PI) * frequency * float(i) / float(kSoundRate)));
    }
    return samples;
}

// Spread over a ring of radius 2 to 12 around the listener, at varied heights.
void Place(int voice, float* x, float* y, float* z)
{
    const float angle = float(voice) * 2.39996f;
    const float radius = 2.0f + float(voice % 11);
    *x = radius * std::cos(angle);
    *y = float(voice % 3) - 1.0f;
    *z = radius * std::sin(angle);
}

class OurMixer
{
public:
    OurMixer()
    {
        AudioKit::System_Create(&system_);
        system_->setOutput(AudioKit::kOutputNoSoundNRT);
        system_->setDSPBufferSize(kBlock, 4);
        system_->init(kVoices, 0, nullptr);
        for (int voice = 0; voice < kVoices; ++voice) {
            const std::vector<int16_t> samples = Tone(voice);
            AudioKit::CreateSoundExInfo info;
            info.length = uint32_t(samples.size() * sizeof(int16_t));
            info.numChannels = 1;
            info.defaultFrequency = kSoundRate;
            info.format = AudioKit::kFormatPcm16;
            AudioKit::Sound* sound = nullptr;
            system_->createSound(reinterpret_cast<const char*>(samples.data()),
                                 AudioKit::kModeOpenMemory | AudioKit::kModeOpenRaw | AudioKit::kMode3D |
                                     AudioKit::kModeLoopNormal,
                                 &info, &sound);
            AudioKit::Channel channel;
            system_->playSound(AudioKit::kChannelFree, sound, true, &channel);
            AudioKit::Vector position;
            Place(voice, &position.x, &position.y, &position.z);
            channel.set3DAttributes(&position, nullptr);
            channel.set3DMinMaxDistance(1.0f, 100.0f);
            channel.setPaused(false);
        }
    }
    ~OurMixer() { system_->release(); }
    void block() { system_->update(); }

private:
    AudioKit::System* system_ = nullptr;
};

class OpenALMixer
{
public:
    OpenALMixer() : out_(2 * kBlock)
    {
        device_ = alcLoopbackOpenDeviceSOFT(nullptr);
        const ALCint attributes[] = {ALC_FREQUENCY, kRate, ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT,
                                     ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT, ALC_HRTF_SOFT, ALC_FALSE,
                                     ALC_MONO_SOURCES, kVoices, 0};
        context_ = alcCreateContext(device_, attributes);
        alcMakeContextCurrent(context_);
        alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
        buffers_.resize(kVoices);
        sources_.resize(kVoices);
        alGenBuffers(kVoices, buffers_.data());
        alGenSources(kVoices, sources_.data());
        for (int voice = 0; voice < kVoices; ++voice) {
            const std::vector<int16_t> samples = Tone(voice);
            alBufferData(buffers_[size_t(voice)], AL_FORMAT_MONO16, samples.data(),
                         ALsizei(samples.size() * sizeof(int16_t)), kSoundRate);
            const ALuint source = sources_[size_t(voice)];
            alSourcei(source, AL_BUFFER, ALint(buffers_[size_t(voice)]));
            alSourcei(source, AL_LOOPING, AL_TRUE);
            float x = 0.0f;
            float y = 0.0f;
            float z = 0.0f;
            Place(voice, &x, &y, &z);
            alSource3f(source, AL_POSITION, x, y, z);
            alSourcef(source, AL_REFERENCE_DISTANCE, 1.0f);
            alSourcef(source, AL_MAX_DISTANCE, 100.0f);
            alSourcePlay(source);
        }
    }
    ~OpenALMixer()
    {
        alDeleteSources(kVoices, sources_.data());
        alDeleteBuffers(kVoices, buffers_.data());
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(context_);
        alcCloseDevice(device_);
    }
    void block() { alcRenderSamplesSOFT(device_, out_.data(), ALCsizei(kBlock)); }

private:
    ALCdevice* device_ = nullptr;
    ALCcontext* context_ = nullptr;
    std::vector<ALuint> buffers_;
    std::vector<ALuint> sources_;
    std::vector<float> out_;
};

void BM_Mix100Voices3DVsOpenALSoft(benchmark::State& state)
{
    OurMixer ours;
    OpenALMixer reference;
    TimeAgainstReference(state, [&ours] { ours.block(); }, [&reference] { reference.block(); });
    // Time per second of audio, each side (the counters still hold their sums here).
    const double blocksPerSecond = double(kRate) / double(kBlock);
    for (const char* side : {"ours", "reference"}) {
        const double totalUs = state.counters[std::string(side) + "_us"];
        state.counters[std::string(side) + "_ms_per_audio_s"] =
            benchmark::Counter(totalUs * blocksPerSecond / 1000.0, benchmark::Counter::kAvgIterations);
    }
}
BENCHMARK(BM_Mix100Voices3DVsOpenALSoft)->Unit(benchmark::kMicrosecond);
} // namespace
