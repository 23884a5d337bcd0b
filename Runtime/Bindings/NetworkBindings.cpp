#include "Runtime/Bindings/NetworkBindings.h"

#include "Platform/NetKit/KitClock.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Network/NetworkManager.h"
#include "Runtime/Network/NetworkUtility.h"
#include "Runtime/Scripting/ScriptingUtility.h"
#include "Runtime/Utilities/LogAssert.h"

#include <mono/metadata/appdomain.h>

#include <cstdlib>

namespace
{
// The manager, or null with an error for operations that need one.
NetworkManager* ManagerFor(const char* operation)
{
    NetworkManager* manager = GetNetworkManagerPtr();
    if (manager == nullptr)
        ErrorStringMsg("%s failed: the project has no network manager.", operation);
    return manager;
}

template<class Result, class Query>
Result Ask(Query query, Result otherwise)
{
    const NetworkManager* manager = GetNetworkManagerPtr();
    return manager != nullptr ? query(*manager) : otherwise;
}

template<class Edit>
void Change(Edit change)
{
    if (NetworkManager* manager = GetNetworkManagerPtr())
        change(*manager);
}

// A dotted address or host name, optionally with ":port", which then sets the port too.
void SetAddressFromText(NetKit::SystemAddress& address, MonoString* text, const char* error)
{
    std::string host = ScriptingStringToCpp(text);
    const size_t colon = host.rfind(':');
    if (colon != std::string::npos)
    {
        const std::string port = host.substr(colon + 1);
        host.resize(colon);
        char* end = nullptr;
        const long value = std::strtol(port.c_str(), &end, 10);
        if (port.empty() || *end != '\0' || value <= 0 || value > 65535)
        {
            ErrorString(error);
            return;
        }
        address.port = static_cast<uint16_t>(value);
    }
    if (!address.SetBinaryAddress(host.c_str()))
        ErrorString(error);
}
} // namespace

int Network_InitializeServer(int connections, int listenPort, MonoBoolean useNat)
{
    NetworkManager* manager = ManagerFor("Network.InitializeServer");
    return manager != nullptr ? manager->InitializeServer(connections, listenPort, useNat != 0)
                              : kCreateSocketOrThreadFailure;
}

int Network_Internal_InitializeServerDeprecated(int connections, int listenPort)
{
    return Network_InitializeServer(connections, listenPort, 0);
}

int Network_Internal_ConnectToSingleIP(MonoString* ip, int remotePort, int localPort, MonoString* password)
{
    NetworkManager* manager = ManagerFor("Network.Connect");
    return manager != nullptr ? manager->ConnectToSingleIP(ScriptingStringToCpp(ip), remotePort, localPort,
                                                           ScriptingStringToCpp(password))
                              : kCreateSocketOrThreadFailure;
}

void Network_Disconnect(int timeout)
{
    Change([timeout](NetworkManager& manager) { manager.Disconnect(timeout, true); });
}

void Network_CloseConnection(int player, MonoBoolean sendDisconnectionNotification)
{
    Change([=](NetworkManager& manager) { manager.CloseConnection(player, sendDisconnectionNotification != 0); });
}

int Network_Get_PeerType()
{
    return Ask([](const NetworkManager& manager) { return manager.GetPeerType(); }, int(kDisconnected));
}

MonoBoolean Network_Get_IsServer()
{
    return Network_Get_PeerType() == kServer;
}

MonoBoolean Network_Get_IsClient()
{
    return Network_Get_PeerType() == kClient;
}

int Network_Internal_GetPlayer()
{
    return Ask([](const NetworkManager& manager) { return manager.GetPlayerID(); }, kNoPlayerID);
}

MonoArray* Network_Get_Connections()
{
    const std::vector<int> players =
        Ask([](const NetworkManager& manager) { return manager.GetConnectedPlayers(); }, std::vector<int>());
    MonoClass* playerClass = GetMonoManager().GetScriptingClass("NetworkPlayer");
    MonoArray* array = mono_array_new(mono_domain_get(), playerClass, players.size());
    if (array == nullptr)
        return nullptr;
    for (size_t i = 0; i < players.size(); ++i)
        mono_array_set(array, int32_t, i, players[i]);
    return array;
}

MonoString* Network_Get_IncomingPassword()
{
    return StdStringToScripting(
        Ask([](const NetworkManager& manager) { return manager.GetIncomingPassword(); }, std::string()));
}

void Network_Set_IncomingPassword(MonoString* password)
{
    const std::string text = ScriptingStringToCpp(password);
    Change([&text](NetworkManager& manager) { manager.SetIncomingPassword(text); });
}

int Network_Get_MaxConnections()
{
    return Ask([](const NetworkManager& manager) { return manager.GetMaxConnections(); }, 0);
}

void Network_Set_MaxConnections(int connections)
{
    Change([connections](NetworkManager& manager) { manager.SetMaxConnections(connections); });
}

int Network_Get_LogLevel()
{
    return Ask([](const NetworkManager& manager) { return manager.GetDebugLevel(); }, 0);
}

void Network_Set_LogLevel(int level)
{
    Change([level](NetworkManager& manager) { manager.SetDebugLevel(level); });
}

float Network_Get_SendRate()
{
    return Ask([](const NetworkManager& manager) { return manager.GetSendRate(); }, 0.0f);
}

void Network_Set_SendRate(float rate)
{
    Change([rate](NetworkManager& manager) { manager.SetSendRate(rate); });
}

MonoBoolean Network_Get_IsMessageQueueRunning()
{
    return Ask([](const NetworkManager& manager) { return manager.GetMessageQueueRunning(); }, true);
}

void Network_Set_IsMessageQueueRunning(MonoBoolean running)
{
    Change([running](NetworkManager& manager) { manager.SetMessageQueueRunning(running != 0); });
}

int Network_Get_MinimumAllocatableViewIDs()
{
    return Ask([](const NetworkManager& manager) { return manager.GetMinimumAllocatableViewIDs(); }, 0);
}

void Network_Set_MinimumAllocatableViewIDs(int count)
{
    Change([count](NetworkManager& manager) { manager.SetMinimumAllocatableViewIDs(count); });
}

void Network_SetLevelPrefix(int prefix)
{
    Change([prefix](NetworkManager& manager) { manager.SetLevelPrefix(prefix); });
}

int Network_GetLastPing(int player)
{
    return Ask([player](const NetworkManager& manager) { return manager.GetLastPing(player); }, -1);
}

int Network_GetAveragePing(int player)
{
    return Network_GetLastPing(player);
}

void Network_Internal_GetTime(double* time)
{
    *time = static_cast<double>(NetKit::GetTimeMS()) / 1000.0;
}

void Network_Internal_SetSendingGlobal(int group, MonoBoolean enabled)
{
    Change([=](NetworkManager& manager) { manager.SetSendingGlobal(group, enabled != 0); });
}

void Network_Internal_SetSendingSpecific(int player, int group, MonoBoolean enabled)
{
    Change([=](NetworkManager& manager) { manager.SetSendingSpecific(player, group, enabled != 0); });
}

void Network_SetReceivingEnabled(int player, int group, MonoBoolean enabled)
{
    Change([=](NetworkManager& manager) { manager.SetReceivingEnabled(player, group, enabled != 0); });
}

MonoString* NetworkPlayer_Internal_GetIPAddress(int player)
{
    return StdStringToScripting(
        Ask([player](const NetworkManager& manager) { return manager.GetIPAddress(player); }, std::string()));
}

int NetworkPlayer_Internal_GetPort(int player)
{
    return Ask([player](const NetworkManager& manager) { return manager.GetPort(player); }, 0);
}

MonoString* NetworkPlayer_Internal_GetGUID(int player)
{
    return StdStringToScripting(
        Ask([player](const NetworkManager& manager) { return manager.GetGUID(player); }, std::string("0")));
}

MonoString* NetworkPlayer_Internal_GetLocalIP()
{
    // The address this device reaches the internet from, peer or no peer.
    return StdStringToScripting(GetLocalIP());
}

int NetworkPlayer_Internal_GetLocalPort()
{
    return Ask([](const NetworkManager& manager) { return manager.GetLocalPort(); }, 0);
}

MonoString* NetworkPlayer_Internal_GetLocalGUID()
{
    return StdStringToScripting(
        Ask([](const NetworkManager& manager) { return manager.GetLocalGUID(); }, std::string("0")));
}

MonoString* NetworkPlayer_Internal_GetExternalIP()
{
    return StdStringToScripting(
        Ask([](const NetworkManager& manager) { return manager.GetExternalIP(); }, std::string()));
}

int NetworkPlayer_Internal_GetExternalPort()
{
    return Ask([](const NetworkManager& manager) { return manager.GetExternalPort(); }, 0);
}

int NetworkPlayer_Internal_GetPlayerIndex()
{
    return Network_Internal_GetPlayer();
}

MonoBoolean Network_HavePublicAddress()
{
    return HavePublicAddress();
}

int Network_Internal_ConnectToIPs(MonoArray* ips, int remotePort, int localPort, MonoString* password)
{
    std::vector<std::string> addresses;
    for (uintptr_t i = 0; ips != nullptr && i < mono_array_length(ips); ++i)
        addresses.push_back(ScriptingStringToCpp(mono_array_get(ips, MonoString*, i)));
    NetworkManager* manager = ManagerFor("Network.Connect");
    return manager != nullptr ? manager->ConnectToIPs(addresses, remotePort, localPort, ScriptingStringToCpp(password))
                              : kCreateSocketOrThreadFailure;
}

MonoBoolean Network_Get_UseNat()
{
    return Ask([](const NetworkManager& manager) { return manager.GetUseNat(); }, false);
}

void Network_Set_UseNat(MonoBoolean useNat)
{
    Change([useNat](NetworkManager& manager) { manager.SetUseNat(useNat != 0); });
}

int Network_TestConnection(MonoBoolean forceTest)
{
    NetworkManager* manager = ManagerFor("Network.TestConnection");
    return manager != nullptr ? manager->TestConnection(false, forceTest != 0) : int(kTesterError);
}

int Network_TestConnectionNAT(MonoBoolean forceTest)
{
    NetworkManager* manager = ManagerFor("Network.TestConnectionNAT");
    return manager != nullptr ? manager->TestConnection(true, forceTest != 0) : int(kTesterError);
}

MonoString* Network_Get_ConnectionTesterIP()
{
    return StdStringToScripting(Ask(
        [](const NetworkManager& manager) { return manager.GetConnectionTesterAddress().ToString(false); },
        std::string()));
}

void Network_Set_ConnectionTesterIP(MonoString* address)
{
    Change([address](NetworkManager& manager) {
        NetKit::SystemAddress changed = manager.GetConnectionTesterAddress();
        SetAddressFromText(changed, address, "Cannot resolve the connection tester address given.");
        manager.SetConnectionTesterAddress(changed);
    });
}

int Network_Get_ConnectionTesterPort()
{
    return Ask([](const NetworkManager& manager) { return int(manager.GetConnectionTesterAddress().port); }, 0);
}

void Network_Set_ConnectionTesterPort(int port)
{
    Change([port](NetworkManager& manager) {
        NetKit::SystemAddress changed = manager.GetConnectionTesterAddress();
        changed.port = static_cast<uint16_t>(port);
        manager.SetConnectionTesterAddress(changed);
    });
}

int Network_Internal_ConnectToGuid(MonoString* guid, MonoString* password)
{
    NetworkManager* manager = ManagerFor("Network.Connect");
    if (manager == nullptr)
        return kCreateSocketOrThreadFailure;
    NetKit::KitGUID target;
    if (!target.FromString(ScriptingStringToCpp(guid).c_str()))
    {
        ErrorString("The GUID given to Network.Connect is not a GUID.");
        return kIncorrectParameters;
    }
    return manager->ConnectToGUID(target, ScriptingStringToCpp(password));
}

MonoString* Network_Get_NatFacilitatorIP()
{
    NetworkManager* manager = GetNetworkManagerPtr();
    return StdStringToScripting(manager != nullptr ? manager->GetFacilitatorAddress().ToString() : std::string());
}

void Network_Set_NatFacilitatorIP(MonoString* address)
{
    Change([address](NetworkManager& manager) {
        NetKit::SystemAddress changed = manager.GetStoredFacilitatorAddress();
        SetAddressFromText(changed, address, "Cannot resolve the facilitator address given.");
        manager.SetFacilitatorAddress(changed);
    });
}

int Network_Get_NatFacilitatorPort()
{
    NetworkManager* manager = GetNetworkManagerPtr();
    return manager != nullptr ? manager->GetFacilitatorAddress().port : 0;
}

void Network_Set_NatFacilitatorPort(int port)
{
    Change([port](NetworkManager& manager) {
        NetKit::SystemAddress changed = manager.GetStoredFacilitatorAddress();
        changed.port = static_cast<uint16_t>(port);
        manager.SetFacilitatorAddress(changed);
    });
}

MonoString* Network_Get_ProxyIP()
{
    return StdStringToScripting(
        Ask([](const NetworkManager& manager) { return manager.GetProxyAddress().ToString(false); }, std::string()));
}

void Network_Set_ProxyIP(MonoString* address)
{
    Change([address](NetworkManager& manager) {
        NetKit::SystemAddress changed = manager.GetProxyAddress();
        SetAddressFromText(changed, address, "Cannot resolve the proxy server address given.");
        manager.SetProxyAddress(changed);
    });
}

int Network_Get_ProxyPort()
{
    return Ask([](const NetworkManager& manager) { return int(manager.GetProxyAddress().port); }, 0);
}

void Network_Set_ProxyPort(int port)
{
    Change([port](NetworkManager& manager) {
        NetKit::SystemAddress changed = manager.GetProxyAddress();
        changed.port = static_cast<uint16_t>(port);
        manager.SetProxyAddress(changed);
    });
}

MonoBoolean Network_Get_UseProxy()
{
    return Ask([](const NetworkManager& manager) { return manager.GetUseProxy(); }, false);
}

void Network_Set_UseProxy(MonoBoolean useProxy)
{
    Change([useProxy](NetworkManager& manager) { manager.SetUseProxy(useProxy != 0); });
}

MonoString* Network_Get_ProxyPassword()
{
    return StdStringToScripting(
        Ask([](const NetworkManager& manager) { return manager.GetProxyPassword(); }, std::string()));
}

void Network_Set_ProxyPassword(MonoString* password)
{
    Change([password](NetworkManager& manager) { manager.SetProxyPassword(ScriptingStringToCpp(password)); });
}

void Network_InitializeSecurity()
{
    if (NetworkManager* manager = ManagerFor("Network.InitializeSecurity"))
        manager->InitializeSecurity();
}
