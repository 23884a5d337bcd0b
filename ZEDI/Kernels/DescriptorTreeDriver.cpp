#include "ZEDI/Kernels/DescriptorTreeDriver.h"

#include "ZEDI/Kernels/KernelDispatchTable.h"

#include <cstddef>
#include <memory>

namespace ZEDI::Kit
{

namespace
{

constexpr size_t kDescriptorBytes = 36;

} // namespace

void TreeLookupAndMatchKernel(const int8_t* centres, const uint32_t* centreScales, const int32_t* links,
                              const uint8_t* childCounts, int32_t, int32_t lookupSpare, const uint32_t* leafRanges,
                              int32_t x2, const int8_t* refDescriptors, const uint32_t* refScales,
                              const uint16_t* refIds, int32_t x6, const int8_t* queries, const uint32_t* queryScales,
                              uint32_t queryCount, const uint16_t* excludedIds, uint32_t excludedCount,
                              uint32_t maxDistance, int32_t* outRef, int32_t* outQuery, int32_t* outDistance,
                              uint32_t capacity, uint32_t* outCount)
{
    KernelDispatchTable& table = GetKernelDispatchTable();
    std::unique_ptr<int32_t[]> leaves(new int32_t[queryCount]);
    for (uint32_t i = 0; i < queryCount; ++i)
        leaves[i] = KernelSlot(table.DescriptorTreeDescend)(centres, centreScales, links, childCounts, lookupSpare,
                                                            queries + kDescriptorBytes * i);
    KernelSlot(table.MatchInLeaves)(leafRanges, x2, refDescriptors, refScales, refIds, x6, queries, queryScales,
                                    leaves.get(), queryCount, excludedIds, excludedCount, maxDistance, outRef,
                                    outQuery, outDistance, capacity, outCount);
}

} // namespace ZEDI::Kit
