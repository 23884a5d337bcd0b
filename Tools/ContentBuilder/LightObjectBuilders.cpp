#include "Tools/ContentBuilder/LightObjectBuilders.h"

#include "Runtime/Camera/Light.h"
#include "Runtime/Camera/RenderSettings.h"
#include "Runtime/Camera/Skybox.h"
#include "Runtime/Graphics/Texture.h"
#include "Runtime/Shaders/Material.h"
#include "Tools/ContentBuilder/ObjectBuilders.h"

namespace
{
bool BuildLight(const nlohmann::json& description, Object& object, ContentBuildContext& context, std::string& error)
{
    Light& light = static_cast<Light&>(object);
    PPtr<Texture> cookie;
    PPtr<Object> flare = light.GetFlare();
    bool drawHalo = light.GetDrawHalo();
    if (!ApplyInt(description, "type", light, &Light::SetType, error) ||
        !ApplyColor(description, "color", light, &Light::SetColor, error) ||
        !ApplyFloat(description, "intensity", light, &Light::SetIntensity, error) ||
        !ApplyFloat(description, "range", light, &Light::SetRange, error) ||
        !ApplyFloat(description, "spotAngle", light, &Light::SetSpotAngle, error) ||
        !ApplyFloat(description, "cookieSize", light, &Light::SetCookieSize, error) ||
        !ApplyInt(description, "renderMode", light, &Light::SetRenderMode, error) ||
        !ApplyInt(description, "cullingMask", light, &Light::SetCullingMask, error) ||
        !ApplyInt(description, "shadows", light, &Light::SetShadows, error) ||
        !ReadReference(description, "cookie", context, cookie, error) ||
        !ReadReference(description, "flare", context, flare, error) ||
        !ReadOptionalBool(description, "drawHalo", drawHalo, error))
        return false;
    light.SetCookie(cookie);
    light.SetFlare(flare);
    light.SetDrawHalo(drawHalo);
    return true;
}

bool BuildRenderSettings(const nlohmann::json& description, Object& object, ContentBuildContext& context,
                         std::string& error)
{
    RenderSettings& settings = static_cast<RenderSettings&>(object);
    bool fog = settings.GetFog();
    PPtr<Zorvo::Material> skybox;
    if (!ReadOptionalBool(description, "fog", fog, error) ||
        !ApplyInt(description, "fogMode", settings, &RenderSettings::SetFogMode, error) ||
        !ApplyColor(description, "fogColor", settings, &RenderSettings::SetFogColor, error) ||
        !ApplyColor(description, "ambientLight", settings, &RenderSettings::SetAmbientLight, error) ||
        !ApplyFloat(description, "fogDensity", settings, &RenderSettings::SetFogDensity, error) ||
        !ApplyFloat(description, "fogStartDistance", settings, &RenderSettings::SetFogStartDistance, error) ||
        !ApplyFloat(description, "fogEndDistance", settings, &RenderSettings::SetFogEndDistance, error) ||
        !ApplyFloat(description, "haloStrength", settings, &RenderSettings::SetHaloStrength, error) ||
        !ApplyFloat(description, "flareStrength", settings, &RenderSettings::SetFlareStrength, error) ||
        !ReadReference(description, "skybox", context, skybox, error))
        return false;
    settings.SetFog(fog);
    settings.SetSkyboxMaterial(skybox);
    return true;
}

bool BuildSkybox(const nlohmann::json& description, Object& object, ContentBuildContext& context, std::string& error)
{
    PPtr<Zorvo::Material> material;
    if (!ReadReference(description, "material", context, material, error))
        return false;
    static_cast<Skybox&>(object).SetMaterial(material);
    return true;
}
} // namespace

void RegisterLightObjectBuilders()
{
    RegisterObjectBuilder(Light::kClassID, &BuildLight);
    RegisterObjectBuilder(RenderSettings::kClassID, &BuildRenderSettings);
    RegisterObjectBuilder(Skybox::kClassID, &BuildSkybox);
}
