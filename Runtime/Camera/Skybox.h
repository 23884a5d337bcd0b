#pragma once

// Skybox: a per-camera component that overrides the scene's skybox material,
// and the drawing of a skybox material around a camera, just inside the far
// end of the depth range so that it lies behind everything drawn before it.

#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/GameCode/Behaviour.h"
#include "Runtime/Math/Vector3.h"

namespace Zorvo
{
class Material;
}

class Skybox : public Behaviour
{
    ZORVO_DECLARE_OBJECT_CLASS(Skybox, Behaviour, 45, false)
    ZORVO_DECLARE_SERIALIZE(Skybox)
public:
    explicit Skybox(MemoryLabel label) : Behaviour(label) {}

    // The camera asks for the material itself; nothing drives a skybox.
    void RegisterWithManager() override {}
    void UnregisterFromManager() override {}

    Zorvo::Material* GetMaterial() const;
    void SetMaterial(Zorvo::Material* material) { m_CustomSkybox = PPtr<Zorvo::Material>(material); }
    void SetMaterial(PPtr<Zorvo::Material> material) { m_CustomSkybox = material; }

private:
    PPtr<Zorvo::Material> m_CustomSkybox;
};

template<class TransferFunction>
void Skybox::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_CustomSkybox, "m_CustomSkybox", 2048);
}

// What the skybox drawing needs of the camera.
struct SkyboxCamera
{
    Vector3f position;
    float nearClip = 0.3f;
    float farClip = 1000.0f;
    float fieldOfView = 60.0f;
    float aspect = 1.0f;
    bool orthographic = false;
};

// A six-pass material draws face i with pass i; any other material draws the
// whole cube with each pass, the cube direction as texture coordinate.
void RenderSkybox(Zorvo::Material* material, const SkyboxCamera& camera);

ZORVO_DECLARE_CLASS_REGISTRATION(Skybox);
