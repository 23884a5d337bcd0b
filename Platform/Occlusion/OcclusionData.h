#pragma once

// A loaded occlusion data set: the objects and portals it records (by their
// index into the scene's reference arrays) and, for version 2, cells with
// their potentially visible objects and the portals between them.

#include "Runtime/Geometry/AABB.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace Occlusion
{
struct Portal
{
    int recordedIndex;
    AABB bounds;
    int cells[2];
};

struct Cell
{
    AABB bounds;
    // objectWords words; bit i set when object i may be seen from the cell.
    std::vector<uint32_t> visibleObjects;
};

class OcclusionData
{
public:
    // Checks every count, index and size against the bytes; logs and returns
    // null on anything the format does not allow.
    static std::unique_ptr<OcclusionData> Load(const uint8_t* bytes, size_t size);

    const std::vector<uint8_t>& GetSerializedBytes() const { return m_Bytes; }
    uint32_t GetVersion() const { return m_Version; }

    int GetObjectCount() const { return static_cast<int>(m_ObjectIndices.size()); }
    int GetPortalCount() const { return static_cast<int>(m_Portals.size()); }
    int GetCellCount() const { return static_cast<int>(m_Cells.size()); }
    int GetObjectRecordedIndex(int object) const { return m_ObjectIndices[object]; }
    int GetPortalRecordedIndex(int portal) const { return m_Portals[portal].recordedIndex; }
    const Portal& GetPortal(int portal) const { return m_Portals[portal]; }
    const Cell& GetCell(int cell) const { return m_Cells[cell]; }

    // One bit per portal, rounded up to whole 32-bit words.
    size_t GetPortalStateBufferSize() const;

private:
    OcclusionData() = default;

    std::vector<uint8_t> m_Bytes;
    uint32_t m_Version = 0;
    std::vector<int> m_ObjectIndices;
    std::vector<Portal> m_Portals;
    std::vector<Cell> m_Cells;
};

// Gate k lives in bit k % 32 of word k / 32; a set bit is an open portal.
void SetPortalGate(uint32_t* portalStates, int portal, bool open);
bool IsPortalGateOpen(const uint32_t* portalStates, int portal);
}
