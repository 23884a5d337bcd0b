#include "Tools/ContentBuilder/PhysicsObjectBuilders.h"

#include "Runtime/Dynamics/Collider.h"
#include "Runtime/Dynamics/ConstantForce.h"
#include "Runtime/Dynamics/PhysicMaterial.h"
#include "Runtime/Dynamics/PhysicsManager.h"
#include "Runtime/Dynamics/Rigidbody.h"
#include "Tools/ContentBuilder/ObjectBuilders.h"

namespace
{
bool ApplyIgnoredLayerPairs(const nlohmann::json& description, PhysicsManager& manager, std::string& error)
{
    std::vector<std::vector<float>> pairs;
    if (!ReadNumberRows(description, "ignoreLayerCollisions", 2, pairs, error))
        return false;
    for (const std::vector<float>& pair : pairs)
        manager.IgnoreLayerCollision(static_cast<int>(pair[0]), static_cast<int>(pair[1]), true);
    return true;
}

bool BuildPhysicsManager(const nlohmann::json& description, Object& object, ContentBuildContext& context,
                         std::string& error)
{
    PhysicsManager& manager = static_cast<PhysicsManager&>(object);
    PPtr<PhysicMaterial> defaultMaterial;
    if (!ReadReference(description, "defaultMaterial", context, defaultMaterial, error))
        return false;
    manager.SetDefaultMaterial(defaultMaterial);
    return ApplyVector(description, "gravity", manager, &PhysicsManager::SetGravity, error) &&
           ApplyFloat(description, "bounceThreshold", manager, &PhysicsManager::SetBounceThreshold, error) &&
           ApplyFloat(description, "sleepVelocity", manager, &PhysicsManager::SetSleepVelocity, error) &&
           ApplyFloat(description, "sleepAngularVelocity", manager, &PhysicsManager::SetSleepAngularVelocity, error) &&
           ApplyFloat(description, "maxAngularVelocity", manager, &PhysicsManager::SetMaxAngularVelocity, error) &&
           ApplyFloat(description, "minPenetrationForPenalty", manager, &PhysicsManager::SetMinPenetrationForPenalty,
                      error) &&
           ApplyInt(description, "solverIterationCount", manager, &PhysicsManager::SetSolverIterationCount, error) &&
           ApplyBool(description, "raycastsHitTriggers", manager, &PhysicsManager::SetRaycastsHitTriggers, error) &&
           ApplyIgnoredLayerPairs(description, manager, error);
}

bool BuildRigidbody(const nlohmann::json& description, Object& object, ContentBuildContext&, std::string& error)
{
    Rigidbody& body = static_cast<Rigidbody&>(object);
    return ApplyFloat(description, "mass", body, &Rigidbody::SetMass, error) &&
           ApplyFloat(description, "drag", body, &Rigidbody::SetDrag, error) &&
           ApplyFloat(description, "angularDrag", body, &Rigidbody::SetAngularDrag, error) &&
           ApplyBool(description, "useGravity", body, &Rigidbody::SetUseGravity, error) &&
           ApplyBool(description, "isKinematic", body, &Rigidbody::SetIsKinematic, error) &&
           ApplyInt(description, "interpolation", body, &Rigidbody::SetInterpolation, error) &&
           ApplyInt(description, "collisionDetection", body, &Rigidbody::SetCollisionDetectionMode, error);
}

bool BuildCollider(const nlohmann::json& description, Object& object, ContentBuildContext& context, std::string& error)
{
    Collider& collider = static_cast<Collider&>(object);
    PPtr<PhysicMaterial> material;
    if (!ReadReference(description, "material", context, material, error))
        return false;
    collider.SetMaterial(material);
    return ApplyBool(description, "isTrigger", collider, &Collider::SetIsTrigger, error) &&
           ApplyBool(description, "enabled", collider, &Collider::SetEnabled, error);
}

bool BuildPhysicMaterial(const nlohmann::json& description, Object& object, ContentBuildContext&, std::string& error)
{
    PhysicMaterial& material = static_cast<PhysicMaterial&>(object);
    return ApplyFloat(description, "dynamicFriction", material, &PhysicMaterial::SetDynamicFriction, error) &&
           ApplyFloat(description, "staticFriction", material, &PhysicMaterial::SetStaticFriction, error) &&
           ApplyFloat(description, "bounciness", material, &PhysicMaterial::SetBounciness, error) &&
           ApplyInt(description, "frictionCombine", material, &PhysicMaterial::SetFrictionCombine, error) &&
           ApplyInt(description, "bounceCombine", material, &PhysicMaterial::SetBounceCombine, error);
}

bool BuildBoxCollider(const nlohmann::json& description, Object& object, ContentBuildContext&, std::string& error)
{
    BoxCollider& box = static_cast<BoxCollider&>(object);
    return ApplyVector(description, "size", box, &BoxCollider::SetSize, error) &&
           ApplyVector(description, "center", box, &BoxCollider::SetCenter, error);
}

bool BuildSphereCollider(const nlohmann::json& description, Object& object, ContentBuildContext&, std::string& error)
{
    SphereCollider& sphere = static_cast<SphereCollider&>(object);
    return ApplyFloat(description, "radius", sphere, &SphereCollider::SetRadius, error) &&
           ApplyVector(description, "center", sphere, &SphereCollider::SetCenter, error);
}

bool BuildCapsuleCollider(const nlohmann::json& description, Object& object, ContentBuildContext&, std::string& error)
{
    CapsuleCollider& capsule = static_cast<CapsuleCollider&>(object);
    return ApplyFloat(description, "radius", capsule, &CapsuleCollider::SetRadius, error) &&
           ApplyFloat(description, "height", capsule, &CapsuleCollider::SetHeight, error) &&
           ApplyInt(description, "direction", capsule, &CapsuleCollider::SetDirection, error) &&
           ApplyVector(description, "center", capsule, &CapsuleCollider::SetCenter, error);
}

bool BuildMeshCollider(const nlohmann::json& description, Object& object, ContentBuildContext& context,
                       std::string& error)
{
    MeshCollider& collider = static_cast<MeshCollider&>(object);
    PPtr<Mesh> mesh = collider.GetSharedMesh();
    if (!ReadReference(description, "mesh", context, mesh, error))
        return false;
    collider.SetSharedMesh(mesh);
    return ApplyBool(description, "convex", collider, &MeshCollider::SetConvex, error) &&
           ApplyBool(description, "smoothSphereCollisions", collider, &MeshCollider::SetSmoothSphereCollisions, error);
}

bool BuildConstantForce(const nlohmann::json& description, Object& object, ContentBuildContext&, std::string& error)
{
    ConstantForce& push = static_cast<ConstantForce&>(object);
    return ApplyVector(description, "force", push, &ConstantForce::SetForce, error) &&
           ApplyVector(description, "relativeForce", push, &ConstantForce::SetRelativeForce, error) &&
           ApplyVector(description, "torque", push, &ConstantForce::SetTorque, error) &&
           ApplyVector(description, "relativeTorque", push, &ConstantForce::SetRelativeTorque, error);
}
} // namespace

void RegisterPhysicsObjectBuilders()
{
    RegisterObjectBuilder(PhysicsManager::kClassID, &BuildPhysicsManager);
    RegisterObjectBuilder(Rigidbody::kClassID, &BuildRigidbody);
    RegisterObjectBuilder(Collider::kClassID, &BuildCollider);
    RegisterObjectBuilder(PhysicMaterial::kClassID, &BuildPhysicMaterial);
    RegisterObjectBuilder(ConstantForce::kClassID, &BuildConstantForce);
    RegisterObjectBuilder(BoxCollider::kClassID, &BuildBoxCollider);
    RegisterObjectBuilder(SphereCollider::kClassID, &BuildSphereCollider);
    RegisterObjectBuilder(CapsuleCollider::kClassID, &BuildCapsuleCollider);
    RegisterObjectBuilder(MeshCollider::kClassID, &BuildMeshCollider);
}
