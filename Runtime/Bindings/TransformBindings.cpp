#include "Runtime/Bindings/TransformBindings.h"

#include "Runtime/Bindings/BindingResolution.h"
#include "Runtime/Graphics/Transform.h"

void Transform_Get_Position(MonoObject* self, Vector3f* value)
{
    if (Transform* transform = ResolveSelf<Transform>(self))
        *value = transform->GetPosition();
}

void Transform_Set_Position(MonoObject* self, const Vector3f* value)
{
    if (Transform* transform = ResolveSelf<Transform>(self))
        transform->SetPosition(*value);
}

void Transform_Get_LocalPosition(MonoObject* self, Vector3f* value)
{
    if (Transform* transform = ResolveSelf<Transform>(self))
        *value = transform->GetLocalPosition();
}

void Transform_Set_LocalPosition(MonoObject* self, const Vector3f* value)
{
    if (Transform* transform = ResolveSelf<Transform>(self))
        transform->SetLocalPosition(*value);
}

void Transform_Get_Rotation(MonoObject* self, Quaternionf* value)
{
    if (Transform* transform = ResolveSelf<Transform>(self))
        *value = transform->GetRotation();
}

void Transform_Set_Rotation(MonoObject* self, const Quaternionf* value)
{
    if (Transform* transform = ResolveSelf<Transform>(self))
        transform->SetRotationSafe(*value);
}

void Transform_Get_LocalRotation(MonoObject* self, Quaternionf* value)
{
    if (Transform* transform = ResolveSelf<Transform>(self))
        *value = transform->GetLocalRotation();
}

void Transform_Set_LocalRotation(MonoObject* self, const Quaternionf* value)
{
    if (Transform* transform = ResolveSelf<Transform>(self))
        transform->SetLocalRotationSafe(*value);
}

void Transform_Get_LocalEulerAngles(MonoObject* self, Vector3f* value)
{
    if (Transform* transform = ResolveSelf<Transform>(self))
        *value = transform->GetLocalEulerAngles();
}

void Transform_Set_LocalEulerAngles(MonoObject* self, const Vector3f* value)
{
    if (Transform* transform = ResolveSelf<Transform>(self))
        transform->SetLocalEulerAngles(*value);
}

void Transform_Get_LocalScale(MonoObject* self, Vector3f* value)
{
    if (Transform* transform = ResolveSelf<Transform>(self))
        *value = transform->GetLocalScale();
}

void Transform_Set_LocalScale(MonoObject* self, const Vector3f* value)
{
    if (Transform* transform = ResolveSelf<Transform>(self))
        transform->SetLocalScale(*value);
}

void Transform_Get_LossyScale(MonoObject* self, Vector3f* value)
{
    if (Transform* transform = ResolveSelf<Transform>(self))
        *value = transform->GetWorldScaleLossy();
}

void Transform_Get_LocalToWorldMatrix(MonoObject* self, Matrix4x4f* value)
{
    if (Transform* transform = ResolveSelf<Transform>(self))
        *value = transform->GetLocalToWorldMatrix();
}

void Transform_Get_WorldToLocalMatrix(MonoObject* self, Matrix4x4f* value)
{
    if (Transform* transform = ResolveSelf<Transform>(self))
        *value = transform->GetWorldToLocalMatrix();
}

Vector3f Transform_INTERNAL_CALL_TransformPoint(MonoObject* self, const Vector3f* position)
{
    Transform* transform = ResolveSelf<Transform>(self);
    return transform != nullptr ? transform->TransformPoint(*position) : Vector3f::zero;
}

Vector3f Transform_INTERNAL_CALL_InverseTransformPoint(MonoObject* self, const Vector3f* position)
{
    Transform* transform = ResolveSelf<Transform>(self);
    return transform != nullptr ? transform->InverseTransformPoint(*position) : Vector3f::zero;
}

Vector3f Transform_INTERNAL_CALL_TransformDirection(MonoObject* self, const Vector3f* direction)
{
    Transform* transform = ResolveSelf<Transform>(self);
    return transform != nullptr ? transform->TransformDirection(*direction) : Vector3f::zero;
}

Vector3f Transform_INTERNAL_CALL_InverseTransformDirection(MonoObject* self, const Vector3f* direction)
{
    Transform* transform = ResolveSelf<Transform>(self);
    return transform != nullptr ? transform->InverseTransformDirection(*direction) : Vector3f::zero;
}

void Transform_INTERNAL_CALL_RotateAround(MonoObject* self, const Vector3f* axis, float angle)
{
    if (Transform* transform = ResolveSelf<Transform>(self))
        transform->RotateAround(*axis, angle);
}

void Transform_INTERNAL_CALL_RotateAroundLocal(MonoObject* self, const Vector3f* axis, float angle)
{
    if (Transform* transform = ResolveSelf<Transform>(self))
        transform->RotateAroundLocal(*axis, angle);
}

void Transform_INTERNAL_CALL_LookAt(MonoObject* self, const Vector3f* worldPosition, const Vector3f* worldUp)
{
    if (Transform* transform = ResolveSelf<Transform>(self))
        transform->LookAt(*worldPosition, *worldUp);
}

MonoObject* Transform_Get_Parent(MonoObject* self)
{
    Transform* transform = ResolveSelf<Transform>(self);
    return transform != nullptr ? ObjectToScriptingObject(transform->GetParent()) : nullptr;
}

void Transform_Set_Parent(MonoObject* self, MonoObject* parent)
{
    if (Transform* transform = ResolveSelf<Transform>(self))
        transform->SetParent(ScriptingObjectToNative<Transform>(parent), kKeepWorldPose);
}

MonoObject* Transform_Get_Root(MonoObject* self)
{
    Transform* transform = ResolveSelf<Transform>(self);
    return transform != nullptr ? ObjectToScriptingObject(&transform->GetRoot()) : nullptr;
}

int Transform_Get_ChildCount(MonoObject* self)
{
    Transform* transform = ResolveSelf<Transform>(self);
    return transform != nullptr ? static_cast<int>(transform->GetChildrenCount()) : 0;
}

MonoObject* Transform_GetChild(MonoObject* self, int index)
{
    Transform* transform = ResolveSelf<Transform>(self);
    if (transform == nullptr)
        return nullptr;
    if (index < 0 || static_cast<size_t>(index) >= transform->GetChildrenCount())
    {
        RaiseZorvoException("Transform child out of bounds");
        return nullptr;
    }
    return ObjectToScriptingObject(&transform->GetChild(static_cast<size_t>(index)));
}

MonoObject* Transform_Find(MonoObject* self, MonoString* path)
{
    Transform* transform = ResolveSelf<Transform>(self);
    if (transform == nullptr)
        return nullptr;
    return ObjectToScriptingObject(transform->FindChildByPath(ScriptingStringToCppReturn(path).c_str()));
}

MonoBoolean Transform_IsChildOf(MonoObject* self, MonoObject* parent)
{
    Transform* transform = ResolveSelf<Transform>(self);
    if (transform == nullptr)
        return false;
    Transform* ancestor = ResolveSelf<Transform>(parent);
    return ancestor != nullptr && transform->IsChildOf(*ancestor);
}

void Transform_DetachChildren(MonoObject* self)
{
    Transform* transform = ResolveSelf<Transform>(self);
    if (transform == nullptr)
        return;
    while (transform->GetChildrenCount() > 0)
        transform->GetChild(0).SetParent(nullptr, kKeepWorldPose);
}
