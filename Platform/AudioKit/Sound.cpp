#include "Platform/AudioKit/Mixer.h"
#include "Platform/AudioKit/SoundDecoder.h"
#include "Platform/AudioKit/SystemState.h"

#include <algorithm>

namespace AudioKit
{
Sound::Sound() = default;
Sound::~Sound() = default;

Result Sound::release()
{
    System::State& state = *system_->state_;
    std::lock_guard lock(state.dspMutex);
    Mixer::stopChannelsOf(state, this, nullptr);
    EraseOwned(state.sounds, this);
    return kOk;
}

Result Sound::lock(uint32_t offset, uint32_t length, void** ptr1, void** ptr2, uint32_t* len1, uint32_t* len2)
{
    if (ptr1 == nullptr || ptr2 == nullptr || len1 == nullptr || len2 == nullptr) {
        return kErrInvalidParam;
    }
    *ptr1 = nullptr;
    *ptr2 = nullptr;
    *len1 = 0;
    *len2 = 0;
    if (stream_ != nullptr) {
        return kErrUnsupported;
    }
    const uint32_t frameBytes = uint32_t(channels_ * BytesPerSample(format_));
    const uint64_t total = uint64_t(frames_) * frameBytes;
    if (isLocked_ || frameBytes == 0 || offset >= total || offset % frameBytes != 0) {
        return kErrInvalidParam;
    }
    // Whole frames only, and never more than the sound holds.
    const uint32_t bytes = uint32_t(std::min<uint64_t>(length - length % frameBytes, total));
    std::lock_guard guard(system_->state_->dspMutex);
    locked_.resize(bytes);
    const uint32_t first = uint32_t(std::min<uint64_t>(bytes, total - offset));
    const float* samples = samples_.get();
    const size_t perByte = size_t(BytesPerSample(format_));
    EncodePcm(samples + offset / perByte, first / perByte, format_, locked_.data());
    EncodePcm(samples, (bytes - first) / perByte, format_, locked_.data() + first);
    lockedOffset_ = offset;
    isLocked_ = true;
    *ptr1 = locked_.data();
    *len1 = first;
    if (bytes > first) {
        *ptr2 = locked_.data() + first;
        *len2 = bytes - first;
    }
    return kOk;
}

Result Sound::unlock(void* ptr1, void* ptr2, uint32_t len1, uint32_t len2)
{
    if (!isLocked_ || ptr1 != locked_.data() || uint64_t(len1) + len2 != locked_.size() ||
        (len2 > 0 && ptr2 != locked_.data() + len1)) {
        return kErrInvalidParam;
    }
    std::lock_guard guard(system_->state_->dspMutex);
    const size_t perByte = size_t(BytesPerSample(format_));
    std::vector<float> values;
    AppendPcm(locked_.data(), locked_.size() / perByte, format_, false, &values);
    float* samples = samples_.get();
    const size_t first = len1 / perByte;
    std::copy(values.begin(), values.begin() + ptrdiff_t(first), samples + lockedOffset_ / perByte);
    std::copy(values.begin() + ptrdiff_t(first), values.end(), samples);
    isLocked_ = false;
    locked_.clear();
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
    default: break;
    }
    return kErrInvalidParam;
}

Result Sound::getCutShort(bool* cutShort) const
{
    if (cutShort == nullptr) {
        return kErrInvalidParam;
    }
    *cutShort = cutShort_;
    return kOk;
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
    // A stream holds only its window of decoded frames.
    const size_t samples = stream_ != nullptr ? window_.capacity() : size_t(frames_) * size_t(channels_);
    *bytes = uint32_t(sizeof(Sound) + sizeof(float) * samples);
    return kOk;
}
} // namespace AudioKit
