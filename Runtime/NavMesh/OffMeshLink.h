#pragma once

// OffMeshLink: the component on a link's game object. It keeps the link's
// settings (switched on, cost override) and writes them into the level's
// navigation mesh, which also learns which component owns the link.

#include <cstdint>

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/Serialize/TransferBase.h"

class Transform;

class OffMeshLink : public Zorvo::Component
{
    ZORVO_DECLARE_OBJECT_CLASS(OffMeshLink, Zorvo::Component, 191, false)
    ZORVO_DECLARE_SERIALIZE(OffMeshLink)
public:
    // The reference of a link that is not part of the mesh.
    static constexpr uint32_t kNotInMesh = 0xFFFFFFFFu;

    explicit OffMeshLink(MemoryLabel label);
    ~OffMeshLink() override;

    // Tells the mesh its owner and state.
    void AfterLoad(int mode) override;

    bool GetActivated() const { return m_Activated; }
    // An unchanged value leaves the mesh alone.
    void SetActivated(bool activated);
    float GetCostOverride() const { return m_CostOverride; }
    void SetCostOverride(float cost);
    // An agent is crossing the link now.
    bool GetOccupied() const;

    uint32_t GetDtPolyRef() const { return m_DtPolyRef; }
    void SetDtPolyRef(uint32_t ref) { m_DtPolyRef = ref; }
    void SetEnds(PPtr<Transform> start, PPtr<Transform> end)
    {
        m_Start = start;
        m_End = end;
    }
    bool GetBiDirectional() const { return m_BiDirectional; }
    void SetBiDirectional(bool biDirectional) { m_BiDirectional = biDirectional; }

private:
    PPtr<Transform> m_Start;
    PPtr<Transform> m_End;
    uint32_t m_DtPolyRef;
    float m_CostOverride;
    bool m_BiDirectional;
    bool m_Activated;
};

template<class TransferFunction>
void OffMeshLink::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_Start, "m_Start");
    transfer.Transfer(m_End, "m_End");
    transfer.Transfer(m_DtPolyRef, "m_DtPolyRef", 1);
    transfer.Transfer(m_CostOverride, "m_CostOverride");
    transfer.Align();
    transfer.Transfer(m_BiDirectional, "m_BiDirectional");
    transfer.Transfer(m_Activated, "m_Activated");
}

ZORVO_DECLARE_CLASS_REGISTRATION(OffMeshLink);
