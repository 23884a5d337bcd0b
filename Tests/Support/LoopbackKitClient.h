#pragma once

// An ENet host that connects to a kit server from a loopback host of its own
// (127.x.y.z in host order), as a player of another address would. Given the
// password it answers the challenge, and may then send messages; without, it
// never answers it. Either way it can send the first fragments of messages of
// the kit's largest size, reliable on channel 1, that it never completes.

#include "Platform/NetKit/PasswordExchange.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct _ENetHost;
struct _ENetPeer;

class LoopbackKitClient
{
public:
    LoopbackKitClient(uint16_t serverPort, uint32_t host, std::optional<std::string> password);
    ~LoopbackKitClient();
    LoopbackKitClient(const LoopbackKitClient&) = delete;
    LoopbackKitClient& operator=(const LoopbackKitClient&) = delete;

    // Takes what has arrived, without waiting, and answers the challenge when it proves.
    void Pump();
    // Connected and challenged, and accepted when it proves.
    bool IsReady() const;
    // A message on the reliable channel, once accepted; false when it was not sent.
    bool Send(const uint8_t* data, size_t length);
    // Disconnects once what was sent has arrived; dropped is set when it has.
    void Leave();
    // Sends fragments of count more messages, each spread over the message so that the server
    // touches its pages; false when it is not ready or a datagram was not sent.
    bool SendUnfinishedMessages(int count);

    // Disconnected, or never connected at all.
    bool dropped = false;
    bool challenged = false;
    bool accepted = false;
    // The first byte of each message that arrived once accepted.
    std::vector<uint8_t> receivedIDs;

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
