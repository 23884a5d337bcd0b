#pragma once

// NetworkView: makes its game object take part in a networked game. It
// carries the object's view ID, the group its calls and state belong to and
// the peer that owns it; remote procedure calls of the object's scripts go
// out and come in through it.

#include "Platform/NetKit/SystemAddress.h"
#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/GameCode/Behaviour.h"
#include "Runtime/Network/NetworkViewID.h"

#include <mono/metadata/object.h>

#include <set>
#include <string>
#include <vector>

struct NetworkPlayerRecord;

namespace NetKit
{
class BitStream;
}

enum NetworkStateSynchronization
{
    kSyncOff = 0,
    kReliableDeltaCompressed = 1,
    kUnreliable = 2,
};

class NetworkView : public Behaviour
{
    ZORVO_DECLARE_OBJECT_CLASS(NetworkView, Behaviour, 148, false)
    ZORVO_DECLARE_SERIALIZE(NetworkView)
public:
    // RPC modes: the low two bits the audience, bit 2 kept in the server's buffer.
    static constexpr int kRPCServer = 0;
    static constexpr int kRPCOthers = 1;
    static constexpr int kRPCAll = 2;
    static constexpr int kRPCOnePlayer = 3;
    static constexpr int kRPCBuffered = 4;

    explicit NetworkView(MemoryLabel label);
    ~NetworkView() override;
    // Installs the registration of every script method marked as an RPC.
    static void InitializeClass();
    static void CleanupClass();
    // Every script method name marked as an RPC so far.
    static const std::set<std::string>& GetRPCNames();

    void AfterLoad(int mode) override;
    void Reset() override;
    void RegisterWithManager() override;
    void UnregisterFromManager() override;

    const NetworkViewID& GetViewID() const { return m_ViewID; }
    void SetViewID(const NetworkViewID& viewID);
    int GetGroup() const { return m_Group; }
    void SetGroup(int group);
    int GetStateSynchronization() const { return m_StateSynchronization; }
    void SetStateSynchronization(int mode);
    Zorvo::Component* GetObserved() const;
    void SetObserved(PPtr<Zorvo::Component> component) { m_Observed = component; }
    const NetKit::SystemAddress& GetOwnerAddress() const { return m_OwnerAddress; }
    void ClearNetworkState()
    {
        m_OwnerAddress.binaryAddress = 0;
        m_InitialStateSent.clear();
        m_InScope.clear();
    }

    // State synchronisation (NetworkViewState.cpp): one pass to the players
    // at or other than target, and a state packet that arrived.
    void SendState(const NetKit::SystemAddress& target, bool broadcast);
    // What came of a state packet; all but kApplied are for the receiver to log.
    enum class StateArrival
    {
        kApplied,
        // Refused: a position, rotation, scale or velocity was not finite.
        kNotFinite,
        kNoInitialState,
        kUnsupported,
        kNoObserved,
    };
    StateArrival ReceiveState(NetKit::BitStream& stream, int messageID, double timestamp, int sender);
    bool CheckScope(int slot);
    void SetScope(int slot, bool relevant);
    // A script's call: false, with an error, for a player not connected.
    bool SetScopeOfPlayer(int player, bool relevant);
    void MarkInitialStateSent(int slot, bool sent);
    bool IsInitialStateSent(int slot) const;

    // A script's call to an audience, or to one player; refusals are reported.
    void SendRPC(const std::string& name, int mode, MonoArray* arguments);
    void SendRPCToPlayer(const std::string& name, int player, MonoArray* arguments);
    // A call of this view that arrived (after its view ID and mode), made by the sender player.
    void ReceiveRPC(const std::string& name, int mode, NetKit::BitStream& stream, int sender, double timestamp);

private:
    bool MaySend(const std::string& name) const;
    bool PackState(NetKit::BitStream& stream, std::vector<uint8_t>* newState, const std::vector<uint8_t>& oldState,
                   uint8_t messageID) const;
    void SendStatePacket(const NetKit::BitStream& stream, const std::vector<const NetworkPlayerRecord*>& players,
                         bool reliable, bool initial) const;
    // Checks that the call may go and writes its view ID and mode.
    bool BeginRPC(const std::string& name, int mode, NetKit::BitStream& stream) const;

    NetworkViewID m_ViewID;
    PPtr<Zorvo::Component> m_Observed;
    NetKit::SystemAddress m_OwnerAddress;
    int m_Group = 0;
    int m_StateSynchronization = kReliableDeltaCompressed;
    std::vector<uint8_t> m_LastSentState;
    std::vector<uint8_t> m_LastReceivedState;
    std::vector<bool> m_InitialStateSent;
    std::vector<bool> m_InScope;
    bool m_HasReceivedInitialState = false;
};

template<class TransferFunction>
void NetworkView::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_StateSynchronization, "m_StateSynchronization");
    transfer.Transfer(m_Observed, "m_Observed");
    transfer.Transfer(m_ViewID, "m_ViewID");
}

ZORVO_DECLARE_CLASS_REGISTRATION(NetworkView);
