#include "Runtime/Network/NetworkView.h"

#include "Platform/NetKit/KitClock.h"
#include "Runtime/Graphics/Transform.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/Network/NetworkManager.h"
#include "Runtime/Network/PackMonoRPC.h"
#include "Runtime/Serialize/TransferFunctions.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/SettingValueCheck.h"

#include <set>

ZORVO_IMPLEMENT_OBJECT_CLASS_WITH_INIT(NetworkView, "Runtime/Network/NetworkView")
ZORVO_IMPLEMENT_VIRTUAL_TRANSFERS(NetworkView)

namespace
{
constexpr int kModeBits = 3;

std::set<std::string>& RPCNames()
{
    static std::set<std::string> names;
    return names;
}

// Script classes may be set up before the network manager exists: the names
// are kept and registered again whenever the manager starts its peer.
void RegisterRPCName(const char* name)
{
    RPCNames().insert(name);
    if (NetworkManager* manager = GetNetworkManagerPtr())
        manager->RegisterRPCName(name);
}
} // namespace

const std::set<std::string>& NetworkView::GetRPCNames()
{
    return RPCNames();
}

void NetworkView::InitializeClass()
{
    SetRPCMethodHook(&RegisterRPCName);
}

void NetworkView::CleanupClass()
{
    SetRPCMethodHook(nullptr);
}

NetworkView::NetworkView(MemoryLabel label) : Behaviour(label) {}

NetworkView::~NetworkView()
{
    if (NetworkManager* manager = GetNetworkManagerPtr())
        manager->RemoveView(*this);
}

namespace
{
constexpr ChoiceMember kStateSynchronizationRow{"m_StateSynchronization", "stateSynchronization", kSyncOff, kUnreliable,
                                                kReliableDeltaCompressed};
} // namespace

void NetworkView::SetStateSynchronization(int mode)
{
    if (AcceptChoice(mode, kStateSynchronizationRow, "NetworkView", GetInstanceID()))
        m_StateSynchronization = mode;
}

void NetworkView::AfterLoad(int mode)
{
    CheckStoredChoice(m_StateSynchronization, kStateSynchronizationRow, "NetworkView", GetName(), GetInstanceID());
    Super::AfterLoad(mode);
    NetworkManager* manager = GetNetworkManagerPtr();
    if (manager == nullptr)
        return;
    if ((mode & Zorvo::kDidLoadFromDisk) != 0)
    {
        // A level's views must be told apart by their scene IDs on every peer that loads it.
        if (IsActive())
            m_ViewID = manager->SetUpSceneViewID(*this, m_ViewID);
        if (m_ViewID.type == NetworkViewID::kSceneType)
            m_ViewID.levelPrefix = static_cast<uint32_t>(manager->GetLevelPrefix());
    }
    manager->AddView(*this);
}

void NetworkView::Reset()
{
    Super::Reset();
    m_StateSynchronization = kReliableDeltaCompressed;
    m_Group = 0;
    if (m_Observed.GetInstanceID() == 0 && GetGameObjectPtr() != nullptr)
        if (Transform* transform = GetGameObject().FindComponentExact<Transform>())
            m_Observed = transform;
}

void NetworkView::RegisterWithManager() {}

void NetworkView::UnregisterFromManager() {}

void NetworkView::SetGroup(int group)
{
    if (group < 0 || group >= 32)
    {
        ErrorString("Groups must be between 0 and 31.");
        return;
    }
    m_Group = group;
}

Zorvo::Component* NetworkView::GetObserved() const
{
    return m_Observed;
}

void NetworkView::SetViewID(const NetworkViewID& viewID)
{
    NetworkManager* manager = GetNetworkManagerPtr();
    if (manager != nullptr)
    {
        manager->LogFull("Assigning a view ID: old view ID '%s', new view ID '%s'\n",
                                      m_ViewID.ToString().c_str(), viewID.ToString().c_str());
        const int owner = manager->GetViewIDAllocator().FindOwner(viewID);
        if (owner == manager->GetPlayerID())
            m_OwnerAddress = manager->GetPeer().GetInternalID();
        else if (manager->GetPeerType() == kServer)
            m_OwnerAddress = manager->GetAddressOf(owner);
        else
            m_OwnerAddress.binaryAddress = 0;
        // Players already connected stay in scope unless a script takes them out.
        m_InScope.resize(manager->GetScopeSlotCount(), true);
    }
    m_ViewID = viewID;
    if (manager != nullptr)
        manager->ViewIDChanged(*this);
}

bool NetworkView::MaySend(const std::string& name) const
{
    const NetworkManager* manager = GetNetworkManagerPtr();
    if (manager == nullptr || manager->GetPeerType() == kDisconnected)
    {
        ErrorString("Can't send RPC function since no connection was started.");
        return false;
    }
    if (!manager->IsSendingEnabled(m_Group))
    {
        manager->LogInfo(
            FormatString("RPC %s is ignored since the group of its network view is disabled.", name.c_str()));
        return false;
    }
    return true;
}

bool NetworkView::BeginRPC(const std::string& name, int mode, NetKit::BitStream& stream) const
{
    if (!MaySend(name))
        return false;
    if (!m_ViewID.Write(stream))
    {
        ErrorStringMsg("Can't send RPC function '%s': the view ID %s cannot be encoded.", name.c_str(),
                       m_ViewID.ToString().c_str());
        return false;
    }
    const uint8_t modeBits = static_cast<uint8_t>(mode);
    stream.WriteBits(&modeBits, kModeBits);
    return true;
}

void NetworkView::SendRPC(const std::string& name, int mode, MonoArray* arguments)
{
    NetKit::BitStream stream;
    if (!BeginRPC(name, mode, stream))
        return;
    NetworkManager& manager = *GetNetworkManagerPtr();
    const size_t headerBits = stream.GetNumberOfBitsUsed();
    if (!PackRPCArguments(GetGameObject(), name, stream, arguments, *this))
        return;
    if ((mode & 3) == kRPCAll)
    {
        stream.SetReadOffset(headerBits);
        UnpackAndInvokeRPC(GetGameObject(), name, stream, manager.GetPeer().GetInternalID(), m_ViewID,
                           static_cast<double>(NetKit::GetTimeMS()) / 1000.0, *this);
    }
    manager.PerformRPC(name, mode, stream, m_ViewID, m_Group);
}

void NetworkView::SendRPCToPlayer(const std::string& name, int player, MonoArray* arguments)
{
    NetKit::BitStream stream;
    if (!BeginRPC(name, kRPCOnePlayer, stream))
        return;
    NetworkManager& manager = *GetNetworkManagerPtr();
    int target = player;
    if (manager.FindPlayer(player) != nullptr)
        stream.WriteBit(false);
    else if (manager.GetPeerType() == kClient)
    {
        // The server forwards it.
        stream.WriteBit(true);
        stream.Write(static_cast<uint32_t>(player));
        target = kServerPlayerID;
    }
    else
    {
        ErrorString("Can't send RPC function because the target is not connected to the server.");
        return;
    }
    if (!PackRPCArguments(GetGameObject(), name, stream, arguments, *this))
        return;
    manager.PerformRPCToTarget(name, target, stream, m_Group);
}

void NetworkView::ReceiveRPC(const std::string& name, int, NetKit::BitStream& stream, int sender, double timestamp)
{
    UnpackAndInvokeRPC(GetGameObject(), name, stream, sender, m_ViewID, timestamp, *this);
}
