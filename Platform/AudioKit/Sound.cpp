#include "Platform/AudioKit/Mixer.h"
#include "Platform/AudioKit/SoundDecoder.h"
#include "Platform/AudioKit/SystemState.h"

#include <algorithm>

namespace AudioKit
{
Result Sound::release()
{
    System::State& state = *system_->state_;
    std::lock_guard lock(state.dspMutex);
    Mixer::stopChannelsOf(state, this, nullptr);
    EraseOwned(state.sounds, this);
    return kOk;
}

Result Sound::getDefaults(float* frequency, float* volume, float* pan, int32_t* priority) const
{
    if (frequency != nullptr) {
        *frequency = frequency_;
    }
    if (volume != nullptr) {
        *volume = 1.0f;
    }
    if (pan != nullptr) {
        *pan = 0.0f;
    }
    if (priority != nullptr) {
        *priority = 128;
    }
    return kOk;
}

Result Sound::getLength(uint32_t* length, TimeUnit unit) const
{
    if (length == nullptr) {
        return kErrInvalidParam;
    }
    switch (unit) {
    case kTimeUnitPcm: *length = frames_; return kOk;
    case kTimeUnitMs: *length = uint32_t(double(frames_) * 1000.0 / double(frequency_)); return kOk;
    case kTimeUnitPcmBytes: *length = frames_ * uint32_t(channels_ * BytesPerSample(format_)); return kOk;
    }
    return kErrInvalidParam;
}

Result Sound::getFormat(SoundType* type, SoundFormat* format, int32_t* channels, int32_t* bits) const
{
    if (type != nullptr) {
        *type = type_;
    }
    if (format != nullptr) {
        *format = format_;
    }
    if (channels != nullptr) {
        *channels = channels_;
    }
    if (bits != nullptr) {
        *bits = 8 * BytesPerSample(format_);
    }
    return kOk;
}

Result Sound::setMode(uint32_t mode)
{
    std::lock_guard lock(system_->state_->dspMutex);
    mode_ = ChangeMode(mode_, mode);
    return kOk;
}

Result Sound::getMode(uint32_t* mode) const
{
    if (mode == nullptr) {
        return kErrInvalidParam;
    }
    *mode = mode_;
    return kOk;
}

Result Sound::setUserData(void* data)
{
    userData_ = data;
    return kOk;
}

Result Sound::getUserData(void** data) const
{
    if (data == nullptr) {
        return kErrInvalidParam;
    }
    *data = userData_;
    return kOk;
}

Result Sound::getMemoryInfo(uint32_t* bytes) const
{
    if (bytes == nullptr) {
        return kErrInvalidParam;
    }
    *bytes = uint32_t(sizeof(Sound) + sizeof(float) * size_t(frames_) * size_t(channels_));
    return kOk;
}
} // namespace AudioKit
