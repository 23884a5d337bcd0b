#pragma once

// The identity of a network view on every peer: a scene ID (type 1, set when
// its level loads, with the level prefix) or an allocated one (type 0, drawn
// from a batch). All zero is unassigned. On the wire it takes one of four
// compact forms of 16 or 32 bits.

#include <cstdint>
#include <string>

namespace NetKit
{
class BitStream;
}

struct NetworkViewID
{
    uint32_t levelPrefix = 0;
    uint32_t id = 0;
    uint32_t type = 0;

    static constexpr uint32_t kSceneType = 1;
    static constexpr uint32_t kAllocatedType = 0;
    static constexpr uint32_t kMaxSceneID = 16383;
    static constexpr uint32_t kMaxLevelPrefix = 32767;
    static constexpr uint32_t kMaxAllocatedID = 536870911;

    static NetworkViewID Scene(uint32_t id) { return {0, id, kSceneType}; }
    static NetworkViewID Allocated(uint32_t id) { return {0, id, kAllocatedType}; }

    bool IsUnassigned() const { return levelPrefix == 0 && id == 0 && type == 0; }
    std::string ToString() const;

    // False, writing nothing, when the ID lies outside the encodable ranges;
    // the caller must not send the stream then.
    bool Write(NetKit::BitStream& stream) const;
    // False, with every field zero, when the stream holds too few bits.
    bool Read(NetKit::BitStream& stream);

    friend bool operator==(const NetworkViewID&, const NetworkViewID&) = default;

    // Stored with its number and type; the level prefix is set when its level loads.
    static const char* GetTypeString() { return "NetworkViewID"; }
    template<class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(id, "m_ID");
        transfer.Transfer(type, "m_Type");
    }
};
