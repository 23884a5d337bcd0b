#include "ZEDI/ImageTargets/Tracking/FrameSnapshotArray.h"

#include "ZEDI/Base/KitMemory.h"

#include <algorithm>
#include <iterator>

namespace {

constexpr uint32_t kAlignment = 16;

void MakeEmpty(FrameSnapshot* snapshot)
{
    snapshot->poseCount = 0;
    for (TrackedTargetPose& pose : snapshot->poses) {
        pose.id = 0;
        pose.pose.SetIdentity();
    }
    snapshot->small = MatchingView{};
    snapshot->half = MatchingView{};
}

// A fresh image with the source's pixels; the values travel with it.
void CopyView(const MatchingView& source, MatchingView* out)
{
    *out = MatchingView{};
    out->image.CopyFrom(source.image, kAlignment);
    out->pixelSum = source.pixelSum;
    out->inverseNorm = source.inverseNorm;
}

void ReleaseImages(FrameSnapshot* snapshot)
{
    snapshot->half.image.Release();
    snapshot->small.image.Release();
}

} // namespace

bool FrameSnapshotArray::SetCapacity(uint32_t n)
{
    if (n == count_) {
        return true;
    }
    if (n > capacity_) {
        auto* grown = static_cast<FrameSnapshot*>(KitMalloc(size_t(n) * sizeof(FrameSnapshot)));
        if (grown == nullptr) {
            return false;
        }
        const uint32_t kept = std::min(n, count_);
        for (uint32_t i = 0; i < n; ++i) {
            MakeEmpty(&grown[i]);
        }
        for (uint32_t i = 0; i < kept; ++i) {
            grown[i].poseCount = items_[i].poseCount;
            std::copy(std::begin(items_[i].poses), std::end(items_[i].poses), grown[i].poses);
            CopyView(items_[i].small, &grown[i].small);
            CopyView(items_[i].half, &grown[i].half);
        }
        for (uint32_t i = 0; i < count_; ++i) {
            ReleaseImages(&items_[i]);
        }
        if (items_ != nullptr) {
            KitFree(items_);
        }
        items_ = grown;
        capacity_ = n;
        return true;
    }
    for (uint32_t i = n; i < count_; ++i) {
        ReleaseImages(&items_[i]);
        items_[i].poseCount = 0;
    }
    return true;
}

void FrameSnapshotArray::Release()
{
    for (uint32_t i = 0; i < count_; ++i) {
        ReleaseImages(&items_[i]);
    }
    if (items_ != nullptr) {
        KitFree(items_);
    }
    items_ = nullptr;
    count_ = 0;
    capacity_ = 0;
}
