// View IDs handed out in batches, and networked objects removed on every
// peer: the internal remote procedures "__RPCRequestViewIDBatch",
// "__RPCReceiveViewIDBatch" and "__RPCNetworkDestroy".

#include "Runtime/Network/NetworkManager.h"

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/GameCode/GameObjectUtility.h"
#include "Runtime/Network/NetworkView.h"
#include "Runtime/Utilities/LogAssert.h"

#include <algorithm>
#include <unordered_set>

namespace
{
constexpr const char* kRequestViewIDBatch = "__RPCRequestViewIDBatch";
constexpr const char* kReceiveViewIDBatch = "__RPCReceiveViewIDBatch";
constexpr const char* kNetworkDestroy = "__RPCNetworkDestroy";
} // namespace

void NetworkManager::RegisterInternalRPCs()
{
    m_Peer->RegisterAsRemoteProcedureCall(kRequestViewIDBatch, [this](const NetKit::RPCParameters& parameters) {
        ReceiveViewIDBatchRequest(parameters);
    });
    m_Peer->RegisterAsRemoteProcedureCall(
        kReceiveViewIDBatch, [this](const NetKit::RPCParameters& parameters) { ReceiveViewIDBatch(parameters); });
    m_Peer->RegisterAsRemoteProcedureCall(
        kNetworkDestroy, [this](const NetKit::RPCParameters& parameters) { ReceiveNetworkDestroy(parameters); });
    RegisterInstantiateRPC();
}

NetworkViewID NetworkManager::AllocateViewID()
{
    const int needed = m_Allocator.BatchesNeeded();
    if (m_PeerType == kServer)
    {
        for (int i = 0; i < needed; ++i)
            m_Allocator.FeedAvailableBatchOnServer(m_Allocator.AllocateBatch(m_PlayerID));
    }
    else if (m_PeerType == kClient && needed > 0)
    {
        m_Allocator.SetRequestedBatches(m_Allocator.GetRequestedBatches() + needed);
        for (int i = 0; i < needed; ++i)
            if (!SendRPCToPlayer(kRequestViewIDBatch, nullptr, m_ServerAddress, nullptr))
                ErrorString("Failed to request view id batch");
    }
    const NetworkViewID viewID = m_Allocator.AllocateViewID();
    if (viewID.IsUnassigned())
    {
        ErrorString("Failed to allocate view id because no NetworkView's were available to allocate from. You should "
                    "increase the minimum client NetworkViewID count.");
        return viewID;
    }
    LogInfo("Allocating view ID %s.\n", viewID.ToString().c_str());
    return viewID;
}

NetworkViewID NetworkManager::NextSceneViewID() const
{
    uint32_t highest = 0;
    for (const NetworkView* view : m_Views)
        if (view->GetViewID().type == NetworkViewID::kSceneType)
            highest = std::max(highest, view->GetViewID().id);
    return NetworkViewID::Scene(highest + 1);
}

NetworkViewID NetworkManager::SetUpSceneViewID(const NetworkView& view, const NetworkViewID& loaded) const
{
    if (loaded.IsUnassigned())
    {
        if (m_DebugLevel > 0)
            LogString("Allocating scene view ID to new object");
        return NextSceneViewID();
    }
    // Compared as it will be in the game, with the current level prefix.
    NetworkViewID proposed = loaded;
    proposed.levelPrefix = static_cast<uint32_t>(m_LevelPrefix);
    bool valid = proposed.type == NetworkViewID::kSceneType && proposed.id != 0;
    if (const auto taken = m_ViewsByID.find(proposed); valid && taken != m_ViewsByID.end())
        valid = std::none_of(taken->second.begin(), taken->second.end(), [&](const NetworkView* other) {
            return other != &view && other->IsAddedToManager();
        });
    if (valid)
        return loaded;
    LogStringMsg("Fixing invalid scene view ID %s", loaded.ToString().c_str());
    return NextSceneViewID();
}

void NetworkManager::ReceiveViewIDBatchRequest(const NetKit::RPCParameters& parameters)
{
    const int player = GetPlayerIDOf(parameters.sender);
    if (m_PeerType != kServer || player == kNoPlayerID)
    {
        ReportFrom(parameters.sender, "Failed to send RPC batch to because he is not in the player list!");
        return;
    }
    if (int64_t(m_Allocator.CountBatchesOf(player) + 1) * m_Allocator.GetBatchSize() > kViewIDsPerPlayer)
    {
        DropPeer(parameters.sender, FormatString("it asked for more than %d view IDs", kViewIDsPerPlayer));
        return;
    }
    const int batch = m_Allocator.AllocateBatch(player);
    NetKit::BitStream arguments;
    arguments.Write(static_cast<uint32_t>(batch));
    if (SendRPCToPlayer(kReceiveViewIDBatch, &arguments, parameters.sender, nullptr))
        LogFull("Sent batch %d of size %d to %d\n", batch, m_Allocator.GetBatchSize(), player);
    else
        ErrorString("Failed to send RPC batch to client!");
}

void NetworkManager::GiveBackViewIDBatches(int player)
{
    // A batch an object of the player still carries, or a call kept for later players names, stays
    // the player's: handed out again, its IDs would name two objects.
    std::unordered_set<int> inUse;
    const uint32_t batchSize = static_cast<uint32_t>(m_Allocator.GetBatchSize());
    const auto note = [&](const NetworkViewID& viewID) {
        if (viewID.type == NetworkViewID::kAllocatedType && m_Allocator.FindOwner(viewID) == player)
            inUse.insert(static_cast<int>(viewID.id / batchSize));
    };
    for (const NetworkView* view : m_Views)
        note(view->GetViewID());
    for (const auto& entry : m_RPCBuffer)
        if (entry->playerID == player)
        {
            note(entry->viewID);
            for (const NetworkViewID& viewID : InstantiatedViewIDs(*entry))
                note(viewID);
        }
    m_Allocator.GiveBackBatchesOf(player, [&](int batch) { return inUse.contains(batch); });
}

void NetworkManager::ReceiveViewIDBatch(const NetKit::RPCParameters& parameters)
{
    NetKit::BitStream arguments(parameters.input, (parameters.numberOfBitsOfData + 7) / 8);
    uint32_t batch = 0;
    const bool read = arguments.Read(batch);
    // Every ID of the batch must be encodable, and only the server grants batches.
    const bool encodable = m_Allocator.IsEncodable(batch);
    if (!read || !encodable || m_PeerType != kClient || !(parameters.sender == m_ServerAddress))
    {
        ErrorString("Failed receiving RPC batch index");
        return;
    }
    m_Allocator.FeedAvailableBatchOnClient(static_cast<int>(batch));
    m_Allocator.SetRequestedBatches(std::max(m_Allocator.GetRequestedBatches() - 1, 0));
}

void NetworkManager::DestroyView(const NetworkViewID& viewID)
{
    LogInfo("Destroying object with view ID '%s'", viewID.ToString().c_str());
    NetworkView* view = FindView(viewID);
    if (view == nullptr)
    {
        ErrorString("Couldn't destroy object because the associate network view was not found");
        return;
    }
    const int group = view->GetGroup();
    DestroyObjectImmediate(&view->GetGameObject(), false);
    NetKit::BitStream arguments;
    if (!viewID.Write(arguments))
        return;
    if (m_PeerType == kClient)
        PerformRPCToTarget(kNetworkDestroy, kServerPlayerID, arguments, group);
    else if (m_PeerType == kServer)
        for (const NetworkPlayerRecord& record : m_Players)
            if ((record.sendingGroups & GroupBit(group)) != 0 && !record.disconnecting &&
                !SendRPCToPlayer(kNetworkDestroy, &arguments, record, nullptr))
                ErrorStringMsg("Couldn't send RPC function '%s'\n", kNetworkDestroy);
}

void NetworkManager::ReceiveNetworkDestroy(const NetKit::RPCParameters& parameters)
{
    NetKit::BitStream arguments(parameters.input, (parameters.numberOfBitsOfData + 7) / 8);
    NetworkViewID viewID;
    if (!viewID.Read(arguments))
    {
        ReportFrom(parameters.sender,
                   FormatString("Malformed Network.Destroy from %s dropped.", parameters.sender.ToString().c_str()));
        return;
    }
    LogFull("Network destroying view ID '%s'", viewID.ToString().c_str());
    // A client may destroy only its own objects; clients take the order from their server alone.
    if (!MayActFor(parameters.sender, {&viewID, 1}, "Network.Destroy", nullptr, &viewID))
        return;
    NetworkView* view = LookUpView(viewID);
    // What destroys nothing here is not passed on: each peer would only report it.
    if (view == nullptr)
    {
        ReportFrom(parameters.sender,
                   FormatString("Couldn't perform remote Network.Destroy because the network view '%s' could not be "
                                "located.",
                                viewID.ToString().c_str()));
        return;
    }
    const int group = view->GetGroup();
    DestroyObjectImmediate(&view->GetGameObject(), false);
    if (m_PeerType != kServer)
        return;
    for (const NetworkPlayerRecord& record : m_Players)
        if (!(record.address == parameters.sender) && (record.sendingGroups & GroupBit(group)) != 0 &&
            !record.disconnecting)
            SendRPCToPlayer(kNetworkDestroy, &arguments, record, nullptr);
}

void NetworkManager::DestroyPlayerObjects(int player)
{
    if (m_PeerType == kClient && player != m_PlayerID)
    {
        ErrorStringMsg("A client can only destroy his own player objects, %d is a remote player", player);
        return;
    }
    LogInfo("Destroying objects belonging to player %d", player);
    std::vector<NetworkViewID> owned;
    for (const NetworkView* view : m_Views)
        if (m_Allocator.FindOwner(view->GetViewID()) == player)
            owned.push_back(view->GetViewID());
    for (const NetworkViewID& viewID : owned)
        DestroyView(viewID);
    if (owned.empty())
        LogStringMsg("No objects for the given player ID were deleted %d", player);
}
