#include "Runtime/Network/NetworkViewID.h"

#include "Platform/NetKit/BitStream.h"

#include <cstdio>

namespace
{
// Bit fields go in memory order: the value's bytes least significant first.
void WriteField(NetKit::BitStream& stream, uint32_t value, size_t bits)
{
    stream.WriteBits(reinterpret_cast<const uint8_t*>(&value), bits);
}

uint32_t ReadField(NetKit::BitStream& stream, size_t bits)
{
    uint32_t value = 0;
    stream.ReadBits(reinterpret_cast<uint8_t*>(&value), bits);
    return value;
}
} // namespace

std::string NetworkViewID::ToString() const
{
    char text[128];
    if (type == kSceneType)
        std::snprintf(text, sizeof(text), "SceneID: %u Level Prefix: %u", id, levelPrefix);
    else
        std::snprintf(text, sizeof(text), "AllocatedID: %d", static_cast<int32_t>(id));
    return text;
}

bool NetworkViewID::Write(NetKit::BitStream& stream) const
{
    if (type == kSceneType)
    {
        if (id < 1024 && levelPrefix <= 15)
        {
            stream.WriteBit(false);
            stream.WriteBit(false);
            WriteField(stream, levelPrefix, 4);
            WriteField(stream, id, 10);
            return true;
        }
        if (id > kMaxSceneID || levelPrefix > kMaxLevelPrefix)
            return false;
        stream.WriteBit(true);
        stream.WriteBit(false);
        stream.WriteBit(false);
        WriteField(stream, levelPrefix, 15);
        WriteField(stream, id, 14);
        return true;
    }
    if (id <= kMaxSceneID)
    {
        stream.WriteBit(false);
        stream.WriteBit(true);
        WriteField(stream, id, 14);
        return true;
    }
    if (id > kMaxAllocatedID)
        return false;
    stream.WriteBit(true);
    stream.WriteBit(false);
    stream.WriteBit(true);
    WriteField(stream, id, 29);
    return true;
}

bool NetworkViewID::Read(NetKit::BitStream& stream)
{
    *this = NetworkViewID();
    if (stream.GetNumberOfUnreadBits() < 16)
        return false;
    bool longForm = false;
    stream.ReadBit(longForm);
    int size = 16;
    if (longForm)
    {
        bool widest = false;
        stream.ReadBit(widest);
        if (stream.GetNumberOfUnreadBits() < (widest ? 62u : 30u))
            return false;
        size = widest ? 64 : 32;
    }
    bool allocated = false;
    stream.ReadBit(allocated);
    type = allocated ? kAllocatedType : kSceneType;
    // The 64-bit form is reserved: nothing writes it and it carries no number.
    if (size == 64)
        return true;
    if (allocated)
    {
        id = ReadField(stream, size == 16 ? 14 : 29);
        return true;
    }
    levelPrefix = ReadField(stream, size == 16 ? 4 : 15);
    id = ReadField(stream, size == 16 ? 10 : 14);
    return true;
}
