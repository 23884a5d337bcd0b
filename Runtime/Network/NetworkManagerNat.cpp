// NAT punchthrough through the facilitator: a server stays connected to it,
// a client asks it for a path to a server it knows only by GUID and then
// connects to the address the punchthrough found.

#include "Runtime/Network/NetworkManager.h"

#include "Runtime/BaseClasses/MessageIdentifier.h"
#include "Runtime/GameCode/GameObjectUtility.h"
#include "Runtime/Network/NetworkUtility.h"
#include "Runtime/Utilities/LogAssert.h"

namespace
{
// No built-in facilitator: nothing is contacted until a script sets the address.
constexpr const char* kFacilitatorHost = "";
constexpr int kDisconnectBeforeConnectMs = 200;
} // namespace

void NetworkManager::SetUseNat(bool useNat)
{
    if (useNat == m_UseNat)
        return;
    m_UseNat = useNat;
    if (useNat)
        m_Peer->AttachPlugin(m_Punchthrough);
    else
        m_Peer->DetachPlugin(m_Punchthrough);
}

bool NetworkManager::ResolveFacilitator()
{
    const bool resolved = ResolveAddress(m_FacilitatorAddress, kFacilitatorHost,
                                         "Cannot resolve facilitator address, make sure you are connected to the "
                                         "internet before connecting to a server with NAT punchthrough enabled");
    m_Punchthrough.SetFacilitator(m_FacilitatorAddress);
    return resolved;
}

const NetKit::SystemAddress& NetworkManager::GetFacilitatorAddress()
{
    ResolveFacilitator();
    return m_FacilitatorAddress;
}

void NetworkManager::ConnectToFacilitator()
{
    if (!ResolveFacilitator() ||
        !m_Peer->Connect(m_FacilitatorAddress, std::string()))
        ErrorString("Failed to connect to NAT facilitator\n");
}

int NetworkManager::ConnectToGUID(const NetKit::KitGUID& target, const std::string& password)
{
    SetUseNat(true);
    Disconnect(kDisconnectBeforeConnectMs, true);
    if (!StartPeer(2, 0))
    {
        ErrorString("Failed to initialize network connection before connecting.");
        return kCreateSocketOrThreadFailure;
    }
    if (!ResolveFacilitator() ||
        !m_Peer->Connect(m_FacilitatorAddress, std::string()))
    {
        ErrorStringMsg("Failed to connect to NAT facilitator at %s\n", m_FacilitatorAddress.ToString().c_str());
        return kCreateSocketOrThreadFailure;
    }
    LogInfo("Sent connect request to facilitator at %s\n", m_FacilitatorAddress.ToString().c_str());
    if (!password.empty())
        m_ConnectPassword = password;
    m_NatTarget = target;
    return kNoError;
}

void NetworkManager::FacilitatorAccepted()
{
    LogInfo("Connected to facilitator at %s\n", m_FacilitatorAddress.ToString().c_str());
    if (!m_UseNat || m_PeerType == kServer)
        return;
    LogInfo("Doing NAT punch through to %s using %s\n", m_NatTarget.ToString().c_str(),
                         m_FacilitatorAddress.ToString().c_str());
    m_Punchthrough.OpenNAT(m_NatTarget, m_FacilitatorAddress, *m_Peer);
}

void NetworkManager::FacilitatorLost()
{
    if (m_Peer->Connect(m_FacilitatorAddress, std::string()))
        LogString("Connection lost to NAT facilitator, reconnecting.\n");
    else
        ErrorStringMsg("Failed to reconnect to NAT facilitator at %s\n", m_FacilitatorAddress.ToString().c_str());
}

void NetworkManager::PunchthroughResult(uint8_t id)
{
    const NetKit::SystemAddress sender = m_Packet->systemAddress;
    // Only the facilitator speaks for a punchthrough; 74 is the plug-in's own.
    if (id != NetKit::kIDNatPunchthroughSucceeded && !IsFacilitator(sender))
    {
        ReportFrom(sender, FormatString("Dropped a NAT punchthrough answer from %s, which is not the facilitator",
                                        sender.ToString().c_str()));
        return;
    }
    NetKit::BitStream stream(m_Packet->Bytes(), m_Packet->Length());
    uint8_t skipped = 0;
    stream.Read(skipped);
    switch (id)
    {
    case NetKit::kIDNatPunchthroughSucceeded:
    {
        uint8_t initiated = 0;
        stream.Read(initiated);
        if (initiated == 0)
        {
            LogInfo("Successfully accepted NAT punchthrough connection from %s\n",
                                 sender.ToString().c_str());
            break;
        }
        LogInfo("Successfully performed NAT punchthrough to %s\n", sender.ToString().c_str());
        m_ServerAddress = sender;
        if (!m_Peer->Connect(sender, m_ConnectPassword))
            ErrorString("Failed to connect. This is caused by an incorrect parameters, internal error or too many "
                        "existing connections.");
        break;
    }
    case NetKit::kIDNatTargetNotConnected:
    case NetKit::kIDNatTargetConnectionLost:
    {
        NetKit::KitGUID target;
        if (!stream.Read(target.g))
        {
            ErrorStringMsg("Malformed NAT punchthrough answer from %s", sender.ToString().c_str());
            break;
        }
        if (id == NetKit::kIDNatTargetNotConnected)
            ErrorStringMsg("NAT target %s not connected to NAT facilitator %s\n", target.ToString().c_str(),
                           sender.ToString().c_str());
        else
            ErrorStringMsg("Connection to target %s lost\n", target.ToString().c_str());
        FailedToConnect(id);
        break;
    }
    default:
    {
        bool initiated = false;
        stream.ReadBit(initiated);
        if (!initiated)
        {
            ErrorStringMsg("Receiving NAT punchthrough attempt from target %s failed\n",
                           m_Packet->guid.ToString().c_str());
            break;
        }
        ErrorStringMsg("Initiating NAT punchthrough attempt to target %s failed\n", m_Packet->guid.ToString().c_str());
        FailedToConnect(id);
        break;
    }
    }
}
