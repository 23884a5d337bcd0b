// A server with a password behind a relay server: a relayed client joins only
// by the password exchange of that join, the server proving the password in
// turn, and wrong proofs count against its host as wrong passwords of direct
// clients do.

#include "Platform/NetKit/Handshake.h"
#include "Platform/NetKit/HandshakeLimits.h"
#include "Platform/NetKit/KitClock.h"
#include "Platform/NetKit/PasswordExchange.h"
#include "Tests/Runtime/Network/NetworkManagerFixture.h"
#include "Tests/Support/LogRecorder.h"

#include <functional>

namespace
{
constexpr uint8_t kChallenge = 137;
constexpr uint8_t kProof = 138;
// 134, the client's address.
constexpr size_t kToClientHeaderSize = 7;

constexpr uint8_t kServerProof = 139;
constexpr size_t kChallengeSize = NetKit::kNonceSize + NetKit::kShareSize;

// A client's answer to the challenge (the server's nonce and share): its share and its confirmation.
std::vector<uint8_t> Answer(const std::vector<uint8_t>& challenge, const std::string& password,
                            NetKit::PasswordExchange& exchange)
{
    if (challenge.size() != kChallengeSize || !exchange.Start(password, challenge.data(), NetKit::kNonceSize) ||
        !exchange.Finish(challenge.data() + NetKit::kNonceSize, NetKit::HandshakeSide::kConnector))
        return {};
    uint8_t proof[NetKit::kProofSize];
    exchange.Confirm(NetKit::HandshakeSide::kConnector, proof);
    std::vector<uint8_t> answer = {kProof};
    answer.insert(answer.end(), exchange.Share(), exchange.Share() + NetKit::kShareSize);
    answer.insert(answer.end(), proof, proof + sizeof(proof));
    return answer;
}

std::vector<uint8_t> Answer(const std::vector<uint8_t>& challenge, const std::string& password)
{
    NetKit::PasswordExchange exchange;
    return Answer(challenge, password, exchange);
}

// The test speaks for the relay server, whose clients it makes up.
class RelayedJoinTest : public NetworkManagerTest
{
protected:
    void SetUp() override
    {
        NetworkManagerTest::SetUp();
        ASSERT_TRUE(m_Relay.Startup(4, 1, 0));
        m_Relay.SetMaximumIncomingConnections(2);
        m_Manager->SetUseProxy(true);
        m_Manager->SetProxyAddress(Loopback(m_Relay.GetInternalID().port));
        m_Manager->SetIncomingPassword("sesame");
        ASSERT_EQ(m_Manager->InitializeServer(4, 0, false), kNoError);
        ASSERT_FALSE(Await([](const std::vector<uint8_t>& message) { return message[0] == 136; }).empty());
    }

    void TearDown() override
    {
        m_Manager->Disconnect(0, true);
        NetworkManagerTest::TearDown();
    }

    // Both peers run until done() or five seconds pass.
    bool PumpUntil(const std::function<bool()>& done)
    {
        for (uint64_t end = NetKit::GetTimeMS() + 5000; NetKit::GetTimeMS() < end;)
        {
            m_Manager->NetworkUpdate();
            while (auto packet = m_Relay.Receive())
            {
                m_Server = packet->systemAddress;
                m_Received.push_back(packet->data);
            }
            if (done())
                return true;
        }
        return false;
    }

    // The next message the relay server gets that matches; empty when none comes.
    std::vector<uint8_t> Await(const std::function<bool(const std::vector<uint8_t>&)>& match)
    {
        std::vector<uint8_t> found;
        PumpUntil([&] {
            for (auto it = m_Received.begin(); it != m_Received.end(); ++it)
                if (!it->empty() && match(*it))
                {
                    found = *it;
                    m_Received.erase(it);
                    return true;
                }
            return false;
        });
        return found;
    }

    void Forward(const NetKit::SystemAddress& client, const std::vector<uint8_t>& message)
    {
        const std::vector<uint8_t> relayed = Relayed(client, message);
        m_Relay.Send(relayed.data(), relayed.size(), NetKit::kHighPriority, NetKit::kReliableOrdered, 0, m_Server,
                     false);
        m_Relay.Flush();
    }

    // The next message of the ID the server sends the relayed client, without its ID; empty when none comes.
    std::vector<uint8_t> AwaitToClient(const NetKit::SystemAddress& client, uint8_t wanted)
    {
        const std::vector<uint8_t> toClient = Await([&](const std::vector<uint8_t>& message) {
            NetKit::BitStream stream(message.data(), message.size());
            uint8_t id = 0;
            NetKit::SystemAddress target;
            return stream.Read(id) && id == NetKit::kIDRelayToClient && stream.Read(target) && target == client &&
                   message.size() > kToClientHeaderSize && message[kToClientHeaderSize] == wanted;
        });
        if (toClient.empty())
            return {};
        return std::vector<uint8_t>(toClient.begin() + kToClientHeaderSize + 1, toClient.end());
    }

    // The client asks to join; the challenge (nonce and share), empty when it is not challenged.
    std::vector<uint8_t> Request(const NetKit::SystemAddress& client)
    {
        Forward(client, {131, 0, 0, 0, 1, 0, 0, 0, 1});
        std::vector<uint8_t> challenge = AwaitToClient(client, kChallenge);
        if (challenge.size() != kChallengeSize)
            return {};
        return challenge;
    }

    bool Refused(const LogRecorder& log, const std::string& reason, size_t times)
    {
        return PumpUntil([&] { return log.Containing(reason).size() >= times; });
    }

    NetKit::Peer m_Relay;
    NetKit::SystemAddress m_Server;
    std::vector<std::vector<uint8_t>> m_Received;
};
} // namespace

TEST_F(RelayedJoinTest, AProofHoldsForItsOwnChallengeOnlySoAReplayedOneIsRefused)
{
    LogRecorder log;
    const std::vector<uint8_t> first = Request(Loopback(5000));
    ASSERT_EQ(first.size(), kChallengeSize);
    NetKit::PasswordExchange client;
    const std::vector<uint8_t> answer = Answer(first, "sesame", client);
    Forward(Loopback(5000), answer);
    ASSERT_TRUE(PumpUntil([&] { return m_Manager->GetPlayers().size() == 1; }));
    EXPECT_EQ(m_Manager->GetPlayers()[0].address, Loopback(5000));
    EXPECT_TRUE(m_Manager->GetPlayers()[0].relayed);
    // The server proved the password in turn, ahead of the client's initialisation.
    const std::vector<uint8_t> serverProof = AwaitToClient(Loopback(5000), kServerProof);
    ASSERT_EQ(serverProof.size(), NetKit::kProofSize);
    EXPECT_TRUE(client.Confirms(NetKit::HandshakeSide::kAcceptor, serverProof.data()));
    EXPECT_FALSE(AwaitToClient(Loopback(5000), 129).empty());

    // The same answer again, once its challenge is used up.
    Forward(Loopback(5000), answer);
    EXPECT_TRUE(Refused(log, "Password proof from relayed client 127.0.0.1:5000, which was not challenged", 1));
    // Another join gets a nonce of its own, which the earlier answer does not prove.
    const std::vector<uint8_t> second = Request(Loopback(5001));
    ASSERT_EQ(second.size(), kChallengeSize);
    EXPECT_NE(second, first);
    Forward(Loopback(5001), answer);
    EXPECT_TRUE(Refused(log, "Relayed client 127.0.0.1:5001 refused: it did not give the server's password.", 1));
    EXPECT_EQ(m_Manager->GetPlayers().size(), 1u);
}

TEST_F(RelayedJoinTest, WrongProofsAreCountedAgainstTheHostUntilItIsTurnedAway)
{
    m_Manager->GetPeer().SetHandshakeLimits(NetKit::HandshakeLimits(4, 60000, 4));
    LogRecorder log;
    // Asked before its host is turned away, answered after.
    const std::vector<uint8_t> pending = Request(Loopback(5100));
    ASSERT_EQ(pending.size(), kChallengeSize);
    struct Case
    {
        const char* what;
        std::function<std::vector<uint8_t>(const std::vector<uint8_t>&)> answer;
    };
    const Case cases[] = {
        {"another password", [](const std::vector<uint8_t>& challenge) { return Answer(challenge, "guess"); }},
        {"no password", [](const std::vector<uint8_t>& challenge) { return Answer(challenge, ""); }},
        {"a short proof",
         [](const std::vector<uint8_t>& challenge) {
             std::vector<uint8_t> answer = Answer(challenge, "sesame");
             answer.resize(1 + NetKit::kShareSize + NetKit::kProofSize / 2);
             return answer;
         }},
        {"a share that is no point",
         [](const std::vector<uint8_t>& challenge) {
             std::vector<uint8_t> answer = Answer(challenge, "sesame");
             std::fill(answer.begin() + 1, answer.begin() + 1 + NetKit::kShareSize, uint8_t(0xFF));
             return answer;
         }},
    };
    size_t refused = 0;
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.what);
        const NetKit::SystemAddress client = Loopback(static_cast<uint16_t>(5000 + refused));
        const std::vector<uint8_t> challenge = Request(client);
        ASSERT_EQ(challenge.size(), kChallengeSize);
        Forward(client, test.answer(challenge));
        EXPECT_TRUE(Refused(log, "refused: it did not give the server's password.", ++refused));
    }
    EXPECT_EQ(log.Containing("Refusing relayed clients from the host of 127.0.0.1:5003 for 60 seconds").size(), 1u);
    EXPECT_TRUE(m_Manager->GetPeer().GetHandshakeLimits().IsTurnedAway(Loopback(0).binaryAddress,
                                                                        NetKit::GetTimeMS()));

    // For the window even the right password is refused, and no new join is challenged.
    Forward(Loopback(5100), Answer(pending, "sesame"));
    EXPECT_TRUE(Refused(log, "Relayed client 127.0.0.1:5100 refused: its host gave too many wrong passwords.", 1));
    EXPECT_TRUE(Request(Loopback(5200)).empty());
    EXPECT_EQ(log.Containing("Relayed client 127.0.0.1:5200 refused: its host gave too many wrong passwords.").size(),
              1u);
    EXPECT_TRUE(m_Manager->GetPlayers().empty());
}

TEST_F(RelayedJoinTest, OnlySoManyRelayedClientsAreChallengedAtOnce)
{
    LogRecorder log;
    // Nobody answers: every challenge stays open.
    constexpr uint16_t kFirst = 5000;
    uint16_t port = kFirst;
    while (!Request(Loopback(port)).empty() && port < kFirst + 2 * NetworkManager::kRelayedChallenges)
        ++port;
    EXPECT_EQ(port, kFirst + NetworkManager::kRelayedChallenges);
    EXPECT_EQ(log.Containing("Relayed client " + Loopback(port).ToString() +
                             " refused: too many relayed clients are joining at once.")
                  .size(),
              1u);
    // Asking again replaces a client's own challenge rather than taking another place.
    EXPECT_EQ(Request(Loopback(5000)).size(), kChallengeSize);
}

// A relay server names whatever client address it likes: wrong proofs are
// counted against the relay server too, so that naming a new client for each
// guess gains it no more than its own bound.
TEST_F(RelayedJoinTest, WrongProofsThroughOneRelayServerAreCountedAgainstItWhateverClientsItNames)
{
    LogRecorder log;
    const auto clientAt = [](int index) {
        NetKit::SystemAddress client;
        client.SetBinaryAddress(FormatString("10.%d.%d.1", index / 250, index % 250 + 1).c_str());
        client.port = 5000;
        return client;
    };
    int index = 0;
    for (; index < NetworkManager::kFailedProofsPerRelay; ++index)
    {
        const std::vector<uint8_t> challenge = Request(clientAt(index));
        ASSERT_EQ(challenge.size(), kChallengeSize) << index;
        Forward(clientAt(index), Answer(challenge, FormatString("guess %d", index)));
        ASSERT_TRUE(Refused(log, "refused: it did not give the server's password.", size_t(index) + 1)) << index;
    }
    EXPECT_EQ(log.Containing("Refusing relayed clients through the proxy server").size(), 1u);
    // No client of that relay server is challenged for the window, and none joins, right password or not.
    EXPECT_TRUE(Request(clientAt(index)).empty());
    EXPECT_TRUE(Refused(log, "Relayed client " + clientAt(index).ToString() + " refused: its proxy server's clients "
                                                                              "gave too many wrong passwords.",
                        1));
    EXPECT_TRUE(m_Manager->GetPlayers().empty());
    // Each named host gave one wrong proof only: none of them is turned away on its own.
    EXPECT_FALSE(m_Manager->GetPeer().GetHandshakeLimits().IsTurnedAway(clientAt(0).binaryAddress,
                                                                         NetKit::GetTimeMS()));
}
