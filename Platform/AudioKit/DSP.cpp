#include "Platform/AudioKit/Mixer.h"

#include <algorithm>

namespace AudioKit
{
Result DSP::setParameter(int32_t index, float value)
{
    if (index < 0 || index >= int32_t(std::size(parameters_))) {
        return kErrInvalidParam;
    }
    std::lock_guard lock(system_->state_->dspMutex);
    parameters_[index] = value;
    return kOk;
}

Result DSP::getParameter(int32_t index, float* value) const
{
    if (index < 0 || index >= int32_t(std::size(parameters_)) || value == nullptr) {
        return kErrInvalidParam;
    }
    std::lock_guard lock(system_->state_->dspMutex);
    *value = parameters_[index];
    return kOk;
}

Result DSP::setBypass(bool bypass)
{
    std::lock_guard lock(system_->state_->dspMutex);
    bypass_ = bypass;
    return kOk;
}

Result DSP::getBypass(bool* bypass) const
{
    if (bypass == nullptr) {
        return kErrInvalidParam;
    }
    *bypass = bypass_;
    return kOk;
}

Result DSP::remove()
{
    std::lock_guard lock(system_->state_->dspMutex);
    if (group_ != nullptr) {
        auto& chain = group_->dsps_;
        chain.erase(std::remove(chain.begin(), chain.end(), this), chain.end());
        group_ = nullptr;
    }
    return kOk;
}

Result DSP::release()
{
    System::State& state = *system_->state_;
    std::lock_guard lock(state.dspMutex);
    remove();
    Mixer::stopChannelsOf(state, nullptr, this);
    EraseOwned(state.dsps, this);
    return kOk;
}

Result DSP::getUserData(void** data) const
{
    if (data == nullptr) {
        return kErrInvalidParam;
    }
    *data = description_.userData;
    return kOk;
}
} // namespace AudioKit
