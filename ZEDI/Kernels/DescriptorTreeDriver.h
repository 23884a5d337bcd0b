#pragma once

#include <cstdint>

namespace ZEDI::Kit
{

// Finds the leaf of every query in the descriptor tree (DescriptorTreeDescend
// through the table) and hands all queries with their leaves to one
// MatchInLeaves call. Arguments 1-4 and 6 go to the descent, 7-14 and 16-23
// to the matcher, whose query count is `queryCount`; argument 5 is unused.
void TreeLookupAndMatchKernel(const int8_t* centres, const uint32_t* centreScales, const int32_t* links,
                              const uint8_t* childCounts, int32_t unused, int32_t lookupSpare,
                              const uint32_t* leafRanges, int32_t x2, const int8_t* refDescriptors,
                              const uint32_t* refScales, const uint16_t* refIds, int32_t x6, const int8_t* queries,
                              const uint32_t* queryScales, uint32_t queryCount, const uint16_t* excludedIds,
                              uint32_t excludedCount, uint32_t maxDistance, int32_t* outRef, int32_t* outQuery,
                              int32_t* outDistance, uint32_t capacity, uint32_t* outCount);

} // namespace ZEDI::Kit
