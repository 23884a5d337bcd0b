// What the network manager and its views log, at which debug level, and that
// what a peer sends cannot make them log without bound.

#include "Tests/Runtime/Network/NetworkManagerFixture.h"
#include "Runtime/GameCode/GameObjectUtility.h"
#include "Runtime/Network/NetworkView.h"
#include "Tests/Support/LogRecorder.h"

#include <limits>

namespace
{
constexpr int kInfo = 1;
constexpr int kFull = 2;

// A server using the relay server, with one client joined through it and one joined directly.
class RelayedServerTest : public NetworkManagerTest
{
protected:
    void SetUp() override
    {
        NetworkManagerTest::SetUp();
        m_Manager->SetUseProxy(true);
        m_Manager->SetProxyAddress(m_Relay);
        ASSERT_EQ(m_Manager->InitializeServer(4, 0, false), kNoError);
        // The relay's version and the client's.
        NetKit::BitStream request;
        request.Write(static_cast<uint8_t>(kRequestClientInitialization));
        request.Write(static_cast<uint32_t>(1));
        request.Write(static_cast<uint32_t>(1));
        SendFrom(m_Relay, Relayed(m_RelayedClient, BytesOf(request)));
        Join(m_DirectClient);
        ASSERT_EQ(m_Manager->GetPlayers().size(), 2u);
        ASSERT_TRUE(m_Manager->GetPlayers()[0].relayed);
        m_RelayedPlayer = m_Manager->GetPlayers()[0].playerID;
        m_DirectPlayer = m_Manager->GetPlayers()[1].playerID;
    }

    const NetKit::SystemAddress m_Relay = Loopback(10746);
    const NetKit::SystemAddress m_RelayedClient = Loopback(5003);
    const NetKit::SystemAddress m_DirectClient = Loopback(5000);
    int m_RelayedPlayer = kNoPlayerID;
    int m_DirectPlayer = kNoPlayerID;
};

NetKit::BitStream SomeArguments()
{
    NetKit::BitStream arguments;
    arguments.Write(static_cast<uint32_t>(7));
    return arguments;
}

// A client's call of Greeting on a view; one for one player names the player the server is to pass it on to.
std::vector<uint8_t> ClientCall(const NetworkViewID& viewID, uint8_t mode, int player = kNoPlayerID)
{
    NetKit::BitStream arguments;
    viewID.Write(arguments);
    arguments.WriteBits(&mode, 3);
    if (mode == NetworkView::kRPCOnePlayer)
    {
        arguments.WriteBit(true);
        arguments.Write(static_cast<uint32_t>(player));
    }
    return KitCall("Greeting", arguments);
}
} // namespace

TEST_F(RelayedServerTest, ACallToOneRelayedPlayerIsLoggedAtFullDetailOnly)
{
    const std::string toRelayed = "Server sending specific target RPC 'Greeting' to 127.0.0.1:5003";
    const std::string passedOn = "Server sending proxied relay specific target RPC 'Greeting' to 127.0.0.1:5003";
    m_Manager->RegisterRPCName("Greeting");
    CreateGameObjectWithComponents("Viewed", {"Transform", "NetworkView"})
        ->FindComponentExact<NetworkView>()
        ->SetViewID(NetworkViewID::Scene(1));
    struct Case
    {
        int level;
        bool relayed;
        size_t lines;
    };
    const Case cases[] = {{0, true, 0}, {kInfo, true, 0}, {kFull, true, 1}, {kFull, false, 0}};
    for (const Case& test : cases)
    {
        SCOPED_TRACE(testing::Message() << "level " << test.level << (test.relayed ? ", relayed" : ", direct"));
        m_Manager->SetDebugLevel(test.level);
        const int target = test.relayed ? m_RelayedPlayer : m_DirectPlayer;
        LogRecorder log;
        m_Manager->PerformRPCToTarget("Greeting", target, SomeArguments(), 0);
        EXPECT_EQ(log.Count(toRelayed), test.lines);
        // A call of the direct client's for the target, which the server passes on.
        SendFrom(m_DirectClient, ClientCall(NetworkViewID::Scene(1), NetworkView::kRPCOnePlayer, target));
        EXPECT_EQ(log.Count(passedOn), test.lines);
        EXPECT_TRUE(log.Containing("proxied RPC").empty());
    }
}

// A call the server passes on to one player is held to what any call is held to, and a flood of
// them is reported within the sender's budget.
TEST_F(RelayedServerTest, ACallPassedOnToOnePlayerIsCheckedAsAnyOtherAndReportedWithinItsBudget)
{
    const std::string passedOn = "Server sending proxied relay specific target RPC 'Greeting' to 127.0.0.1:5003";
    m_Manager->RegisterRPCName("Greeting");
    m_Manager->SetDebugLevel(kFull);
    Zorvo::GameObject* object = CreateGameObjectWithComponents("Viewed", {"Transform", "NetworkView"});
    NetworkView* view = object->FindComponentExact<NetworkView>();
    view->SetViewID(NetworkViewID::Scene(1));
    view->SetGroup(3);
    struct Case
    {
        const char* what;
        NetworkViewID view;
        bool groupTaken;
        int target;
        const char* report;
    };
    const Case cases[] = {
        {"a view no one has", NetworkViewID::Scene(9), true, m_RelayedPlayer,
         "Could't invoke RPC function 'Greeting' because the networkView 'SceneID: 9 Level Prefix: 0' doesn't exist"},
        {"a group not taken from the sender", NetworkViewID::Scene(1), false, m_RelayedPlayer, nullptr},
        {"a player who is not connected", NetworkViewID::Scene(1), true, 9999,
         "Couldn't relay RPC call 'Greeting' because the player 9999 is not connected"},
        {"a call that passes", NetworkViewID::Scene(1), true, m_RelayedPlayer, nullptr},
    };
    int host = 10;
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.what);
        // Each case from a host of its own, with a budget of its own.
        NetKit::SystemAddress sender;
        sender.SetBinaryAddress(FormatString("127.0.0.%d", host++).c_str());
        sender.port = 5100;
        Join(sender);
        m_Manager->SetReceivingEnabled(m_Manager->GetPlayerIDOf(sender), 3, test.groupTaken);
        const bool passes = test.report == nullptr && test.groupTaken;
        LogRecorder log;
        for (int i = 0; i < 3 * PeerLimits::kReportedFaults; ++i)
            SendFrom(sender, ClientCall(test.view, NetworkView::kRPCOnePlayer, test.target));
        EXPECT_EQ(log.Count(passedOn), passes ? size_t(3 * PeerLimits::kReportedFaults) : 0u);
        if (test.report != nullptr)
        {
            EXPECT_EQ(log.Containing(test.report).size(), size_t(PeerLimits::kReportedFaults + 1));
        }
    }
}

// Whatever a peer sends, and from however many ports of its host, it makes the server log a few
// lines a minute and no more.
TEST_F(NetworkManagerTest, EveryLineAPeerCanCauseIsLoggedWithinTheBudgetOfItsHost)
{
    ASSERT_EQ(m_Manager->InitializeServer(4, 0, false), kNoError);
    Zorvo::GameObject* object = CreateGameObjectWithComponents("Viewed", {"Transform", "NetworkView"});
    // Owned by the player the case joins first, which has batches 1 and 2.
    object->FindComponentExact<NetworkView>()->SetViewID(NetworkViewID::Allocated(50));
    NetKit::BitStream destroyUnused, deltaBeforeInitial;
    NetworkViewID::Allocated(77).Write(destroyUnused);
    deltaBeforeInitial.Write(static_cast<uint8_t>(kStateUpdate));
    NetworkViewID::Allocated(50).Write(deltaBeforeInitial);
    struct Case
    {
        const char* what;
        bool player;
        bool portPerMessage;
        std::vector<uint8_t> message;
        const char* line;
    };
    const Case cases[] = {
        {"relayed messages from a player", true, false, {kRelayedMessage, 1, 2, 3}, "Dropped a relayed message"},
        {"relay-service replies from a player", true, false, {kRelayService, 1}, "Dropped a relay-service reply"},
        {"client initialisations sent to a server", true, false, {kClientInitialization}, "Client initialisation from"},
        {"NAT answers from a player", true, false, {NetKit::kIDNatTargetNotConnected}, "Dropped a NAT punchthrough"},
        {"batch requests from a connection that is no player", false, false,
         KitCall("__RPCRequestViewIDBatch", NetKit::BitStream()), "not in the player list"},
        {"destroying an own ID no view carries", true, false, KitCall("__RPCNetworkDestroy", destroyUnused),
         "Couldn't perform remote Network.Destroy"},
        {"delta state before any initial one", true, false, BytesOf(deltaBeforeInitial),
         "no initial state has ever been sent"},
        {"pongs from ports without a connection", false, true, {NetKit::kIDPong}, "Received pong from"},
        {"departures of connections that were no players", false, true, {NetKit::kIDDisconnectionNotification},
         "not in the connected player list"},
    };
    int host = 10;
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.what);
        NetKit::SystemAddress sender;
        sender.SetBinaryAddress(FormatString("127.0.0.%d", host++).c_str());
        sender.port = 6000;
        if (test.player)
            Join(sender);
        LogRecorder log;
        for (int i = 0; i < 5 * PeerLimits::kReportedFaults; ++i)
        {
            if (test.portPerMessage)
                sender.port = static_cast<uint16_t>(6000 + i);
            SendFrom(sender, test.message);
        }
        const size_t lines = log.Containing(test.line).size();
        EXPECT_GE(lines, 1u);
        EXPECT_LE(lines, size_t(PeerLimits::kReportedFaults + 1));
        m_Manager->Disconnect(0, false);
        ASSERT_EQ(m_Manager->InitializeServer(4, 0, false), kNoError);
    }
}

TEST_F(RelayedServerTest, StateSentToARelayedPlayerIsLoggedAndItsFailureNamedAsRelayed)
{
    Zorvo::GameObject* object = CreateGameObjectWithComponents("Viewed", {"Transform", "NetworkView"});
    NetworkView* view = object->FindComponentExact<NetworkView>();
    view->SetViewID(NetworkViewID::Scene(1));
    m_Manager->SetDebugLevel(kFull);
    // Neither the relay server nor the direct client is connected: every send fails.
    LogRecorder log;
    view->SendState(NetKit::SystemAddress(), true);
    EXPECT_EQ(log.Count("Sending initial state relay message through proxy, destination is 127.0.0.1:5003"), 1u);
    EXPECT_EQ(log.Count("Failed to send relayed initial update"), 1u);
    EXPECT_EQ(log.Count("Failed to send initial update"), 1u);
    object->FindComponentExact<Transform>()->SetLocalPosition(Vector3f(1, 2, 3));
    view->SendState(NetKit::SystemAddress(), true);
    EXPECT_EQ(log.Count("Sending state update relay message through proxy, destination is 127.0.0.1:5003"), 1u);
    EXPECT_EQ(log.Count("Failed to send relayed state update"), 1u);
    EXPECT_EQ(log.Count("Failed to send state update"), 1u);
    EXPECT_TRUE(log.Containing("destination is 127.0.0.1:5000").empty());
}

TEST_F(NetworkManagerTest, AClientUsingTheRelayLogsItsCallsToTheServerAtFullDetail)
{
    const NetKit::SystemAddress relay = Loopback(10746);
    m_Manager->SetUseProxy(true);
    m_Manager->SetProxyAddress(relay);
    m_Manager->ConnectToSingleIP("127.0.0.1", 40000, 0, "");
    SendFrom(relay, {NetKit::kIDConnectionRequestAccepted});
    SendFrom(relay, {129, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 3, 0, 0, 0, 50, 0, 0, 0, 1, 0, 0, 0, 4});
    ASSERT_EQ(m_Manager->GetPeerType(), kClient);
    for (const int level : {kInfo, kFull})
    {
        SCOPED_TRACE(level);
        m_Manager->SetDebugLevel(level);
        LogRecorder log;
        m_Manager->PerformRPCToTarget("Greeting", kServerPlayerID, SomeArguments(), 0);
        m_Manager->PerformRPC("Greeting", NetworkView::kRPCServer, SomeArguments(), NetworkViewID::Scene(1), 0);
        const size_t lines = level == kFull ? 1 : 0;
        EXPECT_EQ(log.Count("Client sending specific target RPC 'Greeting' to 127.0.0.1:10746"), lines);
        EXPECT_EQ(log.Count("Performing proxied RPC 'Greeting' to server 127.0.0.1:10746"), lines);
    }
}

TEST_F(NetworkManagerTest, ALookupThatFindsNoViewIsReportedButAPeersUnknownViewsOnlyWithinItsBudget)
{
    ASSERT_EQ(m_Manager->InitializeServer(4, 0, false), kNoError);
    const NetKit::SystemAddress player = Loopback(5000);
    Join(player);
    m_Manager->RegisterRPCName("Greeting");
    Zorvo::GameObject* object = CreateGameObjectWithComponents("Viewed", {"Transform", "NetworkView"});
    object->FindComponentExact<NetworkView>()->SetViewID(NetworkViewID::Allocated(50));
    const std::string missing = "View ID AllocatedID: 77 not found during lookup. Strange behaviour may occur";
    LogRecorder log;
    EXPECT_NE(m_Manager->FindView(NetworkViewID::Allocated(50)), nullptr);
    EXPECT_TRUE(log.Containing("not found during lookup").empty());
    EXPECT_EQ(m_Manager->FindView(NetworkViewID::Allocated(77)), nullptr);
    EXPECT_EQ(log.Count(missing), 1u);
    NetKit::BitStream update;
    update.Write(static_cast<uint8_t>(kStateUpdate));
    NetworkViewID::Allocated(77).Write(update);
    for (int i = 0; i < PeerLimits::kReportedFaults; ++i)
    {
        SendFrom(player, BytesOf(update));
        SendFrom(player, ClientCall(NetworkViewID::Allocated(77), NetworkView::kRPCServer));
    }
    EXPECT_EQ(log.Count(missing), 1u);
    // The state updates and the calls share the peer's budget of reported faults.
    EXPECT_EQ(log.Containing("doesn't exist").size(), size_t(PeerLimits::kReportedFaults + 1));
    EXPECT_EQ(m_Manager->GetPlayers().size(), 1u);
}

TEST_F(NetworkManagerTest, ASendRateThatIsNoNumberOrBelowZeroIsRefusedAndTheRateStays)
{
    struct Case
    {
        float rate;
        bool taken;
        const char* text;
    };
    const Case cases[] = {
        {std::numeric_limits<float>::quiet_NaN(), false, "NaN"},
        {-std::numeric_limits<float>::quiet_NaN(), false, "NaN"},
        {-1.0f, false, "-1"},
        {-std::numeric_limits<float>::infinity(), false, "-inf"},
        {0.0f, true, "0"},
        {30.0f, true, "30"},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.text);
        m_Manager->SetSendRate(15.0f);
        LogRecorder log;
        m_Manager->SetSendRate(test.rate);
        EXPECT_EQ(m_Manager->GetSendRate(), test.taken ? test.rate : 15.0f);
        EXPECT_EQ(log.Count(FormatString("Network.sendRate must be a number of updates per second of 0 or more; %s "
                                         "was refused.",
                                         test.text)),
                  test.taken ? 0u : 1u);
    }
}

// Views loaded with a level, in order: each keeps its scene ID unless it is none, no scene ID, 0 or
// taken, and then gets one above the highest in use.
TEST_F(NetworkManagerTest, ViewsLoadedWithALevelKeepTheirSceneIDsUnlessInvalidOrTaken)
{
    m_Manager->SetDebugLevel(kInfo);
    struct Case
    {
        const char* what;
        NetworkViewID loaded;
        NetworkViewID kept;
        const char* line;
    };
    const Case cases[] = {
        {"a scene ID", NetworkViewID::Scene(1), NetworkViewID::Scene(1), nullptr},
        {"a scene ID another view has", NetworkViewID::Scene(1), NetworkViewID::Scene(2),
         "Fixing invalid scene view ID SceneID: 1 Level Prefix: 0"},
        {"scene ID 0", NetworkViewID::Scene(0), NetworkViewID::Scene(3),
         "Fixing invalid scene view ID SceneID: 0 Level Prefix: 0"},
        {"an allocated ID", NetworkViewID::Allocated(7), NetworkViewID::Scene(4),
         "Fixing invalid scene view ID AllocatedID: 7"},
        {"none", NetworkViewID(), NetworkViewID::Scene(5), "Allocating scene view ID to new object"},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.what);
        NetworkView* view =
            CreateGameObjectWithComponents("Loaded", {"Transform", "NetworkView"})->FindComponentExact<NetworkView>();
        view->SetViewID(test.loaded);
        LogRecorder log;
        view->AfterLoad(Zorvo::kDidLoadFromDisk);
        EXPECT_EQ(view->GetViewID(), test.kept);
        EXPECT_EQ(m_Manager->LookUpView(test.kept), view);
        if (test.line != nullptr)
            EXPECT_EQ(log.Count(test.line), 1u);
        else
            EXPECT_TRUE(log.Containing("scene view ID").empty());
    }
    // Below the info level a view without an ID gets one silently.
    m_Manager->SetDebugLevel(0);
    NetworkView* silent =
        CreateGameObjectWithComponents("Loaded", {"Transform", "NetworkView"})->FindComponentExact<NetworkView>();
    LogRecorder log;
    silent->AfterLoad(Zorvo::kDidLoadFromDisk);
    EXPECT_EQ(silent->GetViewID(), NetworkViewID::Scene(6));
    EXPECT_TRUE(log.Containing("scene view ID").empty());
}

TEST_F(NetworkManagerTest, MarkingAnInitialStateWithinTheKnownSlotsIsLogged)
{
    ASSERT_EQ(m_Manager->InitializeServer(4, 0, false), kNoError);
    Zorvo::GameObject* object = CreateGameObjectWithComponents("Viewed", {"Transform", "NetworkView"});
    NetworkView* view = object->FindComponentExact<NetworkView>();
    struct Step
    {
        int slot;
        bool sent;
        bool logged;
        bool sentAfter;
    };
    // Slots beyond the known ones are added without a line, or not at all when cleared.
    const Step steps[] = {
        {2, true, false, true}, {2, false, true, false}, {1, true, true, true}, {5, false, false, false},
        {2, true, true, true},
    };
    for (const int level : {0, kInfo})
    {
        m_Manager->SetDebugLevel(level);
        view->ClearNetworkState();
        for (const Step& step : steps)
        {
            SCOPED_TRACE(testing::Message() << "level " << level << ", slot " << step.slot << " set to " << step.sent);
            LogRecorder log;
            view->MarkInitialStateSent(step.slot, step.sent);
            EXPECT_EQ(log.Count("Initial state being sent to index " + std::to_string(step.slot)),
                      step.logged && level == kInfo ? 1u : 0u);
            EXPECT_EQ(view->IsInitialStateSent(step.slot), step.sentAfter);
        }
    }
}

TEST_F(NetworkManagerTest, AConnectThroughARelayServerThatHasNoAddressIsReported)
{
    m_Manager->SetUseProxy(true);
    LogRecorder log;
    m_Manager->ConnectToSingleIP("127.0.0.1", 40000, 0, "");
    EXPECT_EQ(log.Count("Cannot resolve proxy address, make sure you are connected to the internet before connecting "
                        "to a server."),
              1u);
}
