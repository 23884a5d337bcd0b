// Who may make this peer act: the one check every arriving message that
// creates, removes or changes something passes, and the limits of one
// connection (calls per second, reports of its faults), past which the
// connection is closed.

#include "Runtime/Network/NetworkManager.h"

#include "Platform/NetKit/KitClock.h"
#include "Runtime/Utilities/LogAssert.h"

#include <algorithm>

bool NetworkManager::MayActFor(const NetKit::SystemAddress& sender, std::span<const NetworkViewID> viewIDs,
                               const char* what, const char* name, const NetworkViewID* view)
{
    const char* refusal = nullptr;
    if (m_PeerType == kServer)
    {
        const int player = GetPlayerIDOf(sender);
        if (player == kNoPlayerID)
            refusal = "the sender is no player";
        else if (!std::all_of(viewIDs.begin(), viewIDs.end(),
                              [&](const NetworkViewID& viewID) { return m_Allocator.FindOwner(viewID) == player; }))
            refusal = "the sender does not own its view IDs";
    }
    else if (m_PeerType != kClient || !(sender == m_ServerAddress))
        refusal = "only the server may send it";
    if (refusal == nullptr)
        return true;
    std::string described = what;
    if (name != nullptr)
        described += FormatString(" '%s'", name);
    if (view != nullptr)
        described += FormatString(" of view '%s'", view->ToString().c_str());
    ReportFrom(sender, FormatString("%s from %s refused: %s.", described.c_str(), sender.ToString().c_str(), refusal));
    return false;
}

void NetworkManager::ReportFrom(const NetKit::SystemAddress& sender, const std::string& message)
{
    const PeerLimits::Fault fault = m_Limits.TakeFault(sender, NetKit::GetTimeMS());
    if (fault.report == PeerLimits::Report::kInFull)
        ErrorString(message);
    else if (fault.report == PeerLimits::Report::kLast)
        ErrorStringMsg("%s Further faults of %s are not reported.", message.c_str(), sender.ToString().c_str());
    // A client keeps its server whatever it sends: it would only lose the game.
    if (fault.close && m_PeerType == kServer)
        DropPeer(sender, FormatString("it sent %d malformed or refused messages", PeerLimits::kFaultsBeforeClosing));
}

bool NetworkManager::AdmitCall(const NetKit::SystemAddress& sender)
{
    // A server may send a joining client its whole buffer at once.
    if (m_PeerType != kServer)
        return true;
    const PeerLimits::Verdict verdict = m_Limits.TakeCall(sender, NetKit::GetTimeMS());
    if (verdict == PeerLimits::Verdict::kClose)
        DropPeer(sender, FormatString("it made more than %d remote calls in a second", PeerLimits::kCallsPerSecond));
    return verdict == PeerLimits::Verdict::kAllowed;
}

void NetworkManager::DropPeer(const NetKit::SystemAddress& peer, const std::string& reason)
{
    ErrorStringMsg("Closing the connection to %s: %s.", peer.ToString().c_str(), reason.c_str());
    const NetworkPlayerRecord* record = FindPlayer(peer);
    // A relayed player has no connection of its own: the relay server's stays.
    if (record == nullptr || !record->relayed)
        m_Peer->CloseConnection(peer, true);
    // A closed connection says nothing more: the scripts hear of the player now.
    if (record != nullptr && m_PeerType == kServer)
        RemovePlayer(peer);
}

bool NetworkManager::HasBufferRoom(const NetKit::SystemAddress& sender, size_t bytes)
{
    const int player = GetPlayerIDOf(sender);
    int calls = 1;
    size_t kept = bytes;
    for (const auto& entry : m_RPCBuffer)
        if (entry->playerID == player)
        {
            ++calls;
            kept += entry->arguments.GetNumberOfBytesUsed();
        }
    if (calls <= kBufferedCallsPerPlayer && kept <= kBufferedBytesPerPlayer)
        return true;
    DropPeer(sender, FormatString("it would keep more than %d calls or %zu bytes for later players",
                                  kBufferedCallsPerPlayer, kBufferedBytesPerPlayer));
    return false;
}
