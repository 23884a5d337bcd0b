#pragma once

// Projector: projects its material onto the renderers inside its frustum. At
// its render queue it culls the scene with its own frustum and draws every
// renderer it hits again with the material, the projector matrices set.

#include "Runtime/Utilities/BitField.h"
#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/GameCode/Behaviour.h"
#include "Runtime/Math/Matrix4x4.h"

namespace Zorvo
{
class Material;
}

class Projector : public Behaviour, public Renderable
{
    ZORVO_DECLARE_OBJECT_CLASS(Projector, Behaviour, 119, false)
    ZORVO_DECLARE_SERIALIZE(Projector)
public:
    explicit Projector(MemoryLabel label);
    ~Projector() override;

    static void InitializeClass();
    static void CleanupClass() {}

    void Reset() override;
    void CheckConsistency() override;
    void RegisterWithManager() override;
    void UnregisterFromManager() override;
    void RenderRenderable(int renderQueue) override;
    virtual void RenderProjector();

    // The queue it draws at: the material's, the geometry queue moved after the opaque objects.
    int GetProjectionQueue() const;
    // Perspective projectors keep a minimal near plane and depth.
    void GetNearAndFar(float& nearPlane, float& farPlane) const;
    Matrix4x4f GetProjectionMatrix() const;

    // A number the projection cannot be made from is refused by name, stored or set.
    float GetNearClipPlane() const { return m_NearClipPlane; }
    void SetNearClipPlane(float value);
    float GetFarClipPlane() const { return m_FarClipPlane; }
    void SetFarClipPlane(float value);
    float GetFieldOfView() const { return m_FieldOfView; }
    void SetFieldOfView(float value);
    float GetAspectRatio() const { return m_AspectRatio; }
    void SetAspectRatio(float value);
    bool GetOrthographic() const { return m_Orthographic; }
    void SetOrthographic(bool value) { m_Orthographic = value; }
    float GetOrthographicSize() const { return m_OrthographicSize; }
    void SetOrthographicSize(float value);
    int GetIgnoreLayers() const { return static_cast<int>(m_IgnoreLayers.m_Bits); }
    void SetIgnoreLayers(int layers) { m_IgnoreLayers.m_Bits = static_cast<uint32_t>(layers); }
    PPtr<Zorvo::Material> GetMaterial() const { return m_Material; }
    void SetMaterial(PPtr<Zorvo::Material> material) { m_Material = material; }

private:
    float m_NearClipPlane = 0.1f;
    float m_FarClipPlane = 100.0f;
    float m_FieldOfView = 60.0f;
    float m_AspectRatio = 1.0f;
    bool m_Orthographic = false;
    float m_OrthographicSize = 10.0f;
    BitField m_IgnoreLayers;
    PPtr<Zorvo::Material> m_Material;
};

template<class TransferFunction>
void Projector::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(2);
    transfer.Transfer(m_NearClipPlane, "m_NearClipPlane", 2048);
    transfer.Transfer(m_FarClipPlane, "m_FarClipPlane", 2048);
    transfer.Transfer(m_FieldOfView, "m_FieldOfView", 2048);
    transfer.Transfer(m_AspectRatio, "m_AspectRatio");
    transfer.Transfer(m_Orthographic, "m_Orthographic");
    transfer.Align();
    transfer.Transfer(m_OrthographicSize, "m_OrthographicSize");
    transfer.Transfer(m_Material, "m_Material", 2048);
    transfer.Transfer(m_IgnoreLayers, "m_IgnoreLayers");
}

ZORVO_DECLARE_CLASS_REGISTRATION(Projector);
