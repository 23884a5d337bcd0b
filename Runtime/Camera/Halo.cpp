#include "Runtime/Camera/Halo.h"

#include "Runtime/BaseClasses/MessageIdentifier.h"
#include "Runtime/Graphics/Transform.h"
#include "Runtime/Serialize/TransferFunctions.h"

ZORVO_IMPLEMENT_OBJECT_CLASS_WITH_INIT(Halo, "Runtime/Camera/Halo")
ZORVO_IMPLEMENT_VIRTUAL_TRANSFERS(Halo)
ZORVO_IMPLEMENT_OBJECT_CLASS(HaloLayer, "Runtime/Camera/Halo")

namespace
{
void OnHaloTransformChanged(Zorvo::Component* receiver, int, MessageData&)
{
    auto* halo = static_cast<Halo*>(receiver);
    halo->UpdateHaloEntry();
}
} // namespace

void Halo::InitializeClass()
{
    Zorvo::GameObject::RegisterMessageHandler(kClassID, kOnTransformChanged, &OnHaloTransformChanged,
                                              kMessageParameterInt);
}

void Halo::Reset()
{
    Super::Reset();
    m_Color = ColorRGBA32(128, 128, 128, 255);
    m_Size = 5.0f;
}

void Halo::AfterLoad(int mode)
{
    Super::AfterLoad(mode);
    if ((mode & 1) == 0)
        UpdateHaloEntry();
}

void Halo::RegisterWithManager()
{
    WriteEntry();
}

void Halo::UnregisterFromManager()
{
    m_Registration.Remove();
}

void Halo::UpdateHaloEntry()
{
    if (m_Registration.IsRegistered())
        WriteEntry();
}

void Halo::WriteEntry()
{
    const Transform& transform = *GetGameObject().FindComponentExact<Transform>();
    m_Registration.Update(transform.GetPosition(), m_Color, m_Size, GetGameObject().GetLayerMask());
}
