#include "Platform/AudioKit/Mixer.h"

#include <algorithm>
#include <cmath>

namespace AudioKit
{
namespace
{
// Runs change on the channel's voice under the DSP lock, or answers that the handle is stale.
template <typename Change>
Result WithVoice(System::State* state, uint32_t slot, uint32_t generation, Change change)
{
    if (state == nullptr) {
        return kErrInvalidHandle;
    }
    std::lock_guard lock(state->dspMutex);
    Voice* voice = state->voice(slot, generation);
    if (voice == nullptr) {
        return kErrInvalidHandle;
    }
    return change(*voice);
}

} // namespace

uint32_t ChangeMode(uint32_t current, uint32_t mode)
{
    const auto replace = [&current, mode](uint32_t on, uint32_t off) {
        if ((mode & on) != 0) {
            current = (current & ~off) | on;
        }
    };
    replace(kModeLoopNormal, kModeLoopOff);
    replace(kModeLoopOff, kModeLoopNormal);
    replace(kMode3D, kMode2D);
    replace(kMode2D, kMode3D);
    return current | (mode & kMode3DCustomRolloff);
}

namespace
{
bool Finite(float value)
{
    return std::isfinite(value);
}

// A channel's tap starts with the first request: until then it keeps no history.
void StartTap(Voice& voice)
{
    if (voice.tap.empty()) {
        voice.tap.assign(size_t(kTapFrames) * 2, 0.0f);
    }
}
} // namespace

#define AUDIOKIT_WITH_VOICE(body) \
    WithVoice(system_ != nullptr ? system_->state_.get() : nullptr, slot_, generation_, [&](Voice& voice) -> Result body)

Result Channel::stop()
{
    return AUDIOKIT_WITH_VOICE({
        voice.active = false;
        ++voice.generation;
        return kOk;
    });
}

Result Channel::setPaused(bool paused)
{
    return AUDIOKIT_WITH_VOICE({
        voice.paused = paused;
        return kOk;
    });
}

Result Channel::getPaused(bool* paused) const
{
    return AUDIOKIT_WITH_VOICE({
        if (paused == nullptr) {
            return kErrInvalidParam;
        }
        *paused = voice.paused;
        return kOk;
    });
}

Result Channel::isPlaying(bool* playing) const
{
    if (playing == nullptr) {
        return kErrInvalidParam;
    }
    *playing = false;
    return AUDIOKIT_WITH_VOICE({
        *playing = voice.active;
        return kOk;
    });
}

Result Channel::setVolume(float volume)
{
    return AUDIOKIT_WITH_VOICE({
        if (!Finite(volume)) {
            return kErrInvalidParam;
        }
        voice.volume = std::max(volume, 0.0f);
        return kOk;
    });
}

Result Channel::getVolume(float* volume) const
{
    return AUDIOKIT_WITH_VOICE({
        if (volume == nullptr) {
            return kErrInvalidParam;
        }
        *volume = voice.volume;
        return kOk;
    });
}

Result Channel::setFrequency(float frequency)
{
    return AUDIOKIT_WITH_VOICE({
        if (!Finite(frequency)) {
            return kErrInvalidParam;
        }
        voice.frequency = std::clamp(frequency, 0.0f, 1000000.0f);
        return kOk;
    });
}

Result Channel::getFrequency(float* frequency) const
{
    return AUDIOKIT_WITH_VOICE({
        if (frequency == nullptr) {
            return kErrInvalidParam;
        }
        *frequency = voice.frequency;
        return kOk;
    });
}

Result Channel::setPan(float pan)
{
    return AUDIOKIT_WITH_VOICE({
        if (!Finite(pan)) {
            return kErrInvalidParam;
        }
        voice.pan = std::clamp(pan, -1.0f, 1.0f);
        return kOk;
    });
}

Result Channel::setMute(bool mute)
{
    return AUDIOKIT_WITH_VOICE({
        voice.mute = mute;
        return kOk;
    });
}

Result Channel::setPriority(int32_t priority)
{
    return AUDIOKIT_WITH_VOICE({
        if (priority < 0 || priority > 256) {
            return kErrInvalidParam;
        }
        voice.priority = priority;
        return kOk;
    });
}

Result Channel::setDelay(DelayType type, uint32_t hi, uint32_t lo)
{
    return AUDIOKIT_WITH_VOICE({
        if (type != kDelayDspClockStart) {
            return kErrUnsupported;
        }
        voice.startClock = (uint64_t(hi) << 32) | lo;
        return kOk;
    });
}

Result Channel::setPosition(uint32_t position, TimeUnit unit)
{
    return AUDIOKIT_WITH_VOICE({
        if (voice.sound == nullptr || (unit != kTimeUnitMs && unit != kTimeUnitPcm)) {
            return kErrInvalidParam;
        }
        const double frame = unit == kTimeUnitPcm ? double(position)
                                                  : double(position) * double(voice.sound->frequency_) / 1000.0;
        Sound& sound = *voice.sound;
        if (frame > double(sound.frames_) && !(sound.stream_ != nullptr && sound.frames_ == 0)) {
            return kErrInvalidPosition;
        }
        if (sound.stream_ == nullptr) {
            voice.position = frame;
            return kOk;
        }
        // A stream is told to seek and read on from there; the play's own count runs on.
        if (!sound.stream_->seek(uint32_t(frame))) {
            return kErrFileCouldNotSeek;
        }
        Mixer::restartStream(sound, uint64_t(voice.position), uint32_t(frame));
        voice.position = std::floor(voice.position);
        return kOk;
    });
}

Result Channel::getPosition(uint32_t* position, TimeUnit unit) const
{
    return AUDIOKIT_WITH_VOICE({
        if (position == nullptr || (unit != kTimeUnitMs && unit != kTimeUnitPcm)) {
            return kErrInvalidParam;
        }
        const Sound* sound = voice.sound;
        const float frequency = sound != nullptr ? sound->frequency_ : 1.0f;
        double frame = voice.position;
        if (sound != nullptr && sound->stream_ != nullptr && sound->frames_ > 0) {
            // Back from what the stream has read by the frames still ahead in its window.
            const double ahead = double(sound->windowStart_) + double(sound->window_.size() / size_t(sound->channels_)) -
                                 voice.position;
            frame = std::fmod(double(sound->readPosition_) - ahead + double(sound->frames_), double(sound->frames_));
        }
        *position = unit == kTimeUnitPcm ? uint32_t(frame) : uint32_t(frame * 1000.0 / frequency);
        return kOk;
    });
}

Result Channel::setMode(uint32_t mode)
{
    return AUDIOKIT_WITH_VOICE({
        voice.mode = ChangeMode(voice.mode, mode);
        return kOk;
    });
}

Result Channel::setChannelGroup(ChannelGroup* group)
{
    return AUDIOKIT_WITH_VOICE({
        if (group != nullptr && group->system_ != system_) {
            return kErrInvalidParam;
        }
        voice.group = group;
        return kOk;
    });
}

Result Channel::getChannelGroup(ChannelGroup** group) const
{
    return AUDIOKIT_WITH_VOICE({
        if (group == nullptr) {
            return kErrInvalidParam;
        }
        *group = voice.group != nullptr ? voice.group : system_->state_->master.get();
        return kOk;
    });
}

Result Channel::setUserData(void* data)
{
    return AUDIOKIT_WITH_VOICE({
        voice.userData = data;
        return kOk;
    });
}

Result Channel::getUserData(void** data) const
{
    return AUDIOKIT_WITH_VOICE({
        if (data == nullptr) {
            return kErrInvalidParam;
        }
        *data = voice.userData;
        return kOk;
    });
}

Result Channel::getSpectrum(float* values, int32_t count, int32_t channelOffset, DSPWindow window) const
{
    return AUDIOKIT_WITH_VOICE({
        if (values == nullptr || channelOffset < -1 || channelOffset > 1) {
            return kErrInvalidParam;
        }
        StartTap(voice);
        return SpectrumOfTap(voice.tap, voice.tapWrite, 2, values, count, channelOffset, window);
    });
}

Result Channel::getWaveData(float* values, int32_t count, int32_t channelOffset) const
{
    return AUDIOKIT_WITH_VOICE({
        if (values == nullptr || count < 0 || count > int32_t(kTapFrames) || channelOffset < -1 || channelOffset > 1) {
            return kErrInvalidParam;
        }
        StartTap(voice);
        ReadTap(voice.tap, voice.tapWrite, 2, values, count, channelOffset);
        return kOk;
    });
}

Result Channel::set3DAttributes(const Vector* position, const Vector* velocity)
{
    return AUDIOKIT_WITH_VOICE({
        if ((voice.mode & kMode3D) == 0) {
            return kErrInvalidParam;
        }
        if (position != nullptr) {
            voice.position3D = *position;
        }
        if (velocity != nullptr) {
            voice.velocity3D = *velocity;
        }
        return kOk;
    });
}

Result Channel::set3DMinMaxDistance(float minDistance, float maxDistance)
{
    return AUDIOKIT_WITH_VOICE({
        if (!(minDistance > 0.0f) || !(maxDistance >= minDistance)) {
            return kErrInvalidParam;
        }
        voice.minDistance = minDistance;
        voice.maxDistance = maxDistance;
        return kOk;
    });
}

Result Channel::set3DConeSettings(float insideAngle, float outsideAngle, float outsideVolume)
{
    return AUDIOKIT_WITH_VOICE({
        if (!(insideAngle >= 0.0f) || !(outsideAngle >= insideAngle) || !(outsideAngle <= 360.0f) ||
            !(outsideVolume >= 0.0f && outsideVolume <= 1.0f)) {
            return kErrInvalidParam;
        }
        voice.coneInside = insideAngle;
        voice.coneOutside = outsideAngle;
        voice.coneOutsideVolume = outsideVolume;
        return kOk;
    });
}

Result Channel::set3DConeOrientation(const Vector* orientation)
{
    return AUDIOKIT_WITH_VOICE({
        if (orientation == nullptr) {
            return kErrInvalidParam;
        }
        voice.coneOrientation = *orientation;
        return kOk;
    });
}

Result Channel::set3DSpread(float angle)
{
    return AUDIOKIT_WITH_VOICE({
        if (!(angle >= 0.0f && angle <= 360.0f)) {
            return kErrInvalidParam;
        }
        voice.spread = angle;
        return kOk;
    });
}

Result Channel::set3DPanLevel(float level)
{
    return AUDIOKIT_WITH_VOICE({
        if (!(level >= 0.0f && level <= 1.0f)) {
            return kErrInvalidParam;
        }
        voice.panLevel = level;
        return kOk;
    });
}

Result Channel::set3DDopplerLevel(float level)
{
    return AUDIOKIT_WITH_VOICE({
        if (!(level >= 0.0f && level <= 5.0f)) {
            return kErrInvalidParam;
        }
        voice.dopplerLevel = level;
        return kOk;
    });
}
} // namespace AudioKit
