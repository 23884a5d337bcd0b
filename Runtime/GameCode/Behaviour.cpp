#include "Runtime/GameCode/Behaviour.h"

#include "Runtime/GameCode/BehaviourManager.h"
#include "Runtime/Serialize/TransferFunctions.h"

ZORVO_IMPLEMENT_OBJECT_CLASS_WITH_INIT(Behaviour, "Runtime/GameCode/Behaviour")
ZORVO_IMPLEMENT_VIRTUAL_TRANSFERS(Behaviour)

Behaviour::Behaviour(MemoryLabel label) : Zorvo::Component(label), m_Enabled(true), m_IsAdded(false)
{
}

Behaviour::~Behaviour() = default;

void Behaviour::AfterLoad(int mode)
{
    Super::AfterLoad(mode);
    UpdateEnabledState(IsActive());
}

void Behaviour::Deactivate(int)
{
    UpdateEnabledState(false);
}

void Behaviour::Update()
{
}

void Behaviour::FixedUpdate()
{
}

void Behaviour::LateUpdate()
{
}

void Behaviour::SetEnabled(bool value)
{
    if (value == m_Enabled)
        return;
    m_Enabled = value;
    UpdateEnabledState(IsActive());
}

void Behaviour::UpdateEnabledState(bool active)
{
    const bool wanted = active && m_Enabled;
    if (wanted == m_IsAdded)
        return;
    // The flag changes first: the manager calls may look at it.
    m_IsAdded = wanted;
    if (wanted)
        RegisterWithManager();
    else
        UnregisterFromManager();
}

void Behaviour::InitializeClass()
{
    CreateBehaviourManagers();
}

void Behaviour::CleanupClass()
{
    DestroyBehaviourManagers();
}
