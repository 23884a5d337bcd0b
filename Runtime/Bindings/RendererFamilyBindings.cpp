#include "Runtime/Bindings/RendererFamilyBindings.h"

#include "Runtime/Bindings/BindingResolution.h"
#include "Runtime/Camera/Projector.h"
#include "Runtime/Filters/Misc/LineRenderer.h"
#include "Runtime/Filters/Misc/TrailRenderer.h"
#include "Runtime/Mono/ScriptingObjectUtility.h"
#include "Runtime/Shaders/Material.h"

float TrailRenderer_Get_Time(MonoObject* self)
{
    return ReadSelf<TrailRenderer>(self, [](const TrailRenderer& trail) { return trail.GetTime(); });
}

void TrailRenderer_Set_Time(MonoObject* self, float value)
{
    WriteSelf<TrailRenderer>(self, [value](TrailRenderer& trail) { trail.SetTime(value); });
}

float TrailRenderer_Get_StartWidth(MonoObject* self)
{
    return ReadSelf<TrailRenderer>(self, [](const TrailRenderer& trail) { return trail.GetStartWidth(); });
}

void TrailRenderer_Set_StartWidth(MonoObject* self, float value)
{
    WriteSelf<TrailRenderer>(self, [value](TrailRenderer& trail) { trail.SetStartWidth(value); });
}

float TrailRenderer_Get_EndWidth(MonoObject* self)
{
    return ReadSelf<TrailRenderer>(self, [](const TrailRenderer& trail) { return trail.GetEndWidth(); });
}

void TrailRenderer_Set_EndWidth(MonoObject* self, float value)
{
    WriteSelf<TrailRenderer>(self, [value](TrailRenderer& trail) { trail.SetEndWidth(value); });
}

MonoBoolean TrailRenderer_Get_Autodestruct(MonoObject* self)
{
    return ReadSelf<TrailRenderer>(self,
                                   [](const TrailRenderer& trail) { return MonoBoolean(trail.GetAutodestruct()); });
}

void TrailRenderer_Set_Autodestruct(MonoObject* self, MonoBoolean value)
{
    WriteSelf<TrailRenderer>(self, [value](TrailRenderer& trail) { trail.SetAutodestruct(value != 0); });
}

void LineRenderer_INTERNAL_CALL_SetWidth(MonoObject* self, float start, float end)
{
    WriteSelf<LineRenderer>(self, [start, end](LineRenderer& line) { line.SetWidth(start, end); });
}

void LineRenderer_INTERNAL_CALL_SetColors(MonoObject* self, const ColorRGBAf* start, const ColorRGBAf* end)
{
    WriteSelf<LineRenderer>(self, [start, end](LineRenderer& line) { line.SetColors(*start, *end); });
}

void LineRenderer_INTERNAL_CALL_SetVertexCount(MonoObject* self, int count)
{
    WriteSelf<LineRenderer>(self, [count](LineRenderer& line) { line.SetVertexCount(count); });
}

void LineRenderer_INTERNAL_CALL_SetPosition(MonoObject* self, int index, const Vector3f* position)
{
    WriteSelf<LineRenderer>(self, [index, position](LineRenderer& line) { line.SetPosition(index, *position); });
}

MonoBoolean LineRenderer_Get_UseWorldSpace(MonoObject* self)
{
    return ReadSelf<LineRenderer>(self, [](const LineRenderer& line) { return MonoBoolean(line.GetUseWorldSpace()); });
}

void LineRenderer_Set_UseWorldSpace(MonoObject* self, MonoBoolean value)
{
    WriteSelf<LineRenderer>(self, [value](LineRenderer& line) { line.SetUseWorldSpace(value != 0); });
}

float Projector_Get_NearClipPlane(MonoObject* self)
{
    return ReadSelf<Projector>(self, [](const Projector& projector) { return projector.GetNearClipPlane(); });
}

void Projector_Set_NearClipPlane(MonoObject* self, float value)
{
    WriteSelf<Projector>(self, [value](Projector& projector) { projector.SetNearClipPlane(value); });
}

float Projector_Get_FarClipPlane(MonoObject* self)
{
    return ReadSelf<Projector>(self, [](const Projector& projector) { return projector.GetFarClipPlane(); });
}

void Projector_Set_FarClipPlane(MonoObject* self, float value)
{
    WriteSelf<Projector>(self, [value](Projector& projector) { projector.SetFarClipPlane(value); });
}

float Projector_Get_FieldOfView(MonoObject* self)
{
    return ReadSelf<Projector>(self, [](const Projector& projector) { return projector.GetFieldOfView(); });
}

void Projector_Set_FieldOfView(MonoObject* self, float value)
{
    WriteSelf<Projector>(self, [value](Projector& projector) { projector.SetFieldOfView(value); });
}

float Projector_Get_AspectRatio(MonoObject* self)
{
    return ReadSelf<Projector>(self, [](const Projector& projector) { return projector.GetAspectRatio(); });
}

void Projector_Set_AspectRatio(MonoObject* self, float value)
{
    WriteSelf<Projector>(self, [value](Projector& projector) { projector.SetAspectRatio(value); });
}

MonoBoolean Projector_Get_Orthographic(MonoObject* self)
{
    return ReadSelf<Projector>(self,
                               [](const Projector& projector) { return MonoBoolean(projector.GetOrthographic()); });
}

void Projector_Set_Orthographic(MonoObject* self, MonoBoolean value)
{
    WriteSelf<Projector>(self, [value](Projector& projector) { projector.SetOrthographic(value != 0); });
}

float Projector_Get_OrthographicSize(MonoObject* self)
{
    return ReadSelf<Projector>(self, [](const Projector& projector) { return projector.GetOrthographicSize(); });
}

void Projector_Set_OrthographicSize(MonoObject* self, float value)
{
    WriteSelf<Projector>(self, [value](Projector& projector) { projector.SetOrthographicSize(value); });
}

int Projector_Get_IgnoreLayers(MonoObject* self)
{
    return ReadSelf<Projector>(self, [](const Projector& projector) { return projector.GetIgnoreLayers(); });
}

void Projector_Set_IgnoreLayers(MonoObject* self, int value)
{
    WriteSelf<Projector>(self, [value](Projector& projector) { projector.SetIgnoreLayers(value); });
}

MonoObject* Projector_Get_Material(MonoObject* self)
{
    Projector* projector = ResolveSelf<Projector>(self);
    return projector != nullptr ? ObjectToScriptingObject(static_cast<Zorvo::Material*>(projector->GetMaterial()))
                                : nullptr;
}

void Projector_Set_Material(MonoObject* self, MonoObject* material)
{
    auto* wrapper = reinterpret_cast<ScriptingObjectWrapper*>(material);
    const int instanceID = wrapper != nullptr ? wrapper->instanceID : 0;
    WriteSelf<Projector>(self, [instanceID](Projector& projector)
                         { projector.SetMaterial(PPtr<Zorvo::Material>(instanceID)); });
}
