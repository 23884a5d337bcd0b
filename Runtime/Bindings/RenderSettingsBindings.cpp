#include "Runtime/Bindings/RenderSettingsBindings.h"

#include <cstring>

#include <mono/metadata/appdomain.h>

#include "Runtime/Bindings/BindingResolution.h"
#include "Runtime/Camera/LightProbes.h"
#include "Runtime/Camera/RenderSettings.h"
#include "Runtime/Camera/Skybox.h"
#include "Runtime/Filters/Renderer.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Shaders/Material.h"

namespace
{
MonoArray* NewArray(CommonScriptingEntry elementClass, const void* data, size_t count, size_t elementSize)
{
    MonoClass* klass = GetMonoManager().GetCommonClasses().GetClass(elementClass);
    if (klass == nullptr)
        return nullptr;
    MonoArray* array = mono_array_new(mono_domain_get(), klass, count);
    if (count != 0)
        std::memcpy(mono_array_addr_with_size(array, static_cast<int>(elementSize), 0), data, count * elementSize);
    return array;
}

float* FloatArrayData(MonoArray* array)
{
    return reinterpret_cast<float*>(mono_array_addr_with_size(array, sizeof(float), 0));
}
} // namespace

MonoBoolean RenderSettings_Get_Fog()
{
    return ReadFrom(GetRenderSettingsPtr(), [](const RenderSettings& settings) { return settings.GetFog(); });
}

void RenderSettings_Set_Fog(MonoBoolean fog)
{
    WriteTo(GetRenderSettingsPtr(), [fog](RenderSettings& settings) { settings.SetFog(fog != 0); });
}

int RenderSettings_Get_FogMode()
{
    return ReadFrom(GetRenderSettingsPtr(), [](const RenderSettings& settings) { return settings.GetFogMode(); });
}

void RenderSettings_Set_FogMode(int mode)
{
    WriteTo(GetRenderSettingsPtr(), [mode](RenderSettings& settings) { settings.SetFogMode(mode); });
}

void RenderSettings_INTERNAL_Get_FogColor(ColorRGBAf* value)
{
    *value = ReadFrom(GetRenderSettingsPtr(), [](const RenderSettings& settings) { return settings.GetFogColor(); });
}

void RenderSettings_INTERNAL_Set_FogColor(const ColorRGBAf* value)
{
    WriteTo(GetRenderSettingsPtr(), [value](RenderSettings& settings) { settings.SetFogColor(*value); });
}

float RenderSettings_Get_FogDensity()
{
    return ReadFrom(GetRenderSettingsPtr(), [](const RenderSettings& settings) { return settings.GetFogDensity(); });
}

void RenderSettings_Set_FogDensity(float density)
{
    WriteTo(GetRenderSettingsPtr(), [density](RenderSettings& settings) { settings.SetFogDensity(density); });
}

float RenderSettings_Get_FogStartDistance()
{
    return ReadFrom(GetRenderSettingsPtr(),
                    [](const RenderSettings& settings) { return settings.GetFogStartDistance(); });
}

void RenderSettings_Set_FogStartDistance(float distance)
{
    WriteTo(GetRenderSettingsPtr(), [distance](RenderSettings& settings) { settings.SetFogStartDistance(distance); });
}

float RenderSettings_Get_FogEndDistance()
{
    return ReadFrom(GetRenderSettingsPtr(),
                    [](const RenderSettings& settings) { return settings.GetFogEndDistance(); });
}

void RenderSettings_Set_FogEndDistance(float distance)
{
    WriteTo(GetRenderSettingsPtr(), [distance](RenderSettings& settings) { settings.SetFogEndDistance(distance); });
}

void RenderSettings_INTERNAL_Get_AmbientLight(ColorRGBAf* value)
{
    *value =
        ReadFrom(GetRenderSettingsPtr(), [](const RenderSettings& settings) { return settings.GetAmbientLight(); });
}

void RenderSettings_INTERNAL_Set_AmbientLight(const ColorRGBAf* value)
{
    WriteTo(GetRenderSettingsPtr(), [value](RenderSettings& settings) { settings.SetAmbientLight(*value); });
}

float RenderSettings_Get_HaloStrength()
{
    return ReadFrom(GetRenderSettingsPtr(), [](const RenderSettings& settings) { return settings.GetHaloStrength(); });
}

void RenderSettings_Set_HaloStrength(float strength)
{
    WriteTo(GetRenderSettingsPtr(), [strength](RenderSettings& settings) { settings.SetHaloStrength(strength); });
}

float RenderSettings_Get_FlareStrength()
{
    return ReadFrom(GetRenderSettingsPtr(), [](const RenderSettings& settings) { return settings.GetFlareStrength(); });
}

void RenderSettings_Set_FlareStrength(float strength)
{
    WriteTo(GetRenderSettingsPtr(), [strength](RenderSettings& settings) { settings.SetFlareStrength(strength); });
}

MonoObject* RenderSettings_Get_Skybox()
{
    return ObjectToScriptingObject(static_cast<Zorvo::Material*>(
        ReadFrom(GetRenderSettingsPtr(), [](const RenderSettings& settings) { return settings.GetSkyboxMaterial(); })));
}

void RenderSettings_Set_Skybox(MonoObject* material)
{
    Zorvo::Material* resolved = ScriptingObjectToNative<Zorvo::Material>(material);
    WriteTo(GetRenderSettingsPtr(),
            [resolved](RenderSettings& settings) { settings.SetSkyboxMaterial(PPtr<Zorvo::Material>(resolved)); });
}

MonoObject* Skybox_Get_Material(MonoObject* self)
{
    const Skybox* skybox = ResolveSelf<Skybox>(self);
    return skybox != nullptr ? ObjectToScriptingObject(skybox->GetMaterial()) : nullptr;
}

void Skybox_Set_Material(MonoObject* self, MonoObject* material)
{
    if (Skybox* skybox = ResolveSelf<Skybox>(self))
        skybox->SetMaterial(ScriptingObjectToNative<Zorvo::Material>(material));
}

MonoObject* LightmapSettings_Get_LightProbes()
{
    return ObjectToScriptingObject(GetLightProbes());
}

void LightmapSettings_Set_LightProbes(MonoObject* probes)
{
    SetLightProbes(ScriptingObjectToNative<LightProbes>(probes));
}

int LightProbes_Get_Count(MonoObject* self)
{
    const LightProbes* probes = ResolveSelf<LightProbes>(self);
    return probes != nullptr ? probes->GetProbeCount() : 0;
}

int LightProbes_Get_CellCount(MonoObject* self)
{
    const LightProbes* probes = ResolveSelf<LightProbes>(self);
    return probes != nullptr ? probes->GetTetrahedraSize() : 0;
}

MonoArray* LightProbes_Get_Positions(MonoObject* self)
{
    const LightProbes* probes = ResolveSelf<LightProbes>(self);
    if (probes == nullptr)
        return nullptr;
    const dynamic_array<Vector3f>& positions = probes->GetPositions();
    return NewArray(kCommonVector3, positions.data(), positions.size(), sizeof(Vector3f));
}

MonoArray* LightProbes_Get_Coefficients(MonoObject* self)
{
    const LightProbes* probes = ResolveSelf<LightProbes>(self);
    if (probes == nullptr)
        return nullptr;
    const dynamic_array<LightProbeCoefficients>& sets = probes->GetCoefficients();
    return NewArray(kCommonSystemSingle, sets.data(), sets.size() * 27, sizeof(float));
}

void LightProbes_Set_Coefficients(MonoObject* self, MonoArray* coefficients)
{
    if (coefficients == nullptr)
    {
        RaiseNullExceptionWithMessage("(null)");
        return;
    }
    const int length = static_cast<int>(mono_array_length(coefficients));
    LightProbes* probes = ResolveSelf<LightProbes>(self);
    if (probes == nullptr)
        return;
    if (length != probes->GetProbeCount() * 27)
    {
        RaiseArgumentException("Coefficients array must have probeCount*9*3 elements");
        return;
    }
    probes->SetCoefficients(FloatArrayData(coefficients), length);
}

void LightProbes_INTERNAL_CALL_GetInterpolatedLightProbe(MonoObject* self, const Vector3f* position,
                                                         MonoObject* renderer, MonoArray* coefficients)
{
    if (coefficients == nullptr)
    {
        RaiseNullExceptionWithMessage("(null)");
        return;
    }
    if (mono_array_length(coefficients) != 27)
    {
        RaiseArgumentException("Coefficients array must have 9*3 elements");
        return;
    }
    const LightProbes* probes = ResolveSelf<LightProbes>(self);
    if (probes == nullptr)
        return;
    Renderer* hinted = renderer != nullptr ? ScriptingObjectToNative<Renderer>(renderer) : nullptr;
    probes->GetInterpolatedLightProbe(*position, hinted != nullptr ? hinted->GetLastLightProbeCell() : nullptr,
                                      FloatArrayData(coefficients));
}
