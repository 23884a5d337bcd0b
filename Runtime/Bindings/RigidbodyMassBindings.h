#pragma once

// Native bodies of the ZorvoEngine.Rigidbody internal calls for the body's
// mass properties (centre of mass, inertia, density), its orientation, the
// velocity of its points, whether it collides, and its own solver and sleep
// settings and its collision detection mode.

#include <mono/metadata/object.h>

#include "Runtime/Math/Quaternion.h"
#include "Runtime/Math/Vector3.h"

void Rigidbody_INTERNAL_Get_CenterOfMass(MonoObject* self, Vector3f* value);
void Rigidbody_INTERNAL_Set_CenterOfMass(MonoObject* self, const Vector3f* value);
void Rigidbody_INTERNAL_Get_WorldCenterOfMass(MonoObject* self, Vector3f* value);
void Rigidbody_INTERNAL_Get_InertiaTensor(MonoObject* self, Vector3f* value);
void Rigidbody_INTERNAL_Set_InertiaTensor(MonoObject* self, const Vector3f* value);
void Rigidbody_INTERNAL_Get_InertiaTensorRotation(MonoObject* self, Quaternionf* value);
void Rigidbody_INTERNAL_Set_InertiaTensorRotation(MonoObject* self, const Quaternionf* value);
void Rigidbody_INTERNAL_Get_Rotation(MonoObject* self, Quaternionf* value);
void Rigidbody_INTERNAL_Set_Rotation(MonoObject* self, const Quaternionf* value);
MonoBoolean Rigidbody_Get_DetectCollisions(MonoObject* self);
void Rigidbody_Set_DetectCollisions(MonoObject* self, MonoBoolean value);
MonoBoolean Rigidbody_Get_UseConeFriction(MonoObject* self);
void Rigidbody_Set_UseConeFriction(MonoObject* self, MonoBoolean value);
int Rigidbody_Get_SolverIterationCount(MonoObject* self);
void Rigidbody_Set_SolverIterationCount(MonoObject* self, int value);
float Rigidbody_Get_SleepVelocity(MonoObject* self);
void Rigidbody_Set_SleepVelocity(MonoObject* self, float value);
float Rigidbody_Get_SleepAngularVelocity(MonoObject* self);
void Rigidbody_Set_SleepAngularVelocity(MonoObject* self, float value);
float Rigidbody_Get_MaxAngularVelocity(MonoObject* self);
void Rigidbody_Set_MaxAngularVelocity(MonoObject* self, float value);
int Rigidbody_Get_CollisionDetectionMode(MonoObject* self);
void Rigidbody_Set_CollisionDetectionMode(MonoObject* self, int mode);
void Rigidbody_INTERNAL_CALL_SetDensity(MonoObject* self, float density);
Vector3f Rigidbody_INTERNAL_CALL_GetPointVelocity(MonoObject* self, const Vector3f* worldPoint);
Vector3f Rigidbody_INTERNAL_CALL_GetRelativePointVelocity(MonoObject* self, const Vector3f* localPoint);

// The internal calls this file binds: X(managed name, native body).
#define ZORVO_RIGIDBODY_MASS_CALLS(X) \
    X("ZorvoEngine.Rigidbody::INTERNAL_get_centerOfMass", Rigidbody_INTERNAL_Get_CenterOfMass) \
    X("ZorvoEngine.Rigidbody::INTERNAL_set_centerOfMass", Rigidbody_INTERNAL_Set_CenterOfMass) \
    X("ZorvoEngine.Rigidbody::INTERNAL_get_worldCenterOfMass", Rigidbody_INTERNAL_Get_WorldCenterOfMass) \
    X("ZorvoEngine.Rigidbody::INTERNAL_get_inertiaTensor", Rigidbody_INTERNAL_Get_InertiaTensor) \
    X("ZorvoEngine.Rigidbody::INTERNAL_set_inertiaTensor", Rigidbody_INTERNAL_Set_InertiaTensor) \
    X("ZorvoEngine.Rigidbody::INTERNAL_get_inertiaTensorRotation", Rigidbody_INTERNAL_Get_InertiaTensorRotation) \
    X("ZorvoEngine.Rigidbody::INTERNAL_set_inertiaTensorRotation", Rigidbody_INTERNAL_Set_InertiaTensorRotation) \
    X("ZorvoEngine.Rigidbody::INTERNAL_get_rotation", Rigidbody_INTERNAL_Get_Rotation) \
    X("ZorvoEngine.Rigidbody::INTERNAL_set_rotation", Rigidbody_INTERNAL_Set_Rotation) \
    X("ZorvoEngine.Rigidbody::get_detectCollisions", Rigidbody_Get_DetectCollisions) \
    X("ZorvoEngine.Rigidbody::set_detectCollisions", Rigidbody_Set_DetectCollisions) \
    X("ZorvoEngine.Rigidbody::get_useConeFriction", Rigidbody_Get_UseConeFriction) \
    X("ZorvoEngine.Rigidbody::set_useConeFriction", Rigidbody_Set_UseConeFriction) \
    X("ZorvoEngine.Rigidbody::get_solverIterationCount", Rigidbody_Get_SolverIterationCount) \
    X("ZorvoEngine.Rigidbody::set_solverIterationCount", Rigidbody_Set_SolverIterationCount) \
    X("ZorvoEngine.Rigidbody::get_sleepVelocity", Rigidbody_Get_SleepVelocity) \
    X("ZorvoEngine.Rigidbody::set_sleepVelocity", Rigidbody_Set_SleepVelocity) \
    X("ZorvoEngine.Rigidbody::get_sleepAngularVelocity", Rigidbody_Get_SleepAngularVelocity) \
    X("ZorvoEngine.Rigidbody::set_sleepAngularVelocity", Rigidbody_Set_SleepAngularVelocity) \
    X("ZorvoEngine.Rigidbody::get_maxAngularVelocity", Rigidbody_Get_MaxAngularVelocity) \
    X("ZorvoEngine.Rigidbody::set_maxAngularVelocity", Rigidbody_Set_MaxAngularVelocity) \
    X("ZorvoEngine.Rigidbody::get_collisionDetectionMode", Rigidbody_Get_CollisionDetectionMode) \
    X("ZorvoEngine.Rigidbody::set_collisionDetectionMode", Rigidbody_Set_CollisionDetectionMode) \
    X("ZorvoEngine.Rigidbody::INTERNAL_CALL_SetDensity", Rigidbody_INTERNAL_CALL_SetDensity) \
    X("ZorvoEngine.Rigidbody::INTERNAL_CALL_GetPointVelocity", Rigidbody_INTERNAL_CALL_GetPointVelocity) \
    X("ZorvoEngine.Rigidbody::INTERNAL_CALL_GetRelativePointVelocity", Rigidbody_INTERNAL_CALL_GetRelativePointVelocity)
