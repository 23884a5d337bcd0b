#include "Runtime/Filters/Mesh/RankSorter.h"

#include <cstring>
#include <numeric>

namespace
{
bool IsLess(uint32_t a, uint32_t b, bool isSigned)
{
    return isSigned ? static_cast<int32_t>(a) < static_cast<int32_t>(b) : a < b;
}

// Counting into two copies of a row, even and odd keys apart, halves the
// chain of increments of one counter when neighbouring keys share a byte.
constexpr int kHistogramCopies = 2;
} // namespace

namespace
{
// Ranks still in key order read the keys straight, a block at a time with
// no branch inside, instead of through the ranks.
template <bool kSigned>
bool KeysAscend(const uint32_t* keys, size_t count)
{
    constexpr size_t kBlock = 256;
    for (size_t begin = 1; begin < count; begin += kBlock)
    {
        const size_t end = begin + kBlock < count ? begin + kBlock : count;
        bool descends = false;
        for (size_t i = begin; i < end; ++i)
            descends |= kSigned ? int32_t(keys[i]) < int32_t(keys[i - 1]) : keys[i] < keys[i - 1];
        if (descends)
            return false;
    }
    return true;
}
} // namespace

bool RankSorter::IsInRankOrder(const uint32_t* keys, uint32_t count, bool isSigned) const
{
    if (m_RanksInKeyOrder)
        return isSigned ? KeysAscend<true>(keys, count) : KeysAscend<false>(keys, count);
    const uint32_t* ranks = m_Ranks.get();
    for (uint32_t i = 1; i < count; ++i)
        if (IsLess(keys[ranks[i]], keys[ranks[i - 1]], isSigned))
            return false;
    return true;
}

namespace
{
// One sweep counts every row, each key loaded once; even and odd keys count
// into two copies of the rows.
template <int kRows>
void CountRows(const uint32_t* keys, size_t count, const int* shifts, uint32_t (*copies)[kHistogramCopies][256])
{
    const size_t pairs = count / kHistogramCopies * kHistogramCopies;
    for (size_t i = 0; i < pairs; i += kHistogramCopies)
        for (int copy = 0; copy < kHistogramCopies; ++copy)
        {
            const uint32_t key = keys[i + copy];
            for (int row = 0; row < kRows; ++row)
                ++copies[row][copy][(key >> shifts[row]) & 0xFF];
        }
    for (size_t i = pairs; i < count; ++i)
        for (int row = 0; row < kRows; ++row)
            ++copies[row][0][(keys[i] >> shifts[row]) & 0xFF];
}
} // namespace

void RankSorter::CountBytes(const uint32_t* keys, uint32_t count, const int* bytes, int byteCount)
{
    uint32_t copies[4][kHistogramCopies][256];
    std::memset(copies, 0, sizeof(copies[0]) * byteCount);
    int shifts[4];
    for (int row = 0; row < byteCount; ++row)
        shifts[row] = 8 * bytes[row];
    switch (byteCount)
    {
        case 1: CountRows<1>(keys, count, shifts, copies); break;
        case 2: CountRows<2>(keys, count, shifts, copies); break;
        case 3: CountRows<3>(keys, count, shifts, copies); break;
        case 4: CountRows<4>(keys, count, shifts, copies); break;
        default: break;
    }
    for (int row = 0; row < byteCount; ++row)
        for (int b = 0; b < 256; ++b)
            m_Histogram[bytes[row]][b] = copies[row][0][b] + copies[row][1][b];
}

void RankSorter::SetOffsets(int byte, bool isSigned)
{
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
}

// One pass by one byte. The first pass of a sort reads the caller's keys
// through the ranks (straight while the ranks are still in key order),
// later ones what the pass before carried along.
template <RankSorter::KeySource kSource, RankSorter::KeyCarry kCarry>
void RankSorter::Scatter(const uint32_t* keys, uint32_t count, int byte, int nextByte)
{
    const int shift = 8 * byte;
    const int nextShift = 8 * nextByte;
    const uint32_t* ranks = m_Ranks.get();
    const uint32_t* carriedKeys = m_Keys.get();
    uint8_t* carriedBytes = m_Bytes.get();
    uint32_t* rankOut = m_Scratch.get();
    uint32_t* keyOut = m_KeyScratch.get();
    auto rankAt = [&](size_t i) {
        if constexpr (kSource == KeySource::kCallerInKeyOrder)
            return static_cast<uint32_t>(i);
        else
            return ranks[i];
    };
    auto keyAt = [&](size_t i) {
        if constexpr (kSource == KeySource::kCallerInKeyOrder)
            return keys[i];
        else if constexpr (kSource == KeySource::kCaller)
            return keys[ranks[i]];
        else if constexpr (kSource == KeySource::kCarriedKeys)
            return carriedKeys[i];
        else
            return static_cast<uint32_t>(carriedBytes[i]) << shift;
    };
    // Runs of one byte value, common in keys listed by triangle, advance
    // their offset in a register rather than through memory.
    uint32_t runByte = (keyAt(0) >> shift) & 0xFF;
    uint32_t runOffset = m_Offsets[runByte];
    for (size_t i = 0; i < count; ++i)
    {
        const uint32_t rank = rankAt(i);
        const uint32_t key = keyAt(i);
        const uint32_t value = (key >> shift) & 0xFF;
        if (value != runByte)
        {
            m_Offsets[runByte] = runOffset;
            runByte = value;
            runOffset = m_Offsets[value];
        }
        rankOut[runOffset] = rank;
        if constexpr (kCarry == KeyCarry::kKeys)
            keyOut[runOffset] = key;
        else if constexpr (kCarry == KeyCarry::kNextByte)
            carriedBytes[runOffset] = static_cast<uint8_t>(key >> nextShift);
        ++runOffset;
    }
    m_Ranks.swap(m_Scratch);
    if constexpr (kCarry == KeyCarry::kKeys)
        m_Keys.swap(m_KeyScratch);
}

void RankSorter::RunPass(const uint32_t* keys, uint32_t count, const int* bytes, int pass, int passes)
{
    const int byte = bytes[pass];
    const int next = pass + 1 < passes ? bytes[pass + 1] : 0;
    const int remaining = passes - pass - 1;
    if (pass == 0 && m_RanksInKeyOrder && remaining == 0)
        Scatter<KeySource::kCallerInKeyOrder, KeyCarry::kNothing>(keys, count, byte, next);
    else if (pass == 0 && m_RanksInKeyOrder && remaining == 1)
        Scatter<KeySource::kCallerInKeyOrder, KeyCarry::kNextByte>(keys, count, byte, next);
    else if (pass == 0 && m_RanksInKeyOrder)
        Scatter<KeySource::kCallerInKeyOrder, KeyCarry::kKeys>(keys, count, byte, next);
    else if (pass == 0 && remaining == 0)
        Scatter<KeySource::kCaller, KeyCarry::kNothing>(keys, count, byte, next);
    else if (pass == 0 && remaining == 1)
        Scatter<KeySource::kCaller, KeyCarry::kNextByte>(keys, count, byte, next);
    else if (pass == 0)
        Scatter<KeySource::kCaller, KeyCarry::kKeys>(keys, count, byte, next);
    else if (remaining == 0)
        Scatter<KeySource::kCarriedBytes, KeyCarry::kNothing>(keys, count, byte, next);
    else if (remaining == 1)
        Scatter<KeySource::kCarriedKeys, KeyCarry::kNextByte>(keys, count, byte, next);
    else
        Scatter<KeySource::kCarriedKeys, KeyCarry::kKeys>(keys, count, byte, next);
}

uint32_t RankSorter::VaryingBits(const uint32_t* keys, uint32_t count) const
{
    // The bits that differ between any two keys are those set in some key and
    // clear in another. Four lanes keep the loop free of one long chain.
    uint32_t anySet[4] = {0, 0, 0, 0}, allSet[4] = {~0u, ~0u, ~0u, ~0u};
    const size_t quads = count / 4 * 4;
    for (size_t i = 0; i < quads; i += 4)
        for (int lane = 0; lane < 4; ++lane)
        {
            anySet[lane] |= keys[i + lane];
            allSet[lane] &= keys[i + lane];
        }
    for (size_t i = quads; i < count; ++i)
    {
        anySet[0] |= keys[i];
        allSet[0] &= keys[i];
    }
    return (anySet[0] | anySet[1] | anySet[2] | anySet[3]) ^ (allSet[0] & allSet[1] & allSet[2] & allSet[3]);
}

const uint32_t* RankSorter::GetRanks() const
{
    if (m_RanksUnwritten)
    {
        std::iota(m_Ranks.get(), m_Ranks.get() + m_Count, 0u);
        m_RanksUnwritten = false;
    }
    return m_Ranks.get();
}

RankSorter& RankSorter::Sort(const uint32_t* keys, uint32_t count, bool isSigned)
{
    // Ranks of another key count cannot be refined; they start over.
    if (count != m_Count)
    {
        if (count > m_Capacity)
        {
            m_Ranks = std::make_unique_for_overwrite<uint32_t[]>(count);
            m_Scratch = std::make_unique_for_overwrite<uint32_t[]>(count);
            m_Keys.reset();
            m_KeyScratch.reset();
            m_Bytes.reset();
            m_Capacity = count;
        }
        m_RanksInKeyOrder = true;
        m_RanksUnwritten = true;
        m_Count = count;
    }
    if (IsInRankOrder(keys, count, isSigned))
        return *this;

    // A byte that is the same in every key needs no pass.
    const uint32_t varying = VaryingBits(keys, count);
    int bytes[4];
    int passes = 0;
    for (int byte = 0; byte < 4; ++byte)
        if (((varying >> (8 * byte)) & 0xFF) != 0)
            bytes[passes++] = byte;
    CountBytes(keys, count, bytes, passes);

    if (passes > 1 && m_Bytes == nullptr)
        m_Bytes = std::make_unique_for_overwrite<uint8_t[]>(m_Capacity);
    if (passes > 2 && m_Keys == nullptr)
    {
        m_Keys = std::make_unique_for_overwrite<uint32_t[]>(m_Capacity);
        m_KeyScratch = std::make_unique_for_overwrite<uint32_t[]>(m_Capacity);
    }
    for (int pass = 0; pass < passes; ++pass)
    {
        SetOffsets(bytes[pass], isSigned);
        RunPass(keys, count, bytes, pass, passes);
        m_RanksInKeyOrder = false;
        m_RanksUnwritten = false;
    }
    return *this;
}
