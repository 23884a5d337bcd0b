#include "Platform/AudioKit/Mixer.h"
#include "Platform/AudioKit/BuiltinDSP.h"
#include "Platform/AudioKit/SoundDecoder.h"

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
    // Two blocks per nesting level (input and a DSP's output) for the deepest
    // possible nesting, then three for a channel: its own mix, and a played unit's input and output.
    const size_t levels = 2 * (state.groups.size() + 1) + 3;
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
        uint32_t frames = state.blockFrames;
        {
            std::unique_lock lock(state.runMutex);
            if (onRequest) {
                state.runSignal.wait(lock, [&state] { return state.stopping || state.framesRequested > 0; });
                frames = uint32_t(std::min<uint64_t>(state.framesRequested, state.blockFrames));
            }
            if (state.stopping) {
                state.framesRequested = 0;
                state.runSignal.notify_all();
                return;
            }
            if (state.nextOutput != nullptr) {
                state.output = std::move(state.nextOutput);
            }
        }
        {
            std::lock_guard lock(state.dspMutex);
            mixBlock(system, mixed.data(), frames);
        }
        // The device may wait for room; the lock stays free meanwhile.
        state.output->write(mixed.data(), frames, rendered.data());
        if (state.output->takeDeviceLost()) {
            state.deviceLost = true;
        }
        {
            std::lock_guard lock(state.dspMutex);
            if (state.tap) {
                state.tap(rendered.data(), frames, state.outputChannels);
            }
        }
        if (onRequest) {
            std::lock_guard lock(state.runMutex);
            state.framesRequested -= frames;
            state.runSignal.notify_all();
        }
    }
}

void Mixer::mixBlock(System& system, float* out, uint32_t frames)
{
    System::State& state = *system.state_;
    state.mixFrames = frames;
    capture(state);
    gatherVoices(state);
    mixGroup(system, *state.master, 0, out);
    state.clock += frames;
}

namespace
{
// How much of a reverb the listener hears at a distance from it.
float WeightAt(float distance, float minDistance, float maxDistance)
{
    if (distance <= minDistance) {
        return 1.0f;
    }
    if (distance >= maxDistance) {
        return 0.0f;
    }
    return (maxDistance - distance) / (maxDistance - minDistance);
}
} // namespace

bool Mixer::blendReverbs(const System::State& state, ReverbProperties* blended)
{
    float total = 0.0f;
    float heaviest = 0.0f;
    double sums[12] = {};
    for (const auto& reverb : state.reverbs) {
        if (!reverb->active_) {
            continue;
        }
        const Vector& at = reverb->position_;
        const Vector& ear = state.listenerPosition;
        const float distance = std::sqrt((at.x - ear.x) * (at.x - ear.x) + (at.y - ear.y) * (at.y - ear.y) +
                                         (at.z - ear.z) * (at.z - ear.z));
        const float weight = WeightAt(distance, reverb->minDistance_, reverb->maxDistance_);
        if (weight <= 0.0f) {
            continue;
        }
        const ReverbProperties& p = reverb->properties_;
        // What the reverb unit takes, in the order read back below.
        const float values[12] = {float(p.room), float(p.roomHF), float(p.roomLF), p.decayTime, p.decayHFRatio,
                                  float(p.reflections), p.reflectionsDelay, float(p.reverb), p.reverbDelay,
                                  p.hfReference, p.lfReference, p.diffusion};
        for (int i = 0; i < 12; ++i) {
            sums[i] += double(weight) * double(values[i]);
        }
        // Density sizes the unit's delay lines: blending it would rebuild them as the listener moves.
        if (weight > heaviest) {
            heaviest = weight;
            blended->density = p.density;
        }
        total += weight;
    }
    if (total <= 0.0f) {
        return false;
    }
    const auto mean = [&](int i) { return float(sums[i] / double(total)); };
    // Inside less than one whole reverb the wet level falls with the weight.
    const float wet = 2000.0f * std::log10(std::min(total, 1.0f));
    blended->room = int32_t(std::max(-10000.0f, mean(0) + wet));
    blended->roomHF = int32_t(mean(1));
    blended->roomLF = int32_t(mean(2));
    blended->decayTime = mean(3);
    blended->decayHFRatio = mean(4);
    blended->reflections = int32_t(mean(5));
    blended->reflectionsDelay = mean(6);
    blended->reverb = int32_t(mean(7));
    blended->reverbDelay = mean(8);
    blended->hfReference = mean(9);
    blended->lfReference = mean(10);
    blended->diffusion = mean(11);
    return true;
}

void Mixer::endRecording(Recording& recording)
{
    recording.active = false;
    recording.source.reset();
    recording.sound = nullptr;
}

void Mixer::capture(System::State& state)
{
    const double seconds = double(state.mixFrames) / double(state.sampleRate);
    for (Recording& recording : state.recordings) {
        if (!recording.active) {
            continue;
        }
        const uint32_t count = recording.source->capture(recording.captured.data(), uint32_t(recording.captured.size()), seconds);
        Sound& sound = *recording.sound;
        const size_t channels = size_t(sound.channels_);
        for (uint32_t i = 0; i < count && recording.active; ++i) {
            float* frame = sound.samples_.get() + size_t(recording.position) * channels;
            std::fill(frame, frame + channels, recording.captured[i]);
            if (++recording.position == sound.frames_) {
                if (recording.loop) {
                    recording.position = 0;
                } else {
                    endRecording(recording);
                }
            }
        }
    }
}

void Mixer::startGroups(ChannelGroup& group, uint64_t block)
{
    group.mixBlock_ = block;
    group.mixSlots_.clear();
    for (ChannelGroup* child : group.children_) {
        startGroups(*child, block);
    }
}

void Mixer::gatherVoices(System::State& state)
{
    ++state.mixBlocks;
    ChannelGroup* master = state.master.get();
    startGroups(*master, state.mixBlocks);
    for (uint32_t slot = 0; slot < state.voices.size(); ++slot) {
        const Voice& voice = state.voices[slot];
        ChannelGroup* group = voice.group != nullptr ? voice.group : master;
        // A voice of a group outside the master's tree is not heard.
        if (voice.active && group->mixBlock_ == state.mixBlocks) {
            group->mixSlots_.push_back(slot);
        }
    }
}

bool Mixer::hasActiveUnit(const ChannelGroup& group)
{
    return std::any_of(group.dsps_.begin(), group.dsps_.end(), [](const DSP* dsp) { return !dsp->bypass_; });
}

// A group of at most one voice, no child, no unit, no tap and the whole
// volume gives its parent exactly what that voice gives on its own.
bool Mixer::addsOnlyItsVoice(const ChannelGroup& group)
{
    return group.mixSlots_.size() <= 1 && group.children_.empty() && group.volume_ == 1.0f && group.tap_.empty() &&
           !hasActiveUnit(group);
}

bool Mixer::mixGroup(System& system, ChannelGroup& group, size_t depth, float* out)
{
    System::State& state = *system.state_;
    const int32_t channels = state.outputChannels;
    const uint32_t frames = state.mixFrames;
    const size_t samples = size_t(frames) * size_t(channels);
    float* mix = state.scratch[2 * depth].data();
    std::fill(mix, mix + samples, 0.0f);
    ChannelGroup* master = state.master.get();
    bool sounds = false;
    for (uint32_t slot : group.mixSlots_) {
        if (state.voices[slot].active) {
            mixVoice(system, slot, mix);
            sounds = true;
        }
    }
    for (ChannelGroup* child : group.children_) {
        if (addsOnlyItsVoice(*child)) {
            // Mixed straight into this group: 0 plus one voice, times 1, is that voice exactly.
            for (uint32_t slot : child->mixSlots_) {
                if (state.voices[slot].active) {
                    mixVoice(system, slot, mix);
                    sounds = true;
                }
            }
            continue;
        }
        float* childOut = state.scratch[2 * depth + 3].data();
        if (mixGroup(system, *child, depth + 1, childOut)) {
            for (size_t i = 0; i < samples; ++i) {
                mix[i] += childOut[i];
            }
            sounds = true;
        }
    }
    // A group of no voice, no sounding child and no unit to make a tail (every source keeps
    // two, most of them empty) is silence: its parent need not add it.
    const bool makesTail = &group == master || hasActiveUnit(group);
    if (!sounds && !makesTail) {
        if (!group.tap_.empty()) {
            WriteTap(group.tap_, group.tapWrite_, mix, frames, channels);
        }
        return false;
    }
    float* spare = state.scratch[2 * depth + 1].data();
    ReverbProperties reverb;
    if (&group == master && state.reverbUnit != nullptr) {
        if (blendReverbs(state, &reverb)) {
            BuiltinDSP::setReverbProperties(*state.reverbUnit, reverb);
            runDSP(*state.reverbUnit, mix, spare, frames, channels);
            std::swap(mix, spare);
        } else {
            // Out of every reverb's reach: a tail left in the unit must not come back on return.
            BuiltinDSP::memory(state.reverbUnit.get()).clear();
        }
    }
    for (DSP* dsp : group.dsps_) {
        if (!dsp->bypass_) {
            runDSP(*dsp, mix, spare, frames, channels);
            std::swap(mix, spare);
        }
    }
    for (size_t i = 0; i < samples; ++i) {
        out[i] = mix[i] * group.volume_;
    }
    if (!group.tap_.empty()) {
        WriteTap(group.tap_, group.tapWrite_, out, frames, channels);
    }
    return true;
}

void Mixer::runDSP(DSP& dsp, float* in, float* out, uint32_t frames, int32_t channels)
{
    DSPState dspState{&dsp, dsp.description_.userData};
    if (dsp.description_.read(&dspState, in, out, frames, channels, channels) != kOk) {
        std::memcpy(out, in, sizeof(float) * frames * uint32_t(channels));
    }
}

namespace
{

// Adds one frame at the ramp's gains and moves the ramp on.
template <bool StereoOut>
inline void AddFrame(float* out, float left, float right, Ramp& ramp)
{
    if constexpr (StereoOut) {
        out[0] += left * ramp.gain[0];
        out[1] += right * ramp.gain[1];
    } else {
        out[0] += 0.5f * (left * ramp.gain[0] + right * ramp.gain[1]);
    }
    ramp.gain[0] += ramp.step[0];
    ramp.gain[1] += ramp.step[1];
}

void AddFrame(int32_t outChannels, float* out, float left, float right, Ramp& ramp)
{
    if (outChannels > 1) {
        AddFrame<true>(out, left, right, ramp);
    } else {
        AddFrame<false>(out, left, right, ramp);
    }
}

// Mixes count frames that all lie before the sound's last frame, so that
// the interpolation never wraps: the mixer's inner loop.
template <bool StereoIn, bool StereoOut>
void MixRun(const float* samples, int32_t stride, double& position, double step, uint32_t count, float* out, Ramp& ramp)
{
    // Locals, so that stores to out cannot be taken to change them; the
    // position runs in 32.32 fixed point, cheaper to split than a double.
    Ramp local = ramp;
    constexpr double kOne = 4294967296.0;
    uint64_t at = uint64_t(position * kOne);
    const uint64_t advance = uint64_t(step * kOne);
    for (uint32_t k = 0; k < count; ++k) {
        const uint32_t index = uint32_t(at >> 32);
        const float fraction = float(uint32_t(at) >> 8) * (1.0f / 16777216.0f);
        const float* a = samples + size_t(index) * size_t(stride);
        const float left = a[0] + (a[stride] - a[0]) * fraction;
        const float right = StereoIn ? a[1] + (a[stride + 1] - a[1]) * fraction : left;
        AddFrame<StereoOut>(out + (StereoOut ? 2 * size_t(k) : size_t(k)), left, right, local);
        at += advance;
    }
    ramp = local;
    position = double(at) / kOne;
}

using RunFunction = void (*)(const float*, int32_t, double&, double, uint32_t, float*, Ramp&);

RunFunction RunFor(int32_t inChannels, int32_t outChannels)
{
    if (inChannels > 1) {
        return outChannels > 1 ? MixRun<true, true> : MixRun<true, false>;
    }
    return outChannels > 1 ? MixRun<false, true> : MixRun<false, false>;
}

// Frames from position that can be mixed before the last frame is reached.
uint32_t FramesBeforeEnd(double position, double step, uint32_t length, uint32_t limit)
{
    const double last = double(length) - 1.0;
    if (position >= last) {
        return 0;
    }
    if (step <= 0.0) {
        return limit;
    }
    return uint32_t(std::min(double(limit), std::floor((last - position) / step)));
}
} // namespace

void Mixer::mixFrames(Voice& voice, const float* samples, int32_t channels, uint32_t length, bool loops, bool endsVoice,
                      double step, double& position, uint32_t begin, uint32_t frames, int32_t outChannels, float* out,
                      Ramp& ramp)
{
    const RunFunction run = RunFor(channels, outChannels);
    uint32_t i = begin;
    while (i < frames) {
        if (position >= double(length)) {
            if (!loops) {
                if (endsVoice) {
                    EndVoice(voice);
                }
                return;
            }
            position = std::fmod(position, double(length));
        }
        uint32_t count = FramesBeforeEnd(position, step, length, frames - i);
        if (count > 0) {
            run(samples, channels, position, step, count, out + size_t(i) * size_t(outChannels), ramp);
        } else {
            // Within the last step: towards the next frame; from the last one towards the
            // first when looping, else it holds.
            const uint32_t at = uint32_t(position);
            const float* a = samples + size_t(at) * size_t(channels);
            const float* b = at + 1 < length ? a + channels : loops ? samples : a;
            const float fraction = float(position - double(at));
            const float left = a[0] + (b[0] - a[0]) * fraction;
            const float right = channels > 1 ? a[1] + (b[1] - a[1]) * fraction : left;
            AddFrame(outChannels, out + size_t(i) * size_t(outChannels), left, right, ramp);
            position += step;
            count = 1;
        }
        i += count;
    }
}

void Mixer::restartStream(Sound& sound, uint64_t windowStart, uint32_t readPosition)
{
    sound.window_.clear();
    sound.windowStart_ = windowStart;
    sound.readPosition_ = readPosition;
    sound.streamEnded_ = false;
}

void Mixer::fillStream(Sound& sound, uint32_t mode, double position, double span)
{
    StreamDecoder& stream = *sound.stream_;
    const size_t channels = size_t(sound.channels_);
    // Frames behind the position are done with.
    const uint64_t first = uint64_t(position);
    if (first > sound.windowStart_) {
        const size_t drop = std::min<size_t>(size_t(first - sound.windowStart_), sound.window_.size() / channels);
        sound.window_.erase(sound.window_.begin(), sound.window_.begin() + ptrdiff_t(drop * channels));
        sound.windowStart_ += drop;
    }
    // Up to the frame after the last one this block interpolates from.
    const uint64_t needed = uint64_t(position + span) + 2;
    while (!sound.streamEnded_ && sound.windowStart_ + sound.window_.size() / channels < needed) {
        const uint64_t wanted = needed - (sound.windowStart_ + sound.window_.size() / channels);
        const uint32_t count = uint32_t(std::min<uint64_t>(wanted, kStreamPieceFrames));
        const size_t at = sound.window_.size();
        sound.window_.resize(at + size_t(count) * channels);
        const uint32_t got = stream.read(sound.window_.data() + at, count);
        sound.window_.resize(at + size_t(got) * channels);
        sound.readPosition_ += got;
        if (got == count) {
            continue;
        }
        if (stream.starved()) {
            // A download still arriving: the channel waits in silence for its bytes.
            break;
        }
        // At the end a looping stream starts over, unless it gave nothing since it last did.
        if ((mode & kModeLoopNormal) == 0 || sound.readPosition_ == 0 || !stream.seek(0)) {
            sound.streamEnded_ = true;
            break;
        }
        sound.readPosition_ = 0;
    }
}

void Mixer::mixVoice(System& system, uint32_t slot, float* out)
{
    System::State& state = *system.state_;
    Voice& voice = state.voices[slot];
    if (voice.paused) {
        return;
    }
    const uint32_t frames = state.mixFrames;
    const uint64_t blockEnd = state.clock + frames;
    if (voice.startClock >= blockEnd) {
        return;
    }
    const uint32_t begin = voice.startClock > state.clock ? uint32_t(voice.startClock - state.clock) : 0;
    const int32_t outChannels = state.outputChannels;
    const size_t blockSamples = size_t(frames) * size_t(outChannels);
    const VoiceLevels levels = LevelsOf(state, voice, Channel(&system, slot, voice.generation));
    // The callback may have stopped this very channel.
    if (!voice.active) {
        return;
    }
    Ramp ramp{};
    for (int side = 0; side < 2; ++side) {
        ramp.gain[side] = voice.lastGain[side] < 0.0f ? levels.gain[side] : voice.lastGain[side];
        ramp.step[side] = (levels.gain[side] - ramp.gain[side]) / float(frames - begin);
        voice.lastGain[side] = levels.gain[side];
    }
    // A tapped channel is mixed on its own first, so that the tap sees its signal.
    float* voiceOut = out;
    if (!voice.tap.empty()) {
        voiceOut = state.scratch.back().data();
        std::fill(voiceOut, voiceOut + blockSamples, 0.0f);
    }

    if (voice.sourceDSP != nullptr) {
        // A unit played as a channel makes its signal from silence.
        float* silence = state.scratch[state.scratch.size() - 2].data();
        float* made = state.scratch[state.scratch.size() - 3].data();
        std::fill(silence, silence + blockSamples, 0.0f);
        runDSP(*voice.sourceDSP, silence, made, frames, outChannels);
        for (uint32_t i = begin; i < frames; ++i) {
            const float* frame = made + size_t(i) * size_t(outChannels);
            AddFrame(outChannels, voiceOut + size_t(i) * size_t(outChannels), frame[0], frame[outChannels - 1], ramp);
        }
    } else {
        Sound& sound = *voice.sound;
        const double step = double(voice.frequency) * double(levels.pitch) / double(state.sampleRate);
        if (sound.stream_) {
            // A stream plays from a window of what its callback has read, in the order played.
            fillStream(sound, voice.mode, voice.position, step * double(frames - begin));
            double local = voice.position - double(sound.windowStart_);
            mixFrames(voice, sound.window_.data(), sound.channels_, uint32_t(sound.window_.size() / size_t(sound.channels_)),
                      false, sound.streamEnded_, step, local, begin, frames, outChannels, voiceOut, ramp);
            voice.position = double(sound.windowStart_) + local;
        } else {
            const bool loops = (voice.mode & kModeLoopNormal) != 0 && sound.frames_ > 0;
            mixFrames(voice, sound.samples_.get(), sound.channels_, sound.frames_, loops, true, step, voice.position,
                      begin, frames, outChannels, voiceOut, ramp);
        }
    }
    if (voiceOut != out) {
        for (size_t k = 0; k < blockSamples; ++k) {
            out[k] += voiceOut[k];
        }
        WriteTap(voice.tap, voice.tapWrite, voiceOut, frames, outChannels);
    }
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
    if (sound != nullptr && sound->stream_ != nullptr) {
        // A stream plays on one channel at a time, from its start.
        for (uint32_t other = 0; other < state.voices.size(); ++other) {
            if (other != slot && state.voices[other].active && state.voices[other].sound == sound) {
                EndVoice(state.voices[other]);
            }
        }
        if (sound->readPosition_ != 0 || !sound->window_.empty()) {
            sound->stream_->seek(0);
        }
        restartStream(*sound, 0, 0);
    }
    *channel = Channel(&system, slot, generation);
    return kOk;
}

void Mixer::stopChannelsOf(System::State& state, const Sound* sound, const DSP* dsp)
{
    for (Recording& recording : state.recordings) {
        if (recording.active && sound != nullptr && recording.sound == sound) {
            endRecording(recording);
        }
    }
    for (Voice& voice : state.voices) {
        if (voice.active && ((sound != nullptr && voice.sound == sound) || (dsp != nullptr && voice.sourceDSP == dsp))) {
            EndVoice(voice);
        }
    }
}
} // namespace AudioKit
