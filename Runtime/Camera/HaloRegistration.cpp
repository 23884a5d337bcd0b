#include "Runtime/Camera/HaloRegistration.h"

#include "Runtime/Camera/HaloManager.h"

void HaloRegistration::Update(const Vector3f& position, ColorRGBA32 color, float size, uint32_t layerMask)
{
    HaloManager* manager = GetHaloManagerPtr();
    if (manager == nullptr)
        return;
    if (m_Handle == 0 || m_Generation != manager->GetGeneration())
    {
        m_Handle = manager->AddHalo();
        m_Generation = manager->GetGeneration();
    }
    manager->UpdateHalo(m_Handle, position, color, size, layerMask);
}

void HaloRegistration::Remove()
{
    HaloManager* manager = GetHaloManagerPtr();
    if (m_Handle != 0 && manager != nullptr && m_Generation == manager->GetGeneration())
        manager->RemoveHalo(m_Handle);
    m_Handle = 0;
}
