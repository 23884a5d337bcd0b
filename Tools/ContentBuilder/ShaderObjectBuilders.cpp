#include "Tools/ContentBuilder/ShaderObjectBuilders.h"

#include "Runtime/Misc/BuiltinResourceManager.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/ScriptMapper.h"
#include "Runtime/Utilities/Word.h"
#include "Tools/ContentBuilder/BuiltinShaderSources.h"
#include "Tools/ContentBuilder/ContentBuilder.h"
#include "Tools/ContentBuilder/ObjectBuilders.h"

namespace
{

bool Fail(const std::string& message, std::string& error)
{
    error = message;
    return false;
}

nlohmann::json BuiltinReference(int localID)
{
    return {{"file", kBuiltinResourceFile}, {"id", localID}};
}

// A reference, or {"builtin": resource name} for a built-in shader.
bool ResolveShaderReference(const nlohmann::json& reference, ContentBuildContext& context, int& instanceID,
                            std::string& error)
{
    if (reference.is_object() && reference.contains("builtin"))
    {
        const int localID = reference["builtin"].is_string()
                                ? GetBuiltinResourceLocalID("Shader", reference["builtin"].get<std::string>())
                                : 0;
        if (localID == 0)
            return Fail("\"builtin\" must name a built-in shader resource", error);
        return context.ResolveReference(BuiltinReference(localID), instanceID, error);
    }
    return context.ResolveReference(reference, instanceID, error);
}

bool ReadVector(const nlohmann::json& value, float* values, size_t count)
{
    if (!value.is_array() || value.size() != count)
        return false;
    for (size_t i = 0; i < count; ++i)
    {
        if (!value[i].is_number())
            return false;
        values[i] = value[i].get<float>();
    }
    return true;
}

// An object of name to value; each value goes through read.
template<class ReadValue>
bool ReadNamedValues(const nlohmann::json& description, const char* key, std::string& error, ReadValue read)
{
    if (!description.contains(key))
        return true;
    if (!description[key].is_object())
        return Fail(std::string("\"") + key + "\" must map property names to values", error);
    for (const auto& [name, value] : description[key].items())
        if (!read(FastPropertyName(name.c_str()), value))
            return Fail(std::string("\"") + key + "\" has a bad value for '" + name + "'", error);
    return true;
}

bool BuildMaterial(const nlohmann::json& description, Object& object, ContentBuildContext& context,
                   std::string& error)
{
    auto& material = static_cast<Zorvo::Material&>(object);
    ZorvoPropertySheet& saved = material.GetWritableSavedProperties();
    if (description.contains("shader"))
    {
        int instanceID = 0;
        if (!ResolveShaderReference(description["shader"], context, instanceID, error))
            return false;
        material.SetShaderPPtr(PPtr<Shader>(instanceID));
    }
    const bool colors = ReadNamedValues(description, "colors", error, [&](FastPropertyName name, const nlohmann::json& value) {
        ColorRGBAf color;
        if (!ReadVector(value, color.GetPtr(), 4))
            return false;
        saved.m_Colors[name] = color;
        return true;
    });
    const bool floats = colors && ReadNamedValues(description, "floats", error, [&](FastPropertyName name, const nlohmann::json& value) {
        if (!value.is_number())
            return false;
        saved.m_Floats[name] = value.get<float>();
        return true;
    });
    return floats && ReadNamedValues(description, "textures", error, [&](FastPropertyName name, const nlohmann::json& value) {
        ZorvoTexEnv env;
        if (!value.is_object())
            return false;
        if (value.contains("scale") && !ReadVector(value["scale"], &env.m_Scale.x, 2))
            return false;
        if (value.contains("offset") && !ReadVector(value["offset"], &env.m_Offset.x, 2))
            return false;
        int instanceID = 0;
        std::string referenceError;
        if (value.contains("texture") && !context.ResolveReference(value["texture"], instanceID, referenceError))
            return false;
        env.m_Texture.SetInstanceID(instanceID);
        saved.m_TexEnvs[name] = env;
        return true;
    });
}

bool BuildScriptMapper(const nlohmann::json& description, Object& object, ContentBuildContext& context,
                       std::string& error)
{
    auto& mapper = static_cast<ScriptMapper&>(object);
    for (size_t i = 0; i < kBuiltinShaderSourceCount; ++i)
    {
        const BuiltinShaderSource& source = kBuiltinShaderSources[i];
        int instanceID = 0;
        if (!context.ResolveReference(BuiltinReference(GetBuiltinResourceLocalID("Shader", source.resourceName)),
                                      instanceID, error))
            return false;
        mapper.AddShader(PPtr<Shader>(instanceID), source.shaderName);
    }
    if (!description.contains("shaders"))
        return true;
    if (!description["shaders"].is_array())
        return Fail("\"shaders\" must hold [reference, name] pairs", error);
    for (const nlohmann::json& entry : description["shaders"])
    {
        int instanceID = 0;
        if (!entry.is_array() || entry.size() != 2 || !entry[1].is_string())
            return Fail("\"shaders\" must hold [reference, name] pairs", error);
        if (!ResolveShaderReference(entry[0], context, instanceID, error))
            return false;
        mapper.AddShader(PPtr<Shader>(instanceID), entry[1].get<std::string>());
    }
    return true;
}
}

void RegisterShaderObjectBuilders()
{
    RegisterObjectBuilder(Zorvo::Material::kClassID, &BuildMaterial);
    RegisterObjectBuilder(ScriptMapper::kClassID, &BuildScriptMapper);
    RegisterDescriptionExtension(&AddBuiltinResourceFile);
}

nlohmann::json AddBuiltinResourceFile(const nlohmann::json& description)
{
    if (!description.is_object() || !description.contains("files") || !description["files"].is_array())
        return description;
    for (const nlohmann::json& file : description["files"])
        if (file.is_object() && file.contains("path") && file["path"].is_string() &&
            StrICmp(file["path"].get<std::string>(), kBuiltinResourceFile) == 0)
            return description;
    nlohmann::json objects = nlohmann::json::array();
    for (size_t i = 0; i < kBuiltinShaderSourceCount; ++i)
    {
        const BuiltinShaderSource& source = kBuiltinShaderSources[i];
        objects.push_back({{"id", GetBuiltinResourceLocalID("Shader", source.resourceName)},
                           {"class", "Shader"},
                           {"script", source.text}});
    }
    const char* const materials[][2] = {{"Default-Diffuse", "Normal-Diffuse.shader"},
                                        {"Default-Particle", "Particle Alpha Blend.shader"}};
    for (const auto& [name, shader] : materials)
        objects.push_back({{"id", GetBuiltinResourceLocalID("Material", std::string(name) + ".mat")},
                           {"class", "Material"},
                           {"name", name},
                           {"shader", {{"builtin", shader}}}});
    nlohmann::json extended = description;
    extended["files"].push_back({{"path", kBuiltinResourceFile}, {"objects", objects}});
    return extended;
}
