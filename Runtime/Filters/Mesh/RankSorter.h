#pragma once

// A stable least-significant-byte-first radix sort of 32-bit keys that hands
// out ranks (indices into the caller's keys) instead of moving the keys.
// Ranks survive between calls of the same size, so chained sorts by several
// keys refine one another: the last key sorted is the most significant.

#include <cstdint>
#include <memory>

class RankSorter
{
public:
    RankSorter& Sort(const uint32_t* keys, uint32_t count, bool isSigned);
    const uint32_t* GetRanks() const;

private:
    bool IsInRankOrder(const uint32_t* keys, uint32_t count, bool isSigned) const;
    void CountBytes(const uint32_t* keys, uint32_t count, const int* bytes, int byteCount);
    void SetOffsets(int byte, bool isSigned);
    // Where a pass reads its keys, and what it hands on to the next pass.
    enum class KeySource { kCallerInKeyOrder, kCaller, kCarriedKeys, kCarriedBytes };
    enum class KeyCarry { kNothing, kKeys, kNextByte };
    template <KeySource kSource, KeyCarry kCarry>
    void Scatter(const uint32_t* keys, uint32_t count, int byte, int nextByte);
    void RunPass(const uint32_t* keys, uint32_t count, const int* bytes, int pass, int passes);
    uint32_t VaryingBits(const uint32_t* keys, uint32_t count) const;

    uint32_t m_Histogram[4][256];
    uint32_t m_Offsets[256];
    // The key count the current ranks are of.
    uint32_t m_Count = 0;
    // The ranks are 0 ... m_Count - 1, as they start; they are written out
    // only when a pass or a caller needs them.
    bool m_RanksInKeyOrder = false;
    mutable bool m_RanksUnwritten = false;
    // Both rank arrays hold m_Capacity entries, written before they are read.
    uint32_t m_Capacity = 0;
    std::unique_ptr<uint32_t[]> m_Ranks;
    std::unique_ptr<uint32_t[]> m_Scratch;
    // The keys in the current rank order, carried from one pass to the next
    // so that only the first pass of a sort reads the caller's keys out of
    // order; the pass before the last hands on only the byte the last one
    // sorts by. Allocated at m_Capacity entries once a sort needs them.
    std::unique_ptr<uint32_t[]> m_Keys;
    std::unique_ptr<uint32_t[]> m_KeyScratch;
    std::unique_ptr<uint8_t[]> m_Bytes;
};
