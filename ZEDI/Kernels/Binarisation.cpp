#include "ZEDI/Kernels/Binarisation.h"

#include "ZEDI/Kernels/BinarisationForms.h"
#include "ZEDI/Kernels/KernelIsa.h"

#include <algorithm>

namespace ZEDI::Kit
{

namespace
{

bool HasIsa(KernelIsa level)
{
    return static_cast<int>(ActiveKernelIsa()) >= static_cast<int>(level);
}

int32_t RampAt(int32_t start, int32_t index, int32_t step)
{
    return static_cast<int32_t>(static_cast<uint32_t>(start) +
                                static_cast<uint32_t>(index) * static_cast<uint32_t>(step));
}

// Pixels [begin, end) of a row, each window cut off at the row's ends: the
// scalar form, and the borders and tails of the vector forms.
void BinariseWindowRowScalar(const WindowRow& row, int32_t width, int32_t rows, int32_t begin, int32_t end)
{
    for (int32_t x = begin; x < end; ++x)
    {
        const int32_t first = std::max(0, x - row.radius);
        const int32_t last = std::min(width - 1, x + row.radius);
        const uint16_t sum = static_cast<uint16_t>(row.prefixSums[last + 1] - row.prefixSums[first]);
        const int32_t count = rows * (last - first + 1);
        row.out[x] = (int32_t(row.grey[x]) + row.offset) * count < int32_t(sum) ? 0 : 255;
    }
}

// The column sums with row entering added and row leaving taken away (a
// null row adds or takes nothing), and prefix[i + 1] = prefix[i] + sums[i]
// of the new sums from prefix[0] = 0.
void SlideColumnSums(uint16_t* sums, const uint8_t* entering, const uint8_t* leaving, int32_t count, uint16_t* prefix)
{
    prefix[0] = 0;
    int32_t i = HasIsa(KernelIsa::Avx512) ? SlideSumsAvx512(sums, entering, leaving, count, prefix) : 0;
    // A null row stays null past the columns done.
    const auto past = [&i](const uint8_t* row) { return row != nullptr ? row + i : nullptr; };
    if (HasIsa(KernelIsa::Avx2))
        i += SlideSumsAvx2(sums + i, past(entering), past(leaving), count - i, prefix + i);
    for (int32_t x = i; x < count; ++x)
        sums[x] = static_cast<uint16_t>(sums[x] + (entering != nullptr ? entering[x] : 0) -
                                        (leaving != nullptr ? leaving[x] : 0));
    if (HasIsa(KernelIsa::Sse2))
        i += PrefixSumsSse2(sums + i, count - i, prefix + i);
    for (; i < count; ++i)
        prefix[i + 1] = static_cast<uint16_t>(prefix[i] + sums[i]);
}

// The pixels from done on, left by the wider forms.
void FinishRamp(const uint8_t* grey, uint8_t* binary, uint8_t* thresholds, int32_t count, int32_t start, int32_t step,
                int32_t done)
{
    if (count - done >= 8 && HasIsa(KernelIsa::Sse2))
        done += BinariseRampSse2(grey + done, binary + done, thresholds + done, count - done, RampAt(start, done, step),
                                 step);
    for (int32_t i = done; i < count; ++i)
    {
        const int32_t threshold = RampAt(start, i, step) >> 16;
        binary[i] = static_cast<uint32_t>(threshold) < grey[i] ? 255 : 0;
        thresholds[i] = static_cast<uint8_t>(threshold);
    }
}

} // namespace

void BinariseRowAgainstRamp(const uint8_t* grey, uint8_t* binary, uint8_t* thresholds, int32_t count, int32_t start,
                            int32_t step)
{
    const int32_t done =
        HasIsa(KernelIsa::Avx2) ? BinariseRampAvx2(grey, binary, thresholds, count, start, step) : 0;
    FinishRamp(grey, binary, thresholds, count, start, step, done);
}

void BinariseRowsAgainstRamps(const RampRows& cell)
{
    const int32_t done = HasIsa(KernelIsa::Avx2) ? BinariseRampRowsAvx2(cell) : 0;
    if (done == cell.count)
        return;
    for (int32_t r = 0; r < cell.rows; ++r)
    {
        const Ramp ramp = RampOfRow(cell, r);
        const size_t at = size_t(r) * cell.stride;
        FinishRamp(cell.grey + at, cell.binary + at, cell.thresholds + at, cell.count, ramp.start, ramp.step, done);
    }
}

void BinariseBandAgainstRamps(const RampRows* cells, int32_t count)
{
    const bool avx2 = HasIsa(KernelIsa::Avx2);
    if (avx2)
        BinariseRampBandAvx2(cells, count);
    for (int32_t c = 0; c < count; ++c)
    {
        const RampRows& cell = cells[c];
        const int32_t done = avx2 ? cell.count - cell.count % 8 : 0;
        if (done == cell.count)
            continue;
        for (int32_t r = 0; r < cell.rows; ++r)
        {
            const Ramp ramp = RampOfRow(cell, r);
            const size_t at = size_t(r) * cell.stride;
            FinishRamp(cell.grey + at, cell.binary + at, cell.thresholds + at, cell.count, ramp.start, ramp.step,
                       done);
        }
    }
}

namespace
{

// The column sums and the prefix sums from their second entry on start on
// 32-byte boundaries, so that no vector of either is split across two cache
// lines: room for that is kept beyond the entries themselves.
constexpr size_t kSumsPerAlignment = 32 / sizeof(uint16_t);

uint16_t* AlignedSums(uint16_t* at)
{
    const uintptr_t address = reinterpret_cast<uintptr_t>(at);
    return at + (((address + 31) & ~uintptr_t(31)) - address) / sizeof(uint16_t);
}

} // namespace

size_t WindowMeanScratchSize(int32_t width)
{
    return 2 * size_t(std::max(width, 0)) + 1 + 2 * kSumsPerAlignment;
}

// Each window's sum is the difference of two prefix sums of the column sums:
// both wrap in 16 bits, and their difference is exact since the sum fits.
bool BinariseBelowWindowMean(const uint8_t* grey, int32_t width, int32_t height, int32_t radius, int32_t offset,
                             uint16_t* scratch, uint8_t* out, uint8_t* copy)
{
    const int64_t side = 2 * int64_t(radius) + 1;
    if (radius < 0 || offset < 0 || side * side * (255 + int64_t(offset)) > 65535)
        return false;
    uint16_t* columnSums = AlignedSums(scratch);
    uint16_t* prefixSums = AlignedSums(columnSums + width + 1) - 1;
    std::fill(columnSums, columnSums + width, uint16_t(0));
    // The column sums wrap in 16 bits; each is exact once its rows are in.
    const auto rowAt = [&](int32_t y) { return y >= 0 && y < height ? grey + size_t(y) * size_t(width) : nullptr; };
    // The first rows' prefix sums are made and overwritten by the next row's.
    for (int32_t y = 0; y < std::min(height, radius); ++y)
        SlideColumnSums(columnSums, rowAt(y), nullptr, width, prefixSums);
    const bool avx2 = HasIsa(KernelIsa::Avx2);
    const bool sse2 = HasIsa(KernelIsa::Sse2);
    for (int32_t y = 0; y < height; ++y)
    {
        SlideColumnSums(columnSums, rowAt(y + radius), rowAt(y - radius - 1), width, prefixSums);
        const int32_t rows = std::min(height, y + radius + 1) - std::max(0, y - radius);
        const WindowRow row{prefixSums, grey + size_t(y) * size_t(width), out + size_t(y) * size_t(width), radius,
                            rows * int32_t(side), offset};
        const int32_t left = std::min(width, radius);
        int32_t done = left;
        const int32_t interiorEnd = std::max(left, width - radius);
        if (avx2)
            done = BinariseWindowRowAvx2(row, done, interiorEnd);
        if (sse2)
            done = BinariseWindowRowSse2(row, done, interiorEnd);
        // Vectors of eight edge pixels whose windows are all cut on the same
        // side: the first ones from the start, the last ones towards the end.
        // Pixels they share with the interior's vectors get the same verdict.
        int32_t edgeStart = 0;
        int32_t edgeEnd = width;
        if (sse2)
        {
            for (; edgeStart + 7 <= std::min(radius, width - 1 - radius); edgeStart += 8)
                BinariseWindowEdgeSse2(row, width, rows, true, edgeStart);
            for (; edgeEnd - 8 >= std::max(radius, width - 1 - radius) && edgeEnd - 8 >= edgeStart; edgeEnd -= 8)
                BinariseWindowEdgeSse2(row, width, rows, false, edgeEnd - 8);
        }
        BinariseWindowRowScalar(row, width, rows, edgeStart, left);
        BinariseWindowRowScalar(row, width, rows, done, edgeEnd);
        if (copy != nullptr)
            std::copy(row.out, row.out + width, copy + size_t(y) * size_t(width));
    }
    return true;
}

void KeepDarkBelowLevels(const uint8_t* grey, const uint8_t* verdicts, int32_t count, int32_t rows, size_t stride,
                         const int32_t* levels, int32_t run, uint8_t* out)
{
    const bool avx2 = HasIsa(KernelIsa::Avx2) && run % 16 == 0;
    const bool sse2 = HasIsa(KernelIsa::Sse2);
    int32_t x = 0;
    while (x < count)
    {
        if (avx2 && x % run == 0)
            x = KeepDarkBelowLevelsAvx2(grey, verdicts, count, rows, stride, levels, run, x, out);
        if (sse2)
            x = KeepDarkBelowLevelsSse2(grey, verdicts, count, rows, stride, levels, run, x, out);
        const int32_t end = std::min(count, (x / run + 1) * run);
        const int32_t level = x < count ? levels[x / run] : 0;
        for (int32_t r = 0; r < rows; ++r)
        {
            const size_t row = size_t(r) * stride;
            for (int32_t i = x; i < end; ++i)
                out[row + size_t(i)] = verdicts[row + size_t(i)] == 0 && grey[row + size_t(i)] < level ? 0 : 255;
        }
        x = end;
    }
}

} // namespace ZEDI::Kit
