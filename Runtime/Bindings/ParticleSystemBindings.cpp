#include "Runtime/Bindings/ParticleSystemBindings.h"

#include <algorithm>

#include "Runtime/Bindings/BindingResolution.h"
#include "Runtime/Filters/Mesh/LodMesh.h"
#include "Runtime/Filters/Particles/ParticleSystemRenderer.h"
#include "Runtime/Graphics/ParticleSystem/ParticleSystem.h"
#include "Runtime/Graphics/ParticleSystem/ParticleValueChecks.h"
#include "Runtime/Mono/ScriptingObjectUtility.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Utilities/LogAssert.h"

namespace
{
int ArrayLength(MonoArray* array)
{
    return array != nullptr ? static_cast<int>(mono_array_length(array)) : 0;
}

ParticleRecord* Records(MonoArray* array)
{
    return reinterpret_cast<ParticleRecord*>(mono_array_addr_with_size(array, sizeof(ParticleRecord), 0));
}

float ReadSettings(MonoObject* self, float ParticleSystemSettings::*field)
{
    return ReadSelf<ParticleSystem>(self, [field](ParticleSystem& system) { return system.GetSettings().*field; });
}

template<class Value>
void WriteSettings(MonoObject* self, Value ParticleSystemSettings::*field, Value value)
{
    WriteSelf<ParticleSystem>(self, [field, value](ParticleSystem& system) { system.GetSettings().*field = value; });
}

MonoBoolean ReadSettingsFlag(MonoObject* self, bool ParticleSystemSettings::*field)
{
    return ReadSelf<ParticleSystem>(self, [field](ParticleSystem& system) { return MonoBoolean(system.GetSettings().*field); });
}

float ReadStartScalar(MonoObject* self, MinMaxCurve InitialModule::*curve)
{
    return ReadSelf<ParticleSystem>(self, [curve](ParticleSystem& system) { return (system.GetInitialModule().*curve).scalar; });
}

// Script values that are not finite numbers are refused, as the stored ones are replaced.
void WriteFiniteSettings(MonoObject* self, float ParticleSystemSettings::*field, float value, const char* name)
{
    if (IsFiniteScriptValue(value, "particle system", name))
        WriteSettings(self, field, value);
}

void WriteStartScalar(MonoObject* self, MinMaxCurve InitialModule::*curve, float value, const char* name)
{
    if (IsFiniteScriptValue(value, "particle system", name))
        WriteSelf<ParticleSystem>(self, [curve, value](ParticleSystem& system) { (system.GetInitialModule().*curve).SetScalar(value); });
}

template<class Value>
Value ReadRenderer(MonoObject* self, Value (ParticleSystemRenderer::*getter)() const)
{
    return ReadSelf<ParticleSystemRenderer>(self, [getter](const ParticleSystemRenderer& renderer) { return (renderer.*getter)(); });
}
}

float ParticleSystem_Get_Duration(MonoObject* self)
{
    return ReadSettings(self, &ParticleSystemSettings::lengthInSec);
}

float ParticleSystem_Get_StartDelay(MonoObject* self)
{
    return ReadSettings(self, &ParticleSystemSettings::startDelay);
}

void ParticleSystem_Set_StartDelay(MonoObject* self, float value)
{
    WriteFiniteSettings(self, &ParticleSystemSettings::startDelay, value, "startDelay");
}

float ParticleSystem_Get_PlaybackSpeed(MonoObject* self)
{
    return ReadSettings(self, &ParticleSystemSettings::speed);
}

void ParticleSystem_Set_PlaybackSpeed(MonoObject* self, float value)
{
    WriteFiniteSettings(self, &ParticleSystemSettings::speed, value, "playbackSpeed");
}

MonoBoolean ParticleSystem_Get_Loop(MonoObject* self)
{
    return ReadSettingsFlag(self, &ParticleSystemSettings::looping);
}

void ParticleSystem_Set_Loop(MonoObject* self, MonoBoolean value)
{
    WriteSettings(self, &ParticleSystemSettings::looping, value != 0);
}

MonoBoolean ParticleSystem_Get_PlayOnAwake(MonoObject* self)
{
    return ReadSettingsFlag(self, &ParticleSystemSettings::playOnAwake);
}

void ParticleSystem_Set_PlayOnAwake(MonoObject* self, MonoBoolean value)
{
    WriteSettings(self, &ParticleSystemSettings::playOnAwake, value != 0);
}

float ParticleSystem_Get_Time(MonoObject* self)
{
    return ReadSelf<ParticleSystem>(self, [](ParticleSystem& system) { return system.GetRuntime().time; });
}

void ParticleSystem_Set_Time(MonoObject* self, float value)
{
    if (IsFiniteScriptValue(value, "particle system", "time"))
        WriteSelf<ParticleSystem>(self, [value](ParticleSystem& system) { system.GetRuntime().time = value; });
}

MonoBoolean ParticleSystem_Get_IsPlaying(MonoObject* self)
{
    return ReadSelf<ParticleSystem>(self, [](ParticleSystem& system) { return MonoBoolean(system.IsPlaying()); });
}

int ParticleSystem_Get_ParticleCount(MonoObject* self)
{
    return ReadSelf<ParticleSystem>(self, [](ParticleSystem& system) { return system.GetParticleCount(); });
}

float ParticleSystem_Get_StartLifetime(MonoObject* self)
{
    return ReadStartScalar(self, &InitialModule::startLifetime);
}

void ParticleSystem_Set_StartLifetime(MonoObject* self, float value)
{
    WriteStartScalar(self, &InitialModule::startLifetime, value, "startLifetime");
}

float ParticleSystem_Get_StartSpeed(MonoObject* self)
{
    return ReadStartScalar(self, &InitialModule::startSpeed);
}

void ParticleSystem_Set_StartSpeed(MonoObject* self, float value)
{
    WriteStartScalar(self, &InitialModule::startSpeed, value, "startSpeed");
}

float ParticleSystem_Get_StartSize(MonoObject* self)
{
    return ReadStartScalar(self, &InitialModule::startSize);
}

void ParticleSystem_Set_StartSize(MonoObject* self, float value)
{
    WriteStartScalar(self, &InitialModule::startSize, value, "startSize");
}

float ParticleSystem_Get_StartRotation(MonoObject* self)
{
    return ReadStartScalar(self, &InitialModule::startRotation);
}

void ParticleSystem_Set_StartRotation(MonoObject* self, float value)
{
    WriteStartScalar(self, &InitialModule::startRotation, value, "startRotation");
}

void ParticleSystem_INTERNAL_Get_StartColor(MonoObject* self, ColorRGBAf* value)
{
    *value = ReadSelf<ParticleSystem>(self, [](ParticleSystem& system) {
        return ColorRGBAf(system.GetInitialModule().startColor.maxColor);
    });
}

void ParticleSystem_INTERNAL_Set_StartColor(MonoObject* self, const ColorRGBAf* value)
{
    WriteSelf<ParticleSystem>(self, [value](ParticleSystem& system) {
        system.GetInitialModule().startColor.maxColor = ColorRGBA32(*value);
    });
}

float ParticleSystem_Get_GravityModifier(MonoObject* self)
{
    return ReadSelf<ParticleSystem>(self, [](ParticleSystem& system) { return system.GetInitialModule().gravityModifier; });
}

void ParticleSystem_Set_GravityModifier(MonoObject* self, float value)
{
    if (IsFiniteScriptValue(value, "particle system", "gravityModifier"))
        WriteSelf<ParticleSystem>(self, [value](ParticleSystem& system) { system.GetInitialModule().gravityModifier = value; });
}

float ParticleSystem_Get_EmissionRate(MonoObject* self)
{
    return ReadSelf<ParticleSystem>(self, [](ParticleSystem& system) { return system.GetEmissionModule().rate.scalar; });
}

void ParticleSystem_Set_EmissionRate(MonoObject* self, float value)
{
    if (IsFiniteScriptValue(value, "particle system", "emissionRate"))
        WriteSelf<ParticleSystem>(self, [value](ParticleSystem& system) { system.GetEmissionModule().rate.SetScalar(value); });
}

MonoBoolean ParticleSystem_Get_EnableEmission(MonoObject* self)
{
    return ReadSelf<ParticleSystem>(self, [](ParticleSystem& system) { return MonoBoolean(system.GetEmissionModule().enabled); });
}

void ParticleSystem_Set_EnableEmission(MonoObject* self, MonoBoolean value)
{
    WriteSelf<ParticleSystem>(self, [value](ParticleSystem& system) { system.GetEmissionModule().enabled = value != 0; });
}

void ParticleSystem_Internal_Play(MonoObject* self)
{
    WriteSelf<ParticleSystem>(self, [](ParticleSystem& system) { system.Play(true); });
}

void ParticleSystem_Internal_Stop(MonoObject* self)
{
    WriteSelf<ParticleSystem>(self, [](ParticleSystem& system) { system.Stop(); });
}

void ParticleSystem_Internal_Pause(MonoObject* self)
{
    WriteSelf<ParticleSystem>(self, [](ParticleSystem& system) { system.Pause(); });
}

void ParticleSystem_Internal_Clear(MonoObject* self)
{
    WriteSelf<ParticleSystem>(self, [](ParticleSystem& system) { system.Clear(); });
}

void ParticleSystem_Internal_Simulate(MonoObject* self, float time)
{
    WriteSelf<ParticleSystem>(self, [time](ParticleSystem& system) { system.Simulate(time); });
}

MonoBoolean ParticleSystem_Internal_IsAlive(MonoObject* self)
{
    return ReadSelf<ParticleSystem>(self, [](ParticleSystem& system) { return MonoBoolean(system.IsAlive()); });
}

void ParticleSystem_INTERNAL_CALL_Emit(MonoObject* self, int count)
{
    WriteSelf<ParticleSystem>(self, [count](ParticleSystem& system) { system.Emit(count); });
}

int ParticleSystem_GetParticles(MonoObject* self, MonoArray* particles)
{
    ParticleSystem* system = ResolveSelf<ParticleSystem>(self);
    if (system != nullptr && particles == nullptr)
        WarningStringObject("ParticleSystem.GetParticles was given no array; it returns 0.", system->GetInstanceID());
    const int length = ArrayLength(particles);
    if (system == nullptr || length == 0)
        return 0;
    return system->GetParticles(Records(particles), length);
}

void ParticleSystem_SetParticles(MonoObject* self, MonoArray* particles, int size)
{
    const int length = ArrayLength(particles);
    const int count = size < 0 || size > length ? length : size;
    if (ParticleSystem* system = ResolveSelf<ParticleSystem>(self))
    {
        if (particles == nullptr)
            WarningStringObject("ParticleSystem.SetParticles was given no array; the system is left with no particles.",
                                system->GetInstanceID());
        else if (size > length)
            WarningStringObject(FormatString("ParticleSystem.SetParticles: size %d is more than the %d particles of the "
                                             "array; %d are set.",
                                             size, length, count),
                                system->GetInstanceID());
        system->SetParticles(count > 0 ? Records(particles) : nullptr, count);
    }
}

int ParticleSystemRenderer_Get_RenderMode(MonoObject* self)
{
    return ReadRenderer(self, &ParticleSystemRenderer::GetRenderMode);
}

void ParticleSystemRenderer_Set_RenderMode(MonoObject* self, int value)
{
    CallOnSelf(self, &ParticleSystemRenderer::SetRenderMode, value);
}

float ParticleSystemRenderer_Get_LengthScale(MonoObject* self)
{
    return ReadRenderer(self, &ParticleSystemRenderer::GetLengthScale);
}

void ParticleSystemRenderer_Set_LengthScale(MonoObject* self, float value)
{
    CallOnSelf(self, &ParticleSystemRenderer::SetLengthScale, value);
}

float ParticleSystemRenderer_Get_VelocityScale(MonoObject* self)
{
    return ReadRenderer(self, &ParticleSystemRenderer::GetVelocityScale);
}

void ParticleSystemRenderer_Set_VelocityScale(MonoObject* self, float value)
{
    CallOnSelf(self, &ParticleSystemRenderer::SetVelocityScale, value);
}

float ParticleSystemRenderer_Get_CameraVelocityScale(MonoObject* self)
{
    return ReadRenderer(self, &ParticleSystemRenderer::GetCameraVelocityScale);
}

void ParticleSystemRenderer_Set_CameraVelocityScale(MonoObject* self, float value)
{
    CallOnSelf(self, &ParticleSystemRenderer::SetCameraVelocityScale, value);
}

float ParticleSystemRenderer_Get_MaxParticleSize(MonoObject* self)
{
    return ReadRenderer(self, &ParticleSystemRenderer::GetMaxParticleSize);
}

void ParticleSystemRenderer_Set_MaxParticleSize(MonoObject* self, float value)
{
    CallOnSelf(self, &ParticleSystemRenderer::SetMaxParticleSize, value);
}

MonoObject* ParticleSystemRenderer_Get_Mesh(MonoObject* self)
{
    ParticleSystemRenderer* renderer = ResolveSelf<ParticleSystemRenderer>(self);
    return renderer != nullptr ? ObjectToScriptingObject(static_cast<Mesh*>(renderer->GetMesh())) : nullptr;
}

void ParticleSystemRenderer_Set_Mesh(MonoObject* self, MonoObject* mesh)
{
    const int instanceID = mesh != nullptr ? reinterpret_cast<ScriptingObjectWrapper*>(mesh)->instanceID : 0;
    if (ParticleSystemRenderer* renderer = ResolveSelf<ParticleSystemRenderer>(self))
        renderer->SetMesh(PPtr<Mesh>(instanceID));
}
