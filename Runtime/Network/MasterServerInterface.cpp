// Sections: registration and host updates on the game's peer; host-list
// queries on the private peer; the packet handler; the per-frame update.

#include "Runtime/Network/MasterServerInterface.h"

#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/BaseClasses/MessageIdentifier.h"
#include "Runtime/GameCode/GameObjectUtility.h"
#include "Runtime/Input/TimeSinceStartup.h"
#include "Runtime/Network/NetworkManager.h"
#include "Runtime/Network/NetworkUtility.h"
#include "Runtime/Utilities/LogAssert.h"

#include <cstring>

ZORVO_IMPLEMENT_OBJECT_CLASS_WITH_INIT(MasterServerInterface, "Runtime/Network/MasterServerInterface")

namespace
{
// No built-in master server: nothing is contacted until a script sets the address.
constexpr const char* kDefaultHost = "";
constexpr const char* kResolveError = "Cannot resolve master server address, you must be connected to the internet "
                                      "before using it or set the address to something accessible to you.";
constexpr uint8_t kUpdateModeAddOrUpdate = 1;
constexpr int kMinimumRegistrationInterval = 2;
constexpr int kIdlePeerSeconds = 20;
constexpr int kDefaultUpdateRate = 10;

// Message IDs, and the values sent with them, as the scripts see them.
constexpr int kPrivatePeerStartFailed = -2;
constexpr int kConnectStartFailed = -3;
constexpr int kGamePeerConnectFailed = -5;

int Now()
{
    return static_cast<int>(GetTimeSinceStartup());
}

NetKit::DatabaseCell Numeric(const char* name, double value)
{
    NetKit::DatabaseCell cell;
    cell.columnName = name;
    cell.type = NetKit::kCellNumeric;
    cell.number = value;
    return cell;
}

NetKit::DatabaseCell Text(const char* name, const std::string& value)
{
    NetKit::DatabaseCell cell = Numeric(name, 0.0);
    cell.type = NetKit::kCellString;
    cell.text = value;
    return cell;
}

bool HasText(const NetKit::DatabaseCell& cell)
{
    return cell.isSet && !cell.text.empty();
}

int AsInt(const NetKit::DatabaseCell& cell)
{
    // A double outside int's range is undefined to convert: such a cell counts as 0.
    return cell.number > -2147483648.0 && cell.number < 2147483648.0 ? static_cast<int>(cell.number) : 0;
}
} // namespace

MasterServerInterface* GetMasterServerInterfacePtr()
{
    return CastObject<MasterServerInterface>(GetManagerFromContext(ManagerContext::kMasterServerInterface));
}

MasterServerInterface::MasterServerInterface(MemoryLabel label)
    : GlobalGameManager(label), m_PrivatePeer(std::make_unique<NetKit::Peer>()), m_LastQueryTime(Now())
{
    m_Address.port = kDefaultPort;
}

MasterServerInterface::~MasterServerInterface()
{
    m_PrivatePeer->Shutdown(0);
}

bool MasterServerInterface::ResolveAddress()
{
    return ::ResolveAddress(m_Address, kDefaultHost, kResolveError);
}

// --- registration ---------------------------------------------------------

bool MasterServerInterface::CheckServerConnection()
{
    NetworkManager* manager = GetNetworkManagerPtr();
    if (manager == nullptr || !ResolveAddress())
        return false;
    NetKit::Peer& peer = manager->GetPeer();
    if (peer.IsActive() && peer.IsConnected(m_Address))
        return true;
    if (!peer.Connect(m_Address, std::string()))
    {
        ErrorString("Internal error while attempting to connect to master server\n");
        BroadcastMessageToAllGameObjects(kOnFailedToConnectToMasterServer, MessageData::FromInt(kGamePeerConnectFailed));
    }
    manager->LogInfo("Attempting to connect to master server at %s:%d", m_Address.ToString(false).c_str(),
                                  m_Address.port);
    m_ConnectingForRegistration = true;
    return false;
}

bool MasterServerInterface::RebuildHostRow()
{
    const NetworkManager* manager = GetNetworkManagerPtr();
    if (manager == nullptr)
        return false;
    InterfaceAddresses addresses;
    const int count = GetInterfaceAddresses(addresses);
    if (count == 0)
        ErrorString("Could not retrieve internal IP address. Host registration failed.");
    const int own = m_DedicatedServer ? 0 : 1;
    NetKit::DatabaseCell address = Numeric("IP address", 0.0);
    address.type = NetKit::kCellBinary;
    const uint8_t* first = reinterpret_cast<const uint8_t*>(addresses);
    address.binary.assign(first, first + count * kInterfaceAddressSize);
    std::vector<NetKit::DatabaseCell> row = {
        Numeric("NAT", manager->GetUseNat() ? 1 : 0),
        Text("Game name", m_GameName),
        Numeric("Connected players", static_cast<double>(manager->GetPlayers().size()) + own),
        Numeric("Player limit", manager->GetMaxConnections() + own),
        Numeric("Password protected", manager->GetIncomingPassword().empty() ? 0 : 1),
        address,
        Numeric("Port", manager->GetLocalPort()),
        Text("Comment", m_Comment),
    };
    if (row == m_HostRow)
        return false;
    m_HostRow = std::move(row);
    return true;
}

void MasterServerInterface::UpdateRow(bool withIdentifier)
{
    const uint32_t identifier = static_cast<uint32_t>(m_RowIdentifier);
    m_RegistrationClient.UpdateRow(m_GameType, kUpdateModeAddOrUpdate, withIdentifier ? &identifier : nullptr,
                                   m_HostRow, m_Address);
}

void MasterServerInterface::RegisterHost(const std::string& gameType, const std::string& gameName,
                                         const std::string& comment)
{
    NetworkManager* manager = GetNetworkManagerPtr();
    // A last update time of 0 is "never": a registration in the first seconds goes out.
    const bool tooSoon = m_LastUpdateTime != 0 && Now() - m_LastUpdateTime < kMinimumRegistrationInterval;
    if (manager == nullptr || m_ConnectingForRegistration || tooSoon)
        return;
    if (gameType.empty())
    {
        ErrorString("Empty game type given during host registration, aborting");
        BroadcastMessageToAllGameObjects(kOnMasterServerEvent, MessageData::FromInt(kRegistrationFailedGameType));
        return;
    }
    if (gameName.empty())
    {
        ErrorString("Empty game name given during host registration, aborting");
        BroadcastMessageToAllGameObjects(kOnMasterServerEvent, MessageData::FromInt(kRegistrationFailedGameName));
        return;
    }
    if (manager->GetLocalPort() == 0)
    {
        ErrorString("It's not possible to register a host until it is running.");
        BroadcastMessageToAllGameObjects(kOnMasterServerEvent, MessageData::FromInt(kRegistrationFailedNoServer));
        return;
    }
    m_GameType = gameType;
    m_GameName = gameName;
    m_Comment = comment;
    m_RegistrationClient.Attach(&manager->GetPeer());
    if (!CheckServerConnection())
        return;
    RebuildHostRow();
    m_LastUpdateTime = Now();
    UpdateRow(false);
    const bool useNat = m_HostRow[0].number != 0.0;
    manager->LogFull("Sent host registration to master server, registering a %sNAT assisted game as\n "
                                  "\"%s\", %d, %d, %s, \"%s\"",
                                  useNat ? "" : "non-", m_GameName.c_str(), AsInt(m_HostRow[2]), AsInt(m_HostRow[3]),
                                  m_HostRow[4].number != 0.0 ? "password protected" : "not password protected",
                                  m_Comment.c_str());
    m_Registered = true;
}

void MasterServerInterface::SendHostUpdate()
{
    NetworkManager* manager = GetNetworkManagerPtr();
    if (manager == nullptr || !CheckServerConnection() || !RebuildHostRow())
        return;
    m_LastUpdateTime = Now();
    if (m_RowIdentifier == -1)
    {
        UpdateRow(false);
        manager->LogInfo("Sent new host update to master server");
    }
    else
    {
        UpdateRow(true);
        manager->LogInfo("Sent host update to master server with identifier %d", m_RowIdentifier);
    }
    m_Registered = true;
}

void MasterServerInterface::UnregisterHost()
{
    if (NetworkManager* manager = GetNetworkManagerPtr())
    {
        if (manager->GetPeer().IsConnected(m_Address) && m_RowIdentifier != -1)
            m_RegistrationClient.RemoveRow(m_GameType, static_cast<uint32_t>(m_RowIdentifier), m_Address);
        if (manager->GetPeerType() == kServer)
            m_RegistrationClient.Detach();
    }
    m_RowIdentifier = -1;
    m_GameType.clear();
    m_GameName.clear();
    m_Comment.clear();
    m_Registered = false;
}

// --- host-list queries ----------------------------------------------------

void MasterServerInterface::QueryHostList(const std::string& gameType)
{
    m_LastQueryTime = Now();
    if (m_QueryWaitingForConnection)
        return;
    if (gameType.empty())
    {
        ErrorString("Empty game type given in QueryHostList(), aborting query.");
        return;
    }
    m_GameType = gameType;
    if (!ResolveAddress())
        return;
    if (m_PrivatePeer->IsActive() && m_PrivatePeer->IsConnected(m_Address))
    {
        m_QueryClient.QueryTable(m_GameType, m_Address);
        return;
    }
    if (!m_PrivatePeer->IsActive() && !m_PrivatePeer->Startup(1, 30, 0))
        BroadcastMessageToAllGameObjects(kOnFailedToConnectToMasterServer, MessageData::FromInt(kPrivatePeerStartFailed));
    m_QueryClient.Attach(m_PrivatePeer.get());
    if (!m_PrivatePeer->Connect(m_Address, std::string()))
    {
        if (m_PrivatePeer->IsActive() && m_PrivatePeer->GetConnectionCount() >= 1)
            ErrorString("Internal error while connecting to master server. Too many connected peers.");
        else
        {
            ErrorString("Internal error while attempting to connect to master server.");
            BroadcastMessageToAllGameObjects(kOnFailedToConnectToMasterServer, MessageData::FromInt(kConnectStartFailed));
        }
    }
    m_QueryWaitingForConnection = true;
}

void MasterServerInterface::ShutdownQueries(uint32_t blockDurationMs)
{
    m_PrivatePeer->Shutdown(blockDurationMs);
    m_QueryClient.Detach();
}

void MasterServerInterface::ReadHostList(NetKit::BitStream& stream)
{
    m_HostList.clear();
    NetKit::DatabaseTable table;
    if (!NetKit::ReadDatabaseTable(stream, table))
    {
        BroadcastMessageToAllGameObjects(kOnMasterServerEvent, MessageData::FromInt(kHostListReceived));
        return;
    }
    for (const NetKit::DatabaseRow& row : table.rows)
    {
        const std::vector<NetKit::DatabaseCell>& cells = row.cells;
        const auto cell = [&cells](int index) -> const NetKit::DatabaseCell& {
            static const NetKit::DatabaseCell kEmpty = [] {
                NetKit::DatabaseCell empty;
                empty.isSet = false;
                return empty;
            }();
            return index < static_cast<int>(cells.size()) ? cells[index] : kEmpty;
        };
        const NetKit::DatabaseCell& address = cell(kFirstHostCell + 5);
        if (!HasText(cell(kFirstHostCell + 1)) || !address.isSet || address.binary.empty() ||
            AsInt(cell(kFirstHostCell + 6)) == 0 || !HasText(cell(kGuidCell)))
        {
            ErrorString("Received malformed data in the host list from the master server\n");
            continue;
        }
        HostData host;
        host.useNat = AsInt(cell(kFirstHostCell));
        host.gameType = m_GameType;
        host.gameName = cell(kFirstHostCell + 1).text;
        host.connectedPlayers = AsInt(cell(kFirstHostCell + 2));
        host.playerLimit = AsInt(cell(kFirstHostCell + 3));
        host.passwordProtected = cell(kFirstHostCell + 4).number != 0.0;
        if (address.binary.size() % kInterfaceAddressSize != 0)
            ErrorStringMsg("Malformed data inside IP information packet. Size was %f", double(address.binary.size()));
        else
            for (size_t slot = 0; slot < address.binary.size(); slot += kInterfaceAddressSize)
            {
                const char* text = reinterpret_cast<const char*>(address.binary.data() + slot);
                const size_t length = strnlen(text, kInterfaceAddressSize);
                if (length == 0)
                    break;
                host.IP.emplace_back(text, length);
            }
        host.port = AsInt(cell(kFirstHostCell + 6));
        host.comment = cell(kFirstHostCell + 7).isSet ? cell(kFirstHostCell + 7).text : std::string();
        host.guid = cell(kGuidCell).text;
        m_HostList.push_back(std::move(host));
        BroadcastMessageToAllGameObjects(kOnMasterServerEvent, MessageData::FromInt(kHostListReceived));
    }
}

// --- packets --------------------------------------------------------------

void MasterServerInterface::Redirect(NetKit::BitStream& stream)
{
    NetKit::SystemAddress master;
    NetKit::SystemAddress facilitator;
    if (!stream.Read(master) || !stream.Read(facilitator))
    {
        ErrorString("Malformed redirect from master server");
        return;
    }
    NetworkManager* manager = GetNetworkManagerPtr();
    if (manager == nullptr)
        return;
    manager->ChangeFacilitator(facilitator);
    manager->SetPreviousMasterServer(m_Address);
    const NetKit::SystemAddress old = m_Address;
    m_Address = master;
    m_ConnectingForRegistration = false;
    m_Registered = false;
    if (manager->GetPeerType() == kServer)
    {
        manager->GetPeer().CloseConnection(old, true);
        manager->LogInfo("Redirecting master server host updates to %s", master.ToString().c_str());
        manager->LogInfo("Changing facilitator location to %s", facilitator.ToString().c_str());
        SendHostUpdate();
        return;
    }
    manager->LogInfo("Redirecting master server host list queries to %s", master.ToString().c_str());
    manager->LogInfo("Changing facilitator location to %s", facilitator.ToString().c_str());
    ShutdownQueries(200);
    QueryHostList(m_GameType);
}

void MasterServerInterface::ProcessPacket(const NetKit::Packet& packet)
{
    if (packet.data.empty())
        return;
    NetworkManager* manager = GetNetworkManagerPtr();
    const auto info = [manager](const std::string& text) {
        if (manager != nullptr)
            manager->LogInfo(text);
    };
    const std::string sender = packet.systemAddress.ToString();
    NetKit::BitStream stream(packet.Bytes(), packet.Length());
    uint8_t id = 0;
    stream.Read(id);
    switch (id)
    {
    case NetKit::kIDConnectionRequestAccepted:
        info(FormatString("Connected to master server at %s", sender.c_str()));
        if (m_ConnectingForRegistration)
        {
            m_ConnectingForRegistration = false;
            const std::string type = m_GameType, name = m_GameName, comment = m_Comment;
            RegisterHost(type, name, comment);
        }
        if (m_QueryWaitingForConnection)
        {
            m_QueryWaitingForConnection = false;
            QueryHostList(m_GameType);
        }
        break;
    case NetKit::kIDConnectionAttemptFailed:
        ErrorStringMsg("Failed to connect to master server at %s", sender.c_str());
        BroadcastMessageToAllGameObjects(kOnFailedToConnectToMasterServer, MessageData::FromInt(id));
        m_ConnectingForRegistration = false;
        m_Registered = false;
        break;
    case NetKit::kIDAlreadyConnected:
        ErrorString("Already connected to the master server, the server probably hasn't cleaned up because of an "
                    "abrupt disconnection.");
        BroadcastMessageToAllGameObjects(kOnFailedToConnectToMasterServer, MessageData::FromInt(id));
        m_QueryWaitingForConnection = false;
        break;
    case NetKit::kIDDisconnectionNotification:
        info("Disconnected from master server");
        BroadcastMessageToAllGameObjects(kOnDisconnectedFromMasterServer, MessageData::FromInt(id));
        m_QueryWaitingForConnection = false;
        break;
    case NetKit::kIDConnectionLost:
        if (manager != nullptr && manager->GetPeerType() == kServer)
        {
            info("Lost connection to master server, reconnecting and resending host info");
            m_ConnectingForRegistration = false;
            m_Registered = false;
            SendHostUpdate();
            break;
        }
        ErrorString("Connection with master server lost");
        BroadcastMessageToAllGameObjects(kOnDisconnectedFromMasterServer, MessageData::FromInt(id));
        m_QueryWaitingForConnection = false;
        break;
    case NetKit::kIDConnectionBanned:
        ErrorString("Temporarily banned from the master server");
        BroadcastMessageToAllGameObjects(kOnFailedToConnectToMasterServer, MessageData::FromInt(id));
        break;
    case NetKit::kIDDatabaseQueryResult:
        info("Incoming host list query response from master server.");
        ReadHostList(stream);
        break;
    case NetKit::kIDDatabaseUnknownTable:
        ErrorString("Unkown game type");
        break;
    case NetKit::kIDDatabaseIncorrectPassword:
        ErrorString("Incorrect master server password");
        break;
    case kMasterServerIdentifier:
    {
        uint32_t identifier = 0;
        if (!stream.Read(identifier))
        {
            ErrorString("Malformed identifier from master server");
            break;
        }
        info(FormatString("Received identifier %u from master server", identifier));
        BroadcastMessageToAllGameObjects(kOnMasterServerEvent, MessageData::FromInt(kRegistrationSucceeded));
        m_RowIdentifier = static_cast<int>(identifier);
        break;
    }
    case kMasterServerRedirect:
        Redirect(stream);
        break;
    case kMasterServerText:
    {
        uint32_t length = 0;
        if (!stream.Read(length) || length > stream.GetNumberOfUnreadBits() / 8)
        {
            ErrorString("Malformed message from master server");
            break;
        }
        std::string text(length, '\0');
        if (length > 0 && stream.ReadBytes(reinterpret_cast<uint8_t*>(text.data()), length))
            LogStringMsg("Message from master server: %s", text.c_str());
        break;
    }
    default:
        ErrorStringMsg("Unknown message from master server (%s) %d", sender.c_str(), id);
        break;
    }
}

// --- update and disconnect ------------------------------------------------

void MasterServerInterface::NetworkUpdate()
{
    const int now = Now();
    if (m_UpdateRate > 0 && m_Registered && now - m_LastUpdateTime > m_UpdateRate && m_GameName.size() > 1 &&
        !m_ConnectingForRegistration)
        SendHostUpdate();
    if (!m_PrivatePeer->IsActive())
        return;
    if (!m_Registered && !m_ConnectingForRegistration && now - m_LastQueryTime > kIdlePeerSeconds)
    {
        m_PrivatePeer->Shutdown(50);
        return;
    }
    while (std::unique_ptr<NetKit::Packet> packet = m_PrivatePeer->Receive())
    {
        ProcessPacket(*packet);
        m_PrivatePeer->DeallocatePacket(std::move(packet));
    }
}

void MasterServerInterface::Disconnect()
{
    m_PrivatePeer->Shutdown(100);
    m_HostList.clear();
    m_Address = NetKit::SystemAddress();
    m_Address.port = kDefaultPort;
    m_GameType.clear();
    m_GameName.clear();
    m_Comment.clear();
    m_RowIdentifier = -1;
    m_ConnectingForRegistration = false;
    m_QueryWaitingForConnection = false;
    m_Registered = false;
    m_UpdateRate = kDefaultUpdateRate;
    m_DedicatedServer = false;
}
