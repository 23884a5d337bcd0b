#include "Runtime/Bindings/CharacterControllerBindings.h"

#include <mono/metadata/appdomain.h>
#include <mono/metadata/class.h>

#include "Runtime/Bindings/BindingResolution.h"
#include "Runtime/Dynamics/CharacterController.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/ScriptingObjectUtility.h"

namespace
{
// The record's fields in the managed class's order; m_Push starts at 0.
MonoObject* MakeControllerColliderHit(CharacterController& controller, const ControllerHitRecord& hit)
{
    MonoManager* manager = GetMonoManagerPtr();
    MonoClass* klass = manager != nullptr ? manager->GetScriptingClass("ControllerColliderHit") : nullptr;
    MonoObject* object = klass != nullptr ? mono_object_new(mono_domain_get(), klass) : nullptr;
    if (object == nullptr)
        return nullptr;
    const auto set = [object, klass](const char* name, void* value) {
        mono_field_set_value(object, mono_class_get_field_from_name(klass, name), value);
    };
    Vector3f point = hit.point, normal = hit.normal, direction = hit.moveDirection;
    float length = hit.moveLength;
    int32_t push = 0;
    set("m_Controller", ObjectToScriptingObject(&controller));
    set("m_Collider", ObjectToScriptingObject(hit.collider));
    set("m_Point", &point);
    set("m_Normal", &normal);
    set("m_MoveDirection", &direction);
    set("m_MoveLength", &length);
    set("m_Push", &push);
    return object;
}

// The controller's hit messages need the managed record from the moment the calls are bound.
const bool kHitObjectMakerInstalled = (SetControllerHitObjectMaker(&MakeControllerColliderHit), true);
} // namespace

int CharacterController_INTERNAL_CALL_Move(MonoObject* self, const Vector3f* motion)
{
    CharacterController* controller = ResolveSelf<CharacterController>(self);
    return controller != nullptr ? controller->Move(*motion) : 0;
}

MonoBoolean CharacterController_INTERNAL_CALL_SimpleMove(MonoObject* self, const Vector3f* speed)
{
    CharacterController* controller = ResolveSelf<CharacterController>(self);
    return controller != nullptr && controller->SimpleMove(*speed);
}

MonoBoolean CharacterController_Get_IsGrounded(MonoObject* self)
{
    return ReadSelf<CharacterController>(self, [](const CharacterController& native) { return native.IsGrounded(); });
}

void CharacterController_INTERNAL_Get_Velocity(MonoObject* self, Vector3f* value)
{
    *value = ReadSelf<CharacterController>(self, [](const CharacterController& native) { return native.GetVelocity(); });
}

int CharacterController_Get_CollisionFlags(MonoObject* self)
{
    return ReadSelf<CharacterController>(self, [](const CharacterController& native) { return native.GetCollisionFlags(); });
}

float CharacterController_Get_Radius(MonoObject* self)
{
    return ReadSelf<CharacterController>(self, [](const CharacterController& native) { return native.GetRadius(); });
}

void CharacterController_Set_Radius(MonoObject* self, float radius)
{
    CallOnSelf(self, &CharacterController::SetRadius, radius);
}

float CharacterController_Get_Height(MonoObject* self)
{
    return ReadSelf<CharacterController>(self, [](const CharacterController& native) { return native.GetHeight(); });
}

void CharacterController_Set_Height(MonoObject* self, float height)
{
    CallOnSelf(self, &CharacterController::SetHeight, height);
}

void CharacterController_INTERNAL_Get_Center(MonoObject* self, Vector3f* value)
{
    *value = ReadSelf<CharacterController>(self, [](const CharacterController& native) { return native.GetCenter(); });
}

void CharacterController_INTERNAL_Set_Center(MonoObject* self, const Vector3f* value)
{
    WriteSelf<CharacterController>(self, [value](CharacterController& native) { native.SetCenter(*value); });
}

float CharacterController_Get_SlopeLimit(MonoObject* self)
{
    return ReadSelf<CharacterController>(self, [](const CharacterController& native) { return native.GetSlopeLimit(); });
}

void CharacterController_Set_SlopeLimit(MonoObject* self, float degrees)
{
    CallOnSelf(self, &CharacterController::SetSlopeLimit, degrees);
}

float CharacterController_Get_StepOffset(MonoObject* self)
{
    return ReadSelf<CharacterController>(self, [](const CharacterController& native) { return native.GetStepOffset(); });
}

void CharacterController_Set_StepOffset(MonoObject* self, float offset)
{
    CallOnSelf(self, &CharacterController::SetStepOffset, offset);
}

MonoBoolean CharacterController_Get_DetectCollisions(MonoObject* self)
{
    return ReadSelf<CharacterController>(self,
                                         [](const CharacterController& native) { return native.GetDetectCollisions(); });
}

void CharacterController_Set_DetectCollisions(MonoObject* self, MonoBoolean detect)
{
    CallOnSelf(self, &CharacterController::SetDetectCollisions, detect != 0);
}
