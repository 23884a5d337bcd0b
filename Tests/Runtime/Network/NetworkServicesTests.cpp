#include "Runtime/Network/MasterServerInterface.h"

#include "Platform/NetKit/BitStream.h"
#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/Network/ConnectionTester.h"
#include "Runtime/Network/NetworkManager.h"
#include "Tests/Support/ClassStartUp.h"
#include "Tests/Support/LogRecorder.h"

#include <gtest/gtest.h>

#include <cstring>

namespace
{
// A reply row: the master server's four cells, the host's eight, its GUID.
std::vector<NetKit::DatabaseCell> HostRow(const std::string& name, std::vector<uint8_t> addresses, double port,
                                          const std::string& guid)
{
    const auto cell = [](uint8_t type) {
        NetKit::DatabaseCell made;
        made.type = type;
        return made;
    };
    std::vector<NetKit::DatabaseCell> cells(4, cell(NetKit::kCellNumeric));
    NetKit::DatabaseCell nat = cell(NetKit::kCellNumeric);
    nat.number = 1;
    cells.push_back(nat);
    NetKit::DatabaseCell gameName = cell(NetKit::kCellString);
    gameName.text = name;
    cells.push_back(gameName);
    NetKit::DatabaseCell players = cell(NetKit::kCellNumeric);
    players.number = 2;
    cells.push_back(players);
    NetKit::DatabaseCell limit = cell(NetKit::kCellNumeric);
    limit.number = 9;
    cells.push_back(limit);
    NetKit::DatabaseCell password = cell(NetKit::kCellNumeric);
    password.number = 1;
    cells.push_back(password);
    NetKit::DatabaseCell address = cell(NetKit::kCellBinary);
    address.binary = std::move(addresses);
    cells.push_back(address);
    NetKit::DatabaseCell portCell = cell(NetKit::kCellNumeric);
    portCell.number = port;
    cells.push_back(portCell);
    NetKit::DatabaseCell comment = cell(NetKit::kCellString);
    comment.text = "hello";
    cells.push_back(comment);
    NetKit::DatabaseCell guidCell = cell(NetKit::kCellString);
    guidCell.text = guid;
    cells.push_back(guidCell);
    return cells;
}

std::vector<uint8_t> Slots(std::initializer_list<const char*> texts)
{
    std::vector<uint8_t> bytes;
    for (const char* text : texts)
    {
        uint8_t slot[16] = {};
        std::memcpy(slot, text, std::strlen(text));
        bytes.insert(bytes.end(), slot, slot + sizeof(slot));
    }
    return bytes;
}

class NetworkServicesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ResetObjectSystemForTests();
        RegisterClass_NetworkManager();
        RegisterClass_MasterServerInterface();
        StartRegisteredClasses();
        RecordObjectMainThread();
        m_Manager = static_cast<NetworkManager*>(
            CreateObjectFromClassID(NetworkManager::kClassID, 0, kMemBaseObject, CreateLocked));
        m_Manager->Reset();
        SetManagerInContext(ManagerContext::kNetworkManager, m_Manager);
        m_MasterServer = static_cast<MasterServerInterface*>(
            CreateObjectFromClassID(MasterServerInterface::kClassID, 0, kMemBaseObject, CreateLocked));
        m_MasterServer->Reset();
        SetManagerInContext(ManagerContext::kMasterServerInterface, m_MasterServer);
        m_Address.SetBinaryAddress("127.0.0.1");
        m_Address.port = 23466;
        m_MasterServer->SetAddress(m_Address);
    }

    void TearDown() override
    {
        SetManagerInContext(ManagerContext::kMasterServerInterface, nullptr);
        SetManagerInContext(ManagerContext::kNetworkManager, nullptr);
        DeleteAllObjects();
        Object::CallClassCleanupFunctions();
        ResetObjectSystemForTests();
    }

    // A packet from the facilitator, or from another peer.
    void SendFrom(const NetKit::SystemAddress& sender, const std::vector<uint8_t>& bytes)
    {
        auto packet = std::make_unique<NetKit::Packet>();
        packet->systemAddress = sender;
        packet->data = bytes;
        m_Manager->ReceivePacket(std::move(packet));
    }

    // A query reply with these rows, as if the master server sent it on the game's peer.
    void Reply(const std::vector<std::vector<NetKit::DatabaseCell>>& rows)
    {
        NetKit::DatabaseTable table;
        for (const NetKit::DatabaseCell& cell : rows.front())
            table.columns.push_back({"", cell.type});
        for (const auto& cells : rows)
            table.rows.push_back({1, cells});
        NetKit::BitStream stream;
        stream.Write(static_cast<uint8_t>(NetKit::kIDDatabaseQueryResult));
        NetKit::WriteDatabaseTable(stream, table);
        Send(std::vector<uint8_t>(stream.GetData(), stream.GetData() + stream.GetNumberOfBytesUsed()));
    }

    void Send(const std::vector<uint8_t>& bytes)
    {
        auto packet = std::make_unique<NetKit::Packet>();
        packet->systemAddress = m_Address;
        packet->data = bytes;
        m_Manager->ReceivePacket(std::move(packet));
    }

    NetworkManager* m_Manager = nullptr;
    MasterServerInterface* m_MasterServer = nullptr;
    NetKit::SystemAddress m_Address;
};
} // namespace

TEST_F(NetworkServicesTest, AReplyRowBecomesAHostWithItsAddressesUpToTheFirstEmptySlot)
{
    m_MasterServer->QueryHostList("Race");
    Reply({HostRow("Game", Slots({"10.0.0.2", "", "10.0.0.3"}), 25000, "42")});
    const std::vector<HostData> hosts = m_MasterServer->PollHostList();
    ASSERT_EQ(hosts.size(), 1u);
    const HostData& host = hosts[0];
    EXPECT_EQ(host.useNat, 1);
    EXPECT_EQ(host.gameType, "Race");
    EXPECT_EQ(host.gameName, "Game");
    EXPECT_EQ(host.connectedPlayers, 2);
    EXPECT_EQ(host.playerLimit, 9);
    EXPECT_TRUE(host.passwordProtected);
    EXPECT_EQ(host.IP, std::vector<std::string>({"10.0.0.2"}));
    EXPECT_EQ(host.port, 25000);
    EXPECT_EQ(host.comment, "hello");
    EXPECT_EQ(host.guid, "42");
}

TEST_F(NetworkServicesTest, MalformedRowsAreSkippedAndABadAddressCellLeavesNoAddresses)
{
    LogRecorder log;
    m_MasterServer->QueryHostList("Race");
    Reply({
        HostRow("", Slots({"10.0.0.2"}), 25000, "1"),         // no game name
        HostRow("Game", {}, 25000, "2"),                      // no addresses
        HostRow("Game", Slots({"10.0.0.2"}), 0, "3"),         // no port
        HostRow("Game", Slots({"10.0.0.2"}), 25000, ""),      // no GUID
        HostRow("Odd", {'1', '0', '.', '0'}, 25000, "5"),     // 4 bytes of address
        HostRow("Big", Slots({"10.0.0.2"}), 1e300, "6"),      // a port no int holds
    });
    const std::vector<HostData> hosts = m_MasterServer->PollHostList();
    ASSERT_EQ(hosts.size(), 1u);
    EXPECT_EQ(hosts[0].gameName, "Odd");
    EXPECT_TRUE(hosts[0].IP.empty());
    EXPECT_EQ(log.Count("Received malformed data in the host list from the master server\n"), 5u);
    EXPECT_EQ(log.Count("Malformed data inside IP information packet. Size was 4.000000"), 1u);
}

TEST_F(NetworkServicesTest, AnUnreadableReplyEmptiesTheList)
{
    m_MasterServer->QueryHostList("Race");
    Reply({HostRow("Game", Slots({"10.0.0.2"}), 25000, "42")});
    ASSERT_EQ(m_MasterServer->PollHostList().size(), 1u);
    Send({NetKit::kIDDatabaseQueryResult, 0xFF, 0xFF});
    EXPECT_TRUE(m_MasterServer->PollHostList().empty());
}

TEST_F(NetworkServicesTest, TheIdentifierTextsAndMalformedMessagesAreHandledByTheirLengths)
{
    LogRecorder log;
    Send({kMasterServerIdentifier, 0, 0, 1, 2});
    EXPECT_EQ(m_MasterServer->GetRowIdentifier(), 258);
    Send({kMasterServerIdentifier, 0, 0});
    EXPECT_EQ(m_MasterServer->GetRowIdentifier(), 258);
    Send({kMasterServerText, 0, 0, 0, 2, 'h', 'i'});
    EXPECT_EQ(log.Count("Message from master server: hi"), 1u);
    // A length of 0 logs nothing; one beyond the message is refused.
    Send({kMasterServerText, 0, 0, 0, 0});
    Send({kMasterServerText, 0x7F, 0xFF, 0xFF, 0xFF, 'x'});
    EXPECT_EQ(log.Containing("Message from master server").size(), 1u);
    EXPECT_EQ(log.Count("Malformed message from master server"), 1u);
    Send({kMasterServerRedirect, 1, 2});
    EXPECT_EQ(log.Count("Malformed redirect from master server"), 1u);
    Send({250});
    EXPECT_EQ(log.Count("Unknown message from master server (127.0.0.1:23466) 250"), 1u);
}

TEST_F(NetworkServicesTest, RegistrationNeedsAGameTypeAGameNameAndARunningServer)
{
    LogRecorder log;
    m_MasterServer->RegisterHost("", "Game", "");
    m_MasterServer->RegisterHost("Race", "", "");
    m_MasterServer->RegisterHost("Race", "Game", "");
    EXPECT_EQ(log.Count("Empty game type given during host registration, aborting"), 1u);
    EXPECT_EQ(log.Count("Empty game name given during host registration, aborting"), 1u);
    EXPECT_EQ(log.Count("It's not possible to register a host until it is running."), 1u);
    m_MasterServer->QueryHostList("");
    EXPECT_EQ(log.Count("Empty game type given in QueryHostList(), aborting query."), 1u);
}

TEST(ConnectionTester, TheKitsNatTypesMapToTheirResults)
{
    const int expected[] = {kPublicAddressReachable, kNatFullCone, kNatAddressRestricted, kNatPortRestricted,
                            kNatSymmetric, kTesterError, kTesterError};
    const int natTypes[] = {0, 1, 2, 3, 4, 5, -1};
    for (size_t i = 0; i < std::size(natTypes); ++i)
        EXPECT_EQ(ConnectionTester::NatTypeResult(natTypes[i]), expected[i]) << natTypes[i];
}

TEST_F(NetworkServicesTest, OnlyTheFacilitatorSpeaksForAPunchthrough)
{
    NetKit::SystemAddress facilitator;
    facilitator.SetBinaryAddress("127.0.0.1");
    facilitator.port = 50005;
    m_Manager->SetFacilitatorAddress(facilitator);
    NetKit::SystemAddress stranger = facilitator;
    stranger.port = 4000;
    LogRecorder log;
    const std::vector<uint8_t> notConnected = {NetKit::kIDNatTargetNotConnected, 0, 0, 0, 0, 0, 0, 0, 7};
    SendFrom(stranger, notConnected);
    EXPECT_EQ(log.Count("Dropped a NAT punchthrough answer from 127.0.0.1:4000, which is not the facilitator"), 1u);
    SendFrom(facilitator, notConnected);
    EXPECT_EQ(log.Count("NAT target 7 not connected to NAT facilitator 127.0.0.1:50005\n"), 1u);
    SendFrom(facilitator, {NetKit::kIDNatTargetConnectionLost, 0, 0});
    EXPECT_EQ(log.Count("Malformed NAT punchthrough answer from 127.0.0.1:50005"), 1u);
    // A failure this peer did not start is only reported.
    SendFrom(facilitator, {NetKit::kIDNatPunchthroughFailed, 0x00});
    EXPECT_EQ(log.Containing("Receiving NAT punchthrough attempt from target").size(), 1u);
    SendFrom(facilitator, {NetKit::kIDNatPunchthroughFailed, 0x80});
    EXPECT_EQ(log.Containing("Initiating NAT punchthrough attempt to target").size(), 1u);
}
