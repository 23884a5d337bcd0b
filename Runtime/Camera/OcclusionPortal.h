#pragma once

// OcclusionPortal: a door of the scene's occlusion data that opens and
// closes at run time. Once the scene has given it its index in the data, its
// gate follows the open flag and the game object's activation (an inactive
// portal is open).

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Math/Vector3.h"

class OcclusionPortal : public Zorvo::Component
{
    ZORVO_DECLARE_OBJECT_CLASS(OcclusionPortal, Zorvo::Component, 41, false)
    ZORVO_DECLARE_SERIALIZE(OcclusionPortal)
public:
    explicit OcclusionPortal(MemoryLabel label) : Zorvo::Component(label) {}

    void AfterLoad(int mode) override;
    void Deactivate(int operation) override;

    bool GetOpen() const { return m_Open; }
    void SetOpen(bool open);
    // The gate's state: the open flag while active, open while inactive.
    bool GetPortalOpenState() const;

    int GetPortalIndex() const { return m_PortalIndex; }
    void SetPortalIndex(int index) { m_PortalIndex = index; }

    const Vector3f& GetCenter() const { return m_Center; }
    void SetCenter(const Vector3f& center) { m_Center = center; }
    const Vector3f& GetSize() const { return m_Size; }
    void SetSize(const Vector3f& size) { m_Size = size; }

private:
    void UpdateGate(bool open) const;

    Vector3f m_Center = Vector3f(0, 0, 0);
    Vector3f m_Size = Vector3f(1, 1, 1);
    int m_PortalIndex = -1;
    bool m_Open = true;
};

template<class TransferFunction>
void OcclusionPortal::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_Open, "m_Open");
    transfer.Align();
    transfer.Transfer(m_Center, "m_Center");
    transfer.Transfer(m_Size, "m_Size");
}

ZORVO_DECLARE_CLASS_REGISTRATION(OcclusionPortal);
