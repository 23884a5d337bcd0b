#pragma once
// The state a network view observing a Transform sends for it: a position,
// no rotation and a scale of one, written in full against an empty image.

#include "Platform/NetKit/BitStream.h"
#include "Runtime/Network/BitStreamSerializer.h"

#include <vector>

inline void WriteTransformState(NetKit::BitStream& stream, const Vector3f& at)
{
    std::vector<uint8_t> image;
    BitStreamSerializer writer(stream, &image, nullptr, 0, false);
    Vector3f position = at, scale(1, 1, 1);
    Quaternionf rotation(0, 0, 0, 1);
    writer.Serialize(position, 0.00001f);
    writer.Serialize(rotation, 0.0001f);
    writer.Serialize(scale, 0.00001f);
}
