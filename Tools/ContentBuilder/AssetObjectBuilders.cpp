#include "Tools/ContentBuilder/AssetObjectBuilders.h"

#include <limits>

#include "Runtime/Bundles/AssetBundle.h"
#include "Runtime/Misc/ResourceManager.h"
#include "Runtime/Settings/BuildSettings.h"
#include "Runtime/Settings/PlayerSettings.h"
#include "Tools/ContentBuilder/ContentBuilder.h"
#include "Tools/ContentBuilder/ObjectBuilders.h"

namespace
{
bool Fail(const std::string& message, std::string& error)
{
    error = message;
    return false;
}

// The array under key, or an empty one when the description has none.
bool ReadOptionalArray(const nlohmann::json& description, const char* key, const nlohmann::json*& array,
                       std::string& error)
{
    static const nlohmann::json kEmpty = nlohmann::json::array();
    array = &kEmpty;
    if (!description.contains(key))
        return true;
    if (!description[key].is_array())
        return Fail(std::string("\"") + key + "\" must be an array", error);
    array = &description[key];
    return true;
}

bool IsPair(const nlohmann::json& entry)
{
    return entry.is_array() && entry.size() == 2;
}

bool ReadUInt32(const nlohmann::json& value, uint32_t& result)
{
    if (!value.is_number_integer() || value.get<int64_t>() < 0 ||
        value.get<int64_t>() > std::numeric_limits<uint32_t>::max())
        return false;
    result = static_cast<uint32_t>(value.get<int64_t>());
    return true;
}

bool ReadInt32(const nlohmann::json& value, int32_t& result)
{
    if (!value.is_number_integer() || value.get<int64_t>() < std::numeric_limits<int32_t>::min() ||
        value.get<int64_t>() > std::numeric_limits<int32_t>::max())
        return false;
    result = static_cast<int32_t>(value.get<int64_t>());
    return true;
}

bool ReadReference(const nlohmann::json& reference, ContentBuildContext& context, PPtr<Object>& pointer,
                   std::string& error)
{
    int instanceID = 0;
    if (!context.ResolveReference(reference, instanceID, error))
        return false;
    pointer.SetInstanceID(instanceID);
    return true;
}

bool ReadAssetInfo(const nlohmann::json& description, ContentBuildContext& context, AssetInfo& info,
                   std::string& error)
{
    if (!description.is_object())
        return Fail("an asset info is {\"preloadIndex\", \"preloadSize\", \"asset\"}", error);
    int64_t index = 0;
    int64_t size = 0;
    if (!ReadOptionalInt(description, "preloadIndex", index, error) ||
        !ReadOptionalInt(description, "preloadSize", size, error))
        return false;
    if (index < 0 || size < 0 || index > std::numeric_limits<int32_t>::max() ||
        size > std::numeric_limits<int32_t>::max())
        return Fail("\"preloadIndex\" and \"preloadSize\" must be non-negative 32-bit numbers", error);
    info.preloadIndex = static_cast<int32_t>(index);
    info.preloadSize = static_cast<int32_t>(size);
    return ReadReference(description.contains("asset") ? description["asset"] : nlohmann::json(0), context,
                         info.asset, error);
}

bool ReadScriptInfo(const nlohmann::json& description, AssetBundleScriptInfo& info, std::string& error)
{
    if (!description.is_object())
        return Fail("\"scripts\" must hold {\"className\", \"nameSpace\", \"assemblyName\", \"hash\"} objects", error);
    if (!ReadOptionalString(description, "className", info.className, error) ||
        !ReadOptionalString(description, "nameSpace", info.nameSpace, error) ||
        !ReadOptionalString(description, "assemblyName", info.assemblyName, error))
        return false;
    if (description.contains("hash") && !ReadUInt32(description["hash"], info.hash))
        return Fail("a script's \"hash\" must be an unsigned 32-bit number", error);
    return true;
}

bool BuildAssetBundle(const nlohmann::json& description, Object& object, ContentBuildContext& context,
                      std::string& error)
{
    auto& bundle = static_cast<AssetBundle&>(object);
    const nlohmann::json* preload = nullptr;
    const nlohmann::json* container = nullptr;
    const nlohmann::json* classes = nullptr;
    const nlohmann::json* scripts = nullptr;
    if (!ReadOptionalArray(description, "preload", preload, error) ||
        !ReadOptionalArray(description, "container", container, error) ||
        !ReadOptionalArray(description, "classes", classes, error) ||
        !ReadOptionalArray(description, "scripts", scripts, error))
        return false;
    for (const nlohmann::json& reference : *preload)
    {
        PPtr<Object> pointer;
        if (!ReadReference(reference, context, pointer, error))
            return false;
        bundle.m_PreloadTable.push_back(pointer);
    }
    for (const nlohmann::json& entry : *container)
    {
        if (!IsPair(entry) || !entry[0].is_string())
            return Fail("\"container\" must hold [path, asset info] pairs", error);
        AssetInfo info;
        if (!ReadAssetInfo(entry[1], context, info, error))
            return false;
        bundle.m_Container.emplace(entry[0].get<std::string>(), info);
    }
    if (description.contains("main") && !ReadAssetInfo(description["main"], context, bundle.m_MainAsset, error))
        return false;
    for (const nlohmann::json& entry : *classes)
    {
        int32_t classID = 0;
        uint32_t hash = 0;
        if (!IsPair(entry) || !ReadInt32(entry[0], classID) || !ReadUInt32(entry[1], hash))
            return Fail("\"classes\" must hold [class ID, unsigned 32-bit hash] pairs", error);
        bundle.m_ClassCompatibility.emplace_back(classID, hash);
    }
    for (const nlohmann::json& entry : *scripts)
    {
        AssetBundleScriptInfo info;
        if (!ReadScriptInfo(entry, info, error))
            return false;
        bundle.m_ScriptCompatibility.push_back(info);
    }
    return true;
}

bool BuildResourceManager(const nlohmann::json& description, Object& object, ContentBuildContext& context,
                          std::string& error)
{
    auto& manager = static_cast<ResourceManager&>(object);
    const nlohmann::json* container = nullptr;
    const nlohmann::json* dependencies = nullptr;
    if (!ReadOptionalArray(description, "container", container, error) ||
        !ReadOptionalArray(description, "dependencies", dependencies, error))
        return false;
    for (const nlohmann::json& entry : *container)
    {
        if (!IsPair(entry) || !entry[0].is_string())
            return Fail("\"container\" must hold [path, reference] pairs", error);
        PPtr<Object> pointer;
        if (!ReadReference(entry[1], context, pointer, error))
            return false;
        manager.m_Container.emplace(entry[0].get<std::string>(), pointer);
    }
    for (const nlohmann::json& entry : *dependencies)
    {
        if (!IsPair(entry) || !entry[1].is_array())
            return Fail("\"dependencies\" must hold [reference, [references]] pairs", error);
        ResourceManager_Dependency dependency;
        if (!ReadReference(entry[0], context, dependency.m_Object, error))
            return false;
        for (const nlohmann::json& reference : entry[1])
        {
            PPtr<Object> pointer;
            if (!ReadReference(reference, context, pointer, error))
                return false;
            dependency.m_Dependencies.push_back(pointer);
        }
        manager.m_DependentAssets.push_back(dependency);
    }
    return true;
}

// The build's levels in build order, as project paths; a level's name is its
// file name without the extension.
bool BuildBuildSettings(const nlohmann::json& description, Object& object, ContentBuildContext&,
                        std::string& error)
{
    const nlohmann::json* levels = nullptr;
    if (!ReadOptionalArray(description, "levels", levels, error))
        return false;
    auto& settings = static_cast<BuildSettings&>(object);
    for (const nlohmann::json& level : *levels)
    {
        if (!level.is_string())
            return Fail("\"levels\" must hold level paths", error);
        settings.levels.push_back(level.get<std::string>());
    }
    return true;
}

// The orientation the player starts in: 0-3 fixed, 4 turning with the device.
bool BuildPlayerSettings(const nlohmann::json& description, Object& object, ContentBuildContext&,
                         std::string& error)
{
    int64_t orientation = 0;
    if (!ReadOptionalInt(description, "defaultScreenOrientation", orientation, error))
        return false;
    if (orientation < 0 || orientation > 4)
        return Fail("\"defaultScreenOrientation\" must be 0 to 4", error);
    static_cast<PlayerSettings&>(object).defaultScreenOrientation = static_cast<int>(orientation);
    return true;
}
} // namespace

void RegisterAssetObjectBuilders()
{
    RegisterObjectBuilder(PlayerSettings::kClassID, &BuildPlayerSettings);
    RegisterObjectBuilder(BuildSettings::kClassID, &BuildBuildSettings);
    RegisterObjectBuilder(AssetBundle::kClassID, &BuildAssetBundle);
    RegisterObjectBuilder(ResourceManager::kClassID, &BuildResourceManager);
}
