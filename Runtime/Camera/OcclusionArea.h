#pragma once

// OcclusionArea: a box of the scene marked as a view and/or target volume
// for whoever computes the occlusion data. Nothing reads it at run time; it
// keeps its settings for scripts.

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Math/Vector3.h"

class OcclusionArea : public Zorvo::Component
{
    ZORVO_DECLARE_OBJECT_CLASS(OcclusionArea, Zorvo::Component, 192, false)
    ZORVO_DECLARE_SERIALIZE(OcclusionArea)
public:
    explicit OcclusionArea(MemoryLabel label) : Zorvo::Component(label) {}

    // Registers the older name of the target resolution.
    static void InitializeClass();
    static void CleanupClass() {}

    void Reset() override;

    const Vector3f& GetCenter() const { return m_Center; }
    void SetCenter(const Vector3f& center) { m_Center = center; }
    const Vector3f& GetSize() const { return m_Size; }
    void SetSize(const Vector3f& size) { m_Size = size; }
    int GetTargetResolution() const { return m_TargetResolution; }
    void SetTargetResolution(int resolution) { m_TargetResolution = resolution; }
    bool GetIsViewVolume() const { return m_IsViewVolume; }
    void SetIsViewVolume(bool value) { m_IsViewVolume = value; }
    bool GetIsTargetVolume() const { return m_IsTargetVolume; }
    void SetIsTargetVolume(bool value) { m_IsTargetVolume = value; }

private:
    Vector3f m_Size = Vector3f(1, 1, 1);
    Vector3f m_Center = Vector3f(0, 0, 0);
    int m_TargetResolution = 0;
    bool m_IsViewVolume = true;
    bool m_IsTargetVolume = true;
};

template<class TransferFunction>
void OcclusionArea::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(2);
    transfer.Transfer(m_Size, "m_Size");
    transfer.Transfer(m_Center, "m_Center");
    transfer.Transfer(m_IsViewVolume, "m_IsViewVolume");
    transfer.Transfer(m_IsTargetVolume, "m_IsTargetVolume");
    transfer.Align();
    transfer.Transfer(m_TargetResolution, "m_TargetResolution");
}

ZORVO_DECLARE_CLASS_REGISTRATION(OcclusionArea);
