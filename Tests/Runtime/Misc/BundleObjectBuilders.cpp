#include "Tests/Runtime/Misc/BundleObjectBuilders.h"

#include "Runtime/Misc/AssetBundle.h"
#include "Runtime/Misc/ResourceManager.h"
#include "Tools/ContentBuilder/ContentBuilder.h"

namespace
{
bool ReadReference(const nlohmann::json& reference, ContentBuildContext& context, PPtr<Object>& pointer, std::string& error)
{
    int instanceID = 0;
    if (!context.ResolveReference(reference, instanceID, error))
        return false;
    pointer.SetInstanceID(instanceID);
    return true;
}

bool ReadAssetInfo(const nlohmann::json& description, ContentBuildContext& context, AssetInfo& info, std::string& error)
{
    info.preloadIndex = description.value("preloadIndex", 0);
    info.preloadSize = description.value("preloadSize", 0);
    return ReadReference(description.value("asset", nlohmann::json(0)), context, info.asset, error);
}

bool BuildAssetBundle(const nlohmann::json& description, Object& object, ContentBuildContext& context, std::string& error)
{
    auto& bundle = static_cast<AssetBundle&>(object);
    for (const nlohmann::json& reference : description.value("preload", nlohmann::json::array()))
    {
        PPtr<Object> pointer;
        if (!ReadReference(reference, context, pointer, error))
            return false;
        bundle.m_PreloadTable.push_back(pointer);
    }
    for (const nlohmann::json& entry : description.value("container", nlohmann::json::array()))
    {
        AssetInfo info;
        if (!ReadAssetInfo(entry.at(1), context, info, error))
            return false;
        bundle.m_Container.emplace(entry.at(0).get<std::string>(), info);
    }
    if (description.contains("main") && !ReadAssetInfo(description["main"], context, bundle.m_MainAsset, error))
        return false;
    for (const nlohmann::json& entry : description.value("classes", nlohmann::json::array()))
        bundle.m_ClassCompatibility.emplace_back(entry.at(0).get<int32_t>(), entry.at(1).get<uint32_t>());
    return true;
}

bool BuildResourceManager(const nlohmann::json& description, Object& object, ContentBuildContext& context, std::string& error)
{
    auto& manager = static_cast<ResourceManager&>(object);
    for (const nlohmann::json& entry : description.value("container", nlohmann::json::array()))
    {
        PPtr<Object> pointer;
        if (!ReadReference(entry.at(1), context, pointer, error))
            return false;
        manager.m_Container.emplace(entry.at(0).get<std::string>(), pointer);
    }
    for (const nlohmann::json& entry : description.value("dependencies", nlohmann::json::array()))
    {
        ResourceManager_Dependency dependency;
        if (!ReadReference(entry.at(0), context, dependency.m_Object, error))
            return false;
        for (const nlohmann::json& reference : entry.at(1))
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
} // namespace

void RegisterBundleObjectBuilders()
{
    RegisterObjectBuilder(AssetBundle::kClassID, &BuildAssetBundle);
    RegisterObjectBuilder(ResourceManager::kClassID, &BuildResourceManager);
}
