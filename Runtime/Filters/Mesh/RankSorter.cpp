#include "Runtime/Filters/Mesh/RankSorter.h"

#include <numeric>

namespace
{
bool IsLess(uint32_t a, uint32_t b, bool isSigned)
{
    return isSigned ? static_cast<int32_t>(a) < static_cast<int32_t>(b) : a < b;
}

// Counting into several copies of a row breaks the chain of increments of
// one counter when neighbouring keys share a byte, as sorted-ish keys do.
constexpr int kHistogramCopies = 4;
} // namespace

bool RankSorter::IsInRankOrder(const uint32_t* keys, uint32_t count, bool isSigned) const
{
    const uint32_t* ranks = m_Ranks.data();
    for (uint32_t i = 1; i < count; ++i)
        if (IsLess(keys[ranks[i]], keys[ranks[i - 1]], isSigned))
            return false;
    return true;
}

RankSorter& RankSorter::Sort(const uint32_t* keys, uint32_t count, bool isSigned)
{
    // Ranks of another key count cannot be refined; they start over.
    if (count != m_Ranks.size())
    {
        m_Ranks.resize(count);
        m_Scratch.resize(count);
        std::iota(m_Ranks.begin(), m_Ranks.end(), 0u);
    }
    if (IsInRankOrder(keys, count, isSigned))
        return *this;

    // A byte that is the same in every key needs no pass: the bits that
    // differ between any two keys are those set in some key and clear in another.
    uint32_t anySet = 0, allSet = ~0u;
    for (uint32_t i = 0; i < count; ++i)
    {
        anySet |= keys[i];
        allSet &= keys[i];
    }
    const uint32_t varying = anySet ^ allSet;
    bool needed[4];
    for (int byte = 0; byte < 4; ++byte)
        needed[byte] = ((varying >> (8 * byte)) & 0xFF) != 0;

    for (int byte = 0; byte < 4; ++byte)
    {
        if (!needed[byte])
            continue;
        uint32_t copies[kHistogramCopies][256] = {};
        const int shift = 8 * byte;
        uint32_t i = 0;
        for (; i + kHistogramCopies <= count; i += kHistogramCopies)
            for (int copy = 0; copy < kHistogramCopies; ++copy)
                ++copies[copy][(keys[i + copy] >> shift) & 0xFF];
        for (; i < count; ++i)
            ++copies[0][(keys[i] >> shift) & 0xFF];
        for (int b = 0; b < 256; ++b)
            m_Histogram[byte][b] = copies[0][b] + copies[1][b] + copies[2][b] + copies[3][b];
    }

    for (int byte = 0; byte < 4; ++byte)
    {
        if (!needed[byte])
            continue;
        const uint32_t* buckets = m_Histogram[byte];
        if (isSigned && byte == 3)
        {
            // Negative keys (top byte 128-255) come before the others.
            m_Offsets[128] = 0;
            for (int b = 129; b < 256; ++b)
                m_Offsets[b] = m_Offsets[b - 1] + buckets[b - 1];
            m_Offsets[0] = m_Offsets[255] + buckets[255];
            for (int b = 1; b < 128; ++b)
                m_Offsets[b] = m_Offsets[b - 1] + buckets[b - 1];
        }
        else
        {
            m_Offsets[0] = 0;
            for (int b = 1; b < 256; ++b)
                m_Offsets[b] = m_Offsets[b - 1] + buckets[b - 1];
        }
        const int shift = 8 * byte;
        const uint32_t* ranks = m_Ranks.data();
        uint32_t* scratch = m_Scratch.data();
        // Runs of one byte value, common in near-sorted keys, advance their
        // offset in a register rather than through memory.
        uint32_t runByte = (keys[ranks[0]] >> shift) & 0xFF;
        uint32_t runOffset = m_Offsets[runByte];
        for (uint32_t i = 0; i < count; ++i)
        {
            const uint32_t rank = ranks[i];
            const uint32_t value = (keys[rank] >> shift) & 0xFF;
            if (value != runByte)
            {
                m_Offsets[runByte] = runOffset;
                runByte = value;
                runOffset = m_Offsets[value];
            }
            scratch[runOffset++] = rank;
        }
        m_Ranks.swap(m_Scratch);
    }
    return *this;
}
