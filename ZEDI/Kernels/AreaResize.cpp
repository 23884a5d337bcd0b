#include "ZEDI/Kernels/AreaResize.h"

#include <algorithm>
#include <cmath>

namespace ZEDI::Kit
{

void BuildAreaWeights(std::vector<AreaTapList>& lists, int32_t srcSize, int32_t dstSize, float offset,
                      std::vector<AreaTap>& storage)
{
    const float c = static_cast<float>(dstSize) / static_cast<float>(srcSize);
    const float d = 0.5f / c;
    const int32_t room = static_cast<int32_t>(2.0f * d + 1.0f);
    storage.assign(static_cast<size_t>(dstSize) * room, AreaTap{0, 0.0f});
    lists.assign(static_cast<size_t>(dstSize), AreaTapList{nullptr, 0});
    for (int32_t i = 0; i < dstSize; ++i)
    {
        AreaTap* taps = storage.data() + static_cast<size_t>(i) * room;
        int32_t count = 0;
        const float g = offset + (static_cast<float>(i) + 0.5f) / c;
        if (c > 1.0f)
        {
            // Enlargement: the footprint is narrower than a pixel and may hold no
            // source centre at all, so take the pixel it lies in.
            int32_t j = static_cast<int32_t>(std::floor(g));
            j = j < 0 ? 0 : (j > srcSize - 1 ? srcSize - 1 : j);
            taps[count++] = AreaTap{j, 1.0f};
        }
        else
        {
            const int32_t first = static_cast<int32_t>(std::ceil(g - d));
            const int32_t last = static_cast<int32_t>(std::floor(g + d));
            // Each source centre inside the footprint gets an equal share. For an
            // integer factor the share is exactly c; for other factors the
            // footprint holds a varying number of centres, and a fixed weight c
            // would brighten or darken the output by up to a pixel's share.
            int32_t inside = 0;
            for (int32_t j = first; j <= last && count < room; ++j)
            {
                const float t = (g - static_cast<float>(j)) / (1.0f / c);
                const bool covered = j >= 0 && j < srcSize && t > -0.5f && t <= 0.5f;
                taps[count++] = AreaTap{j, covered ? 1.0f : 0.0f};
                inside += covered ? 1 : 0;
            }
            for (int32_t t = 0; t < count; ++t)
                if (taps[t].weight != 0.0f)
                    taps[t].weight = 1.0f / static_cast<float>(inside);
        }
        lists[i] = AreaTapList{taps, count};
    }
}

namespace
{

uint8_t ClampTruncated(float sum)
{
    const int32_t v = static_cast<int32_t>(sum);
    return static_cast<uint8_t>(v < 0 ? 0 : (v > 255 ? 255 : v));
}

// The tap lists of one axis as `slots` planes of one entry per output: plane k
// holds every output's k-th tap, with weight 0 (and a valid index) where an
// output has fewer taps or a zero-weight one. Adding float(p) * 0 leaves a
// sum of non-negative terms unchanged, so the planes give the lists' sums
// bit for bit, tap by tap in the same order.
struct TapPlanes
{
    int32_t slots = 0;
    std::vector<int32_t> indices;
    std::vector<float> weights;
};

TapPlanes BuildTapPlanes(int32_t srcSize, int32_t dstSize)
{
    std::vector<AreaTapList> lists;
    std::vector<AreaTap> storage;
    BuildAreaWeights(lists, srcSize, dstSize, 0.0f, storage);
    TapPlanes planes;
    for (const AreaTapList& list : lists)
        planes.slots = list.count > planes.slots ? list.count : planes.slots;
    planes.indices.assign(static_cast<size_t>(planes.slots) * dstSize, 0);
    planes.weights.assign(static_cast<size_t>(planes.slots) * dstSize, 0.0f);
    for (int32_t i = 0; i < dstSize; ++i)
        for (int32_t k = 0; k < lists[i].count; ++k)
            if (lists[i].taps[k].weight != 0.0f)
            {
                planes.indices[static_cast<size_t>(k) * dstSize + i] = lists[i].taps[k].index;
                planes.weights[static_cast<size_t>(k) * dstSize + i] = lists[i].taps[k].weight;
            }
    return planes;
}

} // namespace

void ResizeAreaU8(const uint8_t* src, int32_t srcWidth, int32_t srcHeight, uint8_t* dst, int32_t dstWidth,
                  int32_t dstHeight)
{
    if (srcWidth == dstWidth && srcHeight == dstHeight)
        return;
    if (srcWidth <= 0 || srcHeight <= 0 || dstWidth <= 0 || dstHeight <= 0)
        return;

    const uint8_t* columnsSource = src;
    std::vector<uint8_t> intermediate;
    std::vector<float> sums(static_cast<size_t>(dstWidth));
    if (srcWidth != dstWidth)
    {
        const TapPlanes planes = BuildTapPlanes(srcWidth, dstWidth);
        uint8_t* out = dst;
        if (srcHeight != dstHeight)
        {
            intermediate.resize(static_cast<size_t>(dstWidth) * srcHeight);
            out = intermediate.data();
            columnsSource = out;
        }
        for (int32_t y = 0; y < srcHeight; ++y)
        {
            const uint8_t* row = src + static_cast<size_t>(y) * srcWidth;
            uint8_t* outRow = out + static_cast<size_t>(y) * dstWidth;
            std::fill(sums.begin(), sums.end(), 0.0f);
            for (int32_t k = 0; k < planes.slots; ++k)
            {
                const int32_t* indices = planes.indices.data() + static_cast<size_t>(k) * dstWidth;
                const float* weights = planes.weights.data() + static_cast<size_t>(k) * dstWidth;
                for (int32_t x = 0; x < dstWidth; ++x)
                    sums[x] += static_cast<float>(row[indices[x]]) * weights[x];
            }
            for (int32_t x = 0; x < dstWidth; ++x)
                outRow[x] = ClampTruncated(sums[x]);
        }
    }
    if (srcHeight != dstHeight)
    {
        // Row by row: each output row sums whole source rows, tap by tap.
        const TapPlanes planes = BuildTapPlanes(srcHeight, dstHeight);
        for (int32_t y = 0; y < dstHeight; ++y)
        {
            std::fill(sums.begin(), sums.end(), 0.0f);
            for (int32_t k = 0; k < planes.slots; ++k)
            {
                const size_t at = static_cast<size_t>(k) * dstHeight + y;
                const float weight = planes.weights[at];
                if (weight == 0.0f)
                    continue;
                const uint8_t* row = columnsSource + static_cast<size_t>(planes.indices[at]) * dstWidth;
                for (int32_t x = 0; x < dstWidth; ++x)
                    sums[x] += static_cast<float>(row[x]) * weight;
            }
            uint8_t* outRow = dst + static_cast<size_t>(y) * dstWidth;
            for (int32_t x = 0; x < dstWidth; ++x)
                outRow[x] = ClampTruncated(sums[x]);
        }
    }
}

} // namespace ZEDI::Kit
