#pragma once
// The candidate matcher's snapshots in a kit array: storage from KitMalloc,
// each snapshot's two images owned by the array.

#include "ZEDI/ImageTargets/Tracking/FrameSnapshot.h"

#include <cstdint>

class FrameSnapshotArray
{
public:
    FrameSnapshotArray() = default;
    FrameSnapshotArray(const FrameSnapshotArray&) = delete;
    FrameSnapshotArray& operator=(const FrameSnapshotArray&) = delete;
    ~FrameSnapshotArray() { Release(); }

    // Nothing for n equal to the count. Above the capacity, a block of
    // exactly n snapshots takes copies (pixels too) of the kept ones and the
    // old snapshots and block are given back; the new places hold empty
    // snapshots (no pose, identity poses, no pixels). Below the count, the
    // snapshots from n on give back their images and the storage stays. The
    // count is the caller's to set. False when the block cannot be had.
    bool SetCapacity(uint32_t n);
    // Within the capacity.
    void SetCount(uint32_t n) { count_ = n <= capacity_ ? n : capacity_; }
    // Every snapshot's images, then the block: empty, no capacity.
    void Release();

    uint32_t Count() const { return count_; }
    uint32_t Capacity() const { return capacity_; }
    FrameSnapshot& operator[](uint32_t index) { return items_[index]; }
    const FrameSnapshot& operator[](uint32_t index) const { return items_[index]; }

private:
    uint32_t count_ = 0;
    uint32_t capacity_ = 0;
    FrameSnapshot* items_ = nullptr;
};
