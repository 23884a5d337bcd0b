#pragma once

// Native bodies of the ZorvoEngine.MasterServer internal calls. Without a
// master-server manager the getters answer the defaults and the operations
// report an error.

#include <mono/metadata/object.h>

MonoString* MasterServer_Get_IpAddress();
void MasterServer_Set_IpAddress(MonoString* address);
int MasterServer_Get_Port();
void MasterServer_Set_Port(int port);
void MasterServer_RequestHostList(MonoString* gameType);
MonoArray* MasterServer_PollHostList();
void MasterServer_RegisterHost(MonoString* gameType, MonoString* gameName, MonoString* comment);
void MasterServer_UnregisterHost();
void MasterServer_ClearHostList();
int MasterServer_Get_UpdateRate();
void MasterServer_Set_UpdateRate(int rate);
MonoBoolean MasterServer_Get_DedicatedServer();
void MasterServer_Set_DedicatedServer(MonoBoolean dedicated);

// The internal calls this file binds: X(managed name, native body).
#define ZORVO_MASTERSERVER_CALLS(X) \
    X("ZorvoEngine.MasterServer::get_ipAddress", MasterServer_Get_IpAddress) \
    X("ZorvoEngine.MasterServer::set_ipAddress", MasterServer_Set_IpAddress) \
    X("ZorvoEngine.MasterServer::get_port", MasterServer_Get_Port) \
    X("ZorvoEngine.MasterServer::set_port", MasterServer_Set_Port) \
    X("ZorvoEngine.MasterServer::RequestHostList", MasterServer_RequestHostList) \
    X("ZorvoEngine.MasterServer::PollHostList", MasterServer_PollHostList) \
    X("ZorvoEngine.MasterServer::RegisterHost", MasterServer_RegisterHost) \
    X("ZorvoEngine.MasterServer::UnregisterHost", MasterServer_UnregisterHost) \
    X("ZorvoEngine.MasterServer::ClearHostList", MasterServer_ClearHostList) \
    X("ZorvoEngine.MasterServer::get_updateRate", MasterServer_Get_UpdateRate) \
    X("ZorvoEngine.MasterServer::set_updateRate", MasterServer_Set_UpdateRate) \
    X("ZorvoEngine.MasterServer::get_dedicatedServer", MasterServer_Get_DedicatedServer) \
    X("ZorvoEngine.MasterServer::set_dedicatedServer", MasterServer_Set_DedicatedServer)
