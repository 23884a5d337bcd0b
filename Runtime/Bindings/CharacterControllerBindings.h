#pragma once

// Native bodies of the ZorvoEngine.CharacterController internal calls: the
// two moves, the state of the last move and the capsule's settings; and the
// managed ControllerColliderHit the controller's hit messages carry.

#include <mono/metadata/object.h>

#include "Runtime/Math/Vector3.h"

int CharacterController_INTERNAL_CALL_Move(MonoObject* self, const Vector3f* motion);
MonoBoolean CharacterController_INTERNAL_CALL_SimpleMove(MonoObject* self, const Vector3f* speed);
MonoBoolean CharacterController_Get_IsGrounded(MonoObject* self);
void CharacterController_INTERNAL_Get_Velocity(MonoObject* self, Vector3f* value);
int CharacterController_Get_CollisionFlags(MonoObject* self);
float CharacterController_Get_Radius(MonoObject* self);
void CharacterController_Set_Radius(MonoObject* self, float radius);
float CharacterController_Get_Height(MonoObject* self);
void CharacterController_Set_Height(MonoObject* self, float height);
void CharacterController_INTERNAL_Get_Center(MonoObject* self, Vector3f* value);
void CharacterController_INTERNAL_Set_Center(MonoObject* self, const Vector3f* value);
float CharacterController_Get_SlopeLimit(MonoObject* self);
void CharacterController_Set_SlopeLimit(MonoObject* self, float degrees);
float CharacterController_Get_StepOffset(MonoObject* self);
void CharacterController_Set_StepOffset(MonoObject* self, float offset);
MonoBoolean CharacterController_Get_DetectCollisions(MonoObject* self);
void CharacterController_Set_DetectCollisions(MonoObject* self, MonoBoolean detect);

// The internal calls this file binds: X(managed name, native body).
#define ZORVO_CHARACTER_CONTROLLER_CALLS(X) \
    X("ZorvoEngine.CharacterController::INTERNAL_CALL_Move", CharacterController_INTERNAL_CALL_Move) \
    X("ZorvoEngine.CharacterController::INTERNAL_CALL_SimpleMove", CharacterController_INTERNAL_CALL_SimpleMove) \
    X("ZorvoEngine.CharacterController::get_isGrounded", CharacterController_Get_IsGrounded) \
    X("ZorvoEngine.CharacterController::INTERNAL_get_velocity", CharacterController_INTERNAL_Get_Velocity) \
    X("ZorvoEngine.CharacterController::get_collisionFlags", CharacterController_Get_CollisionFlags) \
    X("ZorvoEngine.CharacterController::get_radius", CharacterController_Get_Radius) \
    X("ZorvoEngine.CharacterController::set_radius", CharacterController_Set_Radius) \
    X("ZorvoEngine.CharacterController::get_height", CharacterController_Get_Height) \
    X("ZorvoEngine.CharacterController::set_height", CharacterController_Set_Height) \
    X("ZorvoEngine.CharacterController::INTERNAL_get_center", CharacterController_INTERNAL_Get_Center) \
    X("ZorvoEngine.CharacterController::INTERNAL_set_center", CharacterController_INTERNAL_Set_Center) \
    X("ZorvoEngine.CharacterController::get_slopeLimit", CharacterController_Get_SlopeLimit) \
    X("ZorvoEngine.CharacterController::set_slopeLimit", CharacterController_Set_SlopeLimit) \
    X("ZorvoEngine.CharacterController::get_stepOffset", CharacterController_Get_StepOffset) \
    X("ZorvoEngine.CharacterController::set_stepOffset", CharacterController_Set_StepOffset) \
    X("ZorvoEngine.CharacterController::get_detectCollisions", CharacterController_Get_DetectCollisions) \
    X("ZorvoEngine.CharacterController::set_detectCollisions", CharacterController_Set_DetectCollisions)
