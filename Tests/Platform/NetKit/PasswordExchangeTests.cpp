#include "Platform/NetKit/PasswordExchange.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

using namespace NetKit;

namespace
{
const uint8_t kSession[16] = {9, 8, 7, 6, 5, 4, 3, 2, 1};

struct Outcome
{
    bool finished = false;
    bool sameKey = false;
    bool acceptorConfirmed = false;
    bool connectorConfirmed = false;
};

Outcome Exchange(const std::string& acceptorPassword, const std::string& connectorPassword,
                 const std::string& acceptorContext = "", const std::string& connectorContext = "")
{
    PasswordExchange acceptor, connector;
    Outcome outcome;
    if (!acceptor.Start(acceptorPassword, kSession, sizeof(kSession)) ||
        !connector.Start(connectorPassword, kSession, sizeof(kSession)))
        return outcome;
    const auto bytes = [](const std::string& text) { return reinterpret_cast<const uint8_t*>(text.data()); };
    outcome.finished =
        acceptor.Finish(connector.Share(), HandshakeSide::kAcceptor, bytes(acceptorContext), acceptorContext.size()) &&
        connector.Finish(acceptor.Share(), HandshakeSide::kConnector, bytes(connectorContext),
                         connectorContext.size());
    outcome.sameKey = std::memcmp(acceptor.SessionKey(), connector.SessionKey(), kSessionKeySize) == 0;
    uint8_t proof[kConfirmationSize];
    connector.Confirm(HandshakeSide::kConnector, proof);
    outcome.connectorConfirmed = acceptor.Confirms(HandshakeSide::kConnector, proof);
    acceptor.Confirm(HandshakeSide::kAcceptor, proof);
    outcome.acceptorConfirmed = connector.Confirms(HandshakeSide::kAcceptor, proof);
    return outcome;
}
} // namespace

TEST(PasswordExchange, OnlyTheSamePasswordGivesBothSidesOneKeyThatEachConfirms)
{
    struct Case
    {
        const char* acceptor;
        const char* connector;
        bool same;
    };
    const Case cases[] = {
        {"open sesame", "open sesame", true},
        {"", "", true},
        {"open sesame", "open barley", false},
        {"open sesame", "", false},
        {"open sesame", "open sesame ", false},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(std::string(test.acceptor) + " / " + test.connector);
        const Outcome outcome = Exchange(test.acceptor, test.connector);
        // A wrong password still gives a key, which nobody can tell from the right one but by confirming it.
        EXPECT_TRUE(outcome.finished);
        EXPECT_EQ(outcome.sameKey, test.same);
        EXPECT_EQ(outcome.acceptorConfirmed, test.same);
        EXPECT_EQ(outcome.connectorConfirmed, test.same);
    }
}

TEST(PasswordExchange, AConfirmationStandsForItsOwnSideAndExchangeOnly)
{
    PasswordExchange acceptor, connector, other;
    ASSERT_TRUE(acceptor.Start("door", kSession, sizeof(kSession)));
    ASSERT_TRUE(connector.Start("door", kSession, sizeof(kSession)));
    ASSERT_TRUE(other.Start("door", kSession, sizeof(kSession)));
    // The shares of one password and session differ from exchange to exchange.
    EXPECT_NE(std::memcmp(acceptor.Share(), other.Share(), kShareSize), 0);
    ASSERT_TRUE(acceptor.Finish(connector.Share(), HandshakeSide::kAcceptor));
    ASSERT_TRUE(connector.Finish(acceptor.Share(), HandshakeSide::kConnector));
    ASSERT_TRUE(other.Finish(connector.Share(), HandshakeSide::kAcceptor));
    uint8_t proof[kConfirmationSize];
    acceptor.Confirm(HandshakeSide::kAcceptor, proof);
    EXPECT_FALSE(acceptor.Confirms(HandshakeSide::kConnector, proof));
    EXPECT_FALSE(other.Confirms(HandshakeSide::kAcceptor, proof));
    connector.Confirm(HandshakeSide::kConnector, proof);
    EXPECT_TRUE(acceptor.Confirms(HandshakeSide::kConnector, proof));
    EXPECT_FALSE(other.Confirms(HandshakeSide::kConnector, proof));
}

TEST(PasswordExchange, AShareThatIsNoPointOrTheIdentityGivesNoKey)
{
    uint8_t identity[kShareSize] = {};
    uint8_t noncanonical[kShareSize];
    std::memset(noncanonical, 0xFF, sizeof(noncanonical));
    uint8_t negative[kShareSize] = {1};
    for (const uint8_t* share : {identity, noncanonical, negative})
    {
        PasswordExchange side;
        ASSERT_TRUE(side.Start("door", kSession, sizeof(kSession)));
        EXPECT_FALSE(side.Finish(share, HandshakeSide::kAcceptor));
        uint8_t proof[kConfirmationSize] = {};
        EXPECT_FALSE(side.Confirms(HandshakeSide::kConnector, proof));
    }
    // Nor is an exchange finished twice, or before it started.
    PasswordExchange unstarted;
    PasswordExchange started;
    ASSERT_TRUE(started.Start("door", kSession, sizeof(kSession)));
    EXPECT_FALSE(unstarted.Finish(started.Share(), HandshakeSide::kConnector));
    PasswordExchange peer;
    ASSERT_TRUE(peer.Start("door", kSession, sizeof(kSession)));
    ASSERT_TRUE(started.Finish(peer.Share(), HandshakeSide::kAcceptor));
    EXPECT_FALSE(started.Finish(peer.Share(), HandshakeSide::kAcceptor));
}

TEST(PasswordExchange, SidesThatSawDifferentContextsGetNoKeyInCommonThoughThePasswordIsTheSame)
{
    struct Case
    {
        const char* acceptor;
        const char* connector;
        bool same;
    };
    const Case cases[] = {
        {"guid 1, seen as A, secured", "guid 1, seen as A, secured", true},
        {"guid 1, seen as A, secured", "guid 1, seen as A, plain", false},
        {"guid 1, seen as A, secured", "guid 2, seen as A, secured", false},
        {"guid 1", "", false},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(std::string(test.acceptor) + " / " + test.connector);
        const Outcome outcome = Exchange("open sesame", "open sesame", test.acceptor, test.connector);
        EXPECT_TRUE(outcome.finished);
        EXPECT_EQ(outcome.sameKey, test.same);
        EXPECT_EQ(outcome.connectorConfirmed, test.same);
        EXPECT_EQ(outcome.acceptorConfirmed, test.same);
    }
    // A context longer than any handshake's is refused.
    const std::string tooLong(PasswordExchange::kMaximumContextSize + 1, 'x');
    EXPECT_FALSE(Exchange("open sesame", "open sesame", tooLong, tooLong).finished);
}
