#include "Platform/AudioKit/Mixer.h"

#include <algorithm>
#include <cmath>

namespace AudioKit
{
Result ChannelGroup::release()
{
    System::State& state = *system_->state_;
    // The master group lives as long as its system.
    if (this == state.master.get()) {
        return kOk;
    }
    std::lock_guard lock(state.dspMutex);
    // Its channels and sub-groups go to the master group; its units are detached.
    for (Voice& voice : state.voices) {
        if (voice.group == this) {
            voice.group = nullptr;
        }
    }
    ChannelGroup* master = state.master.get();
    for (ChannelGroup* child : children_) {
        child->parent_ = master;
        master->children_.push_back(child);
    }
    for (DSP* dsp : dsps_) {
        dsp->group_ = nullptr;
    }
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    EraseOwned(state.groups, this);
    return kOk;
}

Result ChannelGroup::setVolume(float volume)
{
    if (!std::isfinite(volume)) {
        return kErrInvalidParam;
    }
    std::lock_guard lock(system_->state_->dspMutex);
    volume_ = std::max(volume, 0.0f);
    return kOk;
}

Result ChannelGroup::getVolume(float* volume) const
{
    if (volume == nullptr) {
        return kErrInvalidParam;
    }
    *volume = volume_;
    return kOk;
}

Result ChannelGroup::addGroup(ChannelGroup* group)
{
    if (group == nullptr || group->system_ != system_ || group == system_->state_->master.get()) {
        return kErrInvalidParam;
    }
    // A group under its own descendant would mix forever.
    for (const ChannelGroup* up = this; up != nullptr; up = up->parent_) {
        if (up == group) {
            return kErrInvalidParam;
        }
    }
    std::lock_guard lock(system_->state_->dspMutex);
    auto& siblings = group->parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), group), siblings.end());
    group->parent_ = this;
    children_.push_back(group);
    return kOk;
}

Result ChannelGroup::getParentGroup(ChannelGroup** group) const
{
    if (group == nullptr) {
        return kErrInvalidParam;
    }
    *group = parent_;
    return kOk;
}

Result ChannelGroup::addDSP(DSP* dsp)
{
    if (dsp == nullptr || dsp->system_ != system_) {
        return kErrInvalidParam;
    }
    std::lock_guard lock(system_->state_->dspMutex);
    if (dsp->group_ != nullptr) {
        auto& chain = dsp->group_->dsps_;
        chain.erase(std::remove(chain.begin(), chain.end(), dsp), chain.end());
    }
    dsp->group_ = this;
    dsps_.push_back(dsp);
    return kOk;
}

void ChannelGroup::startTap() const
{
    if (tap_.empty()) {
        tap_.assign(size_t(kTapFrames) * 2, 0.0f);
    }
}

Result ChannelGroup::getSpectrum(float* values, int32_t count, int32_t channelOffset, DSPWindow window) const
{
    if (values == nullptr || channelOffset < -1 || channelOffset > 1) {
        return kErrInvalidParam;
    }
    std::lock_guard lock(system_->state_->dspMutex);
    startTap();
    return SpectrumOfTap(tap_, tapWrite_, 2, values, count, channelOffset, window);
}

Result ChannelGroup::getWaveData(float* values, int32_t count, int32_t channelOffset) const
{
    if (values == nullptr || count < 0 || count > int32_t(kTapFrames) || channelOffset < -1 || channelOffset > 1) {
        return kErrInvalidParam;
    }
    std::lock_guard lock(system_->state_->dspMutex);
    startTap();
    ReadTap(tap_, tapWrite_, 2, values, count, channelOffset);
    return kOk;
}
} // namespace AudioKit
