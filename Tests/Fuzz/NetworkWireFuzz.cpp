// libFuzzer target: packet bytes read as the networking wire forms: view IDs,
// addresses, compressed strings and every serializer value, with and without
// stored state. Nothing may crash, no read may pass the bits present, and a
// view ID that decodes must encode back to the same ID.

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "Platform/NetKit/BitStream.h"
#include "Runtime/Network/BitStreamSerializer.h"
#include "Runtime/Network/NetworkViewID.h"

namespace
{
void ReadViewIDs(const uint8_t* data, size_t size)
{
    NetKit::BitStream stream(data, size);
    NetworkViewID viewID;
    while (viewID.Read(stream))
    {
        NetKit::BitStream again;
        // The reserved widest form carries no number and is not written back.
        if (!viewID.Write(again))
            continue;
        NetworkViewID back;
        if (!back.Read(again) || !(back == viewID))
            std::abort();
    }
}

void ReadValues(NetKit::BitStream& stream, BitStreamSerializer& serializer)
{
    bool flag = false;
    char c = 0;
    short s = 0;
    int i = 0;
    float f = 0;
    Vector3f v(0, 0, 0);
    Quaternionf q(0, 0, 0, 1);
    NetworkViewID viewID;
    std::string text;
    serializer.Serialize(flag);
    serializer.Serialize(c);
    serializer.Serialize(s);
    serializer.Serialize(i);
    serializer.Serialize(f, 0.1f);
    serializer.Serialize(v, 0.1f);
    serializer.Serialize(q, 0.0f);
    serializer.Serialize(viewID);
    serializer.Serialize(text);
    if (text.size() >= BitStreamSerializer::kMaxStringLength || stream.GetReadOffset() > stream.GetNumberOfBitsUsed())
        std::abort();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    ReadViewIDs(data, size);

    {
        NetKit::BitStream stream(data, size);
        NetKit::SystemAddress address;
        char buffer[64];
        while (stream.Read(address) && stream.ReadCompressedString(buffer, sizeof(buffer)))
        {
        }
    }
    {
        NetKit::BitStream stream(data, size);
        BitStreamSerializer plain(stream, true);
        ReadValues(stream, plain);
    }
    {
        // The first half stands for the stored image, the second for the update.
        const size_t half = size / 2;
        NetKit::BitStream stream(data + half, size - half);
        std::vector<uint8_t> newState;
        BitStreamSerializer stored(stream, &newState, data, half, true);
        ReadValues(stream, stored);
    }
    return 0;
}
