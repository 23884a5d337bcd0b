// The outside services of a networked game on loopback, stood in for by the
// test: the master server, the NAT facilitator, the relay server and the
// connection tester; pings and connecting by an address list.

#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include "Platform/NetKit/Handshake.h"
#include "Platform/NetKit/PasswordExchange.h"
#include "Runtime/Network/NetworkUtility.h"
#include "Tests/Scenarios/NetworkScenarioFixture.h"
#include "Tests/Scenarios/TestConnectionTester.h"
#include "Tests/Scenarios/TestFacilitator.h"
#include "Tests/Scenarios/TestMasterServer.h"
#include "Tests/Scenarios/TestRelay.h"
#include "Tests/Support/FreeUdpPort.h"

namespace
{
// A UDP socket of the test on 127.0.0.1 at the port (any when 0); -1 when it could not be had.
int BoundUdpSocket(uint16_t port)
{
    const int socketFD = socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (socketFD >= 0 && bind(socketFD, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0)
    {
        close(socketFD);
        return -1;
    }
    return socketFD;
}

// The next datagram on the socket within ms, with its sender; empty when none came.
std::vector<uint8_t> ReceiveDatagram(int socketFD, int ms, sockaddr_in& from)
{
    pollfd waiting = {socketFD, POLLIN, 0};
    if (poll(&waiting, 1, ms) != 1)
        return {};
    std::vector<uint8_t> data(2048);
    socklen_t length = sizeof(from);
    const ssize_t got = recvfrom(socketFD, data.data(), data.size(), 0, reinterpret_cast<sockaddr*>(&from), &length);
    data.resize(got > 0 ? static_cast<size_t>(got) : 0);
    return data;
}
} // namespace

TEST_F(NetworkScenarioTest, AHostRegisteredWithTheMasterServerIsListedAndJoinedThroughIt)
{
    InterfaceAddresses addresses;
    if (GetInterfaceAddresses(addresses) == 0)
        GTEST_SKIP() << "hosts register their interface addresses, and this machine has none but loopback";
    const int masterPort = FreeUdpPort();
    TestMasterServer master(static_cast<uint16_t>(masterPort));
    ASSERT_TRUE(master.IsRunning());
    const int port = FreeUdpPort();
    const nlohmann::json masterServerInterface = {{{"id", 17}, {"class", "MasterServerInterface"}}};
    const std::string host =
        MakeRoleBundle("host", {"MasterHost"}, {{{"int", port}}, {{"int", masterPort}}, {{"int", 0}}}, 0, 0,
                       nlohmann::json::object(), masterServerInterface);
    const std::string client = MakeRoleBundle("client", {"MasterClient"}, {{{"int", masterPort}}, {{"int", 0}}}, 0,
                                              0, nlohmann::json::object(), masterServerInterface);
    auto hostRun = StartPlayer(host, 1500);
    auto clientRun = StartPlayer(client, 1200);
    const ProcessResult clientResult = clientRun.get();
    const ProcessResult hostResult = hostRun.get();

    EXPECT_EQ(hostResult.exitStatus, 0) << hostResult.Text();
    EXPECT_TRUE(hostResult.Has("master server 127.0.0.1:" + std::to_string(masterPort))) << hostResult.Text();
    EXPECT_TRUE(hostResult.Has("host OnMasterServerEvent RegistrationSucceeded")) << hostResult.Text();
    EXPECT_TRUE(hostResult.Has("host OnPlayerConnected 1")) << hostResult.Text();

    EXPECT_EQ(clientResult.exitStatus, 0) << clientResult.Text();
    EXPECT_TRUE(clientResult.Has("client OnMasterServerEvent HostListReceived, 1 hosts")) << clientResult.Text();
    // One player slot more than the connections, for the host itself.
    EXPECT_TRUE(clientResult.Has("host \"Loopback game\" of ZorvoScenario, 1/5 players, nat False, password False, "
                                 "comment \"two players at most\", " +
                                 std::to_string(GetInterfaceAddresses(addresses)) + " addresses, port " +
                                 std::to_string(port) + ", guid set True"))
        << clientResult.Text();
    EXPECT_TRUE(clientResult.Has("client connect NoError, nat False")) << clientResult.Text();
    EXPECT_TRUE(clientResult.Has("client OnConnectedToServer as player 1")) << clientResult.Text();
}

TEST_F(NetworkScenarioTest, AHostBehindNatIsJoinedByGuidThroughTheFacilitator)
{
    InterfaceAddresses addresses;
    if (GetInterfaceAddresses(addresses) == 0)
        GTEST_SKIP() << "hosts register their interface addresses, and this machine has none but loopback";
    const int masterPort = FreeUdpPort();
    TestMasterServer master(static_cast<uint16_t>(masterPort));
    const int facilitatorPort = FreeUdpPort();
    TestFacilitator facilitator(static_cast<uint16_t>(facilitatorPort));
    ASSERT_TRUE(master.IsRunning() && facilitator.IsRunning());
    const int port = FreeUdpPort();
    const nlohmann::json masterServerInterface = {{{"id", 17}, {"class", "MasterServerInterface"}}};
    const std::string host =
        MakeRoleBundle("host", {"MasterHost"}, {{{"int", port}}, {{"int", masterPort}}, {{"int", facilitatorPort}}},
                       0, 0, nlohmann::json::object(), masterServerInterface);
    const std::string client =
        MakeRoleBundle("client", {"MasterClient"}, {{{"int", masterPort}}, {{"int", facilitatorPort}}}, 0, 0,
                       nlohmann::json::object(), masterServerInterface);
    auto hostRun = StartPlayer(host, 1500);
    auto clientRun = StartPlayer(client, 1200);
    const ProcessResult clientResult = clientRun.get();
    const ProcessResult hostResult = hostRun.get();

    EXPECT_EQ(hostResult.exitStatus, 0) << hostResult.Text();
    EXPECT_TRUE(hostResult.Has("host start NoError, nat True")) << hostResult.Text();
    EXPECT_TRUE(hostResult.Has("host OnMasterServerEvent RegistrationSucceeded")) << hostResult.Text();
    EXPECT_TRUE(hostResult.Has("host OnPlayerConnected 1")) << hostResult.Text();

    EXPECT_EQ(clientResult.exitStatus, 0) << clientResult.Text();
    EXPECT_TRUE(clientResult.Has("host \"Loopback game\" of ZorvoScenario, 1/5 players, nat True, password False, "
                                 "comment \"two players at most\", " +
                                 std::to_string(GetInterfaceAddresses(addresses)) + " addresses, port " +
                                 std::to_string(port) + ", guid set True"))
        << clientResult.Text();
    // The GUID path: the connect goes to the facilitator, with NAT on.
    EXPECT_TRUE(clientResult.Has("client connect NoError, nat True")) << clientResult.Text();
    EXPECT_TRUE(clientResult.Has("client OnConnectedToServer as player 1")) << clientResult.Text();
}

TEST_F(NetworkScenarioTest, APingToLoopbackReportsATimeAndAPolicyPrefetchWithoutAPolicyIsRefused)
{
    const std::string bundle = MakeRoleBundle("utilities", {"NetUtilities"}, {{{"string", "127.0.0.1"}}});
    const ProcessResult result = StartPlayer(bundle, 600).get();

    EXPECT_EQ(result.exitStatus, 0) << result.Text();
    EXPECT_TRUE(result.Has(std::string("public address ") + (HavePublicAddress() ? "True" : "False") +
                           ", local address " + GetLocalIP()))
        << result.Text();
    EXPECT_TRUE(result.Has("prefetch refused: The socket policy assembly is not available.")) << result.Text();
    EXPECT_TRUE(result.Has("ping 127.0.0.1 started")) << result.Text();
    EXPECT_TRUE(result.Has("ping 127.0.0.1 done, answered True, under a second True")) << result.Text();
    // A destroyed ping no longer reads its record.
    EXPECT_TRUE(result.Has("destroyed ping done False, time -1, ip \"\"")) << result.Text();
}

TEST_F(NetworkScenarioTest, TheConnectionTesterFindsTheNatTypeAndReachesAPublicServer)
{
    const int testerPort = FreeUdpPort();
    constexpr uint8_t kPortRestrictedNat = 3;
    TestConnectionTester tester(static_cast<uint16_t>(testerPort), kPortRestrictedNat);
    ASSERT_TRUE(tester.IsRunning());
    const int port = FreeUdpPort();
    const std::string bundle = MakeRoleBundle("tester", {"NetTester"}, {{{"int", port}}, {{"int", testerPort}}});
    const ProcessResult result = StartPlayer(bundle, 1200).get();

    EXPECT_EQ(result.exitStatus, 0) << result.Text();
    EXPECT_TRUE(result.Has("tester at 127.0.0.1:" + std::to_string(testerPort))) << result.Text();
    EXPECT_TRUE(result.Has("NAT test started Undetermined")) << result.Text();
    // A finished result stands until a test is forced.
    EXPECT_TRUE(result.Has("NAT test NatPortRestricted, asked again NatPortRestricted")) << result.Text();
    EXPECT_TRUE(result.Has("chosen test started Undetermined")) << result.Text();
    // The last interface address decides which test runs; a public one has the tester connect back.
    EXPECT_TRUE(result.Has(HavePublicAddress() ? "chosen test PublicAddressReachable" : "chosen test NatPortRestricted"))
        << result.Text();
}

TEST_F(NetworkScenarioTest, AnAddressListConnectsToTheAddressThatAnswers)
{
    const int port = FreeUdpPort();
    const std::string server = MakeRoleBundle("server", {"NetServer"}, ServerFields(port, "", 1));
    const std::string client = MakeRoleBundle("client", {"NetAddressListClient"}, {{{"int", port}}});
    auto serverRun = StartPlayer(server, 900);
    const ProcessResult clientResult = StartPlayer(client, 600).get();
    const ProcessResult serverResult = serverRun.get();

    EXPECT_EQ(clientResult.exitStatus, 0) << clientResult.Text();
    EXPECT_TRUE(clientResult.Has("address list connect NoError")) << clientResult.Text();
    EXPECT_TRUE(clientResult.Has("address list OnConnectedToServer on port " + std::to_string(port)))
        << clientResult.Text();
    EXPECT_TRUE(serverResult.Has("OnPlayerConnected 1 from 127.0.0.1, 1 connected")) << serverResult.Text();
}

// A client connecting by an address list takes a pong only from an address it
// pinged: a stranger's pong, arriving first, is reported and ignored, and the
// client connects where the pinged address answered.
TEST_F(NetworkScenarioTest, AnAddressListClientIgnoresAPongFromAnAddressItDidNotPing)
{
    const uint16_t port = static_cast<uint16_t>(FreeUdpPort());
    const int pinged = BoundUdpSocket(port);
    const int stranger = BoundUdpSocket(0);
    ASSERT_GE(pinged, 0);
    ASSERT_GE(stranger, 0);
    const std::string client = MakeRoleBundle("client", {"NetAddressListClient"}, {{{"int", port}}});
    auto clientRun = StartPlayer(client, 300);

    sockaddr_in from{};
    std::vector<uint8_t> pong = ReceiveDatagram(pinged, 20000, from);
    ASSERT_EQ(pong.size(), 17u);
    // The kind after the eight bytes of magic: a pong, with the ping's time.
    pong[8] = 2;
    ASSERT_EQ(sendto(stranger, pong.data(), pong.size(), 0, reinterpret_cast<const sockaddr*>(&from), sizeof(from)),
              17);
    usleep(300000);
    ASSERT_EQ(sendto(pinged, pong.data(), pong.size(), 0, reinterpret_cast<const sockaddr*>(&from), sizeof(from)),
              17);
    // The client's connection attempt goes to the pinged address, not to the stranger.
    sockaddr_in attemptFrom{}, strangerFrom{};
    const std::vector<uint8_t> attempt = ReceiveDatagram(pinged, 20000, attemptFrom);
    // Not a ping but the kit's connect.
    EXPECT_FALSE(attempt.empty() || attempt.size() == pong.size());
    EXPECT_EQ(attemptFrom.sin_port, from.sin_port);
    EXPECT_TRUE(ReceiveDatagram(stranger, 0, strangerFrom).empty());
    close(pinged);
    close(stranger);
    const ProcessResult clientResult = clientRun.get();

    EXPECT_EQ(clientResult.exitStatus, 0) << clientResult.Text();
    EXPECT_TRUE(clientResult.Has("address list connect NoError")) << clientResult.Text();
    EXPECT_NE(clientResult.Text().find(", which was not pinged, ignored."), std::string::npos) << clientResult.Text();
}

TEST_F(NetworkScenarioTest, TwoPlayersTalkThroughTheRelayServer)
{
    const int relayPort = FreeUdpPort();
    constexpr uint16_t kGrantedPort = 40123;
    const std::string proxyPassword = "relay key 42";
    TestRelay relay(static_cast<uint16_t>(relayPort), kGrantedPort, proxyPassword);
    ASSERT_TRUE(relay.IsRunning());
    // The view observes its own game object's transform, delta-compressed.
    const nlohmann::json view = {{"observed", kFirstLevelObjectID + 1}, {"stateSynchronization", 1}};
    const auto fields = [&](int role, const std::string& password, const std::string& connect = "door word") {
        return nlohmann::json{{{"int", role}},          {{"int", relayPort}},      {{"int", kGrantedPort}},
                              {{"string", password}}, {{"string", connect}}};
    };
    const std::string server = MakeRoleBundle("server", {"NetRelayPeer"}, fields(0, proxyPassword), 1, 0, view);
    const std::string client = MakeRoleBundle("client", {"NetRelayPeer"}, fields(1, proxyPassword), 1, 0, view);
    const std::string stranger = MakeRoleBundle("stranger", {"NetRelayPeer"}, fields(1, "guess"), 1, 0, view);
    // It knows the relay server's password but not the game server's.
    const std::string intruder =
        MakeRoleBundle("intruder", {"NetRelayPeer"}, fields(1, proxyPassword, "door guess"), 1, 0, view);
    auto serverRun = StartPlayer(server, 1200);
    const ProcessResult strangerResult = StartPlayer(stranger, 600).get();
    auto intruderRun = StartPlayer(intruder, 300);
    const ProcessResult clientResult = StartPlayer(client, 900).get();
    const ProcessResult intruderResult = intruderRun.get();
    const ProcessResult serverResult = serverRun.get();

    EXPECT_EQ(serverResult.exitStatus, 0) << serverResult.Text();
    EXPECT_TRUE(serverResult.Has("proxy 127.0.0.1:" + std::to_string(relayPort) + ", use proxy True"))
        << serverResult.Text();
    EXPECT_TRUE(serverResult.Has("server start NoError")) << serverResult.Text();
    EXPECT_TRUE(serverResult.Has("unassigned AllocatedID: 0, view of empty information null True"))
        << serverResult.Text();
    EXPECT_GE(serverResult.FindPrefix("No NetworkView is assigned to this NetworkMessageInfo object."), 0)
        << serverResult.Text();
    // Player -2 is this server as the relay server shows it.
    EXPECT_TRUE(serverResult.Has("OnServerInitialized -2 at 127.0.0.1:" + std::to_string(kGrantedPort)))
        << serverResult.Text();
    EXPECT_GE(serverResult.FindPrefix("Registering new proxied client 127.0.0.1:"), 0) << serverResult.Text();
    EXPECT_TRUE(serverResult.Has("OnPlayerConnected 1")) << serverResult.Text();
    EXPECT_TRUE(serverResult.Has("Ask 'question from 1' from 1")) << serverResult.Text();
    EXPECT_TRUE(serverResult.Has("OnPlayerDisconnected 1")) << serverResult.Text();
    // At full detail: the answer to the relayed player alone, and the object's state as it goes through the relay.
    EXPECT_GE(serverResult.FindPrefix("Server sending specific target RPC 'Answer' to 127.0.0.1:"), 0)
        << serverResult.Text();
    EXPECT_GE(serverResult.FindPrefix("Sending initial state relay message through proxy, destination is 127.0.0.1:"),
              0)
        << serverResult.Text();
    EXPECT_GE(serverResult.FindPrefix("Sending state update relay message through proxy, destination is 127.0.0.1:"),
              0)
        << serverResult.Text();

    // A wrong proxy password is refused by the relay server itself.
    EXPECT_TRUE(strangerResult.Has("OnFailedToConnect InvalidPassword")) << strangerResult.Text();
    EXPECT_TRUE(strangerResult.Has("The proxy server is using a password and has refused our connection because we "
                                   "did not set it correctly."))
        << strangerResult.Text();

    // A wrong connect password is refused by the game server behind the relay server.
    EXPECT_EQ(intruderResult.exitStatus, 0) << intruderResult.Text();
    EXPECT_TRUE(intruderResult.Has("client connect NoError")) << intruderResult.Text();
    EXPECT_EQ(intruderResult.Text().find("OnConnectedToServer"), std::string::npos) << intruderResult.Text();
    EXPECT_EQ(serverResult.Count("OnPlayerConnected 1"), 1) << serverResult.Text();
    EXPECT_FALSE(serverResult.Has("OnPlayerConnected 2")) << serverResult.Text();
    EXPECT_NE(serverResult.Text().find("refused: it did not give the server's password."), std::string::npos)
        << serverResult.Text();
    // Nor does the relay server get in by replaying the proofs of its clients, the one that knows the password too.
    EXPECT_GE(serverResult.Count("Relayed client " + relay.Phantom().ToString() +
                                 " refused: it did not give the server's password."),
              1)
        << serverResult.Text();

    EXPECT_EQ(clientResult.exitStatus, 0) << clientResult.Text();
    EXPECT_TRUE(clientResult.Has("client connect NoError")) << clientResult.Text();
    EXPECT_TRUE(clientResult.Has("Sending init req. to 127.0.0.1:" + std::to_string(kGrantedPort) +
                                 ", relayed through proxy"))
        << clientResult.Text();
    EXPECT_TRUE(clientResult.Has("OnConnectedToServer as player 1")) << clientResult.Text();
    EXPECT_TRUE(clientResult.Has("Performing proxied RPC 'Ask' to server 127.0.0.1:" + std::to_string(relayPort)))
        << clientResult.Text();
    EXPECT_TRUE(clientResult.Has("Greet 'welcome through the relay' from 0")) << clientResult.Text();
    EXPECT_TRUE(clientResult.Has("Answer 'answer to 1' from 0")) << clientResult.Text();
    EXPECT_TRUE(clientResult.Has("client sees the object at (2.0, 0.5, 1.0)")) << clientResult.Text();

    // The relay server saw nothing of the connect password: the client proved it to the server over the relay.
    EXPECT_TRUE(relay.GetLastConnectPassword().empty()) << relay.GetLastConnectPassword();
    EXPECT_GT(relay.GetForwardedCount(), 2);
    // Neither password appears in any log.
    for (const ProcessResult* result : {&serverResult, &clientResult, &strangerResult, &intruderResult})
    {
        EXPECT_EQ(result->Text().find(proxyPassword), std::string::npos) << result->Text();
        EXPECT_EQ(result->Text().find("door word"), std::string::npos) << result->Text();
        EXPECT_EQ(result->Text().find("door guess"), std::string::npos) << result->Text();
    }
}

// A relay server that answers a client's join itself, posing as the server
// with a guessed password, is refused by the client, and what the client sent
// it confirms no word, the right one included.
TEST_F(NetworkScenarioTest, AClientPlayerRefusesARelayServerPosingAsItsServerAndGivesItNothingToGuessAgainst)
{
    const int relayPort = FreeUdpPort();
    constexpr uint16_t kPosedPort = 40124;
    TestRelay relay(static_cast<uint16_t>(relayPort), kPosedPort, "relay key");
    ASSERT_TRUE(relay.IsRunning());
    relay.PoseAsServer("door guess");
    const std::string client =
        MakeRoleBundle("client", {"NetRelayPeer"},
                       {{{"int", 1}}, {{"int", relayPort}}, {{"int", kPosedPort}}, {{"string", "relay key"}},
                        {{"string", "door word"}}});
    const ProcessResult result = StartPlayer(client, 300).get();

    EXPECT_EQ(result.exitStatus, 0) << result.Text();
    EXPECT_TRUE(result.Has("client connect NoError")) << result.Text();
    EXPECT_TRUE(result.Has("OnFailedToConnect ConnectionFailed")) << result.Text();
    EXPECT_NE(result.Text().find("behind the proxy server did not prove that it knows the password"),
              std::string::npos)
        << result.Text();
    EXPECT_EQ(result.Text().find("OnConnectedToServer"), std::string::npos) << result.Text();

    const std::vector<uint8_t> harvested = relay.GetHarvestedProof();
    const std::vector<uint8_t> nonce = relay.GetPosedNonce();
    ASSERT_EQ(harvested.size(), NetKit::kShareSize + NetKit::kProofSize);
    ASSERT_EQ(nonce.size(), NetKit::kNonceSize);
    for (const char* word : {"door word", "door guess"})
    {
        NetKit::PasswordExchange guess;
        ASSERT_TRUE(guess.Start(word, nonce.data(), nonce.size()));
        const bool confirmed = guess.Finish(harvested.data(), NetKit::HandshakeSide::kAcceptor) &&
                               guess.Confirms(NetKit::HandshakeSide::kConnector, harvested.data() + NetKit::kShareSize);
        EXPECT_FALSE(confirmed) << word;
    }
}
