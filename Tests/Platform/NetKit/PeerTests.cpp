#include "Platform/NetKit/Handshake.h"
#include "Platform/NetKit/KitClock.h"
#include "Platform/NetKit/Peer.h"
#include "Tests/Support/ConnectFlood.h"
#include "Tests/Support/LogRecorder.h"
#include "Tests/Support/LoopbackKitClient.h"
#include "Tests/Support/StandInKitServer.h"
#include "Tests/Support/UnfinishedKitClient.h"

#include <enet/enet.h>
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

using namespace NetKit;

namespace
{
struct Received
{
    SystemAddress from;
    KitGUID guid;
    std::vector<uint8_t> data;
};

// Pumps both peers until the condition holds or five seconds pass.
class Loopback
{
public:
    std::vector<Received> server;
    std::vector<Received> client;
    Peer serverPeer;
    Peer clientPeer;
    uint16_t port = 0;
    // Runs with each pump, for whatever sits between the peers.
    std::function<void()> between;

    void StartServer(int maxIncoming = 4, const std::string& password = "")
    {
        ASSERT_TRUE(serverPeer.Startup(maxIncoming + 2, 1, 0));
        serverPeer.SetMaximumIncomingConnections(maxIncoming);
        serverPeer.SetIncomingPassword(password);
        port = serverPeer.GetInternalID().port;
        ASSERT_NE(port, 0);
        ASSERT_TRUE(clientPeer.Startup(2, 1, 0));
    }

    bool PumpUntil(const std::function<bool()>& done, uint64_t ms = 5000)
    {
        const uint64_t end = GetTimeMS() + ms;
        while (GetTimeMS() < end)
        {
            Drain(serverPeer, server);
            Drain(clientPeer, client);
            if (between)
                between();
            if (done())
                return true;
            usleep(1000);
        }
        return done();
    }

    static bool Has(const std::vector<Received>& packets, uint8_t id)
    {
        for (const Received& packet : packets)
            if (!packet.data.empty() && packet.data[0] == id)
                return true;
        return false;
    }

    bool Connect(const std::string& password = "", uint16_t through = 0)
    {
        if (!clientPeer.Connect("127.0.0.1", through != 0 ? through : port, password))
            return false;
        return PumpUntil(
            [&] { return Has(client, kIDConnectionRequestAccepted) && Has(server, kIDNewIncomingConnection); });
    }

    // Connects one more client peer to the server; its packets land in seen.
    bool ConnectAnother(Peer& other, std::vector<Received>& seen)
    {
        return other.Startup(2, 1, 0) && other.Connect("127.0.0.1", port, "") && PumpUntil([&] {
                   Drain(other, seen);
                   return Has(seen, kIDConnectionRequestAccepted);
               });
    }

    SystemAddress ServerAddress() const
    {
        SystemAddress address;
        address.SetBinaryAddress("127.0.0.1");
        address.port = port;
        return address;
    }

    // Every packet goes back to its peer, so that the next messages reuse it.
    static void Drain(Peer& peer, std::vector<Received>& into)
    {
        while (std::unique_ptr<Packet> packet = peer.Receive())
        {
            into.push_back({packet->systemAddress, packet->guid, packet->data});
            peer.DeallocatePacket(std::move(packet));
        }
    }
};
// A UDP hop on loopback between one client and the server: it keeps every
// datagram that passes and can spoil the last byte of the next long one the
// client sends. The server sees the client at the hop's host.
class Hop
{
public:
    explicit Hop(uint16_t serverPort, uint32_t host = INADDR_LOOPBACK)
    {
        m_Server = LoopbackAddress(serverPort);
        m_ClientSide = socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK, 0);
        m_ServerSide = socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK, 0);
        sockaddr_in own = LoopbackAddress(0, host);
        bind(m_ServerSide, reinterpret_cast<sockaddr*>(&own), sizeof(own));
        sockaddr_in any = LoopbackAddress(0);
        bind(m_ClientSide, reinterpret_cast<sockaddr*>(&any), sizeof(any));
        socklen_t size = sizeof(any);
        getsockname(m_ClientSide, reinterpret_cast<sockaddr*>(&any), &size);
        m_Port = ntohs(any.sin_port);
    }
    ~Hop()
    {
        close(m_ClientSide);
        close(m_ServerSide);
    }

    uint16_t Port() const { return m_Port; }
    void SpoilNextLongDatagram() { m_Spoil = true; }
    // Flips the bits of mask in the byte offset bytes after where the next datagram of that way first
    // holds pattern.
    void AlterNext(bool fromServer, std::vector<uint8_t> pattern, size_t offset, uint8_t mask)
    {
        m_Alter = {fromServer, std::move(pattern), offset, mask};
    }
    // Every byte that passed, both ways.
    const std::vector<uint8_t>& Seen() const { return m_Seen; }
    bool Saw(const std::string& text) const
    {
        return std::search(m_Seen.begin(), m_Seen.end(), text.begin(), text.end(), [](uint8_t seen, char wanted) {
                   return seen == static_cast<uint8_t>(wanted);
               }) != m_Seen.end();
    }

    void Pump()
    {
        uint8_t buffer[2048];
        sockaddr_in from = {};
        socklen_t size = sizeof(from);
        ssize_t length;
        while ((length = recvfrom(m_ClientSide, buffer, sizeof(buffer), 0, reinterpret_cast<sockaddr*>(&from),
                                  &size)) > 0)
        {
            m_Client = from;
            if (m_Spoil && length > 48)
            {
                buffer[length - 1] ^= 0x01;
                m_Spoil = false;
            }
            Alter(false, buffer, static_cast<size_t>(length));
            m_Seen.insert(m_Seen.end(), buffer, buffer + length);
            sendto(m_ServerSide, buffer, static_cast<size_t>(length), 0, reinterpret_cast<sockaddr*>(&m_Server),
                   sizeof(m_Server));
        }
        while ((length = recv(m_ServerSide, buffer, sizeof(buffer), 0)) > 0)
        {
            Alter(true, buffer, static_cast<size_t>(length));
            m_Seen.insert(m_Seen.end(), buffer, buffer + length);
            sendto(m_ClientSide, buffer, static_cast<size_t>(length), 0, reinterpret_cast<sockaddr*>(&m_Client),
                   sizeof(m_Client));
        }
    }

private:
    struct Alteration
    {
        bool fromServer = false;
        std::vector<uint8_t> pattern;
        size_t offset = 0;
        uint8_t mask = 0;
    };

    void Alter(bool fromServer, uint8_t* datagram, size_t length)
    {
        if (m_Alter.pattern.empty() || m_Alter.fromServer != fromServer)
            return;
        uint8_t* const found = std::search(datagram, datagram + length, m_Alter.pattern.begin(), m_Alter.pattern.end());
        if (found == datagram + length || static_cast<size_t>(found - datagram) + m_Alter.offset >= length)
            return;
        found[m_Alter.offset] ^= m_Alter.mask;
        m_Alter.pattern.clear();
    }

    static sockaddr_in LoopbackAddress(uint16_t port, uint32_t host = INADDR_LOOPBACK)
    {
        sockaddr_in address = {};
        address.sin_family = AF_INET;
        address.sin_port = htons(port);
        address.sin_addr.s_addr = htonl(host);
        return address;
    }

    int m_ClientSide = -1;
    int m_ServerSide = -1;
    uint16_t m_Port = 0;
    sockaddr_in m_Server = {};
    sockaddr_in m_Client = {};
    bool m_Spoil = false;
    Alteration m_Alter;
    std::vector<uint8_t> m_Seen;
};

// What a connect from a new peer of its own port was told first: accepted,
// refused or failed; 0 when nothing came.
uint8_t ConnectAfresh(Loopback& loop, const std::string& password, uint16_t through = 0)
{
    Peer fresh;
    if (!fresh.Startup(2, 1, 0) || !fresh.Connect("127.0.0.1", through != 0 ? through : loop.port, password))
        return 0;
    std::vector<Received> seen;
    const uint8_t outcomes[] = {kIDConnectionRequestAccepted, kIDInvalidPassword, kIDNoFreeIncomingConnections,
                                kIDConnectionAttemptFailed};
    loop.PumpUntil([&] {
        Loopback::Drain(fresh, seen);
        return !seen.empty();
    });
    for (const Received& packet : seen)
        if (std::find(std::begin(outcomes), std::end(outcomes), packet.data[0]) != std::end(outcomes))
            return packet.data[0];
    return 0;
}

long CountOf(const std::vector<Received>& packets, uint8_t id)
{
    return std::count_if(packets.begin(), packets.end(),
                         [id](const Received& packet) { return !packet.data.empty() && packet.data[0] == id; });
}
} // namespace

TEST(Peer, ConnectsWithoutPasswordAndBothSidesKnowEachOther)
{
    Loopback loop;
    loop.StartServer();
    ASSERT_TRUE(loop.Connect());
    EXPECT_TRUE(loop.clientPeer.IsConnected(loop.ServerAddress()));
    EXPECT_EQ(loop.serverPeer.GetConnectionCount(), 1);

    const Received& accepted = loop.client.back();
    EXPECT_EQ(accepted.from, loop.ServerAddress());
    EXPECT_EQ(accepted.guid, loop.serverPeer.GetGuid());
    const Received& incoming = loop.server.back();
    EXPECT_EQ(incoming.guid, loop.clientPeer.GetGuid());
    EXPECT_EQ(loop.serverPeer.GetGuidFromSystemAddress(incoming.from), loop.clientPeer.GetGuid());
    // The client learns the address the server sees it at.
    EXPECT_EQ(loop.clientPeer.GetExternalID(loop.ServerAddress()), incoming.from);
    EXPECT_GE(loop.clientPeer.GetLastPing(loop.ServerAddress()), 0);
    EXPECT_EQ(loop.clientPeer.GetLastPing(SystemAddress()), -1);
}

TEST(Peer, PasswordDecidesTheOutcome)
{
    struct Case
    {
        const char* serverPassword;
        const char* clientPassword;
        uint8_t clientSees;
    };
    const Case cases[] = {
        {"secret", "secret", kIDConnectionRequestAccepted},
        {"secret", "wrong", kIDInvalidPassword},
        {"secret", "", kIDInvalidPassword},
        {"", "unexpected", kIDInvalidPassword},
    };
    for (const Case& c : cases)
    {
        Loopback loop;
        loop.StartServer(4, c.serverPassword);
        ASSERT_TRUE(loop.clientPeer.Connect("127.0.0.1", loop.port, c.clientPassword));
        ASSERT_TRUE(loop.PumpUntil([&] { return Loopback::Has(loop.client, c.clientSees); }))
            << c.serverPassword << " / " << c.clientPassword;
        const bool accepted = c.clientSees == kIDConnectionRequestAccepted;
        // A refused client never becomes a connection on the server.
        loop.PumpUntil([] { return false; }, 200);
        EXPECT_EQ(Loopback::Has(loop.server, kIDNewIncomingConnection), accepted) << c.clientPassword;
        EXPECT_EQ(loop.serverPeer.GetConnectionCount(), accepted ? 1 : 0);
        EXPECT_FALSE(Loopback::Has(loop.client, kIDConnectionAttemptFailed));
    }
}

TEST(Peer, AConnectionAfterARefusedOneIsServedAfresh)
{
    // ENet hands the refused connection's slot to the next one.
    Loopback loop;
    loop.StartServer(4, "secret");
    ASSERT_TRUE(loop.clientPeer.Connect("127.0.0.1", loop.port, "guess"));
    ASSERT_TRUE(loop.PumpUntil([&] { return Loopback::Has(loop.client, kIDInvalidPassword); }));
    loop.clientPeer.Shutdown(0);
    loop.PumpUntil([] { return false; }, 300);

    Peer second;
    ASSERT_TRUE(second.Startup(2, 1, 0));
    ASSERT_TRUE(second.Connect("127.0.0.1", loop.port, "secret"));
    std::vector<Received> seen;
    EXPECT_TRUE(loop.PumpUntil([&] {
        Loopback::Drain(second, seen);
        return Loopback::Has(seen, kIDConnectionRequestAccepted) &&
               Loopback::Has(loop.server, kIDNewIncomingConnection);
    }));
}

TEST(Peer, AHostThatGivesTooManyWrongPasswordsIsTurnedAwayForAWhileAndAloneRightPasswordOrNot)
{
    constexpr int kAllowed = 3;
    constexpr uint64_t kWindowMs = 4000;
    LogRecorder log;
    Loopback loop;
    loop.StartServer(4, "secret");
    loop.serverPeer.SetHandshakeLimits(HandshakeLimits(kAllowed, kWindowMs));
    // Each guess from a port of its own: the host counts, not the port.
    for (int i = 0; i < kAllowed; ++i)
        ASSERT_EQ(ConnectAfresh(loop, "guess" + std::to_string(i)), kIDInvalidPassword) << i;
    const uint64_t turnedAwayAt = GetTimeMS();
    EXPECT_EQ(ConnectAfresh(loop, "secret"), kIDInvalidPassword);
    ASSERT_LT(GetTimeMS() - turnedAwayAt, kWindowMs) << "too slow to tell";
    EXPECT_EQ(CountOf(loop.server, kIDNewIncomingConnection), 0);
    EXPECT_EQ(log.Containing("Refusing connections from the host of 127.0.0.1").size(), 1u);

    // Another host is let in meanwhile.
    Hop hop(loop.port, INADDR_LOOPBACK + 1);
    loop.between = [&] { hop.Pump(); };
    EXPECT_EQ(ConnectAfresh(loop, "secret", hop.Port()), kIDConnectionRequestAccepted);
    loop.between = nullptr;

    loop.PumpUntil([&] { return GetTimeMS() - turnedAwayAt > kWindowMs; }, kWindowMs + 1000);
    EXPECT_EQ(ConnectAfresh(loop, "secret"), kIDConnectionRequestAccepted);
    EXPECT_EQ(CountOf(loop.server, kIDNewIncomingConnection), 2);
}

TEST(Peer, HandshakesUnderWayAreCappedPerHost)
{
    Loopback loop;
    loop.StartServer(8);
    loop.serverPeer.SetHandshakeLimits(HandshakeLimits(HandshakeLimits::kFailedProofs, HandshakeLimits::kWindowMs, 2));
    UnfinishedKitClient first(loop.port);
    UnfinishedKitClient second(loop.port);
    loop.between = [&] {
        first.Pump();
        second.Pump();
    };
    ASSERT_TRUE(loop.PumpUntil([&] { return first.challenged && second.challenged; }));
    UnfinishedKitClient third(loop.port);
    loop.between = [&] {
        first.Pump();
        second.Pump();
        third.Pump();
    };
    ASSERT_TRUE(loop.PumpUntil([&] { return third.refusal != 0; }));
    EXPECT_EQ(third.refusal, kIDNoFreeIncomingConnections);
    EXPECT_FALSE(third.challenged);
    EXPECT_EQ(ConnectAfresh(loop, ""), kIDNoFreeIncomingConnections);
    EXPECT_EQ(first.refusal, 0);
    EXPECT_EQ(second.refusal, 0);

    // Another host still finds a place.
    Hop hop(loop.port, INADDR_LOOPBACK + 1);
    loop.between = [&] {
        first.Pump();
        second.Pump();
        hop.Pump();
    };
    EXPECT_EQ(ConnectAfresh(loop, "", hop.Port()), kIDConnectionRequestAccepted);
}

TEST(Peer, AnHonestClientGetsInWhileSeveralHostsHoldUnfinishedHandshakes)
{
    // As many unfinished handshakes as each host may hold, from more hosts than the seats can take,
    // each opened again as soon as it is dropped.
    for (const uint32_t hosts : {3u, 6u})
    {
        SCOPED_TRACE(hosts);
        Loopback loop;
        loop.StartServer(8);
        std::vector<std::unique_ptr<UnfinishedKitClient>> mutes;
        std::vector<uint32_t> mutesHost;
        for (uint32_t host = 0; host < hosts; ++host)
            for (int i = 0; i < HandshakeLimits::kHandshakesPerHost; ++i)
            {
                mutes.push_back(std::make_unique<UnfinishedKitClient>(loop.port, INADDR_LOOPBACK + 40 + host));
                mutesHost.push_back(INADDR_LOOPBACK + 40 + host);
            }
        int reopened = 0;
        loop.between = [&] {
            for (size_t i = 0; i < mutes.size(); ++i)
            {
                mutes[i]->Pump();
                if (mutes[i]->dropped || mutes[i]->refusal != 0)
                {
                    mutes[i] = std::make_unique<UnfinishedKitClient>(loop.port, mutesHost[i]);
                    ++reopened;
                }
            }
        };
        const long held = std::min<long>(static_cast<long>(mutes.size()), HandshakeLimits::kUnfinishedHandshakes);
        ASSERT_TRUE(loop.PumpUntil([&] {
            return std::count_if(mutes.begin(), mutes.end(), [](const auto& mute) { return mute->challenged; }) >=
                   held;
        }));
        EXPECT_EQ(ConnectAfresh(loop, ""), kIDConnectionRequestAccepted);
        EXPECT_EQ(loop.serverPeer.GetConnectionCount(), 1);
        if (hosts * HandshakeLimits::kHandshakesPerHost > HandshakeLimits::kUnfinishedHandshakes)
        {
            EXPECT_GT(reopened, 0);
        }
    }
}

TEST(Peer, AHostThatNeverTakesItsRefusalsCannotFillTheServersSlots)
{
    // Past its share of handshakes, each of its connections is refused; it goes silent once it is
    // told, so that every refusal waits for an acknowledgement that never comes.
    Loopback loop;
    loop.StartServer(4);
    std::vector<std::unique_ptr<UnfinishedKitClient>> silent;
    for (int i = 0; i < 40; ++i)
    {
        silent.push_back(std::make_unique<UnfinishedKitClient>(loop.port, INADDR_LOOPBACK + 50));
        ASSERT_TRUE(loop.PumpUntil([&] {
            UnfinishedKitClient& last = *silent.back();
            last.Pump();
            return last.challenged || last.refusal != 0 || last.dropped;
        })) << "the server took no connection " << i;
    }
    EXPECT_EQ(ConnectAfresh(loop, ""), kIDConnectionRequestAccepted);
}

namespace
{
uint64_t g_ServerNowMs = 0;
int g_ServerClockReads = 0;
uint64_t ServerClock()
{
    ++g_ServerClockReads;
    return g_ServerNowMs;
}
} // namespace

TEST(Peer, ConnectRequestsThatNeverAcknowledgeTheAnswerGiveTheirSlotsUpWhenAllAreTaken)
{
    Loopback loop;
    loop.StartServer(4);
    g_ServerNowMs = 1000;
    loop.serverPeer.SetClock(&ServerClock);
    // More requests than the server has slots, each sent once and never heard again, each from a
    // host of its own: one host holds no more than its share.
    std::vector<std::unique_ptr<UnfinishedKitClient>> requests;
    for (uint32_t i = 0; i < 40; ++i)
    {
        requests.push_back(std::make_unique<UnfinishedKitClient>(loop.port, INADDR_LOOPBACK + 100 + i));
        requests.back()->SendOnly();
    }
    // With nothing under way the server reads its clock only once every slot is taken.
    g_ServerClockReads = 0;
    ASSERT_TRUE(loop.PumpUntil([] { return g_ServerClockReads > 0; }));
    g_ServerNowMs += Peer::kHalfOpenMs;
    EXPECT_EQ(ConnectAfresh(loop, ""), kIDConnectionRequestAccepted);
}

// One address sends connect requests at a steady pace and never acknowledges
// the answers: it holds no more than its share of slots, so newcomers join
// while it goes on, and a joined client is served throughout.
TEST(Peer, ConnectRequestsFromOneAddressThatNeverAcknowledgeLeaveRoomForNewcomers)
{
    Loopback loop;
    loop.StartServer(4);
    ASSERT_TRUE(loop.Connect());
    const SystemAddress server = loop.ServerAddress();
    ConnectFlood flood(loop.port, INADDR_LOOPBACK + 70);
    ASSERT_TRUE(flood.IsOpen());
    // A few requests a pump, far more than the server has slots over the whole run.
    constexpr int kRequestsPerPump = 4;
    constexpr long kRequests = 12000;
    constexpr int kJoins = 3;
    const uint8_t call[] = {200, 1};
    long honestSent = 0;
    loop.between = [&] {
        if (flood.Sent() < kRequests)
        {
            EXPECT_TRUE(flood.Send(kRequestsPerPump));
        }
        honestSent += loop.clientPeer.Send(call, sizeof(call), kHighPriority, kReliableOrdered, 0, server, false);
    };
    // The flood takes what it can before the first newcomer comes.
    loop.PumpUntil([&] { return flood.Sent() >= 200; });
    int joined = 0;
    for (int join = 1; join <= kJoins; ++join)
    {
        joined += ConnectAfresh(loop, "") == kIDConnectionRequestAccepted;
        loop.PumpUntil([&] { return flood.Sent() >= join * kRequests / kJoins; }, 20000);
    }
    EXPECT_EQ(flood.Sent(), kRequests);
    EXPECT_EQ(joined, kJoins);
    // Every call the joined client made while the flood went on reached the server.
    loop.between = nullptr;
    EXPECT_TRUE(loop.PumpUntil([&] { return CountOf(loop.server, 200) == honestSent; }));
    EXPECT_GT(honestSent, 1000);
}

// Hosts send the first fragments of many messages of the largest size that
// they never complete: before the password is proved the server keeps none of
// them, after it no more than a few messages' worth a connection and a host,
// and a joined client is served throughout.
TEST(Peer, MessagesARemoteNeverCompletesHoldAFewMessagesWorthAtMostAndNoneBeforeItsProof)
{
    struct Case
    {
        const char* what;
        bool proving;
        int connections;
        size_t most;
        // Closed for what they hold: every one that has not proved, players past their host's share.
        long closed;
    };
    const Case cases[] = {
        {"connections that never answer the challenge", false, HandshakeLimits::kHandshakesPerHost, 0,
         HandshakeLimits::kHandshakesPerHost},
        {"a player", true, 1, Peer::kWaitingDataPerConnection + Peer::kMaximumMessageSize, 0},
        {"players of one host", true, 3, Peer::kWaitingDataPerHost + Peer::kWaitingDataPerConnection,
         3 - static_cast<long>(Peer::kWaitingDataPerHost / Peer::kWaitingDataPerConnection)},
    };
    // A few messages a pump from each, so that the server's socket takes every datagram in.
    constexpr int kMessagesEach = 128;
    constexpr int kMessagesPerPump = 2;
    const uint8_t call[] = {200, 1};
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.what);
        Loopback loop;
        loop.StartServer(4);
        ASSERT_TRUE(loop.Connect());
        const SystemAddress server = loop.ServerAddress();
        std::vector<std::unique_ptr<LoopbackKitClient>> senders;
        std::vector<int> sent(static_cast<size_t>(test.connections), 0);
        for (int i = 0; i < test.connections; ++i)
            senders.push_back(std::make_unique<LoopbackKitClient>(
                loop.port, INADDR_LOOPBACK + 80, test.proving ? std::optional<std::string>("") : std::nullopt));
        long honestSent = 0;
        bool sending = false;
        size_t mostWaiting = 0;
        loop.between = [&] {
            mostWaiting = std::max(mostWaiting, loop.serverPeer.GetWaitingData());
            for (size_t i = 0; i < senders.size(); ++i)
            {
                senders[i]->Pump();
                if (sending && sent[i] < kMessagesEach && senders[i]->SendUnfinishedMessages(kMessagesPerPump))
                    sent[i] += kMessagesPerPump;
            }
            honestSent += loop.clientPeer.Send(call, sizeof(call), kHighPriority, kReliableOrdered, 0, server, false);
        };
        ASSERT_TRUE(loop.PumpUntil([&] {
            return std::all_of(senders.begin(), senders.end(), [](const auto& sender) { return sender->IsReady(); });
        }));
        sending = true;
        const auto done = [&] {
            for (size_t i = 0; i < senders.size(); ++i)
                if (sent[i] < kMessagesEach && !senders[i]->dropped)
                    return false;
            return true;
        };
        ASSERT_TRUE(loop.PumpUntil(done, 20000));
        // Once the joined client's calls made after the fragments have arrived, the server has taken those in.
        const long sentBefore = honestSent;
        ASSERT_TRUE(loop.PumpUntil([&] { return CountOf(loop.server, 200) > sentBefore + 10; }));
        EXPECT_LE(mostWaiting, test.most);
        EXPECT_LE(loop.serverPeer.GetWaitingData(), test.most);
        // Those that never proved were dropped for what they sent, long before their handshake's deadline.
        EXPECT_EQ(std::count_if(senders.begin(), senders.end(), [](const auto& sender) { return sender->dropped; }),
                  test.closed);
        loop.between = nullptr;
        EXPECT_TRUE(loop.PumpUntil([&] { return CountOf(loop.server, 200) == honestSent; }));
        EXPECT_TRUE(loop.clientPeer.IsConnected(server));
    }
}

// A host whose connections are dropped again and again for what they hold
// is turned away as one that keeps giving wrong passwords, so that connecting
// again at once does not make each drop cost the server a handshake.
TEST(Peer, AHostWhoseConnectionsKeepHoldingUnfinishedMessagesIsTurnedAway)
{
    Loopback loop;
    loop.StartServer(4);
    constexpr uint32_t kHost = INADDR_LOOPBACK + 90;
    for (int i = 0; i < HandshakeLimits::kFailedProofs; ++i)
    {
        LoopbackKitClient sender(loop.port, kHost, std::nullopt);
        loop.between = [&] { sender.Pump(); };
        ASSERT_TRUE(loop.PumpUntil([&] { return sender.IsReady(); })) << i;
        ASSERT_TRUE(sender.SendUnfinishedMessages(1));
        ASSERT_TRUE(loop.PumpUntil([&] { return sender.dropped; })) << i;
    }
    UnfinishedKitClient next(loop.port, kHost);
    loop.between = [&] { next.Pump(); };
    ASSERT_TRUE(loop.PumpUntil([&] { return next.refusal != 0 || next.challenged; }));
    EXPECT_EQ(next.refusal, kIDInvalidPassword);
    // Another host is not.
    EXPECT_EQ(ConnectAfresh(loop, ""), kIDConnectionRequestAccepted);
}

TEST(Peer, AHandshakeNotFinishedInTimeByThePeersClockIsDroppedAndItsPlaceFreed)
{
    Loopback loop;
    loop.StartServer(8);
    g_ServerNowMs = 1000;
    loop.serverPeer.SetClock(&ServerClock);
    loop.serverPeer.SetHandshakeLimits(HandshakeLimits(HandshakeLimits::kFailedProofs, HandshakeLimits::kWindowMs, 1));
    UnfinishedKitClient mute(loop.port);
    loop.between = [&] { mute.Pump(); };
    ASSERT_TRUE(loop.PumpUntil([&] { return mute.challenged; }));
    // The host holds its one handshake until the deadline, and not a moment longer.
    g_ServerNowMs += Peer::kHandshakeTimeoutMs;
    EXPECT_EQ(ConnectAfresh(loop, ""), kIDNoFreeIncomingConnections);
    EXPECT_FALSE(mute.dropped);
    g_ServerNowMs += 1;
    ASSERT_TRUE(loop.PumpUntil([&] { return mute.dropped; }));
    EXPECT_EQ(ConnectAfresh(loop, ""), kIDConnectionRequestAccepted);
}

TEST(Peer, AFullServerRefusesAndASecondConnectReportsAlreadyConnected)
{
    Loopback loop;
    loop.StartServer(1);
    ASSERT_TRUE(loop.Connect());
    Peer third;
    ASSERT_TRUE(third.Startup(2, 1, 0));
    ASSERT_TRUE(third.Connect("127.0.0.1", loop.port, ""));
    std::vector<Received> seen;
    ASSERT_TRUE(loop.PumpUntil([&] {
        Loopback::Drain(third, seen);
        return Loopback::Has(seen, kIDNoFreeIncomingConnections);
    }));
    EXPECT_EQ(loop.serverPeer.GetConnectionCount(), 1);

    loop.client.clear();
    ASSERT_TRUE(loop.clientPeer.Connect("127.0.0.1", loop.port, ""));
    ASSERT_TRUE(loop.PumpUntil([&] { return Loopback::Has(loop.client, kIDAlreadyConnected); }));
}

TEST(Peer, OnlyIncomingConnectionsTakeASeatAndOfTwoHandshakesForTheLastSeatOneGetsIt)
{
    // A server of one incoming connection that holds an outgoing one of its own (to a facilitator, say).
    Loopback loop;
    loop.StartServer(1);
    Peer service;
    ASSERT_TRUE(service.Startup(2, 1, 0));
    service.SetMaximumIncomingConnections(1);
    std::vector<Received> serviceSeen;
    ASSERT_TRUE(loop.serverPeer.Connect("127.0.0.1", service.GetInternalID().port, ""));
    ASSERT_TRUE(loop.PumpUntil([&] {
        Loopback::Drain(service, serviceSeen);
        return Loopback::Has(loop.server, kIDConnectionRequestAccepted);
    }));
    // Two clients at once: the first to finish its handshake takes the one seat.
    Peer second;
    ASSERT_TRUE(second.Startup(2, 1, 0));
    ASSERT_TRUE(loop.clientPeer.Connect("127.0.0.1", loop.port, ""));
    ASSERT_TRUE(second.Connect("127.0.0.1", loop.port, ""));
    std::vector<Received> secondSeen;
    const auto outcome = [](const std::vector<Received>& seen) {
        return Loopback::Has(seen, kIDConnectionRequestAccepted) || Loopback::Has(seen, kIDNoFreeIncomingConnections);
    };
    ASSERT_TRUE(loop.PumpUntil([&] {
        Loopback::Drain(service, serviceSeen);
        Loopback::Drain(second, secondSeen);
        return outcome(loop.client) && outcome(secondSeen);
    }));
    EXPECT_NE(Loopback::Has(loop.client, kIDConnectionRequestAccepted),
              Loopback::Has(secondSeen, kIDConnectionRequestAccepted));
    EXPECT_EQ(loop.serverPeer.GetConnectionCount(), 2);
}

TEST(Peer, ConnectingToNobodyFailsAfterTheAttempts)
{
    Peer lonely;
    ASSERT_TRUE(lonely.Startup(2, 1, 0));
    // A port nobody listens on: a bound, never serviced socket of our own.
    Peer silent;
    ASSERT_TRUE(silent.Startup(2, 1, 0));
    const uint64_t start = GetTimeMS();
    ASSERT_TRUE(lonely.Connect("127.0.0.1", silent.GetInternalID().port, ""));
    std::unique_ptr<Packet> packet;
    while (!packet && GetTimeMS() - start < 15000)
    {
        packet = lonely.Receive();
        usleep(2000);
    }
    ASSERT_TRUE(packet);
    EXPECT_EQ(packet->data, std::vector<uint8_t>{kIDConnectionAttemptFailed});
    EXPECT_GE(GetTimeMS() - start, 5000u);
    EXPECT_FALSE(lonely.Connect("no.such.host.invalid", 1, ""));
}

TEST(Peer, ClosingWithNotificationReportsDisconnectionOnTheOtherSide)
{
    Loopback loop;
    loop.StartServer();
    ASSERT_TRUE(loop.Connect());
    const SystemAddress clientAddress = loop.server.back().from;
    loop.serverPeer.CloseConnection(clientAddress, true);
    ASSERT_TRUE(loop.PumpUntil([&] { return Loopback::Has(loop.client, kIDDisconnectionNotification); }));
    EXPECT_FALSE(loop.clientPeer.IsConnected(loop.ServerAddress()));
    // The side that closed is not told about its own close.
    EXPECT_FALSE(Loopback::Has(loop.server, kIDDisconnectionNotification));
    EXPECT_FALSE(Loopback::Has(loop.server, kIDConnectionLost));
}

TEST(Peer, APeerThatStopsAnsweringIsLost)
{
    Loopback loop;
    loop.StartServer();
    ASSERT_TRUE(loop.Connect());
    // Dropped without a word: the server only notices by its time-out.
    loop.clientPeer.CloseConnection(loop.ServerAddress(), false);
    const uint64_t start = GetTimeMS();
    ASSERT_TRUE(loop.PumpUntil([&] { return Loopback::Has(loop.server, kIDConnectionLost); }, 15000));
    EXPECT_GE(GetTimeMS() - start, 4000u);
    EXPECT_FALSE(Loopback::Has(loop.server, kIDDisconnectionNotification));
    EXPECT_EQ(loop.serverPeer.GetConnectionCount(), 0);
}

TEST(Peer, ShutdownTellsTheOtherSide)
{
    Loopback loop;
    loop.StartServer();
    ASSERT_TRUE(loop.Connect());
    loop.clientPeer.Shutdown(300);
    EXPECT_FALSE(loop.clientPeer.IsActive());
    ASSERT_TRUE(loop.PumpUntil([&] { return Loopback::Has(loop.server, kIDDisconnectionNotification); }));
    EXPECT_EQ(loop.serverPeer.GetConnectionCount(), 0);
}

TEST(Peer, WhatWasSentBeforeAShutdownStillArrives)
{
    Loopback loop;
    loop.StartServer();
    ASSERT_TRUE(loop.Connect());
    std::vector<uint8_t> message(1200, 7);
    message[0] = 200;
    // More than one flush puts on the wire.
    constexpr size_t kCount = 300;
    for (size_t i = 0; i < kCount; ++i)
        ASSERT_TRUE(loop.clientPeer.Send(message.data(), message.size(), kHighPriority, kReliableOrdered, 0,
                                         loop.ServerAddress(), false));
    // The shutdown waits for the server's acknowledgements, so the server runs meanwhile.
    std::thread shutdown([&] { loop.clientPeer.Shutdown(3000); });
    for (const uint64_t end = GetTimeMS() + 5000;
         !Loopback::Has(loop.server, kIDDisconnectionNotification) && GetTimeMS() < end;)
    {
        Loopback::Drain(loop.serverPeer, loop.server);
        usleep(1000);
    }
    shutdown.join();
    ASSERT_TRUE(Loopback::Has(loop.server, kIDDisconnectionNotification));
    size_t arrived = 0;
    for (const Received& packet : loop.server)
        arrived += packet.data == message ? 1 : 0;
    EXPECT_EQ(arrived, kCount);
}

TEST(Peer, SendsReachTheTargetOrEveryoneElse)
{
    Loopback loop;
    loop.StartServer();
    ASSERT_TRUE(loop.Connect());
    Peer second;
    std::vector<Received> secondSeen;
    ASSERT_TRUE(loop.ConnectAnother(second, secondSeen));
    const auto drainSecond = [&] { Loopback::Drain(second, secondSeen); };
    const SystemAddress firstAddress = loop.server[0].from;

    const uint8_t toFirst[] = {200, 1};
    const uint8_t toOthers[] = {201, 2};
    const uint8_t unreliable[] = {202, 3};
    ASSERT_TRUE(loop.serverPeer.Send(toFirst, 2, kHighPriority, kReliableOrdered, 0, firstAddress, false));
    ASSERT_TRUE(loop.serverPeer.Send(toOthers, 2, kHighPriority, kReliableOrdered, 0, firstAddress, true));
    ASSERT_TRUE(loop.serverPeer.Send(unreliable, 2, kHighPriority, kUnreliableSequenced, 0, SystemAddress(), true));
    ASSERT_TRUE(loop.PumpUntil([&] {
        drainSecond();
        return Loopback::Has(loop.client, 200) && Loopback::Has(secondSeen, 201) && Loopback::Has(loop.client, 202) &&
               Loopback::Has(secondSeen, 202);
    }));
    EXPECT_FALSE(Loopback::Has(loop.client, 201));
    EXPECT_FALSE(Loopback::Has(secondSeen, 200));
    EXPECT_FALSE(loop.serverPeer.Send(toFirst, 2, kHighPriority, kReliableOrdered, 0, SystemAddress(), false));
}

TEST(Peer, AReusedPacketCarriesOnlyItsOwnMessageSenderAndGuid)
{
    Loopback loop;
    loop.StartServer();
    ASSERT_TRUE(loop.Connect());
    Peer second;
    std::vector<Received> secondSeen;
    ASSERT_TRUE(loop.ConnectAnother(second, secondSeen));
    const std::vector<uint8_t> longMessage(300, 150);
    ASSERT_TRUE(loop.clientPeer.Send(longMessage.data(), longMessage.size(), kHighPriority, kReliableOrdered, 0,
                                     loop.ServerAddress(), false));
    ASSERT_TRUE(loop.PumpUntil([&] { return Loopback::Has(loop.server, 150); }));
    const uint8_t shortMessage[] = {151, 7};
    ASSERT_TRUE(second.Send(shortMessage, sizeof(shortMessage), kHighPriority, kReliableOrdered, 0,
                            loop.ServerAddress(), false));
    ASSERT_TRUE(loop.PumpUntil([&] {
        Loopback::Drain(second, secondSeen);
        return Loopback::Has(loop.server, 151);
    }));
    const auto first = std::find_if(loop.server.begin(), loop.server.end(),
                                    [](const Received& packet) { return packet.data[0] == 150; });
    const auto reused = std::find_if(loop.server.begin(), loop.server.end(),
                                     [](const Received& packet) { return packet.data[0] == 151; });
    EXPECT_EQ(first->data, longMessage);
    EXPECT_EQ(reused->data, std::vector<uint8_t>(shortMessage, shortMessage + sizeof(shortMessage)));
    EXPECT_EQ(reused->from, second.GetExternalID(loop.ServerAddress()));
    EXPECT_EQ(reused->guid.g, second.GetGuid().g);
    EXPECT_FALSE(first->from == reused->from);
}

// Takes the packets of one ID; may detach itself on its first packet.
class TakingPlugin : public PeerPlugin
{
public:
    TakingPlugin(uint8_t id, bool detachOnFirst) : m_ID(id), m_DetachOnFirst(detachOnFirst) {}
    bool OnReceive(Peer& peer, const Packet& packet) override
    {
        seen.push_back(packet.data[0]);
        if (m_DetachOnFirst)
            peer.DetachPlugin(*this);
        return packet.data[0] == m_ID;
    }
    std::vector<uint8_t> seen;

private:
    uint8_t m_ID;
    bool m_DetachOnFirst;
};

TEST(Peer, PluginsSeePacketsFirstAndOneThatDetachesItselfLeavesTheNextInPlace)
{
    Loopback loop;
    loop.StartServer();
    ASSERT_TRUE(loop.Connect());
    TakingPlugin leaving(0, true);
    TakingPlugin taking(160, false);
    loop.serverPeer.AttachPlugin(leaving);
    loop.serverPeer.AttachPlugin(taking);
    const uint8_t taken[] = {160};
    const uint8_t passed[] = {161};
    loop.clientPeer.Send(taken, 1, kHighPriority, kReliableOrdered, 0, loop.ServerAddress(), false);
    loop.clientPeer.Send(passed, 1, kHighPriority, kReliableOrdered, 0, loop.ServerAddress(), false);
    ASSERT_TRUE(loop.PumpUntil([&] { return Loopback::Has(loop.server, 161); }));
    EXPECT_FALSE(Loopback::Has(loop.server, 160));
    EXPECT_EQ(leaving.seen, std::vector<uint8_t>{160});
    EXPECT_EQ(taking.seen, (std::vector<uint8_t>{160, 161}));
    loop.serverPeer.DetachPlugin(taking);
}

TEST(Peer, ARemoteCannotFakeTheKitsOwnEvents)
{
    Loopback loop;
    loop.StartServer();
    ASSERT_TRUE(loop.Connect());
    LogRecorder log;
    const uint8_t fakeDisconnect[] = {kIDDisconnectionNotification};
    const uint8_t fakeBehindTimestamp[] = {kIDTimestamp, 0, 0, 0, 0, 0, 0, 0, 1, kIDConnectionLost};
    const uint8_t engineMessage[] = {130, 0};
    loop.clientPeer.Send(fakeDisconnect, 1, kHighPriority, kReliableOrdered, 0, loop.ServerAddress(), false);
    loop.clientPeer.Send(fakeBehindTimestamp, sizeof(fakeBehindTimestamp), kHighPriority, kReliableOrdered, 0,
                         loop.ServerAddress(), false);
    loop.clientPeer.Send(engineMessage, 2, kHighPriority, kReliableOrdered, 0, loop.ServerAddress(), false);
    ASSERT_TRUE(loop.PumpUntil([&] { return Loopback::Has(loop.server, 130); }));
    EXPECT_FALSE(Loopback::Has(loop.server, kIDDisconnectionNotification));
    EXPECT_FALSE(Loopback::Has(loop.server, kIDTimestamp));
    EXPECT_EQ(log.Containing("Dropped a packet with the reserved ID").size(), 2u);
    EXPECT_EQ(loop.serverPeer.GetConnectionCount(), 1);
}

// The owner hears of a remote's faults in order with what it sent, once the
// packets that came before are taken, and may close the connection then.
TEST(Peer, WhatARemoteDoesWrongGoesToTheOwnersReporterInOrderWithItsPacketsAndMayCloseTheConnection)
{
    Loopback loop;
    loop.serverPeer.InitializeSecurity();
    loop.StartServer(4, "door");
    Hop hop(loop.port);
    loop.between = [&hop] { hop.Pump(); };
    ASSERT_TRUE(loop.Connect("door", hop.Port()));
    const SystemAddress server = loop.client.back().from;
    struct Report
    {
        std::string line;
        bool fault;
    };
    std::vector<Report> reports;
    bool closeOnFault = false;
    long takenBeforeFault = -1;
    loop.serverPeer.SetFaultReporter([&](const SystemAddress& sender, const std::string& line, bool fault) {
        reports.push_back({line, fault});
        if (fault && takenBeforeFault < 0)
            takenBeforeFault = CountOf(loop.server, 130);
        if (fault && closeOnFault)
            loop.serverPeer.CloseConnection(sender, true);
    });
    LogRecorder log;
    // A message that does not open is no fault of its own: the 26 that follows is one.
    hop.SpoilNextLongDatagram();
    const std::string changed = "\xc8this one is changed on its way";
    loop.clientPeer.Send(reinterpret_cast<const uint8_t*>(changed.data()), changed.size(), kHighPriority,
                         kReliableOrdered, 0, server, false);
    ASSERT_TRUE(loop.PumpUntil([&] { return Loopback::Has(loop.server, kIDModifiedPacket); }));
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].line.find("Dropped a message from 127.0.0.1:"), 0u) << reports[0].line;
    EXPECT_NE(reports[0].line.find("that did not decrypt."), std::string::npos) << reports[0].line;
    EXPECT_FALSE(reports[0].fault);

    // A reserved ID is a fault, heard of after the message sent before it; the reporter closes the
    // connection for it, in the middle of what arrived.
    closeOnFault = true;
    const uint8_t reserved[] = {kIDConnectionLost};
    const uint8_t engineMessage[] = {130, 0};
    loop.clientPeer.Send(engineMessage, 2, kHighPriority, kReliableOrdered, 0, server, false);
    for (int i = 0; i < 20; ++i)
        loop.clientPeer.Send(reserved, 1, kHighPriority, kReliableOrdered, 0, server, false);
    ASSERT_TRUE(loop.PumpUntil([&] { return Loopback::Has(loop.client, kIDDisconnectionNotification); }));
    EXPECT_EQ(takenBeforeFault, 1);
    EXPECT_EQ(loop.serverPeer.GetConnectionCount(), 0);
    ASSERT_GE(reports.size(), 2u);
    EXPECT_EQ(reports[1].line.find("Dropped a packet with the reserved ID 20 from 127.0.0.1:"), 0u)
        << reports[1].line;
    EXPECT_TRUE(reports[1].fault);
    EXPECT_TRUE(log.Containing("Dropped a").empty());
}

TEST(Peer, RemoteProcedureCallsRunTheirRegisteredHandler)
{
    Loopback loop;
    loop.StartServer();
    ASSERT_TRUE(loop.Connect());
    std::vector<uint32_t> values;
    std::vector<uint64_t> stamps;
    SystemAddress sender;
    loop.serverPeer.RegisterAsRemoteProcedureCall("Echo", [&](const RPCParameters& parameters) {
        BitStream arguments(parameters.input, (parameters.numberOfBitsOfData + 7) / 8);
        uint32_t value = 0;
        arguments.Read(value);
        values.push_back(value);
        stamps.push_back(parameters.hasTimestamp ? parameters.remoteTimestamp : 0);
        sender = parameters.sender;
    });
    BitStream arguments;
    arguments.Write(uint32_t(42));
    const uint64_t stamp = 123456789;
    ASSERT_TRUE(loop.clientPeer.RPC("Echo", &arguments, kHighPriority, kReliableOrdered, 0, loop.ServerAddress(),
                                    false, nullptr));
    ASSERT_TRUE(loop.clientPeer.RPC("Echo", &arguments, kHighPriority, kReliableOrdered, 0, loop.ServerAddress(),
                                    false, &stamp));
    ASSERT_TRUE(loop.clientPeer.RPC("Missing", &arguments, kHighPriority, kReliableOrdered, 0, loop.ServerAddress(),
                                    false, nullptr));
    ASSERT_TRUE(loop.PumpUntil([&] { return loop.server.size() >= 4; }));
    std::vector<std::string> errors;
    for (const Received& packet : loop.server)
        if (packet.data[0] == kIDRPC || packet.data[0] == kIDTimestamp)
            errors.push_back(loop.serverPeer.HandleRPCPacket(packet.data.data(), packet.data.size(), packet.from));
    ASSERT_EQ(errors.size(), 3u);
    EXPECT_EQ(errors[0], "");
    EXPECT_EQ(errors[1], "");
    EXPECT_EQ(errors[2], "Remote procedure call 'Missing' is not registered.");
    EXPECT_EQ(values, (std::vector<uint32_t>{42, 42}));
    EXPECT_EQ(stamps, (std::vector<uint64_t>{0, stamp}));
    EXPECT_EQ(sender, loop.server[0].from);

    // Arguments claiming more bits than the packet holds never reach a handler.
    const uint8_t lying[] = {kIDRPC, 0, 4, 'E', 'c', 'h', 'o', 0, 0, 1, 0, 0xAA};
    EXPECT_EQ(loop.serverPeer.HandleRPCPacket(lying, sizeof(lying), sender),
              "Remote procedure call arguments are shorter than they claim.");
    const uint8_t truncated[] = {kIDRPC, 0, 40, 'E'};
    EXPECT_EQ(loop.serverPeer.HandleRPCPacket(truncated, sizeof(truncated), sender),
              "Malformed remote procedure call packet.");
    EXPECT_EQ(values.size(), 2u);
}

TEST(Peer, UnconnectedPingsArePongedWithinTheRateLimit)
{
    Peer listener;
    Peer pinger;
    ASSERT_TRUE(listener.Startup(2, 1, 0));
    ASSERT_TRUE(pinger.Startup(2, 1, 0));
    const uint16_t port = listener.GetInternalID().port;
    const int sent = Peer::kPongsPerSecond + 10;
    for (int i = 0; i < sent; ++i)
        ASSERT_TRUE(pinger.Ping("127.0.0.1", port));
    int pongs = 0;
    const uint64_t end = GetTimeMS() + 500;
    while (GetTimeMS() < end)
    {
        listener.Receive();
        while (auto packet = pinger.Receive())
        {
            ASSERT_EQ(packet->data.size(), 9u);
            EXPECT_EQ(packet->data[0], kIDPong);
            EXPECT_EQ(packet->systemAddress.port, port);
            ++pongs;
        }
        usleep(1000);
    }
    EXPECT_EQ(pongs, Peer::kPongsPerSecond);
}

TEST(SystemAddress, ResolvesNamesAndGuidTextRoundTrips)
{
    SystemAddress address;
    EXPECT_TRUE(address.SetBinaryAddress("localhost"));
    EXPECT_EQ(address.ToString(false), "127.0.0.1");
    EXPECT_FALSE(address.SetBinaryAddress(""));
    EXPECT_EQ(address.ToString(false), "127.0.0.1");

    KitGUID guid;
    EXPECT_TRUE(guid.FromString("18446744073709551615"));
    EXPECT_EQ(guid.ToString(), "18446744073709551615");
    EXPECT_FALSE(guid.FromString("18446744073709551616"));
    EXPECT_FALSE(guid.FromString("12x"));
    EXPECT_FALSE(guid.FromString("-1"));
    EXPECT_EQ(KitGUID().ToString(), "0");
}

TEST(Peer, ASecuredServerEncryptsWhatItsConnectionsCarry)
{
    // Engine messages start at 127: the kit drops lower IDs from a remote.
    const std::string secret = "\xc8the secret payload";
    for (const bool secured : {false, true})
    {
        SCOPED_TRACE(secured ? "secured" : "plain");
        Loopback loop;
        if (secured)
            loop.serverPeer.InitializeSecurity();
        loop.StartServer(4, "door");
        Hop hop(loop.port);
        loop.between = [&hop] { hop.Pump(); };
        ASSERT_TRUE(loop.Connect("door", hop.Port()));
        const SystemAddress server = loop.client.back().from;
        const SystemAddress client = loop.server.back().from;
        const auto bytes = reinterpret_cast<const uint8_t*>(secret.data());
        // Both ways and both channels arrive as sent.
        loop.clientPeer.Send(bytes, secret.size(), kHighPriority, kReliableOrdered, 0, server, false);
        loop.serverPeer.Send(bytes, secret.size(), kHighPriority, kUnreliableSequenced, 0, client, false);
        const std::vector<uint8_t> sent(bytes, bytes + secret.size());
        const auto arrived = [&sent](const std::vector<Received>& packets) {
            return std::any_of(packets.begin(), packets.end(),
                               [&sent](const Received& packet) { return packet.data == sent; });
        };
        ASSERT_TRUE(loop.PumpUntil([&] { return arrived(loop.server) && arrived(loop.client); }));
        EXPECT_EQ(hop.Saw(secret), !secured);

        // A changed message does not open: it is dropped and reported, and the next one arrives.
        LogRecorder log;
        hop.SpoilNextLongDatagram();
        const std::string changed = "\xc8this one is changed on its way";
        const std::string next = "\xc8this one arrives as it was sent";
        loop.clientPeer.Send(reinterpret_cast<const uint8_t*>(changed.data()), changed.size(), kHighPriority,
                             kReliableOrdered, 0, server, false);
        loop.clientPeer.Flush();
        loop.PumpUntil([] { return false; }, 200);
        loop.clientPeer.Send(reinterpret_cast<const uint8_t*>(next.data()), next.size(), kHighPriority,
                             kReliableOrdered, 0, server, false);
        const std::vector<uint8_t> expectedNext(next.begin(), next.end());
        ASSERT_TRUE(loop.PumpUntil([&] {
            return std::any_of(loop.server.begin(), loop.server.end(),
                               [&](const Received& packet) { return packet.data == expectedNext; });
        }));
        EXPECT_EQ(Loopback::Has(loop.server, kIDModifiedPacket), secured);
        EXPECT_EQ(log.Containing("that did not decrypt.").size(), secured ? 1u : 0u);
        EXPECT_EQ(loop.serverPeer.GetConnectionCount(), 1);
    }
}

TEST(Peer, OneSendReachesPlainAndSecuredConnectionsAlike)
{
    // The first client joins before the server secures itself, the second after.
    Loopback loop;
    loop.StartServer();
    ASSERT_TRUE(loop.Connect());
    loop.serverPeer.InitializeSecurity();
    Peer second;
    std::vector<Received> secondSeen;
    ASSERT_TRUE(loop.ConnectAnother(second, secondSeen));
    std::vector<SystemAddress> both;
    for (const Received& packet : loop.server)
        if (packet.data[0] == kIDNewIncomingConnection)
            both.push_back(packet.from);
    ASSERT_EQ(both.size(), 2u);

    const uint8_t everyone[] = {180, 1, 2, 3};
    ASSERT_TRUE(loop.serverPeer.Send(everyone, sizeof(everyone), kHighPriority, kReliableOrdered, 0, SystemAddress(),
                                     true));
    BitStream arguments;
    arguments.Write(static_cast<uint32_t>(0xC0FFEE));
    ASSERT_TRUE(loop.serverPeer.RPC("Both", &arguments, kHighPriority, kReliableOrdered, 0, both, nullptr));
    const auto got = [](const std::vector<Received>& packets, uint8_t id) {
        const auto found = std::find_if(packets.begin(), packets.end(),
                                        [id](const Received& packet) { return packet.data[0] == id; });
        return found != packets.end() ? found->data : std::vector<uint8_t>();
    };
    ASSERT_TRUE(loop.PumpUntil([&] {
        Loopback::Drain(second, secondSeen);
        return Loopback::Has(loop.client, kIDRPC) && Loopback::Has(secondSeen, kIDRPC);
    }));
    const std::vector<uint8_t> expected(everyone, everyone + sizeof(everyone));
    EXPECT_EQ(got(loop.client, 180), expected);
    EXPECT_EQ(got(secondSeen, 180), expected);
    EXPECT_EQ(got(loop.client, kIDRPC), got(secondSeen, kIDRPC));
}

TEST(Peer, AWrongPasswordIsRefusedOnASecuredServerToo)
{
    Loopback loop;
    loop.serverPeer.InitializeSecurity();
    loop.StartServer(4, "door");
    ASSERT_TRUE(loop.clientPeer.Connect("127.0.0.1", loop.port, "window"));
    ASSERT_TRUE(loop.PumpUntil([&] { return Loopback::Has(loop.client, kIDInvalidPassword); }));
    EXPECT_FALSE(Loopback::Has(loop.server, kIDNewIncomingConnection));
    EXPECT_EQ(loop.serverPeer.GetConnectionCount(), 0);
}

TEST(Peer, AHandshakeUnderWayKeepsTheSecurityItsChallengeOffered)
{
    enum class Change
    {
        kSecure,
        kSecureAgain,
        kDisable,
    };
    struct Case
    {
        const char* name;
        bool securedAtChallenge;
        Change change;
    };
    const Case cases[] = {
        {"secured after the challenge", false, Change::kSecure},
        {"secured again after the challenge", true, Change::kSecureAgain},
        {"security disabled after the challenge", true, Change::kDisable},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.name);
        Loopback loop;
        if (test.securedAtChallenge)
            loop.serverPeer.InitializeSecurity();
        loop.StartServer(4, "door");
        Hop hop(loop.port);
        // Only the challenge carries the server's GUID: once it has passed, the
        // client has not answered yet.
        BitStream guid;
        guid.Write(loop.serverPeer.GetGuid().g);
        const std::string guidBytes(reinterpret_cast<const char*>(guid.GetData()), guid.GetNumberOfBytesUsed());
        bool changed = false;
        loop.between = [&] {
            hop.Pump();
            if (changed || !hop.Saw(guidBytes))
                return;
            changed = true;
            if (test.change == Change::kDisable)
                loop.serverPeer.DisableSecurity();
            else
                loop.serverPeer.InitializeSecurity();
        };
        ASSERT_TRUE(loop.Connect("door", hop.Port()));
        EXPECT_TRUE(changed);
        EXPECT_EQ(loop.serverPeer.GetConnectionCount(), 1);

        // The connection works both ways, sealed or not as it was offered.
        const std::string secret = "\xc8what the challenge promised";
        const auto bytes = reinterpret_cast<const uint8_t*>(secret.data());
        const std::vector<uint8_t> sent(bytes, bytes + secret.size());
        loop.clientPeer.Send(bytes, secret.size(), kHighPriority, kReliableOrdered, 0, loop.client.back().from, false);
        loop.serverPeer.Send(bytes, secret.size(), kHighPriority, kReliableOrdered, 0, loop.server.back().from, false);
        const auto arrived = [&sent](const std::vector<Received>& packets) {
            return std::any_of(packets.begin(), packets.end(),
                               [&sent](const Received& packet) { return packet.data == sent; });
        };
        ASSERT_TRUE(loop.PumpUntil([&] { return arrived(loop.server) && arrived(loop.client); }));
        EXPECT_EQ(hop.Saw(secret), !test.securedAtChallenge);
    }
}

TEST(Peer, ProxiedCallsCarryTheRelayIDAndForTheServersOnesTheFinalTarget)
{
    Loopback loop;
    loop.StartServer();
    ASSERT_TRUE(loop.Connect());
    std::vector<uint32_t> values;
    loop.serverPeer.RegisterAsRemoteProcedureCall("Echo", [&](const RPCParameters& parameters) {
        BitStream arguments(parameters.input, (parameters.numberOfBitsOfData + 7) / 8);
        uint32_t value = 0;
        arguments.Read(value);
        values.push_back(value);
    });
    SystemAddress finalTarget;
    finalTarget.SetBinaryAddress("10.1.2.3");
    finalTarget.port = 4567;
    struct Case
    {
        uint8_t relayID;
        size_t callAt; // where the kit's own call starts
    };
    for (const Case test : {Case{kIDRelayFromClient, 1}, Case{kIDRelayToClient, 7}})
    {
        SCOPED_TRACE(int(test.relayID));
        loop.server.clear();
        BitStream parameters;
        parameters.Write(static_cast<uint32_t>(test.relayID));
        const uint64_t stamp = 77;
        ASSERT_TRUE(loop.clientPeer.ProxiedRPC(test.relayID, finalTarget, "Echo", &parameters, kHighPriority,
                                               kReliableOrdered, 0, loop.ServerAddress(), &stamp));
        ASSERT_TRUE(loop.PumpUntil([&] { return Loopback::Has(loop.server, test.relayID); }));
        const std::vector<uint8_t>& data = loop.server.back().data;
        ASSERT_GT(data.size(), test.callAt);
        if (test.relayID == kIDRelayToClient)
        {
            BitStream header(data.data(), data.size());
            uint8_t id = 0;
            SystemAddress target;
            ASSERT_TRUE(header.Read(id) && header.Read(target));
            EXPECT_EQ(target, finalTarget);
        }
        // The call after the header is the time-stamped call RPC would send.
        EXPECT_EQ(data[test.callAt], kIDTimestamp);
        EXPECT_EQ(loop.serverPeer.HandleRPCPacket(data.data() + test.callAt, data.size() - test.callAt,
                                                  loop.client.back().from),
                  "");
        ASSERT_FALSE(values.empty());
        EXPECT_EQ(values.back(), test.relayID);
    }
}

TEST(Peer, AClientTakesAConnectionOnlyFromAServerThatProvesThePasswordForThisConnection)
{
    const std::string password = "door";
    struct Case
    {
        const char* what;
        // The password the server makes its exchange with.
        const char* serverPassword;
        StandInKitServer::Answer answer;
        bool accepted;
    };
    const auto ownProof = [](const HandshakeChallenge&, const HandshakeProof&, const uint8_t* made) {
        return StandInKitServer::AcceptWith(made);
    };
    const Case cases[] = {
        {"the server's proof of the password", "door", ownProof, true},
        {"a bare accept", "door", [](const HandshakeChallenge&, const HandshakeProof&, const uint8_t*) {
             return std::vector<uint8_t>{kIDHandshakeAccept};
         }, false},
        {"an accept with a proof of zeros", "door", [](const HandshakeChallenge&, const HandshakeProof&, const uint8_t*) {
             const uint8_t zeros[kProofSize] = {};
             return StandInKitServer::AcceptWith(zeros);
         }, false},
        {"the client's own proof sent back", "door", [](const HandshakeChallenge&, const HandshakeProof& proof,
                                                        const uint8_t*) { return StandInKitServer::AcceptWith(proof.proof); },
         false},
        {"the proof of another connection's exchange", "door",
         [](const HandshakeChallenge& challenge, const HandshakeProof&, const uint8_t*) {
             PasswordExchange server, client;
             uint8_t made[kProofSize];
             const bool exchanged = server.Start("door", challenge.nonce, kNonceSize) &&
                                    client.Start("door", challenge.nonce, kNonceSize) &&
                                    server.Finish(client.Share(), HandshakeSide::kAcceptor);
             server.Confirm(HandshakeSide::kAcceptor, made);
             return exchanged ? StandInKitServer::AcceptWith(made) : std::vector<uint8_t>();
         }, false},
        {"the proof of another password", "guess", ownProof, false},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.what);
        StandInKitServer server(test.serverPassword, test.answer);
        Peer client;
        ASSERT_TRUE(client.Startup(2, 1, 0));
        ASSERT_TRUE(client.Connect("127.0.0.1", server.Port(), password));
        std::vector<Received> seen;
        const auto outcome = [&] {
            return Loopback::Has(seen, kIDConnectionRequestAccepted) || Loopback::Has(seen, kIDConnectionAttemptFailed);
        };
        for (uint64_t end = GetTimeMS() + 5000; !outcome() && GetTimeMS() < end; usleep(1000))
        {
            server.Pump();
            Loopback::Drain(client, seen);
        }
        EXPECT_EQ(Loopback::Has(seen, kIDConnectionRequestAccepted), test.accepted);
        EXPECT_EQ(Loopback::Has(seen, kIDConnectionAttemptFailed), !test.accepted);
    }
}

// A man in the middle who changes what one side tells the other in the
// handshake, besides the shares, gets no connection made: both sides' key and
// confirmations cover it, so the server refuses the proof, and takes no GUID
// the client did not prove.
TEST(Peer, AHandshakeChangedInTransitJoinsNobody)
{
    struct Case
    {
        const char* what;
        bool fromServer;
        // After the GUID the message carries: the challenge's server GUID, the proof's client GUID.
        size_t offset;
        uint8_t mask;
    };
    const Case cases[] = {
        {"the server's GUID in the challenge", true, 7, 0x01},
        {"the client's address as the server saw it", true, 8, 0x01},
        {"the challenge's secured bit", true, 8 + 6, 0x80},
        {"the client's GUID in its proof", false, 7, 0x01},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.what);
        Loopback loop;
        loop.StartServer(4, "door");
        Hop hop(loop.port);
        loop.between = [&hop] { hop.Pump(); };
        BitStream guid;
        guid.Write(test.fromServer ? loop.serverPeer.GetGuid().g : loop.clientPeer.GetGuid().g);
        hop.AlterNext(test.fromServer, std::vector<uint8_t>(guid.GetData(), guid.GetData() + 8), test.offset,
                      test.mask);
        ASSERT_TRUE(loop.clientPeer.Connect("127.0.0.1", hop.Port(), "door"));
        EXPECT_TRUE(loop.PumpUntil([&] {
            return Loopback::Has(loop.client, kIDInvalidPassword) || Loopback::Has(loop.client, kIDConnectionRequestAccepted);
        }));
        EXPECT_TRUE(Loopback::Has(loop.client, kIDInvalidPassword));
        EXPECT_FALSE(Loopback::Has(loop.client, kIDConnectionRequestAccepted));
        EXPECT_FALSE(Loopback::Has(loop.server, kIDNewIncomingConnection));
        EXPECT_EQ(loop.serverPeer.GetConnectionCount(), 0);
    }
    // Unchanged, the same handshake joins, and each side knows the other's GUID.
    Loopback loop;
    loop.StartServer(4, "door");
    Hop hop(loop.port);
    loop.between = [&hop] { hop.Pump(); };
    ASSERT_TRUE(loop.Connect("door", hop.Port()));
    EXPECT_EQ(loop.serverPeer.GetGuidFromSystemAddress(loop.server.back().from).g, loop.clientPeer.GetGuid().g);
    EXPECT_EQ(loop.clientPeer.GetGuidFromSystemAddress(loop.client.back().from).g, loop.serverPeer.GetGuid().g);
}

TEST(Peer, AServerThatDoesNotKnowThePasswordGetsNothingToCheckGuessesAgainst)
{
    // A server posing as the real one, which guessed "barley"; the client knows "sesame".
    HandshakeChallenge challenge;
    HandshakeProof harvested;
    bool answered = false;
    StandInKitServer server("barley", [&](const HandshakeChallenge& sent, const HandshakeProof& proof, const uint8_t*) {
        challenge = sent;
        harvested = proof;
        answered = true;
        return std::vector<uint8_t>{kIDHandshakeAccept};
    });
    Peer client;
    ASSERT_TRUE(client.Startup(2, 1, 0));
    ASSERT_TRUE(client.Connect("127.0.0.1", server.Port(), "sesame"));
    std::vector<Received> seen;
    for (uint64_t end = GetTimeMS() + 5000; !answered && GetTimeMS() < end; usleep(1000))
    {
        server.Pump();
        Loopback::Drain(client, seen);
    }
    ASSERT_TRUE(answered);
    // The check a dictionary attack makes of each word: the kit's own exchange of the word with the
    // stand-in's own secret, against what the client sent it. The right word must pass no better than
    // a wrong one: a scheme whose shares did not hang on the password would give itself away here.
    const auto matches = [&](const std::string& word) {
        PasswordExchange guess;
        uint8_t context[kHandshakeContextSize];
        MakeHandshakeContext(challenge, harvested.guid, context);
        return guess.Start(word, challenge.nonce, kNonceSize, server.Secret()) &&
               guess.Finish(harvested.share, HandshakeSide::kAcceptor, context, sizeof(context)) &&
               guess.Confirms(HandshakeSide::kConnector, harvested.proof);
    };
    for (const char* word : {"sesame", "barley", ""})
        EXPECT_FALSE(matches(word)) << word;
    // The same check finds the word of a client that used the stand-in's own.
    Peer sameWord;
    answered = false;
    ASSERT_TRUE(sameWord.Startup(2, 1, 0));
    ASSERT_TRUE(sameWord.Connect("127.0.0.1", server.Port(), "barley"));
    for (uint64_t end = GetTimeMS() + 5000; !answered && GetTimeMS() < end; usleep(1000))
    {
        server.Pump();
        Loopback::Drain(sameWord, seen);
    }
    ASSERT_TRUE(answered);
    EXPECT_TRUE(matches("barley"));
    EXPECT_FALSE(matches("sesame"));
    // Nor is the share a value of the password and nonce alone, which a word could be checked against.
    PasswordExchange again;
    ASSERT_TRUE(again.Start("sesame", challenge.nonce, kNonceSize));
    EXPECT_NE(std::memcmp(again.Share(), harvested.share, kShareSize), 0);
}

TEST(Peer, AListenerToAJoinGetsNothingToCheckGuessesAgainst)
{
    Loopback loop;
    loop.StartServer(4, "sesame");
    Hop hop(loop.port);
    loop.between = [&hop] { hop.Pump(); };
    ASSERT_TRUE(loop.Connect("sesame", hop.Port()));
    // Each handshake message is found by the GUID it carries: the server's in the challenge, the
    // client's in its proof.
    const auto messageBefore = [&](uint64_t guid, size_t offset, auto& message) {
        BitStream bytes;
        bytes.Write(guid);
        const std::vector<uint8_t>& seen = hop.Seen();
        const auto found = std::search(seen.begin(), seen.end(), bytes.GetData(),
                                       bytes.GetData() + bytes.GetNumberOfBytesUsed());
        const size_t at = static_cast<size_t>(found - seen.begin());
        return found != seen.end() && at >= offset &&
               ReadHandshake(seen.data() + at - offset, seen.size() - (at - offset), message);
    };
    HandshakeChallenge challenge;
    HandshakeProof proof;
    ASSERT_TRUE(messageBefore(loop.serverPeer.GetGuid().g, 1 + kNonceSize, challenge));
    ASSERT_TRUE(messageBefore(loop.clientPeer.GetGuid().g, 1 + kShareSize + kProofSize, proof));
    // What a word can be checked against: either side's confirmation, with an exchange of the word.
    const auto confirms = [&](const std::string& word) {
        PasswordExchange asServer, asClient;
        const bool client = asServer.Start(word, challenge.nonce, kNonceSize) &&
                            asServer.Finish(proof.share, HandshakeSide::kAcceptor) &&
                            asServer.Confirms(HandshakeSide::kConnector, proof.proof);
        const bool server = asClient.Start(word, challenge.nonce, kNonceSize) &&
                            asClient.Finish(challenge.share, HandshakeSide::kConnector);
        uint8_t serverProof[kProofSize];
        asClient.Confirm(HandshakeSide::kAcceptor, serverProof);
        const std::vector<uint8_t>& seen = hop.Seen();
        return client || (server && std::search(seen.begin(), seen.end(), serverProof, serverProof + kProofSize) !=
                                        seen.end());
    };
    for (const char* word : {"sesame", "barley"})
        EXPECT_FALSE(confirms(word)) << word;
    // Nor is either share a value of the password and nonce alone.
    PasswordExchange again;
    ASSERT_TRUE(again.Start("sesame", challenge.nonce, kNonceSize));
    EXPECT_NE(std::memcmp(again.Share(), challenge.share, kShareSize), 0);
    EXPECT_NE(std::memcmp(again.Share(), proof.share, kShareSize), 0);

    // A listener who has the secret of a server that does not know the password, to which the client
    // joins, finds no word in what passed either, while one of a server that knows it finds the word.
    for (const char* serverWord : {"barley", "sesame"})
    {
        SCOPED_TRACE(serverWord);
        StandInKitServer standIn(serverWord, [](const HandshakeChallenge&, const HandshakeProof&, const uint8_t*) {
            return std::vector<uint8_t>{kIDHandshakeAccept};
        });
        Hop tap(standIn.Port());
        Peer client;
        ASSERT_TRUE(client.Startup(2, 1, 0));
        ASSERT_TRUE(client.Connect("127.0.0.1", tap.Port(), "sesame"));
        std::vector<Received> seen;
        HandshakeChallenge tapped;
        HandshakeProof answer;
        const auto found = [&] {
            BitStream challengeGuid, proofGuid;
            challengeGuid.Write(uint64_t(77));
            proofGuid.Write(client.GetGuid().g);
            const std::vector<uint8_t>& bytes = tap.Seen();
            const auto read = [&](const BitStream& guid, size_t offset, auto& message) {
                const auto at = std::search(bytes.begin(), bytes.end(), guid.GetData(), guid.GetData() + 8);
                const size_t index = static_cast<size_t>(at - bytes.begin());
                return at != bytes.end() && index >= offset &&
                       ReadHandshake(bytes.data() + index - offset, bytes.size() - (index - offset), message);
            };
            return read(challengeGuid, 1 + kNonceSize, tapped) && read(proofGuid, 1 + kShareSize + kProofSize, answer);
        };
        for (uint64_t end = GetTimeMS() + 5000; !found() && GetTimeMS() < end; usleep(1000))
        {
            tap.Pump();
            standIn.Pump();
            Loopback::Drain(client, seen);
        }
        ASSERT_TRUE(found());
        uint8_t context[kHandshakeContextSize];
        MakeHandshakeContext(tapped, answer.guid, context);
        for (const char* word : {"sesame", "barley"})
        {
            PasswordExchange guess;
            const bool match = guess.Start(word, tapped.nonce, kNonceSize, standIn.Secret()) &&
                               guess.Finish(answer.share, HandshakeSide::kAcceptor, context, sizeof(context)) &&
                               guess.Confirms(HandshakeSide::kConnector, answer.proof);
            EXPECT_EQ(match, std::string(serverWord) == "sesame" && std::string(word) == "sesame") << word;
        }
    }
}
