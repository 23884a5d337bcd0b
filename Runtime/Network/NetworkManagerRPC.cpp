// Remote procedure calls of network views: the names scripts mark as RPCs,
// where a call goes (to the server, to every client, to one player, onward
// on behalf of a client) and the server's buffer of calls that every player
// who joins later receives.

#include "Runtime/Network/NetworkManager.h"

#include "Platform/NetKit/KitClock.h"
#include "Runtime/Network/NetworkView.h"
#include "Runtime/Network/PackMonoRPC.h"
#include "Runtime/Utilities/LogAssert.h"

#include <algorithm>

namespace
{
constexpr size_t kModeBits = 3;
} // namespace

void NetworkManager::AddView(NetworkView& view)
{
    if (std::find(m_Views.begin(), m_Views.end(), &view) == m_Views.end())
        m_Views.push_back(&view);
    // A view loaded again may come back with another ID.
    FileView(view);
}

void NetworkManager::RemoveView(NetworkView& view)
{
    std::erase(m_Views, &view);
    UnfileView(view);
}

void NetworkManager::ViewIDChanged(NetworkView& view)
{
    if (m_ViewIDsFiled.contains(&view))
        FileView(view);
}

void NetworkManager::FileView(NetworkView& view)
{
    UnfileView(view);
    m_ViewIDsFiled.emplace(&view, view.GetViewID());
    m_ViewsByID[view.GetViewID()].push_back(&view);
}

void NetworkManager::UnfileView(const NetworkView& view)
{
    const auto filed = m_ViewIDsFiled.find(&view);
    if (filed == m_ViewIDsFiled.end())
        return;
    const auto views = m_ViewsByID.find(filed->second);
    std::erase(views->second, &view);
    if (views->second.empty())
        m_ViewsByID.erase(views);
    m_ViewIDsFiled.erase(filed);
}

NetworkView* NetworkManager::FindView(const NetworkViewID& viewID) const
{
    NetworkView* view = LookUpView(viewID);
    if (view == nullptr)
        ErrorStringMsg("View ID %s not found during lookup. Strange behaviour may occur", viewID.ToString().c_str());
    return view;
}

NetworkView* NetworkManager::LookUpView(const NetworkViewID& viewID) const
{
    // No view carries the unassigned ID, even one that has none yet; a disabled
    // view or one of an inactive object is out of the game.
    if (viewID.IsUnassigned())
        return nullptr;
    const auto views = m_ViewsByID.find(viewID);
    if (views == m_ViewsByID.end())
        return nullptr;
    // Views that share an ID answer in the order they were added, as the manager's list has them.
    if (views->second.size() > 1)
        for (NetworkView* view : m_Views)
            if (view->GetViewID() == viewID && view->IsAddedToManager())
                return view;
    NetworkView* view = views->second.front();
    return view->GetViewID() == viewID && view->IsAddedToManager() ? view : nullptr;
}

void NetworkManager::RegisterRPCName(const char* name)
{
    const std::string rpcName = name;
    m_Peer->RegisterAsRemoteProcedureCall(
        rpcName, [this, rpcName](const NetKit::RPCParameters& parameters) { ReceiveViewRPC(rpcName, parameters); });
}

int NetworkManager::SendToPlayers(const std::string& name, const NetKit::BitStream& stream,
                                  const NetKit::SystemAddress& excluded, uint64_t timestamp, int group)
{
    // The direct players share one built call.
    m_DirectTargets.clear();
    for (const NetworkPlayerRecord& record : m_Players)
    {
        if (record.address == excluded || (record.sendingGroups & GroupBit(group)) == 0 || record.disconnecting)
            continue;
        if (!record.relayed)
            m_DirectTargets.push_back(record.address);
        else if (!SendRPCToPlayer(name, &stream, record, &timestamp))
            ErrorStringMsg("Couldn't send RPC function '%s' through proxy\n", name.c_str());
    }
    if (!m_DirectTargets.empty() && !m_Peer->RPC(name.c_str(), &stream, NetKit::kHighPriority,
                                                 NetKit::kReliableOrdered, 0, m_DirectTargets, &timestamp))
        ErrorStringMsg("Couldn't send RPC function '%s'\n", name.c_str());
    return static_cast<int>(m_Players.size());
}

void NetworkManager::PerformRPC(const std::string& name, int mode, const NetKit::BitStream& stream,
                                const NetworkViewID& viewID, int group)
{
    const uint64_t timestamp = NetKit::GetTimeMS();
    if (m_PeerType == kClient)
    {
        // Only the relayed path asks whether the group may be sent to the server.
        if (m_UseProxy)
        {
            const NetworkPlayerRecord* server = FindPlayer(m_ServerAddress);
            if (server == nullptr || (server->sendingGroups & GroupBit(group)) == 0)
                return;
        }
        if (!SendRPCToPlayer(name, &stream, m_ServerAddress, &timestamp, "Performing proxied RPC '%s' to server %s"))
            ErrorStringMsg(m_UseProxy ? "Couldn't send proxied RPC function '%s' to proxy server\n"
                                      : "Couldn't send RPC function '%s' to server\n",
                           name.c_str());
        return;
    }
    if (m_PeerType != kServer)
        return;
    SendToPlayers(name, stream, NetKit::SystemAddress(), timestamp, group);
    LogInfo("Sent RPC call '%s' to all connected clients\n", name.c_str());
    if ((mode & NetworkView::kRPCBuffered) != 0)
        AddToBuffer(name, m_PlayerID, viewID, group, stream);
}

void NetworkManager::PerformRPCToTarget(const std::string& name, int player, const NetKit::BitStream& stream, int group)
{
    const NetworkPlayerRecord* record = FindPlayer(player);
    if (record == nullptr || (record->sendingGroups & GroupBit(group)) == 0)
    {
        if (record == nullptr)
            LogInfo("NetworkPlayer instance not found for address %s, probably not connected",
                                 GetAddressOf(player).ToString().c_str());
        return;
    }
    const uint64_t timestamp = NetKit::GetTimeMS();
    if (!SendRPCToPlayer(name, &stream, *record, &timestamp,
                         m_PeerType == kServer ? "Server sending specific target RPC '%s' to %s"
                                               : "Client sending specific target RPC '%s' to %s"))
        ErrorStringMsg("Couldn't send RPC function '%s'\n", name.c_str());
}

void NetworkManager::RelayRPC(const std::string& name, int mode, const NetworkViewID& viewID, int group,
                              const NetKit::SystemAddress& sender, uint64_t timestamp, const NetKit::BitStream& stream)
{
    LogFull("Relay RPC - name: %s - mode %d - sender %s", name.c_str(), mode & 3,
                         sender.ToString().c_str());
    if (m_PeerType != kServer)
        return;
    if ((mode & 3) == NetworkView::kRPCOthers || (mode & 3) == NetworkView::kRPCAll)
        SendToPlayers(name, stream, sender, timestamp, group);
    if ((mode & NetworkView::kRPCBuffered) != 0)
        AddToBuffer(name, GetPlayerIDOf(sender), viewID, group, stream);
}

void NetworkManager::RelayRPCToTarget(const std::string& name, const NetworkViewID& viewID, uint8_t mode,
                                     NetKit::BitStream& arguments, const NetKit::SystemAddress& sender, int player)
{
    const NetworkPlayerRecord* record = FindPlayer(player);
    if (record == nullptr)
    {
        ReportFrom(sender, FormatString("Couldn't relay RPC call '%s' because the player %d is not connected",
                                        name.c_str(), player));
        return;
    }
    // The target learns who made the call: the server only passes it on.
    NetKit::BitStream forward;
    viewID.Write(forward);
    forward.WriteBits(&mode, kModeBits);
    forward.WriteBit(true);
    forward.Write(static_cast<uint32_t>(GetPlayerIDOf(sender)));
    bool bit = false;
    while (arguments.ReadBit(bit))
        forward.WriteBit(bit);
    const uint64_t timestamp = NetKit::GetTimeMS();
    if (!SendRPCToPlayer(name, &forward, *record, &timestamp,
                         "Server sending proxied relay specific target RPC '%s' to %s"))
        ErrorStringMsg("Couldn't relay RPC call '%s'", name.c_str());
}

void NetworkManager::AddToBuffer(const std::string& name, int player, const NetworkViewID& viewID, int group,
                                 const NetKit::BitStream& stream)
{
    auto entry = std::make_unique<BufferedRPC>();
    entry->name = name;
    entry->playerID = player;
    if (player != m_PlayerID)
        entry->host = GetAddressOf(player).binaryAddress;
    entry->viewID = viewID;
    entry->group = group;
    entry->arguments.Write(stream);
    MakeBufferRoom(entry->arguments.GetNumberOfBytesUsed(), name, player);
    CountBuffered(*entry, true);
    m_RPCBuffer.push_back(std::move(entry));
    LogInfo("Added RPC '%s' to buffer.", name.c_str());
}

void NetworkManager::SendBufferedRPCs(const NetworkPlayerRecord& player)
{
    const uint64_t timestamp = NetKit::GetTimeMS();
    for (const auto& entry : m_RPCBuffer)
        if (!SendRPCToPlayer(entry->name, &entry->arguments, player, &timestamp))
            ErrorString(player.relayed ? "Couldn't send buffered RPCs to proxied client"
                                       : "Couldn't send buffered RPCs to client");
}

void NetworkManager::RemoveRPCs(int player, const NetworkViewID& viewID, uint32_t groupMask)
{
    if (m_PeerType == kClient)
    {
        m_Stream.Reset();
        m_Stream.Write(static_cast<uint8_t>(kRemoveRPCs));
        m_Stream.Write(static_cast<uint32_t>(player));
        if (viewID.Write(m_Stream))
        {
            m_Stream.Write(groupMask);
            if (SendEngineMessage(m_ServerAddress))
            {
                LogInfo("Sent remove RPCs player command to server");
                return;
            }
        }
        ErrorString("Failed to send remove RPCs command to network");
        return;
    }
    RemoveBufferedRPCs(player, viewID, groupMask);
}

void NetworkManager::ReceiveRemoveRPCs()
{
    const NetKit::SystemAddress sender = m_Packet->systemAddress;
    NetKit::BitStream message(m_Packet->Bytes(), m_Packet->Length());
    uint8_t id = 0;
    uint32_t player = 0, groupMask = 0;
    NetworkViewID viewID;
    if (m_PeerType != kServer || !message.Read(id) || !message.Read(player) || !viewID.Read(message) ||
        !message.Read(groupMask))
    {
        ReportFrom(sender, FormatString("Malformed remove-RPCs request from %s dropped.", sender.ToString().c_str()));
        return;
    }
    if (!MayActFor(sender, {}, "Remove-RPCs request"))
        return;
    // A client removes its own calls only, whoever it names.
    RemoveBufferedRPCs(GetPlayerIDOf(sender), viewID, groupMask);
}

void NetworkManager::RemoveBufferedRPCs(int player, const NetworkViewID& viewID, uint32_t groupMask)
{
    const size_t before = m_RPCBuffer.size();
    std::erase_if(m_RPCBuffer, [&](const std::unique_ptr<BufferedRPC>& entry) {
        const bool removed = (GroupBit(entry->group & 255) & groupMask) != 0 &&
                             (viewID.IsUnassigned() || entry->viewID == viewID) &&
                             (player == kNoPlayerID || entry->playerID == player);
        if (removed)
        {
            CountBuffered(*entry, false);
            LogInfo("RPC %s with %s, player ID %d and group %d, removed from RPC buffer.",
                                 entry->name.c_str(), entry->viewID.ToString().c_str(), entry->playerID, entry->group);
        }
        return removed;
    });
    if (m_RPCBuffer.size() != before)
        m_BufferFullReported = false;
    LogInfo("%d RPC function were removed with RemoveRPC", static_cast<int>(before - m_RPCBuffer.size()));
}

void NetworkManager::ReceiveViewRPC(const std::string& name, const NetKit::RPCParameters& parameters)
{
    NetKit::BitStream stream(parameters.input, (parameters.numberOfBitsOfData + 7) / 8);
    const auto malformed = [&] {
        ReportFrom(parameters.sender, FormatString("Malformed RPC '%s' from %s dropped.", name.c_str(),
                                                   parameters.sender.ToString().c_str()));
    };
    NetworkViewID viewID;
    uint8_t mode = 0;
    if (!viewID.Read(stream) || !stream.ReadBits(&mode, kModeBits))
    {
        malformed();
        return;
    }
    if (!MayActFor(parameters.sender, {}, "RPC", name.c_str()))
        return;
    LogFull("Received RPC '%s'- mode %d - sender %s", name.c_str(), mode & 3,
                         parameters.sender.ToString().c_str());
    int sender = GetPlayerIDOf(parameters.sender);
    bool forward = false;
    uint32_t named = 0;
    if ((mode & 3) == NetworkView::kRPCOnePlayer)
    {
        // Flagged, a client's call names the player the server is to pass it on to, and the server's
        // passed-on call names the player who made it.
        bool flagged = false;
        if (!stream.ReadBit(flagged) || (flagged && !stream.Read(named)))
        {
            malformed();
            return;
        }
        forward = flagged && m_PeerType == kServer;
        if (flagged && !forward)
            sender = static_cast<int>(named);
    }
    NetworkView* view = LookUpView(viewID);
    if (view == nullptr)
    {
        ReportFrom(parameters.sender,
                   FormatString("Could't invoke RPC function '%s' because the networkView '%s' doesn't exist",
                                name.c_str(), viewID.ToString().c_str()));
        return;
    }
    if (!MayReceiveGroupFrom(view->GetGroup(), parameters.sender))
    {
        LogInfo("RPC %s is ignored since the group of the network view is disabled.", name.c_str());
        return;
    }
    // A call whose arguments do not unpack is neither run nor passed on nor kept.
    if (!RPCArgumentsUnpack(view->GetGameObject(), name, stream, *view))
    {
        ReportFrom(parameters.sender, FormatString("RPC '%s' from %s dropped: its arguments do not match the method.",
                                                   name.c_str(), parameters.sender.ToString().c_str()));
        return;
    }
    if (forward)
    {
        RelayRPCToTarget(name, viewID, mode, stream, parameters.sender, static_cast<int>(named));
        return;
    }
    if (m_PeerType == kServer && (mode & NetworkView::kRPCBuffered) != 0 &&
        !HasBufferRoom(parameters.sender, (parameters.numberOfBitsOfData + 7) / 8))
        return;
    const uint64_t timestamp = parameters.hasTimestamp ? parameters.remoteTimestamp : NetKit::GetTimeMS();
    m_RelayedArguments.Assign(parameters.input, (parameters.numberOfBitsOfData + 7) / 8);
    RelayRPC(name, mode, viewID, view->GetGroup(), parameters.sender, timestamp, m_RelayedArguments);
    view->ReceiveRPC(name, mode, stream, sender, static_cast<double>(timestamp) / 1000.0);
}
