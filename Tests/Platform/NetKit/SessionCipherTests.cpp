#include "Platform/NetKit/PasswordExchange.h"
#include "Platform/NetKit/SessionCipher.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace NetKit;

namespace
{
struct CipherPair
{
    SessionCipher acceptor;
    SessionCipher connector;

    bool Establish()
    {
        const uint8_t session[16] = {1, 2, 3};
        PasswordExchange acceptorSide, connectorSide;
        return acceptorSide.Start("door", session, sizeof(session)) &&
               connectorSide.Start("door", session, sizeof(session)) &&
               acceptorSide.Finish(connectorSide.Share(), HandshakeSide::kAcceptor) &&
               connectorSide.Finish(acceptorSide.Share(), HandshakeSide::kConnector) &&
               acceptor.Establish(acceptorSide.SessionKey(), true) &&
               connector.Establish(connectorSide.SessionKey(), false);
    }
};

std::vector<uint8_t> Bytes(const std::string& text)
{
    return std::vector<uint8_t>(text.begin(), text.end());
}
} // namespace

TEST(SessionCipher, MessageAfterMessageOpensOnTheOtherSideAndOnlyOnce)
{
    CipherPair pair;
    ASSERT_TRUE(pair.Establish());
    // The contexts are set up once: every later message must still seal and open on its own nonce.
    const std::vector<std::string> messages = {"first", "", "a longer third message", "first"};
    std::vector<uint8_t> sealed, opened;
    for (uint8_t channel = 0; channel < SessionCipher::kChannels; ++channel)
        for (const std::string& text : messages)
        {
            SCOPED_TRACE(text);
            const std::vector<uint8_t> plain = Bytes(text);
            ASSERT_TRUE(pair.connector.Seal(plain.data(), plain.size(), channel, sealed));
            ASSERT_EQ(sealed.size(), plain.size() + SessionCipher::kOverhead);
            ASSERT_TRUE(pair.acceptor.Open(sealed.data(), sealed.size(), channel, opened));
            EXPECT_EQ(opened, plain);
            EXPECT_FALSE(pair.acceptor.Open(sealed.data(), sealed.size(), channel, opened));
        }
    // The other direction has its own key: a message does not open on the side that sealed it.
    const std::vector<uint8_t> reply = Bytes("reply");
    ASSERT_TRUE(pair.acceptor.Seal(reply.data(), reply.size(), 0, sealed));
    EXPECT_FALSE(pair.acceptor.Open(sealed.data(), sealed.size(), 0, opened));
    ASSERT_TRUE(pair.connector.Open(sealed.data(), sealed.size(), 0, opened));
    EXPECT_EQ(opened, reply);
    // A changed byte does not open, and the next message still does.
    ASSERT_TRUE(pair.acceptor.Seal(reply.data(), reply.size(), 0, sealed));
    sealed[SessionCipher::kOverhead / 2] ^= 0x01;
    EXPECT_FALSE(pair.connector.Open(sealed.data(), sealed.size(), 0, opened));
    ASSERT_TRUE(pair.acceptor.Seal(reply.data(), reply.size(), 0, sealed));
    ASSERT_TRUE(pair.connector.Open(sealed.data(), sealed.size(), 0, opened));
    EXPECT_EQ(opened, reply);
}

TEST(SessionCipher, WithoutKeysNothingIsSealed)
{
    SessionCipher cipher;
    const std::vector<uint8_t> plain = Bytes("in clear");
    std::vector<uint8_t> sealed(4, 0xAA);
    EXPECT_FALSE(cipher.Seal(plain.data(), plain.size(), 0, sealed));
    EXPECT_TRUE(sealed.empty());
}
