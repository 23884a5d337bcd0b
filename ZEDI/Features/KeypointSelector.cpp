#include "ZEDI/Features/KeypointSelector.h"

#include "ZEDI/Base/KitTime.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <utility>

bool KeypointSelector::SetGrid(int32_t width, int32_t height)
{
    delete[] grid_;
    grid_ = nullptr;
    gridWidth_ = 0;
    gridHeight_ = 0;
    if (width <= 0 || height <= 0)
        return false;
    grid_ = new (std::nothrow) uint16_t[size_t(width) * size_t(height)];
    if (grid_ == nullptr)
        return false;
    gridWidth_ = width;
    gridHeight_ = height;
    return true;
}

void KeypointSelector::Release()
{
    delete[] grid_;
    grid_ = nullptr;
    gridWidth_ = 0;
    gridHeight_ = 0;
    keypoints.FreeStorage();
    exclusions.FreeStorage();
}

bool KeypointSelector::CopyCandidates(const KitArray<CornerKeypoint>& candidates)
{
    keypoints.Clear();
    if (!keypoints.Reserve(candidates.Count()))
        return false;
    for (const CornerKeypoint& candidate : candidates)
        keypoints.Append(candidate);
    return true;
}

bool KeypointSelector::Select(const KitArray<CornerKeypoint>& candidates, uint32_t maxCount)
{
    if (candidates.Count() <= maxCount && mask == nullptr)
        return CopyCandidates(candidates);
    keypoints.Clear();
    if (candidates.Count() > kMaxCandidates || grid_ == nullptr)
        return false;
    if (!CopyCandidates(candidates))
        return false;
    Shuffle();
    if (mask != nullptr)
        ApplyMask();
    if (maxCount < candidates.Count())
        SpreadOverGrid(maxCount);
    return true;
}

void KeypointSelector::Shuffle()
{
    // Fisher-Yates: every order equally likely.
    for (uint32_t e = keypoints.Count(); e > 1; --e)
    {
        const uint32_t k = uint32_t(KitRandomInt(0, int32_t(e)));
        std::swap(keypoints[e - 1], keypoints[std::min(k, e - 1)]);
    }
}

void KeypointSelector::ApplyMask()
{
    uint32_t kept = 0;
    for (const CornerKeypoint& keypoint : keypoints)
    {
        const int64_t mx = int64_t(maskScaleX) * keypoint.x;
        const int64_t my = int64_t(maskScaleY) * keypoint.y;
        if (mx < 0 || my < 0 || mx >= mask->width || my >= mask->height)
            continue;
        if (mask->data[my * mask->width + mx] != 0)
            keypoints[kept++] = keypoint;
    }
    keypoints.SetCount(kept);
}

bool KeypointSelector::Excluded(const CornerKeypoint& keypoint) const
{
    for (const KeypointRectangle& r : exclusions)
    {
        if (r.x0 <= keypoint.x && keypoint.x <= r.x1 && r.y0 <= keypoint.y && keypoint.y <= r.y1)
            return true;
    }
    return false;
}

namespace
{

// The cell column or row of a position: scale 0 when every position is 0,
// and positions outside 0 .. max kept in the grid.
uint32_t CellOf(int32_t position, float scale, int32_t cells)
{
    const float cell = scale * float(position);
    if (!(cell > 0.0f))
        return 0;
    return std::min(uint32_t(cell), uint32_t(cells - 1));
}

} // namespace

void KeypointSelector::SpreadOverGrid(uint32_t maxCount)
{
    std::memset(grid_, 0, size_t(gridWidth_) * size_t(gridHeight_) * sizeof(uint16_t));
    KitArray<CornerKeypoint> result;
    KitArray<CornerKeypoint> deferred;
    result.Reserve(maxCount);
    deferred.Reserve(keypoints.Count());
    int32_t maxX = 0;
    int32_t maxY = 0;
    for (const CornerKeypoint& keypoint : keypoints)
    {
        maxX = std::max(maxX, keypoint.x);
        maxY = std::max(maxY, keypoint.y);
    }
    const float scaleX = maxX > 0 ? float(gridWidth_ - 1) / float(maxX) : 0.0f;
    const float scaleY = maxY > 0 ? float(gridHeight_ - 1) / float(maxY) : 0.0f;
    uint32_t limit = 1;
    bool full = false;
    while (!full)
    {
        uint32_t seen = 0;
        deferred.Clear();
        while (keypoints.Count() != 0)
        {
            const CornerKeypoint keypoint = keypoints[keypoints.Count() - 1];
            keypoints.SetCount(keypoints.Count() - 1);
            if (Excluded(keypoint))
                continue;
            ++seen;
            const uint32_t cell = CellOf(keypoint.y, scaleY, gridHeight_) * uint32_t(gridWidth_) +
                                  CellOf(keypoint.x, scaleX, gridWidth_);
            if (grid_[cell] < limit)
            {
                ++grid_[cell];
                result.Append(keypoint);
                if (result.Count() == maxCount)
                {
                    full = true;
                    break;
                }
            }
            else
            {
                deferred.Append(keypoint);
            }
        }
        if (full || deferred.Count() == 0 || deferred.Count() == seen)
            break;
        keypoints.Swap(deferred);
        ++limit;
    }
    keypoints.Swap(result);
}
