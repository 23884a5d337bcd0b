// A server with a password behind a relay server: a relayed client joins only
// with a proof of the password over the server's nonce of that join, and wrong
// proofs count against its host as wrong passwords of direct clients do.

#include "Platform/NetKit/Handshake.h"
#include "Platform/NetKit/HandshakeLimits.h"
#include "Platform/NetKit/KitClock.h"
#include "Tests/Runtime/Network/NetworkManagerFixture.h"
#include "Tests/Support/LogRecorder.h"

#include <functional>

namespace
{
constexpr uint8_t kChallenge = 137;
constexpr uint8_t kProof = 138;
// 134, the client's address.
constexpr size_t kToClientHeaderSize = 7;

// A client's answer: its nonce and its proof over both nonces.
std::vector<uint8_t> Answer(const std::vector<uint8_t>& serverNonce, const std::string& password, uint8_t seed)
{
    std::vector<uint8_t> clientNonce(NetKit::kNonceSize, seed);
    uint8_t proof[NetKit::kProofSize];
    NetKit::ProveHandshake(NetKit::HandshakeSide::kConnector, password, serverNonce.data(), clientNonce.data(),
                           nullptr, nullptr, proof);
    std::vector<uint8_t> answer = {kProof};
    answer.insert(answer.end(), clientNonce.begin(), clientNonce.end());
    answer.insert(answer.end(), proof, proof + sizeof(proof));
    return answer;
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

    // The client asks to join; the nonce the server challenges it with, empty when it is not challenged.
    std::vector<uint8_t> Request(const NetKit::SystemAddress& client)
    {
        Forward(client, {131, 0, 0, 0, 1, 0, 0, 0, 1});
        // Among what the server sends its relayed clients.
        const std::vector<uint8_t> toClient = Await([&](const std::vector<uint8_t>& message) {
            NetKit::BitStream stream(message.data(), message.size());
            uint8_t id = 0;
            NetKit::SystemAddress target;
            return stream.Read(id) && id == NetKit::kIDRelayToClient && stream.Read(target) && target == client &&
                   message.size() > kToClientHeaderSize && message[kToClientHeaderSize] == kChallenge;
        });
        if (toClient.size() != kToClientHeaderSize + 1 + NetKit::kNonceSize)
            return {};
        return std::vector<uint8_t>(toClient.begin() + kToClientHeaderSize + 1, toClient.end());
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
    ASSERT_EQ(first.size(), NetKit::kNonceSize);
    const std::vector<uint8_t> answer = Answer(first, "sesame", 1);
    Forward(Loopback(5000), answer);
    ASSERT_TRUE(PumpUntil([&] { return m_Manager->GetPlayers().size() == 1; }));
    EXPECT_EQ(m_Manager->GetPlayers()[0].address, Loopback(5000));
    EXPECT_TRUE(m_Manager->GetPlayers()[0].relayed);

    // The same answer again, once its challenge is used up.
    Forward(Loopback(5000), answer);
    EXPECT_TRUE(Refused(log, "Password proof from relayed client 127.0.0.1:5000, which was not challenged", 1));
    // Another join gets a nonce of its own, which the earlier answer does not prove.
    const std::vector<uint8_t> second = Request(Loopback(5001));
    ASSERT_EQ(second.size(), NetKit::kNonceSize);
    EXPECT_NE(second, first);
    Forward(Loopback(5001), answer);
    EXPECT_TRUE(Refused(log, "Relayed client 127.0.0.1:5001 refused: it did not give the server's password.", 1));
    EXPECT_EQ(m_Manager->GetPlayers().size(), 1u);
}

TEST_F(RelayedJoinTest, WrongProofsAreCountedAgainstTheHostUntilItIsTurnedAway)
{
    m_Manager->GetPeer().SetHandshakeLimits(NetKit::HandshakeLimits(3, 60000, 4));
    LogRecorder log;
    // Asked before its host is turned away, answered after.
    const std::vector<uint8_t> pending = Request(Loopback(5100));
    ASSERT_EQ(pending.size(), NetKit::kNonceSize);
    struct Case
    {
        const char* what;
        std::function<std::vector<uint8_t>(const std::vector<uint8_t>&)> answer;
    };
    const Case cases[] = {
        {"another password", [](const std::vector<uint8_t>& nonce) { return Answer(nonce, "guess", 2); }},
        {"no password", [](const std::vector<uint8_t>& nonce) { return Answer(nonce, "", 3); }},
        {"a short proof",
         [](const std::vector<uint8_t>& nonce) {
             std::vector<uint8_t> answer = Answer(nonce, "sesame", 4);
             answer.resize(1 + NetKit::kNonceSize + NetKit::kProofSize / 2);
             return answer;
         }},
    };
    size_t refused = 0;
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.what);
        const NetKit::SystemAddress client = Loopback(static_cast<uint16_t>(5000 + refused));
        const std::vector<uint8_t> nonce = Request(client);
        ASSERT_EQ(nonce.size(), NetKit::kNonceSize);
        Forward(client, test.answer(nonce));
        EXPECT_TRUE(Refused(log, "refused: it did not give the server's password.", ++refused));
    }
    EXPECT_EQ(log.Containing("Refusing relayed clients from the host of 127.0.0.1:5002 for 60 seconds").size(), 1u);
    EXPECT_TRUE(m_Manager->GetPeer().GetHandshakeLimits().IsTurnedAway(Loopback(0).binaryAddress,
                                                                        NetKit::GetTimeMS()));

    // For the window even the right password is refused, and no new join is challenged.
    Forward(Loopback(5100), Answer(pending, "sesame", 5));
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
    EXPECT_EQ(Request(Loopback(5000)).size(), NetKit::kNonceSize);
}
