#pragma once

// The occlusion data format, little-endian, as the content tools write it:
//
//   header   char[4] "ZOCC", uint32 version, uint32 objectCount,
//            uint32 portalCount, uint32 cellCount
//   objects  objectCount x int32 recorded index
//   portals  portalCount x int32 recorded index
//            version 2 only, then per portal: float min[3], float max[3],
//            uint32 cell a, uint32 cell b
//   cells    version 2 only, cellCount x (float min[3], float max[3],
//            uint32 visible[objectWords])
//
// Version 1 carries no visibility (cellCount must be 0): culling falls back to
// the frustum. Gate k of the portal states belongs to portal k. objectWords is
// objectCount rounded up to whole 32-bit words; bits past objectCount are 0.

#include <cstddef>
#include <cstdint>

namespace Occlusion
{
inline constexpr char kMagic[4] = {'Z', 'O', 'C', 'C'};
inline constexpr uint32_t kVersionPlanesOnly = 1;
inline constexpr uint32_t kVersionCellsAndPortals = 2;

inline constexpr size_t kHeaderSize = 20;
inline constexpr size_t kBoxSize = 24;
inline constexpr size_t kPortalGeometrySize = kBoxSize + 8;

// Well above any level's needs; keeps a hostile header from asking for
// gigabytes before the size check.
inline constexpr uint32_t kMaxObjects = 1u << 20;
inline constexpr uint32_t kMaxPortals = 1u << 16;
inline constexpr uint32_t kMaxCells = 1u << 16;

inline constexpr uint32_t WordsForBits(uint32_t bits) { return (bits + 31u) / 32u; }
}
