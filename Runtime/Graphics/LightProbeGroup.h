#pragma once

// LightProbeGroup: the component that places light probes; on this system it
// carries no data of its own.

#include "Runtime/BaseClasses/GameObject.h"

class LightProbeGroup : public Zorvo::Component
{
    ZORVO_DECLARE_OBJECT_CLASS(LightProbeGroup, Zorvo::Component, 220, false)
    ZORVO_DECLARE_SERIALIZE(LightProbeGroup)
public:
    explicit LightProbeGroup(MemoryLabel label) : Zorvo::Component(label) {}
    ~LightProbeGroup() override;
};

template<class TransferFunction>
void LightProbeGroup::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
}

ZORVO_DECLARE_CLASS_REGISTRATION(LightProbeGroup);
