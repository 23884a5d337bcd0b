#pragma once

// First bytes of the packets the peer hands up. Its own messages stay below
// 127; 127 and above belong to the engine.

#include <cstddef>
#include <cstdint>

namespace NetKit
{
enum PacketID : uint8_t
{
    kIDInternalPing = 1,
    kIDHandshakeChallenge = 2,
    kIDHandshakeProof = 3,
    kIDHandshakeAccept = 4,
    kIDHandshakeRefuse = 5,
    kIDRPC = 11,
    kIDConnectionRequestAccepted = 14,
    kIDConnectionAttemptFailed = 15,
    kIDAlreadyConnected = 16,
    kIDNewIncomingConnection = 17,
    kIDNoFreeIncomingConnections = 18,
    kIDDisconnectionNotification = 19,
    kIDConnectionLost = 20,
    kIDRSAPublicKeyMismatch = 21,
    kIDConnectionBanned = 22,
    kIDInvalidPassword = 23,
    kIDModifiedPacket = 26,
    kIDTimestamp = 27,
    kIDPong = 28,
    // NAT punchthrough through a facilitator: the request, the facilitator's
    // answers and the result the plug-in hands up (74, never sent).
    kIDNatPunchthroughRequest = 67,
    kIDNatTargetNotConnected = 69,
    kIDNatTargetConnectionLost = 71,
    kIDNatConnectToTarget = 72,
    kIDNatPunchthroughFailed = 73,
    kIDNatPunchthroughSucceeded = 74,
    // The lightweight database's requests and replies.
    kIDDatabaseQuery = 75,
    kIDDatabaseUpdateRow = 76,
    kIDDatabaseRemoveRow = 77,
    kIDDatabaseQueryResult = 78,
    kIDDatabaseUnknownTable = 79,
    kIDDatabaseIncorrectPassword = 80,
    // NAT-type detection: the request and the type found.
    kIDNatTypeDetectionRequest = 107,
    kIDNatTypeDetectionResult = 108,
    kIDUserPacketEnum = 127,
    // The relay server's messages: a client's call for its server, and the
    // server's message for one of its clients (which names that client).
    kIDRelayFromClient = 133,
    kIDRelayToClient = 134,
};

// A time-stamped message: kIDTimestamp and the uint64 time come before its own ID.
constexpr size_t kTimestampPrefixSize = 1 + sizeof(uint64_t);

// The plug-ins' messages travel between peers, unlike the kit's own events.
constexpr bool IsPluginMessageID(uint8_t id)
{
    return (id >= kIDDatabaseQuery && id <= kIDDatabaseIncorrectPassword) || id == kIDNatTypeDetectionRequest ||
           id == kIDNatTypeDetectionResult || id == kIDNatPunchthroughRequest || id == kIDNatTargetNotConnected ||
           id == kIDNatTargetConnectionLost || id == kIDNatConnectToTarget || id == kIDNatPunchthroughFailed;
}

enum PacketPriority
{
    kSystemPriority = 0,
    kHighPriority = 1,
    kMediumPriority = 2,
    kLowPriority = 3,
};

enum PacketReliability
{
    kUnreliable = 0,
    kUnreliableSequenced = 1,
    kReliable = 2,
    kReliableOrdered = 3,
    kReliableSequenced = 4,
};
} // namespace NetKit
