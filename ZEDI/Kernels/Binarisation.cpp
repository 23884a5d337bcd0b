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

// Pixels [begin, end) of a row, the window of the first summed whole and
// then slid a column at a time: the scalar form, and the borders and tails
// of the vector forms.
void BinariseWindowRowScalar(const WindowRow& row, int32_t width, int32_t rows, int32_t begin, int32_t end)
{
    if (begin >= end)
        return;
    int32_t first = std::max(0, begin - row.radius);
    int32_t last = std::min(width - 1, begin + row.radius);
    uint32_t sum = 0;
    for (int32_t c = first; c <= last; ++c)
        sum += row.columnSums[c];
    for (int32_t x = begin; x < end; ++x)
    {
        if (x - row.radius > first)
            sum -= row.columnSums[first++];
        if (x + row.radius < width && x + row.radius > last)
            sum += row.columnSums[++last];
        const int32_t count = rows * (last - first + 1);
        row.out[x] = (int32_t(row.grey[x]) + row.offset) * count < int32_t(sum) ? 0 : 255;
    }
}

} // namespace

void BinariseRowAgainstRamp(uint8_t* pixels, uint8_t* thresholds, int32_t count, int32_t start, int32_t step)
{
    int32_t done = 0;
    if (HasIsa(KernelIsa::Avx2))
        done = BinariseRampAvx2(pixels, thresholds, count, start, step);
    if (HasIsa(KernelIsa::Sse2))
        done += BinariseRampSse2(pixels + done, thresholds + done, count - done, RampAt(start, done, step), step);
    for (int32_t i = done; i < count; ++i)
    {
        const int32_t threshold = RampAt(start, i, step) >> 16;
        pixels[i] = static_cast<uint32_t>(threshold) < pixels[i] ? 255 : 0;
        thresholds[i] = static_cast<uint8_t>(threshold);
    }
}

bool BinariseBelowWindowMean(const uint8_t* grey, int32_t width, int32_t height, int32_t radius, int32_t offset,
                             uint16_t* columnSums, uint8_t* out)
{
    const int64_t side = 2 * int64_t(radius) + 1;
    if (radius < 0 || offset < 0 || side * side * (255 + int64_t(offset)) > 65535)
        return false;
    std::fill(columnSums, columnSums + width, uint16_t(0));
    // The column sums wrap in 16 bits; each is exact once its rows are in.
    const auto addRow = [&](int32_t y, int32_t sign) {
        const uint8_t* row = grey + size_t(y) * size_t(width);
        for (int32_t x = 0; x < width; ++x)
            columnSums[x] = static_cast<uint16_t>(columnSums[x] + sign * row[x]);
    };
    for (int32_t y = 0; y < std::min(height, radius); ++y)
        addRow(y, 1);
    const bool avx2 = HasIsa(KernelIsa::Avx2);
    const bool sse2 = HasIsa(KernelIsa::Sse2);
    for (int32_t y = 0; y < height; ++y)
    {
        if (y + radius < height)
            addRow(y + radius, 1);
        if (y - radius - 1 >= 0)
            addRow(y - radius - 1, -1);
        const int32_t rows = std::min(height, y + radius + 1) - std::max(0, y - radius);
        const WindowRow row{columnSums, grey + size_t(y) * size_t(width), out + size_t(y) * size_t(width), radius,
                            rows * int32_t(side), offset};
        const int32_t left = std::min(width, radius);
        int32_t done = left;
        const int32_t interiorEnd = std::max(left, width - radius);
        if (avx2)
            done = BinariseWindowRowAvx2(row, done, interiorEnd);
        if (sse2)
            done = BinariseWindowRowSse2(row, done, interiorEnd);
        BinariseWindowRowScalar(row, width, rows, 0, left);
        BinariseWindowRowScalar(row, width, rows, done, width);
    }
    return true;
}

void KeepDarkBelowLevels(const uint8_t* grey, const uint8_t* verdicts, int32_t count, const int32_t* levels,
                         int32_t run, uint8_t* out)
{
    const bool sse2 = HasIsa(KernelIsa::Sse2);
    int32_t x = 0;
    while (x < count)
    {
        if (sse2)
            x = KeepDarkBelowLevelsSse2(grey, verdicts, count, levels, run, x, out);
        const int32_t end = std::min(count, (x / run + 1) * run);
        const int32_t level = x < count ? levels[x / run] : 0;
        for (; x < end; ++x)
            out[x] = verdicts[x] == 0 && grey[x] < level ? 0 : 255;
    }
}

} // namespace ZEDI::Kit
