#include "Runtime/Bindings/ClothBindings.h"

#include <cstring>
#include <vector>

#include <mono/metadata/appdomain.h>

#include "Runtime/Bindings/BindingResolution.h"
#include "Runtime/Dynamics/Collider.h"
#include "Runtime/Dynamics/Cloth.h"
#include "Runtime/Filters/Mesh/LodMesh.h"
#include "Runtime/Filters/Misc/ClothRenderer.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Scripting/ScriptingUtility.h"
#include "Runtime/Utilities/LogAssert.h"

using Zorvo::Cloth;
using Zorvo::ClothConstrainCoefficients;
using Zorvo::InteractiveCloth;
using Zorvo::SkinnedCloth;

namespace
{
MonoArray* Vector3Array(const std::vector<Vector3f>& values)
{
    MonoClass* klass = GetMonoManager().GetCommonClasses().GetClass(kCommonVector3);
    if (klass == nullptr)
        return nullptr;
    MonoArray* array = mono_array_new(mono_domain_get(), klass, values.size());
    if (!values.empty())
        std::memcpy(mono_array_addr_with_size(array, sizeof(Vector3f), 0), values.data(),
                    values.size() * sizeof(Vector3f));
    return array;
}
} // namespace

float Cloth_Get_BendingStiffness(MonoObject* self)
{
    return ReadSelf<Cloth>(self, [](const Cloth& native) { return native.GetBendingStiffness(); });
}

void Cloth_Set_BendingStiffness(MonoObject* self, float value)
{
    CallOnSelf(self, &Cloth::SetBendingStiffness, value);
}

float Cloth_Get_StretchingStiffness(MonoObject* self)
{
    return ReadSelf<Cloth>(self, [](const Cloth& native) { return native.GetStretchingStiffness(); });
}

void Cloth_Set_StretchingStiffness(MonoObject* self, float value)
{
    CallOnSelf(self, &Cloth::SetStretchingStiffness, value);
}

float Cloth_Get_Damping(MonoObject* self)
{
    return ReadSelf<Cloth>(self, [](const Cloth& native) { return native.GetDamping(); });
}

void Cloth_Set_Damping(MonoObject* self, float value)
{
    CallOnSelf(self, &Cloth::SetDamping, value);
}

float Cloth_Get_Thickness(MonoObject* self)
{
    return ReadSelf<Cloth>(self, [](const Cloth& native) { return native.GetThickness(); });
}

void Cloth_Set_Thickness(MonoObject* self, float value)
{
    CallOnSelf(self, &Cloth::SetThickness, value);
}

MonoBoolean Cloth_Get_UseGravity(MonoObject* self)
{
    return ReadSelf<Cloth>(self, [](const Cloth& native) { return native.GetUseGravity(); });
}

void Cloth_Set_UseGravity(MonoObject* self, MonoBoolean value)
{
    CallOnSelf(self, &Cloth::SetUseGravity, value != 0);
}

MonoBoolean Cloth_Get_SelfCollision(MonoObject* self)
{
    return ReadSelf<Cloth>(self, [](const Cloth& native) { return native.GetSelfCollision(); });
}

void Cloth_Set_SelfCollision(MonoObject* self, MonoBoolean value)
{
    CallOnSelf(self, &Cloth::SetSelfCollision, value != 0);
}

void Cloth_INTERNAL_Get_ExternalAcceleration(MonoObject* self, Vector3f* value)
{
    *value = ReadSelf<Cloth>(self, [](const Cloth& native) { return native.GetExternalAcceleration(); });
}

void Cloth_INTERNAL_Set_ExternalAcceleration(MonoObject* self, const Vector3f* value)
{
    WriteSelf<Cloth>(self, [value](Cloth& native) { native.SetExternalAcceleration(*value); });
}

void Cloth_INTERNAL_Get_RandomAcceleration(MonoObject* self, Vector3f* value)
{
    *value = ReadSelf<Cloth>(self, [](const Cloth& native) { return native.GetRandomAcceleration(); });
}

void Cloth_INTERNAL_Set_RandomAcceleration(MonoObject* self, const Vector3f* value)
{
    WriteSelf<Cloth>(self, [value](Cloth& native) { native.SetRandomAcceleration(*value); });
}

MonoBoolean Cloth_Get_Enabled(MonoObject* self)
{
    return ReadSelf<Cloth>(self, [](const Cloth& native) { return native.GetEnabled(); });
}

void Cloth_Set_Enabled(MonoObject* self, MonoBoolean value)
{
    WriteSelf<Cloth>(self, [value](Cloth& native) { native.SetEnabled(value != 0); });
}

MonoArray* Cloth_Get_Vertices(MonoObject* self)
{
    const Cloth* native = ResolveSelf<Cloth>(self);
    return native != nullptr ? Vector3Array(native->GetSimulationPositions()) : nullptr;
}

MonoArray* Cloth_Get_Normals(MonoObject* self)
{
    const Cloth* native = ResolveSelf<Cloth>(self);
    return native != nullptr ? Vector3Array(native->GetSimulationNormals()) : nullptr;
}

MonoObject* InteractiveCloth_Get_Mesh(MonoObject* self)
{
    const InteractiveCloth* native = ResolveSelf<InteractiveCloth>(self);
    return native != nullptr ? ObjectToScriptingObject(static_cast<Mesh*>(native->GetMesh())) : nullptr;
}

void InteractiveCloth_Set_Mesh(MonoObject* self, MonoObject* mesh)
{
    const int instanceID = mesh != nullptr ? reinterpret_cast<ScriptingObjectWrapper*>(mesh)->instanceID : 0;
    WriteSelf<InteractiveCloth>(self,
                                [instanceID](InteractiveCloth& native) { native.SetMesh(PPtr<Mesh>(instanceID)); });
}

float InteractiveCloth_Get_Friction(MonoObject* self)
{
    return ReadSelf<InteractiveCloth>(self, [](const InteractiveCloth& native) { return native.GetFriction(); });
}

void InteractiveCloth_Set_Friction(MonoObject* self, float value)
{
    CallOnSelf(self, &InteractiveCloth::SetFriction, value);
}

float InteractiveCloth_Get_Density(MonoObject* self)
{
    return ReadSelf<InteractiveCloth>(self, [](const InteractiveCloth& native) { return native.GetDensity(); });
}

void InteractiveCloth_Set_Density(MonoObject* self, float value)
{
    CallOnSelf(self, &InteractiveCloth::SetDensity, value);
}

float InteractiveCloth_Get_Pressure(MonoObject* self)
{
    return ReadSelf<InteractiveCloth>(self, [](const InteractiveCloth& native) { return native.GetPressure(); });
}

void InteractiveCloth_Set_Pressure(MonoObject* self, float value)
{
    CallOnSelf(self, &InteractiveCloth::SetPressure, value);
}

float InteractiveCloth_Get_CollisionResponse(MonoObject* self)
{
    return ReadSelf<InteractiveCloth>(self,
                                      [](const InteractiveCloth& native) { return native.GetCollisionResponse(); });
}

void InteractiveCloth_Set_CollisionResponse(MonoObject* self, float value)
{
    CallOnSelf(self, &InteractiveCloth::SetCollisionResponse, value);
}

float InteractiveCloth_Get_TearFactor(MonoObject* self)
{
    return ReadSelf<InteractiveCloth>(self, [](const InteractiveCloth& native) { return native.GetTearFactor(); });
}

void InteractiveCloth_Set_TearFactor(MonoObject* self, float value)
{
    CallOnSelf(self, &InteractiveCloth::SetTearFactor, value);
}

float InteractiveCloth_Get_AttachmentTearFactor(MonoObject* self)
{
    return ReadSelf<InteractiveCloth>(self,
                                      [](const InteractiveCloth& native) { return native.GetAttachmentTearFactor(); });
}

void InteractiveCloth_Set_AttachmentTearFactor(MonoObject* self, float value)
{
    CallOnSelf(self, &InteractiveCloth::SetAttachmentTearFactor, value);
}

float InteractiveCloth_Get_AttachmentResponse(MonoObject* self)
{
    return ReadSelf<InteractiveCloth>(self,
                                      [](const InteractiveCloth& native) { return native.GetAttachmentResponse(); });
}

void InteractiveCloth_Set_AttachmentResponse(MonoObject* self, float value)
{
    CallOnSelf(self, &InteractiveCloth::SetAttachmentResponse, value);
}

MonoBoolean InteractiveCloth_Get_IsTeared(MonoObject* self)
{
    return ReadSelf<InteractiveCloth>(self, [](const InteractiveCloth& native) { return native.GetIsTeared(); });
}

void InteractiveCloth_AttachToCollider(MonoObject* self, MonoObject* collider, MonoBoolean tearable,
                                       MonoBoolean twoWayInteraction)
{
    Collider* native = ScriptingObjectToNative<Collider>(collider);
    WriteSelf<InteractiveCloth>(self, [&](InteractiveCloth& cloth)
                                { cloth.AttachToCollider(native, tearable != 0, twoWayInteraction != 0); });
}

void InteractiveCloth_DetachFromCollider(MonoObject* self, MonoObject* collider)
{
    Collider* native = ScriptingObjectToNative<Collider>(collider);
    WriteSelf<InteractiveCloth>(self, [native](InteractiveCloth& cloth) { cloth.DetachFromCollider(native); });
}

void InteractiveCloth_INTERNAL_CALL_AddForceAtPosition(MonoObject* self, const Vector3f* force,
                                                       const Vector3f* position, float radius, int mode)
{
    WriteSelf<InteractiveCloth>(self, [&](InteractiveCloth& cloth)
                                { cloth.AddForceAtPosition(*force, *position, radius, mode); });
}

float SkinnedCloth_Get_WorldVelocityScale(MonoObject* self)
{
    return ReadSelf<SkinnedCloth>(self, [](const SkinnedCloth& native) { return native.GetWorldVelocityScale(); });
}

void SkinnedCloth_Set_WorldVelocityScale(MonoObject* self, float value)
{
    CallOnSelf(self, &SkinnedCloth::SetWorldVelocityScale, value);
}

float SkinnedCloth_Get_WorldAccelerationScale(MonoObject* self)
{
    return ReadSelf<SkinnedCloth>(self,
                                  [](const SkinnedCloth& native) { return native.GetWorldAccelerationScale(); });
}

void SkinnedCloth_Set_WorldAccelerationScale(MonoObject* self, float value)
{
    CallOnSelf(self, &SkinnedCloth::SetWorldAccelerationScale, value);
}

// The managed records have the native layout: four floats each.
MonoArray* SkinnedCloth_Get_Coefficients(MonoObject* self)
{
    const SkinnedCloth* native = ResolveSelf<SkinnedCloth>(self);
    if (native == nullptr)
        return nullptr;
    MonoClass* klass = GetMonoManager().GetScriptingClass("ClothSkinningCoefficient");
    if (klass == nullptr)
        return nullptr;
    const std::vector<ClothConstrainCoefficients>& records = native->GetCoefficients();
    MonoArray* array = mono_array_new(mono_domain_get(), klass, records.size());
    if (!records.empty())
        std::memcpy(mono_array_addr_with_size(array, sizeof(ClothConstrainCoefficients), 0), records.data(),
                    records.size() * sizeof(ClothConstrainCoefficients));
    return array;
}

void SkinnedCloth_Set_Coefficients(MonoObject* self, MonoArray* coefficients)
{
    const int length = GetScriptingArrayLength(coefficients);
    SkinnedCloth* native = ResolveSelf<SkinnedCloth>(self);
    if (native == nullptr)
        return;
    if (static_cast<size_t>(length) != native->GetCoefficients().size())
    {
        ErrorString("Number of coefficients must match number of vertices!");
        return;
    }
    if (length > 0)
        native->SetCoefficients(reinterpret_cast<const ClothConstrainCoefficients*>(
            mono_array_addr_with_size(coefficients, sizeof(ClothConstrainCoefficients), 0)));
}

void SkinnedCloth_SetEnabledFading(MonoObject* self, MonoBoolean enabled, float interpolationTime)
{
    WriteSelf<SkinnedCloth>(self, [&](SkinnedCloth& native) { native.SetEnabledFading(enabled != 0, interpolationTime); });
}

MonoBoolean ClothRenderer_Get_PauseWhenNotVisible(MonoObject* self)
{
    return ReadSelf<ClothRenderer>(self, [](const ClothRenderer& native) { return native.GetPauseWhenNotVisible(); });
}

void ClothRenderer_Set_PauseWhenNotVisible(MonoObject* self, MonoBoolean value)
{
    CallOnSelf(self, &ClothRenderer::SetPauseWhenNotVisible, value != 0);
}
