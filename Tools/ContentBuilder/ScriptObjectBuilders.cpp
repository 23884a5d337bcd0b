#include "Tools/ContentBuilder/ScriptObjectBuilders.h"

#include "Runtime/Animation/AnimationCurve.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/Serialize/StreamedBinaryWrite.h"
#include "Tools/ContentBuilder/AnimationObjectBuilders.h"
#include "Tools/ContentBuilder/ObjectBuilders.h"
#include "Tools/ContentBuilder/ScriptFieldDefaults.h"

namespace
{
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

bool WriteFieldList(const nlohmann::json& fields, BinaryWriteTransfer& transfer, ContentBuildContext& context,
                    std::string& error);

// One field: a value of a kind the player reads in a script's fields, a
// reference to an object, a serializable class (its own field list) or an
// array (a count, then each element's field list).
bool WriteField(const std::string& kind, const nlohmann::json& value, BinaryWriteTransfer& transfer,
                ContentBuildContext& context, std::string& error)
{
    if (kind == "int" && value.is_number_integer())
    {
        int32_t number = value.get<int32_t>();
        transfer.Transfer(number, "field");
    }
    else if (kind == "float" && value.is_number())
    {
        float number = value.get<float>();
        transfer.Transfer(number, "field");
    }
    else if (kind == "bool" && value.is_boolean())
    {
        uint8_t flag = value.get<bool>() ? 1 : 0;
        transfer.Transfer(flag, "field");
        transfer.Align();
    }
    else if (kind == "string" && value.is_string())
    {
        std::string text = value.get<std::string>();
        transfer.Transfer(text, "field");
    }
    else if (kind == "reference" && (value.is_null() || value.is_object()))
    {
        int instanceID = 0;
        if (value.is_object() && !context.ResolveReference(value, instanceID, error))
            return false;
        PPtr<Object> reference(instanceID);
        transfer.Transfer(reference, "field");
    }
    else if (kind == "curve" && value.is_object())
    {
        AnimationCurve<float> curve;
        if (!ReadFloatCurve(value, curve, error))
        {
            error = "curve field: " + error;
            return false;
        }
        transfer.Transfer(curve, "field");
    }
    else if (kind == "class" && value.is_array())
        return WriteFieldList(value, transfer, context, error);
    else if (kind == "array" && value.is_array())
    {
        int32_t count = static_cast<int32_t>(value.size());
        transfer.Transfer(count, "size");
        for (const nlohmann::json& element : value)
            if (!WriteFieldList(element, transfer, context, error))
                return false;
    }
    else
    {
        error = "field \"" + kind + "\" has no value of its kind";
        return false;
    }
    return true;
}

bool WriteFieldList(const nlohmann::json& fields, BinaryWriteTransfer& transfer, ContentBuildContext& context,
                    std::string& error)
{
    for (const nlohmann::json& field : fields.is_array() ? fields : nlohmann::json::array({nullptr}))
    {
        if (!field.is_object() || field.size() != 1)
        {
            error = "\"fields\" must be an array of one-key objects";
            return false;
        }
        if (!WriteField(field.begin().key(), field.begin().value(), transfer, context, error))
            return false;
    }
    return true;
}

// A script component's fields come from its description, in the order the
// player reads them; a description without them takes its class's defaults.
bool WriteScriptFields(const nlohmann::json& description, BinaryWriteTransfer& transfer, ContentBuildContext& context,
                       std::string& error)
{
    if (description.contains("fields"))
        return WriteFieldList(description["fields"], transfer, context, error);
    if (!description.contains("script"))
        return true;
    int instanceID = 0;
    if (!context.ResolveReference(description["script"], instanceID, error))
        return false;
    const auto* script = dynamic_cast<const MonoScript*>(context.FindBuiltObject(instanceID));
    if (script == nullptr || WriteScriptFieldDefaults(*script, transfer, error))
        return true;
    error = "the fields of the script component's class '" + script->GetScriptClassName() +
            "' are not described and cannot be read from its class: " + error;
    return false;
}
} // namespace

void RegisterScriptObjectBuilders()
{
    RegisterObjectBuilder(MonoManager::kClassID, &BuildMonoManager);
    RegisterObjectBuilder(MonoScript::kClassID, &BuildMonoScript);
    RegisterObjectBuilder(MonoBehaviour::kClassID, &BuildMonoBehaviour);
    RegisterObjectTailWriter(MonoBehaviour::kClassID, &WriteScriptFields);
}
