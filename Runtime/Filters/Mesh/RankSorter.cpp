#include "Runtime/Filters/Mesh/RankSorter.h"

#include <cstring>
#include <numeric>

namespace
{
bool IsLess(uint32_t a, uint32_t b, bool isSigned)
{
    return isSigned ? static_cast<int32_t>(a) < static_cast<int32_t>(b) : a < b;
}
} // namespace

RankSorter& RankSorter::Sort(const uint32_t* keys, uint32_t count, bool isSigned)
{
    // Ranks of another key count cannot be refined; they start over.
    if (count != m_Ranks.size())
    {
        m_Ranks.resize(count);
        m_Scratch.resize(count);
        std::iota(m_Ranks.begin(), m_Ranks.end(), 0u);
    }
    std::memset(m_Histogram, 0, sizeof(m_Histogram));
    bool sorted = true;
    for (uint32_t i = 0; i < count; ++i)
    {
        const uint32_t key = keys[i];
        for (int byte = 0; byte < 4; ++byte)
            ++m_Histogram[byte][(key >> (8 * byte)) & 0xFF];
        if (i > 0 && IsLess(keys[m_Ranks[i]], keys[m_Ranks[i - 1]], isSigned))
            sorted = false;
    }
    if (sorted)
        return *this;
    for (int byte = 0; byte < 4; ++byte)
    {
        const uint32_t* buckets = m_Histogram[byte];
        const uint32_t firstKeyByte = (keys[0] >> (8 * byte)) & 0xFF;
        if (buckets[firstKeyByte] == count)
            continue;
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
        for (uint32_t i = 0; i < count; ++i)
        {
            const uint32_t rank = m_Ranks[i];
            m_Scratch[m_Offsets[(keys[rank] >> (8 * byte)) & 0xFF]++] = rank;
        }
        m_Ranks.swap(m_Scratch);
    }
    return *this;
}
