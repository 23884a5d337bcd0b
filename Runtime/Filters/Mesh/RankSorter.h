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
    // The next sort starts from the keys' own order, as a new sorter's
    // would, in the arrays this one already holds.
    void ForgetRanks() { m_Count = 0; }

private:
    bool IsInRankOrder(const uint32_t* keys, uint32_t count, bool isSigned) const;
    void CountBytes(const uint32_t* keys, uint32_t count, const int* bytes, int byteCount);
    void SetOffsets(int byte, bool isSigned);
    // Where a pass reads its keys, and what it hands on to the next pass.
    enum class KeySource { kCaller, kCarriedKeys, kCarriedBytes };
    enum class KeyCarry { kNothing, kKeys, kNextByte };
    template <KeySource kSource, KeyCarry kCarry>
    void Scatter(const uint32_t* keys, uint32_t count, int byte, int nextByte);
    void RunPass(const uint32_t* keys, uint32_t count, const int* bytes, int pass, int passes);
    uint32_t VaryingBits(const uint32_t* keys, uint32_t count) const;

    uint32_t m_Histogram[4][256];
    uint32_t m_Offsets[256];
    uint32_t m_Count = 0;
    // Both rank arrays hold at least m_Count entries.
    std::vector<uint32_t> m_Ranks;
    std::vector<uint32_t> m_Scratch;
    // The keys in the current rank order, carried from one pass to the next
    // so that only the first pass of a sort reads the caller's keys out of
    // order; the pass before the last hands on only the byte the last one
    // sorts by. They hold m_Count entries or more once a sort needed them.
    std::vector<uint32_t> m_Keys;
    std::vector<uint32_t> m_KeyScratch;
    std::vector<uint8_t> m_Bytes;
};
