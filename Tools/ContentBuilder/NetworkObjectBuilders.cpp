#include "Tools/ContentBuilder/NetworkObjectBuilders.h"

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Network/NetworkManager.h"
#include "Runtime/Network/NetworkView.h"
#include "Tools/ContentBuilder/ObjectBuilders.h"

namespace
{
// Each listed prefab is numbered by its place in the list, which every
// player reading the same content agrees on.
bool ReadPrefabs(const nlohmann::json& description, ContentBuildContext& context, NetworkManager& manager,
                 std::string& error)
{
    std::vector<PPtr<Zorvo::GameObject>> prefabs;
    if (!ReadReferences(description, "prefabs", context, prefabs, error))
        return false;
    NetworkManager::AssetToPrefab table;
    for (size_t i = 0; i < prefabs.size(); ++i)
    {
        PrefabGUID guid;
        guid.data[0] = static_cast<uint32_t>(i + 1);
        table[guid] = prefabs[i];
    }
    manager.SetAssetToPrefab(table);
    return true;
}

bool BuildNetworkManager(const nlohmann::json& description, Object& object, ContentBuildContext& context,
                         std::string& error)
{
    NetworkManager& manager = static_cast<NetworkManager&>(object);
    return ApplyInt(description, "debugLevel", manager, &NetworkManager::SetDebugLevel, error) &&
           ApplyFloat(description, "sendRate", manager, &NetworkManager::SetSendRate, error) &&
           ReadPrefabs(description, context, manager, error);
}

void SetSceneViewID(NetworkView& view, int id)
{
    view.SetViewID(NetworkViewID::Scene(static_cast<uint32_t>(id)));
}

bool BuildNetworkView(const nlohmann::json& description, Object& object, ContentBuildContext& context,
                      std::string& error)
{
    NetworkView& view = static_cast<NetworkView&>(object);
    PPtr<Zorvo::Component> observed;
    if (!ReadReference(description, "observed", context, observed, error))
        return false;
    if (description.contains("observed"))
        view.SetObserved(observed);
    if (!ApplyInt(description, "stateSynchronization", view, &NetworkView::SetStateSynchronization, error))
        return false;
    if (!description.contains("sceneViewID"))
        return true;
    if (!description["sceneViewID"].is_number_integer())
    {
        error = "\"sceneViewID\" must be an int";
        return false;
    }
    SetSceneViewID(view, description["sceneViewID"].get<int>());
    return true;
}
} // namespace

void RegisterNetworkObjectBuilders()
{
    RegisterObjectBuilder(NetworkManager::kClassID, &BuildNetworkManager);
    RegisterObjectBuilder(NetworkView::kClassID, &BuildNetworkView);
}
