#include "Platform/Occlusion/OcclusionData.h"

#include "Platform/Occlusion/OcclusionFormat.h"
#include "Runtime/Utilities/LogAssert.h"

#include <cmath>
#include <cstring>

namespace Occlusion
{
namespace
{
// Reads little-endian fields; every read checks the remaining length first.
class Reader
{
public:
    Reader(const uint8_t* bytes, size_t size) : m_Bytes(bytes), m_Size(size) {}

    bool ReadU32(uint32_t& value)
    {
        if (m_Size - m_Offset < 4)
            return false;
        const uint8_t* p = m_Bytes + m_Offset;
        value = uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
        m_Offset += 4;
        return true;
    }
    bool ReadFloat(float& value)
    {
        uint32_t bits;
        if (!ReadU32(bits))
            return false;
        std::memcpy(&value, &bits, sizeof value);
        return true;
    }
    bool ReadBox(AABB& box)
    {
        float values[6];
        for (float& value : values)
            if (!ReadFloat(value) || !std::isfinite(value))
                return false;
        const Vector3f min(values[0], values[1], values[2]);
        const Vector3f max(values[3], values[4], values[5]);
        if (min.x > max.x || min.y > max.y || min.z > max.z)
            return false;
        box.FromMinMax(min, max);
        return true;
    }
    size_t GetRemaining() const { return m_Size - m_Offset; }

private:
    const uint8_t* m_Bytes;
    size_t m_Size;
    size_t m_Offset = 0;
};

std::nullptr_t Refuse(const char* what)
{
    ErrorStringMsg("Occlusion data refused: %s", what);
    return nullptr;
}

uint64_t ExpectedSize(uint32_t version, uint64_t objects, uint64_t portals, uint64_t cells)
{
    uint64_t size = kHeaderSize + objects * 4 + portals * 4;
    if (version == kVersionCellsAndPortals)
        size += portals * kPortalGeometrySize + cells * (kBoxSize + uint64_t(WordsForBits(uint32_t(objects))) * 4);
    return size;
}

bool ReadRecordedIndex(Reader& reader, int& index)
{
    uint32_t value;
    if (!reader.ReadU32(value) || value > uint32_t(INT32_MAX))
        return false;
    index = static_cast<int>(value);
    return true;
}
}

std::unique_ptr<OcclusionData> OcclusionData::Load(const uint8_t* bytes, size_t size)
{
    if (bytes == nullptr || size < kHeaderSize || std::memcmp(bytes, kMagic, sizeof kMagic) != 0)
        return Refuse("no occlusion data header");
    Reader reader(bytes + sizeof kMagic, size - sizeof kMagic);
    uint32_t version, objectCount, portalCount, cellCount;
    reader.ReadU32(version);
    reader.ReadU32(objectCount);
    reader.ReadU32(portalCount);
    reader.ReadU32(cellCount);
    if (version != kVersionPlanesOnly && version != kVersionCellsAndPortals)
        return Refuse("unknown version");
    if (objectCount > kMaxObjects || portalCount > kMaxPortals || cellCount > kMaxCells)
        return Refuse("count out of range");
    if (version == kVersionPlanesOnly && cellCount != 0)
        return Refuse("cells in a version without visibility");
    if (ExpectedSize(version, objectCount, portalCount, cellCount) != size)
        return Refuse("size does not match the counts");

    std::unique_ptr<OcclusionData> data(new OcclusionData());
    data->m_Version = version;
    data->m_ObjectIndices.resize(objectCount);
    for (int& index : data->m_ObjectIndices)
        if (!ReadRecordedIndex(reader, index))
            return Refuse("negative object index");

    data->m_Portals.resize(portalCount, Portal{-1, AABB(), {-1, -1}});
    for (Portal& portal : data->m_Portals)
        if (!ReadRecordedIndex(reader, portal.recordedIndex))
            return Refuse("negative portal index");

    if (version == kVersionCellsAndPortals)
    {
        for (Portal& portal : data->m_Portals)
        {
            if (!reader.ReadBox(portal.bounds))
                return Refuse("bad portal box");
            for (int& cell : portal.cells)
            {
                uint32_t value;
                if (!reader.ReadU32(value) || value >= cellCount)
                    return Refuse("portal names a missing cell");
                cell = static_cast<int>(value);
            }
        }
        const uint32_t objectWords = WordsForBits(objectCount);
        const uint32_t lastWordMask = objectCount % 32 == 0 ? 0xFFFFFFFFu : (1u << (objectCount % 32)) - 1u;
        data->m_Cells.resize(cellCount);
        for (Cell& cell : data->m_Cells)
        {
            if (!reader.ReadBox(cell.bounds))
                return Refuse("bad cell box");
            cell.visibleObjects.resize(objectWords);
            for (uint32_t& word : cell.visibleObjects)
                reader.ReadU32(word);
            if (objectWords != 0 && (cell.visibleObjects.back() & ~lastWordMask) != 0)
                return Refuse("visible object beyond the object count");
        }
    }
    data->m_Bytes.assign(bytes, bytes + size);
    return data;
}

size_t OcclusionData::GetPortalStateBufferSize() const
{
    return size_t(WordsForBits(static_cast<uint32_t>(m_Portals.size()))) * 4;
}

void SetPortalGate(uint32_t* portalStates, int portal, bool open)
{
    const uint32_t bit = 1u << (portal & 31);
    if (open)
        portalStates[portal >> 5] |= bit;
    else
        portalStates[portal >> 5] &= ~bit;
}

bool IsPortalGateOpen(const uint32_t* portalStates, int portal)
{
    return (portalStates[portal >> 5] >> (portal & 31) & 1u) != 0;
}
}
