#include "Tools/ContentBuilder/LightObjectBuilders.h"

#include <limits>

#include "Runtime/Camera/Light.h"
#include "Runtime/Camera/RenderSettings.h"
#include "Runtime/Camera/Skybox.h"
#include "Runtime/Graphics/Texture.h"
#include "Runtime/Shaders/Material.h"
#include "Tools/ContentBuilder/ObjectBuilders.h"

namespace
{
// Each optional key, when present, goes through the class's own setter.
template<class Owner>
bool ApplyFloat(const nlohmann::json& description, const char* key, Owner& owner, void (Owner::*setter)(float),
                std::string& error)
{
    if (!description.contains(key))
        return true;
    const nlohmann::json& value = description[key];
    if (!value.is_number())
    {
        error = std::string("\"") + key + "\" must be a number";
        return false;
    }
    (owner.*setter)(value.get<float>());
    return true;
}

template<class Owner>
bool ApplyColor(const nlohmann::json& description, const char* key, Owner& owner,
                void (Owner::*setter)(const ColorRGBAf&), std::string& error)
{
    float rgba[4] = {};
    if (!description.contains(key))
        return true;
    if (!ReadOptionalFloats(description, key, rgba, 4, error))
        return false;
    (owner.*setter)(ColorRGBAf(rgba[0], rgba[1], rgba[2], rgba[3]));
    return true;
}

template<class Owner, class Value>
bool ApplyInt(const nlohmann::json& description, const char* key, Owner& owner, void (Owner::*setter)(Value),
              std::string& error)
{
    int64_t value = 0;
    if (!description.contains(key))
        return true;
    if (!ReadOptionalInt(description, key, value, error))
        return false;
    if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<uint32_t>::max())
    {
        error = std::string("\"") + key + "\" is out of range";
        return false;
    }
    (owner.*setter)(static_cast<Value>(value));
    return true;
}

template<class T>
bool ReadReference(const nlohmann::json& description, const char* key, ContentBuildContext& context, PPtr<T>& out,
                   std::string& error)
{
    if (!description.contains(key))
        return true;
    int instanceID = 0;
    if (!context.ResolveReference(description[key], instanceID, error))
        return false;
    out = PPtr<T>(instanceID);
    return true;
}

bool BuildLight(const nlohmann::json& description, Object& object, ContentBuildContext& context, std::string& error)
{
    Light& light = static_cast<Light&>(object);
    PPtr<Texture> cookie;
    if (!ApplyInt(description, "type", light, &Light::SetType, error) ||
        !ApplyColor(description, "color", light, &Light::SetColor, error) ||
        !ApplyFloat(description, "intensity", light, &Light::SetIntensity, error) ||
        !ApplyFloat(description, "range", light, &Light::SetRange, error) ||
        !ApplyFloat(description, "spotAngle", light, &Light::SetSpotAngle, error) ||
        !ApplyFloat(description, "cookieSize", light, &Light::SetCookieSize, error) ||
        !ApplyInt(description, "renderMode", light, &Light::SetRenderMode, error) ||
        !ApplyInt(description, "cullingMask", light, &Light::SetCullingMask, error) ||
        !ApplyInt(description, "shadows", light, &Light::SetShadows, error) ||
        !ReadReference(description, "cookie", context, cookie, error))
        return false;
    light.SetCookie(cookie);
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
