#include "Runtime/Bindings/MasterServerBindings.h"

#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Network/MasterServerInterface.h"
#include "Runtime/Scripting/ScriptingUtility.h"
#include "Runtime/Utilities/LogAssert.h"

#include <mono/metadata/appdomain.h>

namespace
{
MasterServerInterface* InterfaceFor(const char* operation)
{
    MasterServerInterface* masterServer = GetMasterServerInterfacePtr();
    if (masterServer == nullptr)
        ErrorStringMsg("%s failed: the project has no master server interface.", operation);
    return masterServer;
}

void SetField(MonoObject* object, MonoClass* klass, const char* name, void* value)
{
    mono_field_set_value(object, mono_class_get_field_from_name(klass, name), value);
}

MonoObject* NewHostData(MonoClass* klass, const HostData& host)
{
    MonoObject* object = mono_object_new(mono_domain_get(), klass);
    if (object == nullptr)
        return nullptr;
    mono_runtime_object_init(object);
    int useNat = host.useNat;
    int players = host.connectedPlayers;
    int limit = host.playerLimit;
    int port = host.port;
    int passwordProtected = host.passwordProtected ? 1 : 0;
    SetField(object, klass, "m_Nat", &useNat);
    SetField(object, klass, "m_GameType", CppStringToScripting(host.gameType.c_str()));
    SetField(object, klass, "m_GameName", CppStringToScripting(host.gameName.c_str()));
    SetField(object, klass, "m_ConnectedPlayers", &players);
    SetField(object, klass, "m_PlayerLimit", &limit);
    SetField(object, klass, "m_IP", StringVectorToScriptingArray(host.IP));
    SetField(object, klass, "m_Port", &port);
    SetField(object, klass, "m_PasswordProtected", &passwordProtected);
    SetField(object, klass, "m_Comment", CppStringToScripting(host.comment.c_str()));
    SetField(object, klass, "m_GUID", CppStringToScripting(host.guid.c_str()));
    return object;
}
} // namespace

MonoString* MasterServer_Get_IpAddress()
{
    const MasterServerInterface* masterServer = GetMasterServerInterfacePtr();
    return CppStringToScripting(masterServer != nullptr ? masterServer->GetAddress().ToString(false).c_str() : "");
}

void MasterServer_Set_IpAddress(MonoString* address)
{
    if (MasterServerInterface* masterServer = InterfaceFor("MasterServer.ipAddress"))
    {
        NetKit::SystemAddress changed = masterServer->GetAddress();
        if (!changed.SetBinaryAddress(ScriptingStringToCpp(address).c_str()))
            ErrorString("Cannot resolve the master server address given.");
        masterServer->SetAddress(changed);
    }
}

int MasterServer_Get_Port()
{
    const MasterServerInterface* masterServer = GetMasterServerInterfacePtr();
    return masterServer != nullptr ? masterServer->GetAddress().port : MasterServerInterface::kDefaultPort;
}

void MasterServer_Set_Port(int port)
{
    if (port < 0 || port > 65535)
    {
        ErrorStringMsg("MasterServer.port must be one of 0 to 65535, not %d; it keeps its value.", port);
        return;
    }
    if (MasterServerInterface* masterServer = InterfaceFor("MasterServer.port"))
    {
        NetKit::SystemAddress changed = masterServer->GetAddress();
        changed.port = static_cast<uint16_t>(port);
        masterServer->SetAddress(changed);
    }
}

void MasterServer_RequestHostList(MonoString* gameType)
{
    if (MasterServerInterface* masterServer = InterfaceFor("MasterServer.RequestHostList"))
        masterServer->QueryHostList(ScriptingStringToCpp(gameType));
}

MonoArray* MasterServer_PollHostList()
{
    static const std::vector<HostData> noHosts;
    const MasterServerInterface* masterServer = GetMasterServerInterfacePtr();
    // Making the managed objects runs no script: the list cannot change meanwhile.
    const std::vector<HostData>& hosts = masterServer != nullptr ? masterServer->PollHostList() : noHosts;
    MonoClass* klass = GetMonoManager().GetCommonClasses().GetClass(kCommonHostData);
    if (klass == nullptr)
        return nullptr;
    MonoArray* array = mono_array_new(mono_domain_get(), klass, hosts.size());
    for (size_t i = 0; array != nullptr && i < hosts.size(); ++i)
        mono_array_setref(array, i, NewHostData(klass, hosts[i]));
    return array;
}

void MasterServer_RegisterHost(MonoString* gameType, MonoString* gameName, MonoString* comment)
{
    if (MasterServerInterface* masterServer = InterfaceFor("MasterServer.RegisterHost"))
        masterServer->RegisterHost(ScriptingStringToCpp(gameType), ScriptingStringToCpp(gameName),
                                   ScriptingStringToCpp(comment));
}

void MasterServer_UnregisterHost()
{
    if (MasterServerInterface* masterServer = GetMasterServerInterfacePtr())
        masterServer->UnregisterHost();
}

void MasterServer_ClearHostList()
{
    if (MasterServerInterface* masterServer = GetMasterServerInterfacePtr())
        masterServer->ClearHostList();
}

int MasterServer_Get_UpdateRate()
{
    const MasterServerInterface* masterServer = GetMasterServerInterfacePtr();
    return masterServer != nullptr ? masterServer->GetUpdateRate() : 10;
}

void MasterServer_Set_UpdateRate(int rate)
{
    if (MasterServerInterface* masterServer = InterfaceFor("MasterServer.updateRate"))
        masterServer->SetUpdateRate(rate);
}

MonoBoolean MasterServer_Get_DedicatedServer()
{
    const MasterServerInterface* masterServer = GetMasterServerInterfacePtr();
    return masterServer != nullptr && masterServer->GetDedicatedServer();
}

void MasterServer_Set_DedicatedServer(MonoBoolean dedicated)
{
    if (MasterServerInterface* masterServer = InterfaceFor("MasterServer.dedicatedServer"))
        masterServer->SetDedicatedServer(dedicated != 0);
}
