#pragma once

#include <cstdint>

namespace ZEDI::Kit
{

// |2 - 2 * queryScale * refScales[k] * dot(query, ref_k)| for four 36-element
// signed descriptors; with unit scales the squared distance of the unit vectors.
void DescriptorDistances4(const int8_t* query, float queryScale, const int8_t* ref0, const int8_t* ref1,
                          const int8_t* ref2, const int8_t* ref3, const float* refScales, float* out);

// The same for n references: groups of four, then one at a time.
void DescriptorDistancesN(const int8_t* query, float queryScale, const int8_t* const* refs, const float* refScales,
                          uint32_t n, float* out);

// Descends the tree from node 0 to the leaf of the child with the largest
// scaled similarity at every node; returns the leaf index. x5 is not read.
int32_t DescriptorTreeDescend(const int8_t* centres, const uint32_t* centreScales, const int32_t* links,
                              const uint8_t* childCounts, int32_t x5, const int8_t* query);

// Best eight references per query inside its leaf (fixed-point distance),
// appended in ascending distance; stops when capacity matches are written.
// x2 and x6 are not read.
void MatchInLeaves(const uint32_t* leafRanges, int32_t x2, const int8_t* refDescriptors, const uint32_t* refScales,
                   const uint16_t* refIds, int32_t x6, const int8_t* queries, const uint32_t* queryScales,
                   const int32_t* queryLeaf, uint32_t queryCount, const uint16_t* excludedIds, uint32_t excludedCount,
                   uint32_t maxDistance, int32_t* outRef, int32_t* outQuery, int32_t* outDistance, uint32_t capacity,
                   uint32_t* outCount);

// Sorts each {start, count} range of references by identifier, moving
// descriptor, scale and identifier together; -1 at a range ending beyond total.
int32_t SortLeafRanges(uint32_t* ranges, uint32_t rangeCount, int8_t* refDescriptors, uint32_t* refScales,
                       uint16_t* refIds, uint32_t total);

} // namespace ZEDI::Kit
