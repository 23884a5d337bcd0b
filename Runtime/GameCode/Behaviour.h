#pragma once

// A component that can be switched on and off by itself and takes part in
// the per-frame work: it is registered with whatever drives it exactly while
// it is enabled and its game object is active.

#include "Runtime/BaseClasses/GameObject.h"

class Behaviour : public Zorvo::Component
{
    ZORVO_DECLARE_OBJECT_CLASS(Behaviour, Zorvo::Component, 8, true)
    ZORVO_DECLARE_SERIALIZE(Behaviour)
public:
    explicit Behaviour(MemoryLabel label);
    ~Behaviour() override;

    void AfterLoad(int mode) override;
    void Deactivate(int operation) override;

    virtual void Update();
    virtual void FixedUpdate();
    virtual void LateUpdate();
    virtual void SetEnabled(bool value);
    // Each concrete behaviour adds itself to whatever drives it, and the exact inverse.
    virtual void RegisterWithManager() = 0;
    virtual void UnregisterFromManager() = 0;

    bool GetEnabled() const { return m_Enabled; }
    // Registered exactly when active and enabled.
    void UpdateEnabledState(bool active);
    bool IsAddedToManager() const { return m_IsAdded; }

    // Creates the four behaviour managers; the clean-up destroys them.
    static void InitializeClass();
    static void CleanupClass();

private:
    bool m_Enabled;
    bool m_IsAdded;
};

// Concrete behaviours transfer these fields before their own.
template<class TransferFunction>
void Behaviour::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.TransferWithTypeString(m_Enabled, "m_Enabled", "UInt8", 257);
    transfer.Align();
}

ZORVO_DECLARE_CLASS_REGISTRATION(Behaviour);
