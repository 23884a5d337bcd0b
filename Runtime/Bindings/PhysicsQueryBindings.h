#pragma once

// Native bodies of the scene queries and the collider-pair switch of
// ZorvoEngine.Physics, the ray test
// and bounds of ZorvoEngine.Collider and the sweeps of ZorvoEngine.Rigidbody.
// Hits are written straight into the scripts' RaycastHit values.

#include <mono/metadata/object.h>

#include "Runtime/Geometry/AABB.h"
#include "Runtime/Geometry/Ray.h"
#include "Runtime/Math/Vector2.h"
#include "Runtime/Math/Vector3.h"

struct ScriptingRaycastHit;

MonoBoolean Physics_INTERNAL_CALL_Internal_Raycast(const Vector3f* origin, const Vector3f* direction,
                                                   ScriptingRaycastHit* hit, float distance, int layerMask);
MonoBoolean Physics_INTERNAL_CALL_Internal_RaycastTest(const Vector3f* origin, const Vector3f* direction, float distance,
                                                       int layerMask);
MonoArray* Physics_INTERNAL_CALL_RaycastAll(const Vector3f* origin, const Vector3f* direction, float distance,
                                            int layerMask);
MonoBoolean Physics_INTERNAL_CALL_Internal_CapsuleCast(const Vector3f* point1, const Vector3f* point2, float radius,
                                                       const Vector3f* direction, ScriptingRaycastHit* hit,
                                                       float distance, int layerMask);
MonoArray* Physics_INTERNAL_CALL_CapsuleCastAll(const Vector3f* point1, const Vector3f* point2, float radius,
                                                const Vector3f* direction, float distance, int layerMask);
MonoArray* Physics_INTERNAL_CALL_OverlapSphere(const Vector3f* position, float radius, int layerMask);
MonoBoolean Physics_INTERNAL_CALL_CheckSphere(const Vector3f* position, float radius, int layerMask);
MonoBoolean Physics_INTERNAL_CALL_CheckCapsule(const Vector3f* start, const Vector3f* end, float radius, int layerMask);

void Physics_IgnoreCollision(MonoObject* collider1, MonoObject* collider2, MonoBoolean ignore);

MonoBoolean Collider_INTERNAL_CALL_Internal_Raycast(MonoObject* collider, const Ray* ray, ScriptingRaycastHit* hit,
                                                    float distance);
void Collider_INTERNAL_Get_Bounds(MonoObject* self, AABB* value);
Vector3f Collider_INTERNAL_CALL_ClosestPointOnBounds(MonoObject* self, const Vector3f* position);

MonoBoolean Rigidbody_INTERNAL_CALL_SweepTest(MonoObject* self, const Vector3f* direction, ScriptingRaycastHit* hit,
                                              float distance);
MonoArray* Rigidbody_INTERNAL_CALL_SweepTestAll(MonoObject* self, const Vector3f* direction, float distance);
void RaycastHit_INTERNAL_CALL_CalculateRaycastTexCoord(Vector2f* result, MonoObject* collider, const Vector2f* uv,
                                                       const Vector3f* point, int face, int set);

// The internal calls this file binds: X(managed name, native body).
#define ZORVO_PHYSICS_QUERY_CALLS(X) \
    X("ZorvoEngine.Physics::INTERNAL_CALL_Internal_Raycast", Physics_INTERNAL_CALL_Internal_Raycast) \
    X("ZorvoEngine.Physics::INTERNAL_CALL_Internal_RaycastTest", Physics_INTERNAL_CALL_Internal_RaycastTest) \
    X("ZorvoEngine.Physics::INTERNAL_CALL_RaycastAll", Physics_INTERNAL_CALL_RaycastAll) \
    X("ZorvoEngine.Physics::INTERNAL_CALL_Internal_CapsuleCast", Physics_INTERNAL_CALL_Internal_CapsuleCast) \
    X("ZorvoEngine.Physics::INTERNAL_CALL_CapsuleCastAll", Physics_INTERNAL_CALL_CapsuleCastAll) \
    X("ZorvoEngine.Physics::INTERNAL_CALL_OverlapSphere", Physics_INTERNAL_CALL_OverlapSphere) \
    X("ZorvoEngine.Physics::INTERNAL_CALL_CheckSphere", Physics_INTERNAL_CALL_CheckSphere) \
    X("ZorvoEngine.Physics::INTERNAL_CALL_CheckCapsule", Physics_INTERNAL_CALL_CheckCapsule) \
    X("ZorvoEngine.Physics::IgnoreCollision", Physics_IgnoreCollision) \
    X("ZorvoEngine.Collider::INTERNAL_CALL_Internal_Raycast", Collider_INTERNAL_CALL_Internal_Raycast) \
    X("ZorvoEngine.Collider::INTERNAL_get_bounds", Collider_INTERNAL_Get_Bounds) \
    X("ZorvoEngine.Collider::INTERNAL_CALL_ClosestPointOnBounds", Collider_INTERNAL_CALL_ClosestPointOnBounds) \
    X("ZorvoEngine.Rigidbody::INTERNAL_CALL_SweepTest", Rigidbody_INTERNAL_CALL_SweepTest) \
    X("ZorvoEngine.Rigidbody::INTERNAL_CALL_SweepTestAll", Rigidbody_INTERNAL_CALL_SweepTestAll) \
    X("ZorvoEngine.RaycastHit::INTERNAL_CALL_CalculateRaycastTexCoord", RaycastHit_INTERNAL_CALL_CalculateRaycastTexCoord)
