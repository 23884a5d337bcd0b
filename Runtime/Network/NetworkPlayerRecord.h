#pragma once

#include "Platform/NetKit/SystemAddress.h"

#include <cstdint>
#include <string>

// Player IDs: the server is 0, clients from 1 in the order they are accepted.
constexpr int kServerPlayerID = 0;
constexpr int kNoPlayerID = -1;
// This server as its clients reach it through the relay server.
constexpr int kRelayedServerPlayerID = -2;

// One remote peer as the network manager knows it.
struct NetworkPlayerRecord
{
    int playerID = kNoPlayerID;
    // This player's bit in every network view's scope and initial-state sets.
    int scopeSlot = 0;
    NetKit::SystemAddress address;
    uint32_t receivingGroups = ~0u;
    uint32_t sendingGroups = ~0u;
    // Set while its disconnect is processed: such a player receives nothing.
    bool disconnecting = false;
    bool relayed = false;
    std::string guidText;
};

// The mask bit of a group; groups of 32 and above match nothing.
inline uint32_t GroupBit(int group)
{
    return group >= 0 && group < 32 ? 1u << group : 0u;
}
