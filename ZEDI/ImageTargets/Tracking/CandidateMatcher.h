#pragma once
// The tracking core's matcher of detection candidates over remembered views.
// While targets are tracked well the tracker stores, at most once per
// interval, a small blurred copy of the camera view with the poses of the
// targets in it (a snapshot, or keyframe). When targets are lost, the
// current view, reduced the same way, is compared with every snapshot by
// normalised cross-correlation, and each lost target that a well-matching
// snapshot shows gets the pose stored with the best one.

#include "ZEDI/ImageTargets/Tracking/FrameSnapshotArray.h"
#include "ZEDI/Kernels/KitImageBuffer.h"
#include "ZEDI/Features/KitRotation.h"

#include <cstdint>
#include <vector>

// A reduced view of the current frame that owns its pixels.
struct MatchingImage : MatchingView
{
    MatchingImage() = default;
    MatchingImage(const MatchingImage&) = delete;
    MatchingImage& operator=(const MatchingImage&) = delete;
    ~MatchingImage() { image.Release(); }
};

struct DetectionHypothesis
{
    uintptr_t id;
    KitPose34f pose;
    // kNoMatchingScore when no snapshot showing the target scored.
    int32_t support;
    // The snapshot that scored best.
    int32_t item;
};

// Scores run from -127 to 127; this one stands for none.
constexpr int32_t kNoMatchingScore = -129;

class CandidateMatcher
{
public:
    // 75 keyframes of about 1500 pixels, 400 ms apart, with half images.
    CandidateMatcher();
    CandidateMatcher(const CandidateMatcher&) = delete;
    CandidateMatcher& operator=(const CandidateMatcher&) = delete;
    ~CandidateMatcher();

    // Forgets every keyframe. After `capacity` keyframes each new one
    // replaces the oldest; halfImages keeps a half-size copy of every view
    // and uses it as a quick pre-filter.
    void SetParameters(uint32_t capacity, int32_t pixelBudget, uint32_t intervalMs, bool halfImages);
    // Times are milliseconds, compared in unsigned 32-bit differences.
    bool IsReady(uint64_t nowMs) const;
    // The frame's levels, level 0 the largest. False, storing nothing, when
    // the interval has not passed yet; at most eight targets are kept.
    // A new snapshot adds one place to the array until the ring is full.
    bool AddTrackedPoses(const KitImage8* levels, uint32_t levelCount, const std::vector<TrackedTargetPose>& targets,
                         uint64_t nowMs);
    // The level nearest to the pixel budget, reduced by 2 or 4 when it is
    // far from it, blurred; false for a frame without a usable level.
    bool Match(const KitImage8* levels, uint32_t levelCount, MatchingView* small, MatchingView* half);
    // Each candidate's best score and keyframe among the keyframes showing
    // it; candidates scoring at least threshold take the stored pose.
    void BuildHypotheses(const MatchingView& small, const MatchingView* half, int32_t threshold,
                         std::vector<DetectionHypothesis>* candidates);
    // Forgets every keyframe; the next one is stored at once.
    void Reset();

    uint32_t SnapshotCount() const { return snapshots_.Count(); }
    // The reduced, blurred view of a snapshot (index below SnapshotCount).
    const KitImage8& SnapshotImage(uint32_t index) const { return snapshots_[index].small.image; }

private:
    // Gives back every snapshot and reserves the ring's capacity.
    void ForgetSnapshots();
    const KitImage8& Reduce(const KitImage8& level);
    void Blur(const KitImage8& in, KitImage8* out);

    FrameSnapshotArray snapshots_;
    KitImage8 reduced_;
    KitImage8 crop_;
    KitImage16 padded_;
    KitImage16 temporary_;
    KitImage16 blurred_;
    bool halfImages_ = true;
    uint32_t nextSlot_ = 0;
    uint32_t capacity_ = 75;
    int32_t pixelBudget_ = 1500;
    uint32_t intervalMs_ = 400;
    uint32_t lastStoreMs_ = 0;
    std::vector<uint8_t> candidateFlags_;
};

// 127 times the normalised cross-correlation of two views, truncated;
// kNoMatchingScore when their sizes differ or either has no contrast.
int32_t MatchingScore(const MatchingView& a, const MatchingView& b);
