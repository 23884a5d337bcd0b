#pragma once

// A stable least-significant-byte-first radix sort of 32-bit keys that hands
// out ranks (indices into the caller's keys) instead of moving the keys.
// Ranks survive between calls of the same size, so chained sorts by several
// keys refine one another: the last key sorted is the most significant.

#include <cstdint>
#include <vector>

class RankSorter
{
public:
    RankSorter& Sort(const uint32_t* keys, uint32_t count, bool isSigned);
    const uint32_t* GetRanks() const { return m_Ranks.data(); }

private:
    bool IsInRankOrder(const uint32_t* keys, uint32_t count, bool isSigned) const;

    uint32_t m_Histogram[4][256];
    uint32_t m_Offsets[256];
    std::vector<uint32_t> m_Ranks;
    std::vector<uint32_t> m_Scratch;
};
