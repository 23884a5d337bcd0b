#include "Platform/AudioKit/BuiltinDSP.h"
#include "Platform/AudioKit/SystemState.h"

namespace AudioKit
{
Result System::createReverb(Reverb** reverb)
{
    if (reverb == nullptr) {
        return kErrInvalidParam;
    }
    auto made = std::unique_ptr<Reverb>(new Reverb(this));
    *reverb = made.get();
    std::lock_guard lock(state_->dspMutex);
    if (state_->reverbUnit == nullptr) {
        DSPDescription description;
        BuiltinDSP::describe(kDSPTypeSfxReverb, &description);
        state_->reverbUnit.reset(new DSP(this, description));
        BuiltinDSP::setDefaults(kDSPTypeSfxReverb, *state_->reverbUnit, float(state_->sampleRate));
    }
    state_->reverbs.push_back(std::move(made));
    return kOk;
}

Result Reverb::release()
{
    System::State& state = *system_->state_;
    std::lock_guard lock(state.dspMutex);
    EraseOwned(state.reverbs, this);
    return kOk;
}

Result Reverb::set3DAttributes(const Vector* position, float minDistance, float maxDistance)
{
    if (!(minDistance >= 0.0f) || !(maxDistance >= 0.0f)) {
        return kErrInvalidParam;
    }
    std::lock_guard lock(system_->state_->dspMutex);
    if (position != nullptr) {
        position_ = *position;
    }
    minDistance_ = minDistance;
    maxDistance_ = maxDistance;
    return kOk;
}

Result Reverb::get3DAttributes(Vector* position, float* minDistance, float* maxDistance) const
{
    std::lock_guard lock(system_->state_->dspMutex);
    if (position != nullptr) {
        *position = position_;
    }
    if (minDistance != nullptr) {
        *minDistance = minDistance_;
    }
    if (maxDistance != nullptr) {
        *maxDistance = maxDistance_;
    }
    return kOk;
}

Result Reverb::setProperties(const ReverbProperties* properties)
{
    if (properties == nullptr) {
        return kErrInvalidParam;
    }
    std::lock_guard lock(system_->state_->dspMutex);
    properties_ = *properties;
    return kOk;
}

Result Reverb::getProperties(ReverbProperties* properties) const
{
    if (properties == nullptr) {
        return kErrInvalidParam;
    }
    std::lock_guard lock(system_->state_->dspMutex);
    *properties = properties_;
    return kOk;
}

Result Reverb::setActive(bool active)
{
    std::lock_guard lock(system_->state_->dspMutex);
    active_ = active;
    return kOk;
}

Result Reverb::getActive(bool* active) const
{
    if (active == nullptr) {
        return kErrInvalidParam;
    }
    std::lock_guard lock(system_->state_->dspMutex);
    *active = active_;
    return kOk;
}
} // namespace AudioKit
