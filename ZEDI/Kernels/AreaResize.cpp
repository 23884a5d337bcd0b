#include "ZEDI/Kernels/AreaResize.h"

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

// Zero-weight taps may name indices outside the line; they are never read.
float Apply(const AreaTapList& list, const uint8_t* line)
{
    float sum = 0.0f;
    for (int32_t t = 0; t < list.count; ++t)
        if (list.taps[t].weight != 0.0f)
            sum += static_cast<float>(line[list.taps[t].index]) * list.taps[t].weight;
    return sum;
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
    if (srcWidth != dstWidth)
    {
        std::vector<AreaTapList> lists;
        std::vector<AreaTap> storage;
        BuildAreaWeights(lists, srcWidth, dstWidth, 0.0f, storage);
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
            for (int32_t x = 0; x < dstWidth; ++x)
                outRow[x] = ClampTruncated(Apply(lists[x], row));
        }
    }
    if (srcHeight != dstHeight)
    {
        std::vector<AreaTapList> lists;
        std::vector<AreaTap> storage;
        BuildAreaWeights(lists, srcHeight, dstHeight, 0.0f, storage);
        std::vector<uint8_t> column(static_cast<size_t>(srcHeight));
        for (int32_t x = 0; x < dstWidth; ++x)
        {
            for (int32_t y = 0; y < srcHeight; ++y)
                column[y] = columnsSource[static_cast<size_t>(y) * dstWidth + x];
            for (int32_t y = 0; y < dstHeight; ++y)
                dst[static_cast<size_t>(y) * dstWidth + x] = ClampTruncated(Apply(lists[y], column.data()));
        }
    }
}

} // namespace ZEDI::Kit
