#pragma once

// LODGroup: up to eight levels of detail of one object, each with the
// smallest screen-relative height at which it is drawn and the renderers
// that draw it. A registered group has a record in the LODGroupManager and
// marks the scene nodes of the renderers it claims with its index and their
// levels.

#include <string>
#include <vector>

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/Math/Vector3.h"
#include "Runtime/Utilities/dynamic_array.h"

class BaseRenderer;
class Renderer;

struct LODRenderer
{
    PPtr<Renderer> renderer;

    static const char* GetTypeString() { return "LODRenderer"; }
    template<class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(renderer, "renderer");
    }
};

struct LOD
{
    float screenRelativeHeight = 0.0f;
    std::vector<LODRenderer> renderers;

    static const char* GetTypeString() { return "LOD"; }
    template<class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(screenRelativeHeight, "screenRelativeHeight");
        transfer.Transfer(renderers, "renderers");
    }
};

class LODGroup : public Zorvo::Component
{
    ZORVO_DECLARE_OBJECT_CLASS(LODGroup, Zorvo::Component, 205, false)
    ZORVO_DECLARE_SERIALIZE(LODGroup)
public:
    explicit LODGroup(MemoryLabel label) : Zorvo::Component(label) {}
    // Unregisters, so that the manager keeps no record of a deleted group.
    ~LODGroup() override;

    // Creates the LODGroupManager and the transform handler; the clean-up destroys the manager.
    static void InitializeClass();
    static void CleanupClass();

    void AfterLoad(int mode) override;
    void CheckConsistency() override;
    void Reset() override;
    void PostReset() override;
    void Deactivate(int operation) override;

    const Vector3f& GetLocalReferencePoint() const { return m_LocalReferencePoint; }
    void SetLocalReferencePoint(const Vector3f& point);
    float GetSize() const { return m_Size; }
    void SetSize(float size);
    float GetScreenRelativeTransitionHeight() const { return m_ScreenRelativeTransitionHeight; }
    void SetScreenRelativeTransitionHeight(float height) { m_ScreenRelativeTransitionHeight = height; }
    bool GetEnabled() const { return m_Enabled; }
    void SetEnabled(bool enabled) { m_Enabled = enabled; }
    const std::vector<LOD>& GetLODs() const { return m_LODs; }
    void SetLODs(const std::vector<LOD>& lods) { m_LODs = lods; }
    int GetLODCount() const { return static_cast<int>(m_LODs.size()); }

    // -1 unregistered, 0 registered while disabled, else the manager's record.
    int GetLODGroupIndex() const { return m_LODGroupIndex; }
    // Also rewrites the scene nodes of the claimed renderers.
    void SetLODGroupIndex(int index);

    Vector3f GetWorldReferencePoint() const;
    float GetWorldSize() const;

    // The group's index and bit i for every level i that lists the renderer.
    void GetRendererLODMask(BaseRenderer& renderer, int& index, uint32_t& mask) const;
    void RemoveRenderer(BaseRenderer& renderer);
    void OnTransformChanged(int mask);

private:
    void Register();
    void Unregister();
    void RegisterRenderers();
    void ReRegister();

    Vector3f m_LocalReferencePoint = Vector3f(0, 0, 0);
    float m_Size = 1.0f;
    std::vector<LOD> m_LODs;
    int m_LODGroupIndex = -1;
    bool m_Enabled = true;
    float m_ScreenRelativeTransitionHeight = 0.0f;
    dynamic_array<BaseRenderer*> m_ClaimedRenderers;
};

template<class TransferFunction>
void LODGroup::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_LocalReferencePoint, "m_LocalReferencePoint");
    transfer.Transfer(m_Size, "m_Size");
    transfer.Transfer(m_ScreenRelativeTransitionHeight, "m_ScreenRelativeTransitionHeight");
    transfer.Transfer(m_LODs, "m_LODs");
    transfer.Transfer(m_Enabled, "m_Enabled");
    transfer.Align();
}

ZORVO_DECLARE_CLASS_REGISTRATION(LODGroup);
