#pragma once

// PhysicsManager: the global manager that owns the physics kit's scene for
// the process, holds the project's physics settings and, in the player loop's
// fixed step, simulates the scene, writes the awake bodies' poses back into
// their transforms parent-first, interpolates bodies that ask for it and
// turns the step's contact and trigger events into script messages.

#include <array>
#include <vector>

#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/Dynamics/CollisionRecord.h"
#include "Runtime/Dynamics/RaycastHit.h"
#include "Runtime/Geometry/Ray.h"
#include "Runtime/Math/Quaternion.h"
#include "Runtime/Math/Vector3.h"

namespace PhysicsKit
{
class Scene;
}

class PhysicMaterial;
class Rigidbody;

class PhysicsManager : public GlobalGameManager
{
    ZORVO_DECLARE_OBJECT_CLASS(PhysicsManager, GlobalGameManager, 55, false)
    ZORVO_DECLARE_SERIALIZE(PhysicsManager)
public:
    explicit PhysicsManager(MemoryLabel label);
    ~PhysicsManager() override;

    static void InitializeClass();
    static void CleanupClass();

    void AfterLoad(int mode) override;
    void Reset() override;

    void BeforeFixedSteps() override;
    void FixedStep() override;
    void AfterFixedSteps() override;
    void ZeroTimeScaleStep() override;
    void AfterScriptUpdate() override;
    void FrameEnd() override;
    void ResetWorld() override;

    // The surface of every collider without a material of its own: the scene's material 0.
    PPtr<PhysicMaterial> GetDefaultMaterial() const { return m_DefaultMaterial; }
    void SetDefaultMaterial(PPtr<PhysicMaterial> material);
    // Copies the default material's surface into material 0, or the kit's defaults without one;
    // the material calls it again whenever it changes.
    void UpdateDefaultMaterial();

    const Vector3f& GetGravity() const { return m_Gravity; }
    void SetGravity(const Vector3f& gravity);
    float GetBounceThreshold() const;
    void SetBounceThreshold(float threshold);
    float GetSleepVelocity() const;
    void SetSleepVelocity(float velocity);
    float GetSleepAngularVelocity() const;
    void SetSleepAngularVelocity(float velocity);
    float GetMaxAngularVelocity() const;
    void SetMaxAngularVelocity(float velocity);
    float GetMinPenetrationForPenalty() const;
    void SetMinPenetrationForPenalty(float penetration);
    int GetSolverIterationCount() const { return m_SolverIterationCount; }
    void SetSolverIterationCount(int count);
    bool GetRaycastsHitTriggers() const { return m_RaycastsHitTriggers; }
    void SetRaycastsHitTriggers(bool hit) { m_RaycastsHitTriggers = hit; }

    void IgnoreLayerCollision(int layer1, int layer2, bool ignore);
    // Both colliders need shapes; the switch lasts as long as both colliders do.
    void IgnoreCollision(Collider& collider1, Collider& collider2, bool ignore);
    bool GetIgnoreLayerCollision(int layer1, int layer2) const;

    // Scene queries over the layers of the mask. Directions are of unit
    // length; an infinite distance reaches the whole scene for rays and a
    // million units for sweeps. The lists are the same vectors every call.
    bool RaycastAny(const Ray& ray, float maximumDistance, int layerMask) override;
    bool Raycast(const Ray& ray, float maximumDistance, RaycastHit& hit, int layerMask) const;
    const std::vector<RaycastHit>& RaycastAll(const Ray& ray, float maximumDistance, int layerMask) const;
    bool CapsuleCast(const Vector3f& point1, const Vector3f& point2, float radius, const Vector3f& direction,
                     float maximumDistance, RaycastHit& hit, int layerMask) const;
    const std::vector<RaycastHit>& CapsuleCastAll(const Vector3f& point1, const Vector3f& point2, float radius,
                                                  const Vector3f& direction, float maximumDistance, int layerMask) const;
    const std::vector<Collider*>& OverlapSphere(const Vector3f& center, float radius, int layerMask) const;
    bool CheckSphere(const Vector3f& center, float radius, int layerMask) const;
    bool CheckCapsule(const Vector3f& point1, const Vector3f& point2, float radius, int layerMask) const;

    // Off while the fixed step and the interpolation write poses back, so that
    // bodies and colliders do not take those transform changes as moves.
    // One switch for the process, so that the bodies and colliders hearing every
    // write-back answer without looking the manager up.
    static bool GetColliderTransformMessages();
    static void SetColliderTransformMessages(bool enabled);

    // The write-back bucket of a body whose transform lies at this depth: parents are written first.
    static int WriteBackBucket(int depth);
    void AddToInterpolation(Rigidbody& body);
    void RemoveFromInterpolation(Rigidbody& body);

private:
    void CheckStoredSettings(float& bounceThreshold, float& sleepVelocity, float& sleepAngularVelocity,
                             float& maxAngularVelocity, float& minPenetration, int& solverIterationCount) const;
    void ApplyLayerCollisionMatrix();
    void WriteBackPoses(const PhysicsKit::Scene& scene);
    void DispatchTriggers();
    void DispatchContacts();

    Vector3f m_Gravity{0.0f, -9.81f, 0.0f};
    PPtr<PhysicMaterial> m_DefaultMaterial;
    bool m_RaycastsHitTriggers = true;
    int m_SolverIterationCount = 6;
    std::vector<uint32_t> m_LayerCollisionMatrix = std::vector<uint32_t>(32, 0xFFFFFFFFu);
    // The moved bodies of a step by write-back bucket; empty between steps.
    std::array<std::vector<Rigidbody*>, 64> m_DepthBuckets;
    std::vector<Rigidbody*> m_Interpolated;
    float m_SmoothedFrameTime = 0.0f;
};

PhysicsManager* GetPhysicsManagerPtr();
// The process's main scene; null while the kit is not running.
PhysicsKit::Scene* GetPhysicsScene();

template<class TransferFunction>
void PhysicsManager::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    float bounceThreshold = GetBounceThreshold();
    float sleepVelocity = GetSleepVelocity();
    float sleepAngularVelocity = GetSleepAngularVelocity();
    float maxAngularVelocity = GetMaxAngularVelocity();
    float minPenetration = GetMinPenetrationForPenalty();
    int solverIterationCount = m_SolverIterationCount;
    transfer.Transfer(m_Gravity, "m_Gravity", 2048);
    transfer.Transfer(m_DefaultMaterial, "m_DefaultMaterial", 2048);
    transfer.Transfer(bounceThreshold, "m_BounceThreshold");
    transfer.Transfer(sleepVelocity, "m_SleepVelocity");
    transfer.Transfer(sleepAngularVelocity, "m_SleepAngularVelocity");
    transfer.Transfer(maxAngularVelocity, "m_MaxAngularVelocity");
    transfer.Transfer(minPenetration, "m_MinPenetrationForPenalty");
    transfer.Transfer(solverIterationCount, "m_SolverIterationCount");
    transfer.Transfer(m_RaycastsHitTriggers, "m_RaycastsHitTriggers");
    transfer.Align();
    transfer.Transfer(m_LayerCollisionMatrix, "m_LayerCollisionMatrix", 1);
    if (transfer.IsReading())
    {
        CheckStoredSettings(bounceThreshold, sleepVelocity, sleepAngularVelocity, maxAngularVelocity, minPenetration,
                            solverIterationCount);
        SetBounceThreshold(bounceThreshold);
        SetSleepVelocity(sleepVelocity);
        SetSleepAngularVelocity(sleepAngularVelocity);
        SetMaxAngularVelocity(maxAngularVelocity);
        SetMinPenetrationForPenalty(minPenetration);
        SetSolverIterationCount(solverIterationCount);
    }
}

ZORVO_DECLARE_CLASS_REGISTRATION(PhysicsManager);
