#pragma once

// Native bodies of the ZorvoEngine.Network and ZorvoEngine.NetworkPlayer
// internal calls: the network manager's settings, server start, connects,
// disconnects and player queries. Without a network manager the queries
// answer as a disconnected peer does and the operations report an error.

#include <mono/metadata/object.h>

int Network_InitializeServer(int connections, int listenPort, MonoBoolean useNat);
int Network_Internal_InitializeServerDeprecated(int connections, int listenPort);
int Network_Internal_ConnectToSingleIP(MonoString* ip, int remotePort, int localPort, MonoString* password);
void Network_Disconnect(int timeout);
void Network_CloseConnection(int player, MonoBoolean sendDisconnectionNotification);
int Network_Get_PeerType();
MonoBoolean Network_Get_IsServer();
MonoBoolean Network_Get_IsClient();
int Network_Internal_GetPlayer();
MonoArray* Network_Get_Connections();
MonoString* Network_Get_IncomingPassword();
void Network_Set_IncomingPassword(MonoString* password);
int Network_Get_MaxConnections();
void Network_Set_MaxConnections(int connections);
int Network_Get_LogLevel();
void Network_Set_LogLevel(int level);
float Network_Get_SendRate();
void Network_Set_SendRate(float rate);
MonoBoolean Network_Get_IsMessageQueueRunning();
void Network_Set_IsMessageQueueRunning(MonoBoolean running);
int Network_Get_MinimumAllocatableViewIDs();
void Network_Set_MinimumAllocatableViewIDs(int count);
void Network_SetLevelPrefix(int prefix);
int Network_GetLastPing(int player);
int Network_GetAveragePing(int player);
void Network_Internal_GetTime(double* time);
void Network_Internal_SetSendingGlobal(int group, MonoBoolean enabled);
void Network_Internal_SetSendingSpecific(int player, int group, MonoBoolean enabled);
void Network_SetReceivingEnabled(int player, int group, MonoBoolean enabled);
MonoBoolean Network_HavePublicAddress();
int Network_Internal_ConnectToIPs(MonoArray* ips, int remotePort, int localPort, MonoString* password);
MonoBoolean Network_Get_UseNat();
int Network_Internal_ConnectToGuid(MonoString* guid, MonoString* password);
MonoString* Network_Get_NatFacilitatorIP();
MonoString* Network_Get_ProxyIP();
void Network_Set_ProxyIP(MonoString* address);
int Network_Get_ProxyPort();
void Network_Set_ProxyPort(int port);
MonoBoolean Network_Get_UseProxy();
void Network_Set_UseProxy(MonoBoolean useProxy);
MonoString* Network_Get_ProxyPassword();
void Network_Set_ProxyPassword(MonoString* password);
void Network_InitializeSecurity();
void Network_Set_NatFacilitatorIP(MonoString* address);
int Network_Get_NatFacilitatorPort();
void Network_Set_NatFacilitatorPort(int port);
int Network_TestConnection(MonoBoolean forceTest);
int Network_TestConnectionNAT(MonoBoolean forceTest);
MonoString* Network_Get_ConnectionTesterIP();
void Network_Set_ConnectionTesterIP(MonoString* address);
int Network_Get_ConnectionTesterPort();
void Network_Set_ConnectionTesterPort(int port);
void Network_Set_UseNat(MonoBoolean useNat);

MonoString* NetworkPlayer_Internal_GetIPAddress(int player);
int NetworkPlayer_Internal_GetPort(int player);
MonoString* NetworkPlayer_Internal_GetGUID(int player);
MonoString* NetworkPlayer_Internal_GetLocalIP();
int NetworkPlayer_Internal_GetLocalPort();
MonoString* NetworkPlayer_Internal_GetLocalGUID();
MonoString* NetworkPlayer_Internal_GetExternalIP();
int NetworkPlayer_Internal_GetExternalPort();
int NetworkPlayer_Internal_GetPlayerIndex();

// The internal calls this file binds: X(managed name, native body).
#define ZORVO_NETWORK_CALLS(X) \
    X("ZorvoEngine.Network::InitializeServer", Network_InitializeServer) \
    X("ZorvoEngine.Network::Internal_InitializeServerDeprecated", Network_Internal_InitializeServerDeprecated) \
    X("ZorvoEngine.Network::Internal_ConnectToSingleIP", Network_Internal_ConnectToSingleIP) \
    X("ZorvoEngine.Network::Disconnect", Network_Disconnect) \
    X("ZorvoEngine.Network::CloseConnection", Network_CloseConnection) \
    X("ZorvoEngine.Network::get_peerType", Network_Get_PeerType) \
    X("ZorvoEngine.Network::get_isServer", Network_Get_IsServer) \
    X("ZorvoEngine.Network::get_isClient", Network_Get_IsClient) \
    X("ZorvoEngine.Network::Internal_GetPlayer", Network_Internal_GetPlayer) \
    X("ZorvoEngine.Network::get_connections", Network_Get_Connections) \
    X("ZorvoEngine.Network::get_incomingPassword", Network_Get_IncomingPassword) \
    X("ZorvoEngine.Network::set_incomingPassword", Network_Set_IncomingPassword) \
    X("ZorvoEngine.Network::get_maxConnections", Network_Get_MaxConnections) \
    X("ZorvoEngine.Network::set_maxConnections", Network_Set_MaxConnections) \
    X("ZorvoEngine.Network::get_logLevel", Network_Get_LogLevel) \
    X("ZorvoEngine.Network::set_logLevel", Network_Set_LogLevel) \
    X("ZorvoEngine.Network::get_sendRate", Network_Get_SendRate) \
    X("ZorvoEngine.Network::set_sendRate", Network_Set_SendRate) \
    X("ZorvoEngine.Network::get_isMessageQueueRunning", Network_Get_IsMessageQueueRunning) \
    X("ZorvoEngine.Network::set_isMessageQueueRunning", Network_Set_IsMessageQueueRunning) \
    X("ZorvoEngine.Network::get_minimumAllocatableViewIDs", Network_Get_MinimumAllocatableViewIDs) \
    X("ZorvoEngine.Network::set_minimumAllocatableViewIDs", Network_Set_MinimumAllocatableViewIDs) \
    X("ZorvoEngine.Network::SetLevelPrefix", Network_SetLevelPrefix) \
    X("ZorvoEngine.Network::GetLastPing", Network_GetLastPing) \
    X("ZorvoEngine.Network::GetAveragePing", Network_GetAveragePing) \
    X("ZorvoEngine.Network::Internal_GetTime", Network_Internal_GetTime) \
    X("ZorvoEngine.Network::Internal_SetSendingGlobal", Network_Internal_SetSendingGlobal) \
    X("ZorvoEngine.Network::Internal_SetSendingSpecific", Network_Internal_SetSendingSpecific) \
    X("ZorvoEngine.Network::SetReceivingEnabled", Network_SetReceivingEnabled) \
    X("ZorvoEngine.Network::HavePublicAddress", Network_HavePublicAddress) \
    X("ZorvoEngine.Network::Internal_ConnectToIPs", Network_Internal_ConnectToIPs) \
    X("ZorvoEngine.Network::get_useNat", Network_Get_UseNat) \
    X("ZorvoEngine.Network::Internal_ConnectToGuid", Network_Internal_ConnectToGuid) \
    X("ZorvoEngine.Network::get_natFacilitatorIP", Network_Get_NatFacilitatorIP) \
    X("ZorvoEngine.Network::set_natFacilitatorIP", Network_Set_NatFacilitatorIP) \
    X("ZorvoEngine.Network::get_natFacilitatorPort", Network_Get_NatFacilitatorPort) \
    X("ZorvoEngine.Network::set_natFacilitatorPort", Network_Set_NatFacilitatorPort) \
    X("ZorvoEngine.Network::TestConnection", Network_TestConnection) \
    X("ZorvoEngine.Network::TestConnectionNAT", Network_TestConnectionNAT) \
    X("ZorvoEngine.Network::get_connectionTesterIP", Network_Get_ConnectionTesterIP) \
    X("ZorvoEngine.Network::set_connectionTesterIP", Network_Set_ConnectionTesterIP) \
    X("ZorvoEngine.Network::get_connectionTesterPort", Network_Get_ConnectionTesterPort) \
    X("ZorvoEngine.Network::set_connectionTesterPort", Network_Set_ConnectionTesterPort) \
    X("ZorvoEngine.Network::set_useNat", Network_Set_UseNat) \
    X("ZorvoEngine.Network::get_proxyIP", Network_Get_ProxyIP) \
    X("ZorvoEngine.Network::set_proxyIP", Network_Set_ProxyIP) \
    X("ZorvoEngine.Network::get_proxyPort", Network_Get_ProxyPort) \
    X("ZorvoEngine.Network::set_proxyPort", Network_Set_ProxyPort) \
    X("ZorvoEngine.Network::get_useProxy", Network_Get_UseProxy) \
    X("ZorvoEngine.Network::set_useProxy", Network_Set_UseProxy) \
    X("ZorvoEngine.Network::get_proxyPassword", Network_Get_ProxyPassword) \
    X("ZorvoEngine.Network::set_proxyPassword", Network_Set_ProxyPassword) \
    X("ZorvoEngine.Network::InitializeSecurity", Network_InitializeSecurity) \
    X("ZorvoEngine.NetworkPlayer::Internal_GetIPAddress", NetworkPlayer_Internal_GetIPAddress) \
    X("ZorvoEngine.NetworkPlayer::Internal_GetPort", NetworkPlayer_Internal_GetPort) \
    X("ZorvoEngine.NetworkPlayer::Internal_GetGUID", NetworkPlayer_Internal_GetGUID) \
    X("ZorvoEngine.NetworkPlayer::Internal_GetLocalIP", NetworkPlayer_Internal_GetLocalIP) \
    X("ZorvoEngine.NetworkPlayer::Internal_GetLocalPort", NetworkPlayer_Internal_GetLocalPort) \
    X("ZorvoEngine.NetworkPlayer::Internal_GetLocalGUID", NetworkPlayer_Internal_GetLocalGUID) \
    X("ZorvoEngine.NetworkPlayer::Internal_GetExternalIP", NetworkPlayer_Internal_GetExternalIP) \
    X("ZorvoEngine.NetworkPlayer::Internal_GetExternalPort", NetworkPlayer_Internal_GetExternalPort) \
    X("ZorvoEngine.NetworkPlayer::Internal_GetPlayerIndex", NetworkPlayer_Internal_GetPlayerIndex)
