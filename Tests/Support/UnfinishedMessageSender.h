#pragma once

// An ENet host that connects to a kit server from a loopback host of its own
// (127.x.y.z in host order) and sends the first fragments of messages of the
// kit's largest size, reliable on channel 1, that it never completes. Given
// the password it answers the challenge first, as a player would; without,
// it never answers it.

#include "Platform/NetKit/PasswordExchange.h"

#include <cstdint>
#include <optional>
#include <string>

struct _ENetHost;
struct _ENetPeer;

class UnfinishedMessageSender
{
public:
    UnfinishedMessageSender(uint16_t serverPort, uint32_t host, std::optional<std::string> password);
    ~UnfinishedMessageSender();
    UnfinishedMessageSender(const UnfinishedMessageSender&) = delete;
    UnfinishedMessageSender& operator=(const UnfinishedMessageSender&) = delete;

    // Takes what has arrived, without waiting, and answers the challenge when it proves.
    void Pump();
    // Connected and challenged, and accepted when it proves.
    bool IsReady() const;
    // Sends fragments of count more messages, each spread over the message so that the server
    // touches its pages; false when it is not ready or a datagram was not sent.
    bool SendStarts(int count);

    // Disconnected, or never connected at all.
    bool dropped = false;
    bool challenged = false;
    bool accepted = false;

    // Fragments of each message it sends, of one more than that.
    static constexpr uint32_t kFragmentsSent = 64;

private:
    _ENetHost* m_Host = nullptr;
    _ENetPeer* m_Peer = nullptr;
    bool m_Connected = false;
    std::optional<std::string> m_Password;
    NetKit::PasswordExchange m_Exchange;
    // The first message's start is 2: a gap at 1 keeps every message on the channel from being handed on.
    uint16_t m_NextStart = 2;
};
