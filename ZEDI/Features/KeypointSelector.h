#pragma once
// Thins corner candidates to a wanted count spread over the image: in a
// random order, each pass over a coarse grid admits one more keypoint per
// cell, so every cell gets one before any gets a second.

#include "ZEDI/Base/KitArray.h"
#include "ZEDI/Features/HarrisCornerDetector.h"
#include "ZEDI/Kernels/KitImageBuffer.h"

#include <cstdint>

struct KeypointRectangle
{
    // Inclusive bounds.
    int32_t x0, y0, x1, y1;
};

class KeypointSelector
{
public:
    static constexpr uint32_t kMaxCandidates = 65536;

    KeypointSelector() = default;
    KeypointSelector(const KeypointSelector&) = delete;
    KeypointSelector& operator=(const KeypointSelector&) = delete;
    ~KeypointSelector() { Release(); }

    // An occupancy grid of width x height cells; false when it cannot be had.
    bool SetGrid(int32_t width, int32_t height);
    // Frees the grid and both lists; safe to call again.
    void Release();

    // Fills keypoints from the candidates. With no more candidates than
    // maxCount and no mask they are copied in order; otherwise they are
    // shuffled, masked and, when too many, spread over the grid. False, with
    // an empty list, for more than kMaxCandidates candidates or no grid.
    bool Select(const KitArray<CornerKeypoint>& candidates, uint32_t maxCount);
    // A uniformly random order of the keypoints.
    void Shuffle();
    // Keeps the keypoints whose mask pixel (scaled position) is non-zero;
    // one whose position lies outside the mask is dropped.
    void ApplyMask();
    // Takes up to maxCount keypoints, last first, one more per cell a pass;
    // maxCount 0 sets no limit. Keypoints inside an exclusion are dropped.
    void SpreadOverGrid(uint32_t maxCount);

    KitArray<KeypointRectangle> exclusions;
    const KitImage8* mask = nullptr; // not owned
    int32_t maskScaleX = 1;
    int32_t maskScaleY = 1;
    KitArray<CornerKeypoint> keypoints;

    int32_t GridWidth() const { return gridWidth_; }
    int32_t GridHeight() const { return gridHeight_; }

private:
    bool Excluded(const CornerKeypoint& keypoint) const;
    bool CopyCandidates(const KitArray<CornerKeypoint>& candidates);

    uint16_t* grid_ = nullptr;
    int32_t gridWidth_ = 0;
    int32_t gridHeight_ = 0;
};
