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
    Say(fault.report, sender, message, true);
    // A client keeps its server whatever it sends: it would only lose the game.
    if (fault.close && m_PeerType == kServer)
        DropPeer(sender, FormatString("it sent %d malformed or refused messages", PeerLimits::kFaultsBeforeClosing));
}

void NetworkManager::LogFrom(const NetKit::SystemAddress& sender, const std::string& message, bool error)
{
    Say(m_Limits.TakeReport(sender, NetKit::GetTimeMS()), sender, message, error);
}

void NetworkManager::Say(PeerLimits::Report report, const NetKit::SystemAddress& sender, const std::string& message,
                         bool error)
{
    if (report == PeerLimits::Report::kNone)
        return;
    const std::string line = report == PeerLimits::Report::kInFull
                                 ? message
                                 : FormatString("%s Further faults of %s are not reported.", message.c_str(),
                                                sender.ToString(false).c_str());
    if (error)
        ErrorString(line);
    else
        LogString(line);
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
    // What is still under way from it says nothing more.
    m_Limits.MarkClosing(peer, NetKit::GetTimeMS());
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
    const auto player = m_BufferedByPlayer.find(GetPlayerIDOf(sender));
    if (player != m_BufferedByPlayer.end() &&
        !player->second.Fits(bytes, kBufferedCallsPerPlayer, kBufferedBytesPerPlayer))
    {
        DropPeer(sender, FormatString("it would keep more than %d calls or %zu bytes for later players",
                                      kBufferedCallsPerPlayer, kBufferedBytesPerPlayer));
        return false;
    }
    // Connecting again lifts no bound: the calls of a host's departed players stay until scripts remove them.
    const auto host = m_BufferedByHost.find(sender.binaryAddress);
    if (host != m_BufferedByHost.end() && !host->second.Fits(bytes, kBufferedCallsPerHost, kBufferedBytesPerHost))
    {
        DropPeer(sender, FormatString("its address would keep more than %d calls or %zu bytes for later players",
                                      kBufferedCallsPerHost, kBufferedBytesPerHost));
        return false;
    }
    return true;
}

void NetworkManager::MakeBufferRoom(size_t bytes, const std::string& name, int player)
{
    if (m_BufferedInAll.Fits(bytes, kBufferedCallsInAll, kBufferedBytesInAll))
        return;
    // Nobody in particular is to blame: the call is kept all the same, and said so once.
    if (!m_BufferFullReported)
        ErrorStringMsg("The server keeps no more than %d calls or %zu bytes for later players; past that the oldest "
                       "calls of departed players, then of the player that keeps the most, give way, first to '%s' "
                       "of player %d.",
                       kBufferedCallsInAll, kBufferedBytesInAll, name.c_str(), player);
    m_BufferFullReported = true;
    while (!m_BufferedInAll.Fits(bytes, kBufferedCallsInAll, kBufferedBytesInAll) && !m_RPCBuffer.empty())
    {
        // Weighed by the bound that is short: calls, else bytes.
        const bool callsShort = m_BufferedInAll.calls + 1 > kBufferedCallsInAll;
        int victim = 0;
        bool victimDeparted = false;
        size_t victimHeld = 0;
        bool found = false;
        for (const auto& [holder, share] : m_BufferedByPlayer)
        {
            const bool departed = holder != m_PlayerID && FindPlayer(holder) == nullptr;
            const size_t held = callsShort ? static_cast<size_t>(share.calls) : share.bytes;
            if (!found || departed > victimDeparted || (departed == victimDeparted && held > victimHeld))
            {
                victim = holder;
                victimDeparted = departed;
                victimHeld = held;
                found = true;
            }
        }
        const auto oldest = std::find_if(m_RPCBuffer.begin(), m_RPCBuffer.end(),
                                         [victim](const auto& entry) { return entry->playerID == victim; });
        if (oldest == m_RPCBuffer.end())
            break;
        LogInfo("RPC %s with %s, player ID %d and group %d, removed from RPC buffer to make room.",
                (*oldest)->name.c_str(), (*oldest)->viewID.ToString().c_str(), victim, (*oldest)->group);
        CountBuffered(**oldest, false);
        m_RPCBuffer.erase(oldest);
    }
}

void NetworkManager::CountBuffered(const BufferedRPC& entry, bool added)
{
    const size_t bytes = entry.arguments.GetNumberOfBytesUsed();
    const auto count = [&](BufferShare& share) {
        share.calls += added ? 1 : -1;
        share.bytes = added ? share.bytes + bytes : share.bytes - bytes;
        return share.calls == 0;
    };
    if (count(m_BufferedByPlayer[entry.playerID]))
        m_BufferedByPlayer.erase(entry.playerID);
    if (entry.host != 0 && count(m_BufferedByHost[entry.host]))
        m_BufferedByHost.erase(entry.host);
    count(m_BufferedInAll);
}

void NetworkManager::ClearBuffer()
{
    m_RPCBuffer.clear();
    m_BufferedByPlayer.clear();
    m_BufferedByHost.clear();
    m_BufferedInAll = BufferShare();
    m_BufferFullReported = false;
}
