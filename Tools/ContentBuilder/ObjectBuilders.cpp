#include "Tools/ContentBuilder/ObjectBuilders.h"

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/NamedObject.h"
#include "Runtime/BaseClasses/Tags.h"
#include "Runtime/GameCode/Behaviour.h"
#include "Runtime/Graphics/Transform.h"
#include "Runtime/Input/InputManager.h"
#include "Runtime/TextAsset/TextAsset.h"

namespace
{
bool TypeError(const char* key, const char* type, std::string& error)
{
    error = std::string("\"") + key + "\" must be " + type;
    return false;
}

bool BuildNamedObject(const nlohmann::json& description, Object& object, ContentBuildContext&, std::string& error)
{
    std::string name;
    if (!ReadOptionalString(description, "name", name, error))
        return false;
    object.SetName(name);
    return true;
}

bool BuildComponent(const nlohmann::json& description, Object& object, ContentBuildContext& context,
                    std::string& error)
{
    if (!description.contains("gameObject"))
        return true;
    int instanceID = 0;
    if (!context.ResolveReference(description["gameObject"], instanceID, error))
        return false;
    auto* gameObject = CastObject<Zorvo::GameObject>(context.FindBuiltObject(instanceID));
    if (instanceID != 0 && gameObject == nullptr)
        return TypeError("gameObject", "a game object of the description", error);
    static_cast<Zorvo::Component&>(object).SetGameObjectInternal(gameObject);
    return true;
}

bool BuildGameObject(const nlohmann::json& description, Object& object, ContentBuildContext& context,
                     std::string& error)
{
    auto& gameObject = static_cast<Zorvo::GameObject&>(object);
    std::string name;
    int64_t layer = 0;
    int64_t tag = 0;
    bool active = true;
    if (!ReadOptionalString(description, "name", name, error) || !ReadOptionalInt(description, "layer", layer, error) ||
        !ReadOptionalInt(description, "tag", tag, error) || !ReadOptionalBool(description, "active", active, error))
        return false;
    gameObject.SetName(name);
    gameObject.SetLayer(static_cast<uint32_t>(layer));
    gameObject.SetTag(static_cast<uint16_t>(tag));
    gameObject.SetIsActiveInternal(active);
    if (!description.contains("components"))
        return true;
    if (!description["components"].is_array())
        return TypeError("components", "an array of references", error);
    for (const nlohmann::json& reference : description["components"])
    {
        int instanceID = 0;
        if (!context.ResolveReference(reference, instanceID, error))
            return false;
        auto* component = CastObject<Zorvo::Component>(context.FindBuiltObject(instanceID));
        if (component == nullptr)
            return TypeError("components", "references to components of the description", error);
        Zorvo::GameObject::ComponentPair pair;
        pair.classID = component->GetClassID();
        pair.component = component;
        gameObject.GetComponentContainerInternal().push_back(pair);
    }
    return true;
}

bool BuildTransform(const nlohmann::json& description, Object& object, ContentBuildContext& context,
                    std::string& error)
{
    auto& transform = static_cast<Transform&>(object);
    float position[3] = {0.0f, 0.0f, 0.0f};
    float rotation[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    float scale[3] = {1.0f, 1.0f, 1.0f};
    if (!ReadOptionalFloats(description, "position", position, 3, error) ||
        !ReadOptionalFloats(description, "rotation", rotation, 4, error) ||
        !ReadOptionalFloats(description, "scale", scale, 3, error))
        return false;
    transform.SetLocalTRS(Vector3f(position[0], position[1], position[2]),
                          Quaternionf(rotation[0], rotation[1], rotation[2], rotation[3]),
                          Vector3f(scale[0], scale[1], scale[2]));
    if (description.contains("parent"))
    {
        int instanceID = 0;
        if (!context.ResolveReference(description["parent"], instanceID, error))
            return false;
        auto* parent = CastObject<Transform>(context.FindBuiltObject(instanceID));
        if (instanceID != 0 && parent == nullptr)
            return TypeError("parent", "a transform of the description", error);
        transform.SetParentInternal(parent);
    }
    // "brokenChildren" are written unchecked, as damaged content has them:
    // links to missing objects or to objects of another class.
    for (const std::string key : {"children", "brokenChildren"})
    {
        if (!description.contains(key))
            continue;
        if (!description[key].is_array())
            return TypeError(key.c_str(), "an array of references", error);
        for (const nlohmann::json& reference : description[key])
        {
            int instanceID = 0;
            if (!context.ResolveReference(reference, instanceID, error))
                return false;
            LazyPtr<Transform> child;
            child.SetUnresolvedInstanceID(instanceID);
            if (key == "children")
            {
                child = CastObject<Transform>(context.FindBuiltObject(instanceID));
                if (child == nullptr)
                    return TypeError("children", "references to transforms of the description", error);
            }
            transform.GetChildrenInternal().push_back(child);
        }
    }
    return true;
}

bool BuildBehaviour(const nlohmann::json& description, Object& object, ContentBuildContext&, std::string& error)
{
    bool enabled = true;
    if (!ReadOptionalBool(description, "enabled", enabled, error))
        return false;
    static_cast<Behaviour&>(object).SetEnabled(enabled);
    return true;
}

bool BuildTextAsset(const nlohmann::json& description, Object& object, ContentBuildContext&, std::string& error)
{
    auto& asset = static_cast<TextAsset&>(object);
    std::string script;
    std::string pathName;
    if (!ReadOptionalString(description, "script", script, error) ||
        !ReadOptionalString(description, "pathName", pathName, error))
        return false;
    asset.SetScript(script);
    asset.SetPathName(pathName);
    return true;
}

// The tag manager writes the process's tag and layer tables; the description fills them.
bool BuildTagManager(const nlohmann::json& description, Object&, ContentBuildContext&, std::string& error)
{
    if (description.contains("tags"))
    {
        if (!description["tags"].is_array())
            return TypeError("tags", "an array of names", error);
        uint32_t value = TagManager::kFirstUserTag;
        for (const nlohmann::json& tag : description["tags"])
        {
            if (!tag.is_string())
                return TypeError("tags", "an array of names", error);
            TagManager::RegisterTag(value++, tag.get<std::string>());
        }
    }
    if (description.contains("layers"))
    {
        if (!description["layers"].is_object())
            return TypeError("layers", "an object of layer number to name", error);
        for (const auto& [number, name] : description["layers"].items())
        {
            char* end = nullptr;
            const long layer = std::strtol(number.c_str(), &end, 10);
            if (*end != 0 || layer < TagManager::kFirstUserLayer || layer >= TagManager::kLayerCount ||
                !name.is_string())
                return TypeError("layers", "user layer numbers (8-31) with names", error);
            TagManager::RegisterLayer(static_cast<uint32_t>(layer), name.get<std::string>());
        }
    }
    return true;
}
// Axes of the project's own after the default ones: keys, by their names, and
// how the value follows them.
bool BuildInputManager(const nlohmann::json& description, Object& object, ContentBuildContext&, std::string& error)
{
    if (!description.contains("axes"))
        return true;
    if (!description["axes"].is_array())
        return TypeError("axes", "an array of axes", error);
    auto& input = static_cast<InputManager&>(object);
    for (const nlohmann::json& entry : description["axes"])
    {
        std::string name, positive, negative;
        float sensitivity = 3.0f, gravity = 3.0f, dead = 0.001f;
        if (!entry.is_object())
            return TypeError("axes", "an array of axes", error);
        if (!ReadOptionalString(entry, "name", name, error) || !ReadOptionalString(entry, "positive", positive, error) ||
            !ReadOptionalString(entry, "negative", negative, error) ||
            !ReadOptionalFloat(entry, "sensitivity", sensitivity, error) ||
            !ReadOptionalFloat(entry, "gravity", gravity, error) || !ReadOptionalFloat(entry, "dead", dead, error))
            return false;
        if (name.empty())
            return TypeError("axes", "axes with a name", error);
        const int positiveKey = KeyCodeFromName(positive), negativeKey = KeyCodeFromName(negative);
        if ((positiveKey == 0 && !positive.empty()) || (negativeKey == 0 && !negative.empty()))
            return TypeError("axes", "axes whose keys have known names", error);
        InputAxis axis(name);
        axis.SetType(kAxisKeyOrMouseButton);
        axis.SetKeys(positiveKey, negativeKey, 0, 0);
        axis.SetSensitivity(sensitivity);
        axis.SetGravity(gravity);
        axis.SetDeadZone(dead);
        input.GetAxes().push_back(axis);
    }
    return true;
}
} // namespace

void RegisterEngineObjectBuilders(std::map<int, ObjectBuilderFunction>& builders)
{
    builders[NamedObject::kClassID] = &BuildNamedObject;
    builders[Zorvo::Component::kClassID] = &BuildComponent;
    builders[Zorvo::GameObject::kClassID] = &BuildGameObject;
    builders[Transform::kClassID] = &BuildTransform;
    builders[Behaviour::kClassID] = &BuildBehaviour;
    builders[TagManager::kClassID] = &BuildTagManager;
    builders[InputManager::kClassID] = &BuildInputManager;
    builders[TextAsset::kClassID] = &BuildTextAsset;
}

bool ReadOptionalString(const nlohmann::json& description, const char* key, std::string& value, std::string& error)
{
    if (!description.contains(key))
        return true;
    if (!description[key].is_string())
        return TypeError(key, "a string", error);
    value = description[key].get<std::string>();
    return true;
}

bool ReadOptionalInt(const nlohmann::json& description, const char* key, int64_t& value, std::string& error)
{
    if (!description.contains(key))
        return true;
    if (!description[key].is_number_integer())
        return TypeError(key, "an integer", error);
    value = description[key].get<int64_t>();
    return true;
}

bool ReadOptionalBool(const nlohmann::json& description, const char* key, bool& value, std::string& error)
{
    if (!description.contains(key))
        return true;
    if (!description[key].is_boolean())
        return TypeError(key, "true or false", error);
    value = description[key].get<bool>();
    return true;
}

bool ReadOptionalFloat(const nlohmann::json& description, const char* key, float& value, std::string& error)
{
    if (!description.contains(key))
        return true;
    if (!description[key].is_number())
        return TypeError(key, "a number", error);
    value = description[key].get<float>();
    return true;
}

bool ReadReferences(const nlohmann::json& description, const char* key, ContentBuildContext& context,
                    std::vector<int>& instanceIDs, std::string& error)
{
    if (!description.contains(key))
        return true;
    if (!description[key].is_array())
        return TypeError(key, "an array of references", error);
    for (const nlohmann::json& reference : description[key])
    {
        int instanceID = 0;
        if (!context.ResolveReference(reference, instanceID, error))
            return false;
        instanceIDs.push_back(instanceID);
    }
    return true;
}

bool ReadNumberRows(const nlohmann::json& description, const char* key, size_t columns,
                    std::vector<std::vector<float>>& rows, std::string& error)
{
    if (!description.contains(key))
        return true;
    const std::string what = "rows of " + std::to_string(columns) + " numbers";
    if (!description[key].is_array())
        return TypeError(key, what.c_str(), error);
    for (const nlohmann::json& row : description[key])
    {
        if (!row.is_array() || row.size() != columns)
            return TypeError(key, what.c_str(), error);
        std::vector<float>& values = rows.emplace_back();
        for (const nlohmann::json& value : row)
        {
            if (!value.is_number())
                return TypeError(key, what.c_str(), error);
            values.push_back(value.get<float>());
        }
    }
    return true;
}

bool ReadOptionalFloats(const nlohmann::json& description, const char* key, float* values, size_t count,
                        std::string& error)
{
    if (!description.contains(key))
        return true;
    const nlohmann::json& array = description[key];
    if (!array.is_array() || array.size() != count)
        return TypeError(key, "an array of numbers of the right length", error);
    for (size_t i = 0; i < count; ++i)
    {
        if (!array[i].is_number())
            return TypeError(key, "an array of numbers of the right length", error);
        values[i] = array[i].get<float>();
    }
    return true;
}
