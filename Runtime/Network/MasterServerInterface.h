#pragma once

// MasterServerInterface: a running server announces itself to the master
// server, and any peer fetches the servers announced under a game type. The
// master server is a lightweight database: a table per game type, a row of
// eight host cells per server. Registration and host updates go out on the
// game's own peer so that the master server sees its address; host-list
// queries use a private peer of this class.

#include "Platform/NetKit/DatabaseTable.h"
#include "Platform/NetKit/LightweightDatabaseClient.h"
#include "Platform/NetKit/Packet.h"
#include "Platform/NetKit/Peer.h"
#include "Runtime/BaseClasses/GameManager.h"

#include <memory>
#include <string>
#include <vector>

struct HostData
{
    int useNat = 0;
    std::string gameType;
    std::string gameName;
    int connectedPlayers = 0;
    int playerLimit = 0;
    std::vector<std::string> IP;
    int port = 0;
    bool passwordProtected = false;
    std::string comment;
    std::string guid;
};

// Values sent with "OnMasterServerEvent".
enum MasterServerEvent
{
    kRegistrationFailedGameType = 0,
    kRegistrationFailedGameName = 1,
    kRegistrationFailedNoServer = 2,
    kRegistrationSucceeded = 3,
    kHostListReceived = 4,
};

enum MasterServerMessageID : uint8_t
{
    kMasterServerIdentifier = 200,
    kMasterServerRedirect = 201,
    kMasterServerText = 202,
};

class MasterServerInterface : public GlobalGameManager
{
    ZORVO_DECLARE_OBJECT_CLASS(MasterServerInterface, GlobalGameManager, 155, false)
public:
    static constexpr uint16_t kDefaultPort = 23466;
    static constexpr int kHostCellCount = 8;
    // Cells of a query reply row: four of the master server's, the host's eight, its GUID.
    static constexpr int kFirstHostCell = 4;
    static constexpr int kGuidCell = kFirstHostCell + kHostCellCount;

    explicit MasterServerInterface(MemoryLabel label);
    ~MasterServerInterface() override;
    static void InitializeClass() {}
    static void CleanupClass() {}

    void Disconnect() override;
    void NetworkUpdate() override;

    void RegisterHost(const std::string& gameType, const std::string& gameName, const std::string& comment);
    void UnregisterHost();
    void QueryHostList(const std::string& gameType);
    void ClearHostList() { m_HostList.clear(); }
    const std::vector<HostData>& PollHostList() const { return m_HostList; }
    // The game's manager disconnects: the private peer goes and its plug-in with it.
    void ShutdownQueries(uint32_t blockDurationMs);

    // Packets from the master server, on the game's peer or the private one.
    void ProcessPacket(const NetKit::Packet& packet);
    bool IsMasterServer(const NetKit::SystemAddress& address) const { return address == m_Address; }

    const NetKit::SystemAddress& GetAddress() const { return m_Address; }
    void SetAddress(const NetKit::SystemAddress& address) { m_Address = address; }
    int GetUpdateRate() const { return m_UpdateRate; }
    void SetUpdateRate(int rate) { m_UpdateRate = rate; }
    bool GetDedicatedServer() const { return m_DedicatedServer; }
    void SetDedicatedServer(bool dedicated) { m_DedicatedServer = dedicated; }
    int GetRowIdentifier() const { return m_RowIdentifier; }

private:
    bool ResolveAddress();
    bool CheckServerConnection();
    bool RebuildHostRow();
    void SendHostUpdate();
    void ReadHostList(NetKit::BitStream& stream);
    void Redirect(NetKit::BitStream& stream);
    void UpdateRow(bool withIdentifier);

    std::unique_ptr<NetKit::Peer> m_PrivatePeer;
    NetKit::LightweightDatabaseClient m_QueryClient;
    NetKit::LightweightDatabaseClient m_RegistrationClient;
    bool m_ConnectingForRegistration = false;
    bool m_QueryWaitingForConnection = false;
    std::string m_GameType;
    std::string m_GameName;
    std::string m_Comment;
    std::vector<HostData> m_HostList;
    int m_RowIdentifier = -1;
    bool m_Registered = false;
    int m_LastUpdateTime = 0;
    NetKit::SystemAddress m_Address;
    int m_UpdateRate = 10;
    std::vector<NetKit::DatabaseCell> m_HostRow;
    bool m_DedicatedServer = false;
    int m_LastQueryTime = 0;
};

MasterServerInterface* GetMasterServerInterfacePtr();

ZORVO_DECLARE_CLASS_REGISTRATION(MasterServerInterface);
