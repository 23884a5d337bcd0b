#pragma once

// Pipeline: a component with nothing of its own; levels may carry it and it
// loads, saves and behaves as a bare component.

#include "Runtime/BaseClasses/GameObject.h"

class Pipeline : public Zorvo::Component
{
    ZORVO_DECLARE_OBJECT_CLASS(Pipeline, Zorvo::Component, 17, false)
    ZORVO_DECLARE_SERIALIZE(Pipeline)
public:
    explicit Pipeline(MemoryLabel label) : Zorvo::Component(label) {}
    ~Pipeline() override;
};

template<class TransferFunction>
void Pipeline::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
}

ZORVO_DECLARE_CLASS_REGISTRATION(Pipeline);
