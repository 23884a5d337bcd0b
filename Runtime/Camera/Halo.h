#pragma once

// Halo: a soft glow of a colour and size around its game object's position,
// drawn by the level's HaloManager while the component is enabled on an
// active game object. HaloLayer is a camera component nothing looks up:
// every camera draws halos.

#include "Runtime/Camera/HaloRegistration.h"
#include "Runtime/GameCode/Behaviour.h"
#include "Runtime/Math/Color.h"
#include "Runtime/Serialize/TransferBase.h"

class Halo : public Behaviour
{
    ZORVO_DECLARE_OBJECT_CLASS(Halo, Behaviour, 122, false)
    ZORVO_DECLARE_SERIALIZE(Halo)
public:
    explicit Halo(MemoryLabel label) : Behaviour(label) {}

    // Registers the transform-changed handler.
    static void InitializeClass();
    static void CleanupClass() {}

    void AfterLoad(int mode) override;
    void Reset() override;
    void RegisterWithManager() override;
    void UnregisterFromManager() override;

    ColorRGBA32 GetColor() const { return m_Color; }
    void SetColor(ColorRGBA32 color) { m_Color = color; }
    float GetSize() const { return m_Size; }
    void SetSize(float size) { m_Size = size; }
    bool HasHaloEntry() const { return m_Registration.IsRegistered(); }
    // Writes its entry when it has one.
    void UpdateHaloEntry();

private:
    void WriteEntry();

    ColorRGBA32 m_Color{128, 128, 128, 255};
    float m_Size = 5.0f;
    HaloRegistration m_Registration;
};

template<class TransferFunction>
void Halo::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_Color, "m_Color", 2048);
    transfer.Transfer(m_Size, "m_Size", 2048);
}

class HaloLayer : public Behaviour
{
    ZORVO_DECLARE_OBJECT_CLASS(HaloLayer, Behaviour, 125, false)
public:
    explicit HaloLayer(MemoryLabel label) : Behaviour(label) {}

    void RegisterWithManager() override {}
    void UnregisterFromManager() override {}
};

ZORVO_DECLARE_CLASS_REGISTRATION(Halo);
ZORVO_DECLARE_CLASS_REGISTRATION(HaloLayer);
