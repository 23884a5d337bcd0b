#include "Runtime/Bindings/PhysicsQueryBindings.h"

#include <cstring>
#include <vector>

#include <mono/metadata/appdomain.h>
#include <mono/metadata/class.h>

#include "Runtime/Bindings/BindingResolution.h"
#include "Runtime/Dynamics/Collider.h"
#include "Runtime/Dynamics/PhysicsManager.h"
#include "Runtime/Dynamics/Rigidbody.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/ScriptingObjectUtility.h"

// The scripts' RaycastHit: the native record with the collider's managed object in its place.
struct ScriptingRaycastHit
{
    Vector3f point;
    Vector3f normal;
    uint32_t faceID;
    float distance;
    Vector2f uv;
    MonoObject* collider;
};
static_assert(sizeof(ScriptingRaycastHit) == sizeof(RaycastHit), "the managed hit mirrors the native one");

namespace
{
// Directions this short give no hit; longer ones are made unit length.
constexpr float kShortestDirection = 0.00001f;

bool UnitDirection(const Vector3f* direction, Vector3f& unit)
{
    const float length = Magnitude(*direction);
    if (!(length > kShortestDirection))
        return false;
    unit = *direction / length;
    return true;
}

ScriptingRaycastHit ToScripting(const RaycastHit& hit)
{
    return ScriptingRaycastHit{hit.point,    hit.normal, hit.faceID, hit.distance,
                               hit.uv,       ObjectToScriptingObject(hit.collider)};
}

MonoClass* CommonClass(CommonScriptingEntry entry)
{
    const MonoManager* manager = GetMonoManagerPtr();
    return manager != nullptr ? manager->GetCommonClasses().GetClass(entry) : nullptr;
}

// A managed RaycastHit[] holding the records in order.
MonoArray* ConvertNativeRaycastHitsToManaged(const std::vector<RaycastHit>& hits)
{
    MonoClass* hitClass = CommonClass(kCommonRaycastHit);
    if (hitClass == nullptr || mono_class_value_size(hitClass, nullptr) != static_cast<int>(sizeof(ScriptingRaycastHit)))
        return nullptr;
    MonoArray* array = mono_array_new(mono_domain_get(), hitClass, hits.size());
    for (size_t i = 0; i < hits.size(); ++i)
    {
        const ScriptingRaycastHit element = ToScripting(hits[i]);
        std::memcpy(mono_array_addr_with_size(array, sizeof(ScriptingRaycastHit), i), &element, sizeof(element));
    }
    return array;
}

MonoArray* NoHits()
{
    return ConvertNativeRaycastHitsToManaged({});
}

// Fills the script's hit from a query that reports into a native one.
template<class Query>
MonoBoolean ReportHit(ScriptingRaycastHit* hit, Query query)
{
    hit->collider = nullptr;
    RaycastHit native;
    if (!query(native))
        return false;
    *hit = ToScripting(native);
    return true;
}
} // namespace

MonoBoolean Physics_INTERNAL_CALL_Internal_Raycast(const Vector3f* origin, const Vector3f* direction,
                                                   ScriptingRaycastHit* hit, float distance, int layerMask)
{
    hit->collider = nullptr;
    Vector3f unit;
    const PhysicsManager* manager = GetPhysicsManagerPtr();
    if (manager == nullptr || !UnitDirection(direction, unit))
        return false;
    return ReportHit(hit, [&](RaycastHit& native) { return manager->Raycast(Ray(*origin, unit), distance, native, layerMask); });
}

MonoBoolean Physics_INTERNAL_CALL_Internal_RaycastTest(const Vector3f* origin, const Vector3f* direction, float distance,
                                                       int layerMask)
{
    Vector3f unit;
    PhysicsManager* manager = GetPhysicsManagerPtr();
    return manager != nullptr && UnitDirection(direction, unit) &&
           manager->RaycastAny(Ray(*origin, unit), distance, layerMask);
}

MonoArray* Physics_INTERNAL_CALL_RaycastAll(const Vector3f* origin, const Vector3f* direction, float distance,
                                            int layerMask)
{
    Vector3f unit;
    const PhysicsManager* manager = GetPhysicsManagerPtr();
    if (manager == nullptr || !UnitDirection(direction, unit))
        return NoHits();
    return ConvertNativeRaycastHitsToManaged(manager->RaycastAll(Ray(*origin, unit), distance, layerMask));
}

MonoBoolean Physics_INTERNAL_CALL_Internal_CapsuleCast(const Vector3f* point1, const Vector3f* point2, float radius,
                                                       const Vector3f* direction, ScriptingRaycastHit* hit,
                                                       float distance, int layerMask)
{
    hit->collider = nullptr;
    Vector3f unit;
    const PhysicsManager* manager = GetPhysicsManagerPtr();
    if (manager == nullptr || !UnitDirection(direction, unit))
        return false;
    return ReportHit(hit, [&](RaycastHit& native) {
        return manager->CapsuleCast(*point1, *point2, radius, unit, distance, native, layerMask);
    });
}

MonoArray* Physics_INTERNAL_CALL_CapsuleCastAll(const Vector3f* point1, const Vector3f* point2, float radius,
                                                const Vector3f* direction, float distance, int layerMask)
{
    Vector3f unit;
    const PhysicsManager* manager = GetPhysicsManagerPtr();
    if (manager == nullptr || !UnitDirection(direction, unit))
        return NoHits();
    return ConvertNativeRaycastHitsToManaged(
        manager->CapsuleCastAll(*point1, *point2, radius, unit, distance, layerMask));
}

MonoArray* Physics_INTERNAL_CALL_OverlapSphere(const Vector3f* position, float radius, int layerMask)
{
    const PhysicsManager* manager = GetPhysicsManagerPtr();
    const std::vector<Collider*> none;
    return ObjectsToScriptingArray(CommonClass(kCommonCollider),
                                   manager != nullptr ? manager->OverlapSphere(*position, radius, layerMask) : none,
                                   UnwrappedElements::kLeaveOut);
}

MonoBoolean Physics_INTERNAL_CALL_CheckSphere(const Vector3f* position, float radius, int layerMask)
{
    const PhysicsManager* manager = GetPhysicsManagerPtr();
    return manager != nullptr && manager->CheckSphere(*position, radius, layerMask);
}

MonoBoolean Physics_INTERNAL_CALL_CheckCapsule(const Vector3f* start, const Vector3f* end, float radius, int layerMask)
{
    const PhysicsManager* manager = GetPhysicsManagerPtr();
    return manager != nullptr && manager->CheckCapsule(*start, *end, radius, layerMask);
}

// The first collider is resolved first.
void Physics_IgnoreCollision(MonoObject* collider1, MonoObject* collider2, MonoBoolean ignore)
{
    Collider* first = ResolveSelf<Collider>(collider1);
    if (first == nullptr)
        return;
    Collider* second = ResolveSelf<Collider>(collider2);
    PhysicsManager* manager = GetPhysicsManagerPtr();
    if (second != nullptr && manager != nullptr)
        manager->IgnoreCollision(*first, *second, ignore != 0);
}

// The hit names the very collider object the script called.
MonoBoolean Collider_INTERNAL_CALL_Internal_Raycast(MonoObject* collider, const Ray* ray, ScriptingRaycastHit* hit,
                                                    float distance)
{
    hit->collider = nullptr;
    const Collider* native = ResolveSelf<Collider>(collider);
    Vector3f unit;
    if (native == nullptr || !UnitDirection(&ray->m_Direction, unit))
        return false;
    if (!ReportHit(hit, [&](RaycastHit& result) { return native->Raycast(Ray(ray->m_Origin, unit), distance, result); }))
        return false;
    hit->collider = collider;
    return true;
}

void Collider_INTERNAL_Get_Bounds(MonoObject* self, AABB* value)
{
    *value = ReadSelf<Collider>(self, [](const Collider& native) { return native.GetWorldBounds(); });
}

Vector3f Collider_INTERNAL_CALL_ClosestPointOnBounds(MonoObject* self, const Vector3f* position)
{
    return ReadSelf<Collider>(self, [position](const Collider& native) { return native.ClosestPointOnBounds(*position); });
}

// The direction is tested before the body is resolved.
MonoBoolean Rigidbody_INTERNAL_CALL_SweepTest(MonoObject* self, const Vector3f* direction, ScriptingRaycastHit* hit,
                                              float distance)
{
    hit->collider = nullptr;
    Vector3f unit;
    if (!UnitDirection(direction, unit))
        return false;
    const Rigidbody* body = ResolveSelf<Rigidbody>(self);
    return body != nullptr &&
           ReportHit(hit, [&](RaycastHit& native) { return body->SweepTest(unit, distance, native); });
}

MonoArray* Rigidbody_INTERNAL_CALL_SweepTestAll(MonoObject* self, const Vector3f* direction, float distance)
{
    Vector3f unit;
    if (!UnitDirection(direction, unit))
        return NoHits();
    const Rigidbody* body = ResolveSelf<Rigidbody>(self);
    return body != nullptr ? ConvertNativeRaycastHitsToManaged(body->SweepTestAll(unit, distance)) : nullptr;
}

// A null or destroyed collider is no error here: it has no coordinate.
void RaycastHit_INTERNAL_CALL_CalculateRaycastTexCoord(Vector2f* result, MonoObject* collider, const Vector2f* uv,
                                                       const Vector3f* point, int face, int set)
{
    *result = CalculateRaycastTexCoord(ScriptingObjectToNative<Collider>(collider), *uv, *point,
                                       static_cast<uint32_t>(face), set);
}
