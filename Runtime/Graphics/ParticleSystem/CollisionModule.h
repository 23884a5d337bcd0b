#pragma once

// Lets particles bounce off up to six planes, each through a transform's
// position with the transform's up axis as normal. The planes are brought
// into simulation space once per frame on the main thread; the step only
// reads them.

#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/Geometry/Plane.h"
#include "Runtime/Graphics/ParticleSystem/ParticleSystemModule.h"
#include "Runtime/Graphics/Transform.h"

class ParticleChannels;
class ParticleSystem;
struct ParticleSystemRuntime;
struct ParticleSystemSettings;

inline constexpr int kMaxCollisionPlanes = 6;

class CollisionModule : public ParticleSystemModule
{
    ZORVO_PARTICLE_MODULE(CollisionModule)
public:
    CollisionModule() : ParticleSystemModule(false) {}
    void Validate() override;
    bool SupportsProcedural() const override { return false; }

    void PrepareFrame(const ParticleSystemSettings& settings, const ParticleSystemRuntime& runtime);
    // Particles [from, to) against every plane; kills shrink count.
    void Update(ParticleSystem& system, ParticleChannels& particles, int from, int to, int& count, float dt) const;

    int GetPlaneCount() const { return planeCount; }

    int type = 0;
    PPtr<Transform> planeTransforms[kMaxCollisionPlanes];
    float dampen = 0.0f;
    float bounce = 1.0f;
    float energyLossOnCollision = 0.0f;
    float minKillSpeed = 0.0f;

private:
    Plane planes[kMaxCollisionPlanes] = {};
    int planeCount = 0;
};

template<class TransferFunction>
void CollisionModule::Transfer(TransferFunction& transfer)
{
    static constexpr const char* kPlaneNames[kMaxCollisionPlanes] = {"plane0", "plane1", "plane2", "plane3", "plane4", "plane5"};
    TransferEnabled(transfer);
    transfer.Transfer(type, "type");
    for (int k = 0; k < kMaxCollisionPlanes; ++k)
        transfer.Transfer(planeTransforms[k], kPlaneNames[k]);
    transfer.Transfer(dampen, "dampen");
    transfer.Transfer(bounce, "bounce");
    transfer.Transfer(energyLossOnCollision, "energyLossOnCollision");
    transfer.Transfer(minKillSpeed, "minKillSpeed");
}
