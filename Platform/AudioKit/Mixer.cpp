#include "Platform/AudioKit/Mixer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace AudioKit
{
namespace
{
float Dot(const Vector& a, const Vector& b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

Vector Cross(const Vector& a, const Vector& b)
{
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

Vector Minus(const Vector& a, const Vector& b)
{
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}

constexpr float kSpeedOfSound = 340.0f;
constexpr float kQuarterPi = 0.785398163f;

struct VoiceLevels
{
    float gain[2];
    float pitch;
};

// Left and right gains and the doppler pitch of a voice for this block.
VoiceLevels LevelsOf(const System::State& state, const Voice& voice, Channel handle)
{
    const float volume = voice.mute ? 0.0f : voice.volume;
    // 2D balance: the far side fades, the near one stays whole.
    const float balance[2] = {voice.pan <= 0.0f ? 1.0f : 1.0f - voice.pan,
                              voice.pan >= 0.0f ? 1.0f : 1.0f + voice.pan};
    VoiceLevels levels{{volume * balance[0], volume * balance[1]}, 1.0f};
    if ((voice.mode & kMode3D) == 0) {
        return levels;
    }
    const Vector offset = Minus(voice.position3D, state.listenerPosition);
    const float distance = std::sqrt(Dot(offset, offset));
    float attenuation = 1.0f;
    if ((voice.mode & kMode3DCustomRolloff) != 0 && state.rolloffCallback != nullptr) {
        attenuation = state.rolloffCallback(handle, distance);
    } else {
        const float clamped = std::clamp(distance, voice.minDistance, std::max(voice.minDistance, voice.maxDistance));
        attenuation = voice.minDistance / (voice.minDistance + state.rolloffScale * (clamped - voice.minDistance));
    }
    float pan = 0.0f;
    float pitch = 1.0f;
    float cone = 1.0f;
    if (distance > 1e-6f) {
        const Vector right = Cross(state.listenerUp, state.listenerForward);
        const float rightLength = std::sqrt(Dot(right, right));
        pan = rightLength > 0.0f ? std::clamp(Dot(offset, right) / (distance * rightLength), -1.0f, 1.0f) : 0.0f;
        // Spread widens the source: 180 degrees centres it, 360 swaps the sides.
        pan *= std::cos(voice.spread * 0.5f * 0.0174532925f);
        // Velocities along the line from the source to the listener.
        const Vector toListener{-offset.x / distance, -offset.y / distance, -offset.z / distance};
        const float scale = state.dopplerScale * voice.dopplerLevel;
        const float speed = kSpeedOfSound * state.distanceFactor;
        const float source = std::min(Dot(voice.velocity3D, toListener) * scale, speed * 0.99f);
        const float listener = Dot(state.listenerVelocity, toListener) * scale;
        pitch = std::clamp((speed - listener) / (speed - source), 0.1f, 10.0f);
        if (voice.coneOutside < 360.0f || voice.coneInside < 360.0f) {
            const float orientationLength = std::sqrt(Dot(voice.coneOrientation, voice.coneOrientation));
            const float cosine = orientationLength > 0.0f ? Dot(voice.coneOrientation, toListener) / orientationLength : 1.0f;
            const float angle = std::acos(std::clamp(cosine, -1.0f, 1.0f)) * 2.0f * 57.2957795f;
            if (angle >= voice.coneOutside) {
                cone = voice.coneOutsideVolume;
            } else if (angle > voice.coneInside) {
                const float t = (angle - voice.coneInside) / (voice.coneOutside - voice.coneInside);
                cone = 1.0f + t * (voice.coneOutsideVolume - 1.0f);
            }
        }
    }
    // Constant power across the stereo field, blended with the 2D balance by the pan level.
    const float spatial[2] = {std::cos((pan + 1.0f) * kQuarterPi), std::sin((pan + 1.0f) * kQuarterPi)};
    for (int side = 0; side < 2; ++side) {
        const float blended = (1.0f - voice.panLevel) * balance[side] + voice.panLevel * spatial[side];
        levels.gain[side] = volume * blended * attenuation * cone;
    }
    levels.pitch = pitch;
    return levels;
}

void EndVoice(Voice& voice)
{
    voice.active = false;
    ++voice.generation;
}
} // namespace

void Mixer::prepare(System::State& state)
{
    // Two blocks per nesting level (input and a DSP's output), for the deepest possible nesting.
    const size_t levels = 2 * (state.groups.size() + 2);
    state.scratch.resize(levels);
    for (auto& block : state.scratch) {
        block.assign(size_t(state.blockFrames) * size_t(state.outputChannels), 0.0f);
    }
}

void Mixer::run(System::State& state)
{
    const size_t samples = size_t(state.blockFrames) * size_t(state.outputChannels);
    std::vector<float> mixed(samples);
    std::vector<float> rendered(samples);
    System& system = *state.master->system_;
    const bool onRequest = state.output->nonRealTime();
    for (;;) {
        {
            std::unique_lock lock(state.runMutex);
            if (onRequest) {
                state.runSignal.wait(lock, [&state] { return state.stopping || state.blocksRequested > 0; });
            }
            if (state.stopping) {
                state.blocksRequested = 0;
                state.runSignal.notify_all();
                return;
            }
        }
        {
            std::lock_guard lock(state.dspMutex);
            mixBlock(system, mixed.data());
        }
        // The device may wait for room; the lock stays free meanwhile.
        state.output->write(mixed.data(), state.blockFrames, rendered.data());
        {
            std::lock_guard lock(state.dspMutex);
            if (state.tap) {
                state.tap(rendered.data(), state.blockFrames, state.outputChannels);
            }
        }
        if (onRequest) {
            std::lock_guard lock(state.runMutex);
            --state.blocksRequested;
            state.runSignal.notify_all();
        }
    }
}

void Mixer::mixBlock(System& system, float* out)
{
    System::State& state = *system.state_;
    mixGroup(system, *state.master, 0, out);
    state.clock += state.blockFrames;
}

void Mixer::mixGroup(System& system, ChannelGroup& group, size_t depth, float* out)
{
    System::State& state = *system.state_;
    const int32_t channels = state.outputChannels;
    const uint32_t frames = state.blockFrames;
    const size_t samples = size_t(frames) * size_t(channels);
    float* mix = state.scratch[2 * depth].data();
    std::fill(mix, mix + samples, 0.0f);
    ChannelGroup* master = state.master.get();
    for (uint32_t slot = 0; slot < state.voices.size(); ++slot) {
        const Voice& voice = state.voices[slot];
        if (voice.active && (voice.group == &group || (voice.group == nullptr && &group == master))) {
            mixVoice(system, slot, mix);
        }
    }
    for (ChannelGroup* child : group.children_) {
        float* childOut = state.scratch[2 * depth + 3].data();
        mixGroup(system, *child, depth + 1, childOut);
        for (size_t i = 0; i < samples; ++i) {
            mix[i] += childOut[i];
        }
    }
    float* spare = state.scratch[2 * depth + 1].data();
    for (DSP* dsp : group.dsps_) {
        if (!dsp->bypass_) {
            runDSP(*dsp, mix, spare, frames, channels);
            std::swap(mix, spare);
        }
    }
    for (size_t i = 0; i < samples; ++i) {
        out[i] = mix[i] * group.volume_;
    }
    WriteTap(group.tap_, group.tapWrite_, out, frames, channels);
}

void Mixer::runDSP(DSP& dsp, float* in, float* out, uint32_t frames, int32_t channels)
{
    DSPState dspState{&dsp, dsp.description_.userData};
    if (dsp.description_.read(&dspState, in, out, frames, channels, channels) != kOk) {
        std::memcpy(out, in, sizeof(float) * frames * uint32_t(channels));
    }
}

void Mixer::mixVoice(System& system, uint32_t slot, float* out)
{
    System::State& state = *system.state_;
    Voice& voice = state.voices[slot];
    if (voice.paused) {
        return;
    }
    const uint32_t frames = state.blockFrames;
    const uint64_t blockEnd = state.clock + frames;
    if (voice.startClock >= blockEnd) {
        return;
    }
    const uint32_t begin = voice.startClock > state.clock ? uint32_t(voice.startClock - state.clock) : 0;
    const int32_t outChannels = state.outputChannels;
    const VoiceLevels levels = LevelsOf(state, voice, Channel(&system, slot, voice.generation));
    // The callback may have stopped this very channel.
    if (!voice.active) {
        return;
    }
    const float from[2] = {voice.lastGain[0] < 0.0f ? levels.gain[0] : voice.lastGain[0],
                           voice.lastGain[1] < 0.0f ? levels.gain[1] : voice.lastGain[1]};
    voice.lastGain[0] = levels.gain[0];
    voice.lastGain[1] = levels.gain[1];
    const float ramp = 1.0f / float(frames - begin);
    float* voiceOut = out;
    std::vector<float>* tap = voice.tap.empty() ? nullptr : &voice.tap;

    if (voice.sourceDSP != nullptr) {
        // A unit played as a channel makes its signal from silence.
        float* silence = state.scratch.back().data();
        float* made = state.scratch[state.scratch.size() - 2].data();
        std::fill(silence, silence + size_t(frames) * size_t(outChannels), 0.0f);
        runDSP(*voice.sourceDSP, silence, made, frames, outChannels);
        for (uint32_t i = begin; i < frames; ++i) {
            const float t = float(i - begin) * ramp;
            for (int32_t c = 0; c < outChannels; ++c) {
                const int side = outChannels == 1 ? 0 : std::min(c, 1);
                const float gain = from[side] + (levels.gain[side] - from[side]) * t;
                voiceOut[size_t(i) * size_t(outChannels) + size_t(c)] += made[size_t(i) * size_t(outChannels) + size_t(c)] * gain;
            }
        }
        if (tap != nullptr) {
            WriteTap(*tap, voice.tapWrite, made, frames, outChannels);
        }
        return;
    }

    const Sound& sound = *voice.sound;
    const int32_t inChannels = sound.channels_;
    const float* samples = sound.samples_.get();
    const uint32_t length = sound.frames_;
    const bool loops = (voice.mode & kModeLoopNormal) != 0 && length > 0;
    const double step = double(voice.frequency) * double(levels.pitch) / double(state.sampleRate);
    double position = voice.position;
    float voiceBlock[2] = {};
    for (uint32_t i = begin; i < frames; ++i) {
        if (position >= double(length)) {
            if (!loops) {
                EndVoice(voice);
                break;
            }
            position = std::fmod(position, double(length));
        }
        const uint32_t at = uint32_t(position);
        const float fraction = float(position - double(at));
        uint32_t next = at + 1;
        if (next >= length) {
            next = loops ? 0 : at;
        }
        const float* a = samples + size_t(at) * size_t(inChannels);
        const float* b = samples + size_t(next) * size_t(inChannels);
        const float left = a[0] + (b[0] - a[0]) * fraction;
        const float right = inChannels > 1 ? a[1] + (b[1] - a[1]) * fraction : left;
        const float t = float(i - begin) * ramp;
        const float gainLeft = from[0] + (levels.gain[0] - from[0]) * t;
        const float gainRight = from[1] + (levels.gain[1] - from[1]) * t;
        if (outChannels == 1) {
            voiceOut[i] += 0.5f * (left * gainLeft + right * gainRight);
        } else {
            voiceOut[2 * size_t(i)] += left * gainLeft;
            voiceOut[2 * size_t(i) + 1] += right * gainRight;
        }
        if (tap != nullptr) {
            voiceBlock[0] = left;
            voiceBlock[1] = right;
            WriteTap(*tap, voice.tapWrite, voiceBlock, 1, 2);
        }
        position += step;
    }
    voice.position = position;
}

Result Mixer::start(System& system, int32_t channelIndex, Sound* sound, DSP* dsp, bool paused, Channel* channel)
{
    System::State& state = *system.state_;
    *channel = Channel();
    if (!state.initialised) {
        return kErrUninitialized;
    }
    std::lock_guard lock(state.dspMutex);
    uint32_t slot = 0;
    if (channelIndex == kChannelFree) {
        while (slot < state.voices.size() && state.voices[slot].active) {
            ++slot;
        }
        // All busy: the least important channel (the highest priority number) gives way.
        if (slot == state.voices.size()) {
            slot = 0;
            for (uint32_t other = 1; other < state.voices.size(); ++other) {
                if (state.voices[other].priority > state.voices[slot].priority) {
                    slot = other;
                }
            }
        }
    } else if (channelIndex < 0 || size_t(channelIndex) >= state.voices.size()) {
        return kErrInvalidParam;
    } else {
        slot = uint32_t(channelIndex);
    }
    Voice& voice = state.voices[slot];
    const uint32_t generation = voice.generation + 1;
    voice = Voice{};
    voice.generation = generation;
    voice.active = true;
    voice.sound = sound;
    voice.sourceDSP = dsp;
    voice.paused = paused;
    voice.frequency = sound != nullptr ? sound->frequency_ : float(state.sampleRate);
    voice.mode = sound != nullptr ? sound->mode_ : kMode2D;
    *channel = Channel(&system, slot, generation);
    return kOk;
}

void Mixer::stopChannelsOf(System::State& state, const Sound* sound, const DSP* dsp)
{
    for (Voice& voice : state.voices) {
        if (voice.active && ((sound != nullptr && voice.sound == sound) || (dsp != nullptr && voice.sourceDSP == dsp))) {
            EndVoice(voice);
        }
    }
}
} // namespace AudioKit
