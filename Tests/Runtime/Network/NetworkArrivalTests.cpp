// What other peers send a server: only a player may act, only for what it
// owns, and within the limits of one connection.

#include "Tests/Runtime/Network/NetworkManagerFixture.h"
#include "Runtime/GameCode/GameObjectUtility.h"
#include "Runtime/Network/BitStreamSerializer.h"
#include "Runtime/Network/NetworkView.h"
#include "Runtime/Utilities/Word.h"
#include "Tests/Support/LogRecorder.h"
#include "Tests/Support/TransformState.h"

#include <limits>

namespace
{
// Message 130: remove the buffered calls of player, of every view, in every group.
std::vector<uint8_t> RemoveEveryCall(uint32_t player)
{
    NetKit::BitStream stream;
    stream.Write(static_cast<uint8_t>(kRemoveRPCs));
    stream.Write(player);
    NetworkViewID().Write(stream);
    stream.Write(~0u);
    return BytesOf(stream);
}

class NetworkArrivalTest : public NetworkManagerTest
{
protected:
    void SetUp() override
    {
        NetworkManagerTest::SetUp();
        ASSERT_EQ(m_Manager->InitializeServer(4, 0, false), kNoError);
    }

    // A call of the server's own, kept for players who join later.
    void BufferServerCall()
    {
        NetKit::BitStream arguments;
        arguments.Write(static_cast<uint32_t>(7));
        m_Manager->PerformRPC("Greeting", NetworkView::kRPCAll | NetworkView::kRPCBuffered, arguments,
                              NetworkViewID::Allocated(1), 0);
    }
};
} // namespace

TEST_F(NetworkArrivalTest, ARemoveRequestTakesOnlyTheSendersOwnCallsAndNoneForAPeerThatIsNoPlayer)
{
    const NetKit::SystemAddress player = Loopback(5000);
    const NetKit::SystemAddress stranger = Loopback(5001);
    Join(player);
    struct Case
    {
        const char* who;
        NetKit::SystemAddress sender;
        uint32_t named;
    };
    const Case cases[] = {
        {"a connection that never became a player, naming every player", stranger, ~0u},
        {"a connection that never became a player, naming the server", stranger, 0},
        {"a player naming every player", player, ~0u},
        {"a player naming the server", player, 0},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.who);
        BufferServerCall();
        ASSERT_EQ(m_Manager->GetRPCBuffer().size(), 1u);
        SendFrom(test.sender, RemoveEveryCall(test.named));
        EXPECT_EQ(m_Manager->GetRPCBuffer().size(), 1u);
        m_Manager->RemoveRPCs(kNoPlayerID, NetworkViewID(), ~0u);
    }
}

TEST(PeerLimits, CallsPastTheLimitOfASecondAreRefusedAndTheFirstOfThemClosesTheConnection)
{
    PeerLimits limits;
    const NetKit::SystemAddress flooding = Loopback(5000), other = Loopback(5001);
    for (int i = 0; i < PeerLimits::kCallsPerSecond; ++i)
        ASSERT_EQ(limits.TakeCall(flooding, 1000 + i % 999), PeerLimits::Verdict::kAllowed) << i;
    EXPECT_EQ(limits.TakeCall(flooding, 1999), PeerLimits::Verdict::kClose);
    EXPECT_EQ(limits.TakeCall(flooding, 1999), PeerLimits::Verdict::kRefused);
    // Another connection has its own budget; the flooding one is not let in again by a new second.
    EXPECT_EQ(limits.TakeCall(other, 1999), PeerLimits::Verdict::kAllowed);
    EXPECT_EQ(limits.TakeCall(flooding, 5000), PeerLimits::Verdict::kRefused);
    // A new connection at the address starts afresh.
    limits.Forget(flooding);
    EXPECT_EQ(limits.TakeCall(flooding, 5000), PeerLimits::Verdict::kAllowed);
}

TEST(PeerLimits, PeersSilentForAWholeFaultWindowLeaveNoBudgetBehind)
{
    PeerLimits limits;
    const uint64_t window = PeerLimits::kFaultWindowMs;
    // A hundred connections that erred once, and a flooder closed and sending on every half window.
    for (uint16_t port = 6000; port < 6100; ++port)
        limits.TakeFault(Loopback(port), 1000);
    const NetKit::SystemAddress flooding = Loopback(5000), late = Loopback(5001);
    for (int i = 0; i <= PeerLimits::kCallsPerSecond; ++i)
        limits.TakeCall(flooding, 1000);
    EXPECT_EQ(limits.TrackedPeers(), 101u);
    limits.TakeCall(late, 1000 + window / 2);
    struct Step
    {
        uint64_t at;
        size_t tracked;
    };
    // The hundred go a window after they erred, the late one a window after it called; the flooder stays refused.
    const Step steps[] = {
        {1000 + window / 2, 102}, {1000 + window, 2}, {1000 + 3 * window / 2, 2}, {1000 + 2 * window, 1}};
    for (const Step& step : steps)
    {
        EXPECT_EQ(limits.TakeCall(flooding, step.at), PeerLimits::Verdict::kRefused) << step.at;
        EXPECT_EQ(limits.TrackedPeers(), step.tracked) << step.at;
    }
}

TEST(PeerLimits, AConnectionBeingClosedIsRefusedAndUnheardUntilANewOneStarts)
{
    PeerLimits limits;
    const NetKit::SystemAddress closing = Loopback(5000), other = Loopback(5001);
    limits.MarkClosing(closing, 1000);
    for (const uint64_t at : {1000, 5000})
    {
        EXPECT_EQ(limits.TakeCall(closing, at), PeerLimits::Verdict::kRefused) << at;
        const PeerLimits::Fault fault = limits.TakeFault(closing, at);
        EXPECT_EQ(fault.report, PeerLimits::Report::kNone) << at;
        EXPECT_FALSE(fault.close) << at;
    }
    EXPECT_EQ(limits.TakeCall(other, 1000), PeerLimits::Verdict::kAllowed);
    limits.Forget(closing);
    EXPECT_EQ(limits.TakeCall(closing, 5000), PeerLimits::Verdict::kAllowed);
}

TEST(PeerLimits, ASecondWithinTheLimitLetsTheNextSecondStartAgain)
{
    PeerLimits limits;
    const NetKit::SystemAddress peer = Loopback(5000);
    for (uint64_t second = 1; second <= 3; ++second)
        for (int i = 0; i < PeerLimits::kCallsPerSecond; ++i)
            ASSERT_EQ(limits.TakeCall(peer, second * 1000), PeerLimits::Verdict::kAllowed) << second << " " << i;
}

TEST_F(NetworkArrivalTest, APeerSendingFaultyMessagesIsReportedAFewTimesAndThenClosed)
{
    const NetKit::SystemAddress player = Loopback(5000);
    Join(player);
    ASSERT_EQ(m_Manager->GetPlayers().size(), 1u);
    LogRecorder log;
    for (int i = 0; i < 2 * PeerLimits::kFaultsBeforeClosing; ++i)
        SendFrom(player, {250, 1, 2});
    EXPECT_EQ(log.Count("Unhandled message 250 from 127.0.0.1:5000"), size_t(PeerLimits::kReportedFaults));
    EXPECT_EQ(log.Count("Unhandled message 250 from 127.0.0.1:5000 Further faults of 127.0.0.1 are not reported."),
              1u);
    EXPECT_EQ(log.Count("Closing the connection to 127.0.0.1:5000: it sent 100 malformed or refused messages."), 1u);
    EXPECT_TRUE(m_Manager->GetPlayers().empty());
}

namespace
{
class NetworkViewArrivalTest : public NetworkArrivalTest
{
protected:
    void SetUp() override
    {
        NetworkArrivalTest::SetUp();
        Join(m_Player);
        m_Object = CreateGameObjectWithComponents("Viewed", {"Transform", "NetworkView"});
        m_View = m_Object->FindComponentExact<NetworkView>();
        // The player's first batch holds IDs 50 to 99.
        m_View->SetViewID(NetworkViewID::Allocated(50));
    }

    // An initial state of the player's view: position, rotation, scale against an empty image.
    std::vector<uint8_t> InitialState(const Vector3f& position)
    {
        NetKit::BitStream stream;
        stream.Write(static_cast<uint8_t>(kStateUpdateInitial));
        m_View->GetViewID().Write(stream);
        WriteTransformState(stream, position);
        return BytesOf(stream);
    }

    Vector3f Position() const { return m_Object->FindComponentExact<Transform>()->GetLocalPosition(); }

    const NetKit::SystemAddress m_Player = Loopback(5000);
    Zorvo::GameObject* m_Object = nullptr;
    NetworkView* m_View = nullptr;
};
} // namespace

TEST_F(NetworkViewArrivalTest, AViewAddedFromCodeObservesItsTransform)
{
    EXPECT_EQ(m_View->GetObserved(), m_Object->FindComponentExact<Transform>());
}

TEST_F(NetworkViewArrivalTest, ADisabledViewOrOneOfAnInactiveObjectIsNotFoundAndTakesNoState)
{
    ASSERT_EQ(m_Manager->FindView(NetworkViewID::Allocated(50)), m_View);
    m_View->SetEnabled(false);
    EXPECT_EQ(m_Manager->FindView(NetworkViewID::Allocated(50)), nullptr);
    SendFrom(m_Player, InitialState(Vector3f(1, 2, 3)));
    EXPECT_EQ(Position(), Vector3f(0, 0, 0));
    m_View->SetEnabled(true);
    m_Object->Deactivate(Zorvo::kNormalDeactivate);
    EXPECT_EQ(m_Manager->FindView(NetworkViewID::Allocated(50)), nullptr);
    m_Object->Activate();
    EXPECT_EQ(m_Manager->FindView(NetworkViewID::Allocated(50)), m_View);
    SendFrom(m_Player, InitialState(Vector3f(1, 2, 3)));
    EXPECT_EQ(Position(), Vector3f(1, 2, 3));
}

// A view answers to the ID it carries now; of two that share one, the first added answers while it
// is in the game, and the other once the first is out of it or gone.
TEST_F(NetworkViewArrivalTest, AViewIsFoundByItsCurrentIDAndTheFirstAddedOfTwoSharingOneAnswers)
{
    m_View->SetViewID(NetworkViewID::Allocated(60));
    EXPECT_EQ(m_Manager->LookUpView(NetworkViewID::Allocated(50)), nullptr);
    EXPECT_EQ(m_Manager->LookUpView(NetworkViewID::Allocated(60)), m_View);

    Zorvo::GameObject* other = CreateGameObjectWithComponents("Other", {"Transform", "NetworkView"});
    NetworkView* otherView = other->FindComponentExact<NetworkView>();
    otherView->SetViewID(NetworkViewID::Allocated(60));
    EXPECT_EQ(m_Manager->LookUpView(NetworkViewID::Allocated(60)), m_View);
    m_View->SetEnabled(false);
    EXPECT_EQ(m_Manager->LookUpView(NetworkViewID::Allocated(60)), otherView);
    m_View->SetEnabled(true);
    otherView->SetViewID(NetworkViewID::Allocated(61));
    EXPECT_EQ(m_Manager->LookUpView(NetworkViewID::Allocated(60)), m_View);
    EXPECT_EQ(m_Manager->LookUpView(NetworkViewID::Allocated(61)), otherView);

    m_View->SetViewID(NetworkViewID::Allocated(61));
    DestroyObjectImmediate(m_Object, true);
    m_Object = nullptr;
    m_View = nullptr;
    EXPECT_EQ(m_Manager->LookUpView(NetworkViewID::Allocated(60)), nullptr);
    EXPECT_EQ(m_Manager->LookUpView(NetworkViewID::Allocated(61)), otherView);
    DestroyObjectImmediate(other, true);
    EXPECT_EQ(m_Manager->LookUpView(NetworkViewID::Allocated(61)), nullptr);
}

TEST_F(NetworkViewArrivalTest, AStateThatIsNotFiniteIsNotApplied)
{
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    LogRecorder log;
    for (const Vector3f& bad : {Vector3f(nan, 0, 0), Vector3f(0, inf, 0), Vector3f(0, 0, -inf)})
    {
        SendFrom(m_Player, InitialState(bad));
        EXPECT_EQ(Position(), Vector3f(0, 0, 0));
    }
    EXPECT_EQ(log.Containing("is not finite").size(), 3u);
    SendFrom(m_Player, InitialState(Vector3f(4, 5, 6)));
    EXPECT_EQ(Position(), Vector3f(4, 5, 6));
}

TEST_F(NetworkViewArrivalTest, DestroyingTheUnassignedViewIDDestroysNothingAndSaysSo)
{
    Zorvo::GameObject* unassigned = CreateGameObjectWithComponents("Unassigned", {"Transform", "NetworkView"});
    const int instanceID = unassigned->GetInstanceID();
    LogRecorder log;
    m_Manager->DestroyView(NetworkViewID());
    EXPECT_NE(Object::IDToPointer(instanceID), nullptr);
    EXPECT_EQ(log.Count("Couldn't destroy object because the associate network view was not found"), 1u);
}

TEST_F(NetworkArrivalTest, APlayerAskingForMoreViewIDBatchesThanItMayHoldIsRefusedAndClosed)
{
    const NetKit::SystemAddress player = Loopback(5000);
    Join(player);
    const int joined = m_Manager->GetViewIDAllocator().GetBatchCount();
    LogRecorder log;
    const std::vector<uint8_t> request = KitCall("__RPCRequestViewIDBatch", NetKit::BitStream());
    const int allowed = NetworkManager::kViewIDsPerPlayer / m_Manager->GetViewIDAllocator().GetBatchSize();
    for (int i = 0; i < allowed + 50; ++i)
        SendFrom(player, request);
    // The batches of its initialisation count too.
    EXPECT_EQ(m_Manager->GetViewIDAllocator().GetBatchCount(), joined + allowed - 2);
    EXPECT_EQ(log.Count(FormatString("Closing the connection to 127.0.0.1:5000: it asked for more than %d view IDs.",
                                     NetworkManager::kViewIDsPerPlayer)),
              1u);
    EXPECT_TRUE(m_Manager->GetPlayers().empty());
}

namespace
{
// Network.Instantiate of a prefab's game object, group 0, at the origin, naming these view IDs: a
// call kept for later players. The prefab, without views, is made and listed in the manager's table.
std::vector<uint8_t> InstantiateCall(NetworkManager& manager, const std::vector<NetworkViewID>& viewIDs = {})
{
    Zorvo::GameObject* prefab = CreateGameObjectWithComponents("Prefab", {"Transform"});
    PrefabGUID guid;
    guid.data = {1, 2, 3, 4};
    manager.SetAssetToPrefab({{guid, PPtr<Zorvo::GameObject>(prefab)}});
    NetKit::BitStream arguments;
    BitStreamSerializer writer(arguments, false);
    int group = 0, count = static_cast<int>(viewIDs.size());
    writer.Serialize(group);
    for (uint32_t word : guid.data)
    {
        int value = static_cast<int>(word);
        writer.Serialize(value);
    }
    char wholeObject = static_cast<char>(255);
    writer.Serialize(wholeObject);
    Vector3f position(0, 0, 0);
    Quaternionf rotation(0, 0, 0, 1);
    writer.Serialize(position, 0.0f);
    writer.Serialize(rotation, 0.0f);
    writer.Serialize(count);
    for (NetworkViewID viewID : viewIDs)
        writer.Serialize(viewID);
    return KitCall("__RPCNetworkInstantiate", arguments);
}

NetKit::SystemAddress HostAt(const char* host, uint16_t port)
{
    NetKit::SystemAddress address;
    address.SetBinaryAddress(host);
    address.port = port;
    return address;
}

long BufferedCallsOf(const NetworkManager& manager, int player)
{
    return std::count_if(manager.GetRPCBuffer().begin(), manager.GetRPCBuffer().end(),
                         [player](const auto& entry) { return entry->playerID == player; });
}
} // namespace

TEST_F(NetworkArrivalTest, APlayerMayKeepOnlySoManyCallsForLaterPlayers)
{
    const NetKit::SystemAddress player = Loopback(5000);
    Join(player);
    const std::vector<uint8_t> instantiate = InstantiateCall(*m_Manager);
    LogRecorder log;
    for (int i = 0; i <= NetworkManager::kBufferedCallsPerPlayer; ++i)
        SendFrom(player, instantiate);
    EXPECT_EQ(m_Manager->GetRPCBuffer().size(), size_t(NetworkManager::kBufferedCallsPerPlayer));
    EXPECT_EQ(log.Containing("Closing the connection to 127.0.0.1:5000: it would keep more than 1000 calls").size(),
              1u);
    EXPECT_TRUE(m_Manager->GetPlayers().empty());
}

// A host that connects again and again, each time asking for all the view IDs it may hold, leaves
// no batches behind; a batch an object of a departed player still carries, or a kept call of its
// names, stays with that player.
TEST_F(NetworkArrivalTest, APlayerWhoLeavesGivesItsViewIDBatchesBackUnlessAnObjectStillCarriesOne)
{
    NetworkViewIDAllocator& allocator = m_Manager->GetViewIDAllocator();
    const std::vector<uint8_t> request = KitCall("__RPCRequestViewIDBatch", NetKit::BitStream());
    const int requests = NetworkManager::kViewIDsPerPlayer / allocator.GetBatchSize() - 5;
    for (uint16_t port = 6000; port < 6020; ++port)
    {
        const NetKit::SystemAddress reconnecting = HostAt("127.0.0.9", port);
        Join(reconnecting);
        for (int i = 0; i < requests; ++i)
            SendFrom(reconnecting, request);
        SendFrom(reconnecting, {NetKit::kIDDisconnectionNotification});
    }
    // The server's own batch and one connection's.
    EXPECT_EQ(allocator.GetBatchCount(), 1 + 2 + requests);
    const NetKit::SystemAddress departing = HostAt("127.0.0.9", 7000);
    Join(departing);
    const int player = m_Manager->GetPlayerIDOf(departing);
    int kept = 1;
    while (allocator.FindOwner(NetworkViewID::Allocated(uint32_t(kept * allocator.GetBatchSize()))) != player)
        ++kept;
    int named = kept + 1;
    while (allocator.FindOwner(NetworkViewID::Allocated(uint32_t(named * allocator.GetBatchSize()))) != player)
        ++named;
    const NetworkViewID carried = NetworkViewID::Allocated(uint32_t(kept * allocator.GetBatchSize() + 3));
    const NetworkViewID keptCall = NetworkViewID::Allocated(uint32_t(named * allocator.GetBatchSize() + 7));
    CreateGameObjectWithComponents("Left behind", {"Transform", "NetworkView"})
        ->FindComponentExact<NetworkView>()
        ->SetViewID(carried);
    SendFrom(departing, InstantiateCall(*m_Manager, {keptCall}));
    ASSERT_EQ(m_Manager->GetRPCBuffer().size(), 1u);
    SendFrom(departing, {NetKit::kIDDisconnectionNotification});
    EXPECT_EQ(allocator.FindOwner(carried), player);
    EXPECT_EQ(allocator.FindOwner(keptCall), player);
    EXPECT_EQ(allocator.CountBatchesOf(player), 2);
    const NetKit::SystemAddress next = HostAt("127.0.0.9", 7001);
    Join(next);
    for (int i = 0; i < requests; ++i)
        SendFrom(next, request);
    EXPECT_EQ(allocator.FindOwner(carried), player);
    EXPECT_EQ(allocator.FindOwner(keptCall), player);
    EXPECT_EQ(allocator.CountBatchesOf(m_Manager->GetPlayerIDOf(next)), 2 + requests);
}

// What a player kept stays when it leaves, but a host that connects again and again keeps no more
// than its bound, and all hosts together no more than the server's.
TEST_F(NetworkArrivalTest, AHostThatReconnectsKeepsOnlySoManyCallsAndAllHostsOnlySoManyInAll)
{
    const std::vector<uint8_t> instantiate = InstantiateCall(*m_Manager);
    const int perConnection = NetworkManager::kBufferedCallsPerPlayer - 100;
    LogRecorder log;
    for (uint16_t port = 6000; port < 6005; ++port)
    {
        const NetKit::SystemAddress reconnecting = HostAt("127.0.0.9", port);
        Join(reconnecting);
        for (int i = 0; i < perConnection; ++i)
            SendFrom(reconnecting, instantiate);
        SendFrom(reconnecting, {NetKit::kIDDisconnectionNotification});
    }
    EXPECT_EQ(m_Manager->GetRPCBuffer().size(), size_t(NetworkManager::kBufferedCallsPerHost));
    EXPECT_EQ(log.Containing(FormatString("Closing the connection to 127.0.0.9:6002: its address would keep more "
                                          "than %d calls",
                                          NetworkManager::kBufferedCallsPerHost))
                  .size(),
              1u);
    EXPECT_TRUE(m_Manager->GetPlayers().empty());
    // What the closed connection still sent says nothing more.
    EXPECT_TRUE(log.Containing("the sender is no player").empty());
    // Hosts of their own each stay within their bound until the server's is reached; the first call
    // past it is reported, and the departed host's calls give way to the later ones, without closing anyone.
    int host = 10;
    while (m_Manager->GetRPCBuffer().size() + perConnection <= size_t(NetworkManager::kBufferedCallsInAll))
    {
        const NetKit::SystemAddress other = HostAt(FormatString("127.0.0.%d", host++).c_str(), 6000);
        Join(other);
        for (int i = 0; i < perConnection; ++i)
            SendFrom(other, instantiate);
    }
    const NetKit::SystemAddress last = HostAt("127.0.0.200", 6000);
    Join(last);
    for (int i = 0; i < perConnection; ++i)
        SendFrom(last, instantiate);
    EXPECT_EQ(m_Manager->GetRPCBuffer().size(), size_t(NetworkManager::kBufferedCallsInAll));
    EXPECT_EQ(log.Containing(FormatString("The server keeps no more than %d calls",
                                          NetworkManager::kBufferedCallsInAll))
                  .size(),
              1u);
    EXPECT_EQ(m_Manager->GetPlayers().size(), size_t(host - 10 + 1));
    EXPECT_EQ(BufferedCallsOf(*m_Manager, m_Manager->GetPlayerIDOf(last)), perConnection);
    // A script removing a departed player's calls makes room again.
    m_Manager->RemoveRPCs(1, NetworkViewID(), ~0u);
    SendFrom(last, instantiate);
    EXPECT_EQ(m_Manager->GetRPCBuffer().back()->playerID, m_Manager->GetPlayerIDOf(last));
}

// Once the server's buffer is full, an honest player's kept calls and
// instantiations still run and are kept: the oldest calls of departed players
// give way first, then those of the player that keeps the most, and the
// server says so once.
TEST_F(NetworkArrivalTest, AFullBufferKeepsAnHonestPlayersCallsInThePlaceOfDepartedPlayersThenOfTheLargestHolder)
{
    const std::vector<uint8_t> instantiate = InstantiateCall(*m_Manager);
    constexpr int kDeparted = 10;
    constexpr int kEach = 900;
    LogRecorder log;
    std::vector<int> departed;
    for (int host = 0; host < kDeparted; ++host)
    {
        const NetKit::SystemAddress leaving = HostAt(FormatString("127.0.0.%d", 10 + host).c_str(), 6000);
        Join(leaving);
        departed.push_back(m_Manager->GetPlayerIDOf(leaving));
        for (int i = 0; i < kEach; ++i)
            SendFrom(leaving, instantiate);
        SendFrom(leaving, {NetKit::kIDDisconnectionNotification});
    }
    const NetKit::SystemAddress large = HostAt("127.0.0.50", 6000);
    Join(large);
    const int largest = NetworkManager::kBufferedCallsInAll - kDeparted * kEach - 1;
    for (int i = 0; i < largest; ++i)
        SendFrom(large, instantiate);
    const NetKit::SystemAddress honest = HostAt("127.0.0.60", 6000);
    Join(honest);
    const int honestPlayer = m_Manager->GetPlayerIDOf(honest);
    const size_t objectsBefore = size_t(Object::FindObjectsOfType(Zorvo::GameObject::kClassID, nullptr, false));
    constexpr int kHonestCalls = 101;
    for (int i = 0; i < kHonestCalls; ++i)
        SendFrom(honest, instantiate);
    BufferServerCall();

    EXPECT_EQ(m_Manager->GetRPCBuffer().size(), size_t(NetworkManager::kBufferedCallsInAll));
    EXPECT_EQ(BufferedCallsOf(*m_Manager, honestPlayer), kHonestCalls);
    EXPECT_EQ(BufferedCallsOf(*m_Manager, 0), 1);
    // Every one of them was made on the server too.
    EXPECT_EQ(size_t(Object::FindObjectsOfType(Zorvo::GameObject::kClassID, nullptr, false)), objectsBefore + kHonestCalls);
    long departedKept = 0;
    for (int player : departed)
        departedKept += BufferedCallsOf(*m_Manager, player);
    EXPECT_EQ(departedKept, kDeparted * kEach - kHonestCalls);
    EXPECT_EQ(BufferedCallsOf(*m_Manager, m_Manager->GetPlayerIDOf(large)), largest);
    EXPECT_EQ(log.Containing(FormatString("The server keeps no more than %d calls", NetworkManager::kBufferedCallsInAll))
                  .size(),
              1u);
    EXPECT_TRUE(log.Containing("Closing the connection").empty());

    // With no departed player's call left, the player that keeps the most gives way.
    for (int player : departed)
        m_Manager->RemoveRPCs(player, NetworkViewID(), ~0u);
    std::vector<NetKit::SystemAddress> present;
    for (int host = 0; m_Manager->GetRPCBuffer().size() < size_t(NetworkManager::kBufferedCallsInAll); ++host)
    {
        present.push_back(HostAt(FormatString("127.0.0.%d", 100 + host).c_str(), 6000));
        Join(present.back());
        for (int i = 0; i < kEach && m_Manager->GetRPCBuffer().size() < size_t(NetworkManager::kBufferedCallsInAll);
             ++i)
            SendFrom(present.back(), instantiate);
    }
    for (int i = 0; i < kHonestCalls; ++i)
        SendFrom(honest, instantiate);
    EXPECT_EQ(m_Manager->GetRPCBuffer().size(), size_t(NetworkManager::kBufferedCallsInAll));
    EXPECT_EQ(BufferedCallsOf(*m_Manager, honestPlayer), 2 * kHonestCalls);
    EXPECT_LT(BufferedCallsOf(*m_Manager, m_Manager->GetPlayerIDOf(large)), largest);
    EXPECT_EQ(log.Containing(FormatString("The server keeps no more than %d calls", NetworkManager::kBufferedCallsInAll))
                  .size(),
              2u);
    EXPECT_EQ(m_Manager->GetPlayers().size(), present.size() + 2);
}

TEST_F(NetworkManagerTest, AnAddressListConnectsOnlyToAnAddressItPinged)
{
    m_Manager->SetDebugLevel(1);
    ASSERT_EQ(m_Manager->ConnectToIPs({"127.0.0.2", "127.0.0.3"}, 40000, 0, ""), kNoError);
    LogRecorder log;
    const std::vector<uint8_t> pong = {NetKit::kIDPong, 0, 0, 0, 0, 0, 0, 0, 1};
    NetKit::SystemAddress otherPort, otherHost;
    otherPort.SetBinaryAddress("127.0.0.2");
    otherPort.port = 40001;
    otherHost.SetBinaryAddress("127.0.0.4");
    otherHost.port = 40000;
    for (const NetKit::SystemAddress& stranger : {otherPort, otherHost})
        SendFrom(stranger, pong);
    EXPECT_EQ(log.Count("Running as client. No player ID set yet."), 0u);
    EXPECT_EQ(log.Containing("which was not pinged, ignored.").size(), 2u);
    NetKit::SystemAddress pinged;
    pinged.SetBinaryAddress("127.0.0.3");
    pinged.port = 40000;
    SendFrom(pinged, pong);
    EXPECT_EQ(log.Count("Running as client. No player ID set yet."), 1u);
}

TEST(PeerLimits, FaultsAreCountedPerMinuteUntilTheConnectionIsToBeClosed)
{
    PeerLimits limits;
    const NetKit::SystemAddress peer = Loopback(5000);
    struct Step
    {
        uint64_t at;
        int faults;
        PeerLimits::Report last;
        bool close;
    };
    // Ten in full, one with the note, then silence; a minute later it starts again; a hundred in one minute close it,
    // and it stays unheard while it goes on; once silent for a minute it is forgotten, as a new connection would be.
    const Step steps[] = {
        {1000, PeerLimits::kReportedFaults, PeerLimits::Report::kInFull, false},
        {1000, 1, PeerLimits::Report::kLast, false},
        {1000, 5, PeerLimits::Report::kNone, false},
        {1000 + PeerLimits::kFaultWindowMs, PeerLimits::kReportedFaults, PeerLimits::Report::kInFull, false},
        {1000 + PeerLimits::kFaultWindowMs, PeerLimits::kFaultsBeforeClosing - PeerLimits::kReportedFaults - 1,
         PeerLimits::Report::kNone, false},
        {1000 + PeerLimits::kFaultWindowMs, 1, PeerLimits::Report::kNone, true},
        {1000 + 3 * PeerLimits::kFaultWindowMs / 2, 3, PeerLimits::Report::kNone, false},
        {1000 + 4 * PeerLimits::kFaultWindowMs, 3, PeerLimits::Report::kInFull, false},
    };
    for (const Step& step : steps)
    {
        PeerLimits::Fault fault{};
        for (int i = 0; i < step.faults; ++i)
        {
            fault = limits.TakeFault(peer, step.at);
            if (i + 1 < step.faults)
            {
                ASSERT_FALSE(fault.close) << step.at << " " << i;
            }
        }
        EXPECT_EQ(fault.report, step.last) << step.at;
        EXPECT_EQ(fault.close, step.close) << step.at;
    }
}

TEST_F(NetworkManagerTest, AClientKeepsItsServerHoweverManyFaultsItSends)
{
    const NetKit::SystemAddress server = Loopback(40000);
    m_Manager->ConnectToSingleIP("127.0.0.1", 40000, 0, "");
    SendFrom(server, {NetKit::kIDConnectionRequestAccepted});
    SendFrom(server, {129, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 3, 0, 0, 0, 50, 0, 0, 0, 1, 0, 0, 0, 4});
    ASSERT_EQ(m_Manager->GetPeerType(), kClient);
    LogRecorder log;
    for (int i = 0; i < 2 * PeerLimits::kFaultsBeforeClosing; ++i)
        SendFrom(server, {250});
    EXPECT_EQ(log.Containing("Unhandled message 250").size(), size_t(PeerLimits::kReportedFaults + 1));
    EXPECT_TRUE(log.Containing("Closing the connection").empty());
    EXPECT_EQ(m_Manager->GetPeerType(), kClient);
}

TEST_F(NetworkArrivalTest, APlayerFloodingTheServerWithCallsIsClosed)
{
    const NetKit::SystemAddress player = Loopback(5000);
    Join(player);
    // A call the server takes and drops at once; the flood arrives well inside a second.
    const std::vector<uint8_t> call = KitCall("__RPCReceiveViewIDBatch", NetKit::BitStream());
    LogRecorder log;
    for (int i = 0; i <= PeerLimits::kCallsPerSecond; ++i)
        SendFrom(player, call);
    EXPECT_EQ(log.Count("Closing the connection to 127.0.0.1:5000: it made more than 2000 remote calls in a second."),
              1u);
    EXPECT_EQ(log.Count("Failed receiving RPC batch index"), size_t(PeerLimits::kCallsPerSecond));
    EXPECT_TRUE(m_Manager->GetPlayers().empty());
}
