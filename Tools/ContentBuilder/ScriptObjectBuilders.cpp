#include "Tools/ContentBuilder/ScriptObjectBuilders.h"

#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/MonoScript.h"
#include "Tools/ContentBuilder/ObjectBuilders.h"

namespace
{
bool ReadReferences(const nlohmann::json& description, const char* key, ContentBuildContext& context,
                    std::vector<int>& instanceIDs, std::string& error)
{
    if (!description.contains(key))
        return true;
    if (!description[key].is_array())
    {
        error = std::string("\"") + key + "\" must be an array of references";
        return false;
    }
    for (const nlohmann::json& reference : description[key])
    {
        int instanceID = 0;
        if (!context.ResolveReference(reference, instanceID, error))
            return false;
        instanceIDs.push_back(instanceID);
    }
    return true;
}

bool BuildMonoManager(const nlohmann::json& description, Object& object, ContentBuildContext& context,
                      std::string& error)
{
    auto& manager = static_cast<MonoManager&>(object);
    if (description.contains("assemblies"))
    {
        if (!description["assemblies"].is_array())
        {
            error = "\"assemblies\" must be an array of file names";
            return false;
        }
        for (const nlohmann::json& name : description["assemblies"])
        {
            if (!name.is_string())
            {
                error = "\"assemblies\" must be an array of file names";
                return false;
            }
            manager.GetAssemblyNames().push_back(name.get<std::string>());
        }
    }
    std::vector<int> scripts;
    if (!ReadReferences(description, "scripts", context, scripts, error))
        return false;
    for (int instanceID : scripts)
    {
        auto* script = dynamic_cast<MonoScript*>(context.FindBuiltObject(instanceID));
        if (script == nullptr)
        {
            error = "\"scripts\" must reference scripts of the description";
            return false;
        }
        manager.RegisterMonoScript(script);
    }
    return true;
}

bool BuildMonoScript(const nlohmann::json& description, Object& object, ContentBuildContext&, std::string& error)
{
    std::string className, nameSpace, assembly;
    if (!ReadOptionalString(description, "className", className, error) ||
        !ReadOptionalString(description, "namespace", nameSpace, error) ||
        !ReadOptionalString(description, "assembly", assembly, error))
        return false;
    static_cast<MonoScript&>(object).SetClassNames(className, nameSpace, assembly);
    return true;
}

bool BuildMonoBehaviour(const nlohmann::json& description, Object& object, ContentBuildContext& context,
                        std::string& error)
{
    if (!description.contains("script"))
        return true;
    int instanceID = 0;
    if (!context.ResolveReference(description["script"], instanceID, error))
        return false;
    static_cast<MonoBehaviour&>(object).SetScript(PPtr<MonoScript>(instanceID));
    return true;
}
} // namespace

void RegisterScriptObjectBuilders()
{
    RegisterObjectBuilder(MonoManager::kClassID, &BuildMonoManager);
    RegisterObjectBuilder(MonoScript::kClassID, &BuildMonoScript);
    RegisterObjectBuilder(MonoBehaviour::kClassID, &BuildMonoBehaviour);
}
